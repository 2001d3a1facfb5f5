// The photo of a calendar block: a picture part with its own shadow defaults and an optional
// frame picture laid over it, which follows the photo's frame and angle wherever it is drawn.
// Older files' plain picture parts open as photos.
#pragma once

#include "images/VxImageParts.h"

#include <memory>

class CVxImageFrameParts;

class CVexaPhotoParts : public CVxImageParts {
    DECLARE_SERIAL(CVexaPhotoParts)

public:
    // No picture, the shadow off with offsets of 6 % and blur 5, and no frame over it.
    CVexaPhotoParts();
    // The frame, settings and shadow of other and a copy of its frame picture; the picture
    // itself is left to Clone.
    CVexaPhotoParts(const CVexaPhotoParts& other);
    // A plain picture part turned into a photo: its frame, settings, shadow and its own copy of
    // the pictures, no frame over it.
    explicit CVexaPhotoParts(const CVxImageParts& picture);
    ~CVexaPhotoParts() override;
    CVexaPhotoParts& operator=(const CVexaPhotoParts&) = delete;

    using CVxImageParts::Clone;
    CVxImageParts* Clone(int share) const override;
    // The picture part's form, then the shadow record and the frame picture behind a flag.
    void Serialize(CArchive& ar) override;
    bool IsCalendarElement() override { return true; }
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    // The frame grown by what the shadow and the line frame reach beyond it.
    void GetPaintCorners(DPoint out[4], double margin) override;

    CVxImageFrameParts* GetFrameOverlay() const { return m_frameOverlay.get(); }
    void SetFrameOverlay(std::unique_ptr<CVxImageFrameParts> overlay);
    // The frame over the photo handed to the caller; the photo is left without one.
    std::unique_ptr<CVxImageFrameParts> TakeFrameOverlay();

private:
    std::unique_ptr<CVxImageFrameParts> m_frameOverlay;
};

// After a new picture went into an image or photo part: a trimmed picture (a frame shape with a
// width or height other than the whole, or moved off the centre) gets a frame of its trimmed
// aspect, keeping the top-left of the part's box; an untrimmed one its standard ratio. A
// trimming percent of 0 counts as the whole picture.
void FitPhotoFrameToImage(CVxImageParts& part);
// After the replace dialog put a new picture into a part: where the user asked for a fit, a
// trimmed picture's frame follows what the trimming shows (the plain fit would stretch it);
// any other part takes the plain fit of the dialog's mode.
void FitReplacedPicture(CVxParts& part, int fit);
