// The print set-up dialog writes the printer, paper size and orientation chosen into the
// application's printer, runs a caller's template and hook, and leaves the printer alone when
// cancelled; the printing dialog shows the job's pages and its Cancel aborts the job.
#include "platform/print/PrintDialog.h"

#include "platform/base/CodePage.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintLoop.h"
#include "platform/print/PrintingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>
#include <string>

#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

namespace {

// Keeps the application's printer as it was for the other tests.
class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override { m_layout = AfxGetAppPrinter().pageLayout(); }
    void TearDown() override {
        // The answerer is shared by all dialogs, and the tests' lambdas can hold references to
        // their locals, so it must be gone before the next test runs.
        CPrintDialog::SetAnswerer(nullptr);
        AfxGetAppPrinter().setPageLayout(m_layout);
    }

private:
    QPageLayout m_layout;
};

// Looks a paper size up by the id kept as item data, so the search does not depend on the names
// shown or their order. Gives -1 when the list lacks the size.
int FindSize(CComboBox* sizes, QPageSize::PageSizeId id) {
    for (int i = 0; i < sizes->GetCount(); ++i) {
        if (sizes->GetItemData(i) == static_cast<DWORD_PTR>(id)) {
            return i;
        }
    }
    return -1;
}

TEST_F(PrintDialogTest, OkWritesTheChoiceIntoTheApplicationsPrinterAndCancelDoesNot) {
    QPrinter& printer = AfxGetAppPrinter();
    // A known start, so that the answerer can check what the dialog shows first and the cancelled
    // run has something to be compared with.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Captured by reference: the same answerer serves both runs, and changing this variable alone
    // turns the second one into OK.
    int answer = IDCANCEL;
    // Stands in for the user while DoModal runs: it works the controls, and the value it returns
    // closes the dialog.
    CPrintDialog::SetAnswerer([&](CPrintDialog& dlg) {
        auto* sizes = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_PRINTSETUP_SIZE));
        EXPECT_NE(sizes, nullptr);
        // A fatal assertion returns without a value, which a lambda returning int cannot do, so
        // the null case is guarded by hand.
        if (sizes) {
            EXPECT_EQ(sizes->GetCurSel(), FindSize(sizes, QPageSize::A4)) << "starts as it is";
            sizes->SetCurSel(FindSize(sizes, QPageSize::JisB5));
        }
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_PRINTSETUP_PORTRAIT));
        // The first two ids give the group to clear and the third the button to check, so portrait
        // is unchecked here.
        dlg.CheckRadioButton(IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE,
                             IDC_PRINTSETUP_LANDSCAPE);
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, SJ("プリンタの設定"));
        return answer;
    });
    CPrintDialog cancelled(TRUE);
    // JIS B5 and landscape were picked in this run too, so the checks below show that the choice
    // is dropped on cancel and not merely left unmade.
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // The printer is still A4 portrait here, which the answerer's opening checks rely on when it
    // runs again.
    answer = IDOK;
    CPrintDialog chosen(TRUE);
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::JisB5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

// A caller's template and hook, as a set-up dialog with its own controls uses them.
std::string g_hookLog;
// Logs what reaches it, in order. Whatever is not WM_INITDIALOG is logged as a command, so the
// expected log also shows that no other message came through. A nonzero result keeps the message
// from the dialog; zero lets the dialog handle it.
UINT_PTR Hook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // For a print dialog's hook, lParam of WM_INITDIALOG points to the PRINTDLG, which is how
        // the caller's lCustData gets here.
        g_hookLog += "init" + std::to_string(reinterpret_cast<PRINTDLG*>(lParam)->lCustData) + ";";
        return 0;
    }
    const int id = LOWORD(static_cast<DWORD>(wParam));
    g_hookLog += "command" + std::to_string(id) + ";";
    return id == IDC_PRINTSETUP_PROPERTIES ? 1 : 0;
}

// Has no control for the paper size or the orientation, so the dialog must work without them.
const DialogItemTemplate kOwnItems[] = {
    {IDC_PRINTSETUP_PRINTER, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VISIBLE, 5, 5, 100, 60},
    {IDC_PRINTSETUP_PROPERTIES, "BUTTON", "プロパティ(&P)...", BS_PUSHBUTTON | WS_VISIBLE, 110, 5,
     60, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE, 5, 25, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_VISIBLE, 60, 25, 50, 14},
};
// The number 760 is the name the test passes through MAKEINTRESOURCE, so the two must stay equal.
const DialogTemplate kOwnTemplate = {760,
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                     "プリンタの設定",
                                     "ＭＳ Ｐゴシック",
                                     9,
                                     0,
                                     0,
                                     180,
                                     45,
                                     kOwnItems};

