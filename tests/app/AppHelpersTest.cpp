// The shell's small rules: the program folder, opening by extension, window placement text and
// the colour schemes.
#include "app/ColorScheme.h"
#include "app/OpenKinds.h"
#include "app/WindowPlacementText.h"
#include "engine/UserFolders.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

// Exercises free functions that turn paths, texts and numbers into values, so the tests need no
// window or application object. Most tests walk a table whose rows pair an input with its expected
// answer, and the failing row's path or text is printed with the message. The placement test also
// sends one text through the parser into a WINDOWPLACEMENT and back through the formatter. No
// state passes from one test to the next.
TEST(ProgramFolder, IsTheTextBeforeTheLastSlashAndTheRootKeepsItsSlash) {
    const struct {
        const char* module;
        const char* folder;
    } cases[] = {
        {"/opt/vexarin/bin/vexarin", "/opt/vexarin/bin"},
        {"/vexarin", "/"},
        {"/a/vexarin", "/a"},
        {"vexarin", "/"},
    };
    // A module path without any slash answers "/", the same as a program lying directly in the
    // root, so the caller never gets an empty folder.
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramFolderFromModulePath(c.module), CString(c.folder)) << c.module;
    }
    // The joining slash is added after "/a" but not after "/", so a file in the root folder
    // becomes "/b" and not "//b".
    EXPECT_EQ(JoinPath("/a", "b"), CString("/a/b"));
    EXPECT_EQ(JoinPath("/", "b"), CString("/b"));
}

TEST(OpenKinds, SortByTheLastFourCharactersUpperCased) {
    const struct {
        const char* path;
        OpenKind kind;
        bool current;
        bool templ;
    } cases[] = {
        {"/d/card.zn5", OpenKind::document, true, false},
        {"/d/card.ZN5", OpenKind::document, true, false},
        {"/d/old.Mv1", OpenKind::document, false, false},
        {"/d/old.zn3", OpenKind::document, false, false},
        {"/d/sheet.mvt", OpenKind::document, false, true},
        {"/d/photo.jpg", OpenKind::picture, false, false},
        {"/d/photo.Png", OpenKind::picture, false, false},
        {"/d/photo.pcd", OpenKind::picture, false, false},
        {"/d/photo.jpeg", OpenKind::other, false, false},
        {"/d/notes.txt", OpenKind::other, false, false},
        {"/d/clip.wmf", OpenKind::other, false, false},
        {".zn5", OpenKind::document, true, false},
        {"zn5", OpenKind::other, false, false},
        {"", OpenKind::other, false, false},
    };
    // Exactly four characters are compared, dot included: "photo.jpeg" ends in "jpeg" and is
    // therefore no picture, ".zn5" alone is long enough to be a document, and "zn5" is too short
    // to match.
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyOpenPath(c.path), c.kind) << c.path;
        // The current form and the template are separate answers within the document kind:
        // "old.Mv1" opens as a document though it is neither.
        EXPECT_EQ(IsCurrentFormPath(c.path) != FALSE, c.current) << c.path;
        EXPECT_EQ(IsTemplatePath(c.path) != FALSE, c.templ) << c.path;
    }
    // A Japanese name before the extension does not disturb the comparison.
    EXPECT_EQ(ClassifyOpenPath(SJ("/d/名刺.zn5")), OpenKind::document);
}

TEST(PlacementText, CountsOnlyWithAllTenNumbers) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"0,1,-1,-1,-1,-1,77,57,947,701", true},
        {" 2, 3, -1,-1,-8,-8, 10, 20, 30, 40", true},
        {"0,1,-1,-1,-1,-1,77,57,947,701,5", true}, // text after the tenth is ignored
        {"0,1,-1,-1,-1,-1,77,57,947", false},      // nine numbers
        {"0,1,-1,-1,-1,-1,77,57,947,", false},
        {"0;1;-1;-1;-1;-1;77;57;947;701", false},
        {"0,1,-1,-1,-1,-1,77,57,x,701", false},
        {"0,1,-1,-1,-1,-1,77,57,99999999999,701", false},
        {"", false},
    };
    // Only the verdict is checked here. A trailing comma does not count as a tenth number, and
    // 99999999999 is refused because it does not fit in 32 bits.
    for (const auto& c : cases) {
        WINDOWPLACEMENT p{};
        EXPECT_EQ(ParsePlacementText(c.text, p) != FALSE, c.ok) << c.text;
    }
    WINDOWPLACEMENT p{};
    // The ten numbers run flags, show command, minimised x and y, maximised x and y, then left,
    // top, right and bottom. The formatter writes them without the blanks that the parser
    // accepted.
    ASSERT_TRUE(ParsePlacementText(" 2, 3, -1,-1,-8,-8, 10, 20, 30, 40", p));
    EXPECT_EQ(p.flags, 2u);
    EXPECT_EQ(p.showCmd, 3u);
    EXPECT_EQ(p.ptMaxPosition.x, -8);
    EXPECT_EQ(p.rcNormalPosition.left, 10);
    EXPECT_EQ(p.rcNormalPosition.bottom, 40);
    EXPECT_EQ(FormatPlacementText(p), CString("2,3,-1,-1,-8,-8,10,20,30,40"));
}

TEST(PlacementText, DefaultIsEightyFivePercentCentred) {
    // The third argument adds to the height: 85 percent of 1024 is 870, and 85 percent of 738 + 20
    // = 758 is 644. Centring leaves (1024 - 870) / 2 = 77 at the left and (758 - 644) / 2 = 57 at
    // the top, hence 947 and 701.
    const WINDOWPLACEMENT p = DefaultPlacement(1024, 738, 20);
    EXPECT_EQ(p.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(p.flags, 0u);
    EXPECT_EQ(p.ptMinPosition.x, -1);
    EXPECT_EQ(p.ptMaxPosition.y, -1);
    EXPECT_EQ(p.rcNormalPosition.left, 77);
    EXPECT_EQ(p.rcNormalPosition.top, 57);
    EXPECT_EQ(p.rcNormalPosition.right, 947);
    EXPECT_EQ(p.rcNormalPosition.bottom, 701);
}

TEST(ColorSchemes, PresetsAndOutOfRangeValues) {
    const ColorScheme third = ColorSchemePreset(3);
    EXPECT_EQ(third.workspace, 0xDEA58Cu);
    EXPECT_EQ(third.ruler, 0xFFDCBEu);
    EXPECT_EQ(ColorSchemePreset(1).workspace, 0xC0C0C0u);
    // The values -1 and 5 lie directly beside the valid range, and each falls back to preset 0.
    // The ruler is compared with a literal, so a change to preset 0 itself is noticed too.
    for (int outside : {-1, 5, 1000}) {
        EXPECT_EQ(ColorSchemePreset(outside).workspace, ColorSchemePreset(0).workspace);
        EXPECT_EQ(ColorSchemePreset(outside).ruler, 0xD8D8D8u);
    }
}
