// The frame's text bar services on a started program: sizes shown and typed, the common style
// of the selected texts, faces and sizes applied to them (auto-sized ones refitted), and the
// document's defaults when nothing is selected.
#include "../text/DecoratedTextFixture.h"
#include "AppFixture.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "resources/ToolBarResources.h"
#include "view/VexaroView.h"

#include <cstring>

namespace {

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
    CVexaTextParts* AddText(int size, bool bold, bool autoSize = false) {
        CVexaTextParts* text = MakeText("飾り文字", 100, -300, 600, 200, size).release();
        text->m_decoration.style = bold ? 1 : 0;
        text->m_character.adjust = autoSize ? 1 : 0;
        page->AddPart(text);
        page->Select(text, 0);
        return text;
    }
    void ChooseSize(const char* typed) {
        CDecoBar& bar = Frame()->GetTextBar();
        bar.m_wndFontSize.SetCurSel(-1);
        bar.m_wndFontSize.SetWindowText(typed);
        Notify(bar.m_wndFontSize, CBN_SELCHANGE);
    }
    // As the bar passes its controls' notifications on to the frame.
    void Notify(CWnd& control, UINT code) {
        Frame()->SendMessage(WM_COMMAND,
                             MAKEWPARAM(static_cast<WORD>(control.GetDlgCtrlID()), code),
                             reinterpret_cast<LPARAM>(control.m_hWnd));
    }
    CString ShownSize() {
        CString text;
        Frame()->GetTextBar().m_wndFontSize.GetWindowText(text);
        return text;
    }

    CVexaroView* view = nullptr;
    CVxPartsList* page = nullptr;
};

TEST(TextBarSizes, ShownWithOneDecimalOnlyWhenNeededAndTypedWithinOneTo999Points) {
    EXPECT_EQ(CMainFrame::FormatTextSize(105), CString("10.5"));
    EXPECT_EQ(CMainFrame::FormatTextSize(120), CString("12"));
    struct Case {
        const char* typed;
        BOOL ok;
        int tenths;
    };
    for (const Case c : {Case{"10.5", TRUE, 105}, Case{"1", TRUE, 10}, Case{"999", TRUE, 9990},
                         Case{"10.59", TRUE, 105}, Case{"0.9", FALSE, 0}, Case{"999.1", FALSE, 0},
                         Case{"", FALSE, 0}, Case{"abc", FALSE, 0}, Case{"1e300", FALSE, 0},
                         Case{"nan", FALSE, 0}}) {
        int tenths = 0;
        EXPECT_EQ(CMainFrame::ParseTextSize(c.typed, &tenths), c.ok) << c.typed;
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
    view->SetSelectionTextSize(12.0);
    const double before = Width(*text);
    view->SetSelectionTextSize(36.0);
    EXPECT_EQ(text->m_decoration.size, 360);
    EXPECT_GT(Width(*text), before * 2) << "the frame follows the text";

    view->SetSelectionFontName("ＭＳ 明朝"_sj);
    EXPECT_STREQ(text->m_decoration.faceName, "ＭＳ 明朝"_sj.c_str());
}

TEST_F(TextBarServicesTest, FaceChosenWithNothingSelectedBecomesTheDocumentDefault) {
    CVexaTextParts* text = AddText(120, false);
    page->Deselect(nullptr);
    CFontComboBox& names = Frame()->GetTextBar().m_wndFontName;
    const int index = names.FindFont("ＭＳ 明朝"_sj);
    ASSERT_GE(index, 0);
    names.SetCurSel(index);
    Notify(names, CBN_SELCHANGE);
    EXPECT_STREQ(view->GetDocument()->textDefaults.decoration.faceName, "ＭＳ 明朝"_sj.c_str());
    EXPECT_STREQ(text->m_decoration.faceName, "ＭＳ ゴシック"_sj.c_str());
    ASSERT_GT(Frame()->m_recentFonts.GetSize(), 0);
    EXPECT_EQ(Frame()->m_recentFonts[Frame()->m_recentFonts.GetSize() - 1], "ＭＳ 明朝"_sj);

    // Dropping the list down puts the shown font and the recent ones on top.
    Notify(names, CBN_DROPDOWN);
    EXPECT_EQ(names.GetLeadingCount(), 1) << "the shown font is also the only recent one";
    EXPECT_EQ(names.GetCurSel(), 0);
}

} // namespace
