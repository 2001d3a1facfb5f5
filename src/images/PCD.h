// Photo CD pictures: one call opens an image pac, checks that the wanted resolution is there,
// selects resolution and pixel format, reads the picture into a packed DIB and closes the file,
// and turns the reader's result into the image-file codes the callers know. Made on the stack
// around one call.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/GlobalMemory.h"

class PhotoCdLibrary;

class CPCD : public CObject {
    DECLARE_SERIAL(CPCD)

public:
    // The image-file codes Load gives.
    enum Code : int {
        kOk = 0,
        kNoMemory = 1,
        kWrongFormat = 2,
        kBadSize = 3,
        kReadError = 4,
        kOther = 5,
    };

    CPCD() = default;

    // Resolution 1..3 (192 x 128, 384 x 256, 768 x 512) and format 10 (grey), 11 or 13
    // (colour). On kOk the handle holds a movable packed DIB owned by the caller; otherwise it
    // is null.
    int Load(const char* path, int resolution, int format, HGLOBAL* dib);

    // Puts another reader in place of our decoder (null restores it); returns the previous one.
    static PhotoCdLibrary* SetLibrary(PhotoCdLibrary* library);
};
