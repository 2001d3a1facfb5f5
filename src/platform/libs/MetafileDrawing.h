// What the Windows and the enhanced metafile players share beyond the playback state: embedded
// bitmaps checked before use, DIB pattern brushes, and text turned into the code page 932 bytes
// the layer draws, with its advances kept.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class MetafilePlayback;
class QRegion;

// A bitmap inside a record: its header and colour table copied out (records need not be
// aligned for them), its rows left in place and known to be all there.
struct MetafileDib {
    std::vector<BYTE> info;
    const BYTE* bits = nullptr;

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// header: the BITMAPINFO of headerSize bytes; bits: bitsSize bytes of rows. False when the
// header is not one the layer draws, the colour table does not fit in headerSize or the rows do
// not fit in bitsSize.
bool ReadMetafileDib(const BYTE* header, size_t headerSize, const BYTE* bits, size_t bitsSize,
                     MetafileDib& out);
// A packed DIB (header, colours, rows) of size bytes.
bool ReadPackedMetafileDib(const BYTE* packed, size_t size, MetafileDib& out);
// Whether the source rectangle (either way round) lies inside the bitmap.
bool MetafileDibHolds(const MetafileDib& dib, long long x, long long y, long long width,
                      long long height);
// StretchDIBits of a bitmap from a record. A record whose source reaches beyond its bitmap, or
// whose destination covers more pixels than any picture may have, is not drawn.
void StretchMetafileDib(MetafilePlayback& playback, int x, int y, int width, int height, int xSrc,
                        int ySrc, int widthSrc, int heightSrc, const MetafileDib& dib, UINT usage,
                        DWORD rop);
// A brush painting the bitmap as its pattern; null when it cannot be made.
HBRUSH CreateMetafilePatternBrush(const MetafileDib& dib);

// Text to the layer's code page 932 bytes with one advance a byte (the first byte of a character
// carries its advance, a second byte none). Single-byte text of the ANSI character set is
// Windows-1252; every other set is read as code page 932 bytes, as a Japanese system reads them.
struct MetafileText {
    std::string bytes;
    std::vector<int> dx;
};
MetafileText TextFromBytes(const BYTE* text, size_t count, BYTE charSet,
                           const std::vector<int>& dx);
MetafileText TextFromUtf16(const char16_t* text, size_t count, const std::vector<int>& dx);

// ExtTextOut of the text at (x, y) with the options and rectangle given.
void DrawMetafileText(MetafilePlayback& playback, int x, int y, UINT options, const RECT* rect,
                      const MetafileText& text);

// The region records' ways of drawing a region.
enum class RegionPaint { fill, frame, invert, paint };
// Draws a region of device pixels with the brush (fill and frame; a frame frameWidth x
// frameHeight device pixels wide) or the current brush (paint).
void PaintMetafileRegion(MetafilePlayback& playback, const QRegion& region, RegionPaint how,
                         HGDIOBJ brush, int frameWidth, int frameHeight);

// The three records of an ellipse's arc: the arc alone, closed by its chord, or a pie slice.
enum class ArcShape { arc, chord, pie };
void DrawMetafileArc(MetafilePlayback& playback, ArcShape shape, const RECT& box, POINT start,
                     POINT end);
