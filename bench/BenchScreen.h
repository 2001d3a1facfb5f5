// A memory canvas the size of a screen showing an A4 page at 96 dots an inch, mapped from world
// units (0.1 mm), for benchmarks of what parts draw on the screen.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <QGuiApplication>

constexpr int kScreenWidth = 860;
constexpr int kScreenHeight = 1180;

struct BenchScreen {
    BenchScreen() {
        // The display's device context needs the application's screen.
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        dc.CreateCompatibleDC(nullptr);
        CDC display;
        display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&display, kScreenWidth, kScreenHeight);
        old = dc.SelectObject(&bitmap);
        // 254 world units an inch onto 96 pixels an inch.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(96, 96);
    }
    ~BenchScreen() { dc.SelectObject(old); }
    BenchScreen(const BenchScreen&) = delete;
    BenchScreen& operator=(const BenchScreen&) = delete;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};
