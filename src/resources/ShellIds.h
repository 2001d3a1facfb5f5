// Resource and command ids of the application shell: the main frame's menu, accelerators and
// status bar, the file and help commands, and the string-table texts the shell shows.
#pragma once

#include "platform/base/WinTypes.h"

// Menu, accelerator table and document strings of the block editor template and main frame.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_SHEETVIEW_MENU = 131;

// Commands the application handles.
inline constexpr UINT ID_FILE_SAMPLE = 1877;
inline constexpr UINT ID_OPENING_DIALOG = 32911;
inline constexpr UINT ID_SHOW_MANUAL = 33238;
inline constexpr UINT ID_MAKER_WEB_PAGE = 32875;
inline constexpr UINT ID_FILE_PRINT_SETUP_SHELL = 57606;
// The help commands: topic search, and F1 (ID_HELP) with its last resort, the contents.
inline constexpr UINT ID_HELP_FINDER = 57667;
inline constexpr UINT ID_DEFAULT_HELP = 57671;

// Commands of the main frame.
inline constexpr UINT ID_VIEW_SHEET = 32795;
inline constexpr UINT ID_VIEW_LAYOUT = 32879;
inline constexpr UINT ID_CHANGE_VIEW = 32889;
// Ctrl+L: locks in the layout view, goes back to it from the sheet view.
inline constexpr UINT ID_LOCK_KEY = 32231;
inline constexpr UINT ID_RULER_CENTRE = 32792;
inline constexpr UINT ID_VIEW_OBJECT_LIST = 33212;
inline constexpr UINT ID_SHEET_ADD = 33043;
inline constexpr UINT ID_SHEET_DELETE = 33044;
inline constexpr UINT ID_SHEET_COPY = 33045;
inline constexpr UINT ID_SHEET_MOVE = 33046;
inline constexpr UINT ID_SHEET_RENAME = 32935;
inline constexpr UINT ID_PAPER_CHANGE = 32779;
inline constexpr UINT ID_ENVIRONMENT = 32872;
inline constexpr UINT ID_TWAIN_SOURCE = 32873;
inline constexpr UINT ID_SCHEDULE = 33215;

// Status bar indicators.
inline constexpr UINT ID_INDICATOR_FORMS = 32924;
inline constexpr UINT ID_INDICATOR_SPARE = 32937;
inline constexpr UINT ID_INDICATOR_POSITION = 32933;
inline constexpr UINT ID_INDICATOR_ZOOM = 32936;

// The opening dialog and its buttons.
inline constexpr UINT IDD_OPENING = 396;
inline constexpr UINT IDC_OPEN_NEW = 1166;
inline constexpr UINT IDC_OPEN_FILE = 1164;
inline constexpr UINT IDC_OPEN_EXIT = 1693;
inline constexpr UINT IDC_OPEN_FRAME = 1694;
inline constexpr UINT IDB_OPENING_BACKGROUND = 765;

// The wait dialog and its message line.
inline constexpr UINT IDD_WAIT = 407;
inline constexpr UINT IDC_WAIT_MESSAGE = 1274;

// Strings.
inline constexpr UINT IDS_APP_TITLE = 0xE000;
inline constexpr UINT IDS_MANUAL_FILE = 1159;
inline constexpr UINT IDS_MANUAL_FAILED = 1435;
inline constexpr UINT IDS_TEXT_BAR_TITLE = 32943;
inline constexpr UINT IDS_EDIT_BAR_TITLE = 32944;
inline constexpr UINT IDS_BROWSER_FAILED = 32950;
inline constexpr UINT IDS_SYSTEM_FORM_FILE = 33007;
inline constexpr UINT IDS_USER_FORM_FILE = 33008;
inline constexpr UINT IDS_FORMS_UNREADABLE = 33009;
inline constexpr UINT IDS_WEB_FORM_FILE = 33012;
inline constexpr UINT IDS_DEFAULT_FORM_FILE = 33027;
inline constexpr UINT IDS_PICTURE_IMPORT_FAILED = 33104;
inline constexpr UINT IDS_NEEDS_16BIT_COLOUR = 33105;
inline constexpr UINT IDS_OPEN_CAPTION = 33227;
inline constexpr UINT IDS_OPEN_SAMPLE_CAPTION = 57682;
