/*
 * Runs CTwain against SANE's test backend and checks the pictures, messages and dialogs that come
 * out. SaneTestScanner sets up the backend first, then Acquire runs a scan while ModalAnswer
 * clicks a button in the scan dialog and MessageRecorder collects the message texts. Expected
 * sizes come from asking SANE directly instead of being written down here. The last test follows
 * the chosen source through separate openings of the manager.
 */
#include "images/Twain.h"

#include "images/DIB.h"
#include "images/ScanDlg.h"
#include "images/ScanSourceDlg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiDefs.h"
#include "resources/ScannerDialogTemplates.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"
#include "support/SaneTestScanner.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sane/sane.h>
#include <string>
#include <vector>

namespace {

// What SANE says the test scanner's next picture is.
SANE_Parameters Reported() {
    // Starts zeroed, so if the device cannot be opened the caller sees a width of 0 and its own
    // assertion stops the test.
    SANE_Parameters p{};
    SANE_Int version = 0;
    sane_init(&version, nullptr);
    SANE_Handle h = nullptr;
    if (sane_open("test:0", &h) == SANE_STATUS_GOOD) {
        sane_get_parameters(h, &p);
        sane_close(h);
    }
    // Every sane_init is paired with a sane_exit, also when the open failed, so the scan that
    // follows starts SANE afresh.
    sane_exit();
    return p;
}

struct Scan {
    BOOL result = FALSE;
    HGLOBAL dib = nullptr;
    int dialogs = 0;
    std::vector<std::string> messages;
};

// Acquires with the scan dialog answered by a click on the button.
Scan Acquire(int button) {
    Scan scan;
    MessageRecorder messages;
    ModalAnswer<CScanDlg> answer([button](CScanDlg& d) { ClickControl(d, button); });
    CTwain twain;
    scan.result = twain.Acquire(&scan.dib);
    scan.dialogs = answer.answered;
    scan.messages = messages.texts;
    EXPECT_FALSE(twain.IsSourceOpen());
    return scan;
}

// The bit depth of the picture need not be the scanner's: 16 bits per sample end up as 8, so
// colour gives 24 and grey gives 8. Three-pass colour arrives as separate frames that must be
// joined into one 24-bit picture.
TEST(Twain, ScansEveryFrameFormatIntoAPictureOfTheReportedSize) {
    struct Case {
        const char* what;
        const char* options;
        int bits;
    } cases[] = {
        {"colour", "mode Color", 24},
        {"colour of 16 bits", "mode Color\ndepth 16", 24},
        {"three-pass colour", "mode Color\nthree-pass true", 24},
        {"grey", "", 8},
        {"grey of 16 bits", "depth 16", 8},
        {"line art", "depth 1", 1},
    };
    for (const Case& c : cases) {
        SaneTestScanner scanner(c.options);
        // Must come after the scanner is configured, since the options decide the reported size,
        // and before the scan, so that the two SANE sessions do not overlap.
        const SANE_Parameters reported = Reported();
        ASSERT_GT(reported.pixels_per_line, 0) << c.what;
        const Scan scan = Acquire(IDOK);
        EXPECT_EQ(scan.dialogs, 1) << c.what;
        ASSERT_TRUE(scan.result) << c.what;
        EXPECT_TRUE(scan.messages.empty()) << c.what;
        ASSERT_NE(scan.dib, nullptr);
        DWORD colours = 0;
        // Offset 32 in the bitmap header is biClrUsed. It is read from the raw memory before the
        // handle goes to the CDIB, and must be 0 for 24 bits, where no colour table follows.
        std::memcpy(&colours, static_cast<const BYTE*>(GlobalLock(scan.dib)) + 32, 4);
        GlobalUnlock(scan.dib);
        CDIB image;
        ASSERT_EQ(image.Attach(scan.dib), kDibOk) << c.what;
        EXPECT_EQ(image.GetBitCount(), c.bits) << c.what;
        EXPECT_EQ(image.GetWidth(), reported.pixels_per_line) << c.what;
        EXPECT_EQ(image.GetHeight(), reported.lines) << c.what;
        if (c.bits == 24) {
            EXPECT_EQ(colours, 0u) << c.what << ": no colour table";
        }
    }
}

TEST(Twain, AHandScanOfUnknownLengthCompletes) {
    SaneTestScanner scanner("hand-scanner true");
    // SANE reports -1 lines when the length is not known in advance, so the height can only come
    // from the data that arrives.
    EXPECT_EQ(Reported().lines, -1);
    const Scan scan = Acquire(IDOK);
    ASSERT_TRUE(scan.result);
    CDIB image;
    ASSERT_EQ(image.Attach(scan.dib), kDibOk);
    EXPECT_GT(image.GetHeight(), 0);
    EXPECT_EQ(image.GetBitCount(), 8);
}

// A cancel is silent, whether it comes from the user or the device; a real failure shows exactly
// one message. In each case the handle stays null, so there is nothing to free.
TEST(Twain, CancelAndFailuresEndWithoutAPicture) {
    struct Case {
        const char* what;
        const char* options;
        int button;
        std::vector<std::string> messages;
    } cases[] = {
        {"the dialog cancelled", "", IDCANCEL, {}},
        {"the device cancelling", "read-status-code \"SANE_STATUS_CANCELLED\"", IDOK, {}},
        {"a device error",
         "read-status-code \"SANE_STATUS_JAMMED\"",
         IDOK,
         {"TWAINソースアクセスエラー"}},
        {"running out of memory",
         "read-status-code \"SANE_STATUS_NO_MEM\"",
         IDOK,
         {"メモリが足りません"}},
    };
    for (const Case& c : cases) {
        SaneTestScanner scanner(std::string(c.options) + "\nenable-test-options true");
        const Scan scan = Acquire(c.button);
        EXPECT_FALSE(scan.result) << c.what;
        EXPECT_EQ(scan.dib, nullptr) << c.what;
        EXPECT_EQ(scan.messages, c.messages) << c.what;
    }
}

TEST(Twain, WithoutAScannerTheSourceDoesNotOpen) {
    SaneTestScanner scanner;
    scanner.Configure("", "\n");
    const Scan scan = Acquire(IDOK);
    EXPECT_FALSE(scan.result);
    // The source fails to open before the scan dialog would appear, so the button passed to
    // Acquire is never clicked.
    EXPECT_EQ(scan.dialogs, 0);
    EXPECT_EQ(scan.messages, std::vector<std::string>{"TWAINソースオープンエラー"});
}

// The choice and the current identity are separate: ForgetSource empties the identity, yet the
// chooser later starts on the line picked before.
TEST(Twain, TheChosenSourceIsTheDefaultOfLaterScans) {
    SaneTestScanner scanner;
    CTwain twain;
    ASSERT_TRUE(twain.OpenManager());
    {
        MessageRecorder messages;
        {
            // Held in its own scope so that this answer is gone before the cancelling one for the
            // same dialog class is set up.
            ModalAnswer<CScanSourceDlg> answer([](CScanSourceDlg& d) {
                auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(IDC_SCAN_SOURCES));
                // The test backend's two scanners are one model: each line names its device.
                CString first;
                CString second;
                list->GetText(0, first);
                list->GetText(1, second);
                EXPECT_NE(first, second);
                EXPECT_NE(second.Find("(test:1)"), -1) << second.c_str();
                list->SetCurSel(1);
                ClickControl(d, IDOK);
            });
            EXPECT_EQ(twain.SelectSource(), CTwain::kSuccess);
            EXPECT_EQ(answer.answered, 1);
            EXPECT_EQ(CTwain::SourceIdentity().ProductName, CString("test:1"));
        }
        ModalAnswer<CScanSourceDlg> cancel([](CScanSourceDlg& d) { ClickControl(d, IDCANCEL); });
        EXPECT_EQ(twain.SelectSource(), CTwain::kCancel);
        EXPECT_TRUE(messages.texts.empty()) << "Cancel shows nothing";
    }
    EXPECT_TRUE(twain.CloseManager());
    CTwain::ForgetSource();
    EXPECT_TRUE(CTwain::SourceIdentity().ProductName.IsEmpty());

    // The next scan opens the default source, which the chooser now starts on.
    CString scanned;
    ModalAnswer<CScanDlg> answer([&scanned](CScanDlg& d) {
        d.GetDlgItemText(IDC_SCAN_DEVICE, scanned);
        ClickControl(d, IDCANCEL);
    });
    HGLOBAL dib = nullptr;
    // The manager was closed above, so this scan opens it again by itself. Afterwards the identity
    // is still empty: scanning with the default source does not count as choosing one.
    EXPECT_FALSE(twain.Acquire(&dib));
    EXPECT_NE(scanned.Find("test"), -1);
    EXPECT_TRUE(CTwain::SourceIdentity().ProductName.IsEmpty());
    ASSERT_TRUE(twain.OpenManager());
    CString startsOn;
    ModalAnswer<CScanSourceDlg> look([&startsOn](CScanSourceDlg& d) {
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(IDC_SCAN_SOURCES));
        startsOn.Format("%d", list->GetCurSel());
        ClickControl(d, IDCANCEL);
    });
    twain.SelectSource();
    twain.CloseManager();
    EXPECT_EQ(startsOn, CString("1"));
}

} // namespace
