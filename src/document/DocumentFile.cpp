/*
 * Writes a whole design to an archive and reads it back, with both directions following the same
 * field order. Store loads the sheets into the document one after another to draw their
 * thumbnails, then writes the values, sheets and names, and finally puts the current sheet back.
 * Load first fills a StagedDesign through ReadStaged, and only when that has finished does Adopt
 * replace the application's sheets and the document's values. A change to what one side writes or
 * skips needs the matching change on the other.
 */
#include "document/DocumentFile.h"

#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/DocumentHost.h"
#include "document/PageThumbnailRenderer.h"
#include "document/ScreenThumbnailRenderer.h"
#include "document/SheetLayout.h"
#include "document/VexaroDoc.h"
#include "engine/FontList.h"
#include "engine/VxPartsList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CodePage.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/ui/MessageBox.h"

#include <cstring>
#include <memory>
#include <vector>

namespace DocumentFile {

namespace {

// Upper bound for the entry count found in a file, at one entry per page; SkipThumbnails refuses a
// larger count before it loops.
constexpr int kMaxThumbnailEntries = DocumentAppData::kMaxSheets * kMaxLabelsPerSheet;

// The values of the document that the file carries.
struct DocumentValues {
    int labelTally = 1;
    int labelTallyExt = 0;
    int keepCounting = 1;
    int keptValue = 1;
    short keptShort[3] = {0, 0, 1};
};

// A design read completely, before anything of it is handed over.
struct StagedDesign {
    DocumentValues values;
    std::vector<std::unique_ptr<CChildDoc>> sheets;
    std::vector<CString> names;
    // Zero-based. Both indexes stay 0 when no thumbnail entry is picked, so the design then opens
    // at the first label of its first sheet.
    int shownSheet = 0;
    int shownLabel = 0;
};

// The buffer holds kReservedBytes, so count must lie between 0 and that.
void WriteZeros(CArchive& ar, int count) {
    const BYTE zeros[kReservedBytes] = {};
    ar.Write(zeros, static_cast<UINT>(count));
}

void WriteThumbnail(CVexaroDoc& doc, CVxPartsList& page, CArchive& ar) {
    ScreenThumbnailRenderer screen;
    PageThumbnailRenderer* renderer = doc.GetThumbnailRenderer();
    if (!renderer) {
        renderer = &screen;
    }
    PageThumbnail picture;
    const bool hasContent = !page.GetParts().IsEmpty() || page.HasBackground();
    if (hasContent && renderer->Render(doc, page, picture) && !picture.packedDib.empty()) {
        ar << picture.width << picture.height << static_cast<int>(picture.packedDib.size());
        ar.Write(picture.packedDib.data(), static_cast<UINT>(picture.packedDib.size()));
        return;
    }
    // A page that is empty or could not be drawn still gets an entry, of three zeros. Entry
    // positions thus stay equal to page positions across the sheets, which ReadStaged relies on to
    // find the page to show.
    ar << 0 << 0 << 0;
}

// Puts the current sheet back into the document and hands the page of the label shown to the
// views.
void RestoreCurrentSheet(CVexaroDoc& doc, int current, int labelIndex) {
    IDocumentHost& host = doc.Host();
    // Store has replaced the document's pages by now, so the sheet is loaded anew and the views
    // are given the fresh page in place of the one they held.
    doc.DeleteAllPages();
    host.AppData().sheets[static_cast<size_t>(current)]->LoadIntoDocument(FALSE);
    CVxPartsList* page = doc.SelectPage(labelIndex);
    if (host.HasBlockEditorView()) {
        host.SetEditorPage(page, PageHandOver::samePageReread);
    }
    if (host.HasSheetView()) {
        host.SetSheetViewPage(page);
    }
}

void ReadStaged(CVexaroDoc& doc, CArchive& ar, StagedDesign& staged) {
    IDocumentHost& host = doc.Host();
    ReadBanner(ar);
    int version = 0;
    ar >> version;
    SetHeldFileVersion(version);
    SkipBytes(ar, 16);
    // The face table is the opener's scratch list, not part of the design.
    FontList discarded;
    (doc.faceNameTable ? *doc.faceNameTable : discarded).Serialize(ar);

    int shown = SkipThumbnails(ar, host.AppData().startPageNumber);

    DocumentValues& v = staged.values;
    ar >> v.labelTally >> v.labelTallyExt >> v.keepCounting >> v.keptValue;
    ar >> v.keptShort[0] >> v.keptShort[1] >> v.keptShort[2];
    SkipBytes(ar, kReservedBytes);
    int sheetCount = 0;
    ar >> sheetCount;
    // At least one sheet is required, because Adopt loads sheets[shownSheet] and shownSheet is 0
    // by default.
    if (sheetCount < 1 || sheetCount > DocumentAppData::kMaxSheets) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    for (int i = 0; i < sheetCount; ++i) {
        auto sheet = std::make_unique<CChildDoc>(&doc);
        sheet->Serialize(ar);
        // Turns the position among all entries into a sheet and a page on it. With sheets of 3 and
        // 4 pages, position 5 passes the first (5 - 3 = 2) and lands on page index 2 of sheet
        // index 1. The -1 then ends the search while the remaining sheets are still read.
        if (shown >= 0) {
            if (shown < sheet->GetPageCount()) {
                // The file tells the page shown; the views keep the label that shows it.
                staged.shownSheet = i;
                staged.shownLabel = FirstLabelOfPage(sheet->form, sheet->groupDesign, shown);
                shown = -1;
            } else {
                shown -= sheet->GetPageCount();
            }
        }
        staged.sheets.push_back(std::move(sheet));
    }
    for (int i = 0; i < sheetCount; ++i) {
        CString name;
        ar >> name;
        if (name.IsEmpty()) {
            name.Format(SJ("ｼｰﾄ%d").c_str(), i + 1);
        }
        staged.names.push_back(name);
    }
}

void Adopt(CVexaroDoc& doc, StagedDesign& staged) {
    IDocumentHost& host = doc.Host();
    DocumentAppData& app = host.AppData();
    doc.DeleteContents();
    // Taken before the move below, which leaves staged.sheets empty.
    const int count = static_cast<int>(staged.sheets.size());
    app.sheets = std::move(staged.sheets);
    app.sheetViews.clear();
    for (int i = 0; i < count; ++i) {
        app.sheetViews.push_back(std::make_unique<CChildView>());
    }
    app.sheetNames = std::move(staged.names);
    app.sheetCount = count;
    doc.labelTally = staged.values.labelTally;
    doc.labelTallyExt = staged.values.labelTallyExt;
    doc.keepCounting = staged.values.keepCounting;
    doc.keptValue = staged.values.keptValue;
    std::copy(std::begin(staged.values.keptShort), std::end(staged.values.keptShort),
              doc.keptShort);

    doc.DeleteAllPages();
    app.shownSheetIndex = staged.shownSheet;
    app.shownPageIndex = staged.shownLabel;
    app.sheets[static_cast<size_t>(staged.shownSheet)]->LoadIntoDocument(TRUE);
    app.currentSheet = staged.shownSheet + 1;
    // Sized from the document's form as it stands after the sheet is loaded, one flag per label,
    // all set.
    doc.printFlags.assign(static_cast<size_t>(SheetLabelCount(doc.form)), 1);
    doc.selectedLabels = 0;
}

} // namespace

// Reads and drops the bytes in pieces of at most 4096: 10000 goes as 4096, 4096 and 1808. A count
// of 0 or less reads nothing, and an archive that ends early throws endOfFile.
void SkipBytes(CArchive& ar, int count) {
    BYTE buffer[4096];
    while (count > 0) {
        const UINT chunk = static_cast<UINT>(std::min<int>(count, sizeof buffer));
        if (ar.Read(buffer, chunk) != chunk) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        count -= static_cast<int>(chunk);
    }
}

// Empty entries count towards the returned position but not towards startPage. With byte counts 0,
// 500, 300 and startPage 1, the entry at position 1 is picture 0 and the one at position 2 is
// picture 1, so 2 is returned. A startPage beyond the last picture gives -1.
int SkipThumbnails(CArchive& ar, int startPage) {
    int count = 0;
    ar >> count;
    if (count < 0 || count > kMaxThumbnailEntries) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    int shown = -1;
    int pictures = 0;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        int height = 0;
        int bytes = 0;
        ar >> width >> height >> bytes;
        if (bytes < 0) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        if (bytes != 0) {
            if (shown < 0 && pictures == startPage) {
                shown = i;
            }
            ++pictures;
        }
        SkipBytes(ar, bytes);
    }
    return shown;
}

