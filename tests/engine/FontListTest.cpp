/*
 * Feeds hand-made and installed faces to FontList and checks which it keeps, how it sorts and
 * finds them, and which bytes it stores and loads. AddFaces fills a list through the enumeration
 * callback itself, with records made by NamedFace, so those faces take the same path as installed
 * ones. Names reads a list back in order for comparison, and ExpectFoundAsByScan holds the look-up
 * by name against a linear search over those names. Damaged and unusual name tables are put
 * together by hand, with Le32 for the counts.
 */
#include "engine/FontList.h"

#include "engine/ArchiveBytes.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WindowStyles.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The record starts zeroed and at most 31 bytes are copied, so the name stays terminated although
// copy writes no terminator. A longer name is cut without regard to double-byte characters.
ENUMLOGFONTA NamedFace(const std::string& name) {
    ENUMLOGFONTA e{};
    name.copy(e.elfLogFont.lfFaceName, LF_FACESIZE - 1);
    return e;
}

// Adds faces as the enumeration would hand them over.
void AddFaces(FontList& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const ENUMLOGFONTA e = NamedFace(name);
        // elfLogFont is the first member of ENUMLOGFONTA, so its address is also that of the whole
        // record, and the callback can copy the fields behind it too.
        FontList::EnumProc(&e.elfLogFont, nullptr, TRUETYPE_FONTTYPE,
                           reinterpret_cast<LPARAM>(&list));
    }
}

std::vector<std::string> Names(const FontList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        out.emplace_back(list.GetAt(i)->elfLogFont.lfFaceName);
    }
    return out;
}

// Every name of the list finds the first entry of that name.
void ExpectFoundAsByScan(const FontList& list) {
    const std::vector<std::string> names = Names(list);
    for (const std::string& name : names) {
        // With duplicates the second one must also lead to the first: for Alpha, Beta, Beta both
        // look-ups of Beta expect 1.
        const auto first = std::find(names.begin(), names.end(), name) - names.begin();
        EXPECT_EQ(list.FindIndex(name.c_str()), first) << name;
        EXPECT_EQ(list.FindByName(name.c_str()), list.GetAt(static_cast<int>(first))) << name;
    }
}

// Lowest byte first, as the archive holds numbers: Le32(3) is 03 00 00 00. The braces build the
// string from four characters, so zero bytes count and do not end it.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

} // namespace

// The font type is a set of flags: a face with the device flag is still kept as long as the
// TrueType flag is there too. A leading @ drops a face whatever its type.
TEST(FontList, EnumProcKeepsTrueTypeFacesButNotVerticalTwins) {
    const struct {
        const char* name;
        DWORD type;
        bool kept;
    } cases[] = {
        {"IPAGothic", TRUETYPE_FONTTYPE, true},
        {"@IPAGothic", TRUETYPE_FONTTYPE, false},
        {"Fixed", RASTER_FONTTYPE, false},
        {"Printer", DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, true},
    };
    for (const auto& c : cases) {
        FontList list;
        ENUMLOGFONTA e = NamedFace(c.name);
        std::strcpy(e.elfFullName, "full");
        e.elfLogFont.lfCharSet = 128;
        // The callback answers 1 for rejected faces as well, since 0 would end the enumeration and
        // lose the faces after it.
        EXPECT_EQ(
            FontList::EnumProc(&e.elfLogFont, nullptr, c.type, reinterpret_cast<LPARAM>(&list)), 1);
        ASSERT_EQ(list.GetCount(), c.kept ? 1 : 0) << c.name;
        if (c.kept) {
            // A whole copy of the record, not just the name.
            EXPECT_STREQ(list.GetAt(0)->elfFullName, "full");
            EXPECT_EQ(list.GetAt(0)->elfLogFont.lfCharSet, 128);
        }
    }
}

