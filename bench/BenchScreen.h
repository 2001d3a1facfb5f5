// A memory canvas the size of a screen showing an A4 page at 96 dots an inch, mapped from world
// units (0.1 mm), for benchmarks of what parts draw on the screen; or a canvas of another size
// and resolution, as bitmap printing renders into.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <QGuiApplication>

constexpr int kScreenWidth = 860;
constexpr int kScreenHeight = 1180;

struct BenchScreen {
    explicit BenchScreen(int width = kScreenWidth, int height = kScreenHeight, int dpi = 96)
        : pixelsX(width), pixelsY(height) {
        // The display's device context needs the application's screen.
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        dc.CreateCompatibleDC(nullptr);
        CDC display;
        display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&display, width, height);
        old = dc.SelectObject(&bitmap);
        // 254 world units an inch onto dpi pixels an inch.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(dpi, dpi);
    }
    ~BenchScreen() { dc.SelectObject(old); }
    BenchScreen(const BenchScreen&) = delete;
    BenchScreen& operator=(const BenchScreen&) = delete;
    int pixelsX;
    int pixelsY;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};
