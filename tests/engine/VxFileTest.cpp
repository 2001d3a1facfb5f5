/*
 * Checks the byte buffer that CVxFile puts over plain file access, and how failures are reported.
 * BeginBuffer starts it for reading with 0 or writing with 1, GetByte and PutByte move single
 * bytes, and FlushBuffer and EndBuffer bring the real file into step with the bytes handed over so
 * far. Failures come back as FALSE, -1 or a count of 0, with the cause left in GetError, instead
 * of as exceptions.
 */
#include "engine/VxFile.h"

#include "platform/base/CFileException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is
// 1792 + 1, which is 1 in the low eight bits. A buffer that is skipped or read twice therefore
// shows up in the comparison.
std::string Bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return s;
}

} // namespace

TEST(VxFile, ReadsByteByByteAcrossBufferRefills) {
    TempDir dir;
    // The sizes cover an empty file, one partly filled buffer, and a file that needs a refill for
    // its last 10 bytes.
    for (size_t size : {size_t(0), size_t(5), size_t(CVxFile::kBufferBytes) + 10}) {
        const std::string content = Bytes(size);
        const std::string path = dir.Write("in.bin", content);
        CVxFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareExclusive));
        ASSERT_TRUE(file.BeginBuffer(0));
        std::string read;
        // The result must stay an int until it has been compared with -1. Byte 73 of the long
        // content is 0xFF, which has to arrive as 255 and not end the loop.
        for (int c; (c = file.GetByte()) != -1;) {
            read.push_back(static_cast<char>(c));
        }
        EXPECT_EQ(read, content) << size;
        // Reading past the end may be repeated and is not an error: GetError is still 0
        // afterwards.
        EXPECT_EQ(file.GetByte(), -1);
        EXPECT_EQ(file.GetByte(), -1);
        EXPECT_TRUE(file.EndBuffer());
        EXPECT_EQ(file.GetError(), 0);
    }
}

TEST(VxFile, FlushingAReadBufferPutsTheFilePositionAfterTheConsumedBytes) {
    TempDir dir;
    const std::string path = dir.Write("in.bin", "0123456789");
    CVxFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    ASSERT_TRUE(file.BeginBuffer(0));
    EXPECT_EQ(file.GetByte(), '0');
    EXPECT_EQ(file.GetByte(), '1');
    EXPECT_EQ(file.GetByte(), '2');
    // The buffer has read ahead of the three bytes taken, so flushing must move the file back to
    // 3. Otherwise the next GetByte, or a plain Read after EndBuffer, would skip data.
    EXPECT_TRUE(file.FlushBuffer());
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_EQ(file.GetByte(), '3');
    EXPECT_TRUE(file.EndBuffer());
    EXPECT_EQ(file.GetPosition(), 4u);
    char rest[8] = {};
    EXPECT_EQ(file.Read(rest, 8), 6u);
    EXPECT_EQ(std::string(rest, 6), "456789");
}

TEST(VxFile, WritesAFullBufferOnlyWhenTheNextByteComes) {
    TempDir dir;
    const std::string path = dir / "out.bin";
    const std::string content = Bytes(CVxFile::kBufferBytes + 1);
    CVxFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    ASSERT_TRUE(file.BeginBuffer(1));
    // The loop stops one byte short of the content and so fills the buffer exactly. Nothing
    // reaches the file until the byte after it needs room; EndBuffer then writes that last one.
    for (size_t i = 0; i + 1 < content.size(); ++i) {
        ASSERT_TRUE(file.PutByte(static_cast<BYTE>(content[i])));
    }
    EXPECT_EQ(file.GetLength(), 0u);
    ASSERT_TRUE(file.PutByte(static_cast<BYTE>(content.back())));
    EXPECT_EQ(file.GetLength(), static_cast<ULONGLONG>(CVxFile::kBufferBytes));
    EXPECT_TRUE(file.EndBuffer());
    EXPECT_EQ(file.GetLength(), content.size());
    file.Close();
    EXPECT_EQ(TempDir::Read(path), content);
}

TEST(VxFile, MisusedBuffersFailWithTheGenericCause) {
    TempDir dir;
    const std::string path = dir.Write("in.bin", "abc");
    struct Case {
        const char* what;
        int beginMode; // -1: no buffer
        int (*use)(CVxFile&);
        int failure;
    };
    const Case cases[] = {
        {"GetByte while writing", 1, [](CVxFile& f) { return f.GetByte(); }, -1},
        {"GetByte without a buffer", -1, [](CVxFile& f) { return f.GetByte(); }, -1},
        {"PutByte while reading", 0, [](CVxFile& f) { return f.PutByte('x'); }, FALSE},
        {"PutByte without a buffer", -1, [](CVxFile& f) { return f.PutByte('x'); }, FALSE},
        {"FlushBuffer without a buffer", -1, [](CVxFile& f) { return f.FlushBuffer(); }, FALSE},
        {"EndBuffer without a buffer", -1, [](CVxFile& f) { return f.EndBuffer(); }, FALSE},
    };
    for (const Case& c : cases) {
        // Each case gets a new file, so an error left by one misuse cannot satisfy the check of
        // the next.
        CVxFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
        if (c.beginMode >= 0) {
            ASSERT_TRUE(file.BeginBuffer(c.beginMode));
        }
        EXPECT_EQ(c.use(file), c.failure) << c.what;
        EXPECT_EQ(file.GetError(), CFileException::genericException) << c.what;
    }
}

TEST(VxFile, SecondBeginKeepsTheFirstBuffer) {
    TempDir dir;
    const std::string path = dir.Write("in.bin", "abc");
    CVxFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    ASSERT_TRUE(file.BeginBuffer(0));
    EXPECT_EQ(file.GetByte(), 'a');
    // The refused call changes neither the mode nor the position, so reading goes on with 'b'.
    // Once the first buffer has ended, a new one starts at the next unread byte, 'c'.
    EXPECT_FALSE(file.BeginBuffer(1));
    EXPECT_EQ(file.GetByte(), 'b');
    EXPECT_TRUE(file.EndBuffer());
    EXPECT_TRUE(file.BeginBuffer(0));
    EXPECT_EQ(file.GetByte(), 'c');
}

TEST(VxFile, FileErrorsBecomeResultsWithTheirCause) {
    TempDir dir;
    CVxFile missing;
    EXPECT_FALSE(missing.Open((dir / "missing.bin").c_str(), CFile::modeRead));
    EXPECT_EQ(missing.GetError(), CFileException::fileNotFound);

    const std::string path = dir.Write("in.bin", "abc");
    CVxFile readOnly;
    ASSERT_TRUE(readOnly.Open(path.c_str(), CFile::modeRead));
    EXPECT_FALSE(readOnly.Write("x", 1));
    EXPECT_NE(readOnly.GetError(), 0);

    CVxFile writeOnly;
    ASSERT_TRUE(writeOnly.Open(path.c_str(), CFile::modeWrite));
    char buffer[4];
    EXPECT_EQ(writeOnly.Read(buffer, 4), 0u);
    EXPECT_NE(writeOnly.GetError(), 0);
    // Starting a read buffer succeeds even on a file opened for writing, since the failure appears
    // only when the first byte is fetched.
    ASSERT_TRUE(writeOnly.BeginBuffer(0));
    EXPECT_EQ(writeOnly.GetByte(), -1);
}
