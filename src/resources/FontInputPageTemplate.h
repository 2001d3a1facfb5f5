// The text page of the text settings sheet (dialog 448 " 文字 "), the ids of its controls, the
// preview frame every page of that sheet shares, and the sheet's texts.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

enum : int {
    IDD_FONT_INPUT_PAGE = 448,

    IDC_FONT_TEXT = 1000,
    IDC_FONT_YEAR_SPIN = 1005,
    IDC_FONT_SPLIT_ENDS = 1046,
    IDC_FONT_QUICK_STYLE = 1047,
    IDC_FONT_DEFAULT = 1055,
    IDC_FONT_PREVIEW = 1075,
    IDC_FONT_ADD_STYLE = 1078,
    IDC_FONT_TEXT_LABEL = 1276,
    IDC_FONT_YEAR = 1536,
    IDC_FONT_ACTUAL_SIZE = 1548,
    IDC_FONT_PREVIEW_HSCROLL = 1585,
    IDC_FONT_PREVIEW_VSCROLL = 1586,
    IDC_FONT_PREVIEW_SIZEBOX = 1587,
    IDC_FONT_AUTO_ARCH = 1668,
    IDC_FONT_LABEL_CAPTION = 1699,
    IDC_FONT_FORMAT_LABEL = 1700,
    IDC_FONT_FORMAT = 1701,
    // The month buttons １月..１２月.
    IDC_FONT_MONTH_FIRST = 1765,
    IDC_FONT_MONTH_LAST = 1776,
};

enum : UINT {
    IDS_TEXT_SETTINGS = 33042,
    IDS_YEAR_SETTINGS = 33223,
    IDS_MONTH_SETTINGS = 33224,
};

// Registers the template and the texts; registering them again changes nothing.
void RegisterFontInputPageTemplate();
// The text of an id of the table above, empty for any other.
CString TextSheetString(UINT id);
