// The quick-style picker: the grid geometry and scrolling, what a click selects and hands to
// the parent sheet, deleting a user style, OK only with a choice, and the previews (the style's
// face or the fallback, grey behind pale letters, arches shown flat).
#include "controls/DecoSelect.h"

#include "engine/FontList.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DecoSelectDialogTemplate.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleSheet.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {

// Tests the picker in three layers: the grid arithmetic alone, the dialog driven by window
// messages, and the previews read as pixels. For the dialog, Run opens a ScriptedPicker on the
// fixture's two libraries, and its modal loop plays the test's script instead of waiting for a
// user. FakeSheet records what the picker asks of its parent, and message boxes are answered from
// the fixture. Run copies the final choice into the fixture, since the picker is gone when the
// test checks it.
struct GeometryCase {
    const char* what;
    CRect frame;
    int count;
    int selected;
    // A row cut off by the frame's bottom edge counts in rows but not in fullRows: a frame 110
    // high with cells 72 apart has 2 rows and 1 full one.
    int columns, rows, fullRows, scrollMax, scrollPos, firstVisible;
    bool scrollBar;
};

TEST(DecoStyleGridTest, ColumnsRowsAndScrollRangeFollowTheFrameAndTheCount) {
    // Cells lie 132 apart across and 72 down. scrollMax is the rows needed less the full rows: 13
    // styles in three columns need 5 rows, less 2 gives 3. The selected style's row becomes the
    // scroll position, capped at scrollMax, so style 12 in row 4 stops at 3 and style 9 is the
    // first in sight.
    const GeometryCase cases[] = {
        {"three by two, twelve styles", CRect(10, 40, 412, 187), 12, -1, 3, 2, 2, 2, 0, 0, true},
        {"the selection scrolls into sight", CRect(10, 40, 412, 187), 12, 8, 3, 2, 2, 2, 2, 6,
         true},
        {"a selection past the end stops at the last row", CRect(10, 40, 412, 187), 13, 12, 3, 2, 2,
         3, 3, 9, true},
        {"exactly full", CRect(10, 40, 412, 187), 6, 5, 3, 2, 2, 0, 0, 0, false},
        {"empty", CRect(10, 40, 412, 187), 0, -1, 3, 2, 2, 0, 0, 0, false},
        {"a half row counts", CRect(0, 0, 270, 110), 4, -1, 2, 2, 1, 1, 0, 0, false},
        {"a half row with more styles", CRect(0, 0, 270, 110), 5, -1, 2, 2, 1, 2, 0, 0, true},
        {"narrower than a cell", CRect(0, 0, 60, 30), 3, -1, 1, 1, 0, 3, 0, 0, true},
    };
    for (const auto& c : cases) {
        DecoStyleGrid grid;
        grid.count = c.count;
        EXPECT_TRUE(grid.Layout(c.frame, c.selected, false)) << c.what;
        EXPECT_EQ(std::make_tuple(grid.columns, grid.rows, grid.fullRows),
                  std::make_tuple(c.columns, c.rows, c.fullRows))
            << c.what;
        EXPECT_EQ(std::make_tuple(grid.scrollMax, grid.scrollPos, grid.firstVisible),
                  std::make_tuple(c.scrollMax, c.scrollPos, c.firstVisible))
            << c.what;
        // The bar goes by rows, cut ones included, while scrollMax goes by full rows. Four styles
        // in two columns need no bar although scrollMax is 1; a fifth style starts a third row and
        // brings the bar.
        EXPECT_EQ(grid.NeedsScrollBar(), c.scrollBar) << c.what;
        EXPECT_EQ(grid.origin, CPoint(c.frame.left + 5, c.frame.top + 5)) << c.what;
    }
}

TEST(DecoStyleGridTest, LayoutIsKeptUntilTheShapeChangesOrItIsForced) {
    DecoStyleGrid grid;
    grid.count = 12;
    const CRect frame(0, 0, 402, 147);
    grid.Layout(frame, -1, false);
    grid.ScrollTo(2);
    // A frame of 410 by 150 still holds three columns and two rows, so Layout reports no change
    // and the scroll position survives.
    EXPECT_FALSE(grid.Layout(CRect(0, 0, 410, 150), -1, false));
    EXPECT_EQ(grid.scrollPos, 2);
    // Forcing works out the position afresh, and with no selection that is the top.
    EXPECT_TRUE(grid.Layout(frame, -1, true));
    EXPECT_EQ(grid.scrollPos, 0);
}

