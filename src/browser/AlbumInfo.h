// A node of an album tree as the material index reader builds it: a name, texts, a disc
// number and owned children. It keeps nothing of its own in an archive.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CAlbumInfo : public CObject {
    DECLARE_SERIAL(CAlbumInfo)

public:
    CAlbumInfo() = default;
    void Serialize(CArchive& ar) override;

    void AddChild(CAlbumInfo* child);
    // The first child whose name is exactly the given bytes, or null.
    CAlbumInfo* FindChild(const CString& name) const;
    int GetChildCount() const { return m_nChildCount; }
    CAlbumInfo* GetChild(int i) const { return m_children[static_cast<size_t>(i)].get(); }

    CString m_strName;
    CString m_strText;
    int m_nDisc = 0;
    CString m_strText2;
    // For a leaf album, its folder.
    CString m_strText3;

private:
    std::vector<std::unique_ptr<CAlbumInfo>> m_children;
    int m_nChildCount = 0;
};
