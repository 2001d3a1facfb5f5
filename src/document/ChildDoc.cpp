/*
 * Keeps one sheet's form, pages, print settings and background, moves them to and from the working
 * document, and reads and writes them as an archive record. Storing and loading copy page contents
 * between separate page lists, so the sheet and the document each keep their own. The number of
 * pages follows from the form and the groupDesign flag, and is at least one; BuildPages creates
 * that many and Serialize insists on it when reading. The header, footer, background and
 * sheetValue aren't handed to the document and travel only through the archive.
 */
#include "document/ChildDoc.h"

#include "document/SheetLayout.h"
#include "document/VexaroDoc.h"
#include "engine/PartKindServices.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "print/OptionOffset.h"

#include <algorithm>

SheetHeaderFooter::SheetHeaderFooter() : faceName(SJ("ＭＳ ゴシック")) {}

namespace {

// The sheet a new sheet object starts with: one 116 x 116 mm label at (16 mm, 10 mm) on A4.
CSheetForm DefaultSheetForm() {
    CSheetForm form;
    form.groupName.Empty();
    form.companyName.Empty();
    form.productName.Empty();
    form.sheetUse.Empty();
    form.sheetSurfaces.Empty();
    // Lengths are in tenths of a millimetre, so 2100 x 2970 is 210 x 297 mm. One column and one
    // row position make one label.
    form.width = 2100.0;
    form.height = 2970.0;
    form.unit = kFormUnitTenthMillimetre;
    form.kind = kFormKindFixed;
    CSheetFormItem group;
    group.labelWidth = 1160.0;
    group.labelHeight = 1160.0;
    group.columnPositions = {160.0};
    group.rowPositions = {100.0};
    form.items.emplace_back(std::move(group));
    return form;
}

} // namespace

// BuildPages reads form, groupDesign and document, so it runs in the body, once these are set. It
// doesn't size printFlags, which stays empty until the sheet is stored from the document or read
// from an archive.
CChildDoc::CChildDoc(CVexaroDoc* doc) : form(DefaultSheetForm()), document(doc) {
    BuildPages(FALSE);
}

CChildDoc::~CChildDoc() {
    // Pages go before the background here; left to member destruction, the background would go
    // first.
    pages.clear();
    DeleteBackground();
}

// The page still belongs to this object, and the pointer is good only until pages is next rebuilt.
// A bad index throws rather than giving null.
CVxPartsList* CChildDoc::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) {
        AfxThrowInvalidArgException();
    }
    return pages[static_cast<size_t>(index)].get();
}

void CChildDoc::DeleteBackground() {
    background.reset();
    // The flag is cleared together with the object because Serialize dereferences background
    // whenever the flag isn't zero.
    backgroundFlag = 0;
}

void CChildDoc::StoreFromDocument() {
    pages.clear();
    DeleteBackground();
    sheetValue = 0;
    for (int i = 0; i < document->GetPageCount(); ++i) {
        auto page = std::make_unique<CVxPartsList>(document);
        document->CopyPageContents(page.get(), document->GetPage(i));
        pages.push_back(std::move(page));
    }
    // This must come before the print flags are copied: it fills printFlags with ones, which would
    // overwrite the document's own choice.
    StorePaperForm();
    printFlags = document->printFlags;
    selectedLabels = document->selectedLabels;
    printOffsetX = document->printOffsetX;
    printOffsetY = document->printOffsetY;
}

void CChildDoc::LoadIntoDocument(BOOL pointView) {
    document->form.CopyFrom(form);
    document->upright = upright;
    document->groupDesign = groupDesign;
    for (const auto& page : pages) {
        // Pages are appended, so any page still in the document would stay in front of these and
        // shift their indexes.
        document->CopyPageContents(document->AppendPage(), page.get());
    }
    document->printFlags = printFlags;
    document->selectedLabels = selectedLabels;
    document->printOffsetX = printOffsetX;
    document->printOffsetY = printOffsetY;
    IDocumentHost& host = document->Host();
    // Selecting waits until the pages are appended, since the index refers to them.
    CVxPartsList* shown = document->SelectPage(host.AppData().shownPageIndex);
    if (pointView && host.HasBlockEditorView()) {
        host.SetEditorPage(shown, PageHandOver::anotherPage);
    }
}

