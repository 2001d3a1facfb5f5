/*
 * Lets the document and the view work with parts through the base class CVxParts, by finding the
 * concrete class here and calling it. The constructor registers the object as provider of the part
 * and editing services and hands over the QR control and the schedule source; the destructor
 * withdraws all four. Most methods test the class with dynamic_cast and answer with false, 0 or
 * null, or do nothing, when the part is of another class. New parts returned as raw pointers
 * belong to the caller.
 */
#include "app/AppPartKinds.h"

#include "app/AppMaterialPicker.h"
#include "app/MainFrame.h"
#include "app/PartPropertyEditors.h"
#include "app/VexaroApp.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/InputYearDlg.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "dataparts/TableSheet.h"
#include "dataparts/VxTableParts.h"
#include "dialogs/PolyDlg.h"
#include "dialogs/TextSettingsTransfer.h"
#include "document/VexaroDoc.h"
#include "engine/GlobalBlockCopy.h"
#include "engine/PartParams.h"
#include "images/DIB.h"
#include "images/Twain.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageParts.h"
#include "images/VxWmfParts.h"
#include "platform/ui/ClientDC.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"
#include "shapes/ZelnarStampParts.h"
#include "text/VexaTextParts.h"
#include "text/VxTextParts.h"
#include "texteffects/VxArtTextParts.h"
#include "view/VexaroView.h"

#include <cstring>
#include <memory>

namespace {

// The document hands only backgrounds it made through these services.
CVxBackGround* AsBackground(CVxParts& part) {
    return dynamic_cast<CVxBackGround*>(&part);
}

CVxHyouParts* AsTable(CVxParts& part) {
    return dynamic_cast<CVxHyouParts*>(&part);
}

// A label that keeps its own frame grows it to take a longer text measured on dc, and keeps
// what is larger. Measures on another context may differ by a fraction: that much is no growth.
void GrowFrameToText(CVexaTextParts& label, CDC* dc) {
    constexpr double kSlack = 1.0;
    // Only a frame given by two corner points can be grown by moving its edges.
    if (label.GetPointCount() != 2) {
        return;
    }
    double width = 0.0;
    double height = 0.0;
    label.MeasureText(dc, &width, &height);
    DRect frame = label.FrameBox();
    const double wider = width - (frame.right - frame.left);
    const double taller = height - (frame.bottom - frame.top);
    // For a frame 100 wide and 40 high, a text of 100.6 by 40.3 changes nothing. A text of 130 by
    // 30 gives wider 30 and taller -10: the width grows to 130 and the height stays 40.
    if (wider <= kSlack && taller <= kSlack) {
        return;
    }
    // The slack only decides whether to grow at all. Once one direction exceeds it, a positive
    // difference in the other is taken too, however small.
    if (wider > 0.0 && label.IsHorizontal()) {
        frame.right += wider;
    } else if (wider > 0.0) {
        // Vertical text grows to the left, from its first line on the right.
        frame.left -= wider;
    }
    if (taller > 0.0) {
        frame.bottom += taller;
    }
    label.SetFrame(frame.left, frame.top, frame.right, frame.bottom);
}

// Registered as a function, not as a pointer to the schedule, so the application is asked at each
// call. The answer is null when there is no application object of the expected class.
CScheduleDataArray* CurrentSchedule() {
    auto* app = dynamic_cast<CVexaroApp*>(AfxGetApp());
    return app != nullptr ? app->GetSchedule() : nullptr;
}

} // namespace

AppPartKinds::AppPartKinds() {
    SetPartKindServices(this);
    SetEditingPartKinds(this);
    // The control lives inside m_qrHost, so this object has to outlive its use by the QR code
    // parts.
    SetQRControl(&m_qrHost.Control());
    SetCalendarScheduleSource(CurrentSchedule);
}

AppPartKinds::~AppPartKinds() {
    // Runs before the members are destroyed, so the QR control is withdrawn while m_qrHost still
    // exists. The registrations are cleared without comparing them with this object, so two of
    // these must not overlap in life: the end of one would withdraw the services of the other.
    SetCalendarScheduleSource(nullptr);
    SetQRControl(nullptr);
    SetEditingPartKinds(nullptr);
    SetPartKindServices(nullptr);
}

