/*
 * Answers where the labels of the current sheet lie, keeps a page for each label or label group,
 * and opens, saves and resets the design. Page and label numbers come from walking the form's
 * items in order, so the record lookups, PageFromPoint and PageOfLabel must count alike and agree
 * with the pages BuildPages makes. The sheets themselves belong to the host's application data:
 * the constructor loads the current one from there, and DoSave stores the working state back
 * before anything is written. Pages are dropped through DeleteAllPages while views may still show
 * them.
 */
#include "document/VexaroDoc.h"

#include "document/CellClipCache.h"
#include "document/CellPlacement.h"
#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/DefaultAttributes.h"
#include "document/DocumentFile.h"
#include "document/FaceMapping.h"
#include "document/SaveName.h"
#include "document/SheetLayout.h"
#include "engine/PartKindServices.h"
#include "engine/PartParams.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CStringList.h"
#include "platform/base/CodePage.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <variant>

IMPLEMENT_DYNCREATE(CVexaroDoc, CDocument)

CVexaroDoc::CVexaroDoc() : m_host(GetDocumentHost()) {
    // The other methods use m_host without testing it, so a document must not come into being
    // without a host.
    if (!m_host) {
        AfxThrowInvalidArgException();
    }
    form.kind = kFormKindPlain;
    form.width = -1.0;
    form.height = -1.0;
    BuildPages(FALSE);
    ReadDefaults();
    DocumentAppData& app = m_host->AppData();
    app.document = this;
    // currentSheet counts from 1: sheet 1 is sheets[0]. With no sheets yet, the empty page from
    // BuildPages stays.
    const int current = app.currentSheet - 1;
    if (current >= 0 && current < static_cast<int>(app.sheets.size())) {
        DeleteAllPages();
        app.sheets[static_cast<size_t>(current)]->LoadIntoDocument(TRUE);
        app.sheets[static_cast<size_t>(current)]->StoreFromDocument();
    }
}

CVexaroDoc::~CVexaroDoc() {
    m_pages.clear();
    // Another document may have registered itself since; its entry must not be cleared.
    if (m_host->AppData().document == this) {
        m_host->AppData().document = nullptr;
    }
}

void CVexaroDoc::ReadDefaults() {
    textDefaults = BuiltInTextDefaults();
    figureDefaults = BuiltInFigureDefaults();
    // With a main window the profile is not read: the four figure blocks come from the frame if it
    // has them, and the text keeps its built-in values.
    if (m_host->HasMainWindow()) {
        FigureDefaults frame;
        if (m_host->GetFrameFigureDefaults(frame)) {
            figureDefaults.line = frame.line;
            figureDefaults.arrow = frame.arrow;
            figureDefaults.fill = frame.fill;
            figureDefaults.shape = frame.shape;
        }
        return;
    }
    ReadTextDefaults(GetUserProfile(), textDefaults);
    ReadFigureDefaults(GetUserProfile(), figureDefaults);
}

void CVexaroDoc::SetFigureDefaults(const FigureDefaults& values) {
    figureDefaults.line = values.line;
    figureDefaults.arrow = values.arrow;
    figureDefaults.fill = values.fill;
    figureDefaults.shape = values.shape;
    WriteFigureDefaults(GetUserProfile(), figureDefaults);
}

void CVexaroDoc::SetTextDefaults(const TextDefaults& values) {
    // The deformation is not taken from values; the one held so far stays and is passed on to the
    // profile with the rest.
    textDefaults.decoration = values.decoration;
    textDefaults.layout = values.layout;
    WriteTextDefaults(GetUserProfile(), textDefaults);
}

// Geometry ------------------------------------------------------------------------------------

DPoint CVexaroDoc::GetPaperSize(BOOL swap) const {
    // For a sideways design with a form of 2100 by 2970, swap gives 2970 by 2100; an upright
    // design ignores it.
    if (swap && !upright) {
        return {form.height, form.width};
    }
    return {form.width, form.height};
}

