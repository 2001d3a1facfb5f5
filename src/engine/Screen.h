// The offscreen image every transparency, soft-edge and shadow render goes through: one 24-bit
// packed DIB (the colour image) and an optional 8-bit packed DIB of the same size (the mask,
// 0 transparent .. 255 opaque). It captures pixels from devices, makes the mask by comparing a
// render on white with one on black, softens it, blends the image over a background and puts
// the result on a device. Rows are counted from the top of the picture; memory is bottom-up.
#pragma once

#include "engine/Memory.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

class CScreen {
public:
    CScreen() = default;
    virtual ~CScreen();
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    // The packed DIBs, or null.
    BITMAPINFOHEADER* GetImage() const;
    BITMAPINFOHEADER* GetMask() const;

    CMemory* AllocBlock(int size);
    void FreeBlock(CMemory* block);
    // The image becomes the last non-null block; an image held before is released.
    void AttachImage(CMemory* a, CMemory* b);

    // A black 24-bit image of size[0] x size[1] and, when asked, an all-zero mask.
    int Create(const int size[2], int withMask);
    CMemory* CaptureBitmap(HDC dc, HBITMAP bitmap, int colourCount, int startLine, int lineCount);
    // What dc shows inside the logical rectangle, as a new image without mask.
    int CaptureFromDC(CDC* dc, const RECT* logicalRect);
    // rowCount -1 copies every row of src from srcTopRow. Both images must have the same
    // width and bit count.
    int CopyRows(const CScreen& src, int dstTopRow, int srcTopRow, int rowCount);
    CMemory* CropBlock(int x, int y, int width, int height, int fillByte,
                       const BITMAPINFOHEADER* dib = nullptr);
    int CopyCropFrom(int x, int y, int width, int height, const CScreen& src);
    int CopyFrom(const CScreen& src);

    // Masks from a render on white (a) and one on black (b): where they agree the content is
    // opaque. The new mask replaces this buffer's mask.
    CMemory* MakeMaskFromDiff(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b,
                              int transparency);
    CMemory* MakeMaskFromDiffFull(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b);
    CMemory* MakeMaskFromDiffRef(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b,
                                 int transparency, const CScreen* reference);

    // Scales the opaque pixels of this buffer's mask by an 8-bit source whose top-left pixel
    // lies at (x0, y0), over rows y0..y1 and columns x0..x1 of a plane in which the mask's top
    // row is rowOrigin: value = source * (1 - opacity / 100), the source first weighted by the
    // reference image's blue where the reference mask is set. Returns the mask block.
    CMemory* ApplyMaskOpacity(const BITMAPINFOHEADER* source, int x0, int y0, int x1, int y1,
                              int rowOrigin, int opacity, const CScreen* reference);
    // A full mask from the two renders, then ApplyMaskOpacity with the packed 8-bit DIB held
    // in source8. Null when the renders make no mask.
    CMemory* MakeMaskAndApply(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b, int opacity,
                              HGLOBAL source8, int x0, int y0, int x1, int y1, int rowOrigin,
                              const CScreen* reference);

    // Fades every opaque edge of the 8-bit mask (this buffer's when null) over passes cells of
    // about step / 1000 of the picture; the picture border counts as transparent.
    int BlurMask(int passes, int step, BITMAPINFOHEADER* mask = nullptr);
    // BlurMask with a choice of border: kind 0 counts a band along the picture border as
    // opaque, so only inner edges fade; kind 3 uses square cells; other kinds are BlurMask's.
    int BlurMaskEdge(int passes, int step, int kind, BITMAPINFOHEADER* mask = nullptr);

    // A new DIB: image blended over background (white when null) by mask, the buffer's own
    // image and mask where those are null.
    CMemory* ComposeOver(const BITMAPINFOHEADER* background = nullptr,
                         const BITMAPINFOHEADER* image = nullptr,
                         const BITMAPINFOHEADER* mask = nullptr);
    // ComposeOver with every image pixel enlarged to a factor x factor block. Over a
    // background the result has the background's size: the enlarged image is cut at its edges
    // and background beyond the image stays as it is.
    CMemory* ComposeScaled(const BITMAPINFOHEADER* background = nullptr, int factor = 1,
                           const BITMAPINFOHEADER* image = nullptr,
                           const BITMAPINFOHEADER* mask = nullptr);

    int SetBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                        UINT colourUse, const BITMAPINFOHEADER* dib = nullptr);
    int StretchDraw(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT colourUse, DWORD rop,
                    const BITMAPINFOHEADER* dib = nullptr);

private:
    CMemory* NewMask(int width, int height);
    void ReplaceMask(CMemory* mask);
    int Blur(int passes, int step, bool squareCells, bool opaqueBorder, BITMAPINFOHEADER* mask);

    CMemory* m_image = nullptr;
    CMemory* m_mask = nullptr;
};
