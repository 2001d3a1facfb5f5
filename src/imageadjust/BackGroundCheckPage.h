// The " 背景確認 " page of the background sheet: the background as it will print in the current
// label cell, drawn into the label's rectangle with the part's transparency and blurred edge;
// a CD label or a label with a centre hole shows its hole. It edits nothing and draws the part
// afresh at every paint, so the other tabs' changes show when it is selected again.
#pragma once

#include "controls/DecoGridWnd.h"
#include "engine/DPoint.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/PropertyPage.h"

class CBackGroundSheet;
class CVxBackGround;

class CBackGroundCheckPage : public CPropertyPage {
    DECLARE_DYNAMIC(CBackGroundCheckPage)

public:
    // Passes of the edge blur over the mask.
    static constexpr int kBlurPasses = 50;

    explicit CBackGroundCheckPage(CBackGroundSheet& sheet);

    // The label's region over rect: the rectangle, with a centred round hole a third of its
    // shorter side across for the kinds with a hole (3, 4 and 5) unless the blur mode is 1.
    static void BuildLabelRegion(CRgn& region, const RECT& rect, int shapeKind, int blurMode);
    // The square in the middle of the box, and the area inside it the label is fitted into.
    static RECT SquareBox(const RECT& box);
    static RECT PreviewArea(const RECT& square);
    // The label cell of size (0.1 mm) fitted into area, centred.
    static RECT LabelTarget(const RECT& area, DPoint cellSize);
    // Draws the part into target as the page shows it: straight and clipped to the rectangle
    // without an edge blur, else rendered on white and on black for its mask, the mask blurred
    // and the result laid over white.
    static void DrawLabel(CDC& dc, CVxBackGround& part, const RECT& target, int shapeKind);

protected:
    BOOL OnInitDialog() override;
    // The other tabs may have changed the part: it is drawn again.
    BOOL OnSetActive() override;

private:
    void Paint(CDC& dc);

    CBackGroundSheet& m_sheet;
    CDecoGridWnd m_previewWnd;
};