DRect CVexaroDoc::GetPaperRect() const {
    const DPoint size = GetPaperSize(FALSE);
    // The origin is the paper's centre: 2100 by 2970 gives -1050, -1485 to 1050, 1485.
    return {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
}

DPoint CVexaroDoc::GetFormPrintOffset() const {
    return {form.printOffsetX, form.printOffsetY};
}

DPoint CVexaroDoc::GetCellSize(const CVxPartsList* page) const {
    if (page && form.IsFixedGrid()) {
        if (const CSheetFormItem* group = GetLabelRecord(page)) {
            // The bleed counts in hundredths of the label's unit and is added on both sides: a
            // width of 860 with a bleed of 300 gives 860 + 2 * 3 = 866.
            return {group->labelWidth + 2.0 * group->bleed / 100.0,
                    group->labelHeight + 2.0 * group->bleed / 100.0};
        }
    } else if (page && form.IsFree()) {
        if (const CSheetFormFreeItem* label = GetGridCellRecord(page)) {
            return {label->labelWidth + 2.0 * label->bleed / 100.0,
                    label->labelHeight + 2.0 * label->bleed / 100.0};
        }
    }
    // Reached for a plain form, for a null page and when no record belongs to the page.
    return GetPaperSize(FALSE);
}

DRect CVexaroDoc::GetCellRect(const CVxPartsList* page) const {
    const DPoint size = GetCellSize(page);
    return {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
}

const CSheetFormItem* CVexaroDoc::GetLabelRecord(const CVxPartsList* page) const {
    if (!form.IsFixedGrid()) {
        return nullptr;
    }
    // A page that is not in the list has index -1 and is treated as the first one, so null finds
    // the first group.
    const int index = std::max(0, GetPageIndex(page));
    int group = 0;
    int labels = 0;
    for (const SheetFormEntry& e : form.items) {
        const auto* item = std::get_if<CSheetFormItem>(&e);
        if (!item) {
            continue;
        }
        // With groupDesign set, the page index is the group's number. Otherwise each label has its
        // own page, and the group is the first whose running label total exceeds the index: with
        // groups of 10 and 4 labels, index 12 passes 10 and stops at 14, in the second group.
        if (groupDesign) {
            if (group++ == index) {
                return item;
            }
        } else {
            labels += item->LabelCount();
            if (labels > index) {
                return item;
            }
        }
    }
    return nullptr;
}

const CSheetFormFreeItem* CVexaroDoc::GetGridCellRecord(const CVxPartsList* page) const {
    if (!form.IsFree()) {
        return nullptr;
    }
    int index = std::max(0, GetPageIndex(page));
    for (const SheetFormEntry& e : form.items) {
        if (const auto* label = std::get_if<CSheetFormFreeItem>(&e)) {
            if (index-- == 0) {
                return label;
            }
        }
    }
    return nullptr;
}

CVxPartsList* CVexaroDoc::PageFromPoint(const DPoint* point, int* labelIndex) const {
    // The number stays 0 when no label is hit, so the caller must tell a miss by the null page,
    // not by the number.
    if (labelIndex) {
        *labelIndex = 0;
    }
    if (!point || form.IsPlain()) {
        return GetPageCount() > 0 ? m_pages.front().get() : nullptr;
    }
    const DRect paper = GetPaperRect();
    // Label positions count from the paper's top-left corner, the point from its centre, so the
    // paper's corner is added: x = 100 on paper 2100 wide starts at -950. The right and bottom
    // edges are excluded, so a point on an edge shared by two labels belongs to one of them. The
    // bleed is not part of the hit area.
    auto covers = [&](double x, double y, double w, double h) {
        const double left = x + paper.left;
        const double top = y + paper.top;
        return left <= point->x && point->x < left + w && top <= point->y && point->y < top + h;
    };
    int label = 0;
    int page = 0;
    for (const SheetFormEntry& e : form.items) {
        if (const auto* group = form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            // Labels are numbered along each row, then row by row, and on through the next group.
            for (double y : group->rowPositions) {
                for (double x : group->columnPositions) {
                    if (covers(x, y, group->labelWidth, group->labelHeight)) {
                        if (labelIndex) {
                            *labelIndex = label;
                        }
                        return page < GetPageCount() ? GetPage(page) : nullptr;
                    }
                    ++label;
                    // Labels designed singly move the page on with each label; a group designed
                    // alike moves it on once, after its last label.
                    if (!groupDesign) {
                        ++page;
                    }
                }
            }
            if (groupDesign) {
                ++page;
            }
        } else if (const auto* free =
                       form.IsFree() ? std::get_if<CSheetFormFreeItem>(&e) : nullptr) {
            if (covers(free->x, free->y, free->labelWidth, free->labelHeight)) {
                if (labelIndex) {
                    *labelIndex = label;
                }
                // The form can hold more labels than there are pages; such a hit gives null but
                // still reports the label's number.
                return page < GetPageCount() ? GetPage(page) : nullptr;
            }
            ++label;
            ++page;
        }
    }
    return nullptr;
}

CVxPartsList* CVexaroDoc::PageOfLabel(int labelIndex) const {
    CVxPartsList* page = nullptr;
    if (labelIndex >= 0) {
        int index = labelIndex;
        // Without groups designed alike, label number and page index are the same; a plain form
        // has its one page for every number.
        if (form.IsPlain()) {
            index = 0;
        } else if (form.IsFixedGrid() && groupDesign) {
            // Stays -1 when the number lies beyond the last label, which ends in null. With groups
            // of 10 and 4 labels, label 12 gives page 1 and label 14 none.
            index = -1;
            int group = 0;
            int labels = 0;
            for (const SheetFormEntry& e : form.items) {
                if (const auto* item = std::get_if<CSheetFormItem>(&e)) {
                    labels += item->LabelCount();
                    if (labels > labelIndex) {
                        index = group;
                        break;
                    }
                    ++group;
                }
            }
        }
        if (index >= 0 && index < GetPageCount()) {
            page = m_pages[static_cast<size_t>(index)].get();
        }
    }
    return page;
}

CVxPartsList* CVexaroDoc::SelectPage(int labelIndex) {
    // A number without a label leaves no current page; the previous one is not kept.
    m_currentPage = PageOfLabel(labelIndex);
    return m_currentPage;
}

CPoint CVexaroDoc::OffsetOriginForCell(CDC* dc, CPoint point, DPoint a, DPoint b,
                                       DPoint size) const {
    // The leading :: reaches the free function; without it the member would call itself endlessly.
    return ::OffsetOriginForCell(dc, point, a, b, size);
}

CPoint CVexaroDoc::RectCentre(const RECT& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Pages ----------------------------------------------------------------------------------------

CVxPartsList* CVexaroDoc::GetPage(int index) const {
    // A bad index throws here, whereas PageOfLabel returns null; PageFromPoint therefore tests the
    // count before calling.
    if (index < 0 || index >= GetPageCount()) {
        AfxThrowInvalidArgException();
    }
    return m_pages[static_cast<size_t>(index)].get();
}

int CVexaroDoc::GetPageIndex(const CVxPartsList* page) const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].get() == page) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CVxPartsList* CVexaroDoc::AppendPage() {
    m_pages.push_back(std::make_unique<CVxPartsList>(this));
    return m_pages.back().get();
}

void CVexaroDoc::BuildPages(BOOL turn) {
    if (!form.IsFixedGrid() && !form.IsFree()) {
        form.kind = kFormKindPlain;
    }
    if (turn && !upright) {
        form.Rotate(FALSE);
    }
    // Counted after the turn, from the form as it will be used.
    const int labels = SheetLabelCount(form);
    const int count = std::max(1, SheetPageCount(form, groupDesign));
    DeleteAllPages();
    for (int i = 0; i < count; ++i) {
        AppendPage();
    }
    // The count is at least 1, so there is a first page even for a form without labels.
    m_currentPage = m_pages.front().get();
    // There is one flag per label, not per page: a group of 10 labels designed alike has one page
    // but ten flags. All labels are set to print again, so an earlier choice is lost.
    printFlags.assign(static_cast<size_t>(labels), 1);
}

int CVexaroDoc::NumberedLabelsPerSheet() const {
    if (labelTally == 0) {
        return 1;
    }
    // Without a selection all labels print and the flags are not looked at. With one, the set
    // flags count: 10 labels with 3 cleared give 7, and none set still gives 1.
    if (selectedLabels == 0) {
        return std::max(1, SheetLabelCount(form));
    }
    return std::max<int>(1, static_cast<int>(std::count_if(printFlags.begin(), printFlags.end(),
                                                           [](UINT f) { return f != 0; })));
}

// The views let go of their pages while the pages still exist: what is typed into a part goes
// into it before the part is gone.
void CVexaroDoc::DeleteAllPages() {
    // Callers are left without a current page; BuildPages sets a new one, others must do so
    // themselves.
    m_currentPage = nullptr;
    if (m_host->HasBlockEditorView()) {
        m_host->SetEditorPage(nullptr, PageHandOver::anotherPage);
    }
    if (m_host->HasSheetView()) {
        m_host->SetSheetViewPage(nullptr);
    }
    m_pages.clear();
}

void CVexaroDoc::CopyPageContents(CVxPartsList* target, const CVxPartsList* source) {
    // Typing under way in the source is ended before its parts are cloned.
    if (source->editingPart != nullptr) {
        m_host->EndEditorTyping();
    }
    if (!target->GetParts().IsEmpty()) {
        SetModifiedFlag();
    }
    // The target is emptied before the source is read, so the two must be different pages.
    target->DeleteAll();
    if (source->HasBackground()) {
        target->SetBackground(source->GetBackground()->Clone());
    }
    const CVxPartsPtrList& parts = source->GetParts();
    // The clones are added from the tail to the head, so their order in the target depends on the
    // end at which AddPart inserts.
    for (POSITION pos = parts.GetTailPosition(); pos;) {
        target->AddPart(parts.GetPrev(pos)->Clone());
        SetModifiedFlag();
    }
}

void CVexaroDoc::ScalePageParts(CVxPartsList* page, double sx, double sy) {
    CVxPartsPtrList& parts = page->GetParts();
    for (POSITION pos = parts.GetTailPosition(); pos;) {
        CVxParts* part = parts.GetPrev(pos);
        const int lock = part->IsLocked();
        // The lock is lifted for the scaling and then put back with its old value, so that locked
        // parts are scaled along with the page.
        part->SetLocked(0);
        part->ScaleAbout(nullptr, sx, sy, 0.0, 0.0);
        part->SetLocked(lock);
        SetModifiedFlag();
    }
}

void CVexaroDoc::FitBackgroundsToCells() {
    PartKindServices* kinds = GetPartKindServices();
    for (const auto& page : m_pages) {
        const DRect cell = GetCellRect(page.get());
        page->SetBackgroundRect(cell);
        // Without the part services the backgrounds are still fitted; only the image frames are
        // left alone.
        if (kinds == nullptr) {
            continue;
        }
        // Only the first frame covers the cell; further frames keep the place the user gave them.
        CVxPartsPtrList& parts = page->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos;) {
            CVxParts* part = parts.GetNext(pos);
            if (kinds->IsImageFrame(*part)) {
                kinds->SetImageFrameRect(*part, cell);
                break;
            }
        }
    }
}

