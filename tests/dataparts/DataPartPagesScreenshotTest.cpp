// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the barcode sheet, the numbering sheet on both its tabs, the QR code page for an
// address and for a mail, the table page and the cell and ruled-line dialogs are photographed
// there. Skipped otherwise.
#include "dataparts/BarcodePage.h"
#include "dataparts/BarcodeQRpage.h"
#include "dataparts/HyouCellDialog.h"
#include "dataparts/HyouInfoPage.h"
#include "dataparts/HyouKeisenDialog.h"
#include "dataparts/NumberingPage.h"
#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/TableDialogTemplates.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace {

void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

// Lets pending layout and painting finish before grabbing the window. The result is false when the
// picture could not be written, for example because the folder does not exist.
bool Save(CWnd& wnd, const char* dir, const char* name) {
    Settle();
    return wnd.GetWidget()->grab().save(QString::fromStdString(std::string(dir) + "/" + name));
}

class DataPartPagesScreenshot : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can use dir without
    // checking it again.
    void SetUp() override {
        dir = std::getenv("VX_SCREENSHOT_DIR");
        if (!dir || !*dir) {
            GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
        }
    }
    const char* dir = nullptr;
};

TEST_F(DataPartPagesScreenshot, BarcodeAndNumberingSheets) {
    CBarcodePage barcode;
    barcode.kind = kBarcodeCode128;
    barcode.data = "ABC";
    CPropertySheet sheet("ﾊﾞｰｺｰﾄﾞ"_sj);
    // Leaves out the Apply button. The flag has to be set before Create, which builds the buttons.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&barcode);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(Save(sheet, dir, "barcode-page.png"));
    sheet.DestroyWindow();

    CNumberingPage numbering;
    CBarcodePage numberBarcode(&numbering);
    // Both links are set before the sheet is created, because the barcode tab gets its kind and
    // number from the numbering page.
    numberBarcode.numberingPage = &numbering;
    numbering.barcodePage = &numberBarcode;
    // Without a barcode kind the second tab would refuse to open, and the picture of it further
    // down could not be taken.
    numbering.barcodeKind = kBarcodeJan13;
    numbering.formatText = "0############";
    CPropertySheet numberingSheet("ﾅﾝﾊﾞﾘﾝｸﾞ"_sj);
    numberingSheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    numberingSheet.AddPage(&numbering);
    numberingSheet.AddPage(&numberBarcode);
    ASSERT_TRUE(numberingSheet.Create());
    EXPECT_TRUE(Save(numberingSheet, dir, "numbering-page.png"));
    ASSERT_TRUE(numberingSheet.SetActivePage(1));
    EXPECT_TRUE(Save(numberingSheet, dir, "numbering-barcode-tab.png"));
    numberingSheet.DestroyWindow();
}

TEST_F(DataPartPagesScreenshot, QRCodePage) {
    const struct {
        int kind;
        const char* file;
    } shots[] = {{kQRAddress, "qr-page-address.png"}, {kQRMail, "qr-page-mail.png"}};
    for (const auto& shot : shots) {
        // The page keeps pointers to these two records, so they are declared before it and outlive
        // it. Each round has its own, so nothing carries over from the address to the mail
        // picture.
        QRCodeSettings settings;
        QRCodeData data;
        data.dataKind = shot.kind;
        data.name = "山田 太郎"_sj;
        data.mailSubject = "ご案内"_sj;
        CBarcodeQRpage page;
        page.partSettings = &settings;
        page.partData = &data;
        CPropertySheet sheet("QRｺｰﾄﾞ"_sj);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
        EXPECT_TRUE(Save(sheet, dir, shot.file));
        sheet.DestroyWindow();
    }
}

TEST_F(DataPartPagesScreenshot, TableDialogs) {
    CHyouInfoPage page;
    // Colours that stand out from the defaults, so the picture shows that the record has reached
    // the page's samples.
    page.record.outerLine.colour = RGB(200, 0, 0);
    page.record.defaultFill.type = 1;
    page.record.defaultFill.colour1 = RGB(255, 240, 160);
    CPropertySheet sheet("表罫線"_sj);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(Save(sheet, dir, "table-page.png"));
    sheet.DestroyWindow();

    CHyouCellDialog cell;
    // Puts the mixed fill and the mixed line style into the record, so the picture shows how the
    // dialog presents a value that is no single choice.
    cell.record.defaultFill.type = kHyouMixedFill;
    cell.record.innerLine.style = kHyouMixedStyle;
    ASSERT_TRUE(cell.Create(IDD_HYOU_CELL));
    // The dialog is opened with Create and not DoModal, so nothing waits for a user. It has to be
    // shown here and destroyed by hand below.
    cell.ShowWindow(SW_SHOW);
    EXPECT_TRUE(Save(cell, dir, "table-cell-dialog.png"));
    cell.DestroyWindow();

    CHyouKeisenDialog line;
    // Style, width and colour are set before Create so that the dialog opens with them.
    line.attr.style = 3;
    line.attr.width = 2;
    line.attr.colour = RGB(0, 0, 200);
    ASSERT_TRUE(line.Create(IDD_HYOU_KEISEN));
    line.ShowWindow(SW_SHOW);
    EXPECT_TRUE(Save(line, dir, "table-line-dialog.png"));
    line.DestroyWindow();
}

} // namespace
