// The tone-curve page of the image adjustment sheet (dialog 7827) and its point cursors.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_TONE_CURVE = 7827,
    IDC_TONE_RESET = 1137,
    IDC_TONE_CHANNEL = 1859,
    IDC_TONE_GRAPH = 1878,
    IDC_TONE_PREVIEW = 1075,
    IDC_TONE_LABEL_FIRST = 1879,
    IDC_TONE_INNER_CURSOR = 7819,
    IDC_TONE_END_CURSOR = 7820,
};

// Registers the template and the two cursors; registering again changes nothing.
void RegisterDibToneCurvePageTemplate();