void CVexaroDoc::ReleaseDrawCaches() {
    for (const auto& page : m_pages) {
        page->ClearRenderCaches();
    }
}

void CVexaroDoc::FixMissingFonts() {
    // Every sheet, not only the one shown: a text part names its face by its index in the
    // file's table, which is not the table the design is saved with.
    std::vector<CVxPartsList*> pages;
    for (const auto& sheet : m_host->AppData().sheets) {
        for (const auto& page : sheet->pages) {
            pages.push_back(page.get());
        }
    }
    // The working pages are objects of their own beside those of the stored sheets, so both sets
    // are mapped.
    for (const auto& page : m_pages) {
        pages.push_back(page.get());
    }
    MapFacesToInstalled(pages, faceNameTable, m_host->AppData().installedFonts);
}

// Life cycle -----------------------------------------------------------------------------------

void CVexaroDoc::DeleteContents() {
    // Counted before the early return, so an emptying is noticed even without a main window, where
    // sheets and pages stay.
    ++m_changeCount;
    if (!m_host->HasMainWindow()) {
        return;
    }
    m_host->RemoveSheetTabs();
    DocumentAppData& app = m_host->AppData();
    app.sheets.clear();
    app.sheetViews.clear();
    app.sheetNames.clear();
    app.sheetCount = 0;
    app.currentSheet = 1;
    // The form is not reset here: the empty pages follow the form as it stands.
    BuildPages(FALSE);
}

