// The block editor view's calendar commands: calendars and their year and month labels put into
// the block, the year and month of many calendars changed at once, and one calendar's look
// copied to others.
#include "calendar/CalendarDates.h"
#include "document/VexaroDoc.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "platform/ui/CmdUI.h"
#include "view/CalendarDateShift.h"
#include "view/CalendarPlacement.h"
#include "view/EditingPartKinds.h"
#include "view/InsertPartKinds.h"
#include "view/ToolSupport.h"
#include "view/VexaroView.h"

#include <utility>
#include <vector>

// Works on the selection throughout: ResetForInsert empties it, each new calendar is selected as
// it is added, and the centring or ArrangeCalendars then moves whatever is selected. BeforeModify
// is called only after the last early return, so a cancelled sheet or an unusable start leaves the
// block as it was.
void CVexaroView::OnInsertCalendar() {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    ResetForInsert();
    const int n = insert->OpenCalendarSheet();
    if (n <= 0) {
        return;
    }
    // Every start is worked out first: a week without a valid first day makes no calendar.
    const CalendarStart first = insert->GetSheetCalendarStart();
    std::vector<CalendarStart> starts(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Each start is stepped from the first one by k, not from its neighbour, and k = 0 sends
        // the first start through the same check.
        if (!StepCalendarStart(first, k, starts[static_cast<size_t>(k)])) {
            return;
        }
    }
    const DPoint cell = doc->GetCellSize(m_block);
    const CalendarGrid grid = ChooseCalendarGrid(n, cell.x, cell.y);
    m_event.BeforeModify();
    int made = 0;
    for (const CalendarStart& start : starts) {
        CVxParts* calendar = insert->NewCalendarFromSheet(start);
        // A calendar that could not be made is skipped, and made, not n, decides below between
        // centring and the grid.
        if (calendar == nullptr) {
            continue;
        }
        // The corner must lie at 0,0 because ArrangeCalendars moves by the full distance from
        // there to the grid place.
        const DPoint corners[2] = {{0.0, 0.0}, {grid.size, grid.size}};
        calendar->SetPoints(corners, 2);
        calendar->UpdateDrawPoints();
        calendar->RestoreStandardRatio();
        m_block->AddPart(calendar);
        m_block->Select(calendar, 0);
        ShowInObjectList(calendar, 1);
        ++made;
    }
    if (m_pDocument != nullptr) {
        // The null sender means that this view gets the update as well.
        m_pDocument->UpdateAllViews(nullptr, 3, nullptr);
    }
    // ArrangeCalendars calls BeforeModify itself, so the placing stays between SaveState and
    // RestoreState.
    m_event.SaveState();
    if (made == 1) {
        OnCentre(ID_CENTRE_HORIZONTAL);
        OnCentre(ID_CENTRE_VERTICAL);
    } else if (made > 1) {
        ArrangeCalendars(made, grid.columns, grid.rows, grid.size);
    }
    m_event.RestoreState();
    Invalidate(TRUE);
    SelectionChanged();
}

