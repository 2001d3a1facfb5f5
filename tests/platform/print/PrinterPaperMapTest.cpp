// A settings record's paper put on a printer: a paper named by its code takes that size, one
// given by its width and length takes the standard size it matches, or a size of its own.
#include "platform/print/PrinterPaperMap.h"

#include <gtest/gtest.h>

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

namespace {

TEST(PrinterPaperMap, ARecordsPaperByCodeOrBySizeIsThePrintersPage) {
    struct Case {
        const char* name;
        short code;
        short width;
        short length;
        QPageSize::PageSizeId id;
        double widthMm;
        double heightMm;
    } cases[] = {
        {"A5 by code", DMPAPER_A5, 0, 0, QPageSize::A5, 148, 210},
        {"JIS B5 by code", DMPAPER_B5, 0, 0, QPageSize::JisB5, 182, 257},
        {"postcard by size", DMPAPER_USER, 1000, 1480, QPageSize::Postcard, 100, 148},
        {"a size of its own", DMPAPER_USER, 1234, 987, QPageSize::Custom, 123.4, 98.7},
        {"no size at all", DMPAPER_USER, 0, 0, QPageSize::A4, 210, 297},
    };
    for (const Case& c : cases) {
        // A file printer: no queue of the print system is asked.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        DevModeBlock dm = MakeDevMode();
        dm->dmPaperSize = c.code;
        dm->dmPaperWidth = c.width;
        dm->dmPaperLength = c.length;
        dm->dmOrientation = DMORIENT_PORTRAIT;
        ApplyDevModeToPrinter(*dm, printer);
        const QPageSize size = printer.pageLayout().pageSize();
        EXPECT_EQ(size.id(), c.id) << c.name;
        const QSizeF mm = size.size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), c.widthMm, 0.05) << c.name;
        EXPECT_NEAR(mm.height(), c.heightMm, 0.05) << c.name;
    }
}

} // namespace
