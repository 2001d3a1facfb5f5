// The preview frame the picture pages share: a black outline round a white area, and the
// page's adjusted copy of the picture drawn in it less a margin, never enlarged, centred.
#pragma once

#include "platform/base/CRect.h"

class CDC;
class CDIB;

// Where a width x height picture lies in the frame whose client rectangle is client.
CRect PreviewPictureRect(const CRect& client, int width, int height);
// The frame alone; returns the white area inside its outline.
CRect PaintPreviewFrame(CDC& dc, const CRect& client);
// The frame, with picture in it when it is not empty.
void PaintPreviewPicture(CDC& dc, const CRect& client, CDIB& picture);
