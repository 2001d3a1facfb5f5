/*
 * Keeps 32-bit images of one size and cuts, replaces, draws and drags them. Bitmaps and bitmap
 * resources go through AddPieces, which cuts a strip into cells and turns a mask or mask colour
 * into alpha; icons bring their own alpha and are scaled to the cell instead. After that
 * transparency lives in the pixels alone, so drawing and dragging need no mask. A list must be
 * created before images can be added. The drag picture is one state shared by all lists: BeginDrag
 * builds it, DragEnter ties it to a window and shows it, DragMove places it and EndDrag destroys
 * it.
 */
#include "platform/ui/ImageList.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QLabel>

struct _IMAGELIST {
    QSize size;
    bool masked = false;
    COLORREF background = CLR_NONE;
    std::vector<QImage> images; // ARGB32, transparency as alpha
};

namespace {

// Images larger than this are refused: a list of icons never needs more.
constexpr int kMaxSide = 4096;

// A COLORREF has red in its low byte, a QRgb has blue there, so the channels must be swapped:
// 0x000000FF (red) becomes 0xFFFF0000. The result is always opaque, which is why the mask colour
// test in AddPieces leaves the alpha byte out.
QRgb ToRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The piece of an image at the list's size, transparent where it ran short.
QImage Piece(const QImage& source, int index, QSize size) {
    QImage piece(size, QImage::Format_ARGB32);
    piece.fill(Qt::transparent);
    QPainter painter(&piece);
    // Source mode copies the alpha as it is instead of blending it with what is below.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Piece 2 of a list 16 wide reads the source columns 32 to 47.
    painter.drawImage(QPoint(0, 0), source, QRect(QPoint(index * size.width(), 0), size));
    return piece;
}

QImage IconImage(HICON hIcon) {
    if (!hIcon) {
        return {};
    }
    // A cursor of a standard shape carries no pixmap, so it ends as a null image, which the
    // callers take as failure.
    const QPixmap pixmap = AfxCursorToQt(hIcon).pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture that follows the pointer while something is dragged.
struct DragState {
    // Null while nothing is dragged; the drag calls test this first.
    std::unique_ptr<QLabel> window;
    QPoint hotSpot;
    // Becomes null by itself if the widget is destroyed during a drag; DragMove then takes its
    // points as screen coordinates.
    QPointer<QWidget> lock;
};

DragState& Drag() {
    static DragState state;
    return state;
}

} // namespace

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int, int) {
    // A list that already exists is not replaced: DeleteImageList has to come first.
    if (m_data || cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide) {
        return FALSE;
    }
    m_data = std::make_unique<_IMAGELIST>();
    m_data->size = QSize(cx, cy);
    m_data->masked = (nFlags & ILC_MASK) != 0;
    // The handle is a plain alias of m_data and owns nothing, so the two must be set and cleared
    // together.
    m_hImageList = m_data.get();
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    const BitmapResource* res = FindBitmapResource(nBitmapID);
    // The width limit is for the whole strip, 16 * 4096 = 65536 pixels; the width of one piece is
    // checked by the other Create.
    if (!res || res->width <= 0 || res->height <= 0 || res->width > kMaxSide * 16 ||
        res->height > kMaxSide) {
        return FALSE;
    }
    QSvgRenderer renderer(QByteArray(res->svg));
    // With CLR_NONE the list is made without ILC_MASK, so AddPieces makes the pieces fully opaque.
    if (!renderer.isValid() ||
        !Create(cx, res->height, crMask == CLR_NONE ? ILC_COLOR24 : ILC_COLOR24 | ILC_MASK, 0,
                nGrow)) {
        return FALSE;
    }
    QImage image(res->width, res->height, QImage::Format_ARGB32);
    // What the drawing leaves unpainted stays white, and so turns transparent when crMask is
    // white.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must let go of the image before AddPieces reads it.
    painter.end();
    AddPieces(image, nullptr, crMask);
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    const bool had = m_data != nullptr;
    m_data.reset();
    m_hImageList = nullptr;
    return had;
}

int CImageList::GetImageCount() const {
    return m_data ? static_cast<int>(m_data->images.size()) : 0;
}

CSize CImageList::GetImageSize() const {
    return m_data ? CSize(m_data->size.width(), m_data->size.height()) : CSize(0, 0);
}