std::unique_ptr<CVxParts> AppPartKinds::CreateBackground() {
    return std::make_unique<CVxBackGround>();
}

void AppPartKinds::SetBackgroundRect(CVxParts& background, const DRect& r) {
    if (CVxBackGround* b = AsBackground(background)) {
        b->SetRect(r.left, r.top, r.right, r.bottom);
    }
}

void AppPartKinds::DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* env,
                                  const RECT* clip, int shapeKind, int margin) {
    if (CVxBackGround* b = AsBackground(background)) {
        b->DrawBackground(dc, env, clip, shapeKind, margin);
    }
}

int AppPartKinds::GetBackgroundFitKind(CVxParts& background) {
    CVxBackGround* b = AsBackground(background);
    return b ? b->m_edgeShape : 0;
}

std::unique_ptr<CStockParamBackgroundParts> AppPartKinds::SnapshotBackground(CVxParts& background) {
    CVxBackGround* b = AsBackground(background);
    // A part that is no background gives a default snapshot instead of null.
    return b ? b->Snapshot() : std::make_unique<CStockParamBackgroundParts>();
}

bool AppPartKinds::IsImageFrame(CVxParts& part) {
    return dynamic_cast<CVxImageFrameParts*>(&part) != nullptr;
}

void AppPartKinds::SetImageFrameRect(CVxParts& part, const DRect& r) {
    if (auto* frame = dynamic_cast<CVxImageFrameParts*>(&part)) {
        frame->SetFrameRect(r);
    }
}

std::unique_ptr<CVxParts> AppPartKinds::CreateImageFrame() {
    return std::make_unique<CVxImageFrameParts>();
}

CVxParts* AppPartKinds::PickIllustration() {
    return AppMaterialPicker::PickIllustrationPart();
}

CVxParts* AppPartKinds::ReplaceMediaContent(CVxParts& selected, CVxParts& source) {
    // Equal runtime classes are what allow the static casts of source below, once the clone's
    // class is known.
    if (selected.GetRuntimeClass() != source.GetRuntimeClass()) {
        return nullptr;
    }
    // The picture goes into a clone, so selected stays as it was and the caller can swap the two
    // or drop the result.
    std::unique_ptr<CVxParts> clone(selected.Clone());
    bool took = false;
    if (auto* image = dynamic_cast<CVxImageParts*>(clone.get())) {
        took = image->TakePictureFrom(static_cast<const CVxImageParts&>(source)) != 0;
    } else if (auto* metafile = dynamic_cast<CVxWmfParts*>(clone.get())) {
        took = metafile->TakeMetafileFrom(static_cast<const CVxWmfParts&>(source)) != 0;
    }
    // When the picture was not taken, or the part is neither image nor metafile, the clone is
    // freed here and null returned.
    return took ? clone.release() : nullptr;
}

std::unique_ptr<CVxParts> AppPartKinds::ReplaceReadPart(const CVxParts& part) {
    // This compares the exact class, where a dynamic_cast would also accept derived ones. Only a
    // plain image part is rebuilt as a photo; a part of a derived class gives null.
    if (part.GetRuntimeClass() != RUNTIME_CLASS(CVxImageParts)) {
        return nullptr;
    }
    return std::make_unique<CVexaPhotoParts>(static_cast<const CVxImageParts&>(part));
}

bool AppPartKinds::RefusesPointEdit(CVxParts& part) {
    const auto* shape = dynamic_cast<CVxPointShapeParts*>(&part);
    return shape != nullptr && shape->m_figurePart != 0;
}

void AppPartKinds::LayoutAfterCreation(CVxParts& part, CVxEventDefine* env) {
    if (auto* text = dynamic_cast<CVexaTextParts*>(&part)) {
        text->InitNewPart(env);
    }
}

