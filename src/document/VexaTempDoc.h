// The hidden document that reads a design so that its paper form and first page can be taken
// into the current design: the first sheet's paper form and flags and that sheet's first page,
// its faces mapped onto the installed ones. It has no template and no view, and it never
// writes.
#pragma once

#include "engine/DPoint.h"
#include "platform/ui/Document.h"
#include "print/SheetForm.h"

#include <memory>
#include <vector>

class CVxPartsList;
class FontList;

class CVexaTempDoc : public CDocument {
    DECLARE_DYNCREATE(CVexaTempDoc)

public:
    // The paper is unknown (-1 by -1) until a form is given; one empty page, as a plain form
    // has.
    CVexaTempDoc();
    ~CVexaTempDoc() override;

    // The paper form chosen for a new design, in 0.1 mm, with its pages.
    BOOL OnNewDocument() override;
    // Reads the file; the faces its first page uses are mapped onto the installed faces.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Reading only: a storing archive writes nothing. A damaged file raises the archive's
    // exception, one that is none of ours the user exception (after its message); the held
    // file version is back as it was however the read ends.
    void Serialize(CArchive& ar) override;

    // The size of the form's first label for a grid or free form, else of the paper.
    DPoint GetLabelSize() const;

    // Empty pages, one per label or label group of the form; with turn set on a sideways
    // design the form is turned first.
    void BuildPages(BOOL turn);
    void DeleteAllPages();
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CVxPartsList* GetPage(int index) const;

    CSheetForm form;
    int upright = 1;
    int groupDesign = 1;
    // The version of the file read.
    int fileVersion = 0;
    // The file's face-name table while a file is opened, else null.
    FontList* faceNameTable = nullptr;

private:
    std::vector<std::unique_ptr<CVxPartsList>> m_pages;
};
