// The frame's text bar services on a started program: sizes shown and typed, the common style
// of the selected texts, faces and sizes applied to them (auto-sized ones refitted), and the
// document's defaults when nothing is selected.
#include "../text/DecoratedTextFixture.h"
#include "AppFixture.h"
#include "controls/PaletteDialog.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/ui/ResourceTables.h"
#include "resources/ToolBarResources.h"
#include "texteffects/ArtShared.h"
#include "texteffects/VxArtTextParts.h"
#include "view/VexaroView.h"

#include <cstring>
#include <string>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace {

// The width comes from the frame box, which an auto-sized text refits, so two calls round a size
// change show whether the frame followed it.
double Width(CVexaTextParts& text) {
    const DRect box = text.FrameBox();
    return box.right - box.left;
}

class TextBarServicesTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        view = Frame()->GetLayoutView();
        ASSERT_NE(view, nullptr);
        page = view->GetCurrentBlock();
        ASSERT_NE(page, nullptr);
    }
    // Sizes are in tenths of a point, so 120 is 12 points. Selecting adds to what is selected
    // already: three calls in a row leave three texts selected, and a test that wants one alone
    // has to deselect first.
    CVexaTextParts* AddText(int size, bool bold, bool autoSize = false) {
        CVexaTextParts* text = MakeText("飾り文字", 100, -300, 600, 200, size).release();
        // The whole style word is overwritten, so bit 1 (bold) is the only one that can be set.
        text->m_decoration.style = bold ? 1 : 0;
        text->m_character.adjust = autoSize ? 1 : 0;
        page->AddPart(text);
        page->Select(text, 0);
        return text;
    }
    // Plays a size typed into the box and then reported to the frame. The list selection is
    // cleared before the text is set, because clearing it afterwards would empty the box, and
    // because the box should hold typed text and not a chosen item.
    void ChooseSize(const char* typed) {
        CDecoBar& bar = Frame()->GetTextBar();
        bar.m_wndFontSize.SetCurSel(-1);
        bar.m_wndFontSize.SetWindowText(typed);
        Notify(bar.m_wndFontSize, CBN_SELCHANGE);
    }
    // As the bar passes its controls' notifications on to the frame.
    void Notify(CWnd& control, UINT code) {
        // Laid out as a control notification: the id in the low word, the code in the high word
        // and the control's handle in the other parameter.
        Frame()->SendMessage(WM_COMMAND,
                             MAKEWPARAM(static_cast<WORD>(control.GetDlgCtrlID()), code),
                             reinterpret_cast<LPARAM>(control.m_hWnd));
    }
    CString ShownSize() {
        CString text;
        Frame()->GetTextBar().m_wndFontSize.GetWindowText(text);
        return text;
    }

    // The size is in tenths of a point, as for decorated texts: 240 is shown as 24. Like AddText,
    // it adds the new part to the selection.
    CVxArtTextParts* AddArt(const char* face, std::uint16_t size, COLORREF colour) {
        auto* art = new CVxArtTextParts;
        art->m_scale = 254.0;
        std::strcpy(art->m_style.faceName, face);
        std::strcpy(art->m_style.text, "Art");
        // Both lengths are set by hand and must agree with the three letters copied above.
        art->m_style.charCount = art->m_style.textLength = 3;
        art->m_style.size = size;
        art->m_style.fillColour = colour;
        // Two opposite corners are enough for the box, here 400 wide and 200 high.
        const DPoint corners[2] = {{100, -600}, {500, -400}};
        art->SetPoints(corners, 2);
        page->AddPart(art);
        page->Select(art, 0);
        return art;
    }
    // Clicks the colour button; the popup that opens is answered with a click at that point
    // (a click outside its grid cancels).
    void PickColour(CColorToolButton& button, CPoint at) {
        // Notify does not return until the popup is answered, so the answer has to come from a
        // timer started beforehand. The cast lets the timer pass over ticks at which no palette
        // popup is the active modal window.
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            if (auto* popup = dynamic_cast<CPaletteDialog*>(
                    CWnd::FromWidget(QApplication::activeModalWidget()))) {
                // Stopped before the click, so that no later tick sends a second one.
                timer.stop();
                popup->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
            }
        });
        timer.start();
        Notify(button, BN_CLICKED);
    }
    // An empty result means that no face is selected in the list, which is what the bar shows when
    // the selected texts differ in face.
    CString ShownFace() {
        CFontComboBox& names = Frame()->GetTextBar().m_wndFontName;
        const char* face = names.GetFontName(names.GetCurSel());
        return names.GetCurSel() < 0 || face == nullptr ? CString() : CString(face);
    }

    CVexaroView* view = nullptr;
    CVxPartsList* page = nullptr;
};

