// A photograph-sized picture with varied pixels, so that table lookups, windows and scalers see
// real data, as a packed DIB and as the same pixels in a QImage.
#pragma once

#include "images/DibUtil.h"

#include <QImage>

inline BYTE BenchBlue(int x, int y) {
    return static_cast<BYTE>(x * 7 + y);
}
inline BYTE BenchGreen(int x, int y) {
    return static_cast<BYTE>(x ^ y);
}
inline BYTE BenchRed(int x, int y) {
    return static_cast<BYTE>(y * 3 - x);
}

inline HGLOBAL MakeBenchPicture(int width, int height) {
    HGLOBAL h = AllocDib(width, height, 24);
    DibLock lock(h);
    for (int y = 0; y < height; ++y) {
        BYTE* row = DibRow(lock.header(), y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = BenchBlue(x, y);
            row[3 * x + 1] = BenchGreen(x, y);
            row[3 * x + 2] = BenchRed(x, y);
        }
    }
    return h;
}

inline QImage MakeBenchImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = BenchRed(x, y);
            row[3 * x + 1] = BenchGreen(x, y);
            row[3 * x + 2] = BenchBlue(x, y);
        }
    }
    return image;
}
