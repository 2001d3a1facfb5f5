// Sizes and depths of the page thumbnails the document file carries (CVexaroDoc::
// MakePageThumbnail draws them).
#pragma once

#include "platform/base/WinTypes.h"

constexpr double kThumbnailWidth = 180.0;
// Only a cell about ten times taller than wide is limited by its height.
constexpr double kThumbnailMaxHeight = 1804.0;

// A render of width × height pixels reduced (or enlarged) to the thumbnail's width, or to its
// greatest height for very tall cells.
SIZE ThumbnailSize(int width, int height);
