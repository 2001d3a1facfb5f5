// What the engine and the document need of the part kinds other subsystems define: the page
// background (made, fitted to its cell and drawn by the block renderer), the image frame part,
// the calendar photo part that replaces plain pictures in older files, and the text parts whose
// attributes are set through their own setters with a device context. The application installs
// the one implementation at start-up; without it none of those kinds can exist, and the engine
// treats every part as a plain part.
#pragma once

#include "engine/DRect.h"
#include "engine/StockParam.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CDC;
class CVxEventDefine;
class CVxParts;

// What a page background was drawn with, kept beside its offscreen render so that the render is
// made again only when one of them changed: its fill, adjustment and frame settings as bytes, the
// identities of its two pictures, whether the frame is on, and the shape of its soft edge.
class CStockParamBackgroundParts : public CStockParam {
public:
    std::vector<BYTE> fill;
    std::vector<BYTE> adjustments;
    const void* picture = nullptr;
    std::vector<BYTE> frame;
    const void* framePicture = nullptr;
    int frameOn = 0;
    int edgeShape = 0;

    bool operator==(const CStockParamBackgroundParts& o) const {
        return fill == o.fill && adjustments == o.adjustments && picture == o.picture &&
               frame == o.frame && framePicture == o.framePicture && frameOn == o.frameOn &&
               edgeShape == o.edgeShape;
    }
};

class PartKindServices {
public:
    virtual ~PartKindServices() = default;

    // A default page background part, ready to read its own archive form.
    virtual std::unique_ptr<CVxParts> CreateBackground() = 0;
    // Sets the background's two corner points to r and rebuilds its draw points.
    virtual void SetBackgroundRect(CVxParts& background, const DRect& r) = 0;
    // Draws the background whether or not it is visible: into clip (logical units) when given,
    // else over its rectangle grown by margin units. shapeKind is the label's shape, which the
    // background's frame follows.
    virtual void DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* env,
                                const RECT* clip, int shapeKind, int margin) = 0;
    // The shape of the background's soft edge: the clip mode of its offscreen render and the
    // border kind of the blurred mask.
    virtual int GetBackgroundFitKind(CVxParts& background) = 0;
    // A snapshot of the settings the background draws with.
    virtual std::unique_ptr<CStockParamBackgroundParts>
    SnapshotBackground(CVxParts& background) = 0;

    // True for an image frame part, which the screen shows clipped to its label.
    virtual bool IsImageFrame(CVxParts& part) = 0;
    // A new image frame part, ready to read its own archive form; null while the kind is not
    // there, so that a text framed by one cannot be read.
    virtual std::unique_ptr<CVxParts> CreateImageFrame();
    // Makes an image frame part cover r (logical units), as the document keeps the first frame
    // of every page on its cell. Other parts stay as they are.
    virtual void SetImageFrameRect(CVxParts& part, const DRect& r) = 0;

    // The part that takes the place of a part just read from a file (a calendar photo part for a
    // plain picture part, with a copy of its points), or null when the part stays as it is.
    virtual std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts& part) = 0;

    enum class TextSetter {
        none,  // attributes go through CVxParts::SetParam
        plain, // the plain text part's setter
        art,   // a setter that needs a device context to measure: the art and decorated texts
    };
    virtual TextSetter GetTextSetter(CVxParts& part) = 0;
    // Calls the part's own text setter; non-zero when the value was taken.
    virtual int SetTextParam(CVxParts& part, CDC* dc, int id, const void* value, int extra) = 0;
};

// The installed services, or null. The installer keeps them alive while they are installed.
PartKindServices* GetPartKindServices();
void SetPartKindServices(PartKindServices* services);
