// The block editor view's questions about the selection and the operations on every selected
// part at once: colours and text sizes from the bars, alignment to a clicked point or part,
// deselection, the order of the object list, arches, replaced pictures and the start of a new
// figure.
#include "document/DocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/AttributeRecords.h"
#include "engine/ObjectListBar.h"
#include "engine/PartKindServices.h"
#include "engine/PartParams.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "images/VexaPhotoParts.h"
#include "platform/base/Profile.h"
#include "platform/ui/CmdUI.h"
#include "view/ArrangeDlg.h"
#include "view/BlockViewHost.h"
#include "view/EditingPartKinds.h"
#include "view/ToolSupport.h"
#include "view/VexaroView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The move that brings the box's edge or centre (by the mode: 0 low, 1 middle, 2 high, other
// none) to the reference.
double AlignShift(int mode, double reference, double low, double high) {
    // The result is a distance to move, not a position. With a box from 10 to 30 and reference 50,
    // mode 0 gives 40, mode 1 gives 30 and mode 2 gives 20. An unlisted mode gives 0, which leaves
    // the part where it is on that axis.
    switch (mode) {
    case 0:
        return reference - low;
    case 1:
        return reference - (low + high) / 2.0;
    case 2:
        return reference - high;
    default:
        return 0.0;
    }
}

// Counterpart of AlignShift with the same mode numbers: it picks the edge or centre of the
// reference box that the other parts are brought to. The 0.0 for an unlisted mode is never used as
// a position, because AlignShift ignores its reference in that mode.
double AlignReference(int mode, double low, double high) {
    switch (mode) {
    case 0:
        return low;
    case 1:
        return (low + high) / 2.0;
    case 2:
        return high;
    default:
        return 0.0;
    }
}

// One menu command: the kind and variant go to NewShapePart, and the tool is the one selected to
// receive the new part.
struct FigureCommand {
    UINT id;
    ShapePartKind kind;
    int variant;
    int tool;
};

// 32808 makes the same figure as 32807: the command sets no corner radius of its own.
constexpr FigureCommand kFigureCommands[] = {
    {32806, ShapePartKind::line, 0, toolRect},     {32807, ShapePartKind::figure, 1, toolRect},
    {32808, ShapePartKind::figure, 1, toolRect},   {32809, ShapePartKind::figure, 2, toolRect},
    {32810, ShapePartKind::figure, 3, toolRect},   {32811, ShapePartKind::figure, 4, toolRect},
    {32813, ShapePartKind::figure, 6, toolRect},   {32814, ShapePartKind::polyline, 0, toolPoint},
    {32815, ShapePartKind::polyline, 1, toolRect}, {32816, ShapePartKind::bezier, 0, toolPoint},
};

} // namespace

// Returns a copy of the pointers, so a caller such as ReplaceSelectedMedia can deselect and select
// parts while it loops. Without a block the result is empty, which lets the queries below do
// without a null test of their own.
std::vector<CVxParts*> CVexaroView::Selection() const {
    return m_block != nullptr ? SelectedParts(m_block) : std::vector<CVxParts*>{};
}

void CVexaroView::MarkModified() {
    if (m_pDocument != nullptr) {
        m_pDocument->SetModifiedFlag(TRUE);
    }
}

// A negative n asks for exactly one selected part; otherwise the count must exceed n. So
// HasSelection(0) means at least one, HasSelection(1) at least two, and HasSelection(-1) exactly
// one.
bool CVexaroView::HasSelection(int n) const {
    if (m_block == nullptr) {
        return false;
    }
    const int count = static_cast<int>(m_block->GetSelection().GetCount());
    return n < 0 ? count == 1 : count > n;
}

// Locked parts are passed over and neither match nor refuse. Deformation mode 1 is an arch and
// mode 2 a deformed outline; a decorated text in a refused mode makes the whole answer false, even
// if other texts qualify. Plain texts never count, and with art at 0 art texts are ignored rather
// than refused.
bool CVexaroView::SelectionHasText(int decorated, int /*ignored*/, int art, int refuseDeformed,
                                   int refuseArched) const {
    EditingPartKinds* kinds = GetEditingPartKinds();
    bool hit = false;
    for (CVxParts* part : Selection()) {
        if (part->IsLocked()) {
            continue;
        }
        const EditingKind kind = EditingKindOf(part);
        if (kind == EditingKind::decoratedText && decorated != 0) {
            const int mode = kinds->GetTextDeformation(*part);
            if ((refuseDeformed != 0 && mode == 2) || (refuseArched != 0 && mode == 1)) {
                return false;
            }
            // Only noted, not returned at once, because a later decorated text may still be in a
            // refused mode.
            hit = true;
        } else if (kind == EditingKind::artText && art != 0) {
            return true;
        }
    }
    return hit;
}

