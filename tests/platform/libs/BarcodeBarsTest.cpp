// The bars and the digits of a symbol filled on pixels one by one give the pixels of filling
// them at once: upright and turned a right angle, at a printer's scale and at the least gap
// that allows it, by the non-zero rule of the bars and the even-odd rule of the digits, with
// hard edges and smoothed (the digits on a screen).
#include "platform/libs/BarcodeRenderer.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

namespace {

// Bars of random widths between spaces of a unit or more, as a symbol lays them out.
std::vector<QPainterPath> RandomBars(std::mt19937& random) {
    std::uniform_real_distribution<double> extra(0, 3);
    std::vector<QPainterPath> bars;
    double x = 0;
    for (int k = 0; k < 30; ++k) {
        const double w = 0.7 + extra(random);
        bars.emplace_back().addRect(QRectF(x, 0, w, 40));
        bars.back().setFillRule(Qt::WindingFill);
        x += w + 1 + extra(random);
    }
    return bars;
}

// Digits a unit apart or more, each with the holes of its outline.
std::vector<QPainterPath> SpacedDigits(std::mt19937& random) {
    std::uniform_real_distribution<double> extra(0, 2);
    QFont font;
    font.setPixelSize(12);
    std::vector<QPainterPath> digits;
    double x = 0;
    for (const char digit : std::string("4901234567894")) {
        digits.emplace_back().addText(QPointF(x, 12), font, QString(QChar(digit)));
        x = digits.back().controlPointRect().right() + 1 + extra(random);
    }
    return digits;
}

QImage Filled(const std::vector<QPainterPath>& shapes, bool oneCall, bool smoothed) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smoothed);
    if (oneCall) {
        QPainterPath all;
        all.setFillRule(shapes.front().fillRule());
        for (const QPainterPath& shape : shapes) {
            all.addPath(shape);
        }
        painter.fillPath(all, Qt::black);
    } else {
        FillApart(painter, shapes);
    }
    return image;
}

TEST(BarcodeBars, ShapesFilledOneByOneGiveThePixelsOfFillingThemAtOnce) {
    const struct {
        double scale; // the narrowest space is one unit
        double angle;
    } cases[] = {
        {3.1, 0},   // a printer's dots
        {2.0, 0},   // the least gap
        {2.3, 90},  // turned a right angle
        {2.6, 180}, // upside down
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " at " << c.angle);
        for (int trial = 0; trial < 4; ++trial) {
            QTransform t;
            t.translate(200.37, 200.61);
            t.rotate(c.angle);
            t.scale(c.scale, c.scale);
            t.translate(-70, -20);
            for (auto shapes : {RandomBars(random), SpacedDigits(random)}) {
                for (QPainterPath& shape : shapes) {
                    shape = t.map(shape);
                }
                for (const bool smoothed : {false, true}) {
                    EXPECT_EQ(Filled(shapes, false, smoothed), Filled(shapes, true, smoothed))
                        << "trial " << trial << (smoothed ? ", smoothed" : "");
                }
            }
        }
    }
}

} // namespace
