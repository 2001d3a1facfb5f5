/*
 * Counts a drawn cell, and as numbered too when labelTally and, on screen, labelTallyExt are set.
 */
#include "view/DrawCounters.h"

#include "document/VexaroDoc.h"

void DrawCounters::CountCell(const CVexaroDoc* doc, int printed) {
    ++cells;
    if (doc != nullptr && doc->labelTally != 0 && (printed != 0 || doc->labelTallyExt != 0)) {
        ++numbered;
    }
}