// False for an empty selection, so the text-style commands stay enabled with nothing selected and
// can change the document's defaults.
bool CVexaroView::SelectionHasLocked() const {
    const std::vector<CVxParts*> parts = Selection();
    return std::any_of(parts.begin(), parts.end(), [](CVxParts* p) { return p->IsLocked(); });
}

bool CVexaroView::SelectionHasImmovable() const {
    const std::vector<CVxParts*> parts = Selection();
    return std::any_of(parts.begin(), parts.end(), [](CVxParts* p) { return p->IsImmovable(); });
}

bool CVexaroView::SelectionHasLineParts() const {
    const std::vector<CVxParts*> parts = Selection();
    return std::any_of(parts.begin(), parts.end(), [](CVxParts* p) {
        return !p->IsLocked() && ShapePartOf(p).kind != ShapePartKind::none;
    });
}

// Applies the same test to each part as ArchSelection, so the two must change together. A text
// that is already arched (mode 1) qualifies without asking CanMakeArch.
bool CVexaroView::CanArchSelection() const {
    EditingPartKinds* kinds = GetEditingPartKinds();
    const std::vector<CVxParts*> parts = Selection();
    return std::any_of(parts.begin(), parts.end(), [kinds](CVxParts* p) {
        return !p->IsLocked() && EditingKindOf(p) == EditingKind::decoratedText &&
               (kinds->GetTextDeformation(*p) == 1 || kinds->CanMakeArch(*p));
    });
}

// Kinds must match exactly: a new photo finds only unlocked photos, a new metafile only unlocked
// metafiles. A part of another kind is answered with false before the selection is looked at.
bool CVexaroView::SelectionHasSameMedia(CVxParts* newPart) const {
    const EditingKind kind = EditingKindOf(newPart);
    if (kind != EditingKind::photo && kind != EditingKind::metafile) {
        return false;
    }
    const std::vector<CVxParts*> parts = Selection();
    return std::any_of(parts.begin(), parts.end(),
                       [kind](CVxParts* p) { return !p->IsLocked() && EditingKindOf(p) == kind; });
}

// The tool id alone does not tell, since the figure commands use toolRect as well; the part that
// the tool holds decides whether it is drawing a text.
void CVexaroView::IsTextToolActive(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_tools.currentId == toolRect &&
                     EditingKindOf(m_tools.GetTool(toolRect)->part) == EditingKind::decoratedText);
}

std::vector<CVxParts*> CVexaroView::UnlockedArtText() const {
    std::vector<CVxParts*> parts;
    for (CVxParts* part : Selection()) {
        if (!part->IsLocked() && EditingKindOf(part) == EditingKind::artText) {
            parts.push_back(part);
        }
    }
    return parts;
}

// The name is both input and output. Empty on entry, it takes the first face found; otherwise it
// is the value that each part must match, so a result can be carried on from an earlier call.
// Faces A, A, B give an empty name. Only the first face of a part is compared, and parts that give
// none are skipped.
void CVexaroView::GetCommonArtTextFontName(CString& name) const {
    bool first = name.IsEmpty();
    for (CVxParts* part : UnlockedArtText()) {
        FaceNameRequest request;
        if (part->GetParam(kParamFaceNames, &request, 0) == 0 || request.names.IsEmpty()) {
            continue;
        }
        const CString& face = request.names.GetHead();
        if (first) {
            name = face;
            first = false;
        } else if (face != name) {
            name.Empty();
            return;
        }
    }
}

// Works like the font name: an empty string means no size yet, a filled one must be matched, and
// differing sizes empty it. Parts report tenths of a point, so 120 is shown as "12" and 105 as
// "10.5".
void CVexaroView::GetCommonArtTextSize(CString& size) const {
    bool first = size.IsEmpty();
    double common = first ? 0.0 : std::atof(size.c_str());
    bool found = false;
    for (CVxParts* part : UnlockedArtText()) {
        double tenths = 0.0;
        if (part->GetParam(kParamTextSize, &tenths, 0) == 0) {
            continue;
        }
        const double points = tenths / 10.0;
        if (first) {
            common = points;
            first = false;
        } else if (points != common) {
            size.Empty();
            return;
        }
        found = true;
    }
    // With no size read, the caller's string stays as it came; going on would turn an empty string
    // into "0".
    if (!found) {
        return;
    }
    // Whole sizes show without a decimal point.
    char text[64];
    std::snprintf(text, sizeof text, std::trunc(common) != common ? "%.1f" : "%.0f", common);
    size = text;
}

