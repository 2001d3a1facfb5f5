#include "engine/PartsArchive.h"

#include "engine/VxParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

namespace {

// More parts than any label holds; a larger count is damage, not data.
constexpr DWORD_PTR kMaxStoredParts = 1 << 20;
// Groups of groups nest a few levels in real designs; the bound keeps damaged data from
// exhausting the stack, each level being a few bytes in the file.
constexpr size_t kMaxNesting = 64;

// How deep the parts being read are nested. Reading runs on one thread.
size_t g_nesting = 0;

} // namespace

void WritePartsArchive(CArchive& ar, const CVxPartsPtrList& parts) {
    ar.WriteCount(static_cast<DWORD_PTR>(parts.GetCount()));
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
        ar.WriteObject(parts.GetNext(pos));
    }
}

void ForgetReadParts(CArchive& ar, const std::vector<std::unique_ptr<CVxParts>>& parts) {
    for (const auto& part : parts) {
        ar.ForgetObject(part.get());
    }
}

std::vector<std::unique_ptr<CVxParts>> ReadPartsArchive(CArchive& ar) {
    std::vector<std::unique_ptr<CVxParts>> parts;
    try {
        const DWORD_PTR count = ar.ReadCount();
        if (count > kMaxStoredParts) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        for (DWORD_PTR i = 0; i < count; ++i) {
            const unsigned long long constructed = CVxParts::ConstructedCount();
            CObject* object = ar.ReadObject(RUNTIME_CLASS(CVxParts));
            if (object == nullptr) {
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            // The archive creates only classes derived from the one asked for; this also
            // turns away a reference to another kind of object read before.
            if (!object->IsKindOf(RUNTIME_CLASS(CVxParts))) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            // No part was made: the entry refers to a part read before, which has its holder
            // already (or is one of the parts still being read).
            if (CVxParts::ConstructedCount() == constructed) {
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            auto* part = static_cast<CVxParts*>(object);
            parts.emplace_back(part);
        }
    } catch (...) {
        ForgetReadParts(ar, parts);
        throw;
    }
    return parts;
}

NestedPartsRead::NestedPartsRead() {
    if (g_nesting >= kMaxNesting) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    ++g_nesting;
}

NestedPartsRead::~NestedPartsRead() {
    --g_nesting;
}
