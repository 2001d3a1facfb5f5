/*
 * Looks face names up in a list that the first call fills and later calls share.
 */
#include "calendar/InstalledFaces.h"

#include "engine/FontList.h"

#include <memory>

InstalledFace FindInstalledFace(CDC& dc, const char* face) {
    static std::unique_ptr<FontList> faces;
    if (!faces) {
        faces = std::make_unique<FontList>();
        faces->Enumerate(dc);
    }
    InstalledFace result;
    // An empty name returns the defaults without a search.
    if (face == nullptr || face[0] == '\0') {
        return result;
    }
    if (const ENUMLOGFONTA* entry = faces->FindByName(face)) {
        result.found = true;
        result.charSet = entry->elfLogFont.lfCharSet;
        result.pitchAndFamily = entry->elfLogFont.lfPitchAndFamily;
    }
    return result;
}
