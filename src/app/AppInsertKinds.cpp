/*
 * Makes the parts that the insert commands ask for, from document defaults, picture files,
 * palettes or property sheets, and registers itself as the provider of them. A part under
 * construction is held by a unique_ptr and released to the caller on success, so a cancelled
 * dialog or refused input frees it and returns null. Calendars take three calls in order: the
 * sheet is opened, its start date is read, then parts are built from it. The accepted sheet is
 * kept as a member between those calls, and the later two give an empty answer without it.
 */
#include "app/AppInsertKinds.h"

#include "app/MaterialPicker.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "dataparts/DataPartSheets.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "dialogs/CalendarSheet.h"
#include "dialogs/ImageReplaceDialog.h"
#include "dialogs/SelectPartsDialog.h"
#include "dialogs/TextSettingsTransfer.h"
#include "document/VexaroDoc.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WinApp.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxPolyParts.h"
#include "text/VexaTextParts.h"

#include <memory>
#include <vector>

namespace {

// The corners given to a part made from a file: a square of one unit, whatever the size of the
// picture.
const DPoint kUnitCorners[2] = {{0.0, 0.0}, {1.0, 1.0}};

} // namespace

AppInsertKinds::AppInsertKinds() {
    SetInsertPartKinds(this);
}

// The registration is emptied, not handed back to an earlier provider as the document host does.
AppInsertKinds::~AppInsertKinds() {
    SetInsertPartKinds(nullptr);
}

namespace {

// A new text starts with the document's text defaults, sized for 254 units per inch.
void TakeTextDefaults(CVexaTextParts& text, CVexaroDoc& doc, int layoutFrame) {
    text.m_layoutFrame = layoutFrame;
    text.SetDecoration(doc.textDefaults.decoration, nullptr, nullptr);
    text.m_deformation = doc.textDefaults.deformation;
    text.m_character = doc.textDefaults.layout;
    // Only layout frame 0 takes the default arch as its automatic arch; with another value
    // m_autoArch keeps what the constructor gave it.
    if (layoutFrame == 0) {
        text.m_autoArch = doc.textDefaults.layout.arch;
    }
    text.m_reference = 254.0;
}

} // namespace

CVxParts* AppInsertKinds::NewDecoratedText(CVexaroDoc& doc, int layoutFrame) {
    auto text = std::make_unique<CVexaTextParts>();
    TakeTextDefaults(*text, doc, layoutFrame);
    return text.release();
}

// The label is given its text defaults before the dialog opens, so the user edits from them. A
// value of which other than year or month gives null without a dialog.
CVxParts* AppInsertKinds::NewCalendarLabel(CVexaroDoc& doc, CalendarLabel which,
                                           CVxEventDefine* env) {
    std::unique_ptr<CVexaTextParts> label;
    if (which == CalendarLabel::year) {
        label = std::make_unique<CVexaYearParts>();
    } else if (which == CalendarLabel::month) {
        label = std::make_unique<CVexaMonthParts>();
    } else {
        return nullptr;
    }
    TakeTextDefaults(*label, doc, 0);
    // Accepting the dialog with no text counts as a cancel, so an empty label is never returned.
    // InitNewPart runs only once the settings are final.
    if (!EditNewTextSettings(*label, &doc) || label->m_text.IsEmpty()) {
        return nullptr;
    }
    label->InitNewPart(env);
    return label.release();
}

// A dropped picture stays a plain image part, edited by the illustration sheet.
CVxParts* AppInsertKinds::CreatePartFromFile(const CString& path, int transparent) {
    std::unique_ptr<CVxParts> part;
    if (!MaterialPicker::CreatePartFromFile(path, part)) {
        return nullptr;
    }
    // The loader may return a part of another class, which has no key colour setting; transparent
    // is then ignored.
    if (auto* image = dynamic_cast<CVxImageParts*>(part.get())) {
        image->m_settings.keyColoursOn = transparent;
    }
    part->SetPoints(kUnitCorners, 2);
    return part.release();
}

