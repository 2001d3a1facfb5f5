// The printer set-up dialog's プロパティ button: enabled only for a printer whose settings dialog
// it can show, following the printer chosen, and what the user keeps in that dialog comes back
// into the set-up dialog's own controls.
#include "platform/print/AppPrinter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/QtText.h"
#include "print/PrintSetupDlg.h"
#include "resources/PrintDialogTemplates.h"
#include "support/FakePrinterCatalog.h"

#include <gtest/gtest.h>

#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QAbstractButton>

namespace {

// The same flags serve both tests, so the dialogs differ just in what the catalog says about the
// printers.
constexpr DWORD kSetupFlags =
    PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;

// Every printer the dialog can list (the print system's and the PDF file printer), all with or
// all without a settings dialog.
class EveryPrinter : public FakePrinterCatalog {
public:
    explicit EveryPrinter(bool settingsDialog) {
        QStringList names = QPrinterInfo::availablePrinterNames();
        // The PDF file printer is not among the print system's names; the empty name adds a record
        // for it.
        names << QString();
        for (const QString& name : names) {
            Add(FromQString(name), "Laser 2000", "port").settingsDialog = settingsDialog;
        }
    }
    // Changes the records in place, so a dialog that is already open gets the new answer at its
    // next lookup.
    void SetSettingsDialog(bool on) {
        for (PrinterRecord& r : printers) {
            r.settingsDialog = on;
        }
    }
};

class PrinterPropertiesButton : public ::testing::Test {
protected:
    // The application's printer is shared by the whole process, so its layout is kept here and put
    // back by the destructor. Portrait as the start makes a later landscape setting recognisable
    // as the settings dialog's work.
    PrinterPropertiesButton() : m_layout(AfxGetAppPrinter().pageLayout()) {
        AfxGetAppPrinter().setPageOrientation(QPageLayout::Portrait);
    }
    ~PrinterPropertiesButton() override {
        // The answerers capture locals of the test by reference and must not stay installed once
        // it has ended.
        CPrintDialog::SetAnswerer(nullptr);
        AfxGetAppPrinter().setPageLayout(m_layout);
    }
    static CWnd* Button(CPrintDialog& dialog) {
        return dialog.GetDlgItem(IDC_PRINTSETUP_PROPERTIES);
    }
    // A click on the button, as the user gives it: nothing for a grey button.
    static void Click(CPrintDialog& dialog) {
        // Qt's click() does nothing on a disabled button, so the case without a settings dialog
        // can go through the same steps.
        qobject_cast<QAbstractButton*>(Button(dialog)->GetWidget())->click();
    }

private:
    QPageLayout m_layout;
};

TEST_F(PrinterPropertiesButton, EnabledOnlyForAPrinterWithASettingsDialogWhichItShows) {
    const struct {
        const char* name;
        bool settingsDialog;
        LONG answer;
        bool enabled;
        size_t shown;
        bool landscape; // after the click
    } cases[] = {
        {"printer without a settings dialog", false, IDOK, false, 0, false},
        {"settings kept", true, IDOK, true, 1, true},
        {"settings cancelled", true, IDCANCEL, true, 1, false},
    };
    for (const auto& c : cases) {
        EveryPrinter catalog(c.settingsDialog);
        catalog.settingsAnswer = c.answer;
        // The change is the same for OK and Cancel; with Cancel it must not reach the set-up
        // dialog's controls.
        catalog.settingsChange = [](DEVMODE& dm) { dm.dmOrientation = DMORIENT_LANDSCAPE; };
        // Takes the user's place while DoModal runs, so it has to be installed before the dialog
        // is started.
        CPrintDialog::SetAnswerer([&](CPrintDialog& dialog) {
            EXPECT_NE(Button(dialog), nullptr) << c.name;
            // The ASSERT macros return void and cannot be used in a lambda that returns a value,
            // hence the separate check and early return.
            if (!Button(dialog)) {
                return IDCANCEL;
            }
            EXPECT_EQ(Button(dialog)->IsWindowEnabled() != FALSE, c.enabled) << c.name;
            Click(dialog);
            EXPECT_EQ(catalog.settingsShown.size(), c.shown) << c.name;
            if (c.shown > 0 && !catalog.settingsShown.empty()) {
                EXPECT_EQ(catalog.settingsShown[0], dialog.GetDeviceName()) << c.name;
                // Portrait is what the fixture set on the application's printer, handed on through
                // the set-up dialog.
                EXPECT_EQ(catalog.settingsGiven.dmOrientation, DMORIENT_PORTRAIT)
                    << c.name << ": the dialog's orientation goes to the printer's";
            }
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PRINTSETUP_LANDSCAPE) != 0, c.landscape)
                << c.name;
            // The orientation was read from the open dialog's controls, so the set-up itself can
            // be cancelled.
            return IDCANCEL;
        });
        CPrintSetupDlg dialog(TRUE, kSetupFlags);
        dialog.DoModal();
    }
}

TEST_F(PrinterPropertiesButton, FollowsThePrinterChosen) {
    EveryPrinter catalog(false);
    CPrintDialog::SetAnswerer([&](CPrintDialog& dialog) {
        auto* printers = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_PRINTSETUP_PRINTER));
        EXPECT_NE(printers, nullptr);
        if (!printers || !Button(dialog)) {
            return IDCANCEL;
        }
        // Sends the notification for a changed selection while the selection stays as it is. What
        // changes is the catalog's answer, so the button can follow only if the handler looks the
        // printer up again.
        const auto choose = [&] {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINTSETUP_PRINTER, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(printers->m_hWnd));
        };
        EXPECT_FALSE(Button(dialog)->IsWindowEnabled());
        catalog.SetSettingsDialog(true);
        choose();
        EXPECT_TRUE(Button(dialog)->IsWindowEnabled());
        // Switching back checks that the button is also disabled again, not just enabled.
        catalog.SetSettingsDialog(false);
        choose();
        EXPECT_FALSE(Button(dialog)->IsWindowEnabled());
        return IDCANCEL;
    });
    CPrintSetupDlg dialog(TRUE, kSetupFlags);
    dialog.DoModal();
}

} // namespace