// Cuts the image into cells from left to right and appends them, so the new indices run on from
// the one returned. A given mask decides alone and crMask is then ignored; neither counts unless
// the list was created with ILC_MASK.
int CImageList::AddPieces(const QImage& image, const QImage* mask, COLORREF crMask) {
    if (!m_data || image.isNull()) {
        return -1;
    }
    const int first = GetImageCount();
    // Whole cells count: 50 pixels at a width of 16 give 3 pieces and the last 2 columns are
    // dropped. An image narrower than a cell still gives one piece.
    const int count = std::max(1, image.width() / m_data->size.width());
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const QImage maskSource = mask ? mask->convertToFormat(QImage::Format_RGB32) : QImage();
    for (int i = 0; i < count; ++i) {
        QImage piece = Piece(source, i, m_data->size);
        if (m_data->masked) {
            const QImage maskPiece =
                maskSource.isNull() ? QImage() : Piece(maskSource, i, m_data->size);
            for (int y = 0; y < piece.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(piece.scanLine(y));
                const auto* mrow = maskPiece.isNull()
                                       ? nullptr
                                       : reinterpret_cast<const QRgb*>(maskPiece.constScanLine(y));
                for (int x = 0; x < piece.width(); ++x) {
                    // Where the mask is smaller than the image, Piece leaves alpha 0 and the image
                    // pixel is kept. The mask colour has to match exactly; a pixel one step off in
                    // any channel stays visible.
                    const bool clear =
                        mrow ? (qAlpha(mrow[x]) != 0 && qGray(mrow[x]) >= 128)
                             : (crMask != CLR_NONE &&
                                (row[x] & 0x00FFFFFF) == (ToRgb(crMask) & 0x00FFFFFF));
                    if (clear) {
                        row[x] = 0;
                    }
                }
            }
        } else {
            // Without a mask every pixel of the image is drawn.
            for (int y = 0; y < piece.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(piece.scanLine(y));
                for (int x = 0; x < piece.width(); ++x) {
                    row[x] |= 0xFF000000;
                }
            }
        }
        m_data->images.push_back(std::move(piece));
    }
    return first;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    const QImage* image = pbmImage ? pbmImage->Image() : nullptr;
    if (!image) {
        return -1;
    }
    const QImage* mask = pbmMask ? pbmMask->Image() : nullptr;
    return AddPieces(*image, mask, CLR_NONE);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    const QImage* image = pbmImage ? pbmImage->Image() : nullptr;
    return image ? AddPieces(*image, nullptr, crMask) : -1;
}

