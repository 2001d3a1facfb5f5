/*
 * Shows the property sheet of a part and writes the user's choices back. PropertyEditorOfClass
 * picks an editor from the part's class, and Run calls the matching Edit method. These methods
 * mostly follow one path: set the flags in edit.values, let PositionPageOf copy them into its
 * page, run the sheet, leave on cancel, then Read the page and apply the changes between
 * BeginChange and EndChange. EditFigureDefaults and EditSelectedFigures work without a
 * PartPropertyEdit, on a set of defaults or a list of parts.
 */
#include "app/PartPropertyEditors.h"

#include "app/MainFrame.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "dataparts/DataPartSheets.h"
#include "dataparts/HyouCellDialog.h"
#include "dataparts/HyouInfoPage.h"
#include "dataparts/HyouKeisenDialog.h"
#include "dataparts/TableSheet.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "dataparts/VxTableParts.h"
#include "dialogs/CalendarSheet.h"
#include "dialogs/FigureSheet.h"
#include "dialogs/PositionPage.h"
#include "dialogs/TextSettingsTransfer.h"
#include "document/FigureDefaults.h"
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/VxGroupParts.h"
#include "engine/VxPartsList.h"
#include "imageadjust/DibFrame.h"
#include "imageadjust/DibSheet.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "images/VxWmfParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/WinApp.h"
#include "print/PSheet.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"
#include "text/VexaTextParts.h"
#include "text/VxTextParts.h"
#include "texteffects/VxArtTextParts.h"
#include "view/BlockViewHost.h"
#include "view/PartPropertyEdit.h"
#include "view/VexaroView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Also true for classes derived from T, so a chain of these tests has to ask for the derived class
// before its base.
template <class T>
bool Is(CVxParts& part) {
    return dynamic_cast<T*>(&part) != nullptr;
}

// The position page over the visit's values, as the last page of a sheet.
class PositionPageOf {
public:
    // The values are copied here once. Callers must set sizeEditable, rotationShown and noPrint in
    // edit.values before they construct this object; a later change does not reach the page.
    explicit PositionPageOf(PartPropertyEdit& edit) : m_edit(edit) {
        const PositionValues& v = edit.values;
        page.leftText = v.x;
        page.topText = v.y;
        page.widthText = v.width;
        page.heightText = v.height;
        page.angleText = v.angle;
        page.noPrint = v.noPrint;
        page.sizeEditable = v.sizeEditable;
        page.angleEditable = v.rotationShown;
        page.cellOrigin = edit.View().CellOrigin();
    }
    // The texts and the check as the user left them.
    void Read() {
        // Until this runs the edit still holds its old values, so it has to come before the Apply
        // calls that use them. The two editable flags are not copied back.
        PositionValues& v = m_edit.values;
        v.x = page.leftText;
        v.y = page.topText;
        v.width = page.widthText;
        v.height = page.heightText;
        v.angle = page.angleText;
        v.noPrint = page.noPrint;
    }

    // Sheets are given the address of this page, so the object must stay alive until their DoModal
    // has returned.
    CPositionPage page;

private:
    PartPropertyEdit& m_edit;
};

// The sheet of a part that has only the position page, without Apply and without the rotation
// (its angle stays); on OK the part takes the check, the typed size as if it were not turned
// and the typed place.
void RunPositionSheet(const CString& caption, PartPropertyEdit& edit) {
    // Has to precede the construction of PositionPageOf, which turns it into the page's
    // angleEditable.
    edit.values.rotationShown = 0;
    edit.values.noPrint = edit.Part().noPrint;
    PositionPageOf position(edit);
    CPSheet sheet(caption, &edit.View());
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&position.page);
    if (sheet.DoModal() != IDOK) {
        return;
    }
    position.Read();
    // Opened after the test for OK, so that a cancelled sheet leaves no change begun.
    edit.BeginChange();
    edit.ApplyNoPrint();
    edit.ApplySize(true);
    edit.ApplyPosition();
    edit.EndChange();
}

// The frame box moved with the part when it was measured again, so its natural size is
// compared and the frame refitted only when that changed.
template <class Measure>
void RefitIfNaturalSizeChanged(CVxParts& part, CVexaroView& view, CSize before, Measure measure) {
    // Without a device context nothing can be measured, and the part keeps its present box.
    CDC* dc = view.GetViewWindow()->GetClientDC(false);
    if (dc == nullptr) {
        return;
    }
    // The callback both updates the part's stored natural size and returns it. The context is
    // released before the comparison, as the refit does not need it.
    const CSize after = measure(dc);
    view.GetViewWindow()->ReleaseClientDC(dc);
    if (after != before) {
        part.RestoreStandardRatio();
    }
}

