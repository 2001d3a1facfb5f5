// What the sheet view does to whole labels: moving or copying one label's contents onto
// another, clearing a label, and moving the calendars of a label to another year and month.
#include "document/VexaroDoc.h"
#include "engine/ViewOrDisplayDC.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "view/CalendarDateShift.h"
#include "view/EditingPartKinds.h"
#include "view/VexaSheetView.h"

#include <ctime>
#include <vector>

namespace {

// A label's shape kind and size; a plain page has kind -1 and no size.
struct LabelShape {
    int kind = -1;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const LabelShape&) const = default;
};

LabelShape ShapeOf(const CVexaroDoc& doc, const CVxPartsList* page) {
    if (doc.form.IsFixedGrid()) {
        if (const CSheetFormItem* group = doc.GetLabelRecord(page)) {
            return {group->shape, group->labelWidth, group->labelHeight};
        }
    } else if (doc.form.IsFree()) {
        if (const CSheetFormFreeItem* label = doc.GetGridCellRecord(page)) {
            return {label->shape, label->labelWidth, label->labelHeight};
        }
    }
    return {};
}

bool Agreed(const CString& question) {
    return AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool HasContents(const CVxPartsList& page) {
    return !page.GetParts().IsEmpty() || page.HasBackground();
}

// The parts a date change works on: the selection, or every part when nothing is selected.
std::vector<CVxParts*> DatedPartsOf(CVxPartsList& page) {
    const CVxPartsPtrList& list =
        page.GetSelection().IsEmpty() ? page.GetParts() : page.GetSelection();
    std::vector<CVxParts*> parts;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        parts.push_back(list.GetNext(pos));
    }
    return parts;
}

} // namespace

bool CVexaSheetView::MoveOrCopyLabel(CVxPartsList* target, CVxPartsList* source, bool copy) {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr || target == nullptr || source == nullptr || target == source) {
        return false;
    }
    const bool same = ShapeOf(*doc, target) == ShapeOf(*doc, source);
    CString question;
    if (copy) {
        question =
            same
                ? "ﾗﾍﾞﾙをｺﾋﾟｰします。よろしいですか？"_sj
                : "ｺﾋﾟｰ先のﾗﾍﾞﾙｻｲｽﾞが異なっています。\nﾗﾍﾞﾙのﾚｲｱｳﾄが変わってしまいますが良いですか？"_sj;
    } else {
        question =
            same
                ? "ﾗﾍﾞﾙを移動します。よろしいですか？"_sj
                : "移動先のﾗﾍﾞﾙｻｲｽﾞが異なっています。\nﾗﾍﾞﾙのﾚｲｱｳﾄが変わってしまいますが良いですか？"_sj;
    }
    if (!Agreed(question)) {
        return false;
    }
    // What the target holds is lost by the copy: the user confirms that separately.
    if (HasContents(*target) && !Agreed(copy ? "ｺﾋﾟｰ先のﾗﾍﾞﾙはｸﾘｱされます。よろしいですか？"_sj
                                             : "移動先のﾗﾍﾞﾙはｸﾘｱされます。よろしいですか？"_sj)) {
        return false;
    }
    doc->CopyPageContents(target, source);
    if (!copy) {
        source->DeleteAll();
    }
    MarkModified();
    Invalidate(TRUE);
    return true;
}

void CVexaSheetView::ClearCurrentLabel() {
    if (m_page == nullptr || !Agreed("ﾗﾍﾞﾙを削除します。よろしいですか？"_sj)) {
        return;
    }
    m_page->DeleteAll();
    MarkModified();
    Invalidate(TRUE);
}

void CVexaSheetView::OnUpdateClearLabel(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_page != nullptr && HasContents(*m_page));
}

void CVexaSheetView::ChangeCalendarDates() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (kinds == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int year = local.tm_year + 1900;
    int month = local.tm_mon + 1;
    if (!kinds->AskYearAndMonth(year, month) || m_page == nullptr) {
        return;
    }
    const std::vector<CVxParts*> parts = DatedPartsOf(*m_page);
    if (parts.empty()) {
        return;
    }
    const CalendarShift shift = FindCalendarShift(*kinds, parts, year, month);
    ViewOrDisplayDC dc(&m_event);
    ApplyCalendarShift(*kinds, parts, shift, dc.Get());
    MarkModified();
    Invalidate(TRUE);
}

void CVexaSheetView::OnUpdateShiftDates(CCmdUI* pCmdUI) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    bool dated = false;
    if (kinds != nullptr && m_page != nullptr) {
        for (CVxParts* part : DatedPartsOf(*m_page)) {
            dated = dated || IsDatedPart(*part);
        }
    }
    pCmdUI->Enable(dated);
}

// A change of labels is a change of the design: closing asks to save it.
void CVexaSheetView::MarkModified() {
    if (CVexaroDoc* doc = GetDocument()) {
        doc->SetModifiedFlag(TRUE);
    }
}