// The value kMixed has two roles: on entry it means that no colour is known yet, on return that
// the parts differ. The caller must therefore set the colour before the call. It cannot clash with
// a colour made by RGB, whose top byte is zero. If no part reports a colour, the value is left
// alone.
void CVexaroView::GetCommonArtTextColor(COLORREF& colour) const {
    constexpr COLORREF kMixed = static_cast<COLORREF>(-1);
    bool first = colour == kMixed;
    for (CVxParts* part : UnlockedArtText()) {
        COLORREF own = 0;
        if (part->GetParam(kParamTextColour, &own, 0) == 0) {
            continue;
        }
        if (first) {
            colour = own;
            first = false;
        } else if (own != colour) {
            colour = kMixed;
            return;
        }
    }
}

// Objects of derived classes count too, and the walk stops at the nth match. A count of zero or
// less is met by any list, even an empty one.
bool HasAtLeastOfClass(const CVxPartsPtrList& list, const CRuntimeClass* cls, int n) {
    if (n <= 0) {
        return true;
    }
    int found = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (list.GetNext(pos)->IsKindOf(cls) && ++found >= n) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Bars

bool CVexaroView::SetSelectionTextValue(int id, const void* setterValue,
                                        const std::function<const void*(CVxParts&)>& paramFor) {
    // Each part takes one of two routes. If the services name a text setter for it, setterValue
    // goes through SetTextParam with the device context; otherwise paramFor supplies the value for
    // SetParam, and a null from it leaves the part alone. Without services every part takes the
    // second route. The two values may differ in type, as the text size shows. The result tells
    // whether at least one part accepted the change, so that the caller can mark the document.
    PartKindServices* services = GetPartKindServices();
    // The text parts measure in device pixels, as they do when they lay themselves out.
    ClientDCScope dc(&m_window, false);
    bool changed = false;
    for (CVxParts* part : Selection()) {
        const auto setter = services != nullptr ? services->GetTextSetter(*part)
                                                : PartKindServices::TextSetter::none;
        int answer = 0;
        if (setter != PartKindServices::TextSetter::none) {
            // Invalidated before the change for the area the text covers now, and again after a
            // successful one, because a new face or size can alter that area.
            part->Invalidate(&m_event, TRUE);
            answer = services->SetTextParam(*part, dc.Get(), id, setterValue, 0);
        } else if (const void* value = paramFor(*part)) {
            part->Invalidate(&m_event, TRUE);
            answer = part->SetParam(id, value, 0);
        }
        if (answer != 0) {
            part->Invalidate(&m_event, TRUE);
            changed = true;
        }
    }
    return changed;
}

// A part's own face list is replaced name by name, so that a text of several faces takes the
// one face throughout; the plain and art text setters take the bare name.
void CVexaroView::SetSelectionFontName(const CString& face) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    IDocumentHost* host = GetDocumentHost();
    const int installedIndex =
        host != nullptr ? host->AppData().installedFonts.FindIndex(face) : -1;
    // Declared outside the lambda because the lambda returns its address and SetParam reads it
    // after the lambda has ended. A local list would be gone by then. It is cleared and refilled
    // for each part, so a pointer from one part must not be kept for the next.
    FaceSubstitutionList pairs;
    const auto substitutions = [&](CVxParts& part) -> const void* {
        FaceNameRequest request;
        if (part.GetParam(kParamFaceNames, &request, 0) == 0) {
            return nullptr;
        }
        pairs.clear();
        for (POSITION pos = request.names.GetHeadPosition(); pos != nullptr;) {
            pairs.push_back({request.names.GetNext(pos), -1, face, installedIndex});
        }
        // A part that lists no faces has nothing to substitute; null makes SetSelectionTextValue
        // skip it.
        return pairs.empty() ? nullptr : &pairs;
    };
    if (SetSelectionTextValue(kParamFaceNames, face.c_str(), substitutions)) {
        MarkModified();
    }
}

