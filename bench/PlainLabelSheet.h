// The sheet of LabelSheetDesign.h drawn straight with QPainter into an image, each label clipped
// to its shape less its neighbours. A part draws its frame filled and outlined, its outline once
// more and the mark of its top edge: the Parts drawing makes those calls; the Rects drawing draws
// each part's frame outline alone, through a turned painter.
#pragma once

#include "LabelSheetDesign.h"

#include <cmath>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

// The labels' clips made once, then every repaint fills the page and draws each label's
// rectangles inside its clip and its outline.
enum class PlainDrawing { Parts, Rects };
class PlainSheet {
public:
    PlainSheet(int width, int partsPerLabel)
        : m_parts(partsPerLabel), m_scale(width / kLabelPaperWidth) {
        std::vector<QRegion> shapes;
        std::vector<QRegion> cuts;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRect cell = Device(column * 700.0, row * 424.0, kLabelWidth, kLabelHeight);
                const QRect inner = cell.adjusted(1, 1, -1, -1);
                m_cells.push_back({cell, row >= 4});
                shapes.push_back(row >= 4 ? QRegion(cell, QRegion::Ellipse) : QRegion(cell));
                cuts.push_back(row >= 4 ? QRegion(inner, QRegion::Ellipse) : QRegion(inner));
            }
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            QRegion clip = shapes[i];
            for (size_t j = 0; j < shapes.size(); ++j) {
                if (j != i) {
                    clip -= cuts[j];
                }
            }
            m_clips.push_back(clip);
        }
    }

    // Into an image as wide as the one the sheet was made for.
    void Repaint(QImage& image, PlainDrawing drawing) const {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        QPen pen(Qt::black, 0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (size_t c = 0; c < m_cells.size(); ++c) {
            // Qt 6.4 ignores a complex clip set after clipping was switched off: the label's
            // clip lives between a save and a restore instead.
            p.save();
            p.setClipRegion(m_clips[c]);
            const QPointF centre = QRectF(m_cells[c].box).center();
            for (int k = 0; k < m_parts && drawing == PlainDrawing::Parts; ++k) {
                const LabelPartPlace at = LabelPartPlaceOf(k);
                const double a = -at.angle * 3.14159265358979 / 180.0;
                const double cs = std::cos(a), sn = std::sin(a);
                QPoint frame[5];
                const double corners[4][2] = {{-45, -30}, {45, -30}, {45, 30}, {-45, 30}};
                for (int i = 0; i < 4; ++i) {
                    const double x = corners[i][0] * cs - corners[i][1] * sn + at.x + 45;
                    const double y = corners[i][0] * sn + corners[i][1] * cs + at.y + 30;
                    frame[i] =
                        QPoint(qRound(centre.x() + x * m_scale), qRound(centre.y() + y * m_scale));
                }
                frame[4] = frame[0];
                const QPoint mark[3] = {frame[3], (frame[0] + frame[1]) / 2, frame[2]};
                p.setBrush(Qt::white);
                p.drawPolygon(frame, 4);
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(frame, 5);
                p.drawPolyline(mark, 3);
            }
            for (int k = 0; k < m_parts && drawing == PlainDrawing::Rects; ++k) {
                const LabelPartPlace at = LabelPartPlaceOf(k);
                QTransform t;
                t.translate(centre.x() + (at.x + 45) * m_scale, centre.y() + (at.y + 30) * m_scale);
                t.rotate(-at.angle);
                p.setTransform(t);
                p.drawRect(QRectF(-45 * m_scale, -30 * m_scale, 90 * m_scale, 60 * m_scale));
            }
            p.restore();
            if (m_cells[c].ellipse) {
                p.drawEllipse(m_cells[c].box);
            } else {
                p.drawRect(m_cells[c].box);
            }
        }
    }

private:
    struct Cell {
        QRect box;
        bool ellipse;
    };
    QRect Device(double x, double y, double w, double h) const {
        return QRect(qRound(x * m_scale), qRound(y * m_scale), qRound(w * m_scale),
                     qRound(h * m_scale));
    }

    int m_parts;
    double m_scale;
    std::vector<Cell> m_cells;
    std::vector<QRegion> m_clips;
};
