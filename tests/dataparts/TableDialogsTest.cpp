// The table page and the cell and ruled-line dialogs: counts and widths refused with their
// messages, mixed values shown as mixed and handed back unchanged, and the groups that follow
// the fill box and the line styles.
#include "controls/PaletteDialog.h"
#include "dataparts/HyouCellDialog.h"
#include "dataparts/HyouInfoPage.h"
#include "dataparts/HyouKeisenDialog.h"
#include "dataparts/TableSheet.h"
#include "dataparts/VxTableParts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "resources/TableDialogTemplates.h"
#include "support/MessageRecorder.h"
#include "support/PointerClick.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace {

// Answers the colour picker once it is up: with colour, or cancelled when colour is -1.
void AnswerPicker(QTimer& timer, COLORREF colour) {
    // The picker runs its own modal loop inside the click that opens it, so the test cannot go on
    // until something closes it. This timer fires within that loop and looks every 5 ms for the
    // dialog. It is captured by reference and must outlive the click.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&timer, colour]() {
        if (auto* picker = dynamic_cast<CPaletteDialog*>(
                CWnd::FromWidget(QApplication::activeModalWidget()))) {
            // Stopped first, so that a further tick cannot answer the same picker twice.
            timer.stop();
            // The colour is set even when cancelling, so the caller has to go by the dialog's
            // result and not by m_color.
            picker->m_color = colour;
            picker->EndDialog(colour == static_cast<COLORREF>(-1) ? IDCANCEL : IDOK);
        }
    });
    timer.start();
}

const std::string kCountMessage = "行数は1～64,列数は1～64の範囲で指定して下さい。";
const std::string kWidthMessage = "線の幅は0～50の範囲で指定して下さい。";

// Holds no window of its own: a test creates its dialog without a modal loop, works it by
// messages, and destroys it. The recorder takes the message boxes, which would otherwise wait for
// an answer.
class TableDialogsTest : public ::testing::Test {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static CString Text(CWnd& w, int id) {
        CString s;
        w.GetDlgItemText(id, s);
        return s;
    }
    static bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Sends just the command that a click causes and does not press the widget, so any change of a
    // check box after it comes from the dialog's own handler.
    static void Click(CWnd& w, int id) {
        w.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(w.GetDlgItem(id)->m_hWnd));
    }
    // Chooses a style as the user does, with the list's notification.
    static void ChooseStyle(CWnd& w, int id, int style) {
        auto* combo = static_cast<CComboBox*>(w.GetDlgItem(id));
        combo->SetCurSel(style);
        // The selection is set silently, so this notification is what makes the width and colour
        // controls follow the style.
        w.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->m_hWnd));
    }

    MessageRecorder messages;
};

// The page of a sheet, shown; the sheet is destroyed with the fixture's page.
class InfoPageTest : public TableDialogsTest {
protected:
    void Open() {
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
    }
    // The sheet goes first, so that the base class then delivers the deletions it has put off.
    void TearDown() override {
        sheet.DestroyWindow();
        TableDialogsTest::TearDown();
    }
    CHyouInfoPage page;
    CPropertySheet sheet{"表罫線"};
};

TEST_F(InfoPageTest, CountsOutsideOneToSixtyFourAreRefusedAndTheRecordKeepsItsCounts) {
    Open();
    // Both ends of the range are tried from both sides: 0 and 65 fail, 1 and 64 pass. An empty
    // edit is refused like a count out of range.
    const struct {
        const char* rows;
        const char* cols;
        bool taken;
    } cases[] = {{"0", "3", false},  {"65", "3", false}, {"3", "65", false}, {"", "2", false},
                 {"64", "64", true}, {"1", "1", true},   {"3", "5", true}};
    for (const auto& c : cases) {
        messages.texts.clear();
        // Back to the default of two rows for each case, so that a refused page can be seen to
        // have left the record alone.
        page.record = DefaultHyouAttrRecord();
        page.SetDlgItemText(IDC_HYOU_ROWS, c.rows);
        page.SetDlgItemText(IDC_HYOU_COLS, c.cols);
        EXPECT_EQ(page.OnKillActive() != 0, c.taken) << c.rows << " x " << c.cols;
        if (c.taken) {
            EXPECT_TRUE(messages.texts.empty());
            EXPECT_EQ(page.record.rows, std::atoi(c.rows));
            EXPECT_EQ(page.record.cols, std::atoi(c.cols));
            // The cell count has to follow the two counts, so 3 by 5 must give 15.
            EXPECT_EQ(page.record.cellCount, page.record.rows * page.record.cols);
        } else {
            EXPECT_EQ(messages.texts, std::vector<std::string>{kCountMessage});
            EXPECT_EQ(page.record.rows, 2);
        }
    }
}

