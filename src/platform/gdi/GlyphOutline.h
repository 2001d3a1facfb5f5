// The glyph outline call over a FontInstance glyph: the metrics record and the native outline in
// the record layout of GlyphRecords.h, grouped the way the Windows rasteriser groups it:
// - the polygon starts at an on-curve point (pfxStart);
// - consecutive straight segments form one TT_PRIM_LINE record;
// - a run of off-curve points and the on-curve point that ends it form one TT_PRIM_QSPLINE
//   record; the on-curve points implied between two off-curve points are left out;
// - every polygon ends back at pfxStart.
// Coordinates are FIXED 16.16 on the 1/64 device-unit grid, y up.
#pragma once

#include "platform/gdi/FontInstance.h"
#include "platform/gdi/GlyphRecords.h"

#include <cstdint>
#include <vector>

#include <QPainterPath>

// GGO_METRICS and GGO_NATIVE (GGO_UNHINTED may be or'ed in: outlines are always unhinted).
// With a null buffer or a size of 0 the native form answers the size it needs. A glyph without
// an outline (a space) answers 0. GDI_ERROR for a null glyph, an unknown format or a buffer too
// small.
DWORD GlyphOutlineQuery(const GlyphData* glyph, UINT format, GLYPHMETRICS* metrics, DWORD size,
                        void* buffer, const MAT2* matrix);

// The native buffer of contours already in device units.
std::vector<std::uint8_t> BuildNativeOutline(const std::vector<OutlineContour>& contours);

// The glyph as a path in device units with y down and the origin at the glyph origin, filled
// with the non-zero rule.
QPainterPath GlyphPath(const GlyphData& glyph);
