// The data checks of the barcode kinds, shared by the barcode page, the numbering part and the
// numbering page. Every check reads the text byte by byte: a double-byte character fails it.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CBarcodeCheckSub {
public:
    // Every byte "0".."9"; an empty text passes.
    BOOL IsAllDigits(const CString& text) const;
    BOOL IsCode39Char(unsigned char c) const;
    BOOL IsCode39Text(const CString& text) const;
    // A byte 0x20..0x7E.
    BOOL IsCode128Char(unsigned char c) const;
    // The text holds exactly count special-code marks (0xDB), trail bytes not counted.
    BOOL MarkCountMatches(const CString& text, int count) const;
    BOOL IsCode128Text(const CString& text, int count) const;
    // Start and stop from "ABCDabcd", the rest digits and "-$:/.+". With showMessages the first
    // failure is shown: 42013 for a wrong start or stop, 42012 for any other character.
    BOOL CheckNW7(const CString& text, BOOL showMessages) const;
    // The message CheckNW7 shows for the text, or 0 when it passes.
    static UINT NW7Fault(const CString& text);
    // The message of the first rule of the kind the code breaks, and the number the message is
    // formatted with; 0 when the code passes. The characters of a CODE 128 code are tested only
    // with checkCode128Text, against specialCodeCount marks.
    UINT KindFault(int kind, const CString& code, int specialCodeCount, BOOL checkCode128Text,
                   int& number) const;
};