// The leading integer is consumed but not checked. A file too short for the banner throws
// endOfFile without a message; only a wrong banner text shows one.
void ReadBanner(CArchive& ar) {
    int first = 0;
    ar >> first;
    char banner[kBannerBytes];
    if (ar.Read(banner, sizeof banner) != sizeof banner) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // Bytes after the first NUL do not count.
    if (CString(std::string(banner, strnlen(banner, sizeof banner))) != BannerText()) {
        AfxMessageBox(SJ("「ゼルナー５ヴァントラ」のファイルでないか、ファイルが壊れています。"),
                      MB_OK);
        AfxThrowUserException();
    }
}

CString BannerText() {
    return SJ("ゼルナー for Windows");
}

bool IsOlderFormat(const CString& path) {
    const int dot = path.ReverseFind('.');
    if (dot < 0) {
        return false;
    }
    // The dot is kept, so "plan.mv5" gives ".MV5". When the last dot belongs to a folder name, the
    // text after it includes the rest of the path and matches none of the entries.
    CString extension = path.Mid(dot);
    extension.MakeUpper();
    for (const char* older : {".ZN3", ".ZN2", ".MV5", ".MV3", ".MV2", ".MV1"}) {
        if (extension == older) {
            return true;
        }
    }
    return false;
}

