// The logical-to-device mapping of a device context: mapping mode, window and viewport origins
// and extents, and the world transform of the advanced graphics mode. Coordinates convert with
// the rounding of the original (to the nearest integer, halves upward).
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <QtGui/QTransform>

class Mapping {
public:
    int MapMode() const { return m_mode; }
    // Returns the previous mode. MM_TEXT and the metric modes fix the extents; the two
    // scalable modes keep whatever extents the context had.
    int SetMapMode(int mode);
    POINT WindowOrg() const { return m_windowOrg; }
    POINT ViewportOrg() const { return m_viewportOrg; }
    SIZE WindowExt() const { return m_windowExt; }
    SIZE ViewportExt() const { return m_viewportExt; }
    void SetWindowOrg(POINT p) { m_windowOrg = p; }
    void SetViewportOrg(POINT p) { m_viewportOrg = p; }
    // Both are ignored (FALSE) outside the scalable modes and for a zero extent.
    BOOL SetWindowExt(SIZE s);
    BOOL SetViewportExt(SIZE s);

    int GraphicsMode() const { return m_graphicsMode; }
    int SetGraphicsMode(int mode);
    const XFORM& WorldTransform() const { return m_world; }
    // Refused (FALSE) in the compatible graphics mode and for a singular transform.
    BOOL SetWorldTransform(const XFORM& x);
    BOOL ModifyWorldTransform(const XFORM* x, DWORD mode);

    // The device's resolution, which the metric and isotropic modes need.
    void SetDeviceResolution(int dpiX, int dpiY);

    // Logical to device, world transform included.
    QTransform ToDevice() const;
    QTransform ToLogical() const;
    bool IsIdentity() const;
    // True while the transform maps axis-aligned rectangles to axis-aligned rectangles.
    bool IsAxisAligned() const;

    POINT LPtoDP(POINT p) const;
    POINT DPtoLP(POINT p) const;
    QPointF LPtoDPF(double x, double y) const;
    // Sizes scale by the extents only, always with positive factors.
    SIZE LPtoDPSize(SIZE s) const;
    SIZE DPtoLPSize(SIZE s) const;

private:
    void FixIsotropic();

    int m_mode = MM_TEXT;
    POINT m_windowOrg{0, 0};
    POINT m_viewportOrg{0, 0};
    SIZE m_windowExt{1, 1};
    SIZE m_viewportExt{1, 1};
    int m_graphicsMode = GM_COMPATIBLE;
    XFORM m_world{1, 0, 0, 1, 0, 0};
    int m_dpiX = 96;
    int m_dpiY = 96;
};

// Rounds to the nearest integer, halves toward positive infinity, as coordinates convert.
int GdiRound(double v);
