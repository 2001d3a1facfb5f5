// The font-name list: the font in use and the recent fonts above the separator, then every
// installed font with the Japanese faces first; the installed list of recent fonts it reads.
#include "controls/FontComboBox.h"

#include "controls/RecentFonts.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

namespace {

// The application's list of recent faces, as a plain list.
class FakeRecentFonts : public IRecentFonts {
public:
    // Hands out the live list, so names a test adds or clears afterwards are seen at the next
    // read.
    const CStringArray& GetRecentFonts() const override { return m_names; }
    // Appends without looking for duplicates, so the newest name is the one at the highest index.
    void AddRecentFont(const CString& name) override { m_names.Add(name); }
    CStringArray m_names;
};

class FontComboBoxTest : public ::testing::Test {
protected:
    // Enumerates the installed fonts into m_fonts but puts no items in the list; each test calls
    // FillFontList for that once its recent fonts are in place.
    void SetUp() override {
        SetRecentFontsHost(&m_recent);
        ASSERT_TRUE(
            m_owner.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 1));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                   CRect(0, 0, 200, 300), &m_owner, 1000));
        // Needed only while ReloadFonts enumerates the faces, so it may go when SetUp returns.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_combo.ReloadFonts(&dc));
    }
    void TearDown() override {
        m_owner.DestroyWindow();
        // The host is held by pointer and m_recent dies with the fixture, so it is taken out here.
        SetRecentFontsHost(nullptr);
    }

    // Installed faces other than skip, in list order, of the wanted kind.
    std::vector<CString> Faces(size_t count, bool japanese, const CString& skip = {}) const {
        std::vector<CString> out;
        // GetNext moves pos on, so the loop ends at the list's end or once count faces are found.
        // A machine with few fonts gives fewer than count; a count of 0 gives none.
        for (POSITION pos = m_combo.m_fonts.GetHeadPosition(); pos && out.size() < count;) {
            const auto* e = static_cast<const ENUMLOGFONTA*>(m_combo.m_fonts.GetNext(pos));
            const CString face(e->elfLogFont.lfFaceName);
            // Charset 128 decides what counts as Japanese throughout these tests.
            if ((e->elfLogFont.lfCharSet == 128) == japanese && face != skip) {
                out.push_back(face);
            }
        }
        return out;
    }
    // Adds in the order given, which makes the last name the most recent font.
    void Recent(const std::vector<CString>& names) {
        for (const CString& name : names) {
            m_recent.AddRecentFont(name);
        }
    }
    // Reads the whole list back by name, the leading block included.
    std::vector<CString> Items() const {
        std::vector<CString> out;
        for (int i = 0; i < m_combo.GetCount(); ++i) {
            out.emplace_back(m_combo.GetFontName(i));
        }
        return out;
    }

    // Declared first so that it is constructed before the windows and destroyed after them.
    CWinApp m_app;
    FakeRecentFonts m_recent;
    CWnd m_owner;
    CFontComboBox m_combo;
    const CString m_gothic = "ＭＳ ゴシック"_sj;
};

TEST_F(FontComboBoxTest, LeadingBlockHoldsTheCurrentFontAndAtMostNineRecentOnes) {
    // The leading count is the current font plus the recent ones, nine at most: 5 gives 1 + 5 = 6,
    // while 10 and 12 both give 1 + 9 = 10.
    struct Case {
        size_t recent;
        int leading;
    };
    for (const Case c : {Case{5, 6}, Case{10, 10}, Case{12, 10}, Case{0, 1}}) {
        // The fixture's list is shared by all the cases, so each starts from an empty one.
        m_recent.m_names.RemoveAll();
        // Half are Japanese, rounded down: 5 becomes 2 Japanese and 3 others. The current font is
        // skipped because it would not be listed a second time on top, and the expected count
        // would be one too high.
        std::vector<CString> recent = Faces(c.recent / 2, true, m_gothic);
        for (const CString& other : Faces(c.recent - recent.size(), false)) {
            recent.push_back(other);
        }
        // Stops here on a machine with too few faces of either kind, before the counts below
        // mislead.
        ASSERT_EQ(recent.size(), c.recent);
        Recent(recent);
        const int installed =
            m_combo.FillFontList(&m_gothic, CFontComboBox::kJapaneseFirst, nullptr);
        EXPECT_EQ(installed, static_cast<int>(m_combo.m_fonts.GetCount()));
        ASSERT_EQ(m_combo.GetLeadingCount(), c.leading) << c.recent;
        const std::vector<CString> items = Items();
        EXPECT_EQ(items[0], m_gothic);
        // Newest first.
        const INT_PTR kept = m_recent.m_names.GetSize();
        for (int i = 1; i < c.leading; ++i) {
            // With 12 recent fonts item 1 is name 11 and item 9 is name 3, so the three oldest are
            // left out.
            EXPECT_EQ(items[static_cast<size_t>(i)], m_recent.m_names[kept - i]) << i;
        }
        // The full list follows, every installed face once, the current one again included.
        EXPECT_EQ(static_cast<int>(items.size()), c.leading + installed);
        EXPECT_EQ(m_combo.FindFont(m_gothic), 0) << "the leading one is found first";
    }
}