BOOL CVexaroDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return FALSE;
    }
    SetHeldFileVersion(kCurrentFileVersion);
    DocumentAppData& app = m_host->AppData();
    if (const NewDesignPaper* paper = app.newDesignPaper) {
        form.CopyFrom(paper->form);
        form.ToTenthMillimetres();
        upright = paper->upright;
        groupDesign = paper->groupDesign;
        // The flags and the converted form must be in place first, as the page count and the turn
        // depend on them.
        BuildPages(TRUE);
        m_host->InsertSheet(0, CString());
        app.sheetCount = 1;
        app.currentSheet = 1;
        m_host->SelectDocumentPrinter();
        m_host->UpdatePrinterMetrics(1);
    }
    // Comes last, so that a new design starts unmodified whatever was marked while it was set up.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CVexaroDoc::OnOpenDocument(LPCSTR lpszPathName) {
    FontList table;
    faceNameTable = &table;
    BOOL ok = FALSE;
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
    } else {
        try {
            // The flag keeps the archive's destructor from flushing when an exception unwinds it.
            CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
            file.Close();
            ok = TRUE;
        } catch (const CUserException&) {
            file.Abort(); // the reader has told the user already
        } catch (const CException& e) {
            // The user exception is a CException too, so its branch must stay ahead of this one,
            // or the user would get a second message.
            file.Abort();
            ReportSaveLoadException(lpszPathName, const_cast<CException*>(&e), FALSE, 0);
        }
    }
    if (ok) {
        // Needs faceNameTable, which points at the local table only until the end of this
        // function.
        FixMissingFonts();
        for (POSITION pos = GetFirstViewPosition(); pos;) {
            GetNextView(pos)->Invalidate(TRUE);
        }
        m_host->SelectDocumentPrinter();
    }
    SetModifiedFlag(FALSE);
    faceNameTable = nullptr;
    return ok;
}

