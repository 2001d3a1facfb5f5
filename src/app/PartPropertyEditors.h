// The property editors of the part kinds whose sheets exist: decorated texts with the year and
// month labels, metafiles, groups, tables, barcodes, numbering fields, QR codes, calendars and
// the picture parts. Each runs its sheet with the position page of the visit as the last page
// and, on OK, writes back through the visit in its own order; the figure sheet does the same for
// lines, figures, polygons and curves.
#pragma once

#include "view/EditingPartKinds.h"

#include <functional>
#include <vector>

class CVxParts;
class PartPropertyEdit;
struct FigureDefaults;

// The editor of the part's class, the classes tested in the dispatch order.
PropertyEditor PropertyEditorOfClass(CVxParts& part);

class PartPropertyEditors {
public:
    // Runs the editor; nothing happens for one whose sheet is not there.
    static void Run(PropertyEditor editor, PartPropertyEdit& edit);

    // The text settings sheet, captioned by the kind: a decorated text, a year or a month label.
    static void EditTextProperties(PartPropertyEdit& edit);
    static void EditMetafileProperties(PartPropertyEdit& edit);
    static void EditGroupProperties(PartPropertyEdit& edit);
    static void EditTableProperties(PartPropertyEdit& edit);
    static void EditBarcodeProperties(PartPropertyEdit& edit);
    static void EditNumberingProperties(PartPropertyEdit& edit);
    static void EditQRCodeProperties(PartPropertyEdit& edit);
    // The calendar sheet with Apply; the size is editable, the angle is kept.
    static void EditCalendarProperties(PartPropertyEdit& edit);
    // The figure sheet on the selection of the edited part's block (the part alone when it is
    // not selected), captioned by its kinds; size, angle, position, transparency and picture
    // go to the edited part.
    static void EditFigureProperties(PartPropertyEdit& edit);

    // The figure sheet of the 図形の設定 command: over the defaults for new figures, or over the
    // given shape parts (the defaults fill what they lack), applied to them after beforeApply.
    // True on OK.
    static bool EditFigureDefaults(FigureDefaults& defaults);
    static bool EditSelectedFigures(const FigureDefaults& defaults,
                                    const std::vector<CVxParts*>& parts,
                                    const std::function<void()>& beforeApply);
    // The image adjustment sheet: "フレーム" for an image frame (its place and size stay),
    // "イラスト" for an illustration and "イメージ" for a calendar photo, these two with Apply.
    static void EditImageFrameProperties(PartPropertyEdit& edit);
    static void EditImageProperties(PartPropertyEdit& edit, bool photo);
};
