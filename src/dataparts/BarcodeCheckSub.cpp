/*
 * Tests the text of a barcode against the rules of its kind and names the message for the first
 * rule broken. KindFault picks the rules by kind and builds on the character tests; CheckNW7 is
 * the variant that can show its message itself. The class keeps no state, so the checks can run in
 * any order.
 */
#include "dataparts/BarcodeCheckSub.h"

#include "dataparts/BarcodeKinds.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "resources/DataPartStrings.h"

#include <cstring>

namespace {

bool In(const char* set, unsigned char c) {
    // strchr also finds the terminating zero of the set, so without the first test a zero byte
    // would belong to every set.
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

// Bytes must be walked from the start, since 0xDB can also be the second half of a character: 0x83
// 0xDB 0xDB holds one mark, not two.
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
    // The mark lies outside 0x20..0x7E and is let through only when the whole text has the
    // expected number; otherwise the first mark fails the text.
    const BOOL marksMatch = MarkCountMatches(text, count);
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsCode128Char(c) && !(c == kSpecialCodeMark && marksMatch)) {
            return FALSE;
        }
    }
    return TRUE;
}

// The ends are judged before the middle: "A1*4" reports the start and stop, "A1*B" the wrong
// character. An empty text counts as lacking its start and stop.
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

UINT CBarcodeCheckSub::KindFault(int kind, const CString& code, int specialCodeCount,
                                 BOOL checkCode128Text, int& number) const {
    constexpr int kMaxBytes = 32;
    const int n = code.GetLength();
    // Length comes before content, so a short code with letters in it reports its length. The
    // lengths passed in leave out the check digit, as 12 for JAN-13.
    const auto exactly = [&](int length, UINT lengthId, UINT digitsId) -> UINT {
        number = length;
        if (n != length) {
            return lengthId;
        }
        return IsAllDigits(code) ? 0u : digitsId;
    };
    // The character test has already run when this is called, but its result counts only once the
    // length is within 32 bytes.
    const auto atMost = [&](UINT lengthId, bool passes, UINT charsId) -> UINT {
        number = kMaxBytes;
        if (n > kMaxBytes) {
            return lengthId;
        }
        return passes ? 0u : charsId;
    };
    switch (kind) {
    case kBarcodeJan8:
        return exactly(7, IDS_JAN8_LENGTH, IDS_JAN_DIGITS);
    case kBarcodeJan13:
        return exactly(12, IDS_JAN13_LENGTH, IDS_JAN_DIGITS);
    case kBarcodeCode39:
        return atMost(IDS_CODE39_LENGTH, IsCode39Text(code), IDS_CODE39_CODE);
    case kBarcodeCode128:
        return atMost(IDS_CODE128_LENGTH,
                      !checkCode128Text || IsCode128Text(code, specialCodeCount), IDS_CODE128_CODE);
    case kBarcodeUpcA:
        return exactly(11, IDS_UPCA_LENGTH, IDS_UPC_DIGITS);
    case kBarcodeUpcE:
        return exactly(6, IDS_UPCE_LENGTH, IDS_UPC_DIGITS);
    case kBarcodeNw7: {
        const UINT fault = NW7Fault(code);
        // The fault is itself the message to return, and is 0 just when the text passes.
        return atMost(IDS_NW7_LENGTH, fault == 0, fault);
    }
    case kBarcodeItf:
        // ITF has no length rule here, so an empty code passes. Number is left as the caller set
        // it, as it is for an unknown kind; callers should give it a value first.
        return IsAllDigits(code) ? 0u : static_cast<UINT>(IDS_ITF_DIGITS);
    case kBarcodeGtin14:
        return exactly(13, IDS_GTIN14_LENGTH, IDS_GTIN14_DIGITS);
    default:
        return 0;
    }
}