TEST_F(PrintDialogTest, CallersTemplateAndHookSeeTheDialogFirst) {
    // Has to come before DoModal, which finds the template by its number.
    RegisterDialogTemplate(kOwnTemplate);
    g_hookLog.clear();
    // The hook and the template name set below count only with these two enable flags.
    CPrintDialog dlg(TRUE, PD_ALLPAGES | PD_ENABLESETUPHOOK | PD_ENABLESETUPTEMPLATE);
    dlg.m_pd.lpfnSetupHook = Hook;
    dlg.m_pd.lpSetupTemplateName = MAKEINTRESOURCE(760);
    dlg.m_pd.lCustData = 7;
    CPrintDialog::SetAnswerer([](CPrintDialog& d) {
        EXPECT_NE(d.GetDlgItem(IDC_PRINTSETUP_PROPERTIES), nullptr);
        EXPECT_EQ(d.GetDlgItem(IDC_PRINTSETUP_SIZE), nullptr) << "the caller's template only";
        // The hook answers 1 to this click, so it goes no further and the dialog stays open for
        // the next one.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINTSETUP_PROPERTIES, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_PRINTSETUP_PROPERTIES)->m_hWnd));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDCANCEL)->m_hWnd));
        // Differs from the IDCANCEL sent just before on purpose: DoModal giving IDCANCEL then
        // proves that the command ended the dialog, not this value.
        return IDOK;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "the hook let Cancel through to the dialog";
    // 7 is lCustData, 1025 the properties button and 2 IDCANCEL. The initial message comes before
    // both commands.
    EXPECT_EQ(g_hookLog, "init7;command1025;command2;");
}

// A view that presses the printing dialog's Cancel while its second page prints.
class CancellingView : public CView {
public:
    std::string log;
    void OnDraw(CDC*) override {}
    // Four pages leave two unprinted after the Cancel on page 2, so a job that ignored it would
    // show in the log.
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override { pInfo->SetMaxPage(4); }
    void OnPrint(CDC*, CPrintInfo* pInfo) override {
        log += "page" + std::to_string(pInfo->m_nCurPage) + ";";
        // The view is not handed the printing dialog, so it looks for it among the application's
        // top-level windows. Other windows, such as the test's parent, fail the cast and are
        // skipped.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = dynamic_cast<CPrintingDialog*>(CWnd::FromWidget(w));
            if (!dlg) {
                continue;
            }
            CString page;
            dlg->GetDlgItemText(AFX_IDC_PRINT_PAGENUM, page);
            log += std::string(page) + ";";
            if (pInfo->m_nCurPage == 2) {
                // SendMessage returns after the command is handled, so the abort is already asked
                // for when page 2 ends and the loop can stop before page 3.
                dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(dlg->GetDlgItem(IDCANCEL)->m_hWnd));
            }
        }
    }
};

TEST_F(PrintDialogTest, PrintingDialogShowsThePageAndItsCancelAbortsTheJob) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    CancellingView view;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    // No range is set, so the run starts at page 1 and its end comes from the view's maximum of 4.
    CPrintInfo info;
    EXPECT_EQ(AfxPrintPages(&view, &info, &printer, "job", {&parent, nullptr}),
              PrintJobResult::aborted);
    // Each page logs its number and then the dialog's text, which shows that the text is updated
    // before the page is printed. Nothing follows page 2.
    EXPECT_EQ(view.log, "page1;" + std::string(SJ("ページ 1")) + ";page2;" +
                            std::string(SJ("ページ 2")) + ";");
    // The flag belongs to the thread and not to the job, so one left set would reach later jobs.
    EXPECT_FALSE(AfxGetThreadState()->m_bUserAbort) << "cleared for the next job";
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(dynamic_cast<CPrintingDialog*>(CWnd::FromWidget(w)), nullptr)
            << "the dialog is gone with the job";
    }
    parent.DestroyWindow();
}

} // namespace