// The palette's red entry (row 0, column 15) and a point outside its grid.
const CPoint kRedCell(4 + 15 * 16 + 8, 12);
// The red cell's x is 4 + 15 * 16 + 8 = 252, the middle of the sixteenth 16-wide column after a
// margin of 4. The point (2, 2) falls within that margin, so it hits no cell.
const CPoint kOutsideGrid(2, 2);

TEST(TextBarSizes, ShownWithOneDecimalOnlyWhenNeededAndTypedWithinOneTo999Points) {
    EXPECT_EQ(CMainFrame::FormatTextSize(105), CString("10.5"));
    EXPECT_EQ(CMainFrame::FormatTextSize(120), CString("12"));
    struct Case {
        const char* typed;
        BOOL ok;
        int tenths;
    };
    // Both ends of the range are accepted. Further decimals are cut off, not rounded: 10.59 gives
    // 105, where rounding would give 106. The last two inputs can be read as floating-point
    // values, yet must be refused because neither can be turned into an int of tenths.
    for (const Case c : {Case{"10.5", TRUE, 105}, Case{"1", TRUE, 10}, Case{"999", TRUE, 9990},
                         Case{"10.59", TRUE, 105}, Case{"0.9", FALSE, 0}, Case{"999.1", FALSE, 0},
                         Case{"", FALSE, 0}, Case{"abc", FALSE, 0}, Case{"1e300", FALSE, 0},
                         Case{"nan", FALSE, 0}}) {
        int tenths = 0;
        EXPECT_EQ(CMainFrame::ParseTextSize(c.typed, &tenths), c.ok) << c.typed;
        // The output is compared only on success; a refused text promises nothing about it.
        if (c.ok) {
            EXPECT_EQ(tenths, c.tenths) << c.typed;
        }
    }
}

TEST_F(TextBarServicesTest, TwoBoldOfThreeCheckBoldAndApplyingTogglesAll) {
    AddText(120, true);
    AddText(120, false);
    CVexaTextParts* third = AddText(120, true);
    int state = 0;
    // A mixed selection, two bold and one plain, is reported as bold, and the same call checks the
    // button.
    Frame()->UpdateBoldButton(page, &state);
    EXPECT_EQ(state, 1);
    CDecoBar& bar = Frame()->GetTextBar();
    EXPECT_TRUE(bar.IsButtonChecked(ID_TEXT_BOLD));

    // The button was on: applying turns bold off everywhere.
    EXPECT_TRUE(Frame()->ApplyBold(page, &view->GetEvent(), &state));
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(bar.IsButtonChecked(ID_TEXT_BOLD));
    EXPECT_EQ(third->m_decoration.style & 1, 0);
    EXPECT_FALSE(Frame()->ApplyBold(nullptr, nullptr, &state)) << "no page, nothing done";

    // Alignment 2 is right. The call also moves the check among the alignment buttons, so the left
    // one must end up off.
    EXPECT_TRUE(Frame()->ApplyAlignment(0, page, &view->GetEvent(), 2));
    int alignment = -1;
    EXPECT_TRUE(CMainFrame::GetCommonAlignment(page, &alignment));
    EXPECT_EQ(alignment, 2);
    EXPECT_TRUE(bar.IsButtonChecked(ID_ALIGN_RIGHT));
    EXPECT_FALSE(bar.IsButtonChecked(ID_ALIGN_LEFT));
}

TEST_F(TextBarServicesTest, SizeBoxAppliesValidSizesAndRestoresTheShownOne) {
    CVexaTextParts* text = AddText(105, false);
    Frame()->UpdateTextBar();
    EXPECT_EQ(ShownSize(), CString("10.5"));
    // Each value lies just outside the range. A refusal has to leave the text alone and also
    // replace the typed text in the box with the size still in force.
    for (const char* refused : {"0.9", "999.1"}) {
        ChooseSize(refused);
        EXPECT_EQ(text->m_decoration.size, 105) << refused;
        EXPECT_EQ(ShownSize(), CString("10.5")) << refused;
    }
    ChooseSize("24");
    EXPECT_EQ(text->m_decoration.size, 240);
}

TEST_F(TextBarServicesTest, NewSizeAndFaceRefitAnAutoSizedText) {
    CVexaTextParts* text = AddText(120, false, true);
    // This call takes points, while the text stores tenths, so 36.0 below becomes 360. Setting 12
    // points first makes the width measured next a refitted one and not the width the text was
    // created with.
    view->SetSelectionTextSize(12.0);
    const double before = Width(*text);
    view->SetSelectionTextSize(36.0);
    EXPECT_EQ(text->m_decoration.size, 360);
    // The size grows threefold, but only a doubling is asked for, so the check does not depend on
    // exact glyph widths.
    EXPECT_GT(Width(*text), before * 2) << "the frame follows the text";

    view->SetSelectionFontName("ＭＳ 明朝"_sj);
    EXPECT_STREQ(text->m_decoration.faceName, "ＭＳ 明朝"_sj.c_str());
}

