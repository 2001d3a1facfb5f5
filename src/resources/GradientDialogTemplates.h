// The gradient settings dialog (dialog 440 "グラデーション設定") and its colour-stop editor
// (child dialog 184), with the ids of their controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_GRADIENT_SETTINGS = 440,
    IDD_GRADIENT_STOPS = 184,

    // Dialog 440.
    IDC_GRADSET_PREVIEW = 1065,
    IDC_GRADSET_RESET = 1137,
    IDC_GRADSET_PREVIEW_LABEL = 1376,
    IDC_GRADSET_SHARP = 1380,
    // Labels and sliders of the six rows, made at run time.
    IDC_GRADSET_LABEL_FIRST = 1384,
    IDC_GRADSET_SLIDER_FIRST = 1392,
    IDC_GRADSET_SLIDER_LAST = 1397,
    IDC_GRADSET_SLIDER_AREA = 1627,
    IDC_GRADSET_STOPS_GROUP = 1628,

    // Dialog 184.
    IDC_GRADSTOPS_BAR = 1013,
    IDC_GRADSTOPS_TRACK = 1014,
    IDC_GRADSTOPS_MARKERS = 1019,
    IDC_GRADSTOPS_COLOUR = 1104,
    IDC_GRADSTOPS_EVEN = 1140,
    IDC_GRADSTOPS_DELETE = 1141,
};

// Registers both templates; registering them again changes nothing.
void RegisterGradientDialogTemplates();