TEST(DecoStyleGridTest, ScrollingIsClampedAndMovesTheFirstVisibleStyle) {
    DecoStyleGrid grid;
    grid.count = 12;
    grid.Layout(CRect(0, 0, 402, 147), -1, false);
    // The result tells whether the position moved, not whether the request was in range: -3 is
    // clamped to 0, where the grid already stands.
    EXPECT_FALSE(grid.ScrollTo(-3));
    EXPECT_TRUE(grid.ScrollTo(9));
    // Twelve styles need four rows and two fit, so 9 is clamped to 2, and two rows of three put
    // style 6 first.
    EXPECT_EQ(grid.scrollPos, 2);
    EXPECT_EQ(grid.firstVisible, 6);
    EXPECT_FALSE(grid.ScrollTo(2));
}

TEST(DecoStyleGridTest, HitTestFindsTheStyleUnderThePoint) {
    DecoStyleGrid grid;
    grid.count = 8;
    grid.Layout(CRect(10, 20, 412, 167), -1, false); // origin (15, 25)
    // The index is (scroll + row) * columns + column. Row 1, column 2 gives 5 unscrolled, but 8
    // when scrolled by one row, which is past the last of eight styles and so a miss.
    const struct {
        const char* what;
        CPoint point;
        int scroll;
        int index;
    } cases[] = {
        {"first cell's corner", {15, 25}, 0, 0},
        {"second row, third column", {15 + 2 * 132 + 131, 25 + 72 + 10}, 0, 5},
        {"the frame's margin before the first cell", {12, 23}, 0, -1},
        {"right of the last column", {15 + 3 * 132 + 1, 30}, 0, -1},
        {"a slot past the last style", {15 + 2 * 132 + 5, 25 + 72 + 5}, 1, -1},
        {"scrolled by a row", {15 + 132 + 5, 25 + 5}, 1, 4},
        {"outside the frame", {15, 170}, 0, -1},
    };
    for (const auto& c : cases) {
        // The grid is shared by the cases, so each one sets its own scroll position, also back to
        // 0.
        grid.ScrollTo(c.scroll);
        EXPECT_EQ(grid.HitTest(c.point), c.index) << c.what;
    }
}

// The sheet the picker belongs to, recording what it was asked to apply.
class FakeSheet : public CWnd, public TextStyleSheet {
public:
    // The defaulted comparison lets a test check the whole list of calls at once, order and number
    // included.
    struct Call {
        int quick, mine;
        BOOL useFont, final;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void ApplyTextStyle(int quickIndex, int userIndex, BOOL useStyleFont, BOOL final) override {
        calls.push_back({quickIndex, userIndex, useStyleFont, final});
    }
};

TextStyle SolidStyle(const char* face, COLORREF colour) {
    TextStyle style;
    const CString name = SJ(face);
    // Copies the characters without a closing zero, so the end of the name rests on the fresh
    // style's field holding zeros, and the names used here must be shorter than the field.
    std::memcpy(style.decoration.faceName, name.c_str(),
                static_cast<std::size_t>(name.GetLength()));
    style.decoration.size = 120;
    style.decoration.letterFill.type = 1;
    style.decoration.letterFill.colour1 = colour;
    return style;
}

// The names carry the index, as in mine0 and mine1, so a test can tell which style is left after a
// deletion.
void Fill(TextStyleLibrary& library, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
        library.Add(SJ(prefix) + CString(std::to_string(i).c_str()),
                    SolidStyle("ＭＳ ゴシック", RGB(0, 0, 0)));
    }
}

const FontList& DisplayFonts() {
    // Kept for the whole run so that the installed fonts are enumerated once; only an empty list
    // is filled again.
    static FontList fonts;
    if (fonts.GetCount() == 0) {
        CDC dc;
        dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        fonts.Enumerate(dc);
    }
    return fonts;
}

// A picker whose modal run is the test's own steps.
class ScriptedPicker : public CDecoSelect {
public:
    using CDecoSelect::CDecoSelect;
    using CDialog::IsEnded;
    std::function<void(ScriptedPicker&)> script;

