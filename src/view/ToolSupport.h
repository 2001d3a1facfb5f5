// Small steps the editing tools and the editing environment share: telling the document about a
// change, refreshing the object list, the rotation handles and the scale ratios of a handle drag.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CVxEventDefine;
class CVxParts;
class CVxPartsList;

// Updates every view of the page's document with the hint (2 repaints the part, 3 reports a
// changed selection) and marks the document modified; both do nothing without a document.
void UpdatePageViews(CVxPartsList* page, LPARAM hint, CVxParts* part = nullptr);
void SetPageModified(CVxPartsList* page);
// Gives the part an object-list entry or refreshes its selected state, when there is a list.
void ShowInObjectList(CVxParts* part, int selected);
void DropFromObjectList(CVxParts* part, int purge);
// The bounding box of the part's frame corners, without margin.
DRect FrameBounds(CVxParts* part);
// The selection in list order, for walks that change it.
std::vector<CVxParts*> SelectedParts(CVxPartsList* page);
// Deselects every selected part, refreshing its object-list entry and repainting it.
void DeselectAndRepaint(CVxPartsList* page, CVxEventDefine* env);
// Erases or draws the handles of every selected part and empties the selection.
void DeselectAll(CVxPartsList* page, CVxEventDefine* env);

// True for the handle that hands a press over to the rotate tool.
bool IsRotationHandle(CVxEventDefine* env, CVxParts* part, int handle);
// By handle count alone: 8 or 9 handles and handle 2, 4 or 5 handles and handle 1.
bool IsRotationHandleOfCount(int count, int handle);

// The scale that moves the handle point h to n about the anchor o; an axis on which h and o
// agree within the rounding of the part's geometry keeps the scale 1, so that a side handle
// scales across its side only.
DPoint ScaleRatios(const DPoint& h, const DPoint& o, const DPoint& n);
// True when a ratio is zero: the frame would collapse on that axis. Corners that went through
// the part's turn carry rounding noise, so near zero counts as zero.
bool Collapses(const DPoint& ratios);
// The scale feedback or scale for moving the part's handle by the offset.
struct HandleScale {
    DPoint ratios;
    DPoint anchor;
};
HandleScale HandleScaleFor(CVxEventDefine* env, CVxParts* part, int handle, const DPoint& offset);
