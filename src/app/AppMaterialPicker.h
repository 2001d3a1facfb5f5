// The material picker as the application offers it: to the fill pages (a picture for a fill, a
// decorative frame) while it lives, and to the view's picture, background and frame commands
// through the insert and editing kinds.
#pragma once

#include "controls/FillPicturePicker.h"

class CVxParts;

class AppMaterialPicker : public IFillPicturePicker {
public:
    // Installs itself for the fill pages until it is destroyed.
    AppMaterialPicker();
    ~AppMaterialPicker() override;
    AppMaterialPicker(const AppMaterialPicker&) = delete;
    AppMaterialPicker& operator=(const AppMaterialPicker&) = delete;

    std::unique_ptr<CVxImageItem> PickFillImage(BOOL background) override;
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame) override;
    std::unique_ptr<CVxParts> PickIllustration() override;

    // The picture of the picture command: an illustration picked from the browser, a picture
    // becoming a photo part that is transparent by the profile's "TransparentIllust"; null
    // when none was built.
    static CVxParts* PickIllustrationPart();
    // The stamp of the stamp command: a new stamp holding the picture picked from the stamp
    // albums; null when none was picked.
    static CVxParts* PickStampPart();
    // The background details of a cell on a copy of current; true on OK with result the
    // background wanted (a new part, or null for none).
    static bool EditCellBackground(CVxParts* current, int labelShapeKind, CVxParts*& result);
    // The frame details on a copy of current (null: none); true on OK with result the frame
    // wanted (a new part, or null for none).
    static bool EditCellFrame(CVxParts* current, CVxParts*& result);
};
