#include "platform/gdi/SfntTables.h"

#include "platform/gdi/FontFace.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Every face file fontconfig lists with an outline suffix, with its face index.
std::set<std::pair<std::string, int>> InstalledFaces() {
    std::set<std::pair<std::string, int>> files;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) {
            continue;
        }
        const std::string path = reinterpret_cast<const char*>(file);
        const std::string suffix = path.substr(path.find_last_of('.') + 1);
        if (suffix == "ttf" || suffix == "otf" || suffix == "ttc" || suffix == "otc") {
            files.emplace(path, index);
        }
    }
    if (set != nullptr) {
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

std::vector<char> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first installed face that is a file of its own, not one of a collection.
std::vector<char> SingleFace(const std::set<std::pair<std::string, int>>& files) {
    for (const auto& [path, index] : files) {
        std::vector<char> font = Contents(path);
        if (index == 0 && font.size() > 64 && std::string(font.data(), 4) != "ttcf") {
            return font;
        }
    }
    return {};
}

void PutU32(std::vector<char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    }
}

std::uint32_t U32At(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// A collection whose header claims count faces and lists one, the given single face, whose table
// offsets are moved past the header.
std::vector<char> CollectionOf(const std::vector<char>& face, std::uint32_t count) {
    constexpr std::uint32_t kHeader = 16;
    std::vector<char> bytes(kHeader);
    std::copy_n("ttcf", 4, bytes.begin());
    PutU32(bytes, 4, 0x00010000);
    PutU32(bytes, 8, count);
    PutU32(bytes, 12, kHeader);
    bytes.insert(bytes.end(), face.begin(), face.end());
    const int tables =
        static_cast<unsigned char>(face[4]) << 8 | static_cast<unsigned char>(face[5]);
    for (int i = 0; i < tables; ++i) {
        const std::size_t at = kHeader + 12 + 16 * static_cast<std::size_t>(i) + 8;
        PutU32(bytes, at, U32At(bytes, at) + kHeader);
    }
    return bytes;
}

class TempFile {
public:
    explicit TempFile(const std::vector<char>& bytes)
        : m_path(std::filesystem::temp_directory_path() /
                 ("vx-sfnt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".ttf")) {
        std::ofstream(m_path, std::ios::binary)
            .write(bytes.data(), static_cast<long>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(m_path); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

// The list shows what FreeType would read, and the faces FreeType refuses, without opening them.
TEST(SfntTables, AgreeWithTheOpenedFaceForEveryInstalledFace) {
    const auto files = InstalledFaces();
    ASSERT_FALSE(files.empty());
    for (const auto& [path, index] : files) {
        SCOPED_TRACE(path + " #" + std::to_string(index));
        FaceTables read;
        const bool readable = ReadSfntTables(path, index, read);
        const auto face = FontFace::Open(path, index);
        ASSERT_EQ(readable, face != nullptr);
        if (face == nullptr) {
            continue;
        }
        const FaceTables& t = face->Tables();
        EXPECT_EQ(read.unitsPerEm, t.unitsPerEm);
        EXPECT_EQ(read.winAscent, t.winAscent);
        EXPECT_EQ(read.winDescent, t.winDescent);
        EXPECT_EQ(read.hheaAscender, t.hheaAscender);
        EXPECT_EQ(read.hheaDescender, t.hheaDescender);
        EXPECT_EQ(read.hheaLineGap, t.hheaLineGap);
        EXPECT_EQ(read.xAvgCharWidth, t.xAvgCharWidth);
        EXPECT_EQ(read.weightClass, t.weightClass);
        EXPECT_EQ(read.xMin, t.xMin);
        EXPECT_EQ(read.xMax, t.xMax);
        EXPECT_EQ(std::vector<BYTE>(std::begin(read.panose), std::end(read.panose)),
                  std::vector<BYTE>(std::begin(t.panose), std::end(t.panose)));
    }
}

TEST(SfntTables, RefuseWhatIsNoOutlineFace) {
    const auto files = InstalledFaces();
    ASSERT_FALSE(files.empty());
    const std::vector<char> font = Contents(files.begin()->first);
    ASSERT_GT(font.size(), 64u);
    struct Case {
        const char* what;
        std::vector<char> bytes;
        int index;
    };
    std::vector<char> manyTables(font.begin(), font.begin() + 64);
    manyTables[4] = manyTables[5] = static_cast<char>(0xFF);
    const Case cases[] = {
        {"an empty file", {}, 0},
        {"a directory counting more tables than the file holds", manyTables, 0},
        {"text", std::vector<char>(200, 'a'), 0},
        {"the directory cut short", std::vector<char>(font.begin(), font.begin() + 40), 0},
        {"a face index beyond the file", font, 1000},
        {"a negative face index", font, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFile file(c.bytes);
        FaceTables t;
        EXPECT_FALSE(ReadSfntTables(file.Path(), c.index, t));
    }
    FaceTables t;
    EXPECT_FALSE(ReadSfntTables("/nonexistent/vx-no-font.ttf", 0, t));
}

// A collection names its faces by a table of offsets after its header: a face index far past
// the faces it lists must fail, not wrap round to the first face's offset.
TEST(SfntTables, ACollectionIndexPastItsFacesFails) {
    const std::vector<char> face = SingleFace(InstalledFaces());
    ASSERT_FALSE(face.empty()) << "no installed face outside a collection";
    const TempFile file(CollectionOf(face, 0xFFFFFFFF));
    FaceTables t;
    EXPECT_TRUE(ReadSfntTables(file.Path(), 0, t)) << "the collection's one face";
    EXPECT_FALSE(ReadSfntTables(file.Path(), 0x40000000, t));
}

// The list reads every file the font configuration names; a pipe named like a font (left where
// a font was) must fail at once, not keep the program's start waiting for a writer.
TEST(SfntTables, APipeNamedAsAFontFailsWithoutWaiting) {
    const auto fifo = std::filesystem::temp_directory_path() /
                      ("vx-sfnt-pipe-" + std::to_string(::getpid()) + ".ttf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] {
        FaceTables t;
        return ReadSfntTables(fifo.string(), 0, t);
    });
    if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading the pipe waited for a writer";
        // A writer that comes and goes lets the reading end.
        std::ofstream(fifo, std::ios::binary).put('\0');
    }
    EXPECT_FALSE(read.get());
    std::filesystem::remove(fifo);
}