    // The slot counts from the first cell in sight, not from the first style: with the grid
    // scrolled down one row of three, slot 0 is style 3. The grid must be laid out already, as its
    // column count is the divisor.
    void ClickStyle(const DecoStyleGrid& grid, int slot) {
        const CRect cell = grid.CellRect(slot / grid.columns, slot % grid.columns);
        SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.left + 20, cell.top + 20));
    }
    void Press(int id) { SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // The handler learns which bar moved only from the last argument, as both bars send the same
    // message.
    void Scroll(int barId, int code) {
        SendMessage(WM_VSCROLL, static_cast<WPARAM>(code),
                    reinterpret_cast<LPARAM>(GetDlgItem(barId)));
    }
    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Shown(int id) { return GetDlgItem(id)->IsWindowVisible() != FALSE; }
    // A pixel of the painted surface over a grid's frame.
    COLORREF GridPixel(int frameId, int x, int y) {
        CWnd* surface = nullptr;
        for (QObject* child : GetWidget()->children()) {
            CWnd* wnd = CWnd::FromWidget(qobject_cast<QWidget*>(child));
            // Each surface carries its frame's id offset by 0x100.
            if (dynamic_cast<CDecoGridWnd*>(wnd) != nullptr &&
                wnd->GetDlgCtrlID() == frameId + 0x100) {
                surface = wnd;
            }
        }
        // No RGB colour equals CLR_INVALID, so a surface that was not found fails the comparison
        // instead of passing by chance.
        if (surface == nullptr) {
            return CLR_INVALID;
        }
        const QColor c = surface->GetWidget()->grab().toImage().pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    }

protected:
    void RunModalLoop() override {
        // A child counts as visible only while its parents are shown, so Shown would answer false
        // for both scroll bars without this.
        ShowWindow(SW_SHOW);
        if (script) {
            script(*this);
        }
        // Ends a run whose script left the picker open, so that DoModal returns. IDABORT keeps
        // such a run apart from one closed with OK.
        if (!IsEnded()) {
            EndDialog(IDABORT);
        }
    }
};

class DecoSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(quick, 12, "quick");
        Fill(mine, 2, "mine");
        // The lambda holds this fixture's address, so TearDown must put the previous answerer back
        // before the fixture goes. It reads answer when asked, which lets a test change the reply
        // between two runs.
        previous = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            questions.push_back(r.text);
            return answer;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxAnswerer(previous);
        // Objects waiting for a deferred delete are freed only when their events are delivered,
        // and no event loop runs between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The libraries are passed by pointer, so a style deleted in one run is still missing from the
    // fixture in the next.
    INT_PTR Run(const std::function<void(ScriptedPicker&)>& script) {
        ScriptedPicker picker(&sheet);
        picker.m_pQuickStyles = &quick;
        picker.m_pMyStyles = &mine;
        picker.m_pFontList = &DisplayFonts();
        picker.script = script;
        const INT_PTR result = picker.DoModal();
        quickSel = picker.m_nQuickSel;
        mySel = picker.m_nMySel;
        useFont = picker.m_bUseStyleFont;
        return result;
    }

    FakeSheet sheet;
    TextStyleLibrary quick;
    TextStyleLibrary mine;
    int answer = IDYES;
    std::vector<CString> questions;
    MessageBoxAnswerer previous;
    // The starting values match no real outcome: -1 already means nothing chosen, and useFont is
    // neither TRUE nor FALSE.
    int quickSel = -2;
    int mySel = -2;
    BOOL useFont = -1;
};

using Call = FakeSheet::Call;

TEST_F(DecoSelectTest, EachClickSelectsInOneGridClearsTheOtherAndPreviewsOnTheSheet) {
    const INT_PTR result = Run([](ScriptedPicker& p) {
        EXPECT_FALSE(p.Enabled(IDOK));
        EXPECT_FALSE(p.Enabled(IDC_DECO_DELETE));
        p.ClickStyle(p.MyGrid(), 1);
        EXPECT_TRUE(p.Enabled(IDOK));
        EXPECT_TRUE(p.Enabled(IDC_DECO_DELETE));
        // Ticked between the two clicks, so the first call must carry FALSE and the second TRUE.
        p.CheckDlgButton(IDC_DECO_USE_FONT, BST_CHECKED);
        p.ClickStyle(p.QuickGrid(), 4);
        EXPECT_EQ(p.m_nMySel, -1);
        EXPECT_TRUE(p.Enabled(IDOK));
        EXPECT_FALSE(p.Enabled(IDC_DECO_DELETE)) << "a preset cannot be deleted";
        p.Press(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::make_tuple(quickSel, mySel, useFont), std::make_tuple(4, -1, TRUE));
    // Two clicks give two calls. Neither the tick nor OK adds one; after OK the choice is read
    // from the picker's members.
    EXPECT_EQ(sheet.calls, (std::vector<Call>{{-1, 1, FALSE, FALSE}, {4, -1, TRUE, FALSE}}));
}

TEST_F(DecoSelectTest, OkWithoutAChoiceKeepsThePickerOpenAndAMissKeepsTheChoice) {
    Run([](ScriptedPicker& p) {
        p.Press(IDOK);
        EXPECT_FALSE(p.IsEnded());
        p.ClickStyle(p.QuickGrid(), 0);
        p.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)); // outside both grids
        EXPECT_EQ(p.m_nQuickSel, 0);
    });
    // Only the click on a style reached the sheet, neither the refused OK nor the miss.
    EXPECT_EQ(sheet.calls.size(), 1u);
}

