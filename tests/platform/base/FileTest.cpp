/*
 * Runs the file classes against real files in a temporary folder, then against memory and global
 * blocks. The disk tests cover path encoding, error causes, positions and lengths, and the
 * line-end conversion of text mode. Two path helpers are tested in between. The memory tests also
 * settle who owns a buffer after Detach or SetHandle, and therefore who must free it.
 */
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CSharedFile.h"
#include "platform/base/CStdioFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Googletest builds a new fixture for each test, so every test has its own m_dir and does not rely
// on files from another.
class FileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return m_dir / name; }
    static std::string Contents(const std::string& path) { return TempDir::Read(path); }
    // Only the last part of the path is used and the file always lands directly in m_dir; a
    // subfolder in the path would be dropped.
    void Put(const std::string& path, const std::string& bytes) const {
        m_dir.Write(std::filesystem::path(path).filename().string(), bytes);
    }

    TempDir m_dir;
};

TEST_F(FileTest, PathsInTheCodePageNameUtf8Files) {
    // PathOf("") has to end in a separator for the joined name to lie inside the folder. The name
    // is in code page 932 here, while the check below looks for its UTF-8 form on disk.
    const CString path = CString(PathOf("")) + "シート.txt"_sj;
    { CFile file(path, CFile::modeCreate | CFile::modeWrite); }
    EXPECT_TRUE(std::filesystem::exists(PathOf("シート.txt")));
    CFile file(path, CFile::modeRead);
    // The file hands its path back in the code page, as it was given, not in the form used on
    // disk.
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), "シート.txt"_sj);
}

