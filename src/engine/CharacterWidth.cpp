/*
 * Converts code page 932 text byte by byte, keeping double-byte characters whole so that a trail
 * byte is never taken for a character of its own. Both full-width functions share Widen and differ
 * in the rules they pass and in whether they report its result. The kanji numerals need a separate
 * pass that replaces one double-byte character by another.
 */
#include "engine/CharacterWidth.h"

#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"

#include <array>

namespace {

constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;
constexpr unsigned char kHalfWidthU = 0xB3;

struct WideningRules {
    bool keepTab;
    bool convertHyphen;
};

bool IsSingleByteCharacter(unsigned char c) {
    return (c >= 0x20 && c <= 0x7E) || cp932::IsHalfWidthKana(c);
}

void AppendCode(std::string& out, unsigned code) {
    // A code above 0xFF goes out as two bytes, lead byte first: 0x8341 becomes 0x83, 0x41.
    if (code > 0xFF) {
        out += static_cast<char>(code >> 8);
    }
    out += static_cast<char>(code & 0xFF);
}

// Widens s into out; returns false when a single-byte character had no full-width form.
bool Widen(const std::string& s, std::string& out, WideningRules rules) {
    static const unsigned kFullWidthVu = [] {
        // The casts to unsigned char matter: the lead byte is above 0x7F and would turn negative
        // where char is signed.
        const CString vu = SJ("ヴ");
        return static_cast<unsigned>(static_cast<unsigned char>(vu[0]) * 256 +
                                     static_cast<unsigned char>(vu[1]));
    }();
    bool allWidened = true;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // At the last byte next is 0, which is neither a trail byte nor a sound mark, so the tests
        // below need no length check.
        const unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (cp932::IsLeadByte(c) && cp932::IsTrailByte(next)) {
            out.append(s, i, 2);
            ++i;
        } else if (IsSingleByteCharacter(c)) {
            const unsigned wide = _mbbtombc(c);
            // A hyphen kept by rule does not count as a failed conversion.
            if (c == '-' && !rules.convertHyphen) {
                out += static_cast<char>(c);
            } else if (wide == c) {
                allWidened = false;
                out += static_cast<char>(c);
            } else if (next == kVoicedMark && _mbctombb(wide + 1) == c) {
                AppendCode(out, wide + 1);
                ++i;
            } else if (next == kVoicedMark && c == kHalfWidthU) {
                // ヴ does not sit next to ウ in the code page, so the neighbour rule cannot find it.
                AppendCode(out, kFullWidthVu);
                ++i;
            } else if (next == kSemiVoicedMark && _mbctombb(wide + 2) == c) {
                // The semi-voiced form lies two codes on: 0x836E (ハ), 0x8370 (パ).
                AppendCode(out, wide + 2);
                ++i;
            } else {
                AppendCode(out, wide);
            }
        } else if (c == '\r' || c == '\n' || (c == '\t' && rules.keepTab)) {
            // A byte that fails this last test is dropped without changing the return value.
            out += static_cast<char>(c);
        }
    }
    return allWidened;
}

} // namespace

int ToFullWidthKana(CString& s) {
    std::string out;
    const bool allWidened = Widen(s.str(), out, {.keepTab = false, .convertHyphen = true});
    s = CString(std::move(out));
    return allWidened ? 1 : 0;
}

CString ToFullWidthString(const CString& s, BOOL convertHyphen) {
    std::string out;
    Widen(s.str(), out, {.keepTab = true, .convertHyphen = convertHyphen != FALSE});
    return CString(std::move(out));
}

CString ToKanjiNumerals(const CString& s) {
    static const std::array<CString, 10> kFullWidthDigits = {SJ("０"), SJ("１"), SJ("２"), SJ("３"),
                                                             SJ("４"), SJ("５"), SJ("６"), SJ("７"),
                                                             SJ("８"), SJ("９")};
    static const std::array<CString, 10> kKanjiNumerals = {SJ("〇"), SJ("一"), SJ("二"), SJ("三"),
                                                           SJ("四"), SJ("五"), SJ("六"), SJ("七"),
                                                           SJ("八"), SJ("九")};
    const std::string& in = s.str();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        // A lead byte at the very end has no partner and is copied alone, which keeps the two-byte
        // view inside the string.
        if (!cp932::IsLeadByte(static_cast<unsigned char>(in[i])) || i + 1 >= in.size()) {
            out += in[i++];
            continue;
        }
        const std::string_view ch(in.data() + i, 2);
        size_t digit = 0;
        while (digit < kFullWidthDigits.size() && kFullWidthDigits[digit].view() != ch) {
            ++digit;
        }
        // A search that ran past the last digit means some other character, which is copied
        // unchanged.
        out += digit < kKanjiNumerals.size() ? kKanjiNumerals[digit].view() : ch;
        i += 2;
    }
    return CString(std::move(out));
}
