// Windows metafiles (".WMF" records) and enhanced metafiles (".EMF" records) as handles, played
// by our own player onto the layer's device contexts, so that mapping modes, regions, pens,
// hatches, raster operations and text behave as everywhere else.
//
// The handles copy the bytes they are made from. Making one checks the header and bounds the
// stated size by the bytes given; playing checks every record against what is left before
// reading it, and skips what it does not know by its size.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>

struct MetafileData;
using HENHMETAFILE = MetafileData*;
using HMETAFILE = MetafileData*;

// The largest metafile the layer accepts, in bytes.
inline constexpr size_t kMaxMetafileBytes = size_t(64) * 1024 * 1024;
// The enhanced header's signature (" EMF") and version, and the placeable key of ".WMF" files.
inline constexpr DWORD kEnhMetaSignature = 0x464D4520;
inline constexpr DWORD kEnhMetaVersion = 0x10000;
inline constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

// An enhanced metafile from its bytes; null when they are not one.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// A Windows metafile (records from the 18-byte header on) made playable as an enhanced one: its
// first window origin and extent become the picture's frame. The reference context and the
// picture record are not used (null).
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC reference, const void* picture);
// Plays the picture stretched into rect (logical units of dc), composed with dc's mapping and
// world transform. The context's state is what it was before afterwards, and nothing is drawn
// outside its clip.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);

// A Windows metafile from its bytes; null when they are not one.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
// Plays the records into dc's current mapping: their window and viewport records change it.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
BOOL DeleteMetaFile(HMETAFILE metafile);