// The length is bounded by the array, so a face name that fills it without a closing zero is still
// read correctly.
CString FaceOf(const CVexaTextParts& text) {
    const char* face = text.m_decoration.faceName;
    return CString(face, static_cast<int>(strnlen(face, sizeof text.m_decoration.faceName)));
}

// The counterpart of DefaultsOf: a field added to one has to be added to the other, or the sheet
// will show a setting that is not stored, or store one it did not show.
FigPropValues ValuesOf(const FigureDefaults& d) {
    FigPropValues v;
    v.line = d.line;
    v.arrow = d.arrow;
    v.fill = d.fill;
    v.shape = d.shape;
    v.shadowFill = d.shadowFill;
    v.shadowOn = d.shadowOn;
    v.shadowX = d.shadowOffsetX;
    v.shadowY = d.shadowOffsetY;
    v.blur = d.shadowVignette;
    v.link = d.shadowLink;
    return v;
}

// The defaults passed in as d fill the gaps where the sheet holds no definite choice. A shadowOn
// other than 0 or 1 keeps the old switch, and a blur or link of -1 keeps the old number, while 0
// is a real choice and overwrites it.
FigureDefaults DefaultsOf(const FigPropValues& v, FigureDefaults d) {
    d.line = v.line;
    d.arrow = v.arrow;
    d.fill = v.fill;
    d.shape = v.shape;
    d.shadowFill = v.shadowFill;
    if (v.shadowOn == 0 || v.shadowOn == 1) {
        d.shadowOn = v.shadowOn;
    }
    d.shadowOffsetX = v.shadowX;
    d.shadowOffsetY = v.shadowY;
    if (v.blur >= 0) {
        d.shadowVignette = v.blur;
    }
    if (v.link >= 0) {
        d.shadowLink = v.link;
    }
    return d;
}

// Null when the main window is missing or is not a CMainFrame, so callers test the result before
// asking it for a document or event.
CVexaroView* MainLayoutView() {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr ? frame->GetLayoutView() : nullptr;
}

// The "デフォルト" button of the sheet registers with the document of the main window.
void RegisterDefaultsWith(CFigureSheet& sheet, CVexaroDoc* doc) {
    // Without a document the callback stays unset.
    if (doc == nullptr) {
        return;
    }
    // Reads doc->figureDefaults when the callback is called, not when the sheet opens, so
    // undecided fields keep what the document holds at that moment. The document is captured as a
    // bare pointer and has to outlive the sheet.
    sheet.registerDefaults = [doc](const FigPropValues& values) {
        doc->SetFigureDefaults(DefaultsOf(values, doc->figureDefaults));
    };
}

// The pages over the kinds: line; fill unless a line is among them; shape when the kinds
// have something to shape (or are the defaults); shadow.
void AddFigurePages(CFigureSheet& sheet, int kinds, bool shapePage) {
    // Of kinds only the line bit is looked at, so a caller passes 0 to get the fill page whatever
    // the selection holds.
    sheet.AddLinePage();
    if ((kinds & kKindLine) == 0) {
        sheet.AddPaintPage();
    }
    if (shapePage) {
        sheet.AddShapePage();
    }
    sheet.AddShadowPage();
}

// The picture of a picture fill of the first part that has one, which the sheet shows.
CVxImageItem* FirstFillPicture(const std::vector<CVxParts*>& parts) {
    // A part whose fill type is 4 but which has no image is passed over, and the search goes on.
    // The pointer returned is borrowed from the part.
    for (CVxParts* part : parts) {
        CVxImageItem* item = nullptr;
        if (auto* fig = dynamic_cast<CVxFigParts*>(part); fig != nullptr && fig->m_fill.type == 4) {
            item = fig->GetFillImage();
        } else if (auto* shape = dynamic_cast<CVxPointShapeParts*>(part);
                   shape != nullptr && shape->m_fill.type == 4) {
            item = shape->GetFillImage();
        }
        if (item != nullptr) {
            return item;
        }
    }
    return nullptr;
}

// After OK: the merge writes the sheet's values; a picture the fill page loaded is given to
// every part taking the fill, and deleted when none took it.
void ApplySheet(CFigPropMerge& merge, CFigureSheet& sheet, CVxImageItem* shown) {
    // The flags travelled from the merge to the sheet when it was set up; they come back here with
    // the user's changes, ahead of Apply.
    merge.flags = sheet.flags;
    // Here shown must be the very pointer the sheet was opened with. Getting it back means no new
    // picture was loaded, and null goes to the merge. With a different pointer, a picture that
    // belongs to a part would be taken for a loaded one.
    CVxImageItem* loaded = sheet.fillImage != shown ? sheet.fillImage : nullptr;
    merge.Apply(sheet.values, loaded);
    if (loaded != nullptr && loaded->m_nUseCount == 0) {
        delete loaded;
    }
}

