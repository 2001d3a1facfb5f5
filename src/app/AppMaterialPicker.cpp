/*
 * Runs the material picker and turns what it yields into parts for cells. The virtual methods
 * serve the fill pages through the one registered object, while the static functions serve the
 * view's commands and need no instance. Each call builds a MaterialPicker of its own. The parts
 * handed out as raw pointers are released from their unique_ptr, so the caller owns them.
 */
#include "app/AppMaterialPicker.h"

#include "app/MaterialPicker.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/Profile.h"
#include "shapes/VxBackGround.h"
#include "shapes/ZelnarStampParts.h"

namespace {

const DPoint kUnitCorners[2] = {{0.0, 0.0}, {1.0, 1.0}};

} // namespace

AppMaterialPicker::AppMaterialPicker() {
    SetFillPicturePicker(this);
}

AppMaterialPicker::~AppMaterialPicker() {
    // A picker installed after this one stays in place: only its own registration is cleared.
    if (GetFillPicturePicker() == this) {
        SetFillPicturePicker(nullptr);
    }
}

std::unique_ptr<CVxImageItem> AppMaterialPicker::PickFillImage(BOOL background) {
    std::unique_ptr<CVxImageItem> item;
    MaterialPicker().PickFillImage(item, background);
    return item;
}

BOOL AppMaterialPicker::EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame) {
    return MaterialPicker().EditFrameDetails(frame);
}

std::unique_ptr<CVxParts> AppMaterialPicker::PickIllustration() {
    std::unique_ptr<CVxParts> picked;
    if (!MaterialPicker().PickIllustration(picked)) {
        return nullptr;
    }
    return picked;
}

CVxParts* AppMaterialPicker::PickIllustrationPart() {
    std::unique_ptr<CVxParts> picked;
    if (!MaterialPicker().PickIllustration(picked)) {
        return nullptr;
    }
    // Only a picture is rebuilt as a photo; another kind of illustration goes on as the part it
    // was picked as.
    if (auto* image = dynamic_cast<CVxImageParts*>(picked.get())) {
        // A new photo with the settings every photo starts with (the tone curve on among
        // them) and the picked picture; clearing the curve is for frames alone.
        auto photo = std::make_unique<CVexaPhotoParts>();
        photo->m_settings.keyColoursOn =
            static_cast<int>(GetUserProfile().GetProfileInt("Config", "TransparentIllust", 0));
        if (!photo->TakePictureFrom(*image)) {
            return nullptr;
        }
        // The assignment destroys the picked image part, so image must not be used from here on.
        picked = std::move(photo);
    }
    picked->SetPoints(kUnitCorners, 2);
    return picked.release();
}

CVxParts* AppMaterialPicker::PickStampPart() {
    std::unique_ptr<CVxImageParts> picture;
    if (!MaterialPicker().PickStamp(picture) || picture == nullptr) {
        return nullptr;
    }
    auto stamp = std::make_unique<CZelnarStampParts>();
    stamp->SetPicture(std::move(picture));
    return stamp.release();
}

bool AppMaterialPicker::EditCellBackground(CVxParts* current, int labelShapeKind,
                                           CVxParts*& result) {
    auto* background = dynamic_cast<CVxBackGround*>(current);
    // No background at all (null) is a valid start, but a part of another class is refused before
    // the picker opens.
    if (current != nullptr && background == nullptr) {
        return false;
    }
    // The picker edits a copy; the cell's own background stays until the view swaps it.
    std::unique_ptr<CVxBackGround> edited;
    if (background != nullptr) {
        edited.reset(static_cast<CVxBackGround*>(background->Clone()));
    }
    MaterialPicker picker;
    picker.labelShapeKind = labelShapeKind;
    if (!picker.EditBackgroundDetails(edited)) {
        return false;
    }
    // A picker that leaves edited empty still gives true, with a null result; on false, result is
    // not written.
    result = edited.release();
    return true;
}

bool AppMaterialPicker::EditCellFrame(CVxParts* current, CVxParts*& result) {
    auto* frame = dynamic_cast<CVxImageFrameParts*>(current);
    // As for backgrounds, null passes and a part of another class does not.
    if (current != nullptr && frame == nullptr) {
        return false;
    }
    // The copy is edited, so the view's undo snapshot still holds the frame as it was.
    std::unique_ptr<CVxImageFrameParts> edited;
    if (frame != nullptr) {
        edited.reset(static_cast<CVxImageFrameParts*>(frame->Clone()));
    }
    if (!MaterialPicker().EditFrameDetails(edited)) {
        return false;
    }
    result = edited.release();
    return true;
}
