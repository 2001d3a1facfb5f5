// The print dialogs' templates and texts: the print options page (403), the offset page (445),
// the printer set-up dialog (760), the save-as-image resolution strip (483), and the print strings,
// with the ids of their controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : UINT {
    IDD_OPTION_PRINT = 403,
    IDD_OPTION_OFFSET = 445,
    IDD_SAVE_IMAGE_STRIP = 483,
    IDD_PRINT_SETUP = 760,
};

enum : int {
    // Print options page.
    IDC_OPT_PREVIEW = 1790,
    IDC_OPT_PRINTER = 1195,
    IDC_OPT_COPIES = 1205,
    IDC_OPT_COPIES_SPIN = 1207,
    IDC_OPT_SPLIT = 1659,
    IDC_OPT_ROWS_LABEL = 1774,
    IDC_OPT_ROWS = 1065,
    IDC_OPT_ROWS_SPIN = 1778,
    IDC_OPT_ROWS_UNIT = 1776,
    IDC_OPT_COLUMNS_LABEL = 1775,
    IDC_OPT_COLUMNS = 1066,
    IDC_OPT_COLUMNS_SPIN = 1779,
    IDC_OPT_COLUMNS_UNIT = 1777,
    IDC_OPT_FRAME = 1782,
    IDC_OPT_CROP_MARKS = 1781,
    IDC_OPT_OVERLAP = 1780,
    IDC_OPT_RANGE_ALL = 1783,
    IDC_OPT_RANGE_PAGES = 1784,
    IDC_OPT_RANGE_SELECTED = 1785,
    IDC_OPT_FROM = 1067,
    IDC_OPT_FROM_SPIN = 1788,
    IDC_OPT_FROM_LABEL = 1786,
    IDC_OPT_TO = 1068,
    IDC_OPT_TO_SPIN = 1789,
    IDC_OPT_TO_LABEL = 1787,
    IDC_OPT_SELECT_ALL = 1055,
    IDC_OPT_CLEAR_ALL = 1056,
    IDC_OPT_SHEETS = 1831,
    IDC_OPT_BLEED = 1883,
    // Offset page; the preview is the paper-form dialogs' preview box 1075.
    IDC_OFFSET_HORIZONTAL = 1186,
    IDC_OFFSET_VERTICAL = 1187,
    IDC_OFFSET_X_TEXT = 1216,
    IDC_OFFSET_Y_TEXT = 1217,
    IDC_OFFSET_RESET = 1137,
    // Printer set-up dialog, beside the standard controls.
    IDC_SETUP_STATUS = 1099,
    IDC_SETUP_TYPE = 1098,
    IDC_SETUP_WHERE = 1101,
    IDC_SETUP_COMMENT = 1100,
    IDC_SETUP_DRIVER_SIZE = 1660,
    IDC_SETUP_CARTRIDGE = 1661,
    IDC_SETUP_MEDIA = 1662,
    IDC_SETUP_QUALITY = 1663,
    IDC_SETUP_DRIVER_SOURCE = 1664,
    IDC_SETUP_QUALITY_LABEL = 1665,
    IDC_SETUP_HELP = 1038,
    // Save-as-image strip.
    IDC_SAVE_RESOLUTION = 1829,
    IDC_SAVE_RANGE = 1830,
};

enum : UINT {
    IDS_PRINT_CAPTION = 33070,
    IDS_PRINTER_SETUP = 33071,
    IDS_START_PRINT = 33072,
    IDS_CONFIRM = 33073,
    IDS_NO_PRINTER_INFORMATION = 33106,
    IDS_BLOCK_EFFECTS_OFF = 33208,
    IDS_LONG_PAPER_READY = 33225,
    IDS_BANNER_READY = 33226,
};
// The print sheet's own command ids.
enum : UINT { ID_PRINT_SHEET_SETUP = 33071, ID_PRINT_SHEET_CONFIRM = 33073 };
// The result of "確定": the settings are kept, nothing is printed.
inline constexpr int IDCONFIRM_PRINT = 4097;

// Registers the templates and strings; registering again changes nothing.
void RegisterPrintDialogResources();