// A copy of the pointers in selection order; the parts still belong to the block. A null block
// gives an empty list.
std::vector<CVxParts*> SelectionOf(CVxPartsList* block) {
    std::vector<CVxParts*> parts;
    if (block == nullptr) {
        return parts;
    }
    const CVxPartsPtrList& selection = block->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        parts.push_back(selection.GetNext(pos));
    }
    return parts;
}

// The typed size into a shape part. A line moves its lower end; an unturned polygon or curve
// scales about its placed top-left, keeping an axis that has no extent to scale; the others
// move their bottom-right handle.
void ResizeFigure(PartPropertyEdit& edit, bool line, bool pointPart) {
    CVxParts& part = edit.Part();
    CVxEventDefine* env = &edit.View().GetEvent();
    const DRect& frame = edit.FrameBox();
    // The change is what has to be added to the present extents, so a narrower width gives a
    // negative x.
    const DPoint change = TypedSizeChange(frame, edit.values);
    const double dW = change.x;
    const double dH = change.y;
    if (dW == 0.0 && dH == 0.0) {
        return;
    }
    // With fewer than two points there is no end to move, and the line is resized through
    // ApplySize at the bottom.
    if (line && part.GetPointCount() >= 2) {
        const DPoint p0 = part.GetPoints()[0];
        const DPoint p1 = part.GetPoints()[1];
        // Picks the end with the larger y, and point 0 when the line is level. The sign of dW
        // makes that end move away from the other one: with p0 at (10, 10), p1 at (4, 30) and dW =
        // 2, point 1 moves by -2 to x = 2, and the width grows from 6 to 8.
        if (p1.y > p0.y) {
            part.ResizeByHandle(env, 1, p1.x < p0.x ? -dW : dW, dH);
        } else {
            part.ResizeByHandle(env, 0, p0.x < p1.x ? -dW : dW, dH);
        }
        return;
    }
    if (pointPart && edit.Angle() == 0.0) {
        // An extent within the geometry's noise is none.
        const auto factor = [](double extent, double change) {
            // An extent of 40 with a change of 10 gives 50 / 40 = 1.25. An extent of 0 gives 1.0,
            // as dividing by it would yield no usable factor.
            return std::fabs(extent) > 1e-9 ? (extent + change) / extent : 1.0;
        };
        const double sx = factor(frame.right - frame.left, dW);
        const double sy = factor(frame.bottom - frame.top, dH);
        part.ScaleAbout(env, sx, sy, edit.PlacedBox().left, edit.PlacedBox().top);
        return;
    }
    // Reached by closed figures, by turned polygons and curves, and by a line without two points.
    edit.ApplySize();
}

} // namespace

// The order of the tests matters where one class derives from another. CVexaPhotoParts is also a
// CVxImageParts, so the photo test comes before the illustration test; otherwise a photo would
// open without its transparency, blur and frame settings. Year and month labels are also
// CVexaTextParts and are tested before it for the same reason.
PropertyEditor PropertyEditorOfClass(CVxParts& part) {
    if (Is<CVxImageFrameParts>(part)) {
        return PropertyEditor::imageFrame;
    }
    if (Is<CVxCalendarParts>(part)) {
        return PropertyEditor::calendar;
    }
    if (Is<CVexaPhotoParts>(part)) {
        return PropertyEditor::photo;
    }
    if (Is<CVxImageParts>(part)) {
        return PropertyEditor::illustration;
    }
    if (Is<CVxWmfParts>(part)) {
        return PropertyEditor::metafile;
    }
    if (Is<CVexaYearParts>(part)) {
        return PropertyEditor::yearLabel;
    }
    if (Is<CVexaMonthParts>(part)) {
        return PropertyEditor::monthLabel;
    }
    if (Is<CVexaTextParts>(part)) {
        return PropertyEditor::decoratedText;
    }
    // These families share one editor; EditFigureProperties tells them apart again to decide about
    // turning and resizing.
    if (Is<CVxPolyParts>(part) || Is<CVxBezierParts>(part) || Is<CVxLineParts>(part) ||
        Is<CVxFigParts>(part)) {
        return PropertyEditor::figure;
    }
    if (Is<CVxGroupParts>(part)) {
        return PropertyEditor::group;
    }
    if (Is<CVxQRcodeParts>(part)) {
        return PropertyEditor::qrCode;
    }
    if (Is<CVxHyouParts>(part)) {
        return PropertyEditor::table;
    }
    if (Is<CVxBarcodeParts>(part)) {
        return PropertyEditor::barcode;
    }
    return Is<CVxNumberingParts>(part) ? PropertyEditor::numbering : PropertyEditor::none;
}