TEST_F(InfoPageTest, AWideLineIsRefusedOnlyWhileItShows) {
    Open();
    // Style 0 draws no line, so its width is not checked, and 51 is even stored. For a visible
    // style 50 is the last width taken.
    const struct {
        int style;
        const char* width;
        bool taken;
    } cases[] = {{1, "51", false}, {2, "51", false}, {0, "51", true}, {1, "50", true}};
    for (const auto& c : cases) {
        messages.texts.clear();
        page.record = DefaultHyouAttrRecord();
        // No notification is sent here; the page reads the style from the list when it is left.
        static_cast<CComboBox*>(page.GetDlgItem(IDC_HYOU_FRAME_STYLE))->SetCurSel(c.style);
        page.SetDlgItemText(IDC_HYOU_FRAME_WIDTH, c.width);
        EXPECT_EQ(page.OnKillActive() != 0, c.taken) << c.style << " " << c.width;
        if (c.taken) {
            EXPECT_EQ(page.record.outerLine.style, c.style);
            EXPECT_EQ(page.record.outerLine.width, std::atoi(c.width));
        } else {
            EXPECT_EQ(messages.texts, std::vector<std::string>{kWidthMessage});
            EXPECT_EQ(page.record.outerLine.width, 0.0);
        }
    }
}

TEST_F(InfoPageTest, TheRecordFillsTheControlsAndTheGroupsFollowFillAndStyles) {
    // The record is filled before Open because the controls take their values when the page is
    // created.
    page.record.rows = 3;
    page.record.cols = 4;
    page.record.outerLine.style = 0;
    // Widths are shown as whole numbers and cut, so 7.9 reads 7.
    page.record.outerLine.width = 7.9;
    // The marker for lines that differ. It shows as a list without a selection and an empty width,
    // and both must turn back into the markers when the page is left.
    page.record.innerLine.style = kHyouMixedStyle;
    page.record.innerLine.width = kHyouMixedWidth;
    page.record.defaultFill.type = 1;
    Open();
    EXPECT_EQ(Text(page, IDC_HYOU_ROWS), CString("3"));
    EXPECT_EQ(Text(page, IDC_HYOU_COLS), CString("4"));
    EXPECT_EQ(Text(page, IDC_HYOU_FRAME_WIDTH), CString("7"));
    EXPECT_EQ(Text(page, IDC_HYOU_LINE_WIDTH), CString(""));
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_HYOU_FILL), 1u);
    EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(IDC_HYOU_LINE_STYLE))->GetCurSel(), -1);
    EXPECT_TRUE(Enabled(page, IDC_HYOU_FILL_COLOUR));
    EXPECT_FALSE(Enabled(page, IDC_HYOU_FRAME_WIDTH)) << "no frame line";
    EXPECT_TRUE(Enabled(page, IDC_HYOU_LINE_WIDTH)) << "a mixed style can still be set";

    // The frame and fill groups were checked as loaded; from here on they must follow what the
    // user changes.
    Click(page, IDC_HYOU_FILL);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_HYOU_FILL), 0u);
    EXPECT_FALSE(Enabled(page, IDC_HYOU_FILL_COLOUR));

    ChooseStyle(page, IDC_HYOU_FRAME_STYLE, 3);
    EXPECT_TRUE(Enabled(page, IDC_HYOU_FRAME_WIDTH));

    // Leaving the page carries the controls into the record; until then the changes above were
    // visible only in the window.
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.record.defaultFill.type, 0);
    EXPECT_EQ(page.record.outerLine.style, 3);
    EXPECT_EQ(page.record.innerLine.style, kHyouMixedStyle) << "left unchosen, kept";
    EXPECT_EQ(page.record.innerLine.width, kHyouMixedWidth);
}

TEST_F(TableDialogsTest, TheCellDialogKeepsMixedFillsUntilTheBoxIsClicked) {
    // Runs once without and once with the click. Untouched, the box must hand the marker back, so
    // that cells with different fills keep them.
    for (const bool click : {false, true}) {
        CHyouCellDialog dialog;
        dialog.record.defaultFill.type = kHyouMixedFill;
        ASSERT_TRUE(dialog.Create(IDD_HYOU_CELL));
        // 2 is the third state of a check box, neither on nor off.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_HYOU_FILL), 2u);
        EXPECT_TRUE(Enabled(dialog, IDC_HYOU_FILL_COLOUR));
        if (click) {
            Click(dialog, IDC_HYOU_FILL);
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_HYOU_FILL), 0u) << "mixed clears";
        }
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(dialog.record.defaultFill.type, click ? 0 : kHyouMixedFill);
        dialog.DestroyWindow();
    }
}

