// Regions of metafile records through a turned transform: a rectangle far larger than the
// device is worked out only where the device can show it.
#include "platform/libs/MetafilePlayback.h"

#include <gtest/gtest.h>

#include <QtGui/QRegion>
#include <QtGui/QTransform>

namespace {

TEST(MetafileRegion, TurnedRectanglesAreWorkedOutWithinTheArea) {
    const QRect within(-64, -64, 192, 192);
    const QTransform turned = QTransform().rotate(45);
    const QRectF small(10, 10, 30, 20);
    struct Case {
        const char* name;
        QRectF rect;
        QRegion expected;
    };
    const Case cases[] = {
        // A square reaching 100,000 pixels beyond the device every way covers all the area.
        {"far larger", QRectF(-100000, -100000, 200000, 200000), QRegion(within)},
        {"corners 1e17 off", QRectF(-1e17, -1e17, 2e17, 2e17), QRegion(within)},
        {"inside", small, QRegion(turned.map(QPolygonF(small)).toPolygon(), Qt::OddEvenFill)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRegion region = MetafilePlayback::MapRects(turned, {c.rect}, within);
        EXPECT_EQ(region, c.expected);
    }
}

} // namespace
