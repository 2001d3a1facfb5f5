// The material index reader: album lines into a tree of up to three levels, the banner checked
// byte for byte, folders that leave the index's folder refused, and albums found by their key.
#include "browser/AlbumIndex.h"

#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Both constants are 53 bytes long. The reader compares the banner byte for byte, so changing a
// single character here makes every accepted case below fail.
const char* const kRule = ";===================================================;";
const char* const kBlank = ";                                                   ;";

// Builds the four banner lines, each ended by CR LF. The title goes through cp932::FromUtf8
// because this source holds it as UTF-8 while the index file holds code page 932 bytes. Only the
// fourth line can be replaced, which lets a test spoil the very end of the banner.
std::string Banner(const char* fourth = kRule) {
    return std::string(kRule) + "\r\n" +
           cp932::FromUtf8(";    ゼルナーインデックスファイル                   ;") + "\r\n" +
           kBlank + "\r\n" + fourth + "\r\n";
}

// Binary mode keeps CR LF and lone LF exactly as given. The temporary stream closes at the end of
// the statement, so the file is complete before the reader opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct LineCase {
    const char* what;
    const char* line;
    const char* key; // the node the line makes, or null when it makes none
    int disc;
    const char* folder;
};

} // namespace

TEST(AlbumIndexTest, EachLineMakesItsAlbum) {
    // The expected keys follow from taking fields off the right end first: the disc, then the
    // folder, and what is left is split into group, subgroup and title. For "A,B,C,x,D,3" that
    // gives disc 3, folder D, group A, subgroup B and the title "C,x".
    const LineCase cases[] = {
        {"three levels", "A,B,C,D,2", "A,B,C", 2, "D"},
        {"an empty subgroup makes the group the album, disc below 1 read as 1", "A,,C,D,0", "A", 1,
         "D"},
        {"an empty title makes the subgroup the album", "A,B,,D,1", "A,B", 1, "D"},
        {"one comma before the disc is not an album", "A,D,1", nullptr, 0, ""},
        {"the title keeps its inner comma", "A,B,C,x,D,3", "A,B,C,x", 3, "D"},
        {"four fields: the last one is the disc", "A,B,C,D", "A,B", 1, "C"},
        {"no comma at all", "A", nullptr, 0, ""},
        {"a disc without digits is 1", "A,B,C,D,x", "A,B,C", 1, "D"},
        {"a folder that climbs out is refused", "A,B,C,../D,1", nullptr, 0, ""},
        {"an absolute folder is refused", "A,B,C,/etc,1", nullptr, 0, ""},
        {"a folder with backslashes stays as written", "A,B,C,x\\y,1", "A,B,C", 1, "x\\y"},
    };
    for (const LineCase& c : cases) {
        AlbumTree tree;
        AddIndexLine(c.line, "/base/", tree);
        if (!c.key) {
            EXPECT_TRUE(tree.empty()) << c.what;
            continue;
        }
        // The size counts top-level groups only; the album below them is reached through its key.
        ASSERT_EQ(tree.size(), 1u) << c.what;
        const CAlbumInfo* node = FindAlbumByKey(tree, c.key);
        ASSERT_NE(node, nullptr) << c.what;
        EXPECT_EQ(node->GetChildCount(), 0) << c.what;
        EXPECT_EQ(node->m_nDisc, c.disc) << c.what;
        EXPECT_EQ(node->m_strText3, c.folder) << c.what;
        EXPECT_EQ(node->m_strText2, "/base/") << c.what;
    }
}

