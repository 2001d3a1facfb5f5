// The template of the barcode page (dialog 7815) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_BARCODE_PAGE = 7815,
    IDC_BARCODE_RATIO = 1015,
    IDC_BARCODE_FONT_LABEL = 1018,
    IDC_BARCODE_SIZE_LABEL = 1021,
    IDC_BARCODE_CHECK_DIGIT = 1022,
    IDC_BARCODE_SHOW_TEXT = 1063,
    IDC_BARCODE_SPECIAL = 1064,
    IDC_BARCODE_SIDE_MARGINS = 1066,
    IDC_BARCODE_CODE = 1070,
    IDC_BARCODE_FONT = 1072,
    IDC_BARCODE_SIZE = 1074,
    IDC_BARCODE_RATIO_LABEL = 1078,
    IDC_BARCODE_HEIGHT = 1079,
    IDC_BARCODE_HEIGHT_SPIN = 1080,
    IDC_BARCODE_WIDTH = 1081,
    IDC_BARCODE_WIDTH_SPIN = 1082,
    IDC_BARCODE_CODE_LABEL = 1097,
    IDC_BARCODE_KIND = 1261,
    IDC_BARCODE_BEARER = 1671,
};

// Registers the template; registering it again changes nothing.
void RegisterBarcodePageTemplate();
