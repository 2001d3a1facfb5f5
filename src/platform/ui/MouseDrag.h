// A drag that holds the mouse for a window, from the press to the release. The mouse can be
// taken from it before the release (another window takes the capture, a command or a modal
// window cancels the modes, the window is hidden, disabled or destroyed); the window hears that
// as WM_CAPTURECHANGED and asks Taken() whether a drag of its own was cut short, to give it up.
#pragma once

class CWnd;

class CMouseDrag {
public:
    // The press: wnd takes the mouse.
    void Begin(CWnd& wnd);
    bool Held() const { return m_wnd != nullptr; }
    // The drag ends by the window's own hand (the release, a right click): the window lets go
    // of the mouse, and its WM_CAPTURECHANGED finds no drag left to give up. False when no drag
    // was under way.
    bool End();
    // For WM_CAPTURECHANGED: true, once, when the mouse was taken in the middle of the drag.
    bool Taken();

private:
    CWnd* m_wnd = nullptr;
};
