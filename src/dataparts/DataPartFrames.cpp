/*
 * Works on the point list, angle and mirror flags of a rectangular part, and adds a few helpers
 * for face names, placeholder drawing and screen measuring. The frame functions change the part's
 * points in place and then have the part commit or rebuild its draw points.
 * SetFrameSizeKeepingCorner builds on SetFrameSize and corrects the position afterwards. The
 * face-name pair answers by parameter id.
 */
#include "dataparts/DataPartFrames.h"

#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/VxRectParts.h"

#include <algorithm>
#include <cstring>
#include <numbers>

void MirroredFrameCorners(CVxRectParts& part, DPoint out[4], double margin) {
    DRect box;
    GetPointsBoundingBox(&box, part.GetPoints(), part.GetPointCount());
    box.InflateRect(margin, margin);
    double angle = part.GetAngle();
    // An unturned box looks the same when mirrored, so the flips need no handling here.
    if (angle == 0.0) {
        RectToCorners(box.left, box.top, box.right, box.bottom, out);
        return;
    }
    if (part.GetFlips() & 1) {
        angle = NormalizeAngle360(180.0 - angle);
    }
    // This works on the angle the first flip left: 30 degrees with both flips becomes 150, then
    // 210.
    if (part.GetFlips() & 2) {
        angle = NormalizeAngle360(360.0 - angle);
    }
    RotatedRectCorners(angle * std::numbers::pi / 180.0, box.left, box.top, box.right, box.bottom,
                       out);
}

void ScaleFrame(CVxRectParts& part, CVxEventDefine* env, double& sx, double& sy, double ax,
                double ay) {
    DPoint* pts = part.GetDrawPoints();
    const int n = part.GetPointCount();
    if (env == nullptr || part.CanEditFreely(env)) {
        part.ScalePoints(ax, ay, pts, sx, sy);
    } else {
        // The factors are references, so the caller sees the uniform one too: 2.0 and 1.5 both
        // become 1.5.
        sx = sy = std::min(sx, sy);
        const double turn = part.GetAngle() * std::numbers::pi / 180.0;
        // The points are turned upright about the fixed point, scaled there, and turned back;
        // scaling them while turned would work along the page axes instead of the frame's.
        RotatePoints(-turn, ax, ay, pts, n);
        part.ScalePoints(ax, ay, pts, sx, sy);
        RotatePoints(turn, ax, ay, pts, n);
    }
    part.CommitDrawPoints(1);
}

void SetFrameSize(CVxRectParts& part, double width, double height) {
    if (part.GetPointCount() < 2) {
        return;
    }
    DPoint* pts = part.GetPoints();
    pts[1].x = pts[0].x + width;
    pts[1].y = pts[0].y + height;
    part.UpdateDrawPoints();
}

void SetFrameSizeKeepingCorner(CVxRectParts& part, double width, double height) {
    DPoint corners[4];
    part.GetFrameCorners(corners, 0.0);
    DRect before;
    GetPointsBoundingBox(&before, corners, 4);
    // Resizing holds the first point, yet the turned box may still shift. Measuring it before and
    // after gives the correction: a left edge going from 10 to 7 moves the part by +3.
    SetFrameSize(part, width, height);
    part.GetFrameCorners(corners, 0.0);
    DRect after;
    GetPointsBoundingBox(&after, corners, 4);
    part.MoveBy(before.left - after.left, before.top - after.top);
}

int GetFaceNameParam(const char (&face)[32], int id, void* value) {
    if (id != kParamFaceNames || value == nullptr) {
        return 0;
    }
    // The length is bounded because a face that fills the array need not end in a zero.
    static_cast<FaceNameRequest*>(value)->names.AddTail(
        CString(face, static_cast<int>(strnlen(face, sizeof face))));
    return 1;
}

int SetFaceNameParam(char (&face)[32], int id, const void* value, int extra) {
    if (id != kParamFaceNames || value == nullptr) {
        return 0;
    }
    // The id is answered as known, but the face stays unchanged.
    if (extra != 0) {
        return 1;
    }
    for (const FaceSubstitution& pair : *static_cast<const FaceSubstitutionList*>(value)) {
        if (std::strncmp(pair.oldName.c_str(), face, sizeof face) == 0) {
            // Clearing first and copying at most 31 bytes leaves no old characters behind and
            // keeps the final zero.
            std::memset(face, 0, sizeof face);
            std::strncpy(face, pair.newName.c_str(), sizeof face - 1);
            // Stopping at the first match keeps swaps from chaining: with A to B and B to A, face
            // A ends as B.
            break;
        }
    }
    return 1;
}

void DrawCrossedBox(CDC* dc, const DPoint corners[4]) {
    POINT p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = POINT{TruncateToInt(corners[i].x), TruncateToInt(corners[i].y)};
    }
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->MoveTo(p[0]);
    for (int i = 1; i < 4; ++i) {
        dc->LineTo(p[i]);
    }
    dc->LineTo(p[0]);
    dc->MoveTo(p[0]);
    dc->LineTo(p[2]);
    dc->MoveTo(p[1]);
    dc->LineTo(p[3]);
    // The caller's brush is put back, so its context keeps the selection it came with.
    dc->SelectObject(oldBrush);
}

ScreenInfoDC::ScreenInfoDC() {
    CreateIC("DISPLAY", nullptr, nullptr, nullptr);
}
