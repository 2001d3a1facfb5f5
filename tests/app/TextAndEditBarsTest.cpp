// The main frame's text and edit bars: created with the frame, titled, every tool button with
// its five pictures, the colour buttons outside the button array, and the font lists filled; the
// edit bar draws the tool in use checked.
#include "AppFixture.h"
#include "DrawnToolButton.h"
#include "app/DecoBar.h"
#include "app/EditBar.h"
#include "resources/ToolBarResources.h"

TEST_F(AppFixture, FrameCreatesTheTextAndEditBarsWithTheirButtons) {
    ASSERT_TRUE(Start());
    CDecoBar& text = Frame()->GetTextBar();
    CEditBar& edit = Frame()->GetEditBar();
    ASSERT_TRUE(text.GetSafeHwnd());
    ASSERT_TRUE(edit.GetSafeHwnd());
    CString title;
    text.GetWindowText(title);
    EXPECT_EQ(title, "文字"_sj);
    edit.GetWindowText(title);
    EXPECT_EQ(title, "編集"_sj);

    ASSERT_EQ(text.m_buttons.size(), 21u);
    ASSERT_EQ(edit.m_buttons.size(), 10u);
    for (CToolButtonBar* bar :
         {static_cast<CToolButtonBar*>(&text), static_cast<CToolButtonBar*>(&edit)}) {
        for (const auto& button : bar->m_buttons) {
            for (int look = CToolButton::kNormal; look <= CToolButton::kDisabled; ++look) {
                EXPECT_EQ(button->Look(look).GetImageCount(), 1)
                    << button->GetDlgCtrlID() << " look " << look;
            }
        }
    }
    EXPECT_EQ(edit.m_buttons[0]->Look(CToolButton::kHot).GetImageSize(), CSize(77, 25));
    EXPECT_EQ(text.m_buttons[0]->Look(CToolButton::kPressed).GetImageSize(), CSize(25, 24));
    EXPECT_TRUE(text.HasButton(ID_TEXT_BOLD));
    EXPECT_FALSE(text.HasButton(IDC_TEXT_COLOR)) << "colour buttons stay out of the array";
    for (CColorToolButton* colour :
         {&text.m_btnTextColor, &text.m_btnLineColor, &text.m_btnFillColor}) {
        for (int look = CToolButton::kNormal; look <= CToolButton::kDisabled; ++look) {
            EXPECT_EQ(colour->Look(look).GetImageCount(), 1) << "look " << look;
        }
        EXPECT_EQ(colour->m_rcSwatch, CRect(3, 14, 22, 20));
    }

    // The separators keep their size; the bar keeps equal margins round its controls.
    CRect rule;
    edit.GetDlgItem(1751)->GetWindowRect(&rule);
    EXPECT_EQ(rule.Size(), CSize(79, 2));
    EXPECT_EQ(edit.CalcFixedLayout(TRUE, FALSE), CSize(8 + 79 + 8, 12 + 296 + 12));

    EXPECT_GT(text.m_wndFontName.GetCount(), 0);
    EXPECT_EQ(text.m_wndFontName.GetLeadingCount(), 0);
    EXPECT_EQ(text.m_wndFontName.m_nItemHeight, 24);
    EXPECT_EQ(text.m_wndFontSize.GetCount(), 20) << "8 to 576 points";
}

TEST_F(AppFixture, TheEditBarDrawsTheToolInUseChecked) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CEditBar& edit = Frame()->GetEditBar();
    const auto drawnChecked = [&](UINT id) {
        Frame()->OnIdleUpdateCmdUI();
        return DrawnButton(edit, id) ==
               ButtonLook(edit, EditBarButtons(), id, CToolButton::kChecked);
    };
    struct Step {
        UINT command;
        UINT inUse;
        UINT idle;
    };
    // The select tool, the line tool, the rectangle tool, and back to the select tool.
    const Step steps[] = {
        {0, 32803, 32806}, {32806, 32806, 32803}, {32807, 32807, 32806}, {32803, 32803, 32807}};
    for (const Step& step : steps) {
        if (step.command != 0) {
            View()->SendMessage(WM_COMMAND, step.command, 0);
        }
        EXPECT_TRUE(drawnChecked(step.inUse)) << step.command;
        EXPECT_FALSE(drawnChecked(step.idle)) << step.command;
        EXPECT_EQ(DrawnButton(edit, step.idle),
                  ButtonLook(edit, EditBarButtons(), step.idle, CToolButton::kNormal))
            << step.command;
    }
}