// The plain and art text setters read the size as an int32, the parts' own parameter as an
// int16.
void CVexaroView::SetSelectionTextSize(double points) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    // Sizes travel as whole tenths of a point, and further digits are cut off: 10.5 becomes 105,
    // and 10.57 also becomes 105. The narrow copy is clamped first, since a larger number would
    // not fit an int16; its limit is 32767, or 3276.7 points.
    const auto wide = static_cast<std::int32_t>(std::trunc(points * 10.0));
    const auto narrow = static_cast<std::int16_t>(std::clamp<std::int32_t>(wide, 0, INT16_MAX));
    if (SetSelectionTextValue(kParamTextSize, &wide,
                              [&narrow](CVxParts&) -> const void* { return &narrow; })) {
        MarkModified();
    }
}

void CVexaroView::SetSelectionTextColor(COLORREF colour) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    if (m_block->ApplyParamToSelection(1, kParamTextColour, &colour, 0, &m_event, nullptr) != 0) {
        MarkModified();
    }
}

void CVexaroView::SetSelectionLineColor(COLORREF colour) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    ClientDCScope dc(&m_window, true);
    for (CVxParts* part : Selection()) {
        // The whole line record is read, one field changed and the record written back, so the
        // part's other line attributes survive. A part that answers 0 has no line to colour and is
        // skipped.
        LineAttr line;
        if (part->GetParam(kParamLine, &line, 0) == 0) {
            continue;
        }
        part->Invalidate(&m_event, TRUE);
        line.colour = colour;
        if (part->SetParam(kParamLine, &line, 0) != 0) {
            MarkModified();
        }
        part->Invalidate(&m_event, TRUE);
    }
}

// The first gradient stop at position 0 takes the colour; a solid or hatched fill shows its
// first colour, which takes it too, so the button changes what the user sees on every fill.
void CVexaroView::SetSelectionFillColor(COLORREF colour) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    ClientDCScope dc(&m_window, true);
    for (CVxParts* part : Selection()) {
        FillAttr fill;
        if (part->GetParam(kParamFill, &fill, 0) == 0) {
            continue;
        }
        part->Invalidate(&m_event, TRUE);
        GradientAttr& g = fill.gradient;
        // The stop count comes from the part, so it is limited to 0..8 before it bounds the index.
        // The stop at position 0 need not be the first entry: with positions 100 and 0, the entry
        // at index 1 takes the colour.
        const int stops = std::clamp(g.stopCount, 0, 8);
        for (int i = 0; i < stops; ++i) {
            if (g.positions[i] == 0) {
                g.colours[i] = colour;
                break;
            }
        }
        if (fill.type == 1 || fill.type == 2) {
            fill.colour1 = colour;
        }
        if (part->SetParam(kParamFill, &fill, 0) != 0) {
            MarkModified();
        }
        part->Invalidate(&m_event, TRUE);
    }
}

// ---------------------------------------------------------------------------------------------
// Alignment

bool CVexaroView::AlignSelectionTo(double x, double y, CVxParts* skip) {
    // Moves every unlocked selected part except skip by the view's alignModes; a null skip leaves
    // none out. The result tells whether at least one part moved, and marking the document is left
    // to the caller.
    bool moved = false;
    for (CVxParts* part : Selection()) {
        if (part == skip || part->IsLocked()) {
            continue;
        }
        const DRect box = FrameBounds(part);
        const double dx = AlignShift(alignModes[0], x, box.left, box.right);
        const double dy = AlignShift(alignModes[1], y, box.top, box.bottom);
        // A part that is already in place is neither moved nor repainted, and does not count as a
        // change, so a repeated alignment does not mark the document.
        if (dx == 0.0 && dy == 0.0) {
            continue;
        }
        part->Invalidate(&m_event, TRUE);
        part->MoveBy(dx, dy);
        part->Invalidate(&m_event, TRUE);
        moved = true;
    }
    return moved;
}

void CVexaroView::AlignSelectionToPoint(const DPoint& point) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    if (AlignSelectionTo(point.x, point.y, nullptr)) {
        MarkModified();
    }
}

