// The Japanese line-breaking classes: characters that may not begin a line (closing marks, small
// kana, the long vowel mark, punctuation) and characters that may not end one (opening marks).
// Codes are code page 932: a single byte, or lead byte * 256 + trail byte.
#pragma once

bool IsLineStartForbidden(unsigned code);
bool IsLineEndForbidden(unsigned code);
