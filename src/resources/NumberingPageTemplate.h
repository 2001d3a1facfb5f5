// The template of the numbering page (dialog 7816) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_NUMBERING_PAGE = 7816,
    IDC_NUMBERING_BOLD = 1061,
    IDC_NUMBERING_ITALIC = 1064,
    IDC_NUMBERING_UNDERLINE = 1067,
    IDC_NUMBERING_KIND = 1073,
    IDC_NUMBERING_FONT = 1074,
    IDC_NUMBERING_SIZE = 1077,
    IDC_NUMBERING_PLACEMENT = 1081,
    IDC_NUMBERING_COLOUR = 1095,
    IDC_NUMBERING_STEP = 1116,
    IDC_NUMBERING_START = 1117,
    IDC_NUMBERING_FORMAT = 1124,
    IDC_NUMBERING_STYLE_GROUP = 1562,
};

// Registers the template; registering it again changes nothing.
void RegisterNumberingPageTemplate();
