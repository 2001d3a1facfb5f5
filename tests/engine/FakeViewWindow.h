// A view window for the editing environment's tests: client contexts draw into an overlay (so
// XOR feedback can be counted), prepared contexts map scale world units to one pixel, and
// repaint requests and capture are recorded.
#pragma once

#include "engine/VxViewWindow.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/WindowOverlay.h"

#include <memory>
#include <vector>

class FakeViewWindow : public VxViewWindow {
public:
    explicit FakeViewWindow(int scale = 1, POINT origin = {0, 0})
        : m_scale(scale), m_origin(origin) {
        overlay.SetSize(QSize(400, 400));
    }

    CDC* GetClientDC(bool prepared) override {
        auto* dc = new CDC;
        dc->CreateOverlayDC(&overlay);
        if (prepared) {
            dc->SetMapMode(MM_ANISOTROPIC);
            dc->SetWindowExt(m_scale, m_scale);
            dc->SetViewportExt(1, 1);
            dc->SetViewportOrg(m_origin.x, m_origin.y);
        }
        ++openContexts;
        return dc;
    }
    void ReleaseClientDC(CDC* dc) override {
        delete dc;
        --openContexts;
    }
    void InvalidateAll(BOOL /*erase*/) override { ++wholeInvalidations; }
    void InvalidateRect(const RECT& r, BOOL /*erase*/) override { invalidated.push_back(r); }
    void InvalidateRgn(CRgn* region, BOOL /*erase*/) override {
        RECT box{};
        region->GetRgnBox(&box);
        invalidated.push_back(box);
    }
    VxViewWindow* SetCapture() override {
        captured = true;
        return nullptr;
    }
    void ReleaseCapture() override { captured = false; }

    WindowOverlay overlay;
    std::vector<RECT> invalidated;
    int wholeInvalidations = 0;
    int openContexts = 0;
    bool captured = false;

private:
    int m_scale;
    POINT m_origin;
};

// A white memory context of the given size in pixels.
class MemoryCanvas {
public:
    MemoryCanvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        m_old = dc.SelectObject(&bitmap);
        const RECT all{0, 0, w, h};
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~MemoryCanvas() { dc.SelectObject(m_old); }

    CDC dc;
    CBitmap bitmap;

private:
    CBitmap* m_old;
};