void CVexaroDoc::SetModifiedFlag(BOOL bModified) {
    // Only setting the flag counts; clearing it leaves the count alone, so a hidden view still
    // learns of changes that have since been saved.
    if (bModified) {
        ++m_changeCount;
    }
    CDocument::SetModifiedFlag(bModified);
}

void CVexaroDoc::MakeUntitled() {
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
}

void CVexaroDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        DocumentFile::Store(*this, ar);
    } else {
        DocumentFile::Load(*this, ar);
    }
}

BOOL CVexaroDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    DocumentAppData& app = m_host->AppData();
    const int current = app.currentSheet - 1;
    if (current < 0 || current >= static_cast<int>(app.sheets.size())) {
        AfxThrowInvalidArgException();
    }
    // Brings the stored sheet up to date with the working pages before saving. This happens even
    // if the user then cancels the dialog.
    app.sheets[static_cast<size_t>(current)]->StoreFromDocument();
    CString path(lpszPathName ? lpszPathName : "");
    // The dialog appears only when the caller gives no path.
    if (path.IsEmpty()) {
        CString extension;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
        }
        const SaveProposal proposal =
            ProposeSaveName(GetPathName(), GetTitle(), bReplace, extension);
        CFileDialog dialog(FALSE, "zn5", proposal.name,
                           OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                               OFN_PATHMUSTEXIST,
                           SJ("ゼルナー５ヴァントラ形式(*.zn5)|*.zn5||"));
        CString folder = proposal.folder;
        // The start folder is the proposal's, else the one from the profile, else the documents
        // folder.
        if (folder.IsEmpty()) {
            folder = GetUserProfile().GetProfileString("Config", "DefaultFolder", "");
        }
        if (folder.IsEmpty()) {
            folder = app.documentsFolder;
        }
        dialog.m_ofn.strInitialDir = folder;
        if (dialog.DoModal() != IDOK) {
            return FALSE;
        }
        path = dialog.GetPathName();
    }
    // The path is settled by now, so the base class has no need to ask for a name itself.
    return CDocument::DoSave(path, bReplace);
}