TEST_F(FontComboBoxTest, JapaneseFacesComeFirstAndTheFilterReachesTheLeadingBlock) {
    // The current font is among the recent ones too, so the block is that font and two others.
    Recent({Faces(1, false)[0], Faces(1, true, m_gothic)[0], m_gothic});
    m_combo.FillFontList(&m_gothic, CFontComboBox::kJapaneseFirst, nullptr);
    EXPECT_EQ(m_combo.GetLeadingCount(), 3) << "the current font is not listed twice on top";
    bool seenOther = false;
    // Starts after the leading block, where the two kinds may be mixed. Once another face has been
    // seen, no Japanese one may follow.
    for (int i = m_combo.GetLeadingCount(); i < m_combo.GetCount(); ++i) {
        const bool japanese = m_combo.GetItemFont(i)->logFont.lfCharSet == 128;
        EXPECT_FALSE(japanese && seenOther) << m_combo.GetFontName(i);
        seenOther = seenOther || !japanese;
    }
    // Without a single non-Japanese face the loop above would have proved nothing.
    EXPECT_TRUE(seenOther);

    m_combo.FillFontList(&m_gothic, CFontComboBox::kOthersOnly, nullptr);
    EXPECT_EQ(m_combo.GetLeadingCount(), 1) << "only the non-Japanese recent font";
    // The filter applies to the current font as well: it is gone from the top and from the full
    // list.
    EXPECT_EQ(m_combo.FindFont(m_gothic), -1);
    for (int i = 0; i < m_combo.GetCount(); ++i) {
        EXPECT_NE(m_combo.GetItemFont(i)->logFont.lfCharSet, 128);
    }

    CStringList allowed;
    allowed.AddTail(m_gothic);
    allowed.AddTail("ＭＳ 明朝"_sj);
    // No current font is given, so the first item comes from the recent fonts and the other two
    // from the installed ones.
    m_combo.FillFontList(nullptr, CFontComboBox::kJapaneseOnly, &allowed);
    EXPECT_EQ(Items(), (std::vector<CString>{m_gothic, m_gothic, "ＭＳ 明朝"_sj}))
        << "of the recent faces only ＭＳ ゴシック is allowed; then the allowed list";
}

TEST_F(FontComboBoxTest, LookupsOutsideTheItemsAnswerNothing) {
    const CString missing = "Not Installed Face";
    EXPECT_EQ(m_combo.GetItemFont(-1), nullptr) << "an empty list";
    m_combo.FillFontList(&missing, CFontComboBox::kJapaneseFirst, nullptr);
    // A current font that is not installed gets no leading item.
    EXPECT_EQ(m_combo.GetLeadingCount(), 0);
    EXPECT_EQ(m_combo.FindFont(missing), -1);
    EXPECT_EQ(m_combo.GetFontName(-1), nullptr);
    // The valid indexes end at GetCount() - 1. Unlike GetItemFont, GetFontName does not take -1 as
    // the selection.
    EXPECT_EQ(m_combo.GetFontName(m_combo.GetCount()), nullptr);
    EXPECT_EQ(m_combo.GetItemFont(-1), m_combo.GetItemFont(0)) << "no selection reads item 0";
    m_combo.SetCurSel(3);
    EXPECT_EQ(m_combo.GetItemFont(-1), m_combo.GetItemFont(3));
    EXPECT_EQ(m_combo.GetItemFont(0)->tag, 4);
    m_combo.ClearItems();
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(FontComboBoxTest, SeparatorLinesLieOnTheFirstItemAfterTheLeadingBlock) {
    Recent({Faces(1, false)[0]});
    m_combo.FillFontList(&m_gothic, CFontComboBox::kJapaneseFirst, nullptr);
    // Rows 0 and 1 are the leading block, which makes row 2 the first one after it.
    ASSERT_EQ(m_combo.GetLeadingCount(), 2);
    auto* box = qobject_cast<QComboBox*>(m_combo.GetWidget());
    box->showPopup();
    QAbstractItemView* view = box->view();
    // Looks for two dark lines, at heights 0 and 2 of the row. Both must be dark in the same
    // column, and in more than half of the columns, so that a few strokes of text do not pass for
    // a separator.
    const auto topRowDark = [&](int row) {
        const QRect r = view->visualRect(box->model()->index(row, 0));
        const QImage image = view->viewport()->grab(r).toImage();
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, 0)) < 64 && qGray(image.pixel(x, 2)) < 64;
        }
        return dark > image.width() / 2;
    };
    EXPECT_FALSE(topRowDark(1));
    EXPECT_TRUE(topRowDark(2));
    // With row 1 this shows that the lines belong to row 2 alone and are not drawn on its
    // neighbours.
    EXPECT_FALSE(topRowDark(3));
}

} // namespace