TEST_F(FileTest, OpenFailuresAreReportedWithTheirCause) {
    struct Case {
        std::string path;
        UINT flags;
        int cause;
    };
    // An ordinary file, so that a path below it fails as a bad path and not as a missing file. In
    // the table, modeCreate does not create missing folders, and opening a folder counts as access
    // denied.
    Put(PathOf("plain"), "x");
    const Case cases[] = {
        {PathOf("missing"), CFile::modeRead, CFileException::fileNotFound},
        {PathOf("no") + "/such/f", CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound},
        {PathOf("plain") + "/below", CFile::modeRead, CFileException::badPath},
        {m_dir.path().string(), CFile::modeRead, CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        CFile file;
        // Given an error object, Open returns FALSE and fills it in; the constructor tested after
        // the loop has no result to return and throws instead.
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_STREQ(error.m_strFileName, c.path.c_str());
        // A failed open must leave no handle behind.
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
    try {
        CFile file(PathOf("missing").c_str(), CFile::modeRead);
        FAIL() << "opened a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileTest, ReadWriteSeekAndLength) {
    const std::string path = PathOf("data.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(file.GetLength(), 10u);
        // Four back from the end of ten bytes is position 6, which leaves "6789" to read.
        EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
        char buf[8] = {};
        EXPECT_EQ(file.Read(buf, 8), 4u); // a short read at the end is not an error
        EXPECT_EQ(std::string(buf, 4), "6789");
        // At the end of the file a read returns 0 and does not throw, so loops can stop on the
        // count.
        EXPECT_EQ(file.Read(buf, 8), 0u);
        file.SetLength(3);
        EXPECT_EQ(file.GetLength(), 3u);
        // A position before the start is an error; it is not moved up to 0.
        EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
        file.Close();
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
    EXPECT_EQ(Contents(path), "012");

    // modeNoTruncate keeps what is there; plain modeCreate empties it.
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // Opening starts at position 0 even with modeNoTruncate. Without this seek the write would
        // replace the first byte and give "312".
        file.SeekToEnd();
        file.Write("3", 1);
    }
    EXPECT_EQ(Contents(path), "0123");
    { CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(Contents(path), "");
}

TEST_F(FileTest, ReadingAWriteOnlyFileRaises) {
    CFile file(PathOf("w").c_str(), CFile::modeCreate | CFile::modeWrite);
    char c;
    try {
        file.Read(&c, 1);
        FAIL();
    } catch (const CFileException& e) {
        // The error carries both the portable cause and the system's own error number.
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
        EXPECT_NE(e.m_lOsError, 0);
    }
}

TEST_F(FileTest, RemoveAndRename) {
    const std::string a = PathOf("a"), b = PathOf("b");
    Put(a, "new");
    Put(b, "old");
    // The target already exists and is replaced, so its old contents are gone.
    CFile::Rename(a.c_str(), b.c_str());
    EXPECT_EQ(Contents(b), "new");
    EXPECT_FALSE(std::filesystem::exists(a));
    CFile::Remove(b.c_str());
    EXPECT_FALSE(std::filesystem::exists(b));
    try {
        CFile::Remove(b.c_str());
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
    // Both names are gone by now, so there is no source to rename.
    EXPECT_THROW(CFile::Rename(a.c_str(), b.c_str()), CFileException);
}

TEST_F(FileTest, TextModeWritesCrLfAndReadsLf) {
    const std::string path = PathOf("t.txt");
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("one\ntwo\n\nlast");
    }
    // Each LF gains a CR, the one of the empty line included, and no line end is added after
    // "last".
    EXPECT_EQ(Contents(path), "one\r\ntwo\r\n\r\nlast");

    struct Case {
        const char* bytes;
        UINT type;
        std::string read;
    };
    // On reading, a CR is dropped only when an LF follows directly: "a\r\r\nb" loses its second CR
    // and keeps the first. Binary mode changes nothing.
    const Case cases[] = {
        {"a\r\nb\r\n", CFile::typeText, "a\nb\n"},
        {"a\rb\r", CFile::typeText, "a\rb\r"}, // a lone CR stays
        {"a\r\r\nb", CFile::typeText, "a\r\nb"},
        {"a\r\nb", CFile::typeBinary, "a\r\nb"},
        {"a\r\nb", 0, "a\nb"}, // text is the default
    };
    for (const Case& c : cases) {
        Put(path, c.bytes);
        CStdioFile file(path.c_str(), CFile::modeRead | c.type);
        char buf[32];
        // The count is taken after the conversion, so the six bytes "a\r\nb\r\n" give 4. Read adds
        // no terminator, which is why the string is built from n.
        const UINT n = file.Read(buf, sizeof buf);
        EXPECT_EQ(std::string(buf, n), c.read) << c.bytes;
    }
}

TEST_F(FileTest, ReadStringInBothForms) {
    const std::string path = PathOf("lines.txt");
    // The 600-character line is longer than the 256-byte buffer of the second half, and the last
    // line has no line end.
    Put(path, "first\r\n" + std::string(600, 'x') + "\r\n\r\nend");
    {
        CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
        CString line;
        // The CString form removes the line end and has no length limit, so an empty line and the
        // end of the file look alike in the string; only the result tells them apart.
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_STREQ(line, "first");
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line.GetLength(), 600);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_STREQ(line, "");
        ASSERT_TRUE(file.ReadString(line)); // the last line has no line end
        EXPECT_STREQ(line, "end");
        EXPECT_FALSE(file.ReadString(line));
        EXPECT_STREQ(line, "");
    }
    {
        CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
        char buf[256];
        // The buffer form keeps the line end as '\n' and stores at most 255 characters plus the
        // terminator.
        ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
        EXPECT_STREQ(buf, "first\n");
        ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
        EXPECT_EQ(std::string(buf), std::string(255, 'x')); // a full buffer, line not ended
        // The long line takes three reads, 255 + 255 + 90 characters, and only the last piece ends
        // in '\n'. A caller must look for it to know that a line is complete.
        ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
        ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
        EXPECT_EQ(std::string(buf), std::string(90, 'x') + "\n");
        ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
        EXPECT_STREQ(buf, "\n");
        ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
        EXPECT_STREQ(buf, "end");
        EXPECT_EQ(file.ReadString(buf, sizeof buf), nullptr);
    }
}

TEST(AbsolutePath, ARelativeNameIsTakenFromTheFolder) {
    struct Case {
        CString name;
        CString folder;
        CString expected;
    };
    // Joined paths are also tidied: "." and ".." are resolved and a slash at the end of the folder
    // is not doubled. "../x" from /home/u/d climbs to /home/u/x.
    const Case cases[] = {
        {"labels.zn5", "/home/u/d", "/home/u/d/labels.zn5"},
        {"./labels.zn5", "/home/u/d/", "/home/u/d/labels.zn5"},
        {"sub/../labels.zn5", "/home/u/d", "/home/u/d/labels.zn5"},
        {"../x/名刺.zn5"_sj, "/home/u/d", "/home/u/x/名刺.zn5"_sj},
        {"名刺.zn5"_sj, "/home/ユーザー/デザイン"_sj, "/home/ユーザー/デザイン/名刺.zn5"_sj},
        {"a.zn5", "/", "/a.zn5"},
        // An absolute name stays as the user gave it.
        {"/abs/../a.zn5", "/home/u/d", "/abs/../a.zn5"},
        // Without a folder there is nothing to take it from.
        {"a.zn5", "", "a.zn5"},
        {"", "/home/u/d", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbsolutePath(c.name, c.folder), c.expected)
            << c.name.c_str() << " in " << c.folder.c_str();
    }
}

TEST(CurrentFolder, IsTheProcessCurrentFolder) {
    TempDir dir;
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the temporary folder goes away.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const CString current = CurrentFolder();
    std::filesystem::current_path(before);
    // The system reports the current folder with symbolic links resolved, so the expected path
    // must be made canonical too.
    EXPECT_EQ(std::filesystem::path(PathToNative(current)), std::filesystem::canonical(dir.path()));
}

TEST(MemFile, GrowsReadsShortAndFillsGaps) {
    CMemFile file(4);
    // Six bytes exceed the 4 passed to the constructor, which is therefore not a limit on the
    // size.
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    // Seeking past the end is allowed. The write at position 10 makes the length 11 and leaves
    // bytes 6 to 9 zero.
    file.Seek(10, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 11u);
    file.SeekToBegin();
    char buf[20];
    ASSERT_EQ(file.Read(buf, 20), 11u);
    EXPECT_EQ(std::string(buf, 11), std::string("abcdef\0\0\0\0z", 11));
    EXPECT_EQ(file.Read(buf, 20), 0u);
    // Twelve back from a length of 11 would be position -1.
    EXPECT_THROW(file.Seek(-12, CFile::end), CFileException);

    // Detach hands the buffer to the caller, who must release it with free, and leaves the file
    // empty.
    BYTE* bytes = file.Detach();
    EXPECT_EQ(bytes[10], 'z');
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(bytes);
}

TEST(MemFile, AFixedBufferDoesNotGrow) {
    BYTE buffer[4] = {1, 2, 3, 4};
    CMemFile file(buffer, sizeof buffer);
    // The bytes of an attached buffer count as contents from the start, so they can be read
    // without writing first.
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE b = 0;
    file.Read(&b, 1);
    EXPECT_EQ(b, 1);
    // The read moved the position to 1, so three bytes fill indexes 1 to 3 exactly; one byte more
    // would need a larger buffer and throws.
    file.Write("xyz", 3);
    EXPECT_EQ(buffer[3], 'z');
    EXPECT_THROW(file.Write("!", 1), CMemoryException);
    // Detach returns the caller's own array, so this pointer must not be freed.
    EXPECT_EQ(file.Detach(), buffer);
}

TEST(SharedFile, DetachGivesABlockOfTheFileLength) {
    CSharedFile file;
    std::string data(5000, 'q');
    file.Write(data.data(), static_cast<UINT>(data.size()));
    HGLOBAL block = file.Detach();
    ASSERT_NE(block, nullptr);
    // The block has exactly the length of the data, with no spare room from growing, so GlobalSize
    // can serve as the length.
    EXPECT_EQ(GlobalSize(block), 5000u);
    EXPECT_EQ(file.GetLength(), 0u);

    // Reading the block back leaves it with its owner.
    file.SetHandle(block, FALSE);
    // The length is taken from the block passed to SetHandle. FALSE there forbids growth, which is
    // why the write at the end throws below.
    EXPECT_EQ(file.GetLength(), 5000u);
    char head[3];
    EXPECT_EQ(file.Read(head, 3), 3u);
    EXPECT_EQ(std::string(head, 3), "qqq");
    file.SeekToEnd();
    EXPECT_THROW(file.Write("x", 1), CMemoryException);
    file.Close();
    // Close has not freed the block, since the file did not own it; the test still has to.
    EXPECT_EQ(GlobalSize(block), 5000u);
    GlobalFree(block);
}

// Has no expectation of its own: it can only fail when run under the leak checker.
TEST(SharedFile, AnUndetachedBlockIsFreedWithTheFile) {
    CSharedFile file;
    file.Write("abc", 3); // LeakSanitizer reports it if the destructor keeps it
}

} // namespace
