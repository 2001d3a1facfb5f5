// The bars of a symbol filled on pixels one by one give the pixels of filling them at once:
// upright and turned, at a printer's scale and at the least gap that allows it.
#include "platform/libs/BarcodeRenderer.h"

#include <gtest/gtest.h>
#include <random>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

namespace {

// Bars of random widths between spaces of a unit or more, as a symbol lays them out.
QPainterPath RandomBars(std::mt19937& random) {
    std::uniform_real_distribution<double> extra(0, 3);
    QPainterPath bars;
    bars.setFillRule(Qt::WindingFill);
    double x = 0;
    for (int k = 0; k < 30; ++k) {
        const double w = 0.7 + extra(random);
        bars.addRect(QRectF(x, 0, w, 40));
        x += w + 1 + extra(random);
    }
    return bars;
}

QImage Filled(const QPainterPath& bars, bool oneCall, double gap) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (oneCall) {
        painter.fillPath(bars, Qt::black);
    } else {
        FillBars(painter, bars, gap);
    }
    return image;
}

TEST(BarcodeBars, BarsFilledOneByOneGiveThePixelsOfFillingThemAtOnce) {
    const struct {
        double scale; // the narrowest space is one unit
        double angle;
    } cases[] = {
        {3.1, 0},   // a printer's dots
        {2.0, 0},   // the least gap
        {2.9, 30},  // turned: a pixel reaches across its diagonal
        {2.3, 90},  // upright again
        {2.6, 137}, // turned past a right angle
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
            const QPainterPath bars = t.map(RandomBars(random));
            EXPECT_EQ(Filled(bars, false, c.scale), Filled(bars, true, c.scale))
                << "trial " << trial;
        }
    }
}

} // namespace
