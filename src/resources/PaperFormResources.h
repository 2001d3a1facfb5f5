// The paper-form dialogs' templates (the paper selection 7818, the user label-sheet editor 492,
// the paper information 170 and the paper change question 7824), their control ids and their
// messages.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_USER_SHEET_EDIT = 492,
    IDD_SELECT_FORM = 7818,
    IDD_SHEET_INFO = 170,
    IDD_ASK_PAPER_CHANGE = 7824,

    // The user label-sheet editor.
    IDC_USEREDIT_MAKER = 1636,
    IDC_USEREDIT_PRODUCT = 1346,
    IDC_USEREDIT_USE = 1637,
    IDC_USEREDIT_PLAIN = 1160,
    IDC_USEREDIT_GRID = 1161,
    IDC_USEREDIT_PAPER_SIZE = 1478,
    IDC_USEREDIT_PAPER_WIDTH = 1479,
    IDC_USEREDIT_PAPER_WIDTH_SPIN = 1480,
    IDC_USEREDIT_PAPER_HEIGHT = 1475,
    IDC_USEREDIT_PAPER_HEIGHT_SPIN = 1476,
    IDC_USEREDIT_SHAPE = 1248,
    IDC_USEREDIT_COLUMNS = 1299,
    IDC_USEREDIT_COLUMNS_SPIN = 1300,
    IDC_USEREDIT_ROWS = 1301,
    IDC_USEREDIT_ROWS_SPIN = 1302,
    IDC_USEREDIT_LABEL_WIDTH = 1249,
    IDC_USEREDIT_LABEL_WIDTH_SPIN = 1250,
    IDC_USEREDIT_LABEL_HEIGHT = 1246,
    IDC_USEREDIT_LABEL_HEIGHT_SPIN = 1247,
    IDC_USEREDIT_LEFT_MARGIN = 1305,
    IDC_USEREDIT_LEFT_MARGIN_SPIN = 1306,
    IDC_USEREDIT_TOP_MARGIN = 1307,
    IDC_USEREDIT_TOP_MARGIN_SPIN = 1308,
    IDC_USEREDIT_COLUMN_GAP = 1353,
    IDC_USEREDIT_COLUMN_GAP_SPIN = 1354,
    IDC_USEREDIT_ROW_GAP = 1356,
    IDC_USEREDIT_ROW_GAP_SPIN = 1357,

    // The paper selection.
    IDC_SELFORM_MAKER_FIRST = 1055,
    IDC_SELFORM_MAKER_LAST = 1080,
    IDC_SELFORM_SIZE_A4 = 1056,
    IDC_SELFORM_SIZE_A5 = 1083,
    IDC_SELFORM_SIZE_POSTCARD = 1084,
    IDC_SELFORM_SIZE_ALL = 1872,
    IDC_SELFORM_PORTRAIT = 1360,
    IDC_SELFORM_LANDSCAPE = 1251,
    IDC_SELFORM_SAME_LAYOUT = 1399,
    IDC_SELFORM_PER_LABEL = 1019,
    IDC_SELFORM_LIST = 1146,
    IDC_SELFORM_INFO = 1242,
    IDC_SELFORM_NEW = 1243,
    IDC_SELFORM_DERIVE = 1244,
    IDC_SELFORM_MODIFY = 1245,
    IDC_SELFORM_DELETE = 1141,

    // The paper information.
    IDC_SHEETINFO_GROUP = 1636,
    IDC_SHEETINFO_USE = 1365,
    IDC_SHEETINFO_MAKER = 1366,
    IDC_SHEETINFO_MODEL = 1367,
    IDC_SHEETINFO_SIZE = 1368,
    IDC_SHEETINFO_SURFACES = 1369,
    IDC_SHEETINFO_LABELS = 1370,

    // The paper change question.
    IDC_ASKPAPER_SCALE = 1875,
    IDC_ASKPAPER_KEEP = 1876,
};

// The maker buttons of the paper selection, in the order of its maker rows.
inline constexpr int kSelectFormMakerIds[12] = {1055, 1057, 1058, 1059, 1060, 1061,
                                                1062, 1063, 1064, 1065, 1066, 1080};

inline constexpr UINT IDS_ASK_SAVE_AS_NEW = 130;
inline constexpr UINT IDS_DUPLICATE_FORM_NAME = 33013;
inline constexpr UINT IDS_LABELS_OVERLAP = 33014;
inline constexpr UINT IDS_LABELS_OVERFLOW = 33015;
inline constexpr UINT IDS_ASK_DELETE_FORM = 33016;
inline constexpr UINT IDS_FORMS_NOT_SAVED = 33020;
inline constexpr UINT IDS_NO_LABELS = 33021;

// Registers the four templates and the messages; registering again changes nothing.
void RegisterPaperFormResources();