// Aligns the rest of the selection to the first selected part that the point hits. The result
// tells whether such a part was found, not whether anything moved: a hit with everything already
// aligned still returns true.
bool CVexaroView::AlignSelectionToPart(const DPoint& point) {
    if (m_block == nullptr) {
        return false;
    }
    CVxParts* reference = nullptr;
    for (CVxParts* part : Selection()) {
        if (part->HitTest(point.x, point.y, &m_event)) {
            reference = part;
            break;
        }
    }
    if (reference == nullptr) {
        return false;
    }
    DPoint at;
    int handle = -1;
    // A click on a handle aligns to that handle's exact point on both axes. Elsewhere on the part
    // the modes choose from its box: for a box from 10 to 50 across and 20 to 40 down, modes 0 and
    // 1 give the point (10, 30).
    if (reference->HitTestHandle(point.x, point.y, &handle, &m_event, 0) && handle >= 0) {
        reference->GetHandlePoint(&at, &m_event, handle);
    } else {
        const DRect box = FrameBounds(reference);
        at = {AlignReference(alignModes[0], box.left, box.right),
              AlignReference(alignModes[1], box.top, box.bottom)};
    }
    m_event.BeforeModify();
    // The reference is passed as skip so that it stays still. With a handle as the target, its own
    // edge or centre could otherwise be shifted to that handle.
    if (AlignSelectionTo(at.x, at.y, reference)) {
        MarkModified();
    }
    return true;
}

// Stores the dialog's choice in the view because the alignment itself runs later, on a click:
// AlignSelectionTo and AlignSelectionToPart read alignModes instead of taking modes as arguments.
void CVexaroView::StartAlignClick(int mode, const CArrangeDlg& dialog) {
    alignModes[0] = dialog.horizontal;
    alignModes[1] = dialog.vertical;
    m_clickMode = mode;
    m_tools.SelectTool(toolPoint, m_block, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Selection and text editing

void CVexaroView::DeselectAll() {
    if (m_block != nullptr) {
        DeselectAndRepaint(m_block, &m_event);
    }
}

void CVexaroView::EndTextEditing() {
    if (m_block != nullptr) {
        m_tools.EndTextEditing(m_block, true);
    }
}

void CVexaroView::EndTextEditingAndReset() {
    if (m_block == nullptr) {
        return;
    }
    // Fetched before the editing ends, because its kind is needed afterwards to decide whether the
    // text bar is updated.
    CVxParts* edited = m_block->editingPart;
    // EndTextEditing has to stand on the left of the && so that it runs for every kind of text;
    // the kind only decides about the text bar.
    if (m_tools.EndTextEditing(m_block, true) && EditingKindOf(edited) == EditingKind::plainText) {
        if (BlockViewHost* host = GetBlockViewHost()) {
            host->UpdateTextBar();
        }
    }
    m_tools.SelectTool(toolSelect, m_block, nullptr);
}

void CVexaroView::ResetToSelectTool() {
    handTool = 0;
    // The current tool must be ended before the next line makes another one current, or the call
    // would reach the select tool instead.
    m_tools.GetCurrent()->EndTool(1, m_block, 0);
    m_tools.SelectTool(toolSelect, m_block, nullptr);
}

// The given order may be incomplete or out of date. Parts that are not in the block and repeated
// entries are dropped, and parts it does not mention follow in their old order, so none is lost.
// With A, B, C, D in the block and the order C, X, C, A, the result is C, A, B, D.
void CVexaroView::ReorderParts(const std::vector<CVxParts*>& order) {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    CVxPartsPtrList& parts = m_block->GetParts();
    std::vector<CVxParts*> old;
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
        old.push_back(parts.GetNext(pos));
    }
    std::vector<CVxParts*> placed;
    for (CVxParts* part : order) {
        if (std::find(old.begin(), old.end(), part) != old.end() &&
            std::find(placed.begin(), placed.end(), part) == placed.end()) {
            placed.push_back(part);
        }
    }
    for (CVxParts* part : old) {
        if (std::find(placed.begin(), placed.end(), part) == placed.end()) {
            placed.push_back(part);
        }
    }
    // The new sequence must be complete before this point: once the list is emptied, only the
    // local vectors still hold the parts.
    parts.RemoveAll();
    for (CVxParts* part : placed) {
        parts.AddTail(part);
    }
    m_block->Deselect(nullptr);
    Invalidate(TRUE);
    MarkModified();
}

// Arches every selected text that qualifies, including those already arched, and skips the others.
// It calls neither BeforeModify nor MarkModified; the result tells the caller whether a text was
// changed.
bool CVexaroView::ArchSelection() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (m_block == nullptr || kinds == nullptr) {
        return false;
    }
    bool changed = false;
    for (CVxParts* part : Selection()) {
        if (part->IsLocked() || EditingKindOf(part) != EditingKind::decoratedText ||
            (kinds->GetTextDeformation(*part) != 1 && !kinds->CanMakeArch(*part))) {
            continue;
        }
        part->Invalidate(&m_event, TRUE);
        kinds->MakeArch(*part);
        part->Invalidate(&m_event, TRUE);
        changed = true;
    }
    return changed;
}

