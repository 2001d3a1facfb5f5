/*
 * Open, empty, fill and close run in order; a failed open changes nothing.
 */
#include "ClipboardPicture.h"

#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

void PutPictureOnClipboard(HGLOBAL dib) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (dib != nullptr) {
        SetClipboardData(CF_DIB, dib);
    }
    CloseClipboard();
}