// The first class that matches decides, so a class derived from another one tested here has to be
// tested before it. What matches none is a plain part.
EditingKind AppPartKinds::KindOf(CVxParts& part) {
    if (AsTable(part) != nullptr) {
        return EditingKind::table;
    }
    if (dynamic_cast<CVxTextParts*>(&part) != nullptr) {
        return EditingKind::plainText;
    }
    if (dynamic_cast<CVexaPhotoParts*>(&part) != nullptr) {
        return EditingKind::photo;
    }
    // The frame command looks for the block's frame by this kind to edit it in place.
    if (dynamic_cast<CVxImageFrameParts*>(&part) != nullptr) {
        return EditingKind::imageFrame;
    }
    if (dynamic_cast<CVxWmfParts*>(&part) != nullptr) {
        return EditingKind::metafile;
    }
    if (dynamic_cast<CVxArtTextParts*>(&part) != nullptr) {
        return EditingKind::artText;
    }
    if (dynamic_cast<CZelnarStampParts*>(&part) != nullptr) {
        return EditingKind::stamp;
    }
    return dynamic_cast<CVexaTextParts*>(&part) != nullptr ? EditingKind::decoratedText
                                                           : EditingKind::plainPart;
}

bool AppPartKinds::TableHitInnerLine(CVxParts& table, CVxEventDefine* env, const DPoint& point) {
    CVxHyouParts* t = AsTable(table);
    return t != nullptr && t->HitInnerLine(env, point);
}

// The lines moved left and right are the vertical ones.
bool AppPartKinds::TableHitSideLine(CVxParts& table, CVxEventDefine* env, const DPoint& point) {
    CVxHyouParts* t = AsTable(table);
    return t != nullptr && t->HitVertLine(env, point);
}

bool AppPartKinds::TableHitUpDownLine(CVxParts& table, CVxEventDefine* env, const DPoint& point) {
    CVxHyouParts* t = AsTable(table);
    return t != nullptr && t->HitHorzLine(env, point);
}

int AppPartKinds::TableSelectedLine(CVxParts& table) {
    const CVxHyouParts* t = AsTable(table);
    // The direction is asked only when a line is selected. The answer is 0 for no line, 1 for a
    // vertical and 2 for a horizontal one.
    if (t == nullptr || !t->HasSelectedLine()) {
        return 0;
    }
    return t->IsSelectedLineVertical() ? 1 : 2;
}

void AppPartKinds::TableClearSelection(CVxParts& table) {
    if (CVxHyouParts* t = AsTable(table)) {
        t->ClearSelection();
    }
}

bool AppPartKinds::TableHitNewCell(CVxParts& table, double dx, double dy) {
    CVxHyouParts* t = AsTable(table);
    return t != nullptr && t->HitNewCell(dx, dy);
}

bool AppPartKinds::TableHitWhole(CVxParts& table, CVxEventDefine* env, const DPoint& point) {
    CVxHyouParts* t = AsTable(table);
    return t != nullptr && t->HitTestWhole(point.x, point.y, env);
}

void AppPartKinds::TableSelectForMenu(CVxParts& table, CVxEventDefine* env, const DPoint& point) {
    CVxHyouParts* t = AsTable(table);
    // A point inside the selected range leaves the selection alone, so that a menu opened there
    // applies to the whole range. Elsewhere the table runs its hit test at the point first.
    if (t != nullptr && !t->RangeHolds(point.x, point.y)) {
        t->HitTest(point.x, point.y, env);
    }
}

bool AppPartKinds::TableCanMerge(CVxParts& table) {
    const CVxHyouParts* t = AsTable(table);
    bool multiple = false;
    // GetCellSelection fills multiple as it returns, so it has to stand before the test of
    // multiple. A negative answer, or a selection of one cell, leaves nothing to merge.
    return t != nullptr && t->GetCellSelection(&multiple) >= 0 && multiple;
}

bool AppPartKinds::TableHasMergedCell(CVxParts& table) {
    const CVxHyouParts* t = AsTable(table);
    return t != nullptr && t->HasMergedCell();
}

void AppPartKinds::TableMergeCells(CVxParts& table) {
    if (CVxHyouParts* t = AsTable(table)) {
        t->MergeCells();
    }
}

void AppPartKinds::TableUnmergeCells(CVxParts& table) {
    if (CVxHyouParts* t = AsTable(table)) {
        t->UnmergeCells();
    }
}

