// The barcode renderer the barcode and numbering parts hand their symbols to: one call draws a
// linear symbol, described by a fixed 736-byte record, into a device context at a position,
// mirrored and turned. It lays the symbol out the way the parts measure it: the bars at the
// narrow and wide widths of the record (snapped to printer dots when asked), quiet zones of
// ten wide elements but at least 6.5 mm, the human-readable line under the bars, the bearer
// frame of logistics codes. JAN and UPC symbols are encoded by zint; the others here.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

class QPainter;
class QPainterPath;

constexpr int kBarcodeRecordSize = 736;

// Draws the symbol of record (kBarcodeRecordSize bytes) with its top-left corner at (left, top)
// logical units; logical units are taken as 0.1 mm. printer non-zero snaps the element widths
// to whole dots of dc. flipH 1 mirrors left to right, flipV 2 top to bottom; the symbol is
// turned by angle10 tenths of a degree counter-clockwise about its centre before it is
// mirrored. Answers 1 when drawn, 0 when the record holds nothing that can be drawn.
int RenderBarcode(HDC dc, int printer, const BYTE* record, int left, int top, int flipH, int flipV,
                  int angle10, int reserved);

// Fills shapes, paths in device units with one fill rule, in black. On pixels they are filled
// one by one when their boxes lie two pixels apart or more, so that no pixel touches two: the
// pixels of filling them as one path, which the rasterizer takes in several times the steps for
// the bars or the digits of a whole symbol.
void FillApart(QPainter& painter, const std::vector<QPainterPath>& shapes);

// The characters a symbol of the record encodes, check characters included, as a reader gives
// them back (CODE 39 and NW-7 without start and stop where the symbology drops them); empty
// when the record holds nothing drawable.
std::string BarcodeEncodedText(const BYTE* record);
