// An image list: images of one size kept side by side, each with its own transparency (from a
// mask bitmap, a mask colour or an icon's alpha), drawn through a CDC at a point over the
// list's background colour. Lists and trees show their items' images from one.
#pragma once

#include "platform/base/CPoint.h"
#include "platform/base/CSize.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/UiDefs.h"

#include <memory>

class CBitmap;
class CDC;
class CWnd;
class QImage;

enum : UINT {
    ILC_MASK = 0x0001,
    ILC_COLOR = 0x0000,
    ILC_COLORDDB = 0x00FE,
    ILC_COLOR4 = 0x0004,
    ILC_COLOR8 = 0x0008,
    ILC_COLOR16 = 0x0010,
    ILC_COLOR24 = 0x0018,
    ILC_COLOR32 = 0x0020,
};
enum : UINT {
    ILD_NORMAL = 0x0000,
    ILD_TRANSPARENT = 0x0001,
    ILD_MASK = 0x0010,
};
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // nInitial and nGrow are accepted for the callers' sake: the list grows as needed. The
    // colour depth is kept at 32 bits whatever the flags ask; ILC_MASK makes masks count.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The images of a bitmap resource cut into cx wide pieces, crMask transparent (CLR_NONE:
    // none is).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    int GetImageCount() const;
    CSize GetImageSize() const;
    // A bitmap wider than the images adds one image per piece; returns the first new index, or
    // -1. Set bits of the mask (white) are transparent.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    // The index replaced, or -1 for an index out of range.
    int Replace(int nImage, HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    // nImage -1 removes every image.
    BOOL Remove(int nImage);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    // ILD_NORMAL fills the image's transparent part with the background colour unless that is
    // CLR_NONE; ILD_TRANSPARENT leaves it; ILD_MASK draws the mask (black opaque, white
    // transparent).
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);

    // Dragging: one image of a list follows the pointer over the screen, half transparent,
    // with the hot spot under the pointer. Positions are client coordinates of the window
    // given to DragEnter (the screen for null).
    BOOL BeginDrag(int nImage, CPoint ptHotSpot);
    static BOOL DragEnter(CWnd* pWndLock, CPoint point);
    static BOOL DragMove(CPoint pt);
    static BOOL DragLeave(CWnd* pWndLock);
    static BOOL DragShowNolock(BOOL bShow);
    static void EndDrag();

    // Layer use: image nImage with its transparency as alpha, or a null image.
    QImage Image(int nImage) const;
    // Layer use: a list of one image.
    BOOL CreateFromImage(const QImage& image);

    HIMAGELIST m_hImageList = nullptr;

private:
    int AddPieces(const QImage& image, const QImage* mask, COLORREF crMask);
    std::unique_ptr<_IMAGELIST> m_data;
};
