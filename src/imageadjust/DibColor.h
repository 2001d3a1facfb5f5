// The fill page of the image adjustment sheet: how the picture of an image frame, a frame or
// an illustration is recoloured (left as it is, one colour, a gradient, a picture, transparent
// or a hatch pattern) and whether the part is printed. It edits the sheet's fill record; its
// gradient controls are the shared gradient chooser's.
#pragma once

#include "controls/ColorButton.h"
#include "controls/FillModeComboBox.h"
#include "controls/GradientChooser.h"
#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;
struct ImageFillBlock;

class CDibColor : public CPropertyPage {
    DECLARE_DYNAMIC(CDibColor)

public:
    // The kind radios in their order on the page.
    enum Kind : int { kOriginal, kSolid, kGradient, kPicture, kClear, kPattern };

    explicit CDibColor(CDibSheet& sheet);
    ~CDibColor() override;

    // The kind a fill record shows, and the flag bit and fill type a kind stores.
    static int KindOfRecord(const ImageFillBlock& record);
    static void StoreKind(int kind, ImageFillBlock& record);

    // The record into the page, and the page into the record.
    void LoadFillRecord();
    void CollectFillRecord();
    // Shows the controls of the current kind and hides the others.
    void ShowControlsForKind();

    // The preview frame as the page paints it, in the frame's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);
    const CGradientChooser& Chooser() const { return m_chooser; }

    int patternIndex = -1;
    int fitRadio = 2;
    int kindRadio = -1;
    int noPrintCheck = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    afx_msg void OnKind();
    afx_msg void OnGradientKind();
    afx_msg void OnFaceColour();
    afx_msg void OnSecondColour();
    afx_msg void OnPattern();
    afx_msg void OnPickPicture();
    afx_msg void OnSample(UINT id);
    afx_msg void OnDetails();
    afx_msg void OnRepeat();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void KindChanged();
    void PickColour(CColorButton& button);
    // The buttons' colours as the chooser's start and end colours.
    void SyncChooserColours();
    void PreviewChanged();
    // The style grid of the gradient in its black frame, in the grid's own coordinates.
    void DrawStyleGrid(CDC& dc, const CRect& client);
    // The picture a picture fill shows: the one chosen here, else the part's own; null.
    const CDIB* FillPicture() const;

    CDibSheet& m_sheet;
    CGradientChooser m_chooser;
    CColorButton m_faceButton;
    CColorButton m_secondButton;
    CFillModeComboBox m_patternList;
    CPaintedArea m_preview;
    CPaintedArea m_styleGrid;
    CDIB m_cache;
    bool m_created = false;

    DECLARE_MESSAGE_MAP()
};
