/*
 * Cuts a line into fields by calling ReadLineField again and again, each call starting where the
 * last one stopped, until it answers null. Characters are copied whole, so a separator such as '|'
 * is not mistaken for the trail byte of a double-byte character.
 */
#include "engine/LineFields.h"

#include "platform/base/CStringList.h"
#include "platform/base/CodePage.h"

namespace {

// Together with the closing NUL this fills the 255 bytes a caller must provide.
constexpr int kFieldLimit = 254;

bool EndsLine(char c) {
    return c == '\0' || c == '\r' || c == '\n';
}

// 2 for a lead byte followed by a trail byte, else 1.
int CharLength(LPCSTR p) {
    return cp932::IsLeadByte(static_cast<unsigned char>(p[0])) &&
                   cp932::IsTrailByte(static_cast<unsigned char>(p[1]))
               ? 2
               : 1;
}

} // namespace

LPCSTR ReadLineField(LPSTR field, LPCSTR pos, char separator) {
    if (!pos || EndsLine(*pos)) {
        return nullptr;
    }
    int n = 0;
    LPCSTR p = pos;
    if (*p == '"') {
        ++p;
        for (;;) {
            if (*p == '\0') {
                field[n] = '\0';
                return p;
            }
            if (*p == '\r' || *p == '\n') {
                break;
            }
            // A lone quote closes the quoted part only. The loop below still adds what follows up
            // to the separator, so "a,b"c gives a,bc.
            if (*p == '"' && p[1] != '"') {
                ++p;
                break;
            }
            // A doubled quote copies as one.
            const int length = *p == '"' ? 1 : CharLength(p);
            if (n + length > kFieldLimit) {
                break;
            }
            for (int i = 0; i < length; ++i) {
                field[n++] = p[i];
            }
            p += *p == '"' ? 2 : length;
        }
    }
    for (;;) {
        if (*p == '\0') {
            field[n] = '\0';
            return p;
        }
        const int length = CharLength(p);
        // At 253 bytes a double-byte character no longer fits (253 + 2 > 254), so it ends the
        // field and is stepped over like a separator.
        if (*p == '\r' || *p == '\n' || *p == separator || n + length > kFieldLimit) {
            field[n] = '\0';
            return p + length;
        }
        for (int i = 0; i < length; ++i) {
            field[n++] = p[i];
        }
        p += length;
    }
}

int SplitFieldsLine(CStringList& fields, LPCSTR line, LPCSTR separators) {
    fields.RemoveAll();
    // A NUL separator can never match, as ReadLineField tests for the end of the line first.
    const char separator = separators ? separators[0] : '\0';
    char field[300];
    int count = 0;
    for (LPCSTR p = line; (p = ReadLineField(field, p, separator)) != nullptr; ++count) {
        fields.AddTail(CString(field));
    }
    return count;
}