TEST(FontList, EnumerateListsInstalledFacesWithoutTheirVerticalTwins) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    FontList list;
    // Enumerate has to replace what the list held, so this entry must be gone afterwards.
    AddFaces(list, {"stale entry"});
    ASSERT_EQ(list.Enumerate(dc), 1);
    EXPECT_EQ(list.FindIndex("stale entry"), -1);
    std::set<std::string> twins;
    // Asks the device context directly, without FontList, which faces have a vertical twin. The
    // set keeps their names without the @, which are the names the list must contain.
    EnumFontFamiliesA(
        dc.GetSafeHdc(), nullptr,
        [](const LOGFONT* f, const TEXTMETRIC*, DWORD, LPARAM data) {
            if (f->lfFaceName[0] == '@') {
                reinterpret_cast<std::set<std::string>*>(data)->insert(f->lfFaceName + 1);
            }
            return 1;
        },
        reinterpret_cast<LPARAM>(&twins));
    ASSERT_FALSE(twins.empty()) << "the Japanese fonts are part of the set-up";
    for (const std::string& name : Names(list)) {
        EXPECT_NE(name[0], '@');
    }
    for (const std::string& face : twins) {
        EXPECT_GE(list.FindIndex(face.c_str()), 0) << face;
    }
}

TEST(FontList, LookUpByNameAndPosition) {
    FontList list;
    // Alpha is 0, Beta 1, alpha 2 and the second Beta 3, so 4 is the first position out of range.
    AddFaces(list, {"Alpha", "Beta", "alpha", "Beta"});
    FontList other;
    AddFaces(other, {"beta", "Beta", "Gamma"});
    EXPECT_EQ(list.FindIndex("Alpha"), 0);
    EXPECT_EQ(list.FindIndex("alpha"), 2); // byte for byte, not ignoring case
    EXPECT_EQ(list.FindIndex("Beta"), 1);  // the first of two
    EXPECT_EQ(list.FindIndex("Gamma"), -1);
    EXPECT_EQ(list.FindByName("Beta"), list.GetAt(1));
    EXPECT_EQ(list.FindByName("Delta"), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.IndexOfEntryOf(0, other), -1); // no "beta" here
    // Position 1 of the other list holds Beta, whose first place in this list is 1. The position
    // belongs to the other list, the result to this one.
    EXPECT_EQ(list.IndexOfEntryOf(1, other), 1);
    EXPECT_EQ(list.IndexOfEntryOf(2, other), -1); // no "Gamma" here
    EXPECT_EQ(list.IndexOfEntryOf(3, other), -1); // other has no fourth entry
}

