// The environment settings dialog's template (dialog 422), the ids of its controls and the
// texts that explain the print resolution.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_ENV_ETC = 422,
    IDC_ENV_DEFAULT_FOLDER = 1143,
    IDC_ENV_BROWSE = 1146,
    IDC_ENV_UNDO = 1210,
    IDC_ENV_UNDO_SPIN = 1212,
    IDC_ENV_GRID_SKIP = 1228,
    IDC_ENV_PRINT_INVERT = 1229,
    IDC_ENV_PRINT_AS_BITMAP = 1230,
    IDC_ENV_SAVE_ALBUM = 1232,
    IDC_ENV_TRANSPARENT_ILLUST = 1233,
    IDC_ENV_LABEL_REVERSE = 1265,
    IDC_ENV_CHECK_POLY_STYLE = 1275,
    IDC_ENV_PRINT_CHECK = 1276,
    IDC_ENV_PRINT_NORMAL = 1625,
    IDC_ENV_PRINT_FINE = 1626,
    IDC_ENV_PRINT_INFO = 1629,
};

inline constexpr UINT IDS_ENV_PRINT_NEEDS_BITMAP = 33204;
inline constexpr UINT IDS_ENV_PRINT_NORMAL_INFO = 33205;
inline constexpr UINT IDS_ENV_PRINT_FINE_INFO = 33206;

// Registers the template and its texts; registering them again changes nothing.
void RegisterEnvEtcDialogTemplate();
