// The classic three-dimensional push-button face the owner-drawn colour and icon buttons draw
// (the desktop offers no visual-styles theme here, so the classic face is the only one), and the
// flat face of the sample buttons.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/WinTypes.h"

class CDC;
struct DRAWITEMSTRUCT;

// Draws the face over rect and leaves in rect what is left for the content: pressed, the
// sunken inside moved one pixel right and down; raised, the inside of its edges.
void DrawClassicButtonFace(CDC& dc, CRect& rect, BOOL pressed, BOOL focused);

// The owner-draw request's context with the face drawn (pressed when selected, ringed when
// focused); rect is left as DrawClassicButtonFace leaves it. Null when there is no context.
CDC* DrawItemFace(const DRAWITEMSTRUCT* item, CRect& rect);

// The sample buttons' face over the request's rectangle: white, inside a black band of border
// pixels when chosen; rect is left as the inside of the band less one pixel. Null when there is
// no context.
CDC* DrawSampleFace(const DRAWITEMSTRUCT* item, CRect& rect, BOOL chosen, int border);
