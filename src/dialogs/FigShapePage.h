// The " 形状 " page of the figure sheet: the corner radii of rounded rectangles (millimetres,
// stored as percentages of half the part), the corner count and star ratio of polygon
// figures, fan, bow or arc, and whether a polyline or curve is closed. Each group works only
// for the kinds being edited.
#pragma once

#include "dialogs/FigSheetPage.h"
#include "engine/AttributeRecords.h"

#include <vector>

struct FigPropFlags;
struct FigPropValues;

class CFigShapePage : public CFigSheetPage {
    DECLARE_DYNAMIC(CFigShapePage)

public:
    static constexpr int kMinCorners = 3;
    static constexpr int kMaxCorners = 60;

    CFigShapePage();

    // The texts from the values under their flags, radii shown in millimetres.
    void Load(const FigPropFlags& flags, const FigPropValues& values);
    // Entries 20..25, the shape, closed flag and sector kind; FALSE after a refusal.
    BOOL Collect(FigPropFlags& flags, FigPropValues& values, bool quiet);
    // The percentage stored for a radius typed in millimetres over a half size in 0.1 mm.
    static double RadiusPercent(const CString& text, double half);
    // The schematic polygon of the page's own preview: n corners (2n points for a star, every
    // second at ratio percent), the first at the top centre of the box.
    static std::vector<POINT> PolygonPoints(const RECT& box, int corners, bool star, int ratio);

    CString radiusText[2];
    // 0 polygon, 1 star, -1 undecided.
    int star = -1;
    CString cornersText;
    CString ratioText;
    // 0 open, 1 closed, 2 undecided.
    int closed = 2;
    // 0 fan, 1 bow, 2 arc, -1 undecided.
    int sector = -1;
    int kinds = 0;
    double half[2] = {1000.0, 1000.0};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void DrawOwnPreview(CDC& dc, const RECT& area) override;

    afx_msg void OnEditChange();
    afx_msg void OnRadiusSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStarChoice();
    afx_msg void OnSectorChoice();
    afx_msg void OnClosed();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    bool HasRadii() const;
    bool HasPolygon() const;
    void SyncSliders();
    void ApplyRatioRule();
    void Enable(std::initializer_list<int> ids, bool enable);

    DECLARE_MESSAGE_MAP()
};