// The picture is read before anything is released, so a file that cannot be read leaves the
// background as it was.
bool AppInsertKinds::LoadBackgroundFile(CVxParts& part, const CString& path, bool fresh) {
    auto* background = dynamic_cast<CVxBackGround*>(&part);
    if (background == nullptr) {
        return false;
    }
    // A fresh background loads the file straight into itself. Otherwise the picture is loaded into
    // a separate item, which replaces the present one only after the load succeeded.
    if (fresh) {
        return background->LoadImageFile(path.c_str()) != 0;
    }
    auto item = std::make_unique<CVxImageItem>();
    if (!item->LoadFile(path.c_str())) {
        return false;
    }
    // release() gives the item up before the result is known, so this function does not free it
    // even when SetImageItem answers 0.
    return background->SetImageItem(item.release()) != 0;
}

bool AppInsertKinds::EditBackgroundDetails(CVxParts* current, int labelValue, CVxParts*& result) {
    return AppMaterialPicker::EditCellBackground(current, labelValue, result);
}

bool AppInsertKinds::EditFrameDetails(CVxParts* current, CVxParts*& result) {
    return AppMaterialPicker::EditCellFrame(current, result);
}

CVxParts* AppInsertKinds::PickStamp() {
    return AppMaterialPicker::PickStampPart();
}

// shape is written only when the answer is picked. Unavailable means the shapes could not be
// loaded and no dialog was shown, so the caller can tell that from a cancel.
FigurePaletteAnswer AppInsertKinds::PickFigurePart(FigurePaletteShape& shape) {
    CSelectPartsDialog palette(AfxGetMainWnd());
    if (!palette.LoadShapes()) {
        return FigurePaletteAnswer::unavailable;
    }
    const FigurePartShape* chosen =
        palette.DoModal() == IDOK ? palette.GetSelectedShape() : nullptr;
    if (chosen == nullptr) {
        return FigurePaletteAnswer::cancelled;
    }
    // The choice is copied out here because the palette is destroyed on return.
    shape.kind = chosen->bezier;
    shape.flag = chosen->closed;
    shape.points = chosen->points;
    return FigurePaletteAnswer::picked;
}

