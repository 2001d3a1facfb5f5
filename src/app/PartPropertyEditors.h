// The property editors of the part kinds whose sheets exist: decorated texts with the year and
// month labels, metafiles, groups, tables, barcodes, numbering fields and QR codes. Each runs
// its sheet with the position page of the visit as the last page and, on OK, writes back
// through the visit in its own order. The calendar and figure sheets belong to other
// subsystems; until they are there, their parts open nothing.
#pragma once

#include "view/EditingPartKinds.h"

class CVxParts;
class PartPropertyEdit;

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
    // The image adjustment sheet: "フレーム" for an image frame (its place and size stay),
    // "イラスト" for an illustration and "イメージ" for a calendar photo, these two with Apply.
    static void EditImageFrameProperties(PartPropertyEdit& edit);
    static void EditImageProperties(PartPropertyEdit& edit, bool photo);
};
