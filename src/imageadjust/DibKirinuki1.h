// The cut-out page of the image adjustment sheet of a background picture: how the picture is
// put into the label cell — fit the height, fit the width, fit both, or cut out. For a cut-out
// the user places a frame of the label's outline over the picture, drags and resizes it, snaps
// it to the picture's edges and turns the picture. The left box shows the picture faded with the
// label frame over it and the part inside the frame at full strength; the right box shows the
// background as it will look in the label cell.
#pragma once

#include "imageadjust/DibKirinuki.h"
#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CRect.h"
#include "platform/ui/MouseDrag.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;
class CRgn;
class CVexaroDoc;
class CVxBackGround;
class CVxPartsList;

class CDibKirinuki1 : public CPropertyPage {
    DECLARE_DYNAMIC(CDibKirinuki1)

public:
    enum PasteType : int { kFitHeight = 0, kFitWidth = 1, kFitBoth = 2, kCutOut = 3 };

    explicit CDibKirinuki1(CDibSheet& sheet);
    ~CDibKirinuki1() override;

    // The clip of a label of kind inside r, with the hole rectangle cut out of the kinds that
    // have one (unless the edge blur mode is 1).
    static BOOL MakeLabelRegion(CRgn& region, const CRect& r, int kind, int edgeMode,
                                const CRect& hole);

    const ImageAdjustSettings& Settings() const { return *m_settings; }
    const CDibKirinuki& LabelShapes() const { return m_shapes; }
    // In the page's client coordinates.
    CRect LeftBox() const;
    CRect TargetRect() const { return m_targetRect; }
    bool Dragging() const { return m_mouse.Held(); }

    CString angleText = "0";
    int pasteType = kFitBoth;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    // Cancel: the background part as it was when the page opened.
    void OnReset() override;

    afx_msg void OnFitType(UINT id);
    afx_msg void OnCutOut();
    afx_msg void OnResetFrame();
    afx_msg void OnAngleText();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnAlign(UINT id);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

private:
    int Angle() const;
    void Reset();
    void UpdateControlStates();
    void InvalidateBoxes(BOOL erase);
    void TakeAngle(int angle);
    void SettingsFromFrame();
    void DrawTracker(const CRect& frame, bool withHandles);
    // The tracker with its handles at frame, whose values the settings take.
    void ShowDropped(const CRect& frame);
    // The frame and its values back as they were at the press.
    void GiveUpDrag();
    // Where the picture is drawn for the paste type (turned pictures fill the picture rect).
    CRect ShownPictureRect() const;
    void DrawShownPicture(CDC& dc, CDIB& picture, const CRect& shown);
    // Both in the page's client coordinates.
    void DrawLeftBox(CDC& dc);
    void DrawResultBox(CDC& dc);
    // The background in the label with the cell's soft edge and transparency.
    void DrawSoftEdged(CDC& dc, const CRect& target, const CRect& hole);

    CDibSheet& m_sheet;
    ImageAdjustSettings* m_settings;
    CVxBackGround* m_part = nullptr;
    // The part's placement when the page opened, for Cancel.
    FramePlacement m_openedFrame;
    FramePlacement m_openedCutOut;
    int m_openedPasteType = kFitBoth;
    int m_shapeKind = -1;
    const CVexaroDoc* m_doc = nullptr;
    const CVxPartsList* m_page = nullptr;
    CDibKirinuki m_shapes;
    CDibKirinuki m_result;
    ImageAdjustSettings m_resultSettings;
    CRect m_targetRect;
    CDIB m_faded;
    CPaintedArea m_leftArea;
    CPaintedArea m_resultArea;
    int m_handle = -1;
    CPoint m_dragStart;
    // The frame's values at the press, given back exactly when the drag is given up.
    FramePlacement m_startValues;
    CMouseDrag m_mouse;

    DECLARE_MESSAGE_MAP()
};
