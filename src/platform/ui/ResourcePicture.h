// A bitmap resource's picture, drawn from the resource the first time it is asked for. Most
// looks of a button (pressed, focused, hot, disabled) never show in a run, and drawing a
// picture costs more than making its button.
#pragma once

#include "platform/gdi/CBitmap.h"

struct BitmapResource;

class ResourcePicture {
public:
    // Forgets the picture drawn before; a null resource leaves no picture.
    void Set(const BitmapResource* resource);
    // The picture, drawn on the first call; null without a resource or when it cannot be drawn.
    CBitmap* Get();

private:
    const BitmapResource* m_resource = nullptr;
    bool m_drawn = false;
    CBitmap m_bitmap;
};