// Each unlocked selected part is replaced by a clone that ReplaceMediaContent makes from it and
// newPart; a null clone leaves the old part as it is. newPart itself is neither inserted nor
// deleted here, so it stays with the caller. The document is not marked either; the result tells
// whether a part was replaced.
bool CVexaroView::ReplaceSelectedMedia(CVxParts* newPart, int fit) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (m_block == nullptr || kinds == nullptr || newPart == nullptr) {
        return false;
    }
    bool replaced = false;
    CVxPartsPtrList& parts = m_block->GetParts();
    for (CVxParts* old : Selection()) {
        if (old->IsLocked()) {
            continue;
        }
        CVxParts* clone = kinds->ReplaceMediaContent(*old, *newPart);
        if (clone == nullptr) {
            continue;
        }
        FitReplacedPicture(*clone, fit);
        // The clone takes over the old part's position, so the order of the block's parts does not
        // change.
        const POSITION at = parts.Find(old);
        // The old part leaves the selection, the part list and the object list before it is
        // deleted, so none of them is left with a dangling pointer. Its last Invalidate also needs
        // it alive, so the delete has to stay after all of these.
        m_block->Deselect(old);
        parts.SetAt(at, clone);
        clone->SetOwnerList(m_block);
        m_block->Select(clone, 0);
        if (ObjectListBar* bar = GetObjectListBar()) {
            bar->ReplaceInObjectList(old, clone);
        }
        old->Invalidate(&m_event, TRUE);
        delete old;
        // Cleared before the clone is repainted, so that the new picture is not drawn from an
        // earlier render.
        clone->drawImage.ClearRenderCache();
        clone->Invalidate(&m_event, TRUE);
        replaced = true;
    }
    return replaced;
}

// ---------------------------------------------------------------------------------------------
// Figures

void CVexaroView::OnCreateFigure(UINT id) {
    // Prepares a new part and hands it to a drawing tool; nothing is added to the block here. Text
    // editing and the selection are ended first, so they stay ended even if the id is unknown or
    // the polygon dialog is refused.
    if (m_block == nullptr) {
        return;
    }
    EndTextEditing();
    ::DeselectAll(m_block, &m_event);
    const FigureCommand* command = nullptr;
    for (const FigureCommand& c : kFigureCommands) {
        if (c.id == id) {
            command = &c;
        }
    }
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (command == nullptr || kinds == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    // A copy: the dialog's values reach the document only through SetFigureDefaults, after the
    // dialog was accepted. Without a document the figure starts from the built-in defaults.
    FigureDefaults defaults = doc != nullptr ? doc->figureDefaults : FigureDefaults{};
    // Only this command asks for a style, and only while the profile setting is not zero;
    // otherwise the stored shape defaults apply unasked.
    if (id == 32809 &&
        GetUserProfile().GetProfileInt("Config", "CheckPolyStyle", kCheckPolyStyleDefault) != 0) {
        int corners = defaults.shape.count;
        int second = defaults.shape.value;
        // The ratio comes from the profile, where any number may stand; the dialog holds it
        // to 0..100 anyway, so it is only kept inside the int range here.
        int ratio = static_cast<int>(std::clamp(defaults.shape.ratio, -1.0, 101.0));
        // The three values are passed to be edited in place. A false answer leaves before any part
        // exists, so there is nothing to release. The ratio comes back as a whole number, so a
        // stored 37.8 enters the dialog as 37.
        if (!kinds->EditPolygonStyle(corners, second, ratio)) {
            return;
        }
        defaults.shape.count = corners;
        defaults.shape.value = second;
        defaults.shape.ratio = ratio;
        if (doc != nullptr) {
            doc->SetFigureDefaults(defaults);
        }
    }
    CVxParts* part = kinds->NewShapePart(command->kind, command->variant);
    if (part == nullptr) {
        return;
    }
    m_tools.SelectTool(command->tool, m_block, part);
    // The answers are ignored, so the same four calls serve lines and closed figures alike.
    part->SetParam(kParamLine, &defaults.line, 0);
    part->SetParam(kParamArrow, &defaults.arrow, 0);
    part->SetParam(kParamFill, &defaults.fill, 0);
    part->SetParam(kParamShape, &defaults.shape, 0);
}
