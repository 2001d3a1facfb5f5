/*
 * Keeps a bounded list of paths in memory and moves it to and from the application's profile and a
 * menu. ReadList replaces the list, Add and Remove change memory only, and WriteList has to run
 * for a change to reach the profile. UpdateMenu rebuilds the items with consecutive command ids
 * from m_nStart, so the id minus m_nStart is the index of the file.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/base/CodePage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

// The clamp to 0..16 also bounds the command ids used from nStart on; with 0 the list stays empty.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16)) {}

CString CRecentFileList::operator[](int nIndex) const {
    return nIndex >= 0 && nIndex < static_cast<int>(m_files.size())
               ? m_files[static_cast<size_t>(nIndex)]
               : CString();
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    const CString path(lpszPathName);
    if (path.IsEmpty() || m_nSize == 0) {
        return;
    }
    // Erasing before inserting keeps a path unique and stores its newest spelling: A, B, C plus
    // "b" becomes b, A, C.
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&](const CString& f) { return f.CompareNoCase(path) == 0; }),
                  m_files.end());
    m_files.insert(m_files.begin(), path);
    if (static_cast<int>(m_files.size()) > m_nSize) {
        m_files.resize(static_cast<size_t>(m_nSize));
    }
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < static_cast<int>(m_files.size())) {
        m_files.erase(m_files.begin() + nIndex);
    }
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    m_files.clear();
    if (!app) {
        return;
    }
    // Entries are numbered from 1, and empty ones are skipped: File1 and File3 alone become
    // indexes 0 and 1.
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.c_str(), i + 1);
        const CString path = app->GetProfileString(m_strSection, entry);
        if (!path.IsEmpty()) {
            m_files.push_back(path);
        }
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return;
    }
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.c_str(), i + 1);
        if (i < static_cast<int>(m_files.size())) {
            app->WriteProfileString(m_strSection, entry, m_files[static_cast<size_t>(i)]);
        } else {
            // The loop covers all m_nSize slots, so those a longer list filled earlier are written
            // too.
            app->WriteProfileString(m_strSection, entry, nullptr);
        }
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu) {
        return;
    }
    // Take out the items of the previous pass, then put one in per file.
    for (int i = 0; i < m_nSize; ++i) {
        menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    }
    if (m_files.empty()) {
        menu->InsertMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart,
                         SJ("(なし)"));
        return;
    }
    for (size_t i = 0; i < m_files.size(); ++i) {
        const CString& path = m_files[i];
        // A separator that is not found gives -1, so a bare name is taken from 0. In "C:\a/b.txt"
        // the later one, at 4, wins.
        const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
        CString text;
        text.Format("&%d %s", static_cast<int>(i) + 1, path.Mid(slash + 1).c_str());
        menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                         m_nStart + static_cast<UINT>(i), text);
    }
}