// The editor must suit the class of edit.Part(), as PropertyEditorOfClass chooses it: most of the
// Edit methods use an unchecked static_cast, and a wrong pairing is undefined behaviour.
void PartPropertyEditors::Run(PropertyEditor editor, PartPropertyEdit& edit) {
    switch (editor) {
    case PropertyEditor::decoratedText:
    case PropertyEditor::yearLabel:
    case PropertyEditor::monthLabel:
        EditTextProperties(edit);
        break;
    case PropertyEditor::metafile:
        EditMetafileProperties(edit);
        break;
    case PropertyEditor::group:
        EditGroupProperties(edit);
        break;
    case PropertyEditor::table:
        EditTableProperties(edit);
        break;
    case PropertyEditor::barcode:
        EditBarcodeProperties(edit);
        break;
    case PropertyEditor::numbering:
        EditNumberingProperties(edit);
        break;
    case PropertyEditor::qrCode:
        EditQRCodeProperties(edit);
        break;
    case PropertyEditor::calendar:
        EditCalendarProperties(edit);
        break;
    case PropertyEditor::figure:
        EditFigureProperties(edit);
        break;
    case PropertyEditor::imageFrame:
        EditImageFrameProperties(edit);
        break;
    case PropertyEditor::illustration:
        EditImageProperties(edit, false);
        break;
    case PropertyEditor::photo:
        EditImageProperties(edit, true);
        break;
    // Covers PropertyEditor::none, for which no sheet opens and the part stays as it is.
    default:
        break;
    }
}

void PartPropertyEditors::EditTextProperties(PartPropertyEdit& edit) {
    auto& text = static_cast<CVexaTextParts&>(edit.Part());
    CVexaroView& view = edit.View();
    // Year and month labels are edited as texts, but the automatic arch is not asked of them
    // further down.
    const bool label = Is<CVexaYearParts>(text) || Is<CVexaMonthParts>(text);
    edit.values.sizeEditable = 0;
    edit.values.noPrint = text.noPrint;
    PositionPageOf position(edit);
    CClientDC dc(&view);
    PlacedTextSheet sheet;
    sheet.env = &view.GetEvent();
    sheet.document = view.GetDocument();
    sheet.positionPage = &position.page;
    sheet.placePart = [&view](CVxParts& part, const CString& left, const CString& top) {
        view.ApplyPartPosition(&part, left, top);
    };
    // EditPlacedTextSettings writes the text's settings itself, so opening the change after it
    // returns would be too late. The EndChange at the bottom closes what this callback opened.
    sheet.beforeWriteBack = [&] { edit.BeginChange(); };
    sheet.dc = &dc;
    if (EditPlacedTextSettings(text, sheet) != IDOK) {
        return;
    }
    position.Read();
    // Taken from the text after the sheet has written it, so the newly chosen face enters the
    // recent list.
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        frame->AddRecentFontName(FaceOf(text));
    }
    edit.ApplyNoPrint();
    edit.ApplyAngle();
    // An automatic arch places the text itself; the typed place then does not count.
    if (label || text.ApplyAutoArch() == 0) {
        // Labels get here without a call to ApplyAutoArch, because the || stops at label; other
        // texts get here when that call returned 0.
        edit.ApplyPosition();
    }
    edit.EndChange();
    // Comes after EndChange, so the text bar is refreshed when the text has its final settings.
    if (BlockViewHost* host = GetBlockViewHost()) {
        host->UpdateTextBar();
    }
}

void PartPropertyEditors::EditMetafileProperties(PartPropertyEdit& edit) {
    RunPositionSheet("メタファイル"_sj, edit);
}

void PartPropertyEditors::EditGroupProperties(PartPropertyEdit& edit) {
    auto& group = static_cast<CVxGroupParts&>(edit.Part());
    // A plain or art text inside does not follow a typed size; nested groups are not looked
    // into, and decorated texts do follow it.
    const CVxPartsPtrList& children = group.GetChildren();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
        CVxParts* child = children.GetNext(pos);
        if (Is<CVxArtTextParts>(*child) || Is<CVxTextParts>(*child)) {
            // One such child settles it for the whole group. The flag has to be set before
            // RunPositionSheet, whose page copies it.
            edit.values.sizeEditable = 0;
            break;
        }
    }
    RunPositionSheet("グループ"_sj, edit);
}

