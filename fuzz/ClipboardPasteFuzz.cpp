// Feeds arbitrary bytes to the two paste readers of the block editor: once as the private parts
// format (an archive of one object list, read with the shape parts and groups the application
// knows) and once as a packed DIB offered by another program. Damaged parts data must end in an
// archive or memory exception with nothing leaked; a DIB header is either refused or gives a
// size within the pictures the program takes. The material picker's clipboard path takes the
// same bytes twice: handed over as a chosen picture to each part it builds from one, and put on
// the clipboard as a picture and read back the way the picker reads it; nothing may leak
// whether a part takes the block or refuses it.
#include "FuzzApplication.h"
#include "app/AppPartKinds.h"
#include "app/MaterialPicker.h"
#include "engine/GlobalBlockCopy.h"
#include "engine/VxParts.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "platform/base/CException.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/PictureLimits.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "shapes/VxBackGround.h"
#include "view/PartsClipboard.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Every part the picker builds from a block, each from its own copy of block.
void BuildFromCopies(HGLOBAL block) {
    std::unique_ptr<CVxImageParts> image;
    MaterialPicker::ImagePartFromBlock(DuplicateGlobalBlock(block), image);
    std::unique_ptr<CVxImageParts> photo;
    MaterialPicker::ImagePartFromBlock(DuplicateGlobalBlock(block), photo, true);
    std::unique_ptr<CVxBackGround> background;
    MaterialPicker::BackgroundFromBlock(DuplicateGlobalBlock(block), background);
    std::unique_ptr<CVxImageItem> item;
    MaterialPicker::ImageItemFromBlock(DuplicateGlobalBlock(block), item);
}

void PickerClipboardPath(HGLOBAL block) {
    BuildFromCopies(block);
    if (!OpenClipboard(nullptr)) {
        return;
    }
    EmptyClipboard();
    HGLOBAL offered = DuplicateGlobalBlock(block);
    if (offered != nullptr && SetClipboardData(CF_DIB, offered) == nullptr) {
        GlobalFree(offered);
    }
    CloseClipboard();
    if (HGLOBAL read = MaterialPicker::ReadClipboardDib()) {
        BuildFromCopies(read);
        GlobalFree(read);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static AppPartKinds kinds;
    static const bool ready = [] {
        EnsureFuzzApplication();
        // The picker says so when the clipboard holds no picture.
        AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)ready;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) {
        return 0;
    }
    if (size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    try {
        auto parts = ReadClipboardParts(block, nullptr);
        std::vector<CVxParts*> again;
        for (const auto& part : parts) {
            part->MoveBy(30.0, -30.0);
            again.push_back(part.get());
        }
        if (HGLOBAL written = WriteClipboardParts(again)) {
            GlobalFree(written);
        }
    } catch (const CException&) {
    }
    int width = 0;
    int height = 0;
    if (ReadDibPixelSize(block, width, height) && !PictureSizeAllowed(width, height, 1)) {
        std::abort();
    }
    PickerClipboardPath(block);
    GlobalFree(block);
    return 0;
}
