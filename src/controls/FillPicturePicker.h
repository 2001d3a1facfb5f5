// What the fill pages ask of the material picker: a picture for a fill, an illustration and a
// decorative frame.
// The application installs the picker; while none is installed the pages disable their
// picture buttons, so no button offers a choice that cannot be made.
#pragma once

#include "engine/VxParts.h"
#include "platform/base/WinTypes.h"

#include <memory>

class CVxImageFrameParts;
class CVxImageItem;
class CWnd;

class IFillPicturePicker {
public:
    virtual ~IFillPicturePicker() = default;

    // The picture the user chose from the background pictures (background set) or the
    // illustrations; null when none was chosen.
    virtual std::unique_ptr<CVxImageItem> PickFillImage(BOOL background) = 0;
    // Lets the user choose or change a decorative frame, starting from frame (null for none).
    // TRUE when the caller must take what frame now holds (a new or edited frame, or null for
    // no frame); FALSE when the user cancelled, frame then unchanged.
    virtual BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame) = 0;
    // The illustration the user chose: a metafile part or an image part; null when none was
    // chosen or the picker offers no illustrations.
    virtual std::unique_ptr<CVxParts> PickIllustration() { return nullptr; }
};

// Null while none is installed.
IFillPicturePicker* GetFillPicturePicker();
void SetFillPicturePicker(IFillPicturePicker* picker);

// Enables the page's picture button exactly while a picker is installed.
void EnablePictureButton(CWnd& page, int id);