void PartPropertyEditors::EditTableProperties(PartPropertyEdit& edit) {
    auto& table = static_cast<CVxHyouParts&>(edit.Part());
    CVexaroView& view = edit.View();
    // While the table's inside is being edited, the dialog is about the selected line or the
    // cells, not the table as a whole, so there is no position page and the method returns from
    // this block.
    if (view.GetEvent().IsTableInInnerEdit(&table)) {
        if (table.HasSelectedLine()) {
            CHyouKeisenDialog dialog(&view);
            // The dialog works on its own copy of the attributes, so cancelling leaves the line as
            // it was. The cell dialog below does the same with its record.
            table.GetSelectedLineAttr(dialog.attr);
            if (dialog.DoModal() != IDOK) {
                return;
            }
            edit.BeginChange();
            table.SetSelectedLineAttr(dialog.attr.style, dialog.attr.width, dialog.attr.colour);
        } else {
            CHyouCellDialog dialog(&view);
            table.GetCellAttr(dialog.record);
            if (dialog.DoModal() != IDOK) {
                return;
            }
            edit.BeginChange();
            table.SetCellAttr(dialog.record);
        }
        // Closes the change begun in whichever branch ran; a cancelled dialog has already
        // returned.
        edit.EndChange();
        // The whole label is drawn again, not only the table: a repaint of the table's area
        // draws the label's background over the whole label, clipped to the label's shape
        // instead of the area, but only the parts inside the area over it.
        view.Invalidate(TRUE);
        return;
    }
    CHyouInfoPage info;
    table.GetCellAttr(info.record);
    edit.values.noPrint = table.noPrint;
    PositionPageOf position(edit);
    CPropertySheet sheet("表罫線"_sj, &edit.View());
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&info);
    sheet.AddPage(&position.page);
    if (sheet.DoModal() != IDOK) {
        return;
    }
    position.Read();
    edit.BeginChange();
    edit.ApplyNoPrint();
    // The record goes in before the angle and the place, since it may alter the box that those two
    // refer to.
    ApplyTablePageRecord(table, info.record);
    edit.ApplyAngle();
    edit.ApplyPosition();
    edit.EndChange();
}

void PartPropertyEditors::EditBarcodeProperties(PartPropertyEdit& edit) {
    auto& barcode = static_cast<CVxBarcodeParts&>(edit.Part());
    edit.values.sizeEditable = 0;
    edit.values.noPrint = barcode.noPrint;
    PositionPageOf position(edit);
    CPropertyPage* const pages[] = {&position.page};
    // The barcode is written inside this call, so BeginChange is handed over as a callback instead
    // of being called after it. A false result means there is nothing more to apply.
    if (!EditBarcodeInSheet(
            barcode, pages, [&] { edit.BeginChange(); }, &edit.View())) {
        return;
    }
    position.Read();
    edit.ApplyNoPrint();
    edit.ApplyAngle();
    // The old size is read while the arguments are built, before the callback overwrites both
    // fields. If 100 × 40 is measured again as 120 × 40 the box is refitted; if it stays 100 × 40
    // the present box is kept.
    RefitIfNaturalSizeChanged(barcode, edit.View(), {barcode.naturalWidth, barcode.naturalHeight},
                              [&](CDC* dc) {
                                  barcode.UpdateNaturalSize(dc);
                                  return CSize(barcode.naturalWidth, barcode.naturalHeight);
                              });
    edit.ApplyPosition();
    edit.EndChange();
}

void PartPropertyEditors::EditNumberingProperties(PartPropertyEdit& edit) {
    auto& numbering = static_cast<CVxNumberingParts&>(edit.Part());
    edit.values.sizeEditable = 0;
    edit.values.noPrint = numbering.noPrint;
    // Has to be read before the sheet runs, as the sheet writes the new style into the same field.
    // Only the low 16 bits are compared, so a difference in the upper bits does not count as a new
    // size.
    const int oldSize = numbering.textStyle.size & 0xFFFF;
    PositionPageOf position(edit);
    CPropertyPage* const pages[] = {&position.page};
    CVexaroDoc* doc = edit.View().GetDocument();
    // The last argument falls back to 1 label per sheet when the view has no document.
    if (!EditNumberingInSheet(
            numbering, true, pages, [&] { edit.BeginChange(); }, &edit.View(),
            doc != nullptr ? doc->NumberedLabelsPerSheet() : 1)) {
        return;
    }
    position.Read();
    edit.ApplyNoPrint();
    edit.ApplyAngle();
    // Worked out after the sheet has written the style and before the text is measured again,
    // because UpdateText takes it as an argument.
    const BOOL sizeChanged = (numbering.textStyle.size & 0xFFFF) != oldSize;
    RefitIfNaturalSizeChanged(numbering, edit.View(), {numbering.boxWidth, numbering.boxHeight},
                              [&](CDC* dc) {
                                  numbering.UpdateText(dc, sizeChanged);
                                  return CSize(numbering.boxWidth, numbering.boxHeight);
                              });
    edit.ApplyPosition();
    edit.EndChange();
}

