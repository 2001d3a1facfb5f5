/*
 * Keeps the record's three picture pointers as copies of its own: a setter releases what its slot
 * held, and the destructor releases the rest.
 */
#include "dialogs/TextSettingsRecord.h"

#include "images/SharedPicture.h"

namespace {

bool IsPicture(const TextFillRecord& fill) {
    // Only the low 16 bits are compared, so 0x10004 counts as a picture too.
    return (fill.type & 0xFFFF) == 4;
}

// Takes its own copy before letting go, since item may be the one slot holds.
void HoldCopy(CVxImageItem*& slot, CVxImageItem* item, bool wanted) {
    CVxImageItem* copy = wanted && item != nullptr ? PictureForCopy(item, 0) : nullptr;
    ReleasePicture(slot);
    slot = copy;
}

} // namespace

TextSettingsRecord::~TextSettingsRecord() {
    ReleasePicture(letterImage);
    ReleasePicture(shadowImage);
    ReleasePicture(backgroundImage);
}

void TextSettingsRecord::SetFillImages(CVxImageItem* letter, CVxImageItem* shadow) {
    // The decoration has to be in place before this call, since its fill types decide whether a
    // copy is kept.
    HoldCopy(letterImage, letter, IsPicture(decoration.letterFill));
    HoldCopy(shadowImage, shadow, IsPicture(decoration.shadowFill));
}

void TextSettingsRecord::SetBackgroundImage(CVxImageItem* item) {
    HoldCopy(backgroundImage, item, true);
}
