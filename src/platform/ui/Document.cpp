/*
 * Keeps a document in step with its views, its file and its frames. Save commands run from
 * DoFileSave or DoSave to OnSaveDocument, which streams the data through the document's own
 * Serialize; opening comes back through the same Serialize. Each listed view points back to the
 * document through m_pDocument, and AddView and RemoveView change the list and that pointer
 * together. While m_bAutoDelete is set, losing the last view closes the document and deletes it,
 * so code that removes views or closes must not touch the object afterwards.
 */
#include "platform/ui/Document.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

namespace {

// The file name part of a path, for titles and messages.
CString FileTitle(const CString& path) {
    // The later of the two separators wins. With neither present both searches give -1, so Mid(0)
    // returns the whole name; for "C:\a\b.txt" the slash is at 4 and Mid(5) gives "b.txt".
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // The pointers are cleared directly rather than through RemoveView, which would call
    // OnChangedViewList and could start closing and deleting a document already being destroyed.
    for (CView* view : m_viewList) {
        view->m_pDocument = nullptr;
    }
    if (m_pDocTemplate) {
        m_pDocTemplate->RemoveDocument(this);
    }
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    for (CView* view : m_viewList) {
        if (CFrameWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(TRUE);
        }
    }
}

// The title becomes the bare file name, so a title set earlier is lost.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = lpszPathName;
    SetTitle(FileTitle(m_strPathName));
    if (bAddToMRU && AfxGetApp()) {
        AfxGetApp()->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::AddView(CView* pView) {
    // A view already in the list is left alone, so it appears once and sends no second change
    // notice.
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end()) {
        m_viewList.push_back(pView);
        pView->m_pDocument = this;
        OnChangedViewList();
    }
}

void CDocument::RemoveView(CView* pView) {
    const auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it != m_viewList.end()) {
        m_viewList.erase(it);
        // Cleared before the notice, because OnChangedViewList may delete this document; nothing
        // after that call may use a member.
        pView->m_pDocument = nullptr;
        OnChangedViewList();
    }
}

void CDocument::OnChangedViewList() {
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
    }
}

// A position is the index of the next view plus one.
POSITION CDocument::GetFirstViewPosition() const {
    // The added one keeps index 0 apart from the null position that ends the walk.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

// rPosition must not be null on entry. With three views, position 1 returns view 0 and moves to 2,
// and position 3 returns view 2 and becomes null.
CView* CDocument::GetNextView(POSITION& rPosition) const {
    const auto index = reinterpret_cast<UINT_PTR>(rPosition) - 1;
    CView* view = m_viewList[index];
    rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return view;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A copy is walked, since an OnUpdate that adds or removes a view would otherwise upset the
    // loop's iterators.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (view != pSender) {
            view->OnUpdate(pSender, lHint, pHint);
        }
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    // The old contents go only once the file is open, so a file that cannot be opened leaves the
    // current document as it was.
    DeleteContents();
    SetModifiedFlag(); // a failure part way leaves a changed document
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CUserException&) {
        // The reader has told the user already.
        file.Abort();
        DeleteContents();
        return FALSE;
    } catch (const CException& e) {
        // The file is let go and the half-read data dropped before the message box appears.
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, const_cast<CException*>(&e), FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
    // Written beside the target under another name, then renamed over it: an old file is
    // replaced only by a complete new one.
    const CString target(lpszPathName);
    // The temporary file sits in the target's own directory, so the rename need not cross file
    // systems: "a.txt" is first written as "a.txt.~save".
    const CString temp = target + ".~save";
    CFile file;
    CFileException fe;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
        return FALSE;
    }
    try {
        // bNoFlushOnDelete keeps the archive's destructor from writing its buffer when Serialize
        // throws; on success Close does the flushing.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        // Both closes come before the rename, so an error in writing the last bytes still lands in
        // the catch while the old file is untouched.
        file.Close();
        if (std::rename(cp932::ToUtf8(temp.view()).c_str(), cp932::ToUtf8(target.view()).c_str()) !=
            0) {
            CFileException::ThrowErrno(errno, target);
        }
    } catch (const CException& e) {
        file.Abort();
        std::remove(cp932::ToUtf8(temp.view()).c_str());
        ReportSaveLoadException(lpszPathName, const_cast<CException*>(&e), TRUE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // closing the frames must not delete it twice
    // One frame may hold several of the views: destroying it takes them all, so the list is
    // looked at again after each frame.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        if (CFrameWnd* frame = view->GetParentFrame()) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        }
        // A view without a frame, or one its frame left in the list, is taken out here; otherwise
        // the loop would never end. The pointer is compared first, as the view may be gone
        // already.
        if (!m_viewList.empty() && m_viewList.front() == view) {
            RemoveView(view);
        }
    }
    DeleteContents();
    m_bAutoDelete = autoDelete;
    if (m_bAutoDelete) {
        delete this;
    }
}

// TRUE means the caller may go on: nothing had changed, the user chose not to save, or the save
// succeeded. A cancelled file dialog or a failed save gives FALSE, just as Cancel does.
BOOL CDocument::SaveModified() {
    if (!IsModified()) {
        return TRUE;
    }
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileTitle(m_strPathName);
    if (name.IsEmpty()) {
        name = SJ(afxtext::kUntitled);
    }
    const CString prompt = AfxFormatText(SJ(afxtext::kAskToSave), name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return SaveModified();
}

// A null or empty path asks the user for one. With bReplace FALSE the document keeps its old path
// and title after writing.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    CString path(lpszPathName ? lpszPathName : "");
    if (path.IsEmpty()) {
        // The current path, or the title for a document never saved, is the name the dialog starts
        // from; the chosen name comes back in the same variable.
        path = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!m_pDocTemplate || !AfxGetApp() || !m_pDocTemplate->PromptFileName(path, FALSE)) {
            return FALSE;
        }
    }
    if (!OnSaveDocument(path)) {
        return FALSE;
    }
    if (bReplace) {
        SetPathName(path);
    }
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.c_str());
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving,
                                        UINT nIDPDefault) {
    // Whoever raised it has told the user already.
    if (dynamic_cast<CUserException*>(e) != nullptr) {
        return;
    }
    CString message;
    // A resource id of 0, or one whose string does not load, falls back to the built-in text for
    // saving or opening.
    if (nIDPDefault != 0 && message.LoadString(nIDPDefault)) {
        message = AfxFormatText(message, FileTitle(CString(lpszPathName)));
    } else {
        message = AfxFormatText(SJ(bSaving ? afxtext::kFailedToSave : afxtext::kFailedToOpen),
                                FileTitle(CString(lpszPathName)));
    }
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

// The document's own handlers come first; a command they leave goes on to the template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

void CDocument::OnFileClose() {
    if (SaveModified()) {
        // Must stay the last step, since the document may delete itself here.
        OnCloseDocument();
    }
}