void PartPropertyEditors::EditQRCodeProperties(PartPropertyEdit& edit) {
    auto& code = static_cast<CVxQRcodeParts&>(edit.Part());
    edit.values.noPrint = code.noPrint;
    PositionPageOf position(edit);
    CPropertyPage* const pages[] = {&position.page};
    // Like the barcode, the code is changed inside the call, and the callback opens the change
    // first.
    if (!EditQRCodeInSheet(
            code, pages, [&] { edit.BeginChange(); }, &edit.View())) {
        return;
    }
    position.Read();
    edit.ApplyNoPrint();
    // The symbol's side follows its settings and data; the typed size is not used.
    code.RestoreStandardRatio();
    // The turn and the place come after the refit, so they act on the box the code ends up with.
    edit.ApplyAngle();
    edit.ApplyPosition();
    edit.EndChange();
}

void PartPropertyEditors::EditCalendarProperties(PartPropertyEdit& edit) {
    auto& calendar = static_cast<CVxCalendarParts&>(edit.Part());
    CVexaroView& view = edit.View();
    // The calendar offers a size but no turn, and accordingly no ApplyAngle follows the sheet.
    // Both flags are set ahead of the page that copies them.
    edit.values.sizeEditable = 1;
    edit.values.rotationShown = 0;
    edit.values.noPrint = calendar.noPrint;
    PositionPageOf position(edit);
    CCalendarSheet sheet("カレンダー"_sj, &view);
    sheet.AddPage(&position.page);
    sheet.positionPage = &position.page;
    // The sheet can apply its settings while it is still open, so it gets the part, the event
    // object and a way to place the part for itself.
    sheet.editedPart = &calendar;
    sheet.env = &view.GetEvent();
    sheet.placePart = [&view](CVxParts& part, const CString& left, const CString& top) {
        view.ApplyPartPosition(&part, left, top);
    };
    // The undo step holds the calendar as it was before the first Apply.
    sheet.beforeFirstApply = [&edit] { edit.BeginChange(); };
    sheet.LoadFromPart(calendar);
    if (sheet.DoModal() != IDOK) {
        return;
    }
    position.Read();
    // Without an earlier Apply the callback has not run, and the change is opened here. After one
    // it is already open; a second BeginChange would start from a calendar that had been altered.
    if (sheet.Applied() == 0) {
        edit.BeginChange();
    }
    // Runs after an earlier Apply too, so settings changed since then are also taken over.
    sheet.ApplyToPart(calendar);
    edit.ApplyNoPrint();
    edit.ApplySize();
    edit.ApplyPosition();
    edit.EndChange();
}

bool PartPropertyEditors::EditFigureDefaults(FigureDefaults& defaults) {
    CVexaroView* view = MainLayoutView();
    CFigureSheet sheet(IDS_FIGURE_SETTINGS, AfxGetMainWnd());
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.values = ValuesOf(defaults);
    // The button stores into the document by itself, whether or not the sheet is later closed with
    // OK. The caller's defaults change on OK alone.
    RegisterDefaultsWith(sheet, view != nullptr ? view->GetDocument() : nullptr);
    // No kinds and a shape page give the full set: line, fill, shape and shadow.
    AddFigurePages(sheet, 0, true);
    if (sheet.DoModal() != IDOK) {
        return false;
    }
    // The old defaults are passed along as well, so that a field without a definite choice keeps
    // its value.
    defaults = DefaultsOf(sheet.values, defaults);
    return true;
}

bool PartPropertyEditors::EditSelectedFigures(const FigureDefaults& defaults,
                                              const std::vector<CVxParts*>& parts,
                                              const std::function<void()>& beforeApply) {
    CVexaroView* view = MainLayoutView();
    CFigPropMerge merge(view != nullptr ? &view->GetEvent() : nullptr, parts);
    CFigureSheet sheet(IDS_FIGURE_SETTINGS, AfxGetMainWnd());
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.values = ValuesOf(defaults);
    // Gather starts from the defaults set just above, so a value it does not touch shows the
    // default. The merge's flags are read after this call because it fills them.
    sheet.kinds = merge.Gather(sheet.values);
    sheet.flags = merge.flags;
    CVxImageItem* shown = FirstFillPicture(parts);
    sheet.fillImage = shown;
    RegisterDefaultsWith(sheet, view != nullptr ? view->GetDocument() : nullptr);
    // With no figure kind in the list the shape page appears as it does for the defaults.
    // Otherwise one kind that has a shape is enough, even in a mixed selection.
    AddFigurePages(sheet, sheet.kinds, sheet.kinds == 0 || (sheet.kinds & kKindsWithShape) != 0);
    if (sheet.DoModal() != IDOK) {
        return false;
    }
    // Runs after OK and before the first part is changed, which is the moment for a caller to open
    // an undo step. The test is needed because calling an empty std::function throws.
    if (beforeApply) {
        beforeApply();
    }
    ApplySheet(merge, sheet, shown);
    return true;
}

