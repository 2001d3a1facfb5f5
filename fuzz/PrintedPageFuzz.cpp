// Opens arbitrary bytes as a design file and lays every sheet it takes out for printing, as the
// print loop and its preview do: each printer page of a copy mapped onto a fixed A4 printer page
// (plain, along a banner and in tiles of split printing), the paper's corners put through that
// mapping, and the printer's printable area drawn over the paper as the views show it.
#include "FuzzApplication.h"
#include "FuzzFile.h"
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/MessageBox.h"
#include "view/BlockViewHost.h"
#include "view/PrintJobSetup.h"
#include "view/PrintedPage.h"

#include <cstdint>
#include <string>

#include <QtCore/QBuffer>
#include <QtCore/QMarginsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

// An A4 sheet whose printable area starts 5 mm in, in 0.1 mm: what the application keeps of the
// printer for the views and for split printing.
constexpr ViewPrinterMetrics kPrintable{50, 50, 2000, 2870};

// The application's side of the views with only the printer's: known metrics, banner printing
// on or off.
class FuzzPrinterHost : public BlockViewHost {
public:
    COLORREF GetMarginColor() override { return 0; }
    COLORREF GetGuideColor() override { return 0; }
    COLORREF GetGridColor() override { return 0; }
    void SetPrintFrame(int) override {}
    bool GetPrinterMetrics(ViewPrinterMetrics& out) override {
        out = kPrintable;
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

    bool banner = false;
};

// The printer's page: A4 at 300 dpi with 5 mm margins, written into memory if ever drawn on.
class FixedPrinter {
public:
    FixedPrinter() {
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        dc.CreatePrinterDC(&writer);
    }

    QBuffer output;
    QPdfWriter writer{&output};
    CDC dc;
};

enum class Layout { plain, banner, tiles };

// Every printer page of one copy, as the print loop asks the view to prepare them, ending where
// the mapping ends the run.
void MapEveryPage(CDC& printer, CVexaroDoc& doc) {
    CPrintInfo info;
    info.SetMaxPage(static_cast<UINT>(CountPrintPages(&doc) + 1));
    int copiesToRepeat = 1;
    DrawCounters counters;
    const DRect paper = doc.GetPaperRect();
    for (info.m_nCurPage = 1; info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
        MapPrinterPage(&printer, &info, &doc, copiesToRepeat, counters);
        if (!info.m_bContinuePrinting) {
            break;
        }
        RECT corners = DRectToRect(paper);
        printer.LPtoDP(&corners);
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

void LayOut(CVexaroDoc& doc, HeadlessDocumentHost& host, FuzzPrinterHost& views,
            FixedPrinter& printer) {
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
        MapEveryPage(printer.dc, doc);
        DrawFrame(doc);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static FuzzPrinterHost* views = [] {
        EnsureFuzzApplication();
        AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDOK; });
        // Split printing maps its tiles in the page's mapping when it prints directly.
        GetUserProfile().SetPath(MakeFuzzFile(".ini"));
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", 1);
        static FuzzPrinterHost host;
        SetBlockViewHost(&host);
        return &host;
    }();
    static FixedPrinter printer;
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    HeadlessDocumentHost host;
    CVexaroDoc document;
    if (!document.OnOpenDocument(path.c_str())) {
        return 0;
    }
    host.data.printer = {1,
                         300,
                         300,
                         kPrintable.offsetX,
                         kPrintable.offsetY,
                         kPrintable.printableWidth,
                         kPrintable.printableHeight};
    // Printing every sheet loads each one into the document in turn.
    for (const auto& sheet : host.data.sheets) {
        document.DeleteAllPages();
        sheet->LoadIntoDocument(TRUE);
        LayOut(document, host, *views, printer);
    }
    return 0;
}
