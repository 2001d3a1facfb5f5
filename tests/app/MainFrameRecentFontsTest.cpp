// The main frame's list of recently chosen faces, which the font lists and the text settings use.
#include "app/MainFrame.h"
#include "controls/RecentFonts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(MainFrameRecentFonts, KeepsElevenDifferentNamesOldestDroppedFirst) {
    CMainFrame frame;
    for (int i = 1; i <= 12; ++i) {
        frame.AddRecentFont(CString(("Face " + std::to_string(i)).c_str()));
    }
    ASSERT_EQ(frame.m_recentFonts.GetSize(), 11);
    EXPECT_EQ(frame.m_recentFonts[0], CString("Face 2"));
    EXPECT_EQ(frame.m_recentFonts[10], CString("Face 12"));
    // A name already there is not added again; the list is trimmed to ten all the same.
    frame.AddRecentFont("Face 7");
    frame.AddRecentFontName("");
    ASSERT_EQ(frame.m_recentFonts.GetSize(), 10);
    EXPECT_EQ(frame.m_recentFonts[0], CString("Face 3"));
    EXPECT_EQ(frame.m_recentFonts[9], CString("Face 12"));
    frame.AddRecentFont("");
    EXPECT_EQ(frame.m_recentFonts[10], CString("")) << "only the checked form skips empty names";
}

TEST(MainFrameRecentFonts, TheFrameIsTheInstalledListWhileItLives) {
    {
        CMainFrame frame;
        EXPECT_EQ(GetRecentFontsHost(), &frame);
        GetRecentFontsHost()->AddRecentFont("Face 1");
        EXPECT_EQ(frame.m_recentFonts.GetSize(), 1);
    }
    EXPECT_EQ(GetRecentFontsHost(), nullptr);
}

} // namespace
