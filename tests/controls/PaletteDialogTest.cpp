// The colour picker and the palette editor: where the picker opens, what a click picks or
// cancels, the one cell marked as current, the editor's grid and buttons, and the editor run
// from the picker keeping or dropping its edits.
#include "controls/PaletteDialog.h"

#include "controls/ColourTable.h"
#include "controls/PaletteConfigDlg.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"
#include "resources/PaletteResources.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// A picker run modal as the program runs it, with the test's own steps once it shows.
class ScriptedPicker : public CPaletteDialog {
public:
    using CDialog::IsEnded;
    using CPaletteDialog::CPaletteDialog;
    // May stay empty; the picker then just opens, records its place and ends with IDABORT.
    std::function<void(ScriptedPicker&)> script;
    CRect placed;

protected:
    // The script has to be queued before the base class loop starts, because that call returns
    // only when the dialog has ended.
    void RunModalLoop() override {
        // Where the picker put itself; the desktop adds its frame once it shows.
        GetWindowRect(&placed);
        // A zero timer fires once the loop handles events, so the script meets a running dialog.
        // With the widget as context, the call is dropped if the widget goes first.
        QTimer::singleShot(0, GetWidget(), [this]() {
            if (script) {
                script(*this);
            }
            if (!IsEnded()) {
                // A script that leaves the picker open would otherwise block the test forever.
                // IDABORT differs from both IDOK and IDCANCEL, so a click that wrongly did nothing
                // fails the result check instead of hanging.
                EndDialog(IDABORT);
            }
        });
        CPaletteDialog::RunModalLoop();
    }
};

// The window layer's own capture and Qt's grab, not what the picker believes.
bool HoldsTheMouse(const CWnd& wnd) {
    return CWnd::GetCapture() == &wnd && QWidget::mouseGrabber() == wnd.GetWidget();
}

// Packs client coordinates as mouse messages carry them, 16 bits each. A negative x such as -40
// survives only if the receiver reads the word as signed.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// Copies the shared table, so a later edit or reset cannot change what a test compares.
std::vector<BYTE> Live() {
    int columns = 0;
    int rows = 0;
    const BYTE* table = GetColourTable(columns, rows);
    return {table, table + kColourTableBytes};
}

// The colour table is shared by the whole process, so it is reset on both sides of each test. The
// anchor is a visible popup of 60 by 20 pixels from which the picker takes its place.
class PaletteDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetColourTable();
        ASSERT_TRUE(anchor.Create(nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(100, 50, 160, 70),
                                  nullptr, 1));
    }
    void TearDown() override {
        anchor.DestroyWindow();
        ResetColourTable();
        // Delivers the pending deferred deletes now, so that widgets closed in this test do not
        // linger into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void MoveAnchorTo(int top) { anchor.MoveWindow(100, top, 60, 20); }

    CWnd anchor;
};

// The grid covers 4 to 259 in both directions with cells of 16 pixels, and its right and bottom
// edges lie outside. x = 259 gives (259 - 4) / 16 = 15, the last column, while 260 would be column
// 16 and cancels. Likewise y = 51 gives (51 - 4) / 16 = 2, still row 2.
TEST_F(PaletteDialogTest, AClickInsideTheGridPicksItsEntryAndAnyOtherClickCancels) {
    const struct {
        const char* what;
        UINT message;
        int x;
        int y;
        INT_PTR result;
        COLORREF color;
    } cases[] = {
        {"top-left cell", WM_LBUTTONDOWN, 4, 4, IDOK, RGB(0, 0, 0)},
        {"white at 11", WM_LBUTTONDOWN, 4 + 11 * 16 + 8, 4, IDOK, RGB(255, 255, 255)},
        {"red at 15, last pixel", WM_LBUTTONDOWN, 259, 4, IDOK, RGB(255, 0, 0)},
        {"row 2, column 7", WM_LBUTTONDOWN, 4 + 7 * 16, 4 + 2 * 16 + 15, IDOK, RGB(0, 0, 255)},
        {"right edge of the grid", WM_LBUTTONDOWN, 260, 100, IDCANCEL, RGB(1, 2, 3)},
        {"bottom edge of the grid", WM_LBUTTONDOWN, 100, 260, IDCANCEL, RGB(1, 2, 3)},
        {"the margin", WM_LBUTTONDOWN, 2, 2, IDCANCEL, RGB(1, 2, 3)},
        {"outside the popup", WM_LBUTTONDOWN, -40, 500, IDCANCEL, RGB(1, 2, 3)},
        {"right button", WM_RBUTTONUP, 50, 50, IDCANCEL, RGB(1, 2, 3)},
    };
    for (const auto& c : cases) {
        ScriptedPicker picker(&anchor);
        // This colour is not in the built-in table, so finding it afterwards proves that a cancel
        // left the member alone.
        picker.m_color = RGB(1, 2, 3);
        // Capturing the case by reference works because DoModal returns before the loop moves on.
        picker.script = [&c](ScriptedPicker& p) {
            EXPECT_TRUE(HoldsTheMouse(p)) << c.what;
            p.SendMessage(c.message, 0, At(c.x, c.y));
        };
        EXPECT_EQ(picker.DoModal(), c.result) << c.what;
        EXPECT_EQ(picker.m_color, c.color) << c.what;
        // Both records must be clear however the picker closed, or later clicks would keep going
        // to a closed window.
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.what;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.what;
    }
}

