// The text style library and its file: entries kept and addressed by position, the file read
// back byte for byte, damage and foreign files refused without losing what was read, and a
// failed save that leaves the old file in place; without a settings folder nothing is read from
// or written into the working directory.
#include "text/TextStyleLibrary.h"

#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the bytes unchanged, as the comparisons need. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fills fields with values other than zero so that a loss shows after reading back. In particular
// lineAlignment is 2, to prove that the file drops it. The face is copied without a length check
// and must fit faceName.
TextStyle Style(const char* face, int size) {
    TextStyle style;
    std::strcpy(style.decoration.faceName, face);
    style.decoration.size = static_cast<std::uint16_t>(size);
    style.decoration.letterFill.type = 1;
    style.decoration.letterFill.colour1 = RGB(200, 30, 30);
    style.character.direction = 0;
    style.character.lineAlignment = 2;
    style.character.columnSpacing = 15;
    style.autoArch = 1;
    return style;
}

class TextStyleLibraryTest : public ::testing::Test {
protected:
    std::string Path() const { return (dir.path() / TextStyleLibrary::kFileName).string(); }
    // gtest builds a new fixture for each test, so no test sees files left by another.
    TempDir dir;
};

TEST_F(TextStyleLibraryTest, SavedStylesReadBackWithTheAlignmentAcrossDropped) {
    TextStyleLibrary library;
    library.Add("赤い縦書き"_sj, Style("ＭＳ 明朝", 360));
    library.Add("second", Style("Face", 120));
    ASSERT_EQ(library.SaveFile(Path().c_str()), 1);

    TextStyleLibrary read;
    ASSERT_EQ(read.LoadFile(Path().c_str()), 1);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetName(0), "赤い縦書き"_sj);
    const TextStyle* style = read.GetStyle(0);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->decoration.size, 360);
    EXPECT_EQ(style->character.columnSpacing, 15);
    EXPECT_EQ(style->character.lineAlignment, 0) << "not kept in the file";
    EXPECT_EQ(style->autoArch, 1);
    // Compares the decoration as raw bytes, which also covers fields not named in this test.
    EXPECT_EQ(
        std::memcmp(&style->decoration, &library.GetStyle(0)->decoration, sizeof style->decoration),
        0);

    // Saving what was read gives the same bytes.
    const std::string first = ReadAll(Path());
    // Overwrites the file that was just read, so its first contents were taken beforehand.
    ASSERT_EQ(read.SaveFile(Path().c_str()), 1);
    EXPECT_EQ(ReadAll(Path()), first);
    // A save goes through a file with this added ending, which must be gone once the save has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(Path() + ".new"));
}

TEST_F(TextStyleLibraryTest, EmptyLibraryFileIsSignatureVersionAndZeroCount) {
    TextStyleLibrary library;
    ASSERT_EQ(library.SaveFile(Path().c_str()), 1);
    std::string expected = "ゼルナーテキストスタイル"_sj.c_str();
    // The signature fills a field of 32 bytes, padded with zeros. The version follows in two bytes
    // and the count in four, low byte first, 38 bytes in total.
    expected.resize(32, '\0');
    // The length is given because the literal contains zeros; without it the string would end
    // after the first byte.
    expected += std::string("\x01\x00\x00\x00\x00\x00", 6);
    EXPECT_EQ(ReadAll(Path()), expected);
}

TEST_F(TextStyleLibraryTest, PositionsOutsideTheListAnswerNothing) {
    TextStyleLibrary library;
    for (int i = 0; i < 4; ++i) {
        library.Add(CString(std::to_string(i).c_str()), Style("F", 100 + i));
    }
    // Positions run from 0 to 3 here. Deleting outside them changes nothing, and asking outside
    // them gives a null style or an empty name instead of a failure.
    library.Delete(5);
    library.Delete(-1);
    EXPECT_EQ(library.GetCount(), 4);
    EXPECT_EQ(library.GetStyle(4), nullptr);
    EXPECT_EQ(library.GetName(-1), CString());
    // Later entries move up, so "2" now answers at position 1. A position kept across a deletion
    // may therefore mean another entry.
    library.Delete(1);
    EXPECT_EQ(library.GetName(1), CString("2"));
}

