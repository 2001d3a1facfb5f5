// The image of the whole system: one packed device-independent bitmap in a movable global
// block, an optional 8-bit grey mask, and the last flipped or rotated copy made for drawing.
#pragma once

#include "images/DibTypes.h"
#include "platform/base/CObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct ImageAdjustSettings;
struct Raster24;

// The mask of an image: an 8-bit packed bitmap whose table holds the 256 greys. 255 shows the
// image pixel, 0 hides it. All zeros when there is no mask.
struct DibMaskBlock {
    HGLOBAL hMask = nullptr;
    DWORD size = 0;
    LONG width = 0;
    LONG height = 0;
};

// Result codes of the image file functions.
enum DibResult : int {
    kDibOk = 0,
    kDibNoMemory = 1,
    kDibWrongFormat = 2,
    kDibBadSize = 3,
    kDibReadError = 4,
    kDibWriteError = 5,
};

class CDC;
class CFile;
class CPalette;
class CRgn;
class CScreen;
struct DPoint;
class CVxFile;

class CDIB : public CObject {
    DECLARE_SERIAL(CDIB)

public:
    CDIB();
    ~CDIB() override;
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // Holders that share the image count themselves here; the image never reads it.
    int m_nUseCount = 0;
    // Cuts the frame shape out of the image rectangle instead of keeping only the shape.
    int m_bInvertShape = 0;
    // Draws the image as if it had no mask.
    int m_bMaskOff = 0;

    // --- lifetime and blocks ---
    int Free();
    // 0 when taken; 1 when the block cannot be locked; 3 when it is compressed, of an unusable
    // geometry or smaller than its header announces. The previous image is freed in every case;
    // on a nonzero code the caller still owns the blocks.
    int Attach(HGLOBAL hDib, const DibMaskBlock* mask = nullptr);
    HGLOBAL Detach(DibMaskBlock* mask = nullptr);
    int CopyFrom(const CDIB& src);
    CDIB* Clone() const;
    static void CopyMaskBlock(DibMaskBlock& dst, const DibMaskBlock& src);
    // y counted from the top row; 0 outside the image or when it cannot be read.
    COLORREF GetPixel(int x, int y) const;