// Closing, the picker lets go of the mouse only if it holds it: another window's stays held.
TEST_F(PaletteDialogTest, ThePickerLetsGoOfItsOwnCaptureOnly) {
    ScriptedPicker picker(&anchor);
    picker.script = [this](ScriptedPicker& p) {
        // Takes the capture away from the picker while it is still open, so that closing it meets
        // a foreign holder.
        anchor.SetCapture();
        p.EndDialog(IDCANCEL);
    };
    picker.DoModal();
    EXPECT_EQ(CWnd::GetCapture(), &anchor);
    // The anchor still holds the mouse here, and the next test expects to start with nobody
    // holding it.
    ReleaseCapture();
}

// Neither picker has a script: each opens, notes its place and is ended by the fallback.
TEST_F(PaletteDialogTest, ThePickerOpensBelowItsAnchorOrAboveItNearTheScreensBottom) {
    ScriptedPicker below(&anchor);
    below.DoModal();
    CRect a;
    anchor.GetWindowRect(&a);
    EXPECT_EQ(below.placed.TopLeft(), CPoint(a.left, a.bottom));
    // The height is made of the 256 pixel grid, three gaps of 4, the button and 2 more pixels.
    EXPECT_EQ(below.placed.Size(), CSize(266, 256 + 3 * 4 + kPaletteButtonHeight + 2));
    EXPECT_EQ(below.Layout().grid, CRect(4, 4, 260, 260));

    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // The anchor is 20 high, so only 10 pixels remain below it, far too few for the popup. It then
    // stands with its bottom on the anchor's top.
    MoveAnchorTo(screen - 30);
    ScriptedPicker above(&anchor);
    above.DoModal();
    anchor.GetWindowRect(&a);
    EXPECT_EQ(above.placed.bottom, a.top);
    EXPECT_EQ(above.placed.left, a.left);
}

// A captured mouse would send every click to the picker, where one outside the grid cancels. The
// capture is therefore dropped over the button, so that the button can receive its own click.
TEST_F(PaletteDialogTest, OverThePaletteButtonTheCaptureIsLetGoAndTakenBackBesideIt) {
    ScriptedPicker picker(&anchor);
    picker.script = [](ScriptedPicker& p) {
        CRect button;
        p.GetDlgItem(IDC_PALETTE_EDIT)->GetWindowRect(&button);
        p.ScreenToClient(&button);
        EXPECT_EQ(button.right, 261);
        EXPECT_EQ(button.top, 265);
        // The move goes to the picker itself, in its client coordinates, 2 pixels inside the
        // button's corner.
        p.SendMessage(WM_MOUSEMOVE, 0, At(button.left + 2, button.top + 2));
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        p.SendMessage(WM_MOUSEMOVE, 0, At(50, 50));
        EXPECT_TRUE(HoldsTheMouse(p));
    };
    picker.DoModal();
}

// The grid drawn into a bitmap of the popup's client size.
class GridPicture : public ::testing::Test {
protected:
    // The grid ends at 260, so 270 pixels leave room for the frame around it. The rectangle is the
    // one the picker uses, set by hand because no window is involved here.
    void SetUp() override {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(270, 270, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        ResetColourTable();
        layout.grid = CRect(4, 4, 260, 260);
    }
    // The colours along a cell's left side, from its edge inwards.
    std::vector<COLORREF> Edge(int index) const {
        const CRect cell = layout.Cell(index);
        std::vector<COLORREF> colours;
        for (int dx = 0; dx < 4; ++dx) {
            // Samples halfway down the 16 pixel cell, away from the corners, where the lines of
            // the top or bottom edge would mix in.
            colours.push_back(dc.GetPixel(cell.left + dx, cell.top + 8));
        }
        return colours;
    }
    // The bitmap outlives the context it is selected into: a selected bitmap cannot be deleted.
    CBitmap bitmap;
    CDC dc;
    PaletteGridLayout layout;
};

// Entries 11 and 54 are both white. Only the first match may carry the mark, so the lookup returns
// one index and the drawing compares indexes, not colours.
TEST_F(GridPicture, OnlyTheFirstEntryOfTheCurrentColourIsMarked) {
    int columns = 0;
    int rows = 0;
    const BYTE* table = GetColourTable(columns, rows);
    const int marked = FirstEntryOfColour(table, 256, RGB(255, 255, 255));
    EXPECT_EQ(marked, 11);
    DrawPaletteGrid(dc, layout, table, marked);
    const COLORREF grey = RGB(208, 208, 208);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    // From the edge inwards: the grey cell border, a pixel of the entry's colour, the black line
    // of the mark, then the colour again. Entry 54 shows the same without the black line.
    EXPECT_EQ(Edge(11), (std::vector<COLORREF>{grey, white, black, white}));
    EXPECT_EQ(Edge(54), (std::vector<COLORREF>{grey, white, white, white}));
    EXPECT_EQ(Edge(15),
              (std::vector<COLORREF>{grey, RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0)}));
    EXPECT_EQ(dc.GetPixel(3, 3), black) << "the frame around the grid";
    // A colour missing from the table gives -1, which matches no cell.
    EXPECT_EQ(FirstEntryOfColour(table, 256, RGB(1, 2, 3)), -1);
}

