// Feeds arbitrary bytes to the archive form of the envelope effect, as a document read does,
// then lays the envelope out again and resizes it as the owning frame would.
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include "texteffects/Henkei.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CHenkei effect;
    try {
        effect.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    effect.ComputeBounds(nullptr);
    effect.Resize(nullptr, 1.5, 0.75, 400.0, 120.0);
    CHenkei copy;
    copy.SetStyle(nullptr, &effect.m_style);
    copy.CopyFrom(effect);
    return 0;
}