void CChildDoc::StorePaperForm() {
    form.CopyFrom(document->form);
    upright = document->upright;
    groupDesign = document->groupDesign;
    // The count is taken from the form just copied, so the copy has to come first.
    printFlags.assign(static_cast<size_t>(SheetLabelCount(form)), 1);
}

void CChildDoc::BuildPages(BOOL turn) {
    // The form is turned in place and upright isn't changed, so a second call with turn set on the
    // same sideways sheet turns it again.
    if (turn && !upright) {
        form.Rotate(GetUserProfile().GetProfileInt("Config", "LabelReverse", 0) != 0);
    }
    // Any other kind is made plain before the pages are counted from the form.
    if (!form.IsFixedGrid() && !form.IsFree()) {
        form.kind = kFormKindPlain;
    }
    pages.clear();
    const int count = std::max(1, SheetPageCount(form, groupDesign));
    for (int i = 0; i < count; ++i) {
        pages.push_back(std::make_unique<CVxPartsList>(document));
    }
}

// The order of the fields is the file format, so the two branches must stay in step. Print flags
// aren't stored; reading sets them all to 1. An error while reading throws and leaves the object
// partly filled.
void CChildDoc::Serialize(CArchive& ar) {
    SheetHeaderFooter& hf = headerFooter;
    if (ar.IsStoring()) {
        form.Serialize(ar);
        ar << upright << groupDesign;
        const int count = GetPageCount();
        // The page count is written twice; reading skips the first and uses the second.
        ar << count << count;
        for (const auto& page : pages) {
            page->Serialize(ar);
        }
        ar << selectedLabels << printOffsetX << printOffsetY;
        ar << hf.headerValue1 << hf.headerValue2 << hf.headerText;
        ar << hf.footerValue1 << hf.footerValue2 << hf.footerText;
        ar << hf.faceName << hf.value1 << hf.value2;
        ar << backgroundFlag;
        if (backgroundFlag != 0) {
            background->Serialize(ar);
        }
        ar << sheetValue;
        return;
    }

    form.Serialize(ar);
    const int labels = SheetLabelCount(form);
    // Checked before the label count is used to size printFlags or any page is read, so a damaged
    // form can't ask for a huge amount of memory that way.
    if (labels > kMaxLabelsPerSheet) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    ar >> upright >> groupDesign;
    int ignored = 0;
    int count = 0;
    ar >> ignored >> count;
    // Every page is a label cell (or a label group) of the form, and the sheet is drawn and
    // printed a page for each: a sheet holding other than that is damage.
    if (count != std::max(1, SheetPageCount(form, groupDesign))) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    pages.clear();
    for (int i = 0; i < count; ++i) {
        auto page = std::make_unique<CVxPartsList>(document);
        page->Serialize(ar);
        pages.push_back(std::move(page));
    }
    printFlags.assign(static_cast<size_t>(labels), 1);
    ar >> selectedLabels >> printOffsetX >> printOffsetY;
    // The print sheet's offset page sets no more than its range either way; printing adds the
    // offset to the page's place in whole printer units, so a larger one is damage.
    const auto offsetOutOfReach = [](int offset) {
        // Both ends are compared instead of an absolute value, which would overflow for the
        // smallest int. An offset of exactly kMaxOffset either way is accepted.
        return offset < -COptionOffset::kMaxOffset || offset > COptionOffset::kMaxOffset;
    };
    if (offsetOutOfReach(printOffsetX) || offsetOutOfReach(printOffsetY)) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // The stored value is read only to move past it in the archive; a loaded sheet starts with 0.
    selectedLabels = 0;
    ar >> hf.headerValue1 >> hf.headerValue2 >> hf.headerText;
    ar >> hf.footerValue1 >> hf.footerValue2 >> hf.footerText;
    ar >> hf.faceName >> hf.value1 >> hf.value2;
    // This has to come before the flag is read, because it sets backgroundFlag to 0.
    DeleteBackground();
    ar >> backgroundFlag;
    if (backgroundFlag != 0) {
        PartKindServices* services = GetPartKindServices();
        std::unique_ptr<CVxParts> part = services ? services->CreateBackground() : nullptr;
        if (!part) {
            // Cleared before the throw so that the flag doesn't announce a background that was
            // never made.
            backgroundFlag = 0;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        part->Serialize(ar);
        background = std::move(part);
    }
    ar >> sheetValue;
}
