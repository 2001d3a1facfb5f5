// The outline shapes of the figure-part palette and the file they are shipped in. A shape lies
// in a box of 256 x 256 units, y downwards; a Bezier shape lists a start point and three points
// per segment, its closing segment included when it is closed; a closed polygon repeats its
// first point at the end.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CArchive;

// The file's name; it is read from the program folder.
inline constexpr const char kFigurePartFileName[] = "Zelnar5V.pts";
// The side of the box every shape is drawn in.
inline constexpr int kFigurePartBox = 256;
// The most shapes and the most points of one shape a file may hold.
inline constexpr int kMaxFigurePartShapes = 255;
inline constexpr int kMaxFigurePartPoints = 4096;

struct FigurePartShape {
    CString name;
    int bezier = 0; // 1: a cubic Bezier point list, else a polygon
    int closed = 0; // non-zero: drawn filled
    std::vector<POINT> points;

    // A record: the name, the two flags, the point count and the points.
    void Store(CArchive& ar) const;
    // Refuses (as a damaged archive) a point count above the most, above what the file's bytes
    // can hold, or a point outside the box; a count of 0 or less means no points.
    void Load(CArchive& ar);
};

// Reads a figure-part file into shapes, which it replaces only when the whole file was read:
// a missing, foreign, damaged or cut file gives false and leaves shapes as they were.
bool ReadFigurePartFile(const CString& path, std::vector<FigurePartShape>& shapes);
// Writes shapes in the file's form (the magic, the version, the count, the records).
void StoreFigurePartFile(CArchive& ar, const std::vector<FigurePartShape>& shapes);
