// One way to turn a drawing into a picture: a bitmap of the screen's format that the drawing
// fills, read back as a packed device-independent bitmap (header, colour table, rows bottom
// up). Page thumbnails and the export of a block or a sheet as an image use it.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CBitmap;
class CDC;

// The largest picture made in one piece, in bytes of its rows: an A3 sheet at 600 dpi fits, an
// A1 sheet (14031 x 19866 pixels) does not.
constexpr long long kMaxPackedDibBytes = 256LL << 20;

// Bits a pixel of a picture made on a screen of screenBits (bits a pixel times planes).
int PackedDibBitCount(int screenBits);

// Reads the finished picture from the bitmap, selected into the memory context and mapped
// MM_TEXT again, as a picture of bits a pixel; true when it was read.
using RenderedPictureReader = std::function<bool(CDC& memory, CBitmap& bitmap, int bits)>;

// Draws into a cx x cy bitmap compatible with the screen, mapped so that a window of
// windowWidth x windowHeight logical units centred on the logical origin fills it, and lets read
// take the picture from it. False when the picture would exceed kMaxPackedDibBytes, when the
// bitmap cannot be made or when read fails.
bool RenderPicture(CDC* screen, int cx, int cy, int windowWidth, int windowHeight,
                   const std::function<void(CDC&)>& draw, const RenderedPictureReader& read);

// The bitmap selected into memory as a new packed bitmap of bits a pixel; null when the block
// or the reading back fails.
HGLOBAL ReadPackedDib(CDC& memory, CBitmap& bitmap, int bits);

// Draws into a cx x cy bitmap compatible with the screen, mapped so that a window of
// windowWidth x windowHeight logical units centred on the logical origin fills it, and returns
// the picture as a packed bitmap of the screen's depth. Null when the picture would exceed
// kMaxPackedDibBytes, or when the bitmap, the block or the reading back fails.
HGLOBAL RenderPackedDib(CDC* screen, int cx, int cy, int windowWidth, int windowHeight,
                        const std::function<void(CDC&)>& draw);
