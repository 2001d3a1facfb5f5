/*
 * Takes a few metric fields out of a font file by seeking to them. Control runs from opening the
 * file, through the face's table directory, to fixed-size prefixes of three tables, which are
 * decoded from big-endian bytes and topped up with fallback values. The file reads pass through
 * one helper that checks offset and size against the file's size first. Table offsets count from
 * the start of the file, in a collection too. The caller's struct is left untouched until both
 * required tables have been read, so a failure changes nothing in it.
 */
#include "platform/gdi/SfntTables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Packs the characters in the order U32 reads them, so tags compare as integers: "head" gives
// 0x68656164. The parameter takes exactly four characters and the terminator, which is why "CFF "
// carries its space. The casts through unsigned char keep a high character from spreading its sign
// bit over the others.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// Big-endian fields of a table read into memory.
class Bytes {
public:
    explicit Bytes(std::size_t size) : m_data(size) {}
    unsigned char* data() { return m_data.data(); }
    std::size_t size() const { return m_data.size(); }
    // The accessors do not check their offsets: the caller must have sized the buffer to reach the
    // last byte of the field.
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(m_data[at]) << 24 |
               static_cast<std::uint32_t>(m_data[at + 1]) << 16 |
               static_cast<std::uint32_t>(m_data[at + 2]) << 8 | m_data[at + 3];
    }
    int U16(std::size_t at) const { return m_data[at] << 8 | m_data[at + 1]; }
    // Narrowing to 16 bits brings back the sign: 0xFF38 is 65336 from U16 and -200 here.
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    BYTE At(std::size_t at) const { return m_data[at]; }

private:
    std::vector<unsigned char> m_data;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A font file opened for reading with its size, or nothing for what is no regular file: a pipe or
// device named where a font was listed must not stop the start waiting for bytes.
struct OpenedFont {
    File file;
    std::uint64_t size = 0;
};

OpenedFont OpenFont(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would block right here, before fstat
    // could turn it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {};
    }
    // Once fdopen succeeds the stream owns the descriptor and fclose releases it, so the explicit
    // closes belong to the failure paths alone.
    File file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        return {};
    }
    return {std::move(file), static_cast<std::uint64_t>(status.st_size)};
}

// Offsets add up in 64 bits: a table placed near the end of the 32-bit range must fail to read,
// not wrap round to the start of the file.
bool ReadAt(const OpenedFont& font, std::uint64_t offset, Bytes& out) {
    // The order matters: the first test keeps the subtraction from going below zero. With a file
    // of 1000 bytes, 54 bytes at offset 990 fail because only 10 remain, and nothing is sought or
    // read.
    return offset <= font.size && out.size() <= font.size - offset &&
           std::fseek(font.file.get(), static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(out.data(), 1, out.size(), font.file.get()) == out.size();
}

struct TableRecord {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The tables the values come from, located in the face's table directory.
struct Directory {
    TableRecord head, hhea, os2;
    bool outlines = false;
};

// Finds one face and notes where its tables lie. On false the directory may be partly filled and
// must not be used.
bool ReadDirectory(const OpenedFont& file, int index, Directory& directory) {
    Bytes header(12);
    if (!ReadAt(file, 0, header)) {
        return false;
    }
    std::uint64_t start = 0;
    if (header.U32(0) == Tag("ttcf")) {
        const std::uint32_t count = header.U32(8);
        Bytes offset(4);
        // In a collection the face offsets follow a 12-byte header, four bytes each: index 2 is
        // read at byte 20. The header buffer is then filled again with the face's own header,
        // which the checks below examine.
        if (index < 0 || static_cast<std::uint32_t>(index) >= count ||
            !ReadAt(file, 12 + 4 * static_cast<std::uint64_t>(index), offset)) {
            return false;
        }
        start = offset.U32(0);
        if (!ReadAt(file, start, header)) {
            return false;
        }
    } else if (index != 0) {
        return false;
    }
    const std::uint32_t version = header.U32(0);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) {
        return false;
    }
    // The count is checked against the file before the records are allocated.
    const int tables = header.U16(4);
    const std::uint64_t recordsSize = static_cast<std::uint64_t>(tables) * 16;
    if (tables == 0 || start + 12 + recordsSize > file.size) {
        return false;
    }
    Bytes records(static_cast<std::size_t>(recordsSize));
    if (!ReadAt(file, start + 12, records)) {
        return false;
    }
    // A record is 16 bytes: tag, checksum (not looked at), offset and length. If a tag occurs
    // twice, the later record wins.
    for (int i = 0; i < tables; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 16;
        const std::uint32_t tag = records.U32(at);
        const TableRecord record{records.U32(at + 8), records.U32(at + 12)};
        if (tag == Tag("head")) {
            directory.head = record;
        } else if (tag == Tag("hhea")) {
            directory.hhea = record;
        } else if (tag == Tag("OS/2")) {
            directory.os2 = record;
        } else if (tag == Tag("glyf") || tag == Tag("CFF ") || tag == Tag("CFF2")) {
            directory.outlines = true;
        }
    }
    // A table that was not found still has length 0 and fails these tests. The minimum lengths
    // match the buffers ReadSfntTables fills; OS/2 is left out because a face may do without it.
    return directory.outlines && directory.head.length >= 54 && directory.hhea.length >= 36;
}

} // namespace

