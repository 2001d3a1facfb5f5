// The string-table texts of the data part pages: the sheet captions, the default face and the
// messages of the barcode and numbering checks.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

enum : UINT {
    IDS_DEFAULT_FACE = 32986,
    IDS_NW7_CODE = 42012,
    IDS_NW7_START_STOP = 42013,
    IDS_CODE128_DELETE_MANY = 42014,
    IDS_CODE128_DELETE_INNER = 42015,
    IDS_CODE128_MARK_TYPED = 42016,
    IDS_BARCODE_HEIGHT_DECIMALS = 42018,
    IDS_BARCODE_NO_CODE = 42019,
    IDS_JAN13_LENGTH = 42020,
    IDS_JAN_DIGITS = 42021,
    IDS_JAN8_LENGTH = 42022,
    IDS_CODE39_LENGTH = 42023,
    IDS_CODE128_LENGTH = 42024,
    IDS_CODE39_CODE = 42025,
    IDS_CODE128_CODE = 42026,
    IDS_UPCA_LENGTH = 42027,
    IDS_UPCE_LENGTH = 42028,
    IDS_UPC_DIGITS = 42029,
    IDS_NW7_LENGTH = 42030,
    IDS_BARCODE_HEIGHT_RANGE = 42031,
    IDS_BARCODE_WIDTH_RANGE = 42032,
    IDS_BARCODE_TEXT_SIZE = 42033,
    IDS_BARCODE_WIDTH_DECIMALS = 42034,
    IDS_ITF_DIGITS = 42035,
    IDS_GTIN14_LENGTH = 42036,
    IDS_BARCODE_CAPTION = 42037,
    IDS_GTIN14_DIGITS = 42038,
    IDS_NUMBERING_FORMAT = 42075,
    IDS_NUMBERING_FORMAT_DIGITS = 42076,
    IDS_NUMBERING_NO_START = 42077,
    IDS_NUMBERING_START_DIGITS = 42078,
    IDS_NUMBERING_START_NUMBER = 42079,
    IDS_NUMBERING_STEP_DIGITS = 42080,
    IDS_NUMBERING_STEP_NUMBER = 42081,
    IDS_NUMBERING_TEXT_SIZE = 42082,
    IDS_NUMBERING_CAPTION = 42083,
};

// Registers the texts; registering them again changes nothing.
void RegisterDataPartStrings();
// The text of an id of the table above, empty for any other.
CString DataPartString(UINT id);
