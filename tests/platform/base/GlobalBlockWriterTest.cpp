// The write-only file that ends as one global block: the block holds exactly the bytes written,
// in order, however the writes fall across its pieces; nothing written gives no block; reading
// or moving about is refused, not answered with wrong bytes.
#include "platform/base/GlobalBlockWriter.h"

#include "platform/base/CArchive.h"
#include "platform/base/CFileException.h"
#include "platform/base/CMemFile.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string BlockBytes(HGLOBAL block) {
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes(p, GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

TEST(GlobalBlockWriter, TheBlockHoldsExactlyTheBytesWrittenAcrossPieces) {
    const struct {
        const char* name;
        std::vector<UINT> writes;
    } cases[] = {
        {"one byte", {1}},
        {"a piece exactly", {32768}},
        {"one short of a piece, then across it", {32767, 2}},
        {"an archive's flushes", std::vector<UINT>(25, 4096)},
        {"one write of three pieces and more", {100000}},
        {"an empty write among others", {10, 0, 70000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalBlockWriter file;
        std::string expected;
        for (UINT n : c.writes) {
            std::string piece(n, '\0');
            for (UINT i = 0; i < n; ++i) {
                piece[i] = static_cast<char>((expected.size() + i) * 7 % 251);
            }
            file.Write(piece.data(), n);
            expected += piece;
        }
        EXPECT_EQ(file.GetLength(), expected.size());
        HGLOBAL block = file.Detach();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(BlockBytes(block), expected);
        GlobalFree(block);
        EXPECT_EQ(file.GetLength(), 0u) << "empty once the block is handed over";
    }
}

TEST(GlobalBlockWriter, NothingWrittenGivesNoBlockAndReadingIsRefused) {
    GlobalBlockWriter file;
    EXPECT_EQ(file.Detach(), nullptr);
    char byte = 0;
    file.Write("ab", 2);
    EXPECT_THROW(file.Read(&byte, 1), CFileException);
    EXPECT_THROW(file.Seek(0, CFile::begin), CFileException);
    EXPECT_THROW(file.SetLength(1), CFileException);
    EXPECT_EQ(file.GetLength(), 2u) << "a refused request leaves the bytes";
}

// An archive stored through it gives the bytes it gives through a memory file.
TEST(GlobalBlockWriter, AnArchiveWritesTheSameBytesAsIntoMemory) {
    const auto store = [](CFile& file) {
        CArchive ar(&file, CArchive::store, 4096);
        for (int i = 0; i < 20000; ++i) {
            ar << static_cast<DWORD>(i * 2654435761u);
        }
        ar << CString("end");
        ar.Close();
    };
    CMemFile memory;
    store(memory);
    const auto length = static_cast<std::size_t>(memory.GetLength());
    BYTE* raw = memory.Detach();
    const std::string expected(reinterpret_cast<const char*>(raw), length);
    std::free(raw);
    GlobalBlockWriter file;
    store(file);
    HGLOBAL block = file.Detach();
    EXPECT_EQ(BlockBytes(block), expected);
    GlobalFree(block);
}

} // namespace