// The editor is created modeless, so the tests can send it messages directly without running a
// loop.
class PaletteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetColourTable();
        ASSERT_TRUE(editor.Create(IDD_PALETTE_CONFIG));
    }
    void TearDown() override {
        editor.DestroyWindow();
        ResetColourTable();
        // The answerers are static and may hold references to a test's local variables, so they
        // must not outlive the test.
        CColorDialog::SetAnswerer(nullptr);
        CFileDialog::SetAnswerer(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives a control's rectangle in the editor's client coordinates, the same ones the grid
    // layout and the mouse messages use.
    CRect Place(int id) {
        CRect r;
        editor.GetDlgItem(id)->GetWindowRect(&r);
        editor.ScreenToClient(&r);
        return r;
    }
    CPaletteConfigDlg editor;
};

TEST_F(PaletteConfigTest, TheGridIsFramedAt256PixelsAndTheButtonsMakeRoom) {
    const CRect frame = Place(IDC_PALETTE_GRID);
    // 256 pixels of cells plus a frame of one pixel on each side. The cells therefore start one
    // pixel inside the control.
    EXPECT_EQ(frame.Size(), CSize(258, 258));
    EXPECT_EQ(editor.Layout().grid,
              CRect(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1));
    // Everything right of the grid stays right of it, and the change button below it.
    for (const int id : std::initializer_list<int>{IDOK, IDCANCEL, int(ID_HELP), IDC_PALETTE_SAVE,
                                                   IDC_PALETTE_LOAD, IDC_PALETTE_DEFAULT}) {
        EXPECT_GT(Place(id).left, frame.right) << id;
    }
    EXPECT_GE(Place(IDC_PALETTE_CHANGE).top, frame.bottom);
    CRect client;
    editor.GetClientRect(&client);
    // The change button sits below the enlarged grid, so the window must have grown enough to show
    // all of it.
    EXPECT_GE(client.bottom, Place(IDC_PALETTE_CHANGE).bottom);
}

TEST_F(PaletteConfigTest, AClickSelectsAndChangeStoresAPlainColour) {
    const CRect grid = editor.Layout().grid;
    editor.SendMessage(WM_LBUTTONDOWN, 0, At(grid.left + 3 * 16 + 1, grid.top + 2 * 16 + 1));
    // Row 2, column 3 of a grid 16 cells wide: 2 * 16 + 3 = 35.
    EXPECT_EQ(editor.GetSelectedIndex(), 35);
    // The right edge is exclusive, so this is the first pixel past the last column.
    editor.SendMessage(WM_LBUTTONDOWN, 0, At(grid.right, grid.top));
    EXPECT_EQ(editor.GetSelectedIndex(), 35) << "outside the grid nothing changes";

    int columns = 0;
    int rows = 0;
    // This is the live table, not a copy: what the test writes here is what the editor reads next.
    BYTE* table = GetColourTable(columns, rows);
    table[35 * 4 + 3] = 7; // as a foreign file may hold it
    // Starts at a value other than the expected black, so the check below also proves that the
    // dialog was asked.
    COLORREF offered = 1;
    CColorDialog::SetAnswerer([&offered](const CColorDialog& d) {
        offered = d.m_cc.rgbResult;
        EXPECT_TRUE(d.m_cc.Flags & CC_FULLOPEN);
        return CColorDialog::Answer{IDOK, RGB(10, 20, 30)};
    });
    editor.SendMessage(WM_COMMAND, IDC_PALETTE_CHANGE, 0);
    EXPECT_EQ(offered, RGB(0, 0, 0)) << "an entry with its fourth byte set starts at black";
    // Entries hold red, green, blue and a fourth byte. Storing a picked colour sets that byte back
    // to 0, which makes the entry a plain colour again.
    EXPECT_EQ(std::vector<BYTE>(table + 35 * 4, table + 36 * 4),
              (std::vector<BYTE>{10, 20, 30, 0}));

    // A cancelled colour dialog changes nothing.
    CColorDialog::SetAnswerer([](const CColorDialog&) {
        return CColorDialog::Answer{IDCANCEL, RGB(1, 1, 1)};
    });
    editor.SendMessage(WM_LBUTTONDBLCLK, 0, At(grid.left + 1, grid.top + 1));
    // Had the cancelled answer been taken, entry 0 would now read RGB(1, 1, 1).
    EXPECT_EQ(ColourTableEntry(table, 0), RGB(0, 0, 0));
}

TEST_F(PaletteConfigTest, LoadAndSaveGoThroughTheFileDialogs) {
    TempDir dir;
    // 1024 bytes are 256 entries of four bytes, the size of the whole table.
    std::vector<BYTE> other(1024, 0x22);
    {
        // The inner block closes the stream, so the bytes are on disk before the editor reads the
        // file.
        std::ofstream out(dir / "other.pal", std::ios::binary);
        out.write(reinterpret_cast<const char*>(other.data()), 1024);
    }
    CString title;
    CFileDialog::SetAnswerer([&](CFileDialog& d) {
        title = d.m_ofn.strTitle;
        return CFileDialog::Answer{IDOK, CString((dir / "other.pal").c_str()), 1};
    });
    editor.SendMessage(WM_COMMAND, IDC_PALETTE_LOAD, 0);
    EXPECT_EQ(title, SJ("ﾊﾟﾚｯﾄﾌｧｲﾙの読込"));
    // Loading replaces every byte of the live table, including the fourth byte of each entry.
    EXPECT_EQ(Live(), other);

    CFileDialog::SetAnswerer([&](CFileDialog& d) {
        title = d.m_ofn.strTitle;
        return CFileDialog::Answer{IDOK, CString((dir / "saved.pal").c_str()), 1};
    });
    editor.SendMessage(WM_COMMAND, IDC_PALETTE_SAVE, 0);
    EXPECT_EQ(title, SJ("ﾊﾟﾚｯﾄﾌｧｲﾙの保存"));
    // Checks only that the file was written, not what it holds.
    EXPECT_TRUE(std::filesystem::exists(dir / "saved.pal"));
}

// The editor run from the picker's palette button, answered once it is up.
void AnswerEditor(std::function<void(CPaletteConfigDlg&)> answer, QTimer& timer) {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [answer, &timer]() {
        if (auto* editor = dynamic_cast<CPaletteConfigDlg*>(
                CWnd::FromWidget(QApplication::activeModalWidget()))) {
            // Stopped before answering, so that events handled during the answer cannot trigger a
            // second one.
            timer.stop();
            answer(*editor);
        }
    });
    timer.start();
}

