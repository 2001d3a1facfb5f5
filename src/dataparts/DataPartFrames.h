// Frame behaviour the barcode, numbering and QR code parts share: the corners of a turned,
// mirrored frame, scaling that keeps the aspect of a turned frame, the frame set to a natural
// size, the face name of their text, the crossed placeholder box, and the context they measure
// on when no view is at hand.
#pragma once

#include "engine/DPoint.h"
#include "engine/VxEventDefine.h"
#include "platform/gdi/CDC.h"

class CVxRectParts;

// The frame box grown by margin, turned about its centre by the part's angle, where a left-right
// mirror uses 180 - angle and a top-bottom mirror 360 - angle.
void MirroredFrameCorners(CVxRectParts& part, DPoint out[4], double margin);

// Scales the frame by (sx, sy) about (ax, ay) and commits it. Without an environment, or where
// the frame may be edited freely, both factors apply; otherwise the frame is scaled uniformly by
// the smaller one in its own axes, and both factors become that one.
void ScaleFrame(CVxRectParts& part, CVxEventDefine* env, double& sx, double& sy, double ax,
                double ay);

// The second corner becomes the first plus (width, height); the draw points are rebuilt.
void SetFrameSize(CVxRectParts& part, double width, double height);
// The same, then the part moves back so that the top-left corner of its turned frame's
// bounding box stays where it was.
void SetFrameSizeKeepingCorner(CVxRectParts& part, double width, double height);

// The face-name parameter of a part with one face: the face is added to a FaceNameRequest,
// or replaced by the new face of the first FaceSubstitutionList pair that names it (unless
// extra is non-zero). Both answer 1 for that id, 0 for every other.
int GetFaceNameParam(const char (&face)[32], int id, void* value);
int SetFaceNameParam(char (&face)[32], int id, const void* value, int extra);

// The four corners joined and both diagonals, in the context's current pen, with a null brush.
void DrawCrossedBox(CDC* dc, const DPoint corners[4]);

// An information context of the screen, for measuring texts and symbols in logical units taken
// as 0.1 mm.
class ScreenInfoDC : public CDC {
public:
    ScreenInfoDC();
};
