/*
 * Fills message placeholders in one left-to-right pass, so a %2 inside an inserted argument stays
 * literal.
 */
#include "platform/ui/FrameworkText.h"

CString AfxFormatText(const CString& format, LPCSTR lpsz1, LPCSTR lpsz2) {
    CString result;
    // Going byte by byte is enough: code page 932 trail bytes start at 0x40, above '%' and the
    // digits.
    for (int i = 0; i < format.GetLength(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.GetLength() &&
            (format[i + 1] == '1' || format[i + 1] == '2')) {
            const LPCSTR arg = format[i + 1] == '1' ? lpsz1 : lpsz2;
            // A null argument removes its placeholder.
            result += arg ? arg : "";
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
    CString format;
    format.LoadString(nIDS);
    // The second argument defaults to null here, so a %2 in the string disappears.
    rString = AfxFormatText(format, lpsz1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
    CString format;
    format.LoadString(nIDS);
    rString = AfxFormatText(format, lpsz1, lpsz2);
}
