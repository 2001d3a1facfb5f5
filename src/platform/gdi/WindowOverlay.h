// What a window shows over its back buffer: the drawing done outside a paint with an inverting
// raster operation (XOR rubber bands, drag feedback, ruler marks, focus rectangles). Each such
// drawing call becomes an item; drawing the very same item again removes it, which is how the
// original's "draw twice to erase" looks on a screen that repaints from a buffer. The window
// composes the items over its buffer in every paint. Non-inverting drawing outside a paint goes
// straight into the back buffer.
#pragma once

#include <functional>
#include <vector>

#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtGui/QRegion>

class WindowOverlay {
public:
    // The buffer the window paints from; non-inverting drawing lands there. May be null.
    void SetBackBuffer(QImage* buffer) { m_backBuffer = buffer; }
    QImage* BackBuffer() const { return m_backBuffer; }
    // The area drawing may touch; the back buffer's size when not set.
    void SetSize(QSize size) { m_size = size; }
    QSize Size() const;
    // Called with the device rectangle that changed, so the window can schedule a repaint.
    void SetChangedCallback(std::function<void(const QRect&)> changed) {
        m_changed = std::move(changed);
    }

    // Applies the items to the frame inside area, in place, in the window's coordinates. Every
    // item is an exclusive-or, so applying them again gives the frame back.
    void Compose(QImage& frame, const QRect& area) const;
    // Whether an item lies inside the area, so that showing it needs composing.
    bool Touches(const QRect& area) const;
    // Forgets every item, as a full repaint of the original would.
    void Clear();
    // Forgets what the items show inside the area: a paint there covered it, as a paint covers
    // inverted pixels on a screen. What is left of an item still toggles with its redrawing.
    void Forget(const QRegion& area);
    // Moves every item with the pixels under it, as scrolling a window's contents does.
    void Offset(QPoint delta);
    bool IsEmpty() const { return m_items.empty(); }
    int ItemCount() const { return static_cast<int>(m_items.size()); }

    // For the drawing layer: a transparent scratch image of the overlay's size to draw one
    // call into, and the step that turns what was drawn inside area into an item (rop2 is
    // R2_XORPEN, R2_NOTXORPEN or R2_NOT; the scratch colours are the pen or brush colours) and
    // leaves the scratch transparent again. Nothing may have been drawn outside area.
    QImage& Scratch();
    // key, when not empty, identifies the call's inputs (see TakeRepeated).
    void TakeScratch(int rop2, const QRect& area, const QByteArray& key = QByteArray());
    // Takes away the item a call with the same key made, when its pixels are all still shown,
    // as drawing the call again would; false when there is none.
    bool TakeRepeated(const QByteArray& key);
    // Reports a change of the back buffer made outside a paint.
    void NotifyChanged(const QRect& rect) const;

    // The inverting raster operations, whose second application undoes the first.
    static bool IsSelfInverse(int rop2);

private:
    // A row's run of drawn pixels, from the item's origin; its colours start at offset.
    struct Span {
        int dx;
        int dy;
        int length;
        int offset;
        bool operator==(const Span&) const = default;
    };
    // Only the drawn pixels are kept: an outline touches a few hundred pixels of a box of tens
    // of thousands, and every mouse move of a drag takes, compares and composes items.
    struct Item {
        int rop2;
        QPoint origin;
        QSize size;
        std::vector<Span> spans; // by row
        std::vector<QRgb> colours;
        // The inputs of the call that drew it; empty when unknown, or once a paint covered
        // part of it or a scroll moved it.
        QByteArray key;
        QRect Box() const { return QRect(origin, size); }
        bool SameDrawing(const Item& other) const;
    };
    static void ComposeItem(const Item& item, QImage& frame, const QRect& covered);

    QImage* m_backBuffer = nullptr;
    QSize m_size;
    std::function<void(const QRect&)> m_changed;
    QImage m_scratch;
    std::vector<Item> m_items;
};
