// Feeds arbitrary bytes to the parts-list reader: two lists from one archive (they share its map
// of classes and objects, as the lists of a document do), with groups, frame parts, the shape
// parts, the decorated text, the picture and picture frame parts and the page background the
// application knows, and the art text parts. Malformed input must end in an exception of the
// class library (a damaged archive, or a stored picture that cannot be decoded) with nothing
// leaked; a list that reads must store again and survive its own geometry, and an art text part
// its own drawing. The bytes are read as a current file, then as one written before the text
// box's data.
#include "app/AppPartKinds.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/gdi/CDC.h"
#include "texteffects/VxArtTextParts.h"

#include <cstdint>
#include <vector>

namespace {

void Exercise(CVxPartsList& list) {
    for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = list.GetParts().GetNext(pos);
        list.Select(part, 0);
        // Art text lays its stored path and envelope out only when it draws.
        if (auto* art = dynamic_cast<CVxArtTextParts*>(part)) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            art->Draw(&dc, nullptr);
        }
    }
    DRect bounds;
    list.GetSelectionBounds(&bounds);
    list.HitTestParts(0, 0, nullptr);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    ar.Close();
}

void ReadAt(std::vector<BYTE> bytes, int version) {
    CHeldFileVersionScope held(version);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CVxPartsList first;
    CVxPartsList second;
    try {
        CArchive ar(&file, CArchive::load, 256);
        first.Serialize(ar);
        second.Serialize(ar);
    } catch (const CException&) {
        // Damage is reported by the archive, or by a stored picture that cannot be decoded.
    }
    Exercise(first);
    Exercise(second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static AppPartKinds kinds;
    const std::vector<BYTE> bytes(data, data + size);
    ReadAt(bytes, kCurrentFileVersion);
    ReadAt(bytes, 0x30F);
    return 0;
}