TEST(AlbumIndexTest, LinesJoinTheGroupsBefore) {
    AlbumTree tree;
    // The order matters, because each line is judged against the tree built so far. F joins A
    // beside B, and G becomes an album before "G,H,I" tries to go under it.
    for (const char* line : {"A,B,C,c1,1", "A,B,E,e1,1", "A,B,C,again,1", "A,F,,f1,1", "G,,,g1,1",
                             "G,H,I,i1,1", "A,,J,j1,1"}) {
        AddIndexLine(line, "", tree);
    }
    ASSERT_EQ(tree.size(), 2u);
    const CAlbumInfo& a = *tree[0];
    // The two children are B and F. "A,,J" would make A itself an album, but A already holds
    // children, so it adds nothing.
    ASSERT_EQ(a.GetChildCount(), 2);
    EXPECT_EQ(a.GetChild(0)->GetChildCount(), 2) << "C and E under B; the second C adds nothing";
    // The first line for a key wins: the folder stays "c1" and does not become "again".
    EXPECT_EQ(FindAlbumByKey(tree, "A,B,C")->m_strText3, "c1");
    EXPECT_EQ(FindAlbumByKey(tree, "A,F")->m_strText3, "f1");
    EXPECT_EQ(tree[1]->GetChildCount(), 0) << "an album group without children takes no more";
    EXPECT_EQ(FindAlbumByKey(tree, "A,B,X"), nullptr);
    EXPECT_EQ(FindAlbumByKey(tree, "Z"), nullptr);
    EXPECT_EQ(FindAlbumByKey(tree, "A"), &a) << "a group is found, and has no album of its own";
}

TEST(AlbumIndexTest, TheBannerIsComparedWholeAndRefusesTheFileOtherwise) {
    TempDir dir;
    // The two albums have different groups, A and X, so an accepted file gives exactly two
    // top-level nodes.
    const std::string body = "A,B,C,D,2\r\nX,,,y,1\r\n";
    std::string offByOne(kRule);
    // The length stays the same, so only a comparison of the contents can refuse this banner.
    offByOne[10] = '-';
    // For the three-line case, rfind finds the last rule, which begins the fourth line, and the
    // text is cut there.
    const struct {
        const char* what;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"the banner and two albums", Banner() + body, true},
        {"lines ending in LF alone",
         [&] {
             // Dropping every CR touches only the line ends, since a trail byte in code page 932
             // is 0x40 or higher.
             std::string s = Banner() + body;
             std::string out;
             for (char ch : s) {
                 if (ch != '\r') {
                     out += ch;
                 }
             }
             return out;
         }(),
         true},
        {"the fourth line off by one character", Banner(offByOne.c_str()) + body, false},
        {"three banner lines", Banner().substr(0, Banner().rfind(kRule)), false},
        {"an empty file", "", false},
        {"the banner without albums", Banner(), false},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "Test.idx", c.bytes);
        AlbumTree tree;
        EXPECT_EQ(ReadIndexFile(PathFromNative(dir.path().string() + "/"), "Test.idx", tree),
                  c.accepted ? TRUE : FALSE)
            << c.what;
        // A refused file must also leave the tree empty, not half filled.
        EXPECT_EQ(tree.size(), c.accepted ? 2u : 0u) << c.what;
    }
    AlbumTree tree;
    EXPECT_FALSE(ReadIndexFile(PathFromNative(dir.path().string() + "/"), "Missing.idx", tree));
}

TEST(AlbumIndexTest, AnOverlongLineIsSkipped) {
    AlbumTree tree;
    // The folder alone has kMaxIndexLineBytes characters and the rest adds 8, so the line is over
    // the limit. It is well formed otherwise, which leaves its length as the only reason to skip
    // it.
    AddIndexLine(CString("A,B,C,") + CString('d', kMaxIndexLineBytes) + ",1", "", tree);
    EXPECT_TRUE(tree.empty());
}

TEST(AlbumIndexTest, PathsJoinWithOneSlashWhicheverSeparatorTheIndexUsed) {
    // The last argument asks for a closing slash, and backslashes inside the index's folder become
    // slashes.
    EXPECT_EQ(JoinMaterialPath("/m/Frame/", "simple\\square", true), "/m/Frame/simple/square/");
    EXPECT_EQ(JoinMaterialPath("/m/Frame", "deco", false), "/m/Frame/deco");
    // Two empty parts stay empty even when a closing slash is asked for; a lone "/" would name the
    // root folder.
    EXPECT_EQ(JoinMaterialPath("", "", true), "");
    EXPECT_EQ(MaterialFileName("extra\\snow02.png"), "snow02.png");
    EXPECT_EQ(MaterialFileName("a/b.wmf"), "b.wmf");
}
