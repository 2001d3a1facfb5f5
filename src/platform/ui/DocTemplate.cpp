/*
 * Joins a document class, a frame class and a view class under one resource id, whose string also
 * supplies the default title and the file filter. The main path is
 * CSingleDocTemplate::OpenDocumentFile: it reuses the listed document once SaveModified agrees, or
 * makes a document and then its frame, next starts or loads the document, and last runs the
 * frame's initial update. The document list and each document's pointer back to its template are
 * kept in step by AddDocument and RemoveDocument.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/base/CRuntimeClass.h"
#include "platform/base/CodePage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

// The documents are not deleted here; they only lose their pointer to a template that is going
// away.
CDocTemplate::~CDocTemplate() {
    for (CDocument* doc : m_docs) {
        doc->m_pDocTemplate = nullptr;
    }
}

// The resource string is a row of fields parted by newlines, and index says how many newlines to
// skip. In "A\nB\nC" index 1 skips to position 2, finds the next newline at 3 and yields "B". A
// missing field gives FALSE and an empty rString, while a field that is there but empty gives
// TRUE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    CString all;
    if (!all.LoadString(m_nIDResource)) {
        return FALSE;
    }
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int nl = all.Find('\n', start);
        if (nl < 0) {
            return FALSE;
        }
        start = nl + 1;
    }
    const int end = all.Find('\n', start);
    rString = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) {
        return nullptr;
    }
    CObject* object = m_pDocClass->CreateObject();
    // The runtime class may make some other kind of object; the cast finds that out, and the
    // object is deleted.
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    if (!m_pFrameClass) {
        return nullptr;
    }
    // The context lives on this stack frame, so it is good only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
        return nullptr; // a frame deletes itself when its creation fails
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
    m_docs.push_back(pDoc);
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), pDoc), m_docs.end());
    pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty()) {
        title = SJ(afxtext::kUntitled);
    }
    pDocument->SetTitle(title);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // A copy, since closing a document can take it out of m_docs in the middle of the loop.
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs) {
        doc->OnCloseDocument();
    }
}

// Stops at the first document that refuses; those before it have already been dealt with.
BOOL CDocTemplate::SaveAllModified() {
    for (CDocument* doc : std::vector<CDocument*>(m_docs)) {
        if (!doc->SaveModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

// rFileName goes in as the dialog's starting name and is replaced only on OK.
BOOL CDocTemplate::PromptFileName(CString& rFileName, BOOL bOpenFileDialog) {
    CString filterName;
    CString filterExt;
    CString filter;
    if (GetDocString(filterName, CDocTemplate::filterName) &&
        GetDocString(filterExt, CDocTemplate::filterExt) && !filterExt.IsEmpty()) {
        // Name "Text" and extension ".txt" give "Text|*.txt|"; the all-files pair follows and its
        // double bar ends the list. The default extension is passed without its dot, as "txt".
        filter = filterName + "|*" + filterExt + "|";
    }
    filter += SJ(afxtext::kAllFilter) + "|*.*||";
    CFileDialog dialog(bOpenFileDialog, filterExt.IsEmpty() ? nullptr : filterExt.Mid(1).c_str(),
                       rFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    rFileName = dialog.GetPathName();
    return TRUE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = m_docs.empty() ? nullptr : m_docs.front();
    BOOL created = FALSE;
    CFrameWnd* frame = nullptr;
    m_bOpenDeclined = FALSE;
    if (doc) {
        // Asked before the document is refilled. The flag lets a caller tell a declined save from
        // the failures that also return null.
        if (!doc->SaveModified()) {
            m_bOpenDeclined = TRUE;
            return nullptr;
        }
        if (CWinApp* app = AfxGetApp()) {
            frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
        }
    } else {
        doc = CreateNewDocument();
        if (!doc) {
            return nullptr;
        }
        created = TRUE;
    }
    if (created) {
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE; // a failed frame must not take the document with it
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            delete doc;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            // Only a frame made by this call is destroyed; a reused document keeps its window.
            if (created && frame) {
                frame->DestroyWindow();
            }
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (created && frame) {
                frame->DestroyWindow();
            }
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    CWinApp* app = AfxGetApp();
    // Set before the initial update, so that code run by it already finds the main window.
    if (created && app && !app->m_pMainWnd) {
        app->m_pMainWnd = frame;
    }
    if (frame) {
        InitialUpdateFrame(frame, doc, bMakeVisible);
    }
    return doc;
}

// Holds the list to one document: while one is there, another is neither listed nor given this
// template.
void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    if (m_docs.empty()) {
        CDocTemplate::AddDocument(pDoc);
    }
}