TEST_F(TextBarServicesTest, FaceChosenWithNothingSelectedBecomesTheDocumentDefault) {
    CVexaTextParts* text = AddText(120, false);
    // Passing null clears the whole selection. The text stays on the page, which lets the test
    // show that its face is left alone.
    page->Deselect(nullptr);
    CFontComboBox& names = Frame()->GetTextBar().m_wndFontName;
    const int index = names.FindFont("ＭＳ 明朝"_sj);
    ASSERT_GE(index, 0);
    names.SetCurSel(index);
    Notify(names, CBN_SELCHANGE);
    EXPECT_STREQ(view->GetDocument()->textDefaults.decoration.faceName, "ＭＳ 明朝"_sj.c_str());
    EXPECT_STREQ(text->m_decoration.faceName, "ＭＳ ゴシック"_sj.c_str());
    ASSERT_GT(Frame()->m_recentFonts.GetSize(), 0);
    // The newest face is looked for at the end of the recent list.
    EXPECT_EQ(Frame()->m_recentFonts[Frame()->m_recentFonts.GetSize() - 1], "ＭＳ 明朝"_sj);

    // Dropping the list down puts the shown font and the recent ones on top.
    Notify(names, CBN_DROPDOWN);
    EXPECT_EQ(names.GetLeadingCount(), 1) << "the shown font is also the only recent one";
    EXPECT_EQ(names.GetCurSel(), 0);
}

TEST_F(TextBarServicesTest, ArtTextsMergeIntoWhatTheBarShows) {
    const COLORREF red = RGB(255, 0, 0);
    const CString gothic = "ＭＳ ゴシック"_sj;
    const CString mincho = "ＭＳ 明朝"_sj;
    // An empty face, an empty size and a colour of -1 are what the bar is expected to show when
    // the selected texts disagree.
    struct Case {
        const char* what;
        int decoratedSize; // 0 for none
        const char* artFace;
        std::uint16_t artSize;
        COLORREF artColour;
        CString face;
        CString size;
        COLORREF colour;
    } cases[] = {
        {"art text alone", 0, mincho.c_str(), 240, red, mincho, "24", red},
        {"agreeing with a decorated text", 120, gothic.c_str(), 120, RGB(0, 0, 0), gothic, "12",
         RGB(0, 0, 0)},
        {"differing from a decorated text", 120, mincho.c_str(), 105, red, "", "",
         static_cast<COLORREF>(-1)},
        {"a half-point art size", 0, gothic.c_str(), 105, red, gothic, "10.5", red},
    };
    for (const Case& c : cases) {
        // Parts from earlier rounds stay on the page, so they must be deselected or they would be
        // merged into this case too.
        page->Deselect(nullptr);
        if (c.decoratedSize > 0) {
            AddText(c.decoratedSize, false);
        }
        AddArt(c.artFace, c.artSize, c.artColour);
        Frame()->UpdateTextBar();
        EXPECT_EQ(ShownFace(), c.face) << c.what;
        EXPECT_EQ(ShownSize(), c.size) << c.what;
        EXPECT_EQ(Frame()->GetTextBar().m_btnTextColor.m_color, c.colour) << c.what;
    }
}

TEST_F(TextBarServicesTest, ColourButtonsApplyToTheSelectionOrBecomeTheDocumentDefaults) {
    const COLORREF red = RGB(255, 0, 0);
    CDecoBar& bar = Frame()->GetTextBar();
    CVexaTextParts* text = AddText(120, false);
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar.m_btnTextColor.IsWindowEnabled());
    PickColour(bar.m_btnTextColor, kOutsideGrid);
    EXPECT_EQ(text->m_decoration.letterFill.colour1, RGB(0, 0, 0)) << "cancelled";
    PickColour(bar.m_btnTextColor, kRedCell);
    EXPECT_EQ(text->m_decoration.letterFill.colour1, red);
    EXPECT_EQ(bar.m_btnTextColor.m_color, red);

    page->Deselect(nullptr);
    CVexaroDoc* doc = view->GetDocument();
    // Noted before the line and fill colours are picked, to show below that neither of them
    // reaches the default text colour.
    const COLORREF defaultText = doc->textDefaults.decoration.letterFill.colour1;
    PickColour(bar.m_btnLineColor, kRedCell);
    PickColour(bar.m_btnFillColor, kRedCell);
    EXPECT_EQ(doc->figureDefaults.line.colour, red);
    EXPECT_EQ(doc->figureDefaults.fill.colour1, red);
    EXPECT_EQ(doc->figureDefaults.fill.gradient.colours[0], red) << "the stop at the start";
    EXPECT_EQ(doc->textDefaults.decoration.letterFill.colour1, defaultText);
    EXPECT_EQ(bar.m_btnFillColor.m_color, red);

    bar.m_btnTextColor.m_color = RGB(1, 2, 3);
    page->Select(text, 0);
    text->SetLocked(1);
    // The colour button is enabled or greyed in the idle pass, so the lock shows only after it has
    // run.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_FALSE(bar.m_btnTextColor.IsWindowEnabled()) << "a locked part in the selection";
}