void PartPropertyEditors::EditFigureProperties(PartPropertyEdit& edit) {
    CVxParts& part = edit.Part();
    CVexaroView& view = edit.View();
    CVexaroDoc* doc = view.GetDocument();
    const bool line = Is<CVxLineParts>(part);
    const bool pointPart = Is<CVxPolyParts>(part) || Is<CVxBezierParts>(part);
    // Lines, polygons and curves do not offer a turn here, and the same two flags skip ApplyAngle
    // after the sheet.
    if (line || pointPart) {
        edit.values.rotationShown = 0;
    }
    edit.values.noPrint = part.noPrint;
    std::vector<CVxParts*> parts = SelectionOf(view.GetCurrentBlock());
    // The sheet works on the whole selection, provided the part being edited belongs to it. If
    // not, that part is edited alone and the selection stays untouched.
    if (std::find(parts.begin(), parts.end(), &part) == parts.end()) {
        parts = {&part};
    }
    CFigPropMerge merge(&view.GetEvent(), parts);
    FigPropValues values = doc != nullptr ? ValuesOf(doc->figureDefaults) : FigPropValues{};
    const int kinds = merge.Gather(values);
    CVxImageItem* picture = nullptr;
    int figurePart = 0;
    ImageAdjustSettings* adjust = nullptr;
    // Picture, figurePart and adjust describe the edited part, not the selection. For a
    // CVxFigParts, adjust stays null and figurePart stays 0, which also switches off the
    // write-back of image settings below.
    if (auto* fig = dynamic_cast<CVxFigParts*>(&part)) {
        picture = fig->GetFillImage();
    } else if (auto* shape = dynamic_cast<CVxPointShapeParts*>(&part)) {
        picture = shape->GetFillImage();
        figurePart = shape->m_figurePart;
        adjust = &shape->m_imageAdjust;
    }
    PositionPageOf position(edit);
    CFigureSheet sheet(CFigureSheet::CaptionOf(kinds, figurePart), &view);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.kinds = kinds;
    sheet.figurePart = figurePart;
    sheet.SetSamplePart(part);
    sheet.values = values;
    sheet.flags = merge.flags;
    if (adjust != nullptr) {
        // A copy, so the part's own settings stay as they are while the sheet is open.
        sheet.fillImageAdjust = *adjust;
    }
    sheet.fillImage = picture;
    sheet.transparency = part.transparency;
    // The same condition guards the write-back of the transparency after OK, so the two have to
    // change together.
    sheet.editsTransparency = kinds != kKindLine;
    const DRect& frame = edit.FrameBox();
    sheet.halfWidth = std::max(1.0, (frame.right - frame.left) / 2.0);
    sheet.halfHeight = std::max(1.0, (frame.bottom - frame.top) / 2.0);
    RegisterDefaultsWith(sheet, doc);
    const int shapeKinds = kKindRoundRect | kKindPolygonFigure | kKindsSector | kKindsClosable;
    // Needs a single kind, taken from shapeKinds. The expression kinds & (kinds - 1) clears the
    // lowest set bit: 4 & 3 is 0, so 4 is one kind, while 6 & 5 is 4, so 6 is more than one. An
    // empty set would pass that test as well and is ruled out by kinds != 0.
    const bool shapePage =
        figurePart == 0 && kinds != 0 && (kinds & ~shapeKinds) == 0 && (kinds & (kinds - 1)) == 0;
    // A mix of lines and other kinds is passed on as 0 and so keeps the fill page; a selection of
    // lines alone loses it.
    AddFigurePages(sheet, kinds == kKindLine ? kKindLine : 0, shapePage);
    sheet.AddPage(&position.page);
    if (sheet.DoModal() != IDOK) {
        return;
    }
    position.Read();
    edit.BeginChange();
    edit.ApplyNoPrint();
    // Reaches the parts gathered in the merge. The transparency, image settings, size, angle and
    // place that follow go to the edited part alone.
    ApplySheet(merge, sheet, picture);
    if (kinds != kKindLine) {
        part.transparency = sheet.transparency;
    }
    // Here adjust points into the part itself, so the assignment below changes the part directly.
    // It therefore has to stay between BeginChange and EndChange.
    if (adjust != nullptr && figurePart != 0) {
        *adjust = sheet.fillImageAdjust;
    }
    // Comes before the angle and the place, because resizing may move the box that the typed place
    // refers to.
    ResizeFigure(edit, line, pointPart);
    if (!line && !pointPart) {
        edit.ApplyAngle();
    }
    edit.ApplyPosition();
    edit.EndChange();
}

