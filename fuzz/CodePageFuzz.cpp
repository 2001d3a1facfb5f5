// Feeds arbitrary bytes to the code page conversions, as code page 932, as UTF-8 and as UTF-16,
// and to the width conversions and number reading, checking what must hold for any input.
#include "engine/CharacterWidth.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Decoding never grows a character beyond three UTF-8 bytes, and both decodings agree.
    const std::string utf8 = cp932::ToUtf8(bytes);
    Check(utf8.size() <= bytes.size() * 3);
    Check(cp932::FromUtf8(utf8) == cp932::FromUtf16(cp932::ToUtf16(bytes)));
    // Text that went through Unicode once is stable from then on.
    const std::string once = cp932::FromUtf8(utf8);
    Check(cp932::FromUtf8(cp932::ToUtf8(once)) == once);

    Check(cp932::FromUtf8(bytes).size() <= bytes.size() * 2);
    const std::u16string utf16(reinterpret_cast<const char16_t*>(data), size / 2);
    Check(cp932::FromUtf16(utf16).size() <= utf16.size() * 2);

    CString text(bytes);
    ToFullWidthKana(text);
    Check(text.GetLength() <= static_cast<int>(size) * 2);
    Check(ToFullWidthString(CString(bytes), TRUE).GetLength() <= static_cast<int>(size) * 2);
    Check(ToKanjiNumerals(CString(bytes)).GetLength() == static_cast<int>(size));

    const std::string terminated = bytes.c_str();
    char* end = nullptr;
    crt::strtod(terminated.c_str(), &end);
    Check(end >= terminated.c_str() && end <= terminated.c_str() + terminated.size());
    crt::atoi(terminated.c_str());
    return 0;
}
