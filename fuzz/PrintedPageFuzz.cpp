// Opens arbitrary bytes as a design file and prints every sheet it takes, as the print loop and
// its preview do: each printer page of a copy mapped (plain, along a banner and in tiles of split
// printing), the paper's corners put through that mapping and the sheet drawn on the page,
// through pictures and directly; on an A4 printer and on one whose printable width is only a
// little over split printing's crop marks. The printer's printable area is drawn over the paper
// as the views show it.
#include "FuzzApplication.h"
#include "FuzzFile.h"
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetDrawSite.h"
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "platform/base/CException.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/MessageBox.h"
#include "view/BlockViewHost.h"
#include "view/PrintJobSetup.h"
#include "view/PrintedPage.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <QtCore/QBuffer>
#include <QtCore/QMarginsF>
#include <QtCore/QSizeF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

// A printer's page in millimetres with 5 mm margins, and its printable area in 0.1 mm as the
// application keeps it for the views and for split printing.
struct PrinterKind {
    QSizeF page;
    ViewPrinterMetrics printable;
};

constexpr int kMarginMm = 5;
const PrinterKind kPrinters[] = {
    {{210, 297}, {50, 50, 2000, 2870}},
    // 15.1 mm across: split printing's tiles barely fit beside the crop marks.
    {{25.1, 297}, {50, 50, 151, 2870}},
};

// The most printer pages of one layout the sheet is drawn on: every tile, a banner's first pages.
constexpr UINT kDrawnPages = 6;

// The application's side of the views with only the printer's: its metrics, banner printing on
// or off.
class FuzzPrinterHost : public BlockViewHost {
public:
    COLORREF GetMarginColor() override { return 0; }
    COLORREF GetGuideColor() override { return 0; }
    COLORREF GetGridColor() override { return 0; }
    void SetPrintFrame(int) override {}
    bool GetPrinterMetrics(ViewPrinterMetrics& out) override {
        out = printable;
        return true;
    }
    bool IsBannerPrinting() override { return banner; }
    void SetLayoutView(CVexaroView*) override {}
    bool RulerOriginAtCentre() override { return false; }
    void SetStatusText(int, const CString&) override {}
    CString GetStatusText(int) override { return CString(); }
    bool RulersShown() override { return false; }
    void DrawRulerMark(bool, int) override {}
    void SyncObjectListSelection(CVxPartsList*) override {}
    void UpdateTextBar() override {}

    ViewPrinterMetrics printable;
    bool banner = false;
};

// The sheet view's side of a printed sheet: its first label current, no marks, the 3 mm print
// option as chosen.
class FuzzSheetSite : public SheetDrawSite {
public:
    explicit FuzzSheetSite(CVexaroDoc& doc) : m_doc(doc) {}
    CVxPartsList* GetCurrentPage() override {
        return m_doc.GetPageCount() > 0 ? m_doc.GetPage(0) : nullptr;
    }
    int GetCurrentLabelIndex() override { return 0; }
    bool TakeQuickMark() override { return false; }
    int GetPreviousLabelIndex() override { return -1; }
    int GetBleed() override { return bleed; }
    CVxEventDefine* GetEnvironment() override { return nullptr; }
    void ClearPrintedCellCount() override {}
    void CountDrawnCell(CDC*, int) override {}

    int bleed = 0;

private:
    CVexaroDoc& m_doc;
};

// The printer's pages at 72 dpi, written into memory as one print job.
class Printer {
public:
    explicit Printer(const PrinterKind& kind) {
        output.open(QIODevice::WriteOnly);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(
            QPageSize(kind.page, QPageSize::Millimeter), QPageLayout::Portrait,
            QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
        dc.CreatePrinterDC(&writer);
        dc.StartDoc("fuzz");
    }
    ~Printer() { dc.EndDoc(); }

    QBuffer output;
    QPdfWriter writer{&output};
    CDC dc;
};

enum class Layout { plain, banner, tiles };

// Every printer page of one copy, as the print loop asks the view to prepare and print them,
// ending where the mapping ends the run; the sheet is drawn on the first pages.
void PrintEveryPage(Printer& printer, CVexaroDoc& doc, FuzzSheetSite& site) {
    CPrintInfo info;
    info.SetMaxPage(static_cast<UINT>(CountPrintPages(&doc) + 1));
    int copiesToRepeat = 1;
    DrawCounters counters;
    const DRect paper = doc.GetPaperRect();
    for (info.m_nCurPage = 1; info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
        printer.dc.StartPage();
        MapPrinterPage(&printer.dc, &info, &doc, copiesToRepeat, counters);
        if (!info.m_bContinuePrinting) {
            break;
        }
        RECT corners = DRectToRect(paper);
        printer.dc.LPtoDP(&corners);
        if (info.m_nCurPage <= kDrawnPages) {
            try {
                doc.DrawSheet(&printer.dc, &site);
            } catch (const CUserException&) {
                // The painter that gave up has told the user already.
            }
        }
        printer.dc.EndPage();
    }
}

// The printable area over the paper, in the views' mapping of 0.1 mm at a quarter of the size.
void DrawFrame(CVexaroDoc& doc) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(24, 24);
    dc.SetWindowExt(254, 254);
    dc.SetViewportOrg(32, 32);
    DrawPrintableArea(&dc, &doc, RGB(255, 0, 0));
    dc.SelectObject(old);
}

void PrintSheet(CVexaroDoc& doc, HeadlessDocumentHost& host, FuzzPrinterHost& views,
                const PrinterKind& kind) {
    views.printable = kind.printable;
    host.data.printer = {1,
                         72,
                         72,
                         kind.printable.offsetX,
                         kind.printable.offsetY,
                         kind.printable.printableWidth,
                         kind.printable.printableHeight};
    FuzzSheetSite site(doc);
    Printer printer(kind);
    for (const int direct : {0, 1}) {
        // Split printing maps its tiles in the page's mapping when it prints directly, and
        // moves the picture of the page when it prints through pictures. Pictures of labels
        // grow by the labels' own margin without the 3 mm print option, directly drawn labels
        // are clipped to the option's.
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
        site.bleed = direct;
        for (Layout layout : {Layout::plain, Layout::banner, Layout::tiles}) {
            views.banner = layout == Layout::banner;
            SplitPrintSettings& split = host.data.splitPrint;
            split = SplitPrintSettings{};
            if (layout == Layout::tiles) {
                split.on = 1;
                split.columns = 2;
                split.rows = 3;
                split.overlap = 1;
                for (int tile : {0, 1, 2, 4, 6}) {
                    split.tiles[tile] = 1;
                }
            }
            PrintEveryPage(printer, doc, site);
            DrawFrame(doc);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static FuzzPrinterHost* views = [] {
        EnsureFuzzApplication();
        AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDOK; });
        GetUserProfile().SetPath(MakeFuzzFile(".ini"));
        static FuzzPrinterHost host;
        SetBlockViewHost(&host);
        return &host;
    }();
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    HeadlessDocumentHost host;
    CVexaroDoc document;
    if (!document.OnOpenDocument(path.c_str())) {
        return 0;
    }
    // Printing every sheet loads each one into the document in turn.
    for (const auto& sheet : host.data.sheets) {
        document.DeleteAllPages();
        sheet->LoadIntoDocument(TRUE);
        for (const PrinterKind& kind : kPrinters) {
            PrintSheet(document, host, *views, kind);
        }
    }
    return 0;
}