// The variant means something for two kinds only: it becomes the figure's m_kind or the polyline's
// m_createMode. Lines and beziers ignore it, and kind none gives null.
CVxParts* AppPartKinds::NewShapePart(ShapePartKind kind, int variant) {
    switch (kind) {
    case ShapePartKind::line:
        return new CVxLineParts;
    case ShapePartKind::figure: {
        auto* figure = new CVxFigParts;
        figure->m_kind = variant;
        return figure;
    }
    case ShapePartKind::polyline: {
        auto* polyline = new CVxPolyParts;
        polyline->m_createMode = variant;
        return polyline;
    }
    case ShapePartKind::bezier:
        return new CVxBezierParts;
    case ShapePartKind::none:
        break;
    }
    return nullptr;
}

// Reverses NewShapePart: a figure created with variant 3 is described as figure and 3, so the pair
// can be used to create another of the same sort. Lines and beziers report variant 0.
ShapePartInfo AppPartKinds::DescribeShapePart(CVxParts& part) {
    if (auto* figure = dynamic_cast<CVxFigParts*>(&part)) {
        return {ShapePartKind::figure, figure->m_kind};
    }
    if (auto* polyline = dynamic_cast<CVxPolyParts*>(&part)) {
        return {ShapePartKind::polyline, polyline->m_createMode};
    }
    if (dynamic_cast<CVxBezierParts*>(&part) != nullptr) {
        return {ShapePartKind::bezier, 0};
    }
    if (dynamic_cast<CVxLineParts*>(&part) != nullptr) {
        return {ShapePartKind::line, 0};
    }
    return {};
}

// The decorated text takes a face or size from the text bar through a setter with a device
// context, so that a frame that follows its text is fitted to the new face or size.
PartKindServices::TextSetter AppPartKinds::GetTextSetter(CVxParts& part) {
    if (dynamic_cast<CVxArtTextParts*>(&part) != nullptr) {
        return TextSetter::art;
    }
    if (dynamic_cast<CVxTextParts*>(&part) != nullptr) {
        return TextSetter::plain;
    }
    return dynamic_cast<CVexaTextParts*>(&part) != nullptr ? TextSetter::art : TextSetter::none;
}

int AppPartKinds::SetTextParam(CVxParts& part, CDC* dc, int id, const void* value, int extra) {
    if (value == nullptr) {
        return 0;
    }
    // For id 3 the caller passes one buffer holding both the values and their mask. The mask
    // begins four 32-bit integers after value, that is 16 bytes in, so the buffer must reach
    // beyond that point. Other ids have no mask.
    const void* mask = id == 3 ? static_cast<const std::int32_t*>(value) + 4 : nullptr;
    if (auto* art = dynamic_cast<CVxArtTextParts*>(&part)) {
        return art->ApplyAttribute(dc, id, value, mask);
    }
    if (auto* decorated = dynamic_cast<CVexaTextParts*>(&part)) {
        // Face and size go through setters that take dc, so that the frame can be fitted; the
        // remaining ids go to SetParam, the one place where extra is used. The id also fixes what
        // value must point to: a string for the face, a 32-bit integer for the size.
        switch (id) {
        case kParamFaceNames:
            return decorated->SetFaceName(static_cast<LPCSTR>(value), dc);
        case kParamTextSize:
            return decorated->SetTextSize(*static_cast<const std::int32_t*>(value), dc);
        default:
            return decorated->SetParam(id, value, extra);
        }
    }
    auto* text = dynamic_cast<CVxTextParts*>(&part);
    return text != nullptr ? text->ApplyAttribute(dc, id, value, mask, nullptr) : 0;
}

CVxParts* AppPartKinds::NewPlainTextPart() {
    return new CVxTextParts();
}

bool AppPartKinds::GetCalendarMonth(CVxParts& part, int& year, int& month) {
    // For a part that is no calendar, year and month keep what the caller had in them.
    const auto* calendar = dynamic_cast<CVxCalendarParts*>(&part);
    if (calendar == nullptr) {
        return false;
    }
    year = calendar->style.year;
    month = calendar->style.month;
    return true;
}

bool AppPartKinds::SetCalendarMonth(CVxParts& part, int year, int month) {
    auto* calendar = dynamic_cast<CVxCalendarParts*>(&part);
    if (calendar == nullptr) {
        return false;
    }
    calendar->style.year = year;
    calendar->style.month = month;
    // The cached picture still shows the former month, so it is dropped for the next drawing to be
    // made anew.
    calendar->drawImage.ClearRenderCache();
    return true;
}

