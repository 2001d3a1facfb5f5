// Feeds arbitrary bytes to the parts-list reader: two lists from one archive (they share its map
// of classes and objects, as the lists of a document do), with groups, frame parts and a page
// background. Malformed input must end in CArchiveException with nothing leaked; a list that
// reads must store again and survive its own geometry.
#include "engine/PartKindServices.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

#include <cstdint>
#include <vector>

namespace {

// A frame part stands in for the page background.
class FuzzPartKinds : public PartKindServices {
public:
    std::unique_ptr<CVxParts> CreateBackground() override {
        return std::make_unique<CVxRectParts>();
    }
    void SetBackgroundRect(CVxParts& /*background*/, const DRect& /*r*/) override {}
    void DrawBackground(CVxParts& /*background*/, CDC* /*dc*/, CVxEventDefine* /*env*/,
                        const RECT* /*clip*/, int /*shapeKind*/, int /*margin*/) override {}
    int GetBackgroundFitKind(CVxParts& /*background*/) override { return 0; }
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts& /*b*/) override {
        return std::make_unique<CStockParamBackgroundParts>();
    }
    bool IsImageFrame(CVxParts& /*part*/) override { return false; }
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts& /*part*/) override { return nullptr; }
    TextSetter GetTextSetter(CVxParts& /*part*/) override { return TextSetter::none; }
    int SetTextParam(CVxParts& /*part*/, CDC* /*dc*/, int /*id*/, const void* /*value*/,
                     int /*extra*/) override {
        return 0;
    }
};

void Exercise(CVxPartsList& list) {
    for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
        list.Select(list.GetParts().GetNext(pos), 0);
    }
    DRect bounds;
    list.GetSelectionBounds(&bounds);
    list.HitTestParts(0, 0, nullptr);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    ar.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static FuzzPartKinds kinds;
    SetPartKindServices(&kinds);
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CVxPartsList first;
    CVxPartsList second;
    try {
        CArchive ar(&file, CArchive::load, 256);
        first.Serialize(ar);
        second.Serialize(ar);
    } catch (const CArchiveException&) {
    }
    Exercise(first);
    Exercise(second);
    return 0;
}
