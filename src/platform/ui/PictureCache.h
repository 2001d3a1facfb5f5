// Pictures drawn from bitmap resources, kept in a folder between runs. Drawing a resource's
// picture (a vector drawing) costs far more than reading back the pixels an earlier run drew:
// the bars' pictures would otherwise be drawn anew at every start. Only drawings without
// letters are kept: letters come out of the toolkit's font caches, whose pixels depend on what
// was drawn with the same fonts before in the run, so a kept picture with letters could differ
// from the one this run would draw. A picture is found by a hash of its drawing, its size and
// the drawing library's version; a file that does not hold the picture's exact size is
// ignored.
#pragma once

#include "platform/base/CString.h"

class QImage;
struct BitmapResource;

// The folder the pictures are kept in; an empty one keeps none (the default).
void SetPictureCacheFolder(const CString& folder);

// Fills image (already made at the resource's size, 32 bits a pixel) with the picture kept
// for the resource; false, with the image's pixels undefined, when none is kept or it cannot
// be read.
bool ReadKeptPicture(const BitmapResource& resource, QImage& image);

// Keeps the resource's picture when its drawing has no letters; nothing is reported when it
// cannot be written.
void KeepPicture(const BitmapResource& resource, const QImage& image);