    HGLOBAL GetHandle() const { return m_hDib; }
    DWORD GetByteSize() const { return m_dwSize; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBitCount() const { return m_nBitCount; }
    const DibMaskBlock& GetMask() const { return m_mask; }
    bool IsEmpty() const { return m_hDib == nullptr; }

    void Serialize(CArchive& ar) override;

    static HGLOBAL DuplicateDib(const BITMAPINFOHEADER* packed);
    static HGLOBAL ExpandTo24Bit(HGLOBAL hDib);
    int ConvertTo24();

    // --- BMP files (result codes of DibResult) ---
    int LoadBmpFile(const char* path);
    int ReadBmp(CVxFile& file);
    int SaveBmpFile(const char* path);
    int WriteBmp(CFile& file);

    // --- colour adjustment ---
    int ApplyLut(const BYTE* lut);
    int LightnessHistogram(DWORD counts[256]) const;
    std::unique_ptr<BYTE[]> MakeAdjustLut(int contrast, int brightness, double gamma, BOOL fade,
                                          int fadeStrength, const POINT (*curves)[4]) const;
    void AdjustColors(int contrast, int brightness, double gamma, BOOL fade, int fadeStrength,
                      BOOL toneCurveOn, const POINT (*curves)[4]);
    // True when AdjustColors with these values leaves every pixel as it is. A contrast is
    // taken as a change without reading the picture's histogram.
    bool AdjustLeavesPixels(int contrast, int brightness, double gamma, BOOL fade, int fadeStrength,
                            BOOL toneCurveOn, const POINT (*curves)[4]) const;
    COLORREF AdjustColorValue(int contrast, int brightness, double gamma, BOOL fade,
                              COLORREF colour, int fadeStrength, BOOL toneCurveOn,
                              const POINT (*curves)[4]) const;
    static int MakeToneCurveLut(const POINT points[4], BYTE table[256]);
    int ApplyToneCurve(const POINT (*curves)[4]);
    static COLORREF ColorizeColor(BYTE r, BYTE g, BYTE b, COLORREF colour);
    int Colorize(BYTE r, BYTE g, BYTE b);
    HGLOBAL MakeFadedCopy(HGLOBAL hSource, int percent, BOOL mode);

    // --- resampling, flips and rotation ---
    int Resample(int width, int height);
    void SetRotationAngle(int degrees);
    POINT RotatePoint(POINT p, int cx, int cy) const;
    void RotatedBounds(RECT& rect) const;
    static HGLOBAL FlipDib(HGLOBAL hDib, int flags);
    static HGLOBAL RotateDib90(HGLOBAL hDib, int flags, int angle);
    HGLOBAL RotateDibAny(HGLOBAL hDib, const RECT& dest, int flags, int angle, BOOL fill);
    HGLOBAL GetTransformed(RECT& rect, int flags, int angle, BOOL keep, BOOL fill);
    HGLOBAL FindTransformed(int width, int height, int flags, int angle, BOOL keep);
    void ClearTransformCache();
    HGLOBAL GetCacheHandle() const { return m_hCache; }

    // --- drawing ---
    // The whole image stretched into the rectangle; an image with a mask is blended over what
    // dc already shows there.
    void DrawInRect(CDC* dc, const RECT& rect, BOOL usePalette, BOOL paletteBackground);
    // The full drawing of a picture: flips and turns through the transformed-image cache, the
    // print gamma, key colours, the frame shape, a pale view outside the shape (paleMode 1 at
    // 75%, 2 at 50%), and on printers with xorPrint clipping by exclusive-or passes.
    void Draw(CDC* dc, const RECT& rect, const ImageAdjustSettings* settings, int flags, int angle,
              BOOL usePalette, BOOL paletteBackground, BOOL xorPrint, int paleMode, BOOL fillBlack,
              BOOL keep);
    // With usePalette, a logical palette of the colour table; 1 when one was made.
    int CreateDibPalette(CPalette& palette, BOOL usePalette);
    // A 1-bit mask of the picture's size, 1 (white) where a pixel has one of the settings' key
    // colours; swap exchanges the two table entries. Null when memory runs out.
    static HGLOBAL MakeKeyMaskDib(const BITMAPINFOHEADER* packed,
                                  const ImageAdjustSettings& settings, BOOL swap);
    // A copy with every key-coloured pixel (or colour-table entry) black.
    static HGLOBAL BlackOutKeyColors(const BITMAPINFOHEADER* packed,
                                     const ImageAdjustSettings& settings);

    // --- frame shapes ---
    // The frame shape of the settings in the destination's coordinates, turned by the angle
    // (degrees) and mirrored by the flags. False when an outline cannot be flattened; a free
    // line without points gives true and no points.
    bool FrameShapePolygon(const RECT& dest, const ImageAdjustSettings& settings, int flags,
                           int angle, std::vector<POINT>& points);
    // Flattens segments of control points into out (room for kFlattenMaxPoints); returns the
    // segments completed.
    static int FlattenBezier(int divisor, const POINT* controls, int segments, POINT* out,
                             int* count);
    // The table scaled into the box and flattened; false when it cannot be made to fit.
    static bool BezierShapePoints(const RECT& box, const POINT* table, int segments,
                                  std::vector<POINT>& points);
    static constexpr int kFlattenMaxPoints = 8096;
    // The shape as a clip region (alternate filling); with the shape inversion flag the
    // rectangle with the shape cut out. 0 when there is no polygon.
    int MakeShapeRegion(CRgn& rgn, const RECT& dest, const ImageAdjustSettings& settings, int flags,
                        int angle);
    // 0 for half turns (no region needed); quarter turns turn the rectangle in place.
    int MakeRotatedRectRegion(CRgn& rgn, RECT& rect, int angle);
    // A 1-bit bitmap of the size, black inside the shape and white outside; null on failure.
    HGLOBAL MakeShapeMaskDib(const ImageAdjustSettings& settings, int width, int height);
    // The shape's outline (or the rectangle) in the settings' line frame colour and width.
    void DrawLineFrame(CDC* dc, const RECT& dest, const ImageAdjustSettings& settings, int flags,
                       int angle);

    // --- other pixel operations ---
    int SoftFocus(double variance);
    int Mosaic(int size);
    void ReplaceColor(COLORREF key, COLORREF colour, int mode);
    void FillKeyArea(COLORREF key, CDIB& source, COLORREF fill, int unused, int mode);

    // --- filters ---
    int ApplyFilter(const ImageAdjustSettings& settings);
    // Makes this picture source with the settings' effect, source left as it is, when the
    // effect's first pass rewrites every pixel of a 24-bit picture: that pass reads source
    // itself and writes into this picture's own block when it has the size, so no copy of a
    // photograph is made (and mapped in) only to be read once. False, with this picture to be
    // made afresh, when the effect is not of that kind or memory runs out.
    bool FilterFrom(const CDIB& source, const ImageAdjustSettings& settings);
    int Negative();
    int Posterize(int levels);
    int Solarize(int type);
    int ColorWash(COLORREF colour, int transparency);
    int Pale();
    int OilPaint();
    int Emboss();
    int Sharpen(int type);
    int Bleed(int radius);
    int Lens(COLORREF colour, int transparency, int radius);
    int Zoom(double factor);
    int MosaicFilter(int unused, int size, int mode);
    int Blur(int strength);
    int FrostedGlass(int strength, int transparency);
    int Watercolor();
    int Kuwahara(int size);
    int Outline();
    int EdgeDetect(int type);
    int InvertedLaplacian();

    // Where the bleed filter takes its seed: the current time. Tests set a fixed one.
    static unsigned (*s_randomSeed)();

private:
    // One Draw call as its variants see it; defined with them.
    struct DrawJob;
    void DrawPlain(const DrawJob& job);
    void DrawPlainXor(const DrawJob& job);
    void DrawShaped(const DrawJob& job);
    void DrawShapedXor(const DrawJob& job);
    // False when it declines: on a printer, or when a copy or the shape mask cannot be made.
    bool DrawShapedPale(const DrawJob& job);
    void DrawKeyed(const DrawJob& job);
    void DrawKeyedShaped(const DrawJob& job);
    // Runs body inside a saved context clipped to the frame shape or the turned rectangle.
    void DrawInClip(const DrawJob& job, bool shape,
                    void (CDIB::*body)(const DrawJob&, const RECT&));
    void DrawBlended(const DrawJob& job, const RECT& target);
    // On a printer's page the masked picture goes with its mask as each pixel's opacity, its
    // clear pixels leaving what the page holds under them; with a key mask (1 at the key
    // pixels) those pixels are clear as well. False when there is no mask to draw through, or
    // off a printer (for a key mask, off a printer's page), where the caller blends.
    bool DrawOnPaperThroughMask(const DrawJob& job, const RECT& target,
                                const BITMAPINFOHEADER* keyMask = nullptr);
    void DrawKeyedIn(const DrawJob& job, const RECT& target);
    void DrawKeyedMasked(const DrawJob& job, const RECT& target);
    void DrawKeyedXor(const DrawJob& job, const RECT& target);
    void DrawClippedXor(const DrawJob& job, const RECT& target);
    // The clip of the turned rectangle or of the frame shape; false when there is none.
    bool ClipToRotation(const DrawJob& job, RECT& target);
    bool ClipToShape(const DrawJob& job, RECT& target);
    // The picture blended over white by the mask unless the mask is off; see DibDraw.cpp.
    const BITMAPINFOHEADER* BlendOverWhite(CScreen& holder, const BITMAPINFOHEADER* picture) const;

protected:
    // Replaces the image block by a new one of the same geometry, keeping the mask.
    void ReplaceBlockKeepMask(HGLOBAL hNew);

private:
    // 24-bit only: runs body from the unchanged pixels into a new block that then replaces
    // the image's block. 0 when the image is not 24-bit or memory runs out.
    int ReplaceByFilter(const std::function<void(const Raster24&, const Raster24&)>& body);
    // 24-bit only: a table filter, entry(channel 0 red .. 2 blue, value).
    int ApplyLutFilter(const std::function<BYTE(int channel, int value)>& entry);
    int MosaicBlocks(int size, bool average);
    // ReplaceByFilter with from's pixels as the unchanged ones.
    int ReplaceFrom(const CDIB& from,
                    const std::function<void(const Raster24&, const Raster24&)>& body);

private:
    // Set by FilterFrom for the effect's first pass, which reads it in place of this picture.
    const CDIB* m_firstPassSource = nullptr;
    HGLOBAL m_hDib = nullptr;
    DWORD m_dwSize = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    DibMaskBlock m_mask;
    int m_nBitCount = 0;
    // Rotation work values; set before each use, never stored.
    double m_dAngle = 0.0;
    double m_dCos = 1.0;
    double m_dSin = 0.0;
    // The transformed-image cache.
    HGLOBAL m_hCache = nullptr;
    int m_nCacheWidth = 1;
    int m_nCacheHeight = 1;
    int m_nCacheFlags = 0;
    int m_nCacheAngle = 0;
};

// A packed bitmap resampled to a new size by nearest neighbour with the corner pixels
// aligned; null when a size is below 1 or memory runs out.
HGLOBAL ResampleDib(HGLOBAL hDib, int width, int height);
void ResampleMaskBlock(DibMaskBlock& dst, const DibMaskBlock& src, int width, int height);

// A 32-bit bitmap of a colour bitmap (1, 4, 8 or 24 bits) with the alpha of an 8-bit grey
// bitmap of the same size in each pixel's fourth byte; null on failure.
HGLOBAL MergeAlphaDib(HGLOBAL hColour, HGLOBAL hAlpha);
// The colours of a 32-bit bitmap as a 24-bit one, and its fourth bytes as an 8-bit grey one
// stored at alpha. Null, and nothing stored, when the source is not 32-bit or memory runs out.
HGLOBAL SplitAlphaDib(HGLOBAL h32, HGLOBAL* alpha);

// Moves both corner points by (dx, dy).
void OffsetCornerPoints(DPoint& a, DPoint& b, double dx, double dy);