void Store(CVexaroDoc& doc, CArchive& ar) {
    IDocumentHost& host = doc.Host();
    DocumentAppData& app = host.AppData();
    int labelIndex = 0;
    if (host.HasSheetView()) {
        labelIndex = host.GetSheetViewLabelIndex();
    }
    // When both views exist the block editor decides the label, overriding the sheet view's; with
    // neither it stays 0.
    if (host.HasBlockEditorView()) {
        labelIndex = app.shownPageIndex;
        host.ClearEditorSelection();
    }
    const int current = app.currentSheet - 1;
    // Checked before anything is written or any page deleted, since current indexes the sheets
    // below and names must pair with sheets one to one.
    if (current < 0 || current >= static_cast<int>(app.sheets.size()) ||
        app.sheetNames.size() != app.sheets.size()) {
        AfxThrowInvalidArgException();
    }
    // Opening refuses a design of more sheets than this; writing one would only make a file
    // that cannot be opened again.
    if (app.sheets.size() > static_cast<size_t>(DocumentAppData::kMaxSheets)) {
        AfxMessageBox(DocumentAppData::SheetLimitMessage(), MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    }
    try {
        ar << 1;
        char banner[kBannerBytes] = {};
        const CString text = BannerText();
        std::memcpy(banner, text.c_str(), static_cast<size_t>(text.GetLength()));
        ar.Write(banner, sizeof banner);
        // The four zeros are the 16 bytes that ReadStaged skips after the version.
        ar << kCurrentFileVersion << 0 << 0 << 0 << 0;
        app.installedFonts.Serialize(ar);

        // Must come before the thumbnail loop: that loop deletes the document's pages, and the
        // current sheet's record has to hold their state by then.
        app.sheets[static_cast<size_t>(current)]->StoreFromDocument();
        int pages = 0;
        for (const auto& sheet : app.sheets) {
            pages += sheet->GetPageCount();
        }
        // The reader loops over this many entries, so it must equal the number of thumbnails
        // written below.
        ar << pages;
        for (const auto& sheet : app.sheets) {
            doc.DeleteAllPages();
            sheet->LoadIntoDocument(FALSE);
            for (int i = 0; i < doc.GetPageCount(); ++i) {
                WriteThumbnail(doc, *doc.GetPage(i), ar);
            }
        }

        ar << doc.labelTally << doc.labelTallyExt << doc.keepCounting << doc.keptValue;
        ar << doc.keptShort[0] << doc.keptShort[1] << doc.keptShort[2];
        WriteZeros(ar, kReservedBytes);
        ar << static_cast<int>(app.sheets.size());
        for (const auto& sheet : app.sheets) {
            sheet->Serialize(ar);
        }
        // An empty name is stored as the first sheet's default name, wherever it stands.
        for (const CString& name : app.sheetNames) {
            ar << (name.IsEmpty() ? SJ("ｼｰﾄ1") : name);
        }
    } catch (...) {
        // The loop may have stopped with another sheet loaded, so the current one is put back
        // before the exception goes on to the caller.
        RestoreCurrentSheet(doc, current, labelIndex);
        throw;
    }
    RestoreCurrentSheet(doc, current, labelIndex);
}

void Load(CVexaroDoc& doc, CArchive& ar) {
    IDocumentHost& host = doc.Host();
    host.BeginWait(SJ("ｼｰﾄを読込み中です."));
    // However the read ends, the wait dialog goes and later reads are taken as current.
    struct ReadEnd {
        IDocumentHost& host;
        ~ReadEnd() {
            SetHeldFileVersion(kCurrentFileVersion);
            host.EndWait();
        }
    } readEnd{host};
    StagedDesign staged;
    // An exception here bypasses Adopt, and the sheets read so far are freed with staged.
    ReadStaged(doc, ar, staged);
    Adopt(doc, staged);
}

} // namespace DocumentFile