// The icon is stretched to the cell without keeping its proportions, and keeps its alpha even in a
// list created without ILC_MASK.
int CImageList::Add(HICON hIcon) {
    if (!m_data) {
        return -1;
    }
    const QImage icon = IconImage(hIcon);
    if (icon.isNull()) {
        return -1;
    }
    m_data->images.push_back(
        icon.scaled(m_data->size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return GetImageCount() - 1;
}

int CImageList::Replace(int nImage, HICON hIcon) {
    if (!m_data || nImage < 0 || nImage >= GetImageCount()) {
        return -1;
    }
    const QImage icon = IconImage(hIcon);
    if (icon.isNull()) {
        return -1;
    }
    m_data->images[static_cast<size_t>(nImage)] =
        icon.scaled(m_data->size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return nImage;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
    if (!m_data || nImage < 0 || nImage >= GetImageCount()) {
        return FALSE;
    }
    // The new picture is added at the end first, so a failed Add leaves the old image in place.
    // With 5 images and a bitmap two cells wide, the pieces become 5 and 6, piece 5 is copied over
    // nImage, and the resize to 5 drops both again.
    const int added = Add(pbmImage, pbmMask);
    if (added < 0) {
        return FALSE;
    }
    m_data->images[static_cast<size_t>(nImage)] = m_data->images[static_cast<size_t>(added)];
    m_data->images.resize(static_cast<size_t>(added));
    return TRUE;
}

BOOL CImageList::Remove(int nImage) {
    if (!m_data || nImage < -1 || nImage >= GetImageCount()) {
        return FALSE;
    }
    if (nImage == -1) {
        m_data->images.clear();
    } else {
        // The images behind the removed one move down by one index.
        m_data->images.erase(m_data->images.begin() + nImage);
    }
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
    if (!m_data) {
        return CLR_NONE;
    }
    // Gives back the former colour; CLR_NONE can mean either no colour set or no list.
    return std::exchange(m_data->background, cr);
}

COLORREF CImageList::GetBkColor() const {
    return m_data ? m_data->background : CLR_NONE;
}

// A bad index or a missing list gives a null image, and Draw and BeginDrag rely on that as their
// range check.
QImage CImageList::Image(int nImage) const {
    if (!m_data || nImage < 0 || nImage >= GetImageCount()) {
        return {};
    }
    return m_data->images[static_cast<size_t>(nImage)];
}

BOOL CImageList::CreateFromImage(const QImage& image) {
    if (image.isNull() || !Create(image.width(), image.height(), ILC_COLOR32 | ILC_MASK, 1, 1)) {
        return FALSE;
    }
    // Stored directly, not through AddPieces, so the alpha of the image is kept as it is.
    m_data->images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    return TRUE;
}

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot) {
    const QImage image = Image(nImage);
    if (image.isNull()) {
        return FALSE;
    }
    // Ends a running drag only once the new image is known to exist; a failed call leaves the old
    // drag alone.
    EndDrag();
    DragState& drag = Drag();
    drag.window = std::make_unique<QLabel>();
    // The picture lies under the pointer, so it must let mouse input through to the windows below
    // it.
    drag.window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint |
                                Qt::WindowTransparentForInput);
    drag.window->setAttribute(Qt::WA_TransparentForMouseEvents);
    drag.window->setPixmap(QPixmap::fromImage(image));
    drag.window->setWindowOpacity(0.5);
    drag.window->resize(image.size());
    drag.hotSpot = QPoint(ptHotSpot.x, ptHotSpot.y);
    return TRUE;
}

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point) {
    DragState& drag = Drag();
    if (!drag.window) {
        return FALSE;
    }
    // Must be set before DragMove, which converts the point with it; the picture is then in place
    // before it is shown.
    drag.lock = pWndLock ? pWndLock->GetWidget() : nullptr;
    DragMove(point);
    drag.window->show();
    return TRUE;
}

BOOL CImageList::DragMove(CPoint pt) {
    DragState& drag = Drag();
    if (!drag.window) {
        return FALSE;
    }
    const QPoint at = drag.lock ? drag.lock->mapToGlobal(QPoint(pt.x, pt.y)) : QPoint(pt.x, pt.y);
    // For a window whose client area starts at (100, 200), the point (50, 40) with hot spot (8, 8)
    // puts the picture at (142, 232).
    drag.window->move(at - drag.hotSpot);
    return TRUE;
}

BOOL CImageList::DragLeave(CWnd*) {
    DragState& drag = Drag();
    if (!drag.window) {
        return FALSE;
    }
    // Hidden, not destroyed, so a later DragEnter can show the same picture over another window.
    drag.window->hide();
    return TRUE;
}

BOOL CImageList::DragShowNolock(BOOL bShow) {
    DragState& drag = Drag();
    if (!drag.window) {
        return FALSE;
    }
    drag.window->setVisible(bShow != FALSE);
    return TRUE;
}

void CImageList::EndDrag() {
    DragState& drag = Drag();
    drag.window.reset();
    drag.lock = nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    QImage image = Image(nImage);
    if (!pDC || image.isNull()) {
        return FALSE;
    }
    if (nStyle & ILD_MASK) {
        QImage mask(image.size(), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any alpha above 0 counts as opaque here, so half transparent edges turn solid
                // black.
                mask.setPixel(x, y, qAlpha(image.pixel(x, y)) ? 0xFF000000 : 0xFFFFFFFF);
            }
        }
        return pDC->DrawIcon(pt.x, pt.y, &mask);
    }
    // A non-null image implies that m_data exists. CLR_DEFAULT is treated like CLR_NONE: no fill.
    if (!(nStyle & ILD_TRANSPARENT) && m_data->background != CLR_NONE &&
        m_data->background != CLR_DEFAULT) {
        QImage filled(image.size(), QImage::Format_ARGB32);
        filled.fill(ToRgb(m_data->background));
        QPainter painter(&filled);
        painter.drawImage(0, 0, image);
        painter.end();
        image = filled;
    }
    return pDC->DrawIcon(pt.x, pt.y, &image);
}
