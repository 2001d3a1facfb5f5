// What the editing views need of part kinds that other subsystems define: the polygon and curve
// parts' own switch against point editing, the decorated text part's layout after it was
// created, the month a calendar part shows, which kind a part is where the tools treat kinds
// apart, the table part's inner editing (its rule lines and cell selection), the text settings
// sheet of a new decorated text part, the illustration picker, the shape parts the figure
// commands create, the arch of decorated text, the photo part a pasted picture becomes, the
// replacement of a photo's or metafile's content, the sheet that makes a new table, the
// picture a scanner hands over and the property sheets of existing parts. The application installs
// the one implementation; without it no such part exists and no such sheet or picker opens.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/GlobalMemory.h"

#include <functional>
#include <vector>

class CDC;
class CVxEventDefine;
class CVxParts;
class PartPropertyEdit;
struct FigureDefaults;

// "CheckPolyStyle" of "Config" when the profile lacks it: the polygon command and the settings
// page that shows the choice read the same value, so that the page never shows a check the
// command does not keep.
constexpr int kCheckPolyStyleDefault = 0;

// Which of the calendar's text labels a part is.
enum class CalendarLabel { none, year, month };

// The kinds the editing tools tell apart; every other part is plainPart.
enum class EditingKind {
    plainPart,
    table,
    plainText,     // the frame text part that is edited in place
    decoratedText, // the text part with its settings sheet
    imagePlaceholder,
    imageFrame,
    polygonOrCurve,
    stamp,
    artText,
    photo,
    metafile,
};

// The shape parts the figure commands create: a line, a figure of a shape kind, a polyline
// (freehand or click by click) and a Bezier curve.
enum class ShapePartKind { none, line, figure, polyline, bezier };

// What a shape part is: its kind and, for a figure its shape kind, for a polyline its freehand
// flag.
struct ShapePartInfo {
    ShapePartKind kind = ShapePartKind::none;
    int variant = 0;
};

// The property editors, in the order the part classes are tested: a class derived from two of
// them (a photo is also an image, a year label also a decorated text) gets the first.
enum class PropertyEditor {
    none,
    imageFrame,
    calendar,
    photo,
    illustration,
    metafile,
    yearLabel,
    monthLabel,
    decoratedText,
    figure,
    group,
    qrCode,
    table,
    barcode,
    numbering,
};

class EditingPartKinds {
public:
    virtual ~EditingPartKinds() = default;

    // True for a polygon or curve part whose own flag forbids point editing.
    virtual bool RefusesPointEdit(CVxParts& part) = 0;
    // A decorated text part lays itself out for the view; other parts are left alone.
    virtual void LayoutAfterCreation(CVxParts& part, CVxEventDefine* env) = 0;
    // A calendar part's year and month; false for every other part.
    virtual bool GetCalendarMonth(CVxParts& /*part*/, int& /*year*/, int& /*month*/) {
        return false;
    }
    virtual EditingKind KindOf(CVxParts& /*part*/) { return EditingKind::plainPart; }
    // The bulk change of calendar dates: a calendar part's year and month are set (false for
    // every other part).
    virtual bool SetCalendarMonth(CVxParts& /*part*/, int /*year*/, int /*month*/) { return false; }
    virtual CalendarLabel LabelKindOf(CVxParts& /*part*/) { return CalendarLabel::none; }
    // A year label's year or a month label's month.
    virtual int GetLabelValue(CVxParts& /*part*/) { return 0; }
    // Sets it. On dc (null: nothing is laid out) a frame that follows its text is laid out to the
    // new text, and any other frame grows where the new text is larger (a month going from 1 to
    // 11): a new date is never shown cut. A label in a row of frames keeps its frame.
    virtual void SetLabelValue(CVxParts& /*part*/, int /*value*/, CDC* /*dc*/) {}
    // The year-and-month dialog on the values; true on OK with them changed in place. Without
    // the dialog nothing can be asked and the answer is false.
    virtual bool AskYearAndMonth(int& /*year*/, int& /*month*/) { return false; }

    // A table's rule lines under the point: any inner line, one of the lines moved left and
    // right, one of the lines moved up and down.
    virtual bool TableHitInnerLine(CVxParts& /*table*/, CVxEventDefine* /*env*/,
                                   const DPoint& /*point*/) {
        return false;
    }
    virtual bool TableHitSideLine(CVxParts& /*table*/, CVxEventDefine* /*env*/,
                                  const DPoint& /*point*/) {
        return false;
    }
    virtual bool TableHitUpDownLine(CVxParts& /*table*/, CVxEventDefine* /*env*/,
                                    const DPoint& /*point*/) {
        return false;
    }
    // The table's selected rule line: 0 none, 1 vertical, 2 horizontal.
    virtual int TableSelectedLine(CVxParts& /*table*/) { return 0; }
    // Clears the selected rule line and the cell selection.
    virtual void TableClearSelection(CVxParts& /*table*/) {}
    // True when the inner drag moved by the offset reaches another cell.
    virtual bool TableHitNewCell(CVxParts& /*table*/, double /*dx*/, double /*dy*/) {
        return false;
    }
    virtual bool TableHitWhole(CVxParts& /*table*/, CVxEventDefine* /*env*/,
                               const DPoint& /*point*/) {
        return false;
    }
    // A right-click on the table in inner-edit mode: inside the selected cell range it keeps the
    // range for the menu's commands; elsewhere it selects the ruled line or cell there, as a
    // left click does.
    virtual void TableSelectForMenu(CVxParts& /*table*/, CVxEventDefine* /*env*/,
                                    const DPoint& /*point*/) {}
    // The table's cell range spans more than one cell, so a merge has something to join.
    virtual bool TableCanMerge(CVxParts& /*table*/) { return false; }
    // A merged block lies in the table's cell range.
    virtual bool TableHasMergedCell(CVxParts& /*table*/) { return false; }
    virtual void TableMergeCells(CVxParts& /*table*/) {}
    virtual void TableUnmergeCells(CVxParts& /*table*/) {}
    // The table sheet "表罫線" on the look of a new table: the new table (254 x 254 units) on OK,
    // null on Cancel. Without the sheet no table can be made and MakesTables answers false.
    virtual CVxParts* NewTableFromSheet() { return nullptr; }
    virtual bool MakesTables() { return false; }

