// The view's settings and guide lines in the profile's "Config" section.
#include "view/ViewSettings.h"

#include "BlockViewFixture.h"

namespace {

// Checks how view settings and guide lines are read from a profile's "Config" section and how
// guides are written back. Each test works on a ScopedProfile of its own, puts integer keys there
// directly or through SaveGuideLines, then loads them and compares. Settings are plain fields that
// Load fills, while guides travel as a count plus numbered line keys. The tests fix what happens
// to missing keys, odd counts, fractions and lists that already hold guides.
TEST(ViewSettingsTest, WithoutKeysTheDefaultsHold) {
    ScopedProfile profile;
    ViewSettings settings;
    // A value other than the default, so the 100 expected below shows that Load writes the field
    // even when its key is absent.
    settings.gridPitch = 7;
    settings.Load(profile.Get());
    EXPECT_EQ(settings.gridUse, 0);
    EXPECT_EQ(settings.guidelineUse, 0);
    EXPECT_EQ(settings.gridPitch, 100);
    EXPECT_EQ(settings.undoDepth, 1);
    EXPECT_EQ(settings.printFrameColor, 255u);
}

TEST(ViewSettingsTest, KeysAreReadByTheirNames) {
    ScopedProfile profile;
    // Two keys differ from the fields they fill: Undo goes to undoDepth and MarginColor to
    // printFrameColor. A key renamed on the reading side would leave its field at the default and
    // fail here.
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, int>>{{"ContinueParts", 1},
                                                  {"GuidelineUse", 1},
                                                  {"GridUse", 1},
                                                  {"GridFit", 1},
                                                  {"GridPitch", 25},
                                                  {"GridType", 2},
                                                  {"GridSkip", 1},
                                                  {"PrintFrame", 1},
                                                  {"Undo", 5},
                                                  {"MarginColor", 0xFF00}}) {
        profile.Get().WriteProfileInt("Config", key, value);
    }
    ViewSettings s;
    s.Load(profile.Get());
    EXPECT_EQ(s.continueParts, 1);
    EXPECT_EQ(s.guidelineUse, 1);
    EXPECT_EQ(s.gridUse, 1);
    EXPECT_EQ(s.gridFit, 1);
    EXPECT_EQ(s.gridPitch, 25);
    EXPECT_EQ(s.gridType, 2);
    EXPECT_EQ(s.gridSkip, 1);
    EXPECT_EQ(s.printFrame, 1);
    EXPECT_EQ(s.undoDepth, 5);
    EXPECT_EQ(s.printFrameColor, 0xFF00u);
}

TEST(ViewSettingsTest, MissingGuideKeysReadAsZeroAndListsInUseStay) {
    ScopedProfile profile;
    profile.Get().WriteProfileInt("Config", "HorzCount", 3);
    profile.Get().WriteProfileInt("Config", "HorzLine0", -420);
    profile.Get().WriteProfileInt("Config", "VertCount", 1);
    profile.Get().WriteProfileInt("Config", "VertLine0", 77);
    std::vector<double> horizontal;
    std::vector<double> vertical{5.0};
    LoadGuideLines(profile.Get(), horizontal, vertical);
    // The count of 3 decides the length; HorzLine1 and HorzLine2 were never written and come back
    // as 0.
    EXPECT_EQ(horizontal, (std::vector<double>{-420.0, 0.0, 0.0}));
    // The list already held 5.0, so the stored 77 is not taken.
    EXPECT_EQ(vertical, (std::vector<double>{5.0}));
}

TEST(ViewSettingsTest, AGuideCountBeyondTheCanvasIsCutToOneGuidePerUnit) {
    const struct {
        int stored;
        // A huge count is cut to 16001, a negative one gives an empty list, and 16001 itself
        // passes unchanged.
        size_t read;
    } cases[] = {{2147483647, 16001}, {-3, 0}, {16001, 16001}};
    for (const auto& c : cases) {
        ScopedProfile profile;
        profile.Get().WriteProfileInt("Config", "HorzCount", c.stored);
        std::vector<double> horizontal;
        std::vector<double> vertical;
        LoadGuideLines(profile.Get(), horizontal, vertical);
        EXPECT_EQ(horizontal.size(), c.read) << c.stored;
    }
}

TEST(ViewSettingsTest, SavedGuidesAreCutTowardZeroAndOldKeysStayUnread) {
    ScopedProfile profile;
    SaveGuideLines(profile.Get(), {12.9, -12.9, 3.0}, {-0.5});
    // The second save lowers the count from 3 to 1 but removes no line keys, so HorzLine1 still
    // holds -12 from the first. That value also shows the cut toward zero, as rounding down would
    // give -13.
    SaveGuideLines(profile.Get(), {12.9}, {});
    CProfile& p = profile.Get();
    // The fallback of -1 differs from the values expected here, so a key that was not written
    // cannot pass for a correct one.
    EXPECT_EQ(p.GetProfileInt("Config", "HorzCount", -1), 1);
    EXPECT_EQ(p.GetProfileInt("Config", "HorzLine0", -1), 12);
    EXPECT_EQ(p.GetProfileInt("Config", "HorzLine1", -1), -12);
    EXPECT_EQ(p.GetProfileInt("Config", "VertCount", -1), 0);
    std::vector<double> horizontal;
    std::vector<double> vertical;
    LoadGuideLines(p, horizontal, vertical);
    EXPECT_EQ(horizontal, (std::vector<double>{12.0}));
    EXPECT_TRUE(vertical.empty());
}

} // namespace