CalendarLabel AppPartKinds::LabelKindOf(CVxParts& part) {
    if (dynamic_cast<CVexaYearParts*>(&part) != nullptr) {
        return CalendarLabel::year;
    }
    return dynamic_cast<CVexaMonthParts*>(&part) != nullptr ? CalendarLabel::month
                                                            : CalendarLabel::none;
}

// The year or month number the label shows, and 0 for a part that is neither label.
int AppPartKinds::GetLabelValue(CVxParts& part) {
    if (const auto* year = dynamic_cast<CVexaYearParts*>(&part)) {
        return year->year;
    }
    const auto* month = dynamic_cast<CVexaMonthParts*>(&part);
    return month != nullptr ? month->month : 0;
}

void AppPartKinds::SetLabelValue(CVxParts& part, int value, CDC* dc) {
    // Both label classes are decorated texts, so label is valid once one of the branches below has
    // matched; the other parts leave at the return.
    auto* label = dynamic_cast<CVexaTextParts*>(&part);
    if (auto* year = dynamic_cast<CVexaYearParts*>(&part)) {
        year->SetYear(value);
    } else if (auto* month = dynamic_cast<CVexaMonthParts*>(&part)) {
        month->SetMonth(value);
    } else {
        return;
    }
    // A label laid out in a row of frames keeps its frame.
    if (dc != nullptr && label->m_layoutFrame != 1) {
        // With adjust 1 the frame follows the text. Otherwise it only grows: if month 10 needs a
        // width of 26 in a horizontal frame of 20, the right edge moves by 6, and going back to
        // month 9 leaves the frame at 26.
        if (label->m_character.adjust == 1) {
            label->FitFrameToText(dc);
        } else {
            GrowFrameToText(*label, dc);
        }
    }
    // Comes last, after both the value and the frame have changed, so no picture of the old state
    // is kept.
    label->drawImage.ClearRenderCache();
}

bool AppPartKinds::AskYearAndMonth(int& year, int& month) {
    CInputYearDlg dialog(AfxGetMainWnd());
    dialog.year = year;
    dialog.month = month;
    // Year and month serve as start values and as results; on Cancel the caller's values stay
    // untouched.
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    year = dialog.year;
    month = dialog.month;
    return true;
}

bool AppPartKinds::EditPolygonStyle(int& corners, int& second, int& ratio) {
    CPolyDlg dialog(AfxGetMainWnd());
    dialog.cornerCount = corners;
    dialog.polyShape = second;
    dialog.starRatio = ratio;
    // As in AskYearAndMonth, the three values are written back only on OK.
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    corners = dialog.cornerCount;
    second = dialog.polyShape;
    ratio = dialog.starRatio;
    return true;
}

CVxParts* AppPartKinds::NewTableFromSheet() {
    // The leading :: is needed, as the plain name would find this method and not the free
    // function. Ownership of the table passes to the caller, with null when there is none.
    return ::NewTableFromSheet(AfxGetMainWnd()).release();
}

CVxParts* AppPartKinds::NewPhotoFromDib(HGLOBAL dib, int transparent) {
    // The photo gets a copy of its own, so the caller's block is neither changed nor freed here.
    HGLOBAL copy = DuplicateGlobalBlock(dib);
    if (copy == nullptr) {
        return nullptr;
    }
    auto photo = std::make_unique<CVexaPhotoParts>();
    photo->m_settings.keyColoursOn = transparent;
    if (!photo->SetDib(copy)) {
        // After a successful SetDib the copy belongs to the photo; only after a failed one is it
        // still to be freed here.
        GlobalFree(copy);
        return nullptr;
    }
    return photo.release();
}

CVxParts* AppPartKinds::NewPhotoFromPng(const BYTE* bytes, size_t size, int transparent) {
    auto photo = std::make_unique<CVexaPhotoParts>();
    photo->m_settings.keyColoursOn = transparent;
    if (!photo->SetPngBytes(bytes, size)) {
        return nullptr;
    }
    return photo.release();
}

