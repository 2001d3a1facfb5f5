// Feeds arbitrary bytes to the archive form of the plain text part, as a document read does,
// then lays out and draws what was accepted.
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "text/VxTextParts.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CVxTextParts part;
    try {
        part.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Stored lines are drawn as they are; then the text is laid out again from scratch.
    part.Draw(&dc, nullptr);
    if (part.OpenEditBuffer() != 0) {
        part.Reflow(0);
        part.FitCrossExtent(false);
        part.CloseEditBuffer();
    }
    dc.SelectObject(old);
    return 0;
}