void CompleteFaceTables(FaceTables& t) {
    // The sum is tested, so a face with just one of the two at zero keeps both. For 2048 units per
    // em the integer divisions give 1638 and 409, and a missing width becomes 1024.
    if (t.winAscent + t.winDescent <= 0) {
        t.winAscent = t.unitsPerEm * 4 / 5;
        t.winDescent = t.unitsPerEm / 5;
    }
    if (t.xAvgCharWidth <= 0) {
        t.xAvgCharWidth = t.unitsPerEm / 2;
    }
}

bool ReadSfntTables(const std::string& path, int index, FaceTables& t) {
    const OpenedFont file = OpenFont(path);
    Directory directory;
    if (!file.file || !ReadDirectory(file, index, directory)) {
        return false;
    }
    Bytes head(54);
    Bytes hhea(36);
    if (!ReadAt(file, directory.head.offset, head) || !ReadAt(file, directory.hhea.offset, hhea)) {
        return false;
    }
    t = FaceTables{};
    const int unitsPerEm = head.U16(18);
    // A zero here would make the fallbacks of CompleteFaceTables zero as well.
    t.unitsPerEm = unitsPerEm > 0 ? unitsPerEm : 1000;
    t.xMin = head.S16(36);
    t.xMax = head.S16(40);
    t.hheaAscender = hhea.S16(4);
    t.hheaDescender = hhea.S16(6);
    t.hheaLineGap = hhea.S16(8);
    // The hhea values stand in until a usable OS/2 table replaces them. The descender is negative
    // below the baseline while winDescent counts downwards, so -200 becomes 200.
    t.winAscent = t.hheaAscender;
    t.winDescent = -t.hheaDescender;
    // FreeType takes an OS/2 table only when it holds the fields up to usWinDescent.
    Bytes os2(78);
    // A table that is too short, cannot be read or starts with 0xFFFF is passed over without
    // failing the face; the width then stays at its default for CompleteFaceTables to fill.
    if (directory.os2.length >= os2.size() && ReadAt(file, directory.os2.offset, os2) &&
        os2.U16(0) != 0xFFFF) {
        t.winAscent = os2.U16(74);
        t.winDescent = os2.U16(76);
        t.xAvgCharWidth = os2.S16(2);
        t.weightClass = os2.U16(4);
        for (std::size_t i = 0; i < 10; ++i) {
            t.panose[i] = os2.At(32 + i);
        }
    }
    CompleteFaceTables(t);
    return true;
}
