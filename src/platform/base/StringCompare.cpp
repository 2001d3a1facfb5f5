/*
 * Orders code page 932 strings as Japanese text. Both strings are turned into UTF-16 and folded as
 * the flags ask, then compared by a collator kept for the thread; a plain comparison of the folded
 * texts settles what the collator calls equal. lstrcmpA builds on CompareStringA with no folding
 * and adds a last comparison of the raw bytes.
 */
#include "platform/base/StringCompare.h"

#include "platform/base/CodePage.h"

#include <cstring>
#include <string_view>

#include <QtCore/QCollator>
#include <QtCore/QLocale>
#include <QtCore/QString>

namespace {

// Width is folded before kana, so that kana the normalisation produces pass through the kana step
// too. With NORM_IGNOREWIDTH a full-width "Ａ" becomes "A".
QString Folded(std::string_view s, DWORD flags) {
    const std::u16string utf16 = cp932::ToUtf16(s);
    QString text = QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
    if (flags & NORM_IGNOREWIDTH) {
        text = text.normalized(QString::NormalizationForm_KC);
    }
    if (flags & NORM_IGNOREKANATYPE) {
        for (QChar& ch : text) {
            const char16_t u = ch.unicode();
            // Hiragana and the hiragana iteration marks move to their katakana.
            if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E) {
                // The two kana blocks lie 0x60 apart: U+3042 (あ) becomes U+30A2 (ア).
                ch = QChar(static_cast<char16_t>(u + 0x60));
            }
        }
    }
    return text;
}

// The collator is shared by all calls on a thread, so the case setting is made anew each time;
// otherwise the previous call's choice would stay in force.
QCollator& JapaneseCollator(bool ignoreCase) {
    thread_local QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setCaseSensitivity(ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return collator;
}

// Any negative length means up to the NUL, not just -1. A length of 0 or more is taken as given
// and may span NULs.
std::string_view View(const char* s, int length) {
    return length < 0 ? std::string_view(s) : std::string_view(s, static_cast<size_t>(length));
}

} // namespace

int CompareStringA(LCID, DWORD flags, const char* a, int lengthA, const char* b, int lengthB) {
    if (!a || !b) {
        return 0;
    }
    const bool ignoreCase = flags & NORM_IGNORECASE;
    const QString fa = Folded(View(a, lengthA), flags);
    const QString fb = Folded(View(b, lengthB), flags);
    int r = JapaneseCollator(ignoreCase).compare(fa, fb);
    if (r == 0) {
        // The Japanese collation does not tell hiragana from katakana (nor some width forms)
        // at its default strength; what the flags do not fold still counts.
        r = QString::compare(fa, fb, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    return r < 0 ? CSTR_LESS_THAN : (r > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL);
}

int lstrcmpA(const char* a, const char* b) {
    a = a ? a : "";
    b = b ? b : "";
    // Null was replaced by the empty string above, so the failure value 0 cannot come back here;
    // 1, 2 and 3 become -1, 0 and 1.
    const int r = CompareStringA(LOCALE_USER_DEFAULT, 0, a, -1, b, -1) - CSTR_EQUAL;
    if (r != 0) {
        return r;
    }
    const int bytes = std::strcmp(a, b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}
