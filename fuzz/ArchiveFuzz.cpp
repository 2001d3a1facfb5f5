// Feeds arbitrary bytes to the archive reader: an object list of a few registered classes
// (objects that refer to each other, nested lists, versioned schemas), then strings, counts and
// arrays. Every malformed input must end in CArchiveException; anything else is a finding, and
// so is a leak of what was read.
#include "platform/base/CArchive.h"
#include "platform/base/CDWordArray.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CObArray.h"
#include "platform/base/CObList.h"
#include "platform/base/CStringArray.h"

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Objects do not own each other: every live one is tracked and freed after each input.
std::set<CObject*>& Live() {
    static std::set<CObject*> live;
    return live;
}

class CFuzzNode : public CObject {
    DECLARE_SERIAL(CFuzzNode)

public:
    CFuzzNode() { Live().insert(this); }
    ~CFuzzNode() override { Live().erase(this); }
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading()) {
            ar >> m_value >> m_name >> m_ref;
        }
    }

private:
    int m_value = 0;
    CString m_name;
    CObject* m_ref = nullptr;
};

class CFuzzGroup : public CFuzzNode {
    DECLARE_SERIAL(CFuzzGroup)

public:
    void Serialize(CArchive& ar) override {
        CFuzzNode::Serialize(ar);
        if (ar.IsLoading()) {
            if (ar.GetObjectSchema() >= 2) {
                double scale = 0;
                ar >> scale;
            }
            m_children.Serialize(ar);
            m_values.Serialize(ar);
        }
    }

private:
    CObList m_children;
    CDWordArray m_values;
};

IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)
IMPLEMENT_SERIAL(CFuzzGroup, CFuzzNode, VERSIONABLE_SCHEMA | 2)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load, 256);
        CObList list;
        list.Serialize(ar);
        // Reads that ask for a class refuse objects of any other.
        CFuzzNode* node = nullptr;
        CFuzzGroup* group = nullptr;
        ar >> node >> group;
        CString text;
        ar >> text;
        ar.ReadCount();
        CStringArray strings;
        strings.Serialize(ar);
        CObArray objects;
        objects.Serialize(ar);
        char raw[64];
        ar.Read(raw, sizeof raw);
    } catch (const CArchiveException&) {
    }
    while (!Live().empty()) {
        delete *Live().begin();
    }
    return 0;
}
