/*
 * Reads just enough of a design to borrow its paper form, two layout flags and the first page of
 * its first sheet. OnOpenDocument sets up the face-name table, the base class runs Serialize,
 * which fills the table and takes over the page, and the page's faces are mapped afterwards.
 * Serialize skips stretches by byte count, so its steps must keep the file's order. OnNewDocument
 * takes the form from the host instead and builds empty pages.
 */
#include "document/VexaTempDoc.h"

#include "document/ChildDoc.h"
#include "document/DocumentFile.h"
#include "document/DocumentHost.h"
#include "document/FaceMapping.h"
#include "document/SheetLayout.h"
#include "engine/DRect.h"
#include "engine/FontList.h"
#include "engine/VxPartsList.h"
#include "platform/base/CArchive.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/base/Profile.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVexaTempDoc, CDocument)

CVexaTempDoc::CVexaTempDoc() {
    form.width = -1.0;
    form.height = -1.0;
    BuildPages(FALSE);
}

CVexaTempDoc::~CVexaTempDoc() = default;

CVxPartsList* CVexaTempDoc::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return m_pages[static_cast<size_t>(index)].get();
}

void CVexaTempDoc::DeleteAllPages() {
    m_pages.clear();
}

void CVexaTempDoc::BuildPages(BOOL turn) {
    // Since upright stays as it is, a second call with turn set on a sideways design would rotate
    // the form again.
    if (turn && !upright) {
        form.Rotate(GetUserProfile().GetProfileInt("Config", "LabelReverse", 0) != 0);
    }
    if (!form.IsFixedGrid() && !form.IsFree()) {
        form.kind = kFormKindPlain;
    }
    DeleteAllPages();
    const int count = std::max(1, SheetPageCount(form, groupDesign));
    for (int i = 0; i < count; ++i) {
        m_pages.push_back(std::make_unique<CVxPartsList>(this));
    }
}

BOOL CVexaTempDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return FALSE;
    }
    IDocumentHost* host = GetDocumentHost();
    if (const NewDesignPaper* paper = host ? host->AppData().newDesignPaper : nullptr) {
        form.CopyFrom(paper->form);
        form.ToTenthMillimetres();
        upright = paper->upright;
        groupDesign = paper->groupDesign;
        BuildPages(TRUE);
    }
    return TRUE;
}

BOOL CVexaTempDoc::OnOpenDocument(LPCSTR lpszPathName) {
    // The table is the opener's scratch list, not part of what is kept.
    auto table = std::make_unique<FontList>();
    // Serialize reaches the table through this member, so it is set before the base class opens
    // the file and reset before the table goes.
    faceNameTable = table.get();
    const BOOL ok = CDocument::OnOpenDocument(lpszPathName);
    IDocumentHost* host = GetDocumentHost();
    if (ok && host) {
        std::vector<CVxPartsList*> pages;
        for (const auto& page : m_pages) {
            pages.push_back(page.get());
        }
        MapFacesToInstalled(pages, faceNameTable, host->AppData().installedFonts);
    }
    faceNameTable = nullptr;
    return ok;
}

void CVexaTempDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        return;
    }
    DocumentFile::ReadBanner(ar);
    ar >> fileVersion;
    // Parts read themselves by the file's version; the held version is back whatever happens.
    CHeldFileVersionScope held(fileVersion);
    DocumentFile::SkipBytes(ar, 16);
    // Without a table from OnOpenDocument the names go into this list; they must be read in either
    // case to reach what follows them.
    FontList discarded;
    (faceNameTable ? *faceNameTable : discarded).Serialize(ar);
    DocumentFile::SkipThumbnails(ar, 0);
    // The document's own values: four int32 and three int16, then the reserved bytes.
    DocumentFile::SkipBytes(ar, 4 * 4 + 3 * 2 + DocumentFile::kReservedBytes);
    int sheetCount = 0;
    ar >> sheetCount;
    // The check comes before the old pages are dropped, so a bad count leaves them in place.
    if (sheetCount < 0 || sheetCount > DocumentAppData::kMaxSheets) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    DeleteAllPages();
    if (sheetCount == 0) {
        return;
    }
    CChildDoc sheet(nullptr);
    sheet.Serialize(ar);
    form.CopyFrom(sheet.form);
    upright = sheet.upright;
    groupDesign = sheet.groupDesign;
    // The sheet is read only to be dropped: its first page is taken over whole.
    if (!sheet.pages.empty()) {
        std::unique_ptr<CVxPartsList> page = std::move(sheet.pages.front());
        // The sheet is gone when this function returns, so the page must name its new owner.
        page->owner = this;
        m_pages.push_back(std::move(page));
    }
}

DPoint CVexaTempDoc::GetLabelSize() const {
    DRect label;
    // A plain form, or a first label without a rectangle, falls through to the paper size, -1 by
    // -1 while no form is known.
    if ((form.IsFixedGrid() || form.IsFree()) && form.GetLabelRect(0, label)) {
        return {label.right - label.left, label.bottom - label.top};
    }
    return {form.width, form.height};
}
