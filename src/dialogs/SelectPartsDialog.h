// The figure-part palette "図形部品の選択": the shapes of the program folder's figure-part file
// in a grid of 5 x 5 cells of 62 pixels that scrolls by rows. A click chooses a shape (cyan)
// and enables OK; a double click on a chosen shape is OK.
#pragma once

#include "controls/DecoGridWnd.h"
#include "platform/ui/Dialog.h"
#include "shapes/FigurePartShape.h"

#include <vector>

class CScrollBar;

class CSelectPartsDialog : public CDialog {
    DECLARE_DYNAMIC(CSelectPartsDialog)

public:
    static constexpr int kGridLeft = 20;
    static constexpr int kGridTop = 20;
    static constexpr int kCell = 62;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 5;

    explicit CSelectPartsDialog(CWnd* pParent = nullptr);

    // Reads the shapes from the program folder; on failure tells the user
    // "図形部品ファイルを読み込めません！" and keeps no shapes.
    BOOL LoadShapes();
    // The chosen shape, or null when none is chosen.
    const FigurePartShape* GetSelectedShape() const;

    int GetShapeCount() const { return static_cast<int>(m_shapes.size()); }
    int GetScrollPosition() const { return m_position; }
    int GetScrollMaximum() const { return m_maximum; }
    int GetSelection() const { return m_selection; }
    // The shape shown in a visible cell, or -1 for a cell without one.
    int ShapeAt(int row, int column) const;
    // The grid in the dialog's client pixels.
    static CRect GridRect();

    // Draws the visible cells with dc in the dialog's client coordinates.
    void PaintGrid(CDC& dc) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void LayOut();
    bool IsValid(int index) const;
    CScrollBar* ScrollBar() const;

    int m_position = 0;
    int m_maximum = 0;
    int m_selection = -1;
    std::vector<FigurePartShape> m_shapes;
    CDecoGridWnd m_grid;

    DECLARE_MESSAGE_MAP()
};

// Draws shape into cell (device pixels) as the palette shows it: the 256 x 256 box stretched
// over the cell, closed shapes filled black, open ones stroked. A shape with fewer points than
// its kind needs draws nothing; a Bezier shape draws its whole segments only.
void DrawFigurePartShape(CDC& dc, const FigurePartShape& shape, const CRect& cell);
