// How the picture and metafile parts fit their frame to what they show: the frame sized from the
// content's size, and the frame's proportions made the content's.
#pragma once

#include "engine/Geometry.h"

class CVxParts;
struct FitAspectRequest;

// The upright box of the part's turned frame.
DRect FrameCornersBox(CVxParts& part);
// After a change of the frame's size: the part moved so that the box's top-left (or centre) is
// where it was before.
void RefitFrame(CVxParts& part, bool keepTopLeft, const DRect& before);
// points: the part's two frame points. The frame becomes width x height, scaled down into
// maximum (width, height) when given, and never below 10 units a side.
void SizeFrameFromContent(CVxParts& part, DPoint* points, double width, double height,
                          const double* maximum);
// The frame's other side made to follow the content's proportions (see FitAspectRequest).
void FitFrameAspect(CVxParts& part, DPoint* points, double width, double height,
                    const FitAspectRequest& request);
