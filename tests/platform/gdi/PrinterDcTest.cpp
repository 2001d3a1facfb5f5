#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

TEST(PrinterDc, ReportsThePageAndPrintsATestPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.pdf");
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(5, 6, 5, 6), QPageLayout::Millimeter));
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(&writer));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    // A4 is 210 x 297 mm: 2480 x 3508 pixels at 300 dpi; the margins are 59 and 71 pixels.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2480);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 59);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 71);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2480 - 2 * 59);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 3508 - 2 * 71);

    ASSERT_GT(dc.StartDoc("test"), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
        CPen pen(PS_SOLID, 5, RGB(200, 0, 0));
        CBrush hatch(HS_CROSS, RGB(0, 0, 200));
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&hatch);
        dc.Rectangle(0, 0, 1000, 500);
        dc.Ellipse(100, 600, 1900, 1500);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        // Nothing can be read back from paper.
        EXPECT_EQ(dc.GetPixel(10, 10), CLR_INVALID);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
    // The media box of an A4 page in points.
    EXPECT_TRUE(pdf.contains("595") && pdf.contains("842"));
}

} // namespace