TEST_F(DecoSelectTest, ScrollingMovesTheQuickGridByRowsAndPages) {
    Run([](ScriptedPicker& p) {
        ASSERT_EQ(p.QuickGrid().columns, 3) << "the template's frame holds three across";
        ASSERT_EQ(p.QuickGrid().rows, 2);
        EXPECT_TRUE(p.Shown(IDC_DECO_QUICK_SCROLL));
        p.Scroll(IDC_DECO_QUICK_SCROLL, SB_LINEDOWN);
        EXPECT_EQ(p.QuickGrid().firstVisible, 3);
        p.ClickStyle(p.QuickGrid(), 0);
        EXPECT_EQ(p.m_nQuickSel, 3);
        p.Scroll(IDC_DECO_QUICK_SCROLL, SB_PAGEDOWN);
        // Twelve styles in three columns take four rows, of which two fit, so the page down from
        // row 1 stops at 2.
        EXPECT_EQ(p.QuickGrid().scrollPos, 2);
        p.Scroll(IDC_DECO_QUICK_SCROLL, SB_TOP);
        EXPECT_EQ(p.QuickGrid().firstVisible, 0);
        EXPECT_EQ(p.MyGrid().firstVisible, 0) << "the other grid stays";
    });
}

TEST_F(DecoSelectTest, DeletingAskedFirstAndTheLastUserStyleLeavesAnEmptyGrid) {
    answer = IDNO;
    Run([](ScriptedPicker& p) {
        p.ClickStyle(p.MyGrid(), 0);
        p.Press(IDC_DECO_DELETE);
        EXPECT_EQ(p.m_nMySel, 0) << "answered No";
    });
    EXPECT_EQ(mine.GetCount(), 2);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], SJ("選択されているマイ飾り文字を削除して良いですか？"));

    // The refused deletion left both styles in the library, so this second run starts with two
    // again.
    answer = IDYES;
    sheet.calls.clear();
    Run([this](ScriptedPicker& p) {
        p.ClickStyle(p.MyGrid(), 1);
        p.Press(IDC_DECO_DELETE);
        // Style 1 was deleted, so mine0 must be the one left. Deleting the wrong index would leave
        // mine1 here.
        EXPECT_EQ(mine.GetName(0), "mine0");
        p.ClickStyle(p.MyGrid(), 0);
        p.Press(IDC_DECO_DELETE);
        EXPECT_EQ(p.MyGrid().count, 0);
        EXPECT_FALSE(p.Enabled(IDOK));
        EXPECT_FALSE(p.Enabled(IDC_DECO_DELETE));
        EXPECT_FALSE(p.Shown(IDC_DECO_MY_SCROLL));
        EXPECT_EQ(p.GridPixel(IDC_DECO_MY_FRAME, 10, 10), GetSysColor(COLOR_MENU))
            << "an empty grid shows the menu colour";
        EXPECT_EQ(p.GridPixel(IDC_DECO_QUICK_FRAME, 1, 1), RGB(255, 255, 255));
        // The emptied grid still has its columns, so ClickStyle can work out a cell, but there is
        // no style under it.
        p.ClickStyle(p.MyGrid(), 0);
        EXPECT_EQ(p.m_nMySel, -1) << "nothing left to hit";
        p.ClickStyle(p.QuickGrid(), 2);
        EXPECT_TRUE(p.Enabled(IDOK));
    });
    EXPECT_EQ(mine.GetCount(), 0);
    // Each deletion is followed by a call with -1 for both indices, which tells the sheet that
    // nothing is chosen any more. The click on the empty grid adds no call.
    EXPECT_EQ(sheet.calls, (std::vector<Call>{{-1, 1, FALSE, FALSE},
                                              {-1, -1, FALSE, FALSE},
                                              {-1, 0, FALSE, FALSE},
                                              {-1, -1, FALSE, FALSE},
                                              {2, -1, FALSE, FALSE}}));
}

