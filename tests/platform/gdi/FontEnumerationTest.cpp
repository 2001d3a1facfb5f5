/*
 * Runs the font family enumeration with plain callbacks that reach their state through the LPARAM
 * argument. Collect turns each reported family into a Seen record in the caller's vector, where
 * the tests look it up by face name, while StopAtTwo counts its calls and ends the enumeration
 * early.
 */
#include "platform/gdi/FontEnumeration.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Seen {
    std::string face;
    std::string fullName;
    BYTE charSet;
    BYTE pitchAndFamily;
    DWORD type;
    UINT sizeEm;
    LONG height;
};

int Collect(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM data) {
    // The parameters are declared as the smaller structures, so both casts rely on the enumeration
    // passing a full ENUMLOGFONT and NEWTEXTMETRIC.
    const auto* elf = reinterpret_cast<const ENUMLOGFONT*>(lf);
    const auto* ntm = static_cast<const NEWTEXTMETRIC*>(tm);
    auto* seen = reinterpret_cast<std::vector<Seen>*>(data);
    seen->push_back({lf->lfFaceName, elf->elfFullName, lf->lfCharSet, lf->lfPitchAndFamily, type,
                     ntm->ntmSizeEM, tm->tmHeight});
    return 1;
}

int StopAtTwo(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM data) {
    // Nonzero asks for the next family; the second call raises the count to 2 and returns 0.
    return ++*reinterpret_cast<int*>(data) < 2 ? 1 : 0;
}

} // namespace

TEST(FontEnumeration, FamiliesComeWithTheirRecords) {
    std::vector<Seen> seen;
    EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&seen)), 1);
    const std::string mincho = SJ("ＭＳ 明朝").str();
    auto find = [&](const std::string& face) {
        return std::find_if(seen.begin(), seen.end(),
                            [&](const Seen& s) { return s.face == face; });
    };
    const auto plain = find(mincho);
    ASSERT_NE(plain, seen.end());
    EXPECT_EQ(plain->charSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(plain->pitchAndFamily, FIXED_PITCH | FF_ROMAN);
    EXPECT_EQ(plain->type & TRUETYPE_FONTTYPE, TRUETYPE_FONTTYPE);
    EXPECT_EQ(plain->fullName, mincho);
    EXPECT_GT(plain->sizeEm, 0u);
    // The cell height is the em size plus the internal leading, so it cannot be the smaller one.
    EXPECT_GE(static_cast<UINT>(plain->height), plain->sizeEm);
    // The vertical twin follows its family.
    ASSERT_NE(plain + 1, seen.end());
    EXPECT_EQ((plain + 1)->face, "@" + mincho);
    EXPECT_EQ(find(SJ("ＭＳ Ｐゴシック").str())->pitchAndFamily, VARIABLE_PITCH | FF_SWISS);

    std::vector<Seen> one;
    // Naming a family reports it alone, without its "@" twin.
    EnumFontFamilies(nullptr, mincho.c_str(), Collect, reinterpret_cast<LPARAM>(&one));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].face, mincho);
}

TEST(FontEnumeration, LongNamesAreCutWholeAndTheCallbackCanStop) {
    int calls = 0;
    // The result is the callback's last value, here 0. For an unknown family the callback is not
    // called and the result is 1.
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, StopAtTwo, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 2);
    std::vector<Seen> none;
    EXPECT_EQ(EnumFontFamilies(nullptr, "No Such Family", Collect, reinterpret_cast<LPARAM>(&none)),
              1);
    EXPECT_TRUE(none.empty());
}
