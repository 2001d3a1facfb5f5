// Shape parts as the tests make them, stored and read back through an archive at a chosen
// file version, and drawn on a white memory canvas of one device pixel per world unit.
#pragma once

#include "engine/ArchiveBytes.h"
#include "engine/AttributeRecords.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/gdi/GdiTestSupport.h"

#include <memory>
#include <string>

template <class Part>
std::unique_ptr<Part> PartWithPoints(DPoint a, DPoint b) {
    auto part = std::make_unique<Part>();
    const DPoint pts[2] = {a, b};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

template <class Part>
std::string StorePart(Part& part) {
    return StoreToBytes([&](CArchive& ar) { part.Serialize(ar); });
}

template <class Part>
std::unique_ptr<Part> LoadPart(const std::string& bytes, int version) {
    CHeldFileVersionScope held(version);
    auto part = std::make_unique<Part>();
    LoadFromBytes(bytes, [&](CArchive& ar) { part->Serialize(ar); });
    return part;
}

// The bytes of the shadow fields at the end of a stored shape part.
inline size_t ShadowBlockSize() {
    return StoreToBytes([](CArchive& ar) { WriteFillAttr(ar, FillAttr{}); }).size() + 5 * 4;
}

// Counts the pixels of the canvas that are neither white nor the given colour.
inline int CountOther(const MemoryCanvas& canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.Image().height(); ++y) {
        for (int x = 0; x < canvas.Image().width(); ++x) {
            const COLORREF c = canvas.At(x, y);
            n += c != colour && c != RGB(255, 255, 255);
        }
    }
    return n;
}

// Black pixels in columns from..to-1 that are not on the given row: an arrowhead's wings.
inline int CountBlackOffRow(const MemoryCanvas& canvas, int row, int from, int to) {
    int n = 0;
    for (int y = 0; y < canvas.Image().height(); ++y) {
        for (int x = from; x < to; ++x) {
            n += y != row && canvas.At(x, y) == RGB(0, 0, 0);
        }
    }
    return n;
}
