// The templates of the table page (609), the cell dialog (7803) and the ruled-line dialog (765),
// and the ids of their controls, which the three share.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_HYOU_INFO = 609,
    IDD_HYOU_KEISEN = 765,
    IDD_HYOU_CELL = 7803,
    IDC_HYOU_ROWS = 1654,
    IDC_HYOU_ROWS_SPIN = 1657,
    IDC_HYOU_COLS = 1656,
    IDC_HYOU_COLS_SPIN = 1658,
    IDC_HYOU_FILL = 1877,
    IDC_HYOU_FILL_COLOUR_LABEL = 1882,
    IDC_HYOU_FILL_COLOUR = 1017,
    IDC_HYOU_FRAME_STYLE = 1667,
    IDC_HYOU_FRAME_WIDTH_LABEL = 1888,
    IDC_HYOU_FRAME_WIDTH = 1663,
    IDC_HYOU_FRAME_WIDTH_SPIN = 1666,
    IDC_HYOU_FRAME_POINTS = 1895,
    IDC_HYOU_FRAME_COLOUR_LABEL = 1901,
    IDC_HYOU_FRAME_COLOUR = 1016,
    IDC_HYOU_LINE_STYLE = 1748,
    IDC_HYOU_LINE_WIDTH_LABEL = 1892,
    IDC_HYOU_LINE_WIDTH = 1659,
    IDC_HYOU_LINE_WIDTH_SPIN = 1873,
    IDC_HYOU_LINE_POINTS = 1898,
    IDC_HYOU_LINE_COLOUR_LABEL = 1904,
    IDC_HYOU_LINE_COLOUR = 1015,
};

// Registers the three templates; registering them again changes nothing.
void RegisterTableDialogTemplates();
