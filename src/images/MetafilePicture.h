// What the pictures that hold a metafile need of the metafile class, which belongs to the
// metafile part: play into a rectangle and copy another. That class registers for archives as
// "CWMF" and implements this interface; the holders create it through a factory that by default
// creates the class registered by that name, so that they work with whatever metafile class
// the program links in.
#pragma once

#include "platform/base/CObject.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

class CDC;

class MetafilePicture {
public:
    virtual ~MetafilePicture() = default;
    // Plays the metafile stretched into rect (logical units of dc).
    virtual void Play(CDC* dc, const RECT& rect) = 0;
    // Becomes a copy of other; 0 when memory runs out.
    virtual int CopyFrom(const MetafilePicture& other) = 0;
};

using MetafileFactory = CObject* (*)();
// Replaces the factory (tests put a stand-in metafile here); null restores the default.
void SetMetafileFactory(MetafileFactory factory);

// A new, empty metafile ready to read itself, as the object and its picture interface; null
// when none can be made or the object does not offer the interface.
std::unique_ptr<CObject> CreateMetafilePicture(MetafilePicture*& picture);
