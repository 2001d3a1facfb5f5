// The recent-file list: the last opened files, newest first, kept in the profile section
// "Recent File List" as "File1" … and shown in the File menu under ID_FILE_MRU_FILE1 ….
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);

    int GetSize() const { return m_nSize; }
    // The file at an index, empty when there is none.
    CString operator[](int nIndex) const;
    // Adds a file at the top; the same path (compared without case) moves up.
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();
    // Fills the menu from the first MRU item: one item per file, "&1 name" ….
    void UpdateMenu(CCmdUI* pCmdUI);

private:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_files;
};
