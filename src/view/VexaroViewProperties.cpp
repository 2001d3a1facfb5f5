// The part-property command: the dispatch to the editor of the part's kind, and the placing of
// a part at the position typed on the position page.
#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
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
    const double dx = TypedChange(placed.left - origin.x, x);
    const double dy = TypedChange(placed.top - origin.y, y);
    if (dx != 0.0 || dy != 0.0) {
        part->MoveBy(dx, dy);
    }
    return 0;
}