// Turns palette points into a curve when kind is 1 and into a polygon otherwise. Too few points
// give null. The coordinates are passed on unscaled.
CVxParts* AppInsertKinds::NewFigurePart(const FigurePaletteShape& shape) {
    std::vector<DPoint> points;
    // Leaves room for the three points that closing an open curve adds.
    points.reserve(shape.points.size() + 3);
    for (const POINT& p : shape.points) {
        points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    const int n = static_cast<int>(points.size());
    if (shape.kind == 1) {
        // An open outline is closed by a straight segment back to its start.
        int segments = n / 3 - 1;
        // Seven points with flag set give 7 / 3 - 1 = 1 segment. Four points with flag 0 grow to
        // seven below, and 4 / 3 = 1 gives the same count, as n is still the number before the
        // additions.
        if (shape.flag == 0) {
            // back() and front() need at least one point.
            if (n < 1) {
                return nullptr;
            }
            // The last point and then the first serve as the two control points, and the first
            // again as the end point, which makes the added piece straight.
            points.push_back(points.back());
            points.push_back(points.front());
            points.push_back(points.front());
            segments = n / 3;
        }
        // One or two points with flag 0, or fewer than six with it set, make no segment.
        if (segments < 1) {
            return nullptr;
        }
        auto curve = std::make_unique<CVxBezierParts>();
        curve->m_segments = segments;
        curve->PlaceFigurePart(points.data(), static_cast<int>(points.size()), shape.flag);
        return curve.release();
    }
    // With flag set the last stored point is left out: five points give a count of 4, and at least
    // three are needed. With flag 0 two are enough.
    const int count = shape.flag != 0 ? n - 1 : n;
    if (count < 2) {
        return nullptr;
    }
    auto polygon = std::make_unique<CVxPolyParts>();
    polygon->PlaceFigurePart(points.data(), count, shape.flag);
    return polygon.release();
}

CVxParts* AppInsertKinds::NewBarcodeFromSheet(CDC* dc) {
    auto barcode = std::make_unique<CVxBarcodeParts>();
    // The sheet is shown before dc is tested, so a null dc gives null even after OK; the natural
    // size cannot be measured without one.
    if (!EditBarcodeInSheet(*barcode, {}, {}, AfxGetMainWnd()) || dc == nullptr) {
        return nullptr;
    }
    barcode->UpdateNaturalSize(dc);
    return barcode.release();
}

CVxParts* AppInsertKinds::NewNumberingFromSheet(CDC* dc, int sheetLabels) {
    auto numbering = std::make_unique<CVxNumberingParts>();
    if (!EditNumberingInSheet(*numbering, false, {}, {}, AfxGetMainWnd(), sheetLabels) ||
        dc == nullptr) {
        return nullptr;
    }
    numbering->UpdateNaturalSize(dc);
    return numbering.release();
}

CVxParts* AppInsertKinds::NewQRCodeFromSheet(CDC* /*dc*/) {
    auto code = std::make_unique<CVxQRcodeParts>();
    // At 254 units per inch this is a square of one inch. The corners and the settings below are
    // in place before the sheet opens, so it starts from them.
    const DPoint corners[2] = {{0.0, 0.0}, {254.0, 254.0}};
    code->SetPoints(corners, 2);
    code->UpdateDrawPoints();
    // A new code starts medium sized with a quiet zone of four cells.
    code->qrSettings = QRCodeSettings{};
    code->qrSettings.sizePreset = 1;
    code->qrSettings.marginCells = 4;
    code->qrData = QRCodeData{};
    if (!EditQRCodeInSheet(*code, {}, {}, AfxGetMainWnd())) {
        return nullptr;
    }
    return code.release();
}

// fit is both the choice first shown and the answer; a cancel leaves it unchanged.
bool AppInsertKinds::AskReplaceFit(int& fit) {
    CImageReplaceDialog dialog(AfxGetMainWnd());
    dialog.fitMode = fit;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    fit = dialog.fitMode;
    return true;
}

bool AppInsertKinds::CopyCalendarAttributes(CVxParts& target, CVxParts& source) {
    auto* to = dynamic_cast<CVxCalendarParts*>(&target);
    const auto* from = dynamic_cast<CVxCalendarParts*>(&source);
    if (to == nullptr || from == nullptr) {
        return false;
    }
    // The look is copied; the dates the calendar shows stay its own.
    const CalendarStyleBlock dates = to->style;
    to->CopyAttributes(*from);
    to->style.year = dates.year;
    to->style.month = dates.month;
    to->style.startDay = dates.startDay;
    // Drops the picture drawn with the old look, so that the next drawing uses the new one.
    to->drawImage.ClearRenderCache();
    return true;
}

// Returns the sheet's count, or 0 on cancel. A cancel also drops the sheet, so the two calls below
// cannot use rejected settings; an accepted one stays until the next opening.
int AppInsertKinds::OpenCalendarSheet() {
    m_calendarSheet = std::make_unique<CCalendarSheet>("カレンダー"_sj, AfxGetMainWnd());
    CCalendarSheet& sheet = *m_calendarSheet;
    sheet.LoadDefaults();
    sheet.newCalendar = 1;
    if (sheet.DoModal() != IDOK) {
        m_calendarSheet.reset();
        return 0;
    }
    return sheet.GetCount();
}

CalendarStart AppInsertKinds::GetSheetCalendarStart() {
    if (!m_calendarSheet) {
        return {};
    }
    const CalendarStyleBlock& s = m_calendarSheet->Working().style;
    // The grid always shows whole months, whatever unit it keeps.
    return {s.layoutKind == 0 ? 0 : s.rangeKind, s.year, s.month, s.startDay};
}

// Can be called repeatedly for one accepted sheet, each time with another start, as the sheet
// itself is not changed here.
CVxParts* AppInsertKinds::NewCalendarFromSheet(const CalendarStart& start) {
    if (!m_calendarSheet) {
        return nullptr;
    }
    auto calendar = std::make_unique<CVxCalendarParts>();
    m_calendarSheet->ApplyToPart(*calendar);
    calendar->style.year = start.year;
    calendar->style.month = start.month;
    calendar->style.startDay = start.day;
    // For layout kind 0 start.kind is ignored and the range kind left by ApplyToPart stays, since
    // GetSheetCalendarStart reports 0 there whatever the sheet holds.
    if (calendar->style.layoutKind != 0) {
        calendar->style.rangeKind = start.kind;
    }
    return calendar.release();
}