TEST_F(TextBarServicesTest, EnterInTheSizeBoxAppliesTheTypedSize) {
    CVexaTextParts* text = AddText(120, false);
    CComboBox& sizes = Frame()->GetTextBar().m_wndFontSize;
    auto* edit = sizes.GetWidget()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The order matters: the two refused sizes must leave the text at 120, and only then does 10.5
    // change it to 105.
    for (const auto& [typed, expected] :
         {std::pair{"0.9", 120}, std::pair{"999.1", 120}, std::pair{"10.5", 105}}) {
        sizes.SetCurSel(-1);
        sizes.SetWindowText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        EXPECT_EQ(text->m_decoration.size, expected) << typed;
    }
    EXPECT_EQ(ShownSize(), CString("10.5"));
}

// A size chosen from the list, undone, then a size out of range typed over it: the typed text
// is what the box judges, so it is refused with its range and the undone size is not brought back.
TEST_F(TextBarServicesTest, ATypedSizeOutOfRangeIsRefusedWithItsRangeNotTheItemChosenBefore) {
    CVexaTextParts* text = AddText(120, false);
    CComboBox& sizes = Frame()->GetTextBar().m_wndFontSize;
    sizes.SetCurSel(sizes.FindStringExact(-1, "20"));
    Notify(sizes, CBN_SELCHANGE);
    ASSERT_EQ(text->m_decoration.size, 200);
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
    // The part is fetched again from the selection, since undo may have put another object in the
    // place of the one held so far.
    text = dynamic_cast<CVexaTextParts*>(page->GetSelection().GetHead());
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->m_decoration.size, 120);
    EXPECT_EQ(ShownSize(), CString("12"));

    auto* edit = sizes.GetWidget()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // With the old text selected, the first digit replaces it; otherwise the digits would be added
    // to the 12 already there.
    edit->selectAll();
    for (const char digit : std::string("9999")) {
        // Each event carries its character as text, because a line edit inserts the event's text
        // and not its key code.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier,
                      QString(QChar(digit)));
        QCoreApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(sizes.GetCurSel(), -1) << "a typed text that is no item";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);

    EXPECT_EQ(text->m_decoration.size, 120);
    EXPECT_EQ(ShownSize(), CString("12"));
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "nothing changed, so nothing to undo";
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0], SJ("フォントサイズは 1.0 ～ 999.0 の間で指定してください"));
}

TEST_F(TextBarServicesTest, AFontChangeRefillsTheBarsLists) {
    CDecoBar& bar = Frame()->GetTextBar();
    // Both lists are emptied first, so what is found afterwards can only come from the font change
    // message.
    bar.m_wndFontName.ResetContent();
    bar.m_wndFontSize.ResetContent();
    Frame()->SendMessage(WM_FONTCHANGE, 0, 0);
    EXPECT_GE(bar.m_wndFontName.FindFont("ＭＳ ゴシック"_sj), 0);
    EXPECT_EQ(bar.m_wndFontSize.GetCount(), 20);
}

TEST_F(TextBarServicesTest, CtrlLLocksInTheLayoutView) {
    bool found = false;
    for (const ACCEL& a : FindAcceleratorResource(IDR_MAINFRAME)) {
        // The flags are compared for equality, so an entry that also needs Shift or Alt does not
        // count.
        if (a.key == 'L' && a.fVirt == (FVIRTKEY | FCONTROL)) {
            EXPECT_EQ(a.cmd, ID_LOCK_KEY);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    CVexaTextParts* text = AddText(120, false);
    // The command goes to the frame, which passes it on to the active view, so the layout view has
    // to be that view.
    Frame()->SetActiveView(view);
    Frame()->SendMessage(WM_COMMAND, ID_LOCK_KEY, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(text->IsLocked());
}

} // namespace