void CVexaroView::ArrangeCalendars(int n, int c, int r, double s) {
    if (m_block == nullptr || c <= 0 || r <= 0) {
        return;
    }
    m_event.BeforeModify();
    // The grid is centred on the cell; the calendars were made with their corner at its origin.
    const DRect cell = GetCellRect();
    const DPoint centre{(cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0};
    // Selection() gives the newest part first, so the places are handed out from the last to the
    // first. With n = 3 the newest calendar gets place 2, the next 1 and the first made 0.
    int a = n - 1;
    bool moved = false;
    for (CVxParts* part : Selection()) {
        // A locked part uses up no place, and selected parts beyond the n places stay where they
        // are.
        if (part->IsLocked() || a < 0) {
            continue;
        }
        const DPoint d = CalendarGridOffset(a, c, r, s);
        part->Invalidate(&m_event, TRUE);
        // The move is relative, so a second run over the same calendars would shift them again.
        // The part is invalidated on both sides of it to repaint the old place and the new one.
        part->MoveBy(centre.x + d.x, centre.y + d.y);
        part->Invalidate(&m_event, TRUE);
        moved = true;
        --a;
    }
    if (moved) {
        MarkModified();
    }
}

// AddCentred leaves the label as the selected part, which NarrowNewText needs, so their order
// matters.
void CVexaroView::InsertCalendarLabel(bool month) {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    ResetForInsert();
    CVxParts* label = insert->NewCalendarLabel(
        *doc, month ? CalendarLabel::month : CalendarLabel::year, &m_event);
    if (label == nullptr) {
        return;
    }
    m_event.BeforeModify();
    AddCentred(label);
    NarrowNewText();
}

void CVexaroView::OnInsertYear() {
    InsertCalendarLabel(false);
}

void CVexaroView::OnInsertMonth() {
    InsertCalendarLabel(true);
}

void CVexaroView::OnChangeCalendarMonth() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (kinds == nullptr) {
        return;
    }
    const CivilDate today = CurrentLocalMonth();
    int year = today.year;
    int month = today.month;
    // The question opens on the current month, and its answer replaces year and month.
    if (!kinds->AskYearAndMonth(year, month) || m_block == nullptr) {
        return;
    }
    std::vector<CVxParts*> parts = Selection();
    // With nothing selected the command covers every part of the block.
    if (parts.empty()) {
        const CVxPartsPtrList& all = m_block->GetParts();
        for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
            parts.push_back(all.GetNext(pos));
        }
    }
    // One shift is found for the whole list and applied to all of it; when there is none, the
    // block is left before BeforeModify.
    const CalendarShift shift = FindCalendarShift(*kinds, parts, year, month);
    if (shift.IsNone()) {
        return;
    }
    m_event.BeforeModify();
    ClientDCScope dc(&m_window, false);
    ApplyCalendarShift(*kinds, parts, shift, dc.Get());
    MarkModified();
    Invalidate(TRUE);
    // The status bar names the selected calendar's month.
    UpdateSelectionStatus();
}

void CVexaroView::OnUpdateChangeCalendarMonth(CCmdUI* pCmdUI) {
    bool any = false;
    if (m_block != nullptr) {
        const CVxPartsPtrList& selection = m_block->GetSelection();
        // The same fallback to the whole block as in OnChangeCalendarMonth, so the command is
        // enabled for the parts it would work on.
        const CVxPartsPtrList& list = selection.IsEmpty() ? m_block->GetParts() : selection;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr && !any;) {
            any = IsDatedPart(*list.GetNext(pos));
        }
    }
    pCmdUI->Enable(any);
}

void CVexaroView::OnCalendarPropertyCopy() {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    std::vector<CVxParts*> calendars;
    for (CVxParts* part : Selection()) {
        if (IsCalendarPart(*part)) {
            calendars.push_back(part);
        }
    }
    if (calendars.size() < 2) {
        return;
    }
    m_event.BeforeModify();
    // The source is the calendar at the front of the selection, the newest; the others take its
    // look and size.
    CVxParts* source = calendars.front();
    const DRect from = FrameBounds(source);
    for (size_t i = 1; i < calendars.size(); ++i) {
        CVxParts* target = calendars[i];
        // Measured before the attributes are copied, as the scale factors below start from this
        // size.
        const DRect own = FrameBounds(target);
        target->Invalidate(&m_event, TRUE);
        insert->CopyCalendarAttributes(*target, *source);
        // An empty box would divide by zero, so such a calendar gets the attributes but keeps its
        // size. Otherwise a source 80 wide and 60 high scales a target of 40 by 30 by 2 both ways,
        // with the target's first point staying in place.
        if (own.right > own.left && own.bottom > own.top) {
            const DPoint anchor = target->GetPoints()[0];
            target->ScaleAbout(&m_event, (from.right - from.left) / (own.right - own.left),
                               (from.bottom - from.top) / (own.bottom - own.top), anchor.x,
                               anchor.y);
        }
        target->Invalidate(&m_event, TRUE);
    }
    Invalidate(TRUE);
}

void CVexaroView::OnUpdateCalendarPropertyCopy(CCmdUI* pCmdUI) {
    int calendars = 0;
    if (m_block != nullptr && GetInsertPartKinds() != nullptr) {
        for (CVxParts* part : Selection()) {
            calendars += IsCalendarPart(*part) ? 1 : 0;
        }
    }
    pCmdUI->Enable(calendars >= 2);
}
