#include "dataparts/BarcodeCheckSub.h"

#include "dataparts/BarcodeKinds.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "resources/DataPartStrings.h"

#include <cstring>

namespace {

bool In(const char* set, unsigned char c) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

} // namespace

BOOL CBarcodeCheckSub::IsAllDigits(const CString& text) const {
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < '0' || c > '9') {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CBarcodeCheckSub::IsCode39Char(unsigned char c) const {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || In("-. $/+%", c);
}

BOOL CBarcodeCheckSub::IsCode39Text(const CString& text) const {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!IsCode39Char(static_cast<unsigned char>(text[i]))) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CBarcodeCheckSub::IsCode128Char(unsigned char c) const {
    return c >= 0x20 && c <= 0x7E;
}

BOOL CBarcodeCheckSub::MarkCountMatches(const CString& text, int count) const {
    int marks = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == kSpecialCodeMark) {
            ++marks;
        } else if (cp932::IsLeadByte(c)) {
            ++i; // the trail byte of a double-byte character is no mark
        }
    }
    return marks == count;
}

BOOL CBarcodeCheckSub::IsCode128Text(const CString& text, int count) const {
    const BOOL marksMatch = MarkCountMatches(text, count);
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsCode128Char(c) && !(c == kSpecialCodeMark && marksMatch)) {
            return FALSE;
        }
    }
    return TRUE;
}

UINT CBarcodeCheckSub::NW7Fault(const CString& text) {
    const int n = text.GetLength();
    if (n == 0) {
        return IDS_NW7_START_STOP;
    }
    const auto first = static_cast<unsigned char>(text[0]);
    const auto last = static_cast<unsigned char>(text[n - 1]);
    if (!In("ABCDabcd", first) || !In("ABCDabcd", last)) {
        return IDS_NW7_START_STOP;
    }
    for (int i = 1; i < n - 1; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!((c >= '0' && c <= '9') || In("-$:/.+", c))) {
            return IDS_NW7_CODE;
        }
    }
    return 0;
}

BOOL CBarcodeCheckSub::CheckNW7(const CString& text, BOOL showMessages) const {
    const UINT fault = NW7Fault(text);
    if (fault != 0 && showMessages) {
        AfxMessageBox(DataPartString(fault));
    }
    return fault == 0;
}