// The fill box as a user gives it a click (the pointer on the box or on its text, or Space),
// in the sheet's page and in the cell dialog: an empty box is checked and its colour offered,
// a checked or mixed one cleared, and what it shows is what the table gets.
TEST_F(TableDialogsTest, AClickOnTheFillBoxTurnsTheFillOverAndTheTableGetsIt) {
    // These go through the real widget, unlike the Click helper. If both the widget and the
    // dialog's handler turned the box over, it would end where it began, and a command sent by
    // hand would not show that.
    const std::pair<const char*, std::function<void(QAbstractButton&)>> ways[] = {
        {"the pointer on the box",
         [](QAbstractButton& box) { ClickWidgetAt(box, PointOnButton(box, ButtonPart::Box)); }},
        {"the pointer on the text",
         [](QAbstractButton& box) { ClickWidgetAt(box, PointOnButton(box, ButtonPart::Text)); }},
        {"Space",
         [](QAbstractButton& box) {
             box.setFocus();
             // A button reacts to Space on release, so the press alone would change nothing.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
             QCoreApplication::sendEvent(&box, &press);
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
             QCoreApplication::sendEvent(&box, &release);
         }},
    };
    // The state shown and the value stored are listed apart, so a box that looks right but stores
    // something else still fails. The mixed start is tried in the cell dialog.
    const struct {
        bool page;
        int fill;
        UINT shown;
        int stored;
    } cases[] = {
        {true, 0, BST_CHECKED, 1},
        {true, 1, BST_UNCHECKED, 0},
        {false, 0, BST_CHECKED, 1},
        {false, 1, BST_UNCHECKED, 0},
        {false, kHyouMixedFill, BST_UNCHECKED, 0},
    };
    for (const auto& c : cases) {
        for (const auto& [way, click] : ways) {
            SCOPED_TRACE(std::string(c.page ? "page" : "cell dialog") + " from " +
                         std::to_string(c.fill) + " by " + way);
            // New windows for each pairing of case and way, since a click leaves the box changed.
            CHyouInfoPage page;
            CPropertySheet sheet("表罫線");
            CHyouCellDialog cells;
            // Lets the click and the checks below be written once for both windows.
            CWnd* dialog = &cells;
            if (c.page) {
                page.record = DefaultHyouAttrRecord();
                page.record.defaultFill.type = c.fill;
                sheet.AddPage(&page);
                ASSERT_TRUE(sheet.Create());
                dialog = &page;
            } else {
                cells.record = DefaultHyouAttrRecord();
                cells.record.defaultFill.type = c.fill;
                ASSERT_TRUE(cells.Create(IDD_HYOU_CELL));
            }
            click(*qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDC_HYOU_FILL)->GetWidget()));
            EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_HYOU_FILL), c.shown);
            EXPECT_EQ(Enabled(*dialog, IDC_HYOU_FILL_COLOUR), c.shown == BST_CHECKED);
            if (c.page) {
                // The page hands over its values when it is left, the cell dialog when OK is sent.
                ASSERT_TRUE(page.OnKillActive());
                EXPECT_EQ(page.record.defaultFill.type, c.stored);
                sheet.DestroyWindow();
            } else {
                cells.SendMessage(WM_COMMAND, IDOK, 0);
                EXPECT_EQ(cells.record.defaultFill.type, c.stored);
                cells.DestroyWindow();
            }
        }
    }
}

TEST_F(TableDialogsTest, AColourChosenInThePickerGoesIntoItsLineOrFill) {
    CHyouCellDialog dialog;
    // COLORREF keeps red in the low byte, so this is pure red, and the answer 0x00FF00 is green.
    dialog.record.outerLine.colour = 0x0000FF;
    dialog.record.innerLine.colour = kHyouMixedColour;
    dialog.record.defaultFill.type = 1;
    ASSERT_TRUE(dialog.Create(IDD_HYOU_CELL));
    EXPECT_EQ(dialog.fields.frame.colourButton.m_color, 0x0000FFu);
    EXPECT_EQ(dialog.fields.inner.colourButton.m_color, kHyouMixedColour) << "no swatch";
    // The three buttons each belong to a different line or fill, so a colour stored in the wrong
    // place would show. The middle pick is cancelled.
    const struct {
        int button;
        COLORREF answer;
    } picks[] = {{IDC_HYOU_FRAME_COLOUR, 0x00FF00},
                 {IDC_HYOU_LINE_COLOUR, static_cast<COLORREF>(-1)},
                 {IDC_HYOU_FILL_COLOUR, 0x123456}};
    for (const auto& p : picks) {
        QTimer timer;
        AnswerPicker(timer, p.answer);
        // Returns only after the timer has closed the picker, so the next round starts with no
        // dialog open.
        Click(dialog, p.button);
    }
    // The colour is in the record straight after the picker closes; OK has not been sent.
    EXPECT_EQ(dialog.record.outerLine.colour, 0x00FF00u);
    EXPECT_EQ(dialog.fields.frame.colourButton.m_color, 0x00FF00u);
    EXPECT_EQ(dialog.record.innerLine.colour, kHyouMixedColour) << "cancelled: kept";
    EXPECT_EQ(dialog.record.defaultFill.colour1, 0x123456u);
    dialog.DestroyWindow();
}

