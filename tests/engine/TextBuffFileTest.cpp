/*
 * Checks how CTextBuffFile turns a file into its list m_lines and back. Open empties the list,
 * ReadAll fills it batch by batch, and WriteLines puts it into a file opened for writing. The
 * tests write real files into a temporary folder and compare whole lists, with line lengths chosen
 * around 255 bytes.
 */
#include "engine/TextBuffFile.h"

#include "platform/base/CFileException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Numbered(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    return text;
}

std::vector<std::string> Lines(const CTextBuffFile& file) {
    std::vector<std::string> lines;
    // GetNext returns the current element and moves pos on; pos becomes null after the last one.
    for (POSITION pos = file.m_lines.GetHeadPosition(); pos;) {
        lines.push_back(file.m_lines.GetNext(pos).str());
    }
    return lines;
}

} // namespace

TEST(TextBuffFile, ReadsTheWholeFileInBatches) {
    TempDir dir;
    struct Case {
        int lines, batch, lastBatch;
    };
    // ReadAll returns the size of its last batch: 25 lines by 10 come as 10, 10 and 5, while 20
    // end with an empty batch, hence 0. A batch size of 0 reads nothing.
    const Case cases[] = {{25, 10, 5}, {20, 10, 0}, {0, 10, 0}, {3, 1, 0}, {7, 0, 0}};
    for (const Case& c : cases) {
        const std::string path = dir.Write("lines.txt", Numbered(c.lines));
        CTextBuffFile file(c.batch);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
        EXPECT_EQ(file.ReadAll(), c.lastBatch) << c.lines << "/" << c.batch;
        const std::vector<std::string> lines = Lines(file);
        ASSERT_EQ(lines.size(), size_t(c.batch > 0 ? c.lines : 0)) << c.lines << "/" << c.batch;
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), "line " + std::to_string(c.lines - 1));
        }
    }
}

TEST(TextBuffFile, LinesOfAnyLengthComeBackWhole) {
    TempDir dir;
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const std::string l254(254, 'a');
    const std::string l255(255, 'b');
    const std::string l600(600, 'c');
    const Case cases[] = {
        {l600 + "\r\nnext\r\n", {l600, "next"}},
        // A line whose line end is the 255th byte leaves the next line alone.
        {l254 + "\nnext\n", {l254, "next"}},
        {l255 + "\r\nnext", {l255, "next"}},
        // A last line of exactly 255 or 510 bytes without a line end still counts.
        {"first\r\n" + l255, {"first", l255}},
        {l255 + l255, {l255 + l255}},
        {"cr\ralone\r\n\r\n", {"cr\ralone", ""}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("lines.txt", c.text);
        CTextBuffFile file(10);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        file.ReadAll();
        EXPECT_EQ(Lines(file), c.expected) << c.text.size();
    }
}

TEST(TextBuffFile, OverlongLinesAreCut) {
    TempDir dir;
    const std::string path =
        dir.Write("lines.txt", std::string(CTextBuffFile::kMaxLineBytes + 1000, 'z') + "\nnext\n");
    CTextBuffFile file(10);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    file.ReadAll();
    const std::vector<std::string> lines = Lines(file);
    // Two lines, not three: the 1000 bytes beyond the limit are dropped and do not start a line of
    // their own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), size_t(CTextBuffFile::kMaxLineBytes));
    EXPECT_EQ(lines[1], "next");
}

TEST(TextBuffFile, WritesTheListWithLineEndsAndOpenEmptiesIt) {
    TempDir dir;
    const std::string path = dir / "out.txt";
    CTextBuffFile file(10);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.m_lines.AddTail(CString("one"));
    file.m_lines.AddTail(CString(""));
    file.m_lines.AddTail(CString("\x93\xFA")); // 日
    file.WriteLines();
    file.Close();
    // WriteLines adds the line end itself, so the empty string becomes a bare CR LF, and the two
    // non-ASCII bytes pass unchanged.
    EXPECT_EQ(TempDir::Read(path), "one\r\n\r\n\x93\xFA\r\n");

    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // The three strings written above were still in the list, so it is this second Open that
    // removed them.
    EXPECT_TRUE(file.m_lines.IsEmpty());

    CFileException error;
    EXPECT_FALSE(file.Open((dir / "missing.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}
