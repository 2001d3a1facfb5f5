// The program's own printer device contexts for the tests and the benchmarks of what reaches
// paper, made as the program makes them for A4 portrait: the printer of a named queue, as
// printing from the command line to a printer makes it, and the PDF file printer, which keeps the
// fine resolution of 1200 dpi. Each page's origin is the printable corner the printer reports.
// And, for drawings checked at a resolution of their own, a PDF writer's page.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/print/DevMode.h"
#include "platform/print/PrinterDC.h"

#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QMarginsF>
#include <QtCore/QString>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

// The printer of device ("" for the PDF file printer) on A4 portrait paper; null when the print
// system has no such printer.
inline std::unique_ptr<CPrinterDC> A4PrinterDc(const char* device) {
    DevModeBlock a4 = MakeDevMode();
    if (!a4) {
        return nullptr;
    }
    a4->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    a4->dmPaperSize = DMPAPER_A4;
    a4->dmOrientation = DMORIENT_PORTRAIT;
    return std::unique_ptr<CPrinterDC>(CPrinterDC::Create(device, a4.get()));
}

// The printer of the queue, its job named job; null when there is no such queue.
inline std::unique_ptr<CPrinterDC> QueuePrinterDc(const char* queue, const QString& job) {
    std::unique_ptr<CPrinterDC> dc = A4PrinterDc(queue);
    if (dc) {
        dc->GetPrinter()->setDocName(job);
    }
    return dc;
}

// The PDF file printer writing into the file at path.
inline std::unique_ptr<CPrinterDC> FilePrinterDc(const QString& path) {
    std::unique_ptr<CPrinterDC> dc = A4PrinterDc("");
    if (dc) {
        dc->GetPrinter()->setOutputFileName(path);
    }
    return dc;
}

// A job of pages on the printer of dc, each drawn by one of draws: whether every step of it
// went well.
inline bool PrintJob(CDC& dc, const std::vector<std::function<void(CDC&)>>& draws) {
    if (dc.StartDoc("pages") <= 0) {
        return false;
    }
    bool well = true;
    for (const auto& draw : draws) {
        if (dc.StartPage() <= 0) {
            well = false;
            break;
        }
        draw(dc);
        well = dc.EndPage() > 0 && well;
    }
    return dc.EndDoc() > 0 && well;
}

// A PDF writer of A4 portrait pages at dpi with margins of margin mm all round: for drawings
// checked or timed at a resolution of their own, which no printer of the program's is set to.
inline std::unique_ptr<QPdfWriter> A4PdfWriter(const QString& path, int dpi, double margin = 0) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(dpi);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(margin, margin, margin, margin),
                                      QPageLayout::Millimeter));
    return writer;
}

// Pages each drawn by one of draws into a PDF file of A4 pages without margins at dpi, through a
// printer DC over a PDF writer. Whether every step went well.
inline bool PrintOnPdfWriter(const QString& path, int dpi,
                             const std::vector<std::function<void(CDC&)>>& draws) {
    const std::unique_ptr<QPdfWriter> writer = A4PdfWriter(path, dpi);
    CDC dc;
    return dc.CreatePrinterDC(writer.get()) && PrintJob(dc, draws);
}
