// The resize of a turned, mirrored frame by one of its eight handles, shared by the frame parts
// whose contents are laid out anew at any size (calendars, barcodes, numbering).
#pragma once

class CVxRectParts;

// Drags handle (0 top-left, then clockwise to 7 left edge) by (dx, dy) world units, keeping the
// opposite corner fixed, and commits the frame. The lock flag is the caller's business. The
// factors applied along the frame's own axes come back as absolute values; a frame without
// width or height keeps that side and reports a factor of 1 for it.
void ResizeFrameByHandle(CVxRectParts& part, int handle, double dx, double dy, double& xFactor,
                         double& yFactor);