    // The text settings sheet on a new decorated text part; true on OK, with every setting
    // copied back into the part.
    virtual bool EditNewTextSettings(CVxParts& /*part*/) { return false; }
    // The part's flag that fits its text to the frame; Set returns the old value.
    virtual int SetTextFit(CVxParts& /*part*/, int /*fit*/) { return 0; }
    // The illustration picker: a new part, or null when cancelled.
    virtual CVxParts* PickIllustration() { return nullptr; }
    // A new plain text part, for continuous creation of text frames; null without the kind.
    virtual CVxParts* NewPlainTextPart() { return nullptr; }
    // The natural size of a picture or metafile part in document units; false for others.
    virtual bool GetNaturalSize(CVxParts& /*part*/, DPoint& /*size*/) { return false; }

    // A new shape part of the kind (variant: the figure's shape kind, the polyline's freehand
    // flag); null while the shape parts are not there.
    virtual CVxParts* NewShapePart(ShapePartKind /*kind*/, int /*variant*/) { return nullptr; }
    virtual bool MakesShapeParts() { return false; }
    virtual ShapePartInfo DescribeShapePart(CVxParts& /*part*/) { return {}; }

    // The polygon dialog on the corner count, the second value and the ratio; true on OK with
    // the values changed in place.
    virtual bool EditPolygonStyle(int& /*corners*/, int& /*second*/, int& /*ratio*/) {
        return false;
    }

    // The figure property sheet on the defaults of new figures; true on OK with the values
    // changed in place.
    virtual bool EditFigureDefaults(FigureDefaults& /*defaults*/) { return false; }
    // The sheet on the merged settings of the selected line, figure, polyline and Bezier parts
    // (the defaults fill what they do not have); on OK beforeApply runs, then the values are
    // applied to the parts. True on OK.
    virtual bool EditSelectedFigures(const FigureDefaults& /*defaults*/,
                                     const std::vector<CVxParts*>& /*parts*/,
                                     const std::function<void()>& /*beforeApply*/) {
        return false;
    }

    // A decorated text part's deformation mode (1 arch, 2 deformed); 0 for other parts.
    virtual int GetTextDeformation(CVxParts& /*part*/) { return 0; }
    // A decorated text part that has no deformation, frame line, frame fill, picture frame or
    // empty text flag can be arched.
    virtual bool CanMakeArch(CVxParts& /*part*/) { return false; }
    virtual void MakeArch(CVxParts& /*part*/) {}

    // A new photo part showing the picture (a packed DIB, which the call copies), with its
    // transparency flag; null when no such part can be made.
    virtual CVxParts* NewPhotoFromDib(HGLOBAL /*dib*/, int /*transparent*/) { return nullptr; }
    // The same from the bytes of a PNG file, keeping its transparency.
    virtual CVxParts* NewPhotoFromPng(const BYTE* /*bytes*/, size_t /*size*/, int /*transparent*/) {
        return nullptr;
    }
    // The picture a scanner hands over, as a packed DIB the caller owns; null when the user
    // cancelled, no scanner answered or there is no scanner access.
    virtual HGLOBAL AcquireScannedPicture() { return nullptr; }
    // A clone of the selected photo or metafile part showing the content of the new part of the
    // same kind; null when the two differ in kind.
    virtual CVxParts* ReplaceMediaContent(CVxParts& /*selected*/, CVxParts& /*source*/) {
        return nullptr;
    }

    // The editor of the part's class; none for parts without a property sheet (the plain and
    // art text parts, the page background, the stamp).
    virtual PropertyEditor PropertyEditorOf(CVxParts& /*part*/) { return PropertyEditor::none; }
    // Runs the editor's sheet over the part of the visit, with the position page filled from
    // the visit's values as the last page; on OK the editor writes back through the visit.
    // Editors whose sheet is not there open nothing.
    virtual void RunPropertyEditor(PropertyEditor /*editor*/, PartPropertyEdit& /*edit*/) {}
};

// The installed kinds, or null. The installer keeps them alive while they are installed.
EditingPartKinds* GetEditingPartKinds();
void SetEditingPartKinds(EditingPartKinds* kinds);
// The kind of a part under the installed kinds; plainPart without them.
EditingKind EditingKindOf(CVxParts* part);
// True for a calendar part under the installed kinds; false without them.
bool IsCalendarPart(CVxParts& part);
// True for a calendar part or a year or month label, the parts a change of dates moves.
bool IsDatedPart(CVxParts& part);
// What shape part a part is under the installed kinds; none without them.
ShapePartInfo ShapePartOf(CVxParts* part);