// Two modal loops are nested here: the picker's script sends the button command, which returns
// only after the timer has answered the editor. The checks in the script thus run with the editor
// gone and the picker still open.
TEST_F(PaletteDialogTest, TheEditorFromThePickerKeepsItsEditsOnlyOnOk) {
    for (const int answer : {IDOK, IDCANCEL}) {
        // The OK round leaves the table full of 0x33, so the cancel round needs a fresh start to
        // compare with the built-in colours.
        ResetColourTable();
        QTimer timer;
        AnswerEditor(
            [answer](CPaletteConfigDlg& editor) {
                int columns = 0;
                int rows = 0;
                // Writes straight into the live table, as an edit does. Cancel therefore cannot
                // just skip storing: it has to put the former contents back.
                std::memset(GetColourTable(columns, rows), 0x33, kColourTableBytes);
                editor.SendMessage(WM_COMMAND, static_cast<WPARAM>(answer), 0);
            },
            timer);
        ScriptedPicker picker(&anchor);
        picker.script = [answer](ScriptedPicker& p) {
            p.SendMessage(WM_COMMAND, IDC_PALETTE_EDIT, 0);
            // The editor needed the mouse while it was open, so the picker must take the capture
            // back afterwards, or a click outside the popup would no longer cancel it.
            EXPECT_TRUE(HoldsTheMouse(p)) << answer;
            EXPECT_FALSE(p.IsEnded()) << "the picker stays open";
        };
        picker.DoModal();
        const auto& builtIn = BuiltInColourTable();
        // The picker itself ends with IDABORT in both rounds, so the edits depend on the editor's
        // answer alone.
        if (answer == IDOK) {
            EXPECT_EQ(Live(), std::vector<BYTE>(kColourTableBytes, 0x33));
        } else {
            EXPECT_EQ(Live(), std::vector<BYTE>(builtIn.begin(), builtIn.end()));
        }
    }
}

} // namespace
