// The template of the QR code page (dialog 611) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_QR_PAGE = 611,
    IDC_QR_NAME = 1065,
    IDC_QR_TEXT = 1125,
    IDC_QR_MEMO = 1710,
    IDC_QR_LABEL1 = 1756,
    IDC_QR_READING = 1815,
    IDC_QR_MAIL_ADDRESS = 1816,
    IDC_QR_MAIL_SUBJECT = 1817,
    IDC_QR_MAIL_BODY = 1818,
    IDC_QR_URL = 1819,
    IDC_QR_TITLE = 1820,
    IDC_QR_KIND_ADDRESS = 1923,
    IDC_QR_KIND_MAIL = 1926,
    IDC_QR_KIND_BOOKMARK = 1928,
    IDC_QR_KIND_TEXT = 1930,
    IDC_QR_DOCOMO = 1932,
    IDC_QR_LABEL2 = 1934,
    IDC_QR_LABEL5 = 1936,
    IDC_QR_LABEL6 = 1938,
    IDC_QR_LABEL7 = 1940,
    IDC_QR_LABEL3 = 1942,
    IDC_QR_LABEL4 = 1944,
    IDC_QR_SIZE = 2038,
    IDC_QR_SIZE_TEXT = 2039,
    IDC_QR_EC = 2040,
    IDC_QR_VERSION = 2041,
    IDC_QR_CELL = 2042,
    IDC_QR_CELL_SPIN = 2043,
    IDC_QR_MARGIN = 2044,
    IDC_QR_AUTO_FIT = 2045,
    IDC_QR_WHITE = 2053,
    IDC_QR_SOFTBANK_AU = 2067,
    IDC_QR_MAIL1 = 2068,
    IDC_QR_TEL1 = 2069,
    IDC_QR_TEL2 = 2070,
    IDC_QR_GENERIC = 2071,
    IDC_QR_MAIL2 = 2072,
};

// Registers the template; registering it again changes nothing.
void RegisterQRPageTemplate();
