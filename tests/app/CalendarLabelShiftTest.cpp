// 年月の一括変更 on a month label in the running program: the label made through 挿入 ▸ 月 with
// its format and month chosen in the text settings sheet (自動サイズ調整 left off), then moved
// through the year-and-month dialog in the block editor or in the sheet view. A label that
// comes to show a longer text shows all of it, as a label made for that month does; one whose
// text gets shorter keeps its frame.
#include "AppFixture.h"
#include "calendar/InputYearDlg.h"
#include "calendar/VexaMonthParts.h"
#include "dialogs/FontInputPage.h"
#include "engine/VxPartsList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/InputYearDialogTemplate.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"

#include <string>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QListWidget>

namespace {

// Clicks a radio button of a dialog on its box, as a user does.
void ClickRadio(CWnd& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetWidget());
    ClickWidgetAt(*button, PointOnButton(*button, ButtonPart::Box));
}

std::string MonthText(int month) {
    return std::to_string(month) + "月";
}

class CalendarLabelShiftTest : public AppFixture {
protected:
    // 挿入 ▸ 月 with the format 「1月, 2月, …」 and the month clicked in the sheet as it is shown,
    // then OK; the new label.
    CVexaMonthParts* InsertMonthLabel(int month) {
        ModalAnswer<CPropertySheet> answer([month](CPropertySheet& sheet) {
            CPropertyPage* page = sheet.GetActivePage();
            auto* formats =
                qobject_cast<QListWidget*>(page->GetDlgItem(IDC_FONT_FORMAT)->GetWidget());
            ClickWidgetAt(*formats->viewport(), formats->visualItemRect(formats->item(1)).center());
            ClickRadio(*page, IDC_FONT_MONTH_FIRST + month - 1);
            ClickControl(sheet, IDOK);
        });
        View()->SendMessage(WM_COMMAND, ID_INSERT_MONTH, 0);
        EXPECT_EQ(answer.answered, 1) << "the text settings sheet did not open";
        return dynamic_cast<CVexaMonthParts*>(View()->GetCurrentBlock()->GetParts().GetHead());
    }
    static double Width(CVexaTextParts& label) {
        const DRect box = label.FrameBox();
        return box.right - box.left;
    }
    // The width of a label made for the month, taken away again.
    double MadeWidth(int month) {
        CVexaMonthParts* made = InsertMonthLabel(month);
        if (made == nullptr) {
            return 0.0;
        }
        const double width = Width(*made);
        EXPECT_STREQ(made->m_text, SJ(MonthText(month).c_str()));
        View()->GetCurrentBlock()->RemovePart(made, true);
        return width;
    }
    // 年月の一括変更 of the view to 2027 and the month, chosen in the dialog with the pointer.
    void ShiftTo(bool sheetView, int month) {
        ModalAnswer<CInputYearDlg> answer([month](CInputYearDlg& dialog) {
            dialog.SetDlgItemText(IDC_INPUT_YEAR, "2027");
            ClickRadio(dialog, IDC_INPUT_MONTH_FIRST + month - 1);
            ClickControl(dialog, IDOK);
        });
        if (sheetView) {
            Frame()->SendMessage(WM_COMMAND, ID_VIEW_SHEET, 0);
            ASSERT_NE(SheetView(), nullptr);
            SheetView()->SendMessage(WM_COMMAND, ID_SHEET_SHIFT_DATES, 0);
        } else {
            View()->SendMessage(WM_COMMAND, ID_CALENDAR_CHANGE_MONTH, 0);
        }
        EXPECT_EQ(answer.answered, 1);
    }
};

} // namespace

TEST_F(CalendarLabelShiftTest, AShiftedMonthLabelShowsItsWholeText) {
    const struct {
        const char* name;
        bool sheetView;
        int made;
        int shifted;
        const char* text;
    } cases[] = {
        {"January to November in the block editor", false, 1, 11, "11月"},
        {"January to December in the sheet view", true, 1, 12, "12月"},
        {"November to January in the block editor", false, 11, 1, "1月"},
        {"December to February in the sheet view", true, 12, 2, "2月"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start());
        RunFirstMessage();
        const double shiftedWidth = MadeWidth(c.shifted);
        CVexaMonthParts* label = InsertMonthLabel(c.made);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->m_character.adjust, 0) << "自動サイズ調整 is off";
        const double madeWidth = Width(*label);
        ShiftTo(c.sheetView, c.shifted);
        EXPECT_EQ(label->month, c.shifted);
        EXPECT_STREQ(label->m_text, SJ(c.text));
        if (shiftedWidth > madeWidth) {
            // As wide as a label made for the month, to a tenth of a millimetre and a half for
            // measures on another device context: not cut, not stretched.
            EXPECT_NEAR(Width(*label), shiftedWidth, 1.5) << "the frame does not fit the new text";
        } else {
            EXPECT_DOUBLE_EQ(Width(*label), madeWidth) << "a frame that holds the text stays";
        }
    }
}
