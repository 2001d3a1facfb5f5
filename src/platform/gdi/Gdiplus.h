// The GDI+ subset: start-up, pens and solid brushes, paths with their iterator, and a graphics
// object over a device context.
#pragma once

#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusTypes.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/GraphicsPathIterator.h"