TEST_F(TextStyleLibraryTest, DamagedAndForeignFilesAreRefusedKeepingWhatWasRead) {
    TextStyleLibrary good;
    good.Add("one", Style("F", 100));
    good.Add("two", Style("F", 200));
    TextStyle pictureFlag = Style("F", 300);
    // Not a picture fill: the set field means nothing and no picture is read.
    pictureFlag.decoration.letterFill.imageItem = 1;
    good.Add("three", pictureFlag);
    ASSERT_EQ(good.SaveFile(Path().c_str()), 1);
    const std::string bytes = ReadAll(Path());

    struct Case {
        const char* what;
        std::string file;
        int result;
        int entries;
    };
    std::string trailing = bytes;
    // The signature takes 24 bytes and its zero is byte 24, so byte 26 is padding that the
    // comparison ignores.
    trailing[26] = 'x'; // after the signature's zero: still the signature
    std::string foreign = bytes;
    foreign[0] = 'X';
    std::string hugeCount = bytes;
    // Bytes 34 to 37 are the count, low byte first, making 0x7FFFFFFF. Reading has to stop when
    // the data runs out, not reserve room for that many entries; the three real ones stay although
    // the result is 0.
    hugeCount[34] = '\xFF';
    hugeCount[35] = '\xFF';
    hugeCount[36] = '\xFF';
    hugeCount[37] = '\x7F';
    // An entry here takes 735 bytes after the 38-byte header. The cut case ends 300 bytes into the
    // second entry, so loading fails but keeps the first. With a wrong or short signature nothing
    // is kept.
    const Case cases[] = {
        {"whole", bytes, 1, 3},
        {"bytes after the signature's end", trailing, 1, 3},
        {"another signature", foreign, 0, 0},
        {"cut in the second entry", bytes.substr(0, 38 + 735 + 300), 0, 1},
        {"a count the file cannot hold", hugeCount, 0, 3},
        {"shorter than the signature", bytes.substr(0, 10), 0, 0},
    };
    for (const Case& c : cases) {
        dir.Write("case.dat", c.file);
        TextStyleLibrary library;
        EXPECT_EQ(library.LoadFile((dir.path() / "case.dat").c_str()), c.result) << c.what;
        EXPECT_EQ(library.GetCount(), c.entries) << c.what;
    }

    // A file that does not exist is no error: loading succeeds with an empty list, unlike a
    // damaged file, which gives 0.
    TextStyleLibrary missing;
    EXPECT_EQ(missing.LoadFile((dir.path() / "none.dat").c_str()), 1);
    EXPECT_EQ(missing.GetCount(), 0);

    TextStyleLibrary read;
    ASSERT_EQ(read.LoadFile(Path().c_str()), 1);
    // The third entry was saved with imageItem set to 1 but a fill type of 1. It comes back with
    // the field cleared and no picture attached.
    EXPECT_EQ(read.GetEntry(2)->letterImage, nullptr);
    EXPECT_EQ(read.GetStyle(2)->decoration.letterFill.imageItem, 0u);
}

TEST_F(TextStyleLibraryTest, FailedSaveKeepsTheOldFile) {
    TextStyleLibrary library;
    library.Add("kept", Style("F", 100));
    ASSERT_EQ(library.SaveFile(Path().c_str()), 1);
    const std::string before = ReadAll(Path());
    // The new file cannot be made: a folder stands where it would go.
    std::filesystem::create_directory(Path() + ".new");
    // Makes the library differ from the file, so a save that got through would show in the bytes.
    library.Add("lost", Style("F", 200));
    EXPECT_EQ(library.SaveFile(Path().c_str()), 0);
    EXPECT_EQ(ReadAll(Path()), before);
}

TEST_F(TextStyleLibraryTest, WithoutASettingsFolderNothingIsReadOrWritten) {
    // The folders and the working directory belong to the whole process, so they are noted here to
    // be put back after the calls.
    const CString program = GetProgramFolder();
    const CString settings = GetSettingsFolder();
    const std::filesystem::path before = std::filesystem::current_path();
    SetProgramFolders("", "");
    std::filesystem::current_path(dir.path());
    TextStyleLibrary other;
    other.Add("stray", Style("F", 100));
    // Plants a valid file under the library's own name in the working directory. Were it picked up
    // by Load, the count would be 1; were it overwritten by Save, its bytes would change, since
    // "kept" differs from "stray".
    ASSERT_EQ(other.SaveFile(TextStyleLibrary::kFileName), 1);
    const std::string stray = ReadAll(TextStyleLibrary::kFileName);

    TextStyleLibrary library;
    library.Load(TextStyleLibrary::kUserStyles);
    // Taken before Add, which would raise the count.
    const int read = library.GetCount();
    library.Add("kept", Style("F", 100));
    const int saved = library.Save(TextStyleLibrary::kUserStyles);
    const std::string left = ReadAll(TextStyleLibrary::kFileName);
    const bool partial = std::filesystem::exists(std::string(TextStyleLibrary::kFileName) + ".new");
    // The results are already in locals, so the state is restored before the checks below and a
    // failing one leaves nothing changed for later tests.
    std::filesystem::current_path(before);
    SetProgramFolders(program, settings);

    EXPECT_EQ(read, 0) << "a file in the working directory was read";
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(left, stray) << "the working directory's file was written";
    EXPECT_FALSE(partial);
}

TEST_F(TextStyleLibraryTest, ShippedPresetsReadWhole) {
    TextStyleLibrary presets;
    const std::string path = std::string(VX_DATA_DIR) + "/" + TextStyleLibrary::kFileName;
    // A result of 1 matters as much as the count: a file cut short would still deliver its leading
    // entries, but with 0.
    ASSERT_EQ(presets.LoadFile(path.c_str()), 1);
    // A lower bound, so presets can be added without touching the test.
    EXPECT_GE(presets.GetCount(), 12);
    for (int i = 0; i < presets.GetCount(); ++i) {
        EXPECT_FALSE(presets.GetName(i).IsEmpty()) << i;
        EXPECT_GE(presets.GetStyle(i)->decoration.size, 10) << i;
    }
}

} // namespace
