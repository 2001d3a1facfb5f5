// Half-width to full-width conversion of code page 932 text, and kanji numerals, for numbers and
// labels printed in Japanese forms.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Turns every single-byte character of s into its full-width form, joining a half-width voiced
// or semi-voiced sound mark to the kana before it. Double-byte characters, CR and LF stay; other
// control bytes and bytes that start no character are dropped. Returns 1 when every single-byte
// character had a full-width form, else 0 (such a character stays as it was).
int ToFullWidthKana(CString& s);

// The same conversion into a new string, keeping tab as well as CR and LF. The hyphen-minus
// becomes full-width only with convertHyphen set.
CString ToFullWidthString(const CString& s, BOOL convertHyphen);

// A copy of s with each full-width digit replaced by its kanji numeral ("２０２４" gives
// "二〇二四"); everything else, half-width digits among it, is copied.
CString ToKanjiNumerals(const CString& s);
