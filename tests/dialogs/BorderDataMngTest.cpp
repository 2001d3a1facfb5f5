// The outline presets file: its exact bytes, presets read back named by their index, the limit
// of a hundred, the program's presets while the user has none, damaged and foreign files, and
// a save that leaves the old file whole when it cannot finish.
#include "dialogs/BorderDataMng.h"

#include "engine/ProgramFolders.h"
#include "platform/base/CException.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using Bytes = std::string;

// A file that is missing or cannot be opened gives an empty string, which then fails the
// comparison with the expected bytes. Binary mode keeps the line-end bytes as they are.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream closes at the end of the function, so the bytes are on hand
// for whatever reads the file next.
void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Low byte first, whatever the machine's own order: 70000 is 0x11170 and becomes 70 11 01 00. The
// cast to unsigned gives negative counts a defined pattern, so -5 starts with FB.
Bytes Int32(std::int32_t v) {
    Bytes b;
    for (int i = 0; i < 4; ++i) {
        b += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    return b;
}

// Two rings, red inside blue, joined square.
BorderPreset TwoRings() {
    BorderPreset preset;
    // The name and the green outline colour below are there to be lost. The file gets the preset's
    // index as its name and has no place for that colour.
    preset.name = "mine";
    preset.outlineOn = 1;
    preset.outlineWidthCode = 6;
    preset.outlineWidth = 70000;
    preset.outlineColour = RGB(0, 200, 0);
    preset.outlines.flags = 1;
    preset.outlines.layerCount = 2;
    preset.outlines.joinKind = 1;
    preset.outlines.layers[0] = {40, 0, RGB(255, 0, 0)};
    preset.outlines.layers[1] = {80, 0, RGB(0, 0, 255)};
    preset.link = 1;
    return preset;
}

Bytes PresetBytes(const char* name, const BorderPreset& p) {
    Bytes b;
    b += static_cast<char>(std::strlen(name));
    b += name;
    // Two 16-bit values share one 32-bit field, the switch in the low half and the width code in
    // the high half. With 1 and 6 it is 0x00060001.
    b += Int32(static_cast<std::uint16_t>(p.outlineOn) | (p.outlineWidthCode << 16));
    b += Int32(p.outlineWidth);
    // The ring list is stored as it lies in memory, so changing the layout of that structure
    // changes the file format.
    b.append(reinterpret_cast<const char*>(&p.outlines), sizeof p.outlines);
    b += Int32(p.link);
    return b;
}

// The count is written as given and not taken from the presets, so a test can make it lie. The
// default tag's spelling is part of the format: \"MVZNBorder\" is treated as another file.
Bytes FileBytes(std::int32_t count, const Bytes& presets, const char* tag = "MVZNBoder",
                std::int32_t version = 1) {
    return static_cast<char>(std::strlen(tag)) + Bytes(tag) + Int32(version) + Int32(count) +
           presets;
}

class BorderDataMngTest : public ::testing::Test {
protected:
    // Both the program's folder and the user's lie in a temporary directory, so the tests do not
    // touch real presets. The folders are global settings, which is why TearDown resets them.
    void SetUp() override {
        std::filesystem::create_directories(m_dir.path() / "program");
        std::filesystem::create_directories(m_dir.path() / "Border");
        SetProgramFolders(CString((m_dir / "program").c_str()), CString(m_dir.path().c_str()));
        SetBorderFolder(CString((m_dir / "Border").c_str()));
    }
    void TearDown() override {
        SetProgramFolders("", "");
        SetBorderFolder("");
    }
    std::filesystem::path UserFile() const { return m_dir / "Border/Border.dat"; }
    std::filesystem::path ProgramFile() const { return m_dir / "program/Border.dat"; }

    TempDir m_dir;
    MessageRecorder m_messages;
};

TEST_F(BorderDataMngTest, AnAddedPresetIsWrittenByteForByteAndReadBackUnderItsIndex) {
    CBorderDataMng presets;
    const BorderPreset preset = TwoRings();
    EXPECT_EQ(presets.AddPreset(&preset), 1);
    // AddPreset works on the file and leaves the object's own list empty. Load has to be called
    // before the presets can be read.
    EXPECT_EQ(presets.GetCount(), 0);
    EXPECT_EQ(ReadAll(UserFile()), FileBytes(1, PresetBytes("0", preset)));

    ASSERT_TRUE(presets.Load());
    ASSERT_EQ(presets.GetCount(), 1);
    const BorderPreset* back = presets.GetAt(0);
    EXPECT_EQ(back->name, CString("0"));
    EXPECT_EQ(back->outlineOn, 1);
    EXPECT_EQ(back->outlineWidthCode, 6);
    EXPECT_EQ(back->outlineWidth, 70000);
    // The file keeps no colour of the single outline.
    EXPECT_EQ(back->outlineColour, RGB(0, 0, 0));
    EXPECT_EQ(std::memcmp(&back->outlines, &preset.outlines, sizeof preset.outlines), 0);
    EXPECT_EQ(back->link, 1);
    // An index past the end is answered and not treated as an error: GetAt gives null, CopyAt and
    // RemoveAt give 0.
    EXPECT_EQ(presets.GetAt(1), nullptr);
    BorderPreset copy;
    EXPECT_EQ(presets.CopyAt(0, &copy), 1);
    EXPECT_EQ(copy.outlineWidth, 70000);
    EXPECT_EQ(presets.CopyAt(1, &copy), 0);
    EXPECT_EQ(presets.RemoveAt(1), 0);
    EXPECT_EQ(presets.AddPreset(nullptr), 1);
}

TEST_F(BorderDataMngTest, AddsUpToAHundredPresets) {
    const BorderPreset preset = TwoRings();
    Bytes many;
    for (int i = 0; i < 99; ++i) {
        many += PresetBytes(std::to_string(i).c_str(), preset);
    }
    WriteAll(UserFile(), FileBytes(99, many));
    CBorderDataMng presets;
    // The 99 presets in the file are named 0 to 98, so this one becomes the hundredth and gets the
    // name 99.
    EXPECT_EQ(presets.AddPreset(&preset), 1);
    EXPECT_TRUE(m_messages.texts.empty());
    ASSERT_TRUE(presets.Load());
    EXPECT_EQ(presets.GetCount(), 100);
    EXPECT_EQ(presets.GetAt(99)->name, CString("99"));

    const Bytes full = ReadAll(UserFile());
    // One more is refused with 0 and a message. The file keeps its bytes, but the list loaded
    // before is emptied.
    EXPECT_EQ(presets.AddPreset(&preset), 0);
    ASSERT_EQ(m_messages.texts.size(), 1U);
    EXPECT_EQ(m_messages.texts[0],
              "登録数が上限を超えました。\r\nグラデーションデータをいくつか削除"
              "してから登録してください。");
    EXPECT_EQ(presets.GetCount(), 0);
    EXPECT_EQ(ReadAll(UserFile()), full);
}

TEST_F(BorderDataMngTest, WithoutPresetsOfTheirOwnUsersGetTheProgramsPresets) {
    const BorderPreset preset = TwoRings();
    // The program has two presets and the user's files at most one, so the count tells which file
    // was used.
    WriteAll(ProgramFile(), FileBytes(2, PresetBytes("a", preset) + PresetBytes("b", preset)));
    struct Case {
        const char* name;
        bool userFile;
        Bytes user;
        int count;
    };
    // The program's presets step in whenever the user's file yields none, whether it is missing,
    // empty, foreign, of another version or holds a count of zero. One preset of the user's own is
    // enough to keep them out.
    const Case cases[] = {
        {"no user file", false, {}, 2},
        {"every preset deleted", true, FileBytes(0, {}), 2},
        {"another file's tag", true, FileBytes(1, PresetBytes("u", preset), "MVZNBorder"), 2},
        {"another version", true, FileBytes(1, PresetBytes("u", preset), "MVZNBoder", 2), 2},
        {"empty user file", true, {}, 2},
        {"one of their own", true, FileBytes(1, PresetBytes("u", preset)), 1},
    };
    for (const Case& c : cases) {
        // Clears away the file of the case before. Removing a file that does not exist is no
        // error.
        std::filesystem::remove(UserFile());
        if (c.userFile) {
            WriteAll(UserFile(), c.user);
        }
        CBorderDataMng presets;
        EXPECT_TRUE(presets.Load()) << c.name;
        EXPECT_EQ(presets.GetCount(), c.count) << c.name;
    }
}

TEST_F(BorderDataMngTest, DeletingEveryPresetBringsTheProgramsBack) {
    const BorderPreset preset = TwoRings();
    WriteAll(ProgramFile(), FileBytes(1, PresetBytes("p", preset)));
    CBorderDataMng presets;
    // With no user file yet, this add starts from the program's one preset and writes two. The
    // next makes three, and the names are given anew by index, so \"p\" turns into \"0\".
    presets.AddPreset(&preset);
    presets.AddPreset(&preset);
    ASSERT_TRUE(presets.Load());
    // The program's preset was the start of the user's own list.
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_EQ(presets.GetAt(0)->name, CString("0"));
    while (presets.GetCount() > 0) {
        presets.RemoveAt(0);
    }
    ASSERT_TRUE(presets.Save());
    // An empty list is saved as a proper file with a count of 0. The next Load finds no presets in
    // it and falls back to the program's.
    EXPECT_EQ(ReadAll(UserFile()), FileBytes(0, {}));
    ASSERT_TRUE(presets.Load());
    EXPECT_EQ(presets.GetCount(), 1);
    EXPECT_EQ(presets.GetAt(0)->name, CString("p"));
}

TEST_F(BorderDataMngTest, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
    const BorderPreset preset = TwoRings();
    const Bytes two = PresetBytes("0", preset) + PresetBytes("1", preset);
    struct Case {
        const char* name;
        Bytes file;
        bool throws;
        int kept;
    };
    // The header is 18 bytes: 1 for the length, 9 for the tag, 4 each for version and count. A cut
    // at 12 therefore falls inside the version, and one at 171 inside the second preset. Too large
    // a count runs off the end after both presets, while a negative one reads none and does not
    // throw.
    const Case cases[] = {
        {"cut inside the second preset", FileBytes(2, two).substr(0, 20 + 101 + 50), true, 1},
        {"a count far beyond the file", FileBytes(0x7FFFFFFF, two), true, 2},
        {"a negative count", FileBytes(-5, two), false, 0},
        {"cut inside the header", FileBytes(2, two).substr(0, 12), true, 0},
    };
    for (const Case& c : cases) {
        WriteAll(UserFile(), c.file);
        CBorderDataMng presets;
        bool threw = false;
        try {
            presets.ReadFile(CString(UserFile().c_str()));
        } catch (const CException&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws) << c.name;
        EXPECT_EQ(presets.GetCount(), c.kept) << c.name;
        // Loading never lets the damage out: the presets read stay, or the program's are taken.
        CBorderDataMng loaded;
        // This test writes no program file, so a case that keeps nothing stays at 0 after the
        // fallback too.
        EXPECT_NO_THROW(loaded.Load()) << c.name;
        EXPECT_EQ(loaded.GetCount(), c.kept) << c.name;
    }
    EXPECT_FALSE(CBorderDataMng().ReadFile(CString((m_dir / "none.dat").c_str())));
}

TEST_F(BorderDataMngTest, RingCountsAreHeldToTheList) {
    for (const std::uint16_t rings : {0, 11, 500}) {
        BorderPreset preset = TwoRings();
        preset.outlines.layerCount = rings;
        WriteAll(UserFile(), FileBytes(1, PresetBytes("0", preset)));
        CBorderDataMng presets;
        ASSERT_TRUE(presets.Load()) << rings;
        // A ring count read from the file is brought into the range 1 to 10: 0 becomes 1, while 11
        // and 500 become 10.
        EXPECT_EQ(presets.GetAt(0)->outlines.layerCount, rings == 0 ? 1 : 10) << rings;
    }
}

TEST_F(BorderDataMngTest, ASaveThatCannotFinishLeavesTheOldFile) {
    const BorderPreset preset = TwoRings();
    CBorderDataMng presets;
    presets.AddPreset(&preset);
    const Bytes before = ReadAll(UserFile());
    ASSERT_TRUE(presets.Load());
    // The list now differs from the file, so a failed save that still touched the old file would
    // be noticed.
    presets.RemoveAt(0);
    // The new file cannot be made where it would go.
    std::filesystem::create_directory(m_dir / "Border/Border.dat.new");
    // Saving writes a new file beside the old one first. The directory holding that name blocks
    // it, so the old file is still whole.
    EXPECT_FALSE(presets.Save());
    EXPECT_EQ(ReadAll(UserFile()), before);
    SetBorderFolder(CString((m_dir / "missing").c_str()));
    EXPECT_FALSE(presets.Save());
    SetBorderFolder("");
    EXPECT_FALSE(presets.Save());
}

TEST_F(BorderDataMngTest, TheShippedPresetsAreReadWhole) {
    SetProgramFolders(CString(VX_DATA_DIR), CString(m_dir.path().c_str()));
    CBorderDataMng presets;
    // Reads the file directly and not through Load, so damage in it would throw instead of being
    // covered up.
    ASSERT_TRUE(presets.ReadFile(CBorderDataMng::ProgramFilePath()));
    EXPECT_EQ(presets.GetCount(), 12);
    for (int i = 0; i < presets.GetCount(); ++i) {
        const BorderPreset& preset = *presets.GetAt(i);
        EXPECT_EQ(preset.name, CString(std::to_string(i).c_str()));
        // A preset must have something to draw, either the single outline or the ring list, which
        // bit 0 of its flags switches on.
        EXPECT_TRUE(preset.outlineOn != 0 || (preset.outlines.flags & 1) != 0) << i;
    }
}

} // namespace