// The look-up by name answers as a scan from the head would, whatever changed the list since the
// last look-up.
TEST(FontList, LookUpFollowsEveryChangeOfTheList) {
    // These strings need names of their own because the table below holds bare character pointers,
    // which would dangle if they came from temporaries.
    const std::string gothic = cp932::FromUtf8("ＭＳ ゴシック");
    const std::string gothicWideSpace = cp932::FromUtf8("ＭＳ　ゴシック");
    const std::string halfKana = cp932::FromUtf8("ｺﾞｼｯｸ");
    const std::string fullKana = cp932::FromUtf8("ゴシック");
    const std::string longest(31, 'L');
    // One byte more than a face name can hold. It must not be cut to 31 bytes before the
    // comparison, or it would find the longest name.
    const std::string tooLong(32, 'L');
    FontList list;
    AddFaces(list, {"Beta", gothic, "", halfKana, "beta", gothic, longest});
    const struct {
        const char* name;
        const char* lookFor;
        int want;
    } cases[] = {
        {"ASCII", "Beta", 0},
        {"case counts", "beta", 4},
        {"Shift-JIS, the first of two", gothic.c_str(), 1},
        {"a full-width space is another name", gothicWideSpace.c_str(), -1},
        {"half-width kana is another name", fullKana.c_str(), -1},
        {"half-width kana", halfKana.c_str(), 3},
        {"empty", "", 2},
        {"null as empty", nullptr, 2},
        {"longest name", longest.c_str(), 6},
        {"one byte longer", tooLong.c_str(), -1},
        {"a prefix", "Bet", -1},
        {"unknown", "Gamma", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.FindIndex(c.lookFor), c.want) << c.name;
        // A miss expects -1, for which GetAt gives null, so one line covers hits and misses.
        EXPECT_EQ(list.FindByName(c.lookFor), list.GetAt(c.want)) << c.name;
    }
    list.SortByName(TRUE); // "beta" now comes before "Beta", the empty name last
    // Beta and beta are equal when case is ignored, and of equal names the later one comes first,
    // so beta moves from 4 to 0. An index remembered from before the sort would give 4.
    ASSERT_EQ(list.FindIndex("beta"), 0);
    ExpectFoundAsByScan(list);
    AddFaces(list, {"Gamma"});
    EXPECT_EQ(list.FindIndex("Gamma"), 7);
    // The length byte stands in a literal of its own because D and e are hexadecimal digits and
    // would be read as part of the escape. The loaded name goes behind the eight entries already
    // there.
    LoadFromBytes(Le32(1) + std::string("\x05") + "Delta",
                  [&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(list.FindIndex("Delta"), 8);
    list.Clear();
    EXPECT_EQ(list.FindIndex("Beta"), -1);
    EXPECT_EQ(list.FindByName("Gamma"), nullptr);
}

// The installed faces, faces listed under a second name (a Windows name of an installed family)
// among them: every name finds its own first entry, as a scan would.
TEST(FontList, InstalledFacesAreSharedAndFoundByEveryName) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const FontList& installed = FontList::Installed(dc);
    // The same address means one shared list, so callers must not expect a copy of their own.
    EXPECT_EQ(&FontList::Installed(dc), &installed);
    FontList fresh;
    fresh.Enumerate(dc);
    ASSERT_EQ(Names(installed), Names(fresh));
    ASSERT_GT(installed.GetCount(), 0);
    // Enumerated again only when the fonts change: the entries stay where they were.
    EXPECT_EQ(FontList::Installed(dc).GetAt(0), installed.GetAt(0));
    ExpectFoundAsByScan(installed);
    const std::string gothic = cp932::FromUtf8("ＭＳ ゴシック");
    ASSERT_NE(installed.FindByName(gothic.c_str()), nullptr) << "a Windows name of the set-up";
    // The entry found under the Windows name carries that name itself, not the name of the family
    // behind it.
    EXPECT_EQ(installed.FindByName(gothic.c_str())->elfLogFont.lfFaceName, gothic);
}

// Names that differ only in case, width or kana type come out in the reverse of their list order:
// A before full-width A gives full-width A first. A stable sort would break these cases. Empty
// names go last in both directions.
TEST(FontList, SortIgnoresCaseKanaTypeAndWidth) {
    const std::string fullA = cp932::FromUtf8("Ａ");
    const std::string hiragana = cp932::FromUtf8("あ");
    const std::string katakana = cp932::FromUtf8("ア");
    const struct {
        const char* name;
        std::vector<std::string> faces;
        BOOL ascending;
        std::vector<std::string> want;
    } cases[] = {
        {"case ignored", {"b", "A"}, TRUE, {"A", "b"}},
        {"descending", {"A", "c", "b"}, FALSE, {"c", "b", "A"}},
        {"width ignored: the later one first", {"A", fullA, "0"}, TRUE, {"0", fullA, "A"}},
        {"kana type ignored", {hiragana, katakana}, TRUE, {katakana, hiragana}},
        // An empty name never stays the best of a scan.
        {"empty name, ascending", {"", "b", "a"}, TRUE, {"a", "b", ""}},
        {"empty name, descending", {"", "b", "a"}, FALSE, {"b", "a", ""}},
        {"nothing to sort", {}, TRUE, {}},
    };
    for (const auto& c : cases) {
        FontList list;
        AddFaces(list, c.faces);
        list.SortByName(c.ascending);
        EXPECT_EQ(Names(list), c.want) << c.name;
    }
}

TEST(FontList, StoresTheFaceNameTable) {
    FontList empty;
    // An empty list is stored as a count of zero. The length 4 is given because the string would
    // otherwise end at the first zero byte.
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { empty.Serialize(ar); }), std::string("\0\0\0\0", 4));
    FontList list;
    AddFaces(list, {"Serif", ""});
    AddFaces(list, {cp932::FromUtf8("ＭＳ 明朝")});
    const std::string mincho = cp932::FromUtf8("ＭＳ 明朝");
    // The table is a 32-bit count, then for each name one length byte and its bytes without a
    // terminator. The length counts bytes, not characters: the last name has five characters but
    // nine bytes.
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { list.Serialize(ar); }),
              Le32(3) + "\x05Serif" + std::string(1, '\0') + static_cast<char>(mincho.size()) +
                  mincho);
}

