// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the print sheet with its options page (plain, and split printing 2 x 3 with pages
// 2..5), the printer set-up dialog and the save-as-image dialog's strip are photographed there.
// Skipped otherwise.
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "print/PrintSetupDlg.h"
#include "print/PrintSheet.h"
#include "print/SaveImageDialog.h"
#include "resources/PrintDialogTemplates.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

// Sets up a document, its host and the printer list that the dialogs look for, and holds the one
// routine that takes a picture.
class PrintDialogScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VX_SCREENSHOT_DIR");
        // An unset and an empty variable both skip. The macro leaves SetUp at once, so the body of
        // the test does not run.
        if (!dir || !*dir) {
            GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
        }
        m_dir = dir;
        m_host.data.document = &m_doc;
        m_doc.form.groupName = SJ("定型");
        SetAppPrinters(&m_printers);
    }
    // The list is a member of the fixture, so the global pointer to it has to be cleared before
    // the fixture goes.
    void TearDown() override { SetAppPrinters(nullptr); }
    void Shoot(QWidget* widget, const char* name) {
        // Showing a window posts events whose handling can post more, for layout and then for
        // painting. Several rounds let these settle before the picture is taken.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        // A failed assertion leaves this routine only; the calling test goes on to close its
        // dialog.
        ASSERT_TRUE(widget->grab().save(QString::fromStdString(m_dir + "/" + name)));
    }

    std::string m_dir;
    HeadlessDocumentHost m_host;
    CVexaroDoc m_doc;
    AppPrinters m_printers;
};

TEST_F(PrintDialogScreenshotTest, PrintSheetAndOptionsPage) {
    COptionPrint options;
    options.document = &m_doc;
    options.printerName = "VexarinTestPDF";
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&options);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    Shoot(sheet.GetWidget(), "print-sheet.png");
    options.CheckDlgButton(IDC_OPT_SPLIT, 1);
    // Setting the check from code sends no notification. The click message is sent by hand so that
    // the page reacts as it would to a user.
    options.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_SPLIT, BN_CLICKED), 0);
    options.SetDlgItemText(IDC_OPT_ROWS, "2");
    options.SetDlgItemText(IDC_OPT_COLUMNS, "3");
    options.CheckRadioButton(IDC_OPT_RANGE_ALL, IDC_OPT_RANGE_SELECTED, IDC_OPT_RANGE_PAGES);
    options.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_RANGE_PAGES, BN_CLICKED), 0);
    options.SetDlgItemText(IDC_OPT_FROM, "2");
    options.SetDlgItemText(IDC_OPT_TO, "5");
    Shoot(sheet.GetWidget(), "print-sheet-split.png");
    sheet.DestroyWindow();
}

TEST_F(PrintDialogScreenshotTest, PrinterSetupDialog) {
    // The answerer is called in place of waiting for a user: it shows the dialog, takes the
    // picture and returns the button that ends DoModal.
    const CPrintDialog::Answerer old = CPrintDialog::SetAnswerer([this](CPrintDialog& dialog) {
        dialog.ShowWindow(SW_SHOW);
        Shoot(dialog.GetWidget(), "printer-setup.png");
        return IDCANCEL;
    });
    CPrintSetupDlg dialog(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                    PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    dialog.DoModal();
    // The answerer holds a pointer to this test, so it must not stay installed after it.
    CPrintDialog::SetAnswerer(old);
}

TEST_F(PrintDialogScreenshotTest, SaveImageStrip) {
    const CFileDialog::Answerer old =
        CFileDialog::SetAnswerer([this](CFileDialog& dialog) -> CFileDialog::Answer {
            dialog.SetDlgItemText(IDC_SAVE_RESOLUTION, "300");
            dialog.ShowWindow(SW_SHOW);
            Shoot(dialog.GetWidget(), "save-image-strip.png");
            // Cancel with an empty path: the dialog ends without a file being chosen.
            return {IDCANCEL, CString(), 1};
        });
    CSaveImageDialog dialog(FALSE, "bmp", nullptr, 0x80E,
                            SJ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG (*.JPG)|*.jpg||"));
    dialog.DoModal();
    CFileDialog::SetAnswerer(old);
}

} // namespace
