// The label the block editor shows, as the frame notes it when the sheet view takes its place:
// back to the same label of an unchanged design, the editor keeps its zoom and scroll place.
// The pages are made anew from their sheet whenever the sheet view shows another sheet, so the
// label is told by its sheet and page number, not by its page object.
#pragma once

#include "engine/DRect.h"

class CVexaroDoc;
class CVxPartsList;

struct EditorLabel {
    int sheet = -1;
    int page = -1;
    DRect cell;
    unsigned changes = 0;

    // The page of the design's current sheet; a page not in it is no label at all.
    static EditorLabel Of(const CVexaroDoc& doc, const CVxPartsList* page);
    // The same label, its cell where it was, and no change marked on the design between.
    bool IsSameUnchanged(const EditorLabel& other) const;
};
