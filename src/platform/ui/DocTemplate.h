// Document templates: for a resource id, the classes of document, frame and view they create
// together, and the document strings ("window title\ndoc name\nfile new name\nfilter name\n
// .ext\nfile type id\nfile type name") of that id.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/CmdTarget.h"

#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)

public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual void SetDefaultTitle(CDocument* pDocument);
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();
    const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
    // Whether the last OpenDocumentFile gave no document because the user kept the open one at
    // the save question, rather than because the file could not be opened.
    BOOL WasOpenDeclined() const { return m_bOpenDeclined; }
    // Asks for a file name with this template's filter; TRUE when one was chosen.
    BOOL PromptFileName(CString& rFileName, BOOL bOpenFileDialog);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;

protected:
    std::vector<CDocument*> m_docs;
    BOOL m_bOpenDeclined = FALSE;
};

// One document at a time: opening or making a document reuses the document and its frame.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)

public:
    using CDocTemplate::CDocTemplate;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void AddDocument(CDocument* pDoc) override;
};