// One style's preview as pixels.
class PreviewTest : public DecoSelectTest {
protected:
    struct Picture {
        // The bitmap outlives the context it is selected into: a selected bitmap cannot be
        // deleted.
        CBitmap bitmap;
        // Members are destroyed in reverse order of declaration, so this one has to stay below the
        // bitmap.
        CDC dc;
        COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
        std::vector<COLORREF> All() {
            std::vector<COLORREF> pixels;
            for (int y = 0; y < CDecoSelect::kCellHeight; ++y) {
                for (int x = 0; x < CDecoSelect::kCellWidth; ++x) {
                    pixels.push_back(At(x, y));
                }
            }
            return pixels;
        }
        // Counts pixels whose three channels add up to less than 200. Black counts with 0, while
        // the grey backdrop of 160 adds up to 480 and does not.
        int Dark() {
            int n = 0;
            for (COLORREF c : All()) {
                n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
            }
            return n;
        }
    };
    // Renders without opening the picker. The bitmap is selected into the picture's own context
    // afterwards, only so that its pixels can be read.
    void Render(const TextStyle& style, Picture& picture) {
        TextStyleLibrary library;
        library.Add("Abc", style);
        CDecoSelect picker(nullptr);
        picker.m_pFontList = &DisplayFonts();
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        picker.RenderPreview(library, 0, screen, picture.bitmap);
        picture.dc.CreateCompatibleDC(nullptr);
        picture.dc.SelectObject(&picture.bitmap);
    }
};

TEST_F(PreviewTest, DarkLettersOnWhitePaleLettersOnGrey) {
    Picture dark;
    Render(SolidStyle("ＭＳ ゴシック", RGB(0, 0, 0)), dark);
    EXPECT_EQ(dark.At(0, 0), RGB(255, 255, 255));
    EXPECT_GT(dark.Dark(), 100) << "the name is drawn large";

    TextStyle pale = SolidStyle("ＭＳ ゴシック", RGB(255, 255, 255));
    Picture white;
    Render(pale, white);
    EXPECT_EQ(white.At(0, 0), RGB(160, 160, 160));
    EXPECT_EQ(white.At(119, 59), RGB(160, 160, 160));

    // Only the outline changes, the letters stay white, so the change of backdrop must come from
    // the outline.
    pale.decoration.outlineOn = 1;
    pale.decoration.outlineColour = RGB(200, 0, 0);
    Picture outlined;
    Render(pale, outlined);
    EXPECT_EQ(outlined.At(0, 0), RGB(255, 255, 255)) << "a dark outline shows on white";
}

TEST_F(PreviewTest, AMissingFaceFallsBackAndArchesShowFlat) {
    Picture fallback;
    Render(SolidStyle("ＭＳ ゴシック", RGB(0, 0, 0)), fallback);
    Picture missing;
    Render(SolidStyle("No Such Face", RGB(0, 0, 0)), missing);
    // The style's name is the same in both, so equal pixels mean that the missing face was
    // replaced by this very one.
    EXPECT_EQ(missing.All(), fallback.All());
    Picture mincho;
    Render(SolidStyle("ＭＳ 明朝", RGB(0, 0, 0)), mincho);
    // Without this check, a picker that drew every style in the fallback face would pass the
    // comparison above.
    EXPECT_NE(mincho.All(), fallback.All()) << "an installed face is kept";

    TextStyle arched = SolidStyle("ＭＳ ゴシック", RGB(0, 0, 0));
    arched.deformation.mode = 1;
    arched.deformation.amount = 80;
    arched.autoArch = 1;
    // Six times the size of the plain style, yet the pixels must match: the preview follows
    // neither the arch nor the style's own size.
    arched.decoration.size = 720;
    Picture flat;
    Render(arched, flat);
    EXPECT_EQ(flat.All(), fallback.All());
}

} // namespace
