// The search of list and combo boxes: from the item after nStartAfter (-1: the first), round
// to the start, ignoring ASCII case; a prefix match, or the whole text when exact.
#pragma once

#include "platform/base/CString.h"

template <typename GetText>
int AfxFindItemText(int count, int nStartAfter, const CString& wanted, bool exact,
                    GetText getText) {
    for (int k = 1; k <= count; ++k) {
        const int i = (nStartAfter + k + count) % count;
        const CString item = getText(i);
        const CString compared = exact ? item : item.Left(wanted.GetLength());
        if (compared.CompareNoCase(wanted) == 0) {
            return i;
        }
    }
    return -1;
}