HGLOBAL AppPartKinds::AcquireScannedPicture() {
    CTwain twain;
    if (!twain.IsSourceOpen()) {
        CTwain::ForgetSource();
    }
    HGLOBAL dib = nullptr;
    // The handle counts only when Acquire reports success; nothing here frees it, so that is left
    // to the caller.
    return twain.Acquire(&dib) ? dib : nullptr;
}

PropertyEditor AppPartKinds::PropertyEditorOf(CVxParts& part) {
    return PropertyEditorOfClass(part);
}

void AppPartKinds::RunPropertyEditor(PropertyEditor editor, PartPropertyEdit& edit) {
    PartPropertyEditors::Run(editor, edit);
}

bool AppPartKinds::EditFigureDefaults(FigureDefaults& defaults) {
    return PartPropertyEditors::EditFigureDefaults(defaults);
}

bool AppPartKinds::EditSelectedFigures(const FigureDefaults& defaults,
                                       const std::vector<CVxParts*>& parts,
                                       const std::function<void()>& beforeApply) {
    return PartPropertyEditors::EditSelectedFigures(defaults, parts, beforeApply);
}

bool AppPartKinds::EditNewTextSettings(CVxParts& part) {
    auto* text = dynamic_cast<CVexaTextParts*>(&part);
    if (text == nullptr) {
        return false;
    }
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Each step may be null, when the main window is of another class or has no layout view. The
    // settings are then edited with a null document.
    CVexaroView* view = frame != nullptr ? frame->GetLayoutView() : nullptr;
    CVexaroDoc* document = view != nullptr ? view->GetDocument() : nullptr;
    const auto faceOf = [text] {
        const char* face = text->m_decoration.faceName;
        // The face name sits in an array of fixed size. The length is bounded by that size, so a
        // name that fills the array without a closing zero is still read correctly. The sizeof
        // relies on faceName being an array, not a pointer.
        return CString(face, static_cast<int>(strnlen(face, sizeof text->m_decoration.faceName)));
    };
    // Taken before the settings are edited, because they change the text in place and the old face
    // would be lost.
    const CString face = faceOf();
    if (!::EditNewTextSettings(*text, document)) {
        return false;
    }
    // Only a face that really changed enters the recent fonts; accepting the settings with the old
    // face adds nothing.
    if (frame != nullptr && face != faceOf()) {
        frame->AddRecentFontName(faceOf());
    }
    return true;
}

bool AppPartKinds::GetNaturalSize(CVxParts& part, DPoint& size) {
    const auto* image = dynamic_cast<CVxImageParts*>(&part);
    const CDIB* picture = image != nullptr ? image->GetDib() : nullptr;
    // An image without a picture, or with an empty one, has no natural size. The caller then gets
    // false and size is not written, so it never receives a zero to divide by.
    if (picture == nullptr || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) {
        return false;
    }
    // The size is in the picture's pixels: one of 640 by 480 gives 640.0 and 480.0.
    size = {static_cast<double>(picture->GetWidth()), static_cast<double>(picture->GetHeight())};
    return true;
}

int AppPartKinds::GetTextDeformation(CVxParts& part) {
    auto* text = dynamic_cast<CVexaTextParts*>(&part);
    return text != nullptr ? text->Deformation().mode : 0;
}

bool AppPartKinds::CanMakeArch(CVxParts& part) {
    const auto* text = dynamic_cast<CVexaTextParts*>(&part);
    return text != nullptr && text->IsArchable();
}

void AppPartKinds::MakeArch(CVxParts& part) {
    // IsArchable is not asked here; CanMakeArch answers that for the caller beforehand.
    if (auto* text = dynamic_cast<CVexaTextParts*>(&part)) {
        text->MakeArch();
    }
}

int AppPartKinds::SetTextFit(CVxParts& part, int fit) {
    auto* text = dynamic_cast<CVexaTextParts*>(&part);
    if (text == nullptr) {
        return 0;
    }
    // The former value is returned so that the caller can put it back: setting 1 on a text with 0
    // returns 0, and a second call with 0 restores it. A part that is no decorated text also gives
    // 0, so the answer alone does not show that something was set. The frame is not refitted here.
    const int old = text->m_character.adjust;
    text->m_character.adjust = static_cast<decltype(text->m_character.adjust)>(fit);
    return old;
}
