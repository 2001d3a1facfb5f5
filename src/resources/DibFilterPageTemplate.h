// The special effect page of the image adjustment sheet (dialog 828): the list of effects, their
// size, transparency and colour, and a preview.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_FILTER = 828,
    IDC_FILTER_KIND_LABEL = 2276,
    IDC_FILTER_KIND = 2267,
    IDC_FILTER_GROUP = 2271,
    IDC_FILTER_COLOUR_LABEL = 1094,
    IDC_FILTER_COLOUR = 2268,
    IDC_FILTER_SIZE_LABEL = 2272,
    IDC_FILTER_SIZE_SLIDER = 1799,
    IDC_FILTER_SIZE_EDIT = 2269,
    IDC_FILTER_SIZE_SPIN = 2270,
    IDC_FILTER_SIZE_RANGE = 2274,
    IDC_FILTER_TRANSPARENCY_LABEL = 1172,
    IDC_FILTER_TRANSPARENCY_SLIDER = 2161,
    IDC_FILTER_TRANSPARENCY_EDIT = 2273,
    IDC_FILTER_TRANSPARENCY_SPIN = 1625,
    IDC_FILTER_TRANSPARENCY_RANGE = 2275,
    IDC_FILTER_RESET = 1137,
    IDC_FILTER_PREVIEW = 1075,
};

// Registers the template; registering again changes nothing.
void RegisterDibFilterPageTemplate();
