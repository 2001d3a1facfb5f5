/*
 * Makes a brush from a bitmap's pattern; a null bitmap fails.
 */
#include "platform/gdi/CBrush.h"

#include "platform/gdi/CBitmap.h"

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? Attach(::CreatePatternBrush(*bitmap)) : FALSE;
}