void PartPropertyEditors::EditImageFrameProperties(PartPropertyEdit& edit) {
    auto& frame = static_cast<CVxImageFrameParts&>(edit.Part());
    edit.values.sizeEditable = 0;
    edit.values.rotationShown = 0;
    edit.values.noPrint = frame.noPrint;
    PositionPageOf position(edit);
    CDibSheet sheet("フレーム"_sj, 3);
    sheet.AddPage(&position.page);
    sheet.positionPage = &position.page;
    // The settings are copied into the sheet. Together with transparency, blur and shadow they
    // return to the frame after OK, once the change has been opened.
    frame.GetParam(kParamImageAdjust, &sheet.workSettings, 0);
    sheet.sourceImage = frame.GetDib();
    // Kept until after the sheet: its block is replaced by the edited record, and the other fields
    // go back to the frame as they were read.
    ImageFillParam fill;
    frame.GetParam(kParamImageFill, &fill, 0);
    sheet.fillRecord = fill.block;
    sheet.partTransparency = frame.transparency;
    sheet.partBlur = frame.edgeBlur;
    sheet.shadow = frame.m_photoLayout;
    if (sheet.DoModal() != IDOK) {
        return;
    }
    position.Read();
    edit.BeginChange();
    edit.ApplyNoPrint();
    frame.transparency = sheet.partTransparency;
    frame.edgeBlur = sheet.partBlur;
    frame.m_photoLayout = sheet.shadow;
    frame.SetParam(kParamImageAdjust, &sheet.workSettings, 0);
    // The part's own fill picture stays with the edited record; an image frame's place and
    // size follow its cell, so the typed X and Y are not used.
    fill.block = sheet.fillRecord;
    frame.SetParam(kParamImageFill, &fill, 0);
    edit.EndChange();
}

void PartPropertyEditors::EditImageProperties(PartPropertyEdit& edit, bool photo) {
    auto& image = static_cast<CVxImageParts&>(edit.Part());
    CVexaroView& view = edit.View();
    edit.values.noPrint = image.noPrint;
    PositionPageOf position(edit);
    CDibSheet sheet(photo ? "イメージ"_sj : "イラスト"_sj, photo ? 0 : 4);
    sheet.AddPage(&position.page);
    sheet.positionPage = &position.page;
    image.GetParam(kParamImageAdjust, &sheet.workSettings, 0);
    sheet.sourceImage = image.GetDib();
    // An illustration does not fill these sheet fields. The write-back after OK is under the same
    // condition; without it, the sheet's initial values would overwrite the illustration's own
    // transparency, blur and shadow.
    if (photo) {
        sheet.partTransparency = image.transparency;
        sheet.partBlur = image.edgeBlur;
        sheet.shadow = image.m_photoLayout;
        // The frame over the photo is the border page's decorative frame.
        auto& framed = static_cast<CVexaPhotoParts&>(image);
        sheet.decoFrame = framed.GetFrameOverlay();
        // Puts the new frame over the photo and returns the previous one, with ownership passing
        // through the unique_ptr both ways. The old frame is taken out first, so that setting the
        // new one cannot destroy it.
        sheet.swapPartFrame = [&framed](std::unique_ptr<CVxImageFrameParts> next) {
            std::unique_ptr<CVxImageFrameParts> old = framed.TakeFrameOverlay();
            framed.SetFrameOverlay(std::move(next));
            return old;
        };
    }
    sheet.imagePart = &image;
    // Null when the sheet has no such page. Points 0 and 1 are copied, so the image must have at
    // least two.
    if (auto* shapes = dynamic_cast<CDibFrame*>(sheet.Page(DibPage::frame))) {
        // The frame-shape page widens the part's box back to the uncut picture.
        shapes->partPoints.assign(image.GetPoints(), image.GetPoints() + 2);
    }
    sheet.ownerEvent = &view.GetEvent();
    // The sheet can place the part while it is open. The view is captured by reference, which
    // holds because the sheet ends with this method.
    sheet.placePart = [&view](CVxParts& part, const CString& left, const CString& top) {
        view.ApplyPartPosition(&part, left, top);
    };
    if (sheet.DoModal() != IDOK) {
        return;
    }
    position.Read();
    // The undo step returns to the part as it was before any Apply.
    sheet.PutBack();
    // Must follow PutBack; the other way round, the undo step would start from settings already
    // applied. The sheet still holds the user's choices, and they are written again below.
    edit.BeginChange();
    if (photo) {
        image.m_photoLayout = sheet.shadow;
        image.transparency = sheet.partTransparency;
        image.edgeBlur = sheet.partBlur;
    }
    edit.ApplyNoPrint();
    image.SetParam(kParamImageAdjust, &sheet.workSettings, 0);
    // The decorative frame goes in while the change is open, so that it belongs to the same step
    // as the other settings.
    sheet.InstallDecoFrame();
    // Size first, then the turn, and the place last, so that the typed place is applied to the box
    // in its final form.
    edit.ApplySize();
    edit.ApplyAngle();
    edit.ApplyPosition();
    edit.EndChange();
}
