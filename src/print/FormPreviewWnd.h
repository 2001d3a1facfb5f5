// The preview box of the paper-form dialogs (control 1075): a window of its own that paints and
// takes the mouse for the dialog owning it. Points and rectangles are the box's own client
// coordinates.
#pragma once

#include "platform/ui/Wnd.h"

class IFormPreviewOwner {
public:
    virtual ~IFormPreviewOwner() = default;
    virtual void PaintPreview(CDC* dc, const CRect& client) = 0;
    // The mouse messages: WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP.
    virtual void PreviewMouse(UINT, CPoint) {}
    // The box's WM_CAPTURECHANGED: the mouse left it, let go by the owner or taken from it.
    virtual void PreviewLostMouse() {}
    // TRUE when the owner set the cursor for the point.
    virtual BOOL PreviewSetCursor(CPoint) { return FALSE; }
};

class CFormPreviewWnd : public CWnd {
public:
    // Takes over the dialog's control 1075.
    BOOL Attach(CWnd* dialog, IFormPreviewOwner* owner);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

private:
    IFormPreviewOwner* m_owner = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The id of the preview box in every paper-form dialog.
constexpr int IDC_FORM_PREVIEW = 1075;
