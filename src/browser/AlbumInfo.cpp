/*
 * Album nodes own their children in the order added; names are searched front to back.
 */
#include "browser/AlbumInfo.h"

#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CAlbumInfo, CObject, 0)

void CAlbumInfo::Serialize(CArchive&) {}

// Takes ownership: the child must come from new and have no other owner.
void CAlbumInfo::AddChild(CAlbumInfo* child) {
    m_children.emplace_back(child);
    m_nChildCount = static_cast<int>(m_children.size());
}

CAlbumInfo* CAlbumInfo::FindChild(const CString& name) const {
    for (const auto& child : m_children) {
        if (child->m_strName == name) {
            return child.get();
        }
    }
    return nullptr;
}