// The first length byte chooses the form: below FF it is the length itself, FF leads to a 16-bit
// length, and FF FF FF to a 32-bit one. FF FE FF announces UTF-16 text, whose length counts
// characters, so 02 is followed by four bytes.
TEST(FontList, LoadsNamesInEveryStringForm) {
    // 300 is 0x012C and does not fit one byte, hence FF and then 2C 01 in the table. All 300 bytes
    // are read, but the entry keeps 31.
    const std::string longName(300, 'x');
    const std::string kanji = cp932::FromUtf8("明朝体明朝体明朝体明朝体明朝体明朝体"); // 36 bytes
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> want;
    } cases[] = {
        {"short", Le32(2) + "\x04Sans" + std::string(1, '\0'), {"Sans", ""}},
        {"16-bit length", Le32(1) + "\xFF\x2C\x01" + longName, {std::string(31, 'x')}},
        {"32-bit length", Le32(1) + "\xFF\xFF\xFF" + Le32(3) + "abc", {"abc"}},
        {"wide", Le32(1) + "\xFF\xFE\xFF\x02" + std::string("G\0o\0", 4), {"Go"}},
        // Cut at a character boundary: 15 kanji are 30 bytes, a 16th would not fit.
        {"double-byte cut",
         Le32(1) + static_cast<char>(kanji.size()) + kanji,
         {kanji.substr(0, 30)}},
    };
    for (const auto& c : cases) {
        FontList list;
        LoadFromBytes(c.bytes, [&](CArchive& ar) { list.Serialize(ar); });
        EXPECT_EQ(Names(list), c.want) << c.name;
        for (int i = 0; i < list.GetCount(); ++i) {
            // The table holds names only, so the other fields of a loaded entry have to be zero.
            EXPECT_EQ(list.GetAt(i)->elfLogFont.lfHeight, 0);
            EXPECT_EQ(list.GetAt(i)->elfFullName[0], '\0');
        }
    }
}

TEST(FontList, LoadingAppendsAndRoundTrips) {
    FontList source;
    AddFaces(source, {"One", "Two"});
    const std::string bytes = StoreToBytes([&](CArchive& ar) { source.Serialize(ar); });
    FontList target;
    AddFaces(target, {"Zero"});
    // Loading does not clear the list first: Zero stays at 0, and the stored names follow in their
    // order.
    LoadFromBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    EXPECT_EQ(Names(target), (std::vector<std::string>{"Zero", "One", "Two"}));
}

// Names join the list one by one, so a table promising three names but holding one leaves that one
// behind. A negative or huge count is refused before any name is read: One is not kept, and the
// cause is not the end of the file.
TEST(FontList, DamagedTablesRaiseAndKeepWhatWasRead) {
    const struct {
        const char* name;
        std::string bytes;
        int cause;
        std::vector<std::string> kept;
    } cases[] = {
        {"names missing", Le32(3) + "\x03One", CArchiveException::endOfFile, {"One"}},
        {"name cut short", Le32(1) + "\x09Tw", CArchiveException::endOfFile, {}},
        {"count cut short", std::string("\x01\x00", 2), CArchiveException::endOfFile, {}},
        {"negative count", Le32(0xFFFFFFFF) + "\x03One", CArchiveException::genericException, {}},
        {"huge count", Le32(0x7FFFFFFF), CArchiveException::genericException, {}},
    };
    for (const auto& c : cases) {
        FontList list;
        try {
            LoadFromBytes(c.bytes, [&](CArchive& ar) { list.Serialize(ar); });
            // Reached only when loading returns normally, so a damaged table accepted in silence
            // fails the case.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
        }
        EXPECT_EQ(Names(list), c.kept) << c.name;
    }
}

TEST(FontList, SizeComboOffersTheTextSizes) {
    CComboBox combo;
    // Without CBS_SORT the box keeps the order of insertion. Sorted as text, 10 would come before
    // 8.
    ASSERT_TRUE(combo.Create(CBS_DROPDOWN, RECT{0, 0, 80, 200}, nullptr, 1));
    combo.AddString("old");
    // The old entry must be gone afterwards, since the list below is compared as a whole.
    EXPECT_EQ(FontList::FillSizeCombo(combo), 1);
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.emplace_back(text.c_str());
    }
    EXPECT_EQ(items, (std::vector<std::string>{"8",  "9",  "10",  "11",  "12",  "14", "16",
                                               "18", "20", "22",  "24",  "26",  "28", "36",
                                               "48", "72", "144", "288", "432", "576"}));
    combo.DestroyWindow();
}
