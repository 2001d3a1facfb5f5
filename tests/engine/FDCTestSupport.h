// A drawing context over a white memory bitmap, and golden-image comparison for its tests.
#pragma once

#include "engine/FDC.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QtGui/QImage>

class FdcCanvas : public MemoryCanvas {
public:
    // zoom device pixels a logical unit.
    FdcCanvas(int width, int height, int zoom = 1) : MemoryCanvas(width, height) {
        if (zoom != 1) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1, 1);
            dc.SetViewportExt(zoom, zoom);
        }
    }
    CFDC& Fdc() { return m_fdc; }
    bool IsWhite(int x, int y) const { return At(x, y) == RGB(255, 255, 255); }
    int CountNonWhite() const {
        int n = 0;
        for (int y = 0; y < Image().height(); ++y) {
            for (int x = 0; x < Image().width(); ++x) {
                n += !IsWhite(x, y);
            }
        }
        return n;
    }
    // Runs of non-white pixels along a row or a column: [first, last] pairs.
    std::string RunsAlongRow(int y, int from, int to) const;
    std::string RunsAlongColumn(int x, int from, int to) const;

private:
    CFDC m_fdc{dc.m_hDC};
};
