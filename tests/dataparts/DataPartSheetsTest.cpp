// The sheets that make and edit barcode, numbering and QR code parts: Cancel leaves the part,
// OK hands it the pages' values only after the caller was told, and the numbering sheet passes
// its kind and formatted number to its barcode tab.
#include "dataparts/DataPartSheets.h"

#include "dataparts/BarcodePage.h"
#include "dataparts/BarcodeQRpage.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/NumberingPage.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "resources/BarcodePageTemplate.h"
#include "resources/NumberingPageTemplate.h"
#include "resources/QRPageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/SheetAnswer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Answers as the OK button would: the active page runs its checks, and a refusal becomes IDCANCEL.
// A failed check therefore shows up in the tests as an edit that returns false.
INT_PTR Leave(CPropertySheet& sheet) {
    return sheet.GetActivePage()->OnKillActive() ? IDOK : IDCANCEL;
}

void ChooseNumberingKind(CPropertyPage& page, int kind) {
    CWnd* kinds = page.GetDlgItem(IDC_NUMBERING_KIND);
    // Entry 0 comes before the barcode kinds, hence the + 1. The message below is needed because
    // SetCurSel does not notify the page.
    static_cast<CComboBox*>(kinds)->SetCurSel(kind + 1);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NUMBERING_KIND, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(kinds->m_hWnd));
}

TEST(DataPartSheets, TheBarcodeSheetChangesThePartOnlyOnOkAndAfterTheCallerWasTold) {
    MessageRecorder messages;
    CVxBarcodeParts part;
    part.data = "490123456789";
    // Cancel goes first. It has to leave the part as it was, so the OK round starts from the same
    // code, 490123456789.
    for (const bool ok : {false, true}) {
        // Stands in for the user: it is set up before the sheet opens, gets the open sheet and
        // returns the button that closes it.
        SheetAnswer answer([ok](CPropertySheet& sheet) -> INT_PTR {
            EXPECT_EQ(sheet.GetPageCount(), 1);
            sheet.GetActivePage()->SetDlgItemText(IDC_BARCODE_CODE, "451234567890");
            return ok ? Leave(sheet) : INT_PTR{IDCANCEL};
        });
        CString seen;
        int told = 0;
        EXPECT_EQ(EditBarcodeInSheet(part, {},
                                     [&] {
                                         // Runs while the part still holds its old values, which
                                         // is the moment a caller can keep a copy, for example for
                                         // undo. On Cancel it is not called.
                                         ++told;
                                         seen = part.data;
                                     }),
                  ok);
        EXPECT_EQ(told, ok ? 1 : 0);
        EXPECT_EQ(part.data, CString(ok ? "451234567890" : "490123456789"));
        if (ok) {
            EXPECT_EQ(seen, CString("490123456789")) << "told before the change";
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST(DataPartSheets, TheNumberingSheetHandsItsKindAndNumberToTheBarcodeTab) {
    MessageRecorder messages;
    // In the second case the barcode tab is never opened, yet the part still has to get the JAN-13
    // kind and that kind's usual height of 2.54.
    const struct {
        bool visitBarcodeTab;
        const char* height;
    } cases[] = {{true, "3.00"}, {false, "2.54"}};
    for (const auto& c : cases) {
        CVxNumberingParts part;
        CString shown;
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            CPropertyPage& numbering = *sheet.GetPage(0);
            ChooseNumberingKind(numbering, kBarcodeJan13);
            numbering.SetDlgItemText(IDC_NUMBERING_FORMAT, "0############");
            numbering.SetDlgItemText(IDC_NUMBERING_START, "5");
            if (c.visitBarcodeTab) {
                // If the tab refuses to open, the last recorded message is printed with the
                // failure to show the reason.
                EXPECT_TRUE(sheet.SetActivePage(1))
                    << (messages.texts.empty() ? "" : messages.texts.back());
                // The code is read while the tab is open and compared after the sheet has closed:
                // start number 5 is filled up with zeros to 12 digits.
                sheet.GetPage(1)->GetDlgItemText(IDC_BARCODE_CODE, shown);
                sheet.GetPage(1)->SetDlgItemText(IDC_BARCODE_HEIGHT, c.height);
            }
            // Only the active page is checked here: the barcode tab if it was visited, otherwise
            // the numbering page.
            return Leave(sheet);
        });
        // The flag is false for a new part and true further down, where the same part is edited
        // again.
        ASSERT_TRUE(EditNumberingInSheet(part, false, {}, {}));
        if (c.visitBarcodeTab) {
            EXPECT_EQ(shown, CString("000000000005"));
        }
        EXPECT_EQ(part.barcodePart.kind, kBarcodeJan13);
        EXPECT_EQ(part.barcodePart.heightText, CString(c.height));
        EXPECT_EQ(part.formatText, CString("0############"));
        EXPECT_EQ(part.startText, CString("5"));
        // The size is in tenths of a point, so 120 is 12 points.
        EXPECT_EQ(part.textStyle.size, 120) << "a new part's text is 12 points";

        // Edited again, the part's own values fill the pages.
        CString format;
        // Replaces the first answer for the next sheet. It only reads the format and cancels, so
        // the part is not changed again.
        SheetAnswer again([&](CPropertySheet& sheet) -> INT_PTR {
            sheet.GetPage(0)->GetDlgItemText(IDC_NUMBERING_FORMAT, format);
            return IDCANCEL;
        });
        EXPECT_FALSE(EditNumberingInSheet(part, true, {}, {}));
        EXPECT_EQ(format, CString("0############"));
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST(DataPartSheets, TheQRSheetGivesThePartTheRecordsOfATestedSymbol) {
    MessageRecorder messages;
    // Provides the QR control for as long as the test runs; it has to be there before the sheet is
    // opened, since OK tests the symbol.
    WithControl control;
    CVxQRcodeParts part;
    part.qrData.carrier = kQRGeneric;
    part.qrData.dataKind = kQRText;
    // An old text that differs from the typed one, so the comparison below can only succeed if OK
    // has handed over the new record.
    part.qrData.text = "old";
    SheetAnswer answer([](CPropertySheet& sheet) -> INT_PTR {
        sheet.GetActivePage()->SetDlgItemText(IDC_QR_TEXT, "HELLO");
        return Leave(sheet);
    });
    ASSERT_TRUE(EditQRCodeInSheet(part, {}, {}));
    EXPECT_EQ(part.qrData.text, CString("HELLO"));
    EXPECT_TRUE(messages.texts.empty());
}

} // namespace
