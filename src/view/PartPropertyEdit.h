// One visit of a part's property sheet: the values of the position page taken from the part's
// geometry when the sheet opens, and the steps that write them back. The editor of the part's
// kind builds the sheet around these values; on OK it brackets its own write-back with
// BeginChange and EndChange, which take the one undo snapshot of the visit. A sheet with an
// Apply button writes through Apply (no snapshot) and, closed without OK, puts the block back
// with RevertApplied.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/CString.h"

#include <memory>

class CVexaroView;
class CVxParts;
class CVxPartsList;

// The texts and flags of the position page, in millimetres with one decimal and the angle as
// the page shows it (360 minus the stored angle).
struct PositionValues {
    CString x{"0"};
    CString y{"0"};
    CString width{"0"};
    CString height{"0"};
    CString angle{"0"};
    int noPrint = 0;
    // 0: width and height shown as plain texts.
    int sizeEditable = 1;
    // 0: the angle box, its spin, slider and labels hidden.
    int rotationShown = 1;
};

// The shown angle text of a stored angle in degrees, and the stored angle of a typed text; the
// conversion is its own inverse to a tenth of a degree.
CString AngleText(double angle);
double AngleFromText(const CString& text);
// The page texts read as numbers: leading blanks skipped, text without a number is 0.
double PageNumber(const CString& text);
// A length or place in 0.1 mm units as the page shows it: millimetres with one decimal.
CString Millimetres(double units);
// What a page text asks of a length or place now units long: nothing while the text says what
// the page shows for it, else the change that makes it exactly the typed value. A part is never
// moved by the page's rounding alone, and a typed value shows back as typed.
double TypedChange(double units, const CString& text);
// The change of width and height the page's size texts ask of the frame box, by that rule.
DPoint TypedSizeChange(const DRect& frame, const PositionValues& values);
// The box of the part's own points: the unturned frame of a rotated frame part.
DRect PartFrameBox(CVxParts& part);
// The box the frame covers on the page, turned by the angle in degrees about its centre.
DRect PlacedBoxOf(const DRect& frame, double angle);

class PartPropertyEdit {
public:
    PartPropertyEdit(CVexaroView& view, CVxParts& part);
    ~PartPropertyEdit();
    PartPropertyEdit(const PartPropertyEdit&) = delete;
    PartPropertyEdit& operator=(const PartPropertyEdit&) = delete;

    CVexaroView& View() { return m_view; }
    CVxParts& Part() { return *m_part; }
    // The part's own points' box (the unturned frame), its angle (0 for a line) and the box it
    // covers on the page; all as they were when the sheet opened.
    const DRect& FrameBox() const { return m_frame; }
    double Angle() const { return m_angle; }
    const DRect& PlacedBox() const { return m_placed; }

    // Snapshot and invalidate before the editor writes; invalidate and set modified after.
    void BeginChange();
    void EndChange();
    // The common steps from the page's values.
    void ApplyNoPrint();
    // The typed width and height at the bottom-right handle (the turned corner of a rotated
    // part, unless the editor takes the frame as unrotated); true when the size differed.
    bool ApplySize(bool unrotated = false);
    void ApplyAngle();
    void ApplyPosition();

    // A sheet's Apply: the angle and the position (with the size first when asked) from the
    // part as it is now, without an undo snapshot.
    void Apply(bool withSize);
    bool Applied() const { return m_kept != nullptr; }
    // Closed without OK after an Apply: the block as it was when the sheet opened.
    void RevertApplied();

    PositionValues values;

private:
    CVexaroView& m_view;
    CVxParts* m_part;
    DRect m_frame;
    double m_angle = 0.0;
    DRect m_placed;
    // The block before the first Apply, with the modified flag of the document then.
    std::unique_ptr<CVxPartsList> m_kept;
    int m_keptModified = 0;
};
