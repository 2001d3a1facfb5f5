// A memory context over a white bitmap, for tests that look at pixels.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <string>

#include <QtGui/QImage>
#include <QtCore/QRect>

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        CDC screen;
        screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&screen, width, height);
        old = dc.SelectObject(&bitmap);
        Clear(RGB(255, 255, 255));
    }
    ~MemoryCanvas() { dc.SelectObject(old); }

    void Clear(COLORREF c) {
        bitmap.Image()->fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    const QImage& Image() const { return *bitmap.Image(); }
    COLORREF At(int x, int y) const {
        const QRgb p = Image().pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // One character a pixel: '#' for black, '.' for white, 'o' for anything else.
    std::string Row(int y, int from, int to) const {
        std::string s;
        for (int x = from; x < to; ++x) {
            const COLORREF c = At(x, y);
            s += c == 0 ? '#' : c == 0xFFFFFF ? '.' : 'o';
        }
        return s;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// The box of the pixels that are not white.
inline QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}
