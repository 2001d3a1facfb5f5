// The character settings page of the text settings sheet (dialog 430 " 文字設定 "), the ids of
// its controls and the pictures of its alignment buttons. The preview frame and its two checks
// use the ids of the text page (FontInputPageTemplate.h).
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_FONT_STYLE_PAGE = 430,

    IDC_STYLE_FACE = 1005,
    IDC_STYLE_VERTICAL = 1010,
    IDC_STYLE_HORIZONTAL = 1011,
    IDC_STYLE_AUTO_SIZE = 1015,
    IDC_STYLE_BOLD = 1066,
    IDC_STYLE_ITALIC = 1067,
    IDC_STYLE_UNDERLINE = 1083,
    IDC_STYLE_SIZE = 1089,
    IDC_STYLE_PERCENT_SLIDER = 1275,
    IDC_STYLE_COLUMN_SLIDER = 1476,
    IDC_STYLE_COLUMN_SPACING = 1477,
    IDC_STYLE_LINE_SLIDER = 1478,
    IDC_STYLE_LINE_SPACING = 1479,
    IDC_STYLE_FULL_WIDTH = 1480,
    IDC_STYLE_KEEP_MINUS = 1481,
    IDC_STYLE_KANJI_NUMERALS = 1482,
    IDC_STYLE_PERCENT = 1483,
    IDC_STYLE_COLUMN_SPIN = 1484,
    IDC_STYLE_LINE_SPIN = 1485,
    IDC_STYLE_PERCENT_SPIN = 1486,
    // The alignment buttons: left, centre, right, justified.
    IDC_STYLE_ALIGN_FIRST = 1610,
    IDC_STYLE_ALIGN_LAST = 1613,
    IDC_STYLE_WIDTH_NORMAL = 1644,
    IDC_STYLE_WIDTH_CONDENSED = 1645,
    IDC_STYLE_WIDTH_FLATTENED = 1646,
    IDC_STYLE_SCRIPT = 1859,
    IDC_STYLE_LINE_TOP = 1878,
    IDC_STYLE_LINE_MIDDLE = 1879,
    IDC_STYLE_LINE_BOTTOM = 1880,
};

// The pictures of the alignment buttons, in the order of the buttons.
enum : UINT {
    IDI_ALIGN_LEFT = 811,
    IDI_ALIGN_CENTRE = 813,
    IDI_ALIGN_RIGHT = 772,
    IDI_ALIGN_JUSTIFY = 812,
};

// Registers the template and the pictures; registering them again changes nothing.
void RegisterFontStylePageTemplate();
