// What the engine needs of the part kinds other subsystems define: the page background, the
// calendar photo part that replaces plain pictures in older files, and the text parts whose
// attributes are set through their own setters with a device context. The application installs
// the one implementation at start-up; without it none of those kinds can exist, and the engine
// treats every part as a plain part.
#pragma once

#include "engine/DRect.h"

#include <memory>

class CDC;
class CVxParts;

class PartKindServices {
public:
    virtual ~PartKindServices() = default;

    // A default page background part, ready to read its own archive form.
    virtual std::unique_ptr<CVxParts> CreateBackground() = 0;
    // Sets the background's two corner points to r and rebuilds its draw points.
    virtual void SetBackgroundRect(CVxParts& background, const DRect& r) = 0;

    // The part that takes the place of a part just read from a file (a calendar photo part for a
    // plain picture part, with a copy of its points), or null when the part stays as it is.
    virtual std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts& part) = 0;

    enum class TextSetter {
        none,  // attributes go through CVxParts::SetParam
        plain, // the plain text part's setter
        art,   // the art text part's setter, which needs a device context to measure
    };
    virtual TextSetter GetTextSetter(CVxParts& part) = 0;
    // Calls the part's own text setter; non-zero when the value was taken.
    virtual int SetTextParam(CVxParts& part, CDC* dc, int id, const void* value, int extra) = 0;
};

// The installed services, or null. The installer keeps them alive while they are installed.
PartKindServices* GetPartKindServices();
void SetPartKindServices(PartKindServices* services);