TEST_F(TableDialogsTest, TheRuledLineDialogRefusesAWideVisibleLineAndStoresTheRest) {
    CHyouKeisenDialog dialog;
    dialog.attr.style = 2;
    dialog.attr.width = 3.0;
    ASSERT_TRUE(dialog.Create(IDD_HYOU_KEISEN));
    EXPECT_EQ(Text(dialog, IDC_HYOU_LINE_WIDTH), CString("3"));
    dialog.SetDlgItemText(IDC_HYOU_LINE_WIDTH, "51");
    // Refused because style 2 is visible. The dialog stays open with 51 still in its edit, which
    // the second half of the test relies on.
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{kWidthMessage});
    EXPECT_EQ(dialog.attr.width, 3.0);

    ChooseStyle(dialog, IDC_HYOU_LINE_STYLE, 0);
    EXPECT_FALSE(Enabled(dialog, IDC_HYOU_LINE_WIDTH));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.attr.style, 0);
    // The same 51 is now accepted, since style 0 draws nothing. The edit is disabled but still
    // read.
    EXPECT_EQ(dialog.attr.width, 51.0);
    dialog.DestroyWindow();
}

} // namespace

namespace {

TEST_F(TableDialogsTest, OkOnTheSheetMakesATableOfThePagesCountsAndCancelNone) {
    for (const INT_PTR answer : {IDOK, IDCANCEL}) {
        // Takes the place of the user while the sheet would be modal, and returns the answer that
        // closes it. The earlier answerer comes back from the call and is restored once the sheet
        // is done.
        auto old = CPropertySheet::SetAnswerer([answer](CPropertySheet& sheet) {
            auto* page = static_cast<CHyouInfoPage*>(sheet.GetPage(0));
            page->SetDlgItemText(IDC_HYOU_ROWS, "3");
            page->SetDlgItemText(IDC_HYOU_COLS, "5");
            // OnKillActive both checks the edits and moves them into the page's record, so it has
            // to succeed before OK is answered. On cancel it is not called at all.
            return answer == IDOK && page->OnKillActive() ? IDOK : IDCANCEL;
        });
        const std::unique_ptr<CVxHyouParts> table = NewTableFromSheet();
        CPropertySheet::SetAnswerer(old);
        if (answer == IDCANCEL) {
            // A cancelled sheet gives a null pointer, so callers must test the result before using
            // it.
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetRows(), 3);
        EXPECT_EQ(table->GetCols(), 5);
        DPoint c[4];
        table->GetFrameCorners(c, 0.0);
        // Corners 0 and 2 lie opposite each other, so their distance gives both sides of a new
        // table, 254 by 254 whatever the counts. The absolute value leaves open which corner comes
        // first.
        EXPECT_NEAR(std::abs(c[2].x - c[0].x), 254.0, 1e-9);
        EXPECT_NEAR(std::abs(c[2].y - c[0].y), 254.0, 1e-9);
    }
}

TEST_F(TableDialogsTest, NewCountsResizeATableAndLeaveItsLooksAsTheyWere) {
    HyouAttrRecord look = DefaultHyouAttrRecord();
    look.outerLine.style = 2;
    CVxHyouParts table;
    table.Create(look, DPoint{254.0, 254.0});

    // With the counts unchanged, the page's record is applied for its looks, and the frame style
    // goes from 2 to 3.
    HyouAttrRecord sameCounts = look;
    sameCounts.outerLine.style = 3;
    ApplyTablePageRecord(table, sameCounts);
    EXPECT_EQ(table.GetHeader().outerLine.style, 3);

    HyouAttrRecord newCounts = look;
    newCounts.rows = 4;
    // Four rows of two columns; the count has to agree with the rows and columns.
    newCounts.cellCount = 8;
    // A style the table must not take over. With new counts the table is resized and its lines
    // stay, so the 3 from the step before is still expected.
    newCounts.outerLine.style = 0;
    ApplyTablePageRecord(table, newCounts);
    EXPECT_EQ(table.GetRows(), 4);
    EXPECT_EQ(table.GetHeader().outerLine.style, 3) << "the page's lines are not applied";
}

} // namespace
