// The 表示 page of the calendar sheet: which display items a day cell shows (holiday name, old
// calendar, rokuyo, solar term, zassetsu, schedule, moon age and its picture), their faces,
// colours, writing direction and alignment, and in the grid the automatic or manual layout.
// For the manual layout the page is a box editor over a large sample cell: a box is selected
// with a click, moved by dragging it and resized by its eight handles.
#pragma once

#include "calendar/CalendarBlocks.h"
#include "controls/ColorTextButton.h"
#include "controls/FontComboBox.h"
#include "dialogs/CalendarPage.h"
#include "platform/base/CRect.h"
#include "platform/ui/MouseDrag.h"

class CCalendarOption : public CCalendarPage {
    DECLARE_DYNAMIC(CCalendarOption)

public:
    static constexpr int kItems = 7;
    enum DragMode : int { kNoDrag = 0, kMove = 1, kResize = 2 };

    CCalendarOption();

    // The square of handle 0..7 (clockwise from the top-left corner) of a rectangle.
    static CRect GetTargetHandleRect(const CRect& rect, int handle);
    // The rectangle after a drag by offset: moved whole, or with the handle's edges moved.
    static CRect DraggedRect(const CRect& rect, int mode, int handle, CPoint offset);
    // The offset a resize of the moon picture takes: diagonal at its corners, so that it stays
    // as square as it was; false at an edge handle, which does not move it.
    static bool SquareOffset(int handle, CPoint& offset);
    // Makes a box as high as it was wide and as wide as it was high, keeping its top-left.
    static void SwapBoxSides(ItemBox& box);

    int SelectedTarget() const { return m_target; }
    void PaintPreview(CDC& dc) override;
    void PaneMouse(int id, UINT message, CPoint point) override;
    void PaneLostMouse(int id) override;
    HCURSOR PaneCursor(int id) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override {}

    afx_msg void OnShow(UINT id);
    afx_msg void OnVertical(UINT id);
    afx_msg void OnFace(UINT id);
    afx_msg void OnColour(UINT id);
    afx_msg void OnItem(UINT id);
    afx_msg void OnAlign();
    afx_msg void OnAutoLayout();

private:
    void MouseDown(CPoint point);
    void MouseMove(CPoint point);
    void MouseUp();
    // The box and its feedback back as they were at the press; the box stays selected.
    void GiveUpDrag();
    void UpdateOptionControls();
    void UpdateMoonControls();
    void UpdateKanjiControl();
    void ShowItemAlignment();
    void DropSelection();
    // Draws the feedback over the sample; drawing it again removes it.
    void DrawFeedback(CDC* paintDC);
    CRect FeedbackRect() const;
    RECT Cell() const;
    bool Manual() const;

    CFontComboBox m_faces[kItems];
    CColorTextButton m_colours[kItems];
    int m_show[kItems] = {};
    int m_vertical[kItems] = {};
    int m_moonImage = 0;
    int m_autoLayout = 0;
    int m_kanji = 1;
    int m_item = 0;
    int m_align = 0;
    int m_autoSize = 0;

    CRect m_area;
    int m_target = -1;
    CRect m_targetRect;
    int m_drag = kNoDrag;
    int m_handle = -1;
    CPoint m_start;
    CPoint m_current;
    bool m_feedbackShown = false;
    CMouseDrag m_mouse;
    HCURSOR m_cursor = nullptr;

    DECLARE_MESSAGE_MAP()
};
