// Feeds arbitrary bytes to the two paste readers of the block editor: once as the private parts
// format (an archive of one object list, read with the shape parts and groups the application
// knows) and once as a packed DIB offered by another program. Damaged parts data must end in an
// archive or memory exception with nothing leaked; a DIB header is either refused or gives a
// size within the pictures the program takes.
#include "app/AppPartKinds.h"
#include "engine/VxParts.h"
#include "platform/base/CException.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/PictureLimits.h"
#include "view/PartsClipboard.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static AppPartKinds kinds;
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
    GlobalFree(block);
    return 0;
}
