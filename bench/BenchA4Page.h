// A memory device context holding an A4 page at 300 dots an inch, for benchmarks of what is
// printed, with the application object the fonts and the display context need.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <QGuiApplication>

constexpr int kA4Width300 = 2480;
constexpr int kA4Height300 = 3508;

struct BenchA4Page {
    BenchA4Page() {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        CDC screen;
        screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, kA4Width300, kA4Height300);
        old = dc.SelectObject(&bitmap);
    }
    ~BenchA4Page() { dc.SelectObject(old); }
    BenchA4Page(const BenchA4Page&) = delete;
    BenchA4Page& operator=(const BenchA4Page&) = delete;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};
