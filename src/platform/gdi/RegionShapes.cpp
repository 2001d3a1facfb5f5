#include "platform/gdi/RegionShapes.h"

#include <algorithm>

#include <QtGui/QImage>
#include <QtGui/QPainter>

QRegion RectRegion(int left, int top, int right, int bottom) {
    const QRect r = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    return r.isEmpty() ? QRegion() : QRegion(r);
}

QRegion EllipseRegion(int left, int top, int right, int bottom) {
    QPainterPath path;
    path.addEllipse(QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                           QPointF(std::max(left, right), std::max(top, bottom))));
    return PathRegion(path);
}

QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    QPainterPath path;
    const QRectF box(QPointF(std::min(left, right), std::min(top, bottom)),
                     QPointF(std::max(left, right), std::max(top, bottom)));
    const double rx = std::min(std::abs(ellipseWidth) / 2.0, box.width() / 2);
    const double ry = std::min(std::abs(ellipseHeight) / 2.0, box.height() / 2);
    path.addRoundedRect(box, rx, ry);
    return PathRegion(path);
}

// Rasterizes the path without antialiasing and collects the covered pixels row by row, so
// the region has exactly the pixels a fill of the same path paints.
QRegion PathRegion(const QPainterPath& path) {
    const QRect bounds = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (bounds.isEmpty() || path.isEmpty()) {
        return QRegion();
    }
    QImage mask(bounds.size(), QImage::Format_Grayscale8);
    if (mask.isNull()) {
        return QRegion();
    }
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-bounds.left(), -bounds.top());
        p.fillPath(path, Qt::white);
    }
    // Rows with the same spans merge into one band, the canonical form regions compare in.
    QVector<QRect> rects;
    QVector<QPair<int, int>> band;
    qsizetype bandStart = 0;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        QVector<QPair<int, int>> spans;
        int x = 0;
        while (x < mask.width()) {
            while (x < mask.width() && row[x] == 0) {
                ++x;
            }
            const int start = x;
            while (x < mask.width() && row[x] != 0) {
                ++x;
            }
            if (x > start) {
                spans.push_back({start, x});
            }
        }
        if (!spans.isEmpty() && spans == band) {
            for (qsizetype i = bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(rects[i].bottom() + 1);
            }
            continue;
        }
        band = spans;
        bandStart = rects.size();
        for (const auto& sp : spans) {
            rects.push_back(
                QRect(bounds.left() + sp.first, bounds.top() + y, sp.second - sp.first, 1));
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}
