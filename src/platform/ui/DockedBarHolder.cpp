#include "platform/ui/DockedBarHolder.h"

#include <algorithm>

#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolBar>
#include <QtWidgets/QToolButton>

namespace {

// The raster engine hands a fill or a line of more than about a hundred spans to its thread
// pool and waits for it. A bar's shaded background takes a span a row and its edge lines a span
// a pixel, so every paint of a bar woke a dozen threads for a few pixels each, costing more than
// the pixels. Drawn in tiles this small, every fill stays on the painting thread. The Fusion
// style's bar background is opaque, so a tile drawn apart and copied gives the same pixels.
constexpr int kTileSide = 64;

} // namespace

bool DockedBarHolder::ShowsExtension() const {
    // Qt names the button that shows the bar's hidden part when the bar is cut at the
    // window's edge; pressed, it paints the bar as a menu panel instead.
    const auto* extension = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                    Qt::FindDirectChildrenOnly);
    return extension && extension->isVisible();
}

void DockedBarHolder::paintEvent(QPaintEvent* event) {
    // Another style may leave the background to the window beneath, and a scaled screen would
    // scale the tiles' pixels again: those are left to the toolkit.
    if (isWindow() || ShowsExtension() || devicePixelRatioF() != 1.0 ||
        style()->name() != QLatin1String("fusion")) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionToolBar option;
    initStyleOption(&option);
    QImage tile(kTileSide, kTileSide, QImage::Format_ARGB32_Premultiplied);
    // Each tile lies inside one rectangle of the region to paint, so that copying it also
    // takes a single span a row.
    for (const QRect& area : event->region()) {
        for (int top = area.top(); top <= area.bottom(); top += kTileSide) {
            for (int left = area.left(); left <= area.right(); left += kTileSide) {
                const QRect part(left, top, std::min(kTileSide, area.right() + 1 - left),
                                 std::min(kTileSide, area.bottom() + 1 - top));
                QPainter tilePainter(&tile);
                tilePainter.translate(-left, -top);
                style()->drawControl(QStyle::CE_ToolBar, &option, &tilePainter, this);
                tilePainter.end();
                painter.drawImage(part.topLeft(), tile, QRect(QPoint(), part.size()));
            }
        }
    }
    option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    if (option.rect.isValid()) {
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
}
