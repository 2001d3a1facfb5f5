// The part-property command: the dispatch to the editor of the part's kind, and the placing of
// a part at the position typed on the position page.
#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CRuntime.h"
#include "platform/ui/CmdUI.h"
#include "view/EditingPartKinds.h"
#include "view/PartPropertyEdit.h"
#include "view/VexaroView.h"

namespace {

// Lines, polylines and curves keep their points unturned: their box is the placed box.
bool PlacedUnturned(CVxParts* part) {
    const ShapePartKind kind = ShapePartOf(part).kind;
    return kind == ShapePartKind::line || kind == ShapePartKind::polyline ||
           kind == ShapePartKind::bezier;
}

// The whole number of 0.1 mm units a box edge counts as: rounded half away from zero, with the
// one-decimal formatting first, so 13.46 counts as 14 (13.96 formats as 14.0).
double WholeUnits(double value) {
    CString text;
    text.Format("%.1f", value + (value < 0.0 ? -0.5 : 0.5));
    return static_cast<double>(crt::atoi(text));
}

} // namespace

void CVexaroView::OnPartProperties() {
    if (m_block == nullptr || m_block->GetSelection().GetCount() != 1) {
        return;
    }
    EditPartProperties(m_block->GetSelection().GetHead());
}

void CVexaroView::OnUpdatePartProperties(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr && m_block->GetSelection().GetCount() == 1 &&
                   !m_block->GetSelection().GetHead()->IsLocked());
}

void CVexaroView::EditPartProperties(CVxParts* part) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (part == nullptr || kinds == nullptr) {
        return;
    }
    const PropertyEditor editor = kinds->PropertyEditorOf(*part);
    if (editor == PropertyEditor::none) {
        return;
    }
    PartPropertyEdit edit(*this, *part);
    kinds->RunPropertyEditor(editor, edit);
}

DPoint CVexaroView::CellOrigin() {
    const DRect cell = GetCellRect();
    return {static_cast<double>(TruncateToInt(cell.left)),
            static_cast<double>(TruncateToInt(cell.top))};
}

int CVexaroView::ApplyPartPosition(CVxParts* part, CString x, CString y, const DRect* box) {
    if (part == nullptr) {
        return 0;
    }
    const DRect placed =
        box != nullptr
            ? *box
            : PlacedBoxOf(PartFrameBox(*part), PlacedUnturned(part) ? 0.0 : part->GetAngle());
    const DPoint origin = CellOrigin();
    const double left = WholeUnits(placed.left);
    const double top = WholeUnits(placed.top);
    const double targetX = PageNumber(x) * 10.0 + origin.x;
    const double targetY = PageNumber(y) * 10.0 + origin.y;
    if (targetX != left || targetY != top) {
        part->MoveBy(targetX - left, targetY - top);
    }
    return 0;
}
