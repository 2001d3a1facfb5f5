#include "platform/base/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace cp932 {
namespace {

constexpr char16_t kNone = kReplacementChar; // no code page 932 character maps to U+FFFD

// Both directions of the code page, read from iconv once. Indexes are the code page 932 code
// (byte or lead * 256 + trail) and the UTF-16 unit.
struct Tables {
    std::array<char16_t, 0x10000> toUnicode;
    std::array<uint16_t, 0x10000> toCode;
};

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to + ": the C library's conversion modules are missing");
        }
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts the whole input; returns the number of output bytes, or -1 when iconv refuses.
    int Convert(const char* in, size_t inSize, char* out, size_t outSize) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t outLeft = outSize;
        if (iconv(m_cd, &inPtr, &inSize, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inSize != 0) {
            return -1;
        }
        return static_cast<int>(outSize - outLeft);
    }

private:
    iconv_t m_cd;
};

// Characters the code page encodes without decoding back to them: the yen sign becomes the
// backslash code, the wave dash's look-alike the wave dash, and so on.
constexpr char16_t kOneWayCharacters[] = {u'\u00A2', u'\u00A3', u'\u00A5', u'\u00AC', u'\u2014',
                                          u'\u2016', u'\u203E', u'\u2212', u'\u301C'};

// One UTF-16 unit from a little-endian iconv result, or kNone unless it is exactly one unit.
char16_t SingleUnit(const char* out, int size) {
    if (size != 2) {
        return kNone;
    }
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                 (static_cast<unsigned char>(out[1]) << 8));
}

std::unique_ptr<Tables> BuildTables() {
    auto t = std::make_unique<Tables>();
    t->toUnicode.fill(kNone);
    t->toCode.fill(0);

    Iconv decode("UTF-16LE", "CP932");
    char out[8];
    for (unsigned b = 0; b < 0x100; ++b) {
        if (IsLeadByte(static_cast<unsigned char>(b))) {
            continue;
        }
        const char in[1] = {static_cast<char>(b)};
        t->toUnicode[b] = SingleUnit(out, decode.Convert(in, 1, out, sizeof out));
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrailByte(static_cast<unsigned char>(trail))) {
                continue;
            }
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            t->toUnicode[lead * 256 + trail] =
                SingleUnit(out, decode.Convert(in, 2, out, sizeof out));
        }
    }

    // Every character the code page decodes to goes back to its code. Asking iconv for each of
    // the 63,000 UTF-16 units instead cost more than the rest of a start-up: it is asked only
    // where the answer is not plain, for characters several codes share and for those the code
    // page takes one way only.
    std::array<uint8_t, 0x10000> sharers{};
    for (unsigned code = 1; code < 0x10000; ++code) {
        const char16_t u = t->toUnicode[code];
        if (u == kNone || u == 0) {
            continue;
        }
        if (sharers[u]++ == 0) {
            t->toCode[u] = static_cast<uint16_t>(code);
        }
    }
    Iconv encode("CP932", "UTF-16LE");
    const auto askIconv = [&encode, &t](char16_t u) {
        const char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        char code[8];
        const int n = encode.Convert(in, 2, code, sizeof code);
        const auto b0 = static_cast<unsigned char>(code[0]);
        t->toCode[u] = 0;
        if (n == 1 && !IsLeadByte(b0)) {
            t->toCode[u] = b0;
        } else if (n == 2 && IsLeadByte(b0)) {
            t->toCode[u] = static_cast<uint16_t>(b0 * 256 + static_cast<unsigned char>(code[1]));
        }
    };
    for (unsigned u = 1; u < 0x10000; ++u) {
        if (sharers[u] > 1) {
            askIconv(static_cast<char16_t>(u));
        }
    }
    for (const char16_t u : kOneWayCharacters) {
        askIconv(u);
    }
    return t;
}

const Tables& GetTables() {
    static const std::unique_ptr<Tables> tables = BuildTables();
    return *tables;
}

// Calls sink(unit) for each UTF-16 unit of a code page 932 string.
template <typename Sink>
void Decode(std::string_view s, Sink sink) {
    const Tables& t = GetTables();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (!IsLeadByte(b)) {
            sink(t.toUnicode[b]);
            ++i;
        } else if (i + 1 < s.size() && IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
            sink(t.toUnicode[b * 256 + static_cast<unsigned char>(s[i + 1])]);
            i += 2;
        } else {
            sink(kNone);
            ++i;
        }
    }
}

void AppendCode(std::string& out, char32_t ch) {
    if (ch == 0) {
        out += '\0';
        return;
    }
    const uint16_t code = ch < 0x10000 ? GetTables().toCode[ch] : 0;
    if (code == 0) {
        out += kDefaultChar;
    } else if (code > 0xFF) {
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    } else {
        out += static_cast<char>(code);
    }
}

void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// Reads one character of UTF-8 at s[i], advancing i. A malformed sequence (bad lead, missing or
// bad continuation, overlong form, surrogate, beyond U+10FFFF) yields U+FFFD for its first byte.
char32_t NextUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    char32_t ch = 0;
    char32_t minimum = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        ch = b & 0x1F;
        minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        ch = b & 0x0F;
        minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        ch = b & 0x07;
        minimum = 0x10000;
    }
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kNone;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kNone;
        }
        ch = (ch << 6) | (c & 0x3F);
    }
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        ++i;
        return kNone;
    }
    i += length;
    return ch;
}

} // namespace

std::string ToUtf8(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    Decode(cp932, [&out](char16_t u) { AppendUtf8(out, u); });
    return out;
}

std::u16string ToUtf16(std::string_view cp932) {
    std::u16string out;
    out.reserve(cp932.size());
    Decode(cp932, [&out](char16_t u) { out += u; });
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        AppendCode(out, NextUtf8(utf8, i));
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            ++i; // a character beyond the BMP: code page 932 has none of them
            out += kDefaultChar;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += kDefaultChar;
        } else {
            AppendCode(out, u);
        }
    }
    return out;
}

char16_t CodeToUnicode(unsigned code) {
    if (code > 0xFFFF || (code > 0xFF && !(IsLeadByte(static_cast<unsigned char>(code >> 8)) &&
                                           IsTrailByte(static_cast<unsigned char>(code & 0xFF))))) {
        return kNone;
    }
    if (code <= 0xFF && IsLeadByte(static_cast<unsigned char>(code))) {
        return kNone;
    }
    return GetTables().toUnicode[code];
}

unsigned UnicodeToCode(char16_t ch) {
    return GetTables().toCode[ch];
}

} // namespace cp932

CString SJ(std::string_view utf8) {
    return CString(cp932::FromUtf8(utf8));
}

const CString& operator""_sj(const char* utf8, std::size_t length) {
    static std::mutex mutex;
    static std::unordered_map<std::string, CString> cache;
    const std::lock_guard lock(mutex);
    std::string key(utf8, length);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(std::move(key), SJ(std::string_view(utf8, length))).first;
    }
    return it->second;
}
