// Open printers: opening one asks the print system once, and the open printer answers for its
// record and settings until it is closed; inside a listing scope the printers are listed once.
// Asked to prompt, a printer shows its settings dialog, or answers Cancel when it has none.
#include "platform/print/Spooler.h"

#include "support/FakePrinterCatalog.h"

#include <gtest/gtest.h>

namespace {

// Counts each request for the printer list and otherwise answers as the plain fake does. Comparing
// the count around a call tells an answer kept by an open printer or a listing scope from a fresh
// look at the print system.
class CountingCatalog : public FakePrinterCatalog {
public:
    std::vector<PrinterRecord> Printers() override {
        ++asked;
        return FakePrinterCatalog::Printers();
    }
    int asked = 0;
};

TEST(Spooler, AnOpenPrinterAnswersWithoutAskingThePrintSystemAgain) {
    CountingCatalog catalog;
    // The reference is to the listed record itself, so the paper set through it must be in place
    // before OpenPrinter takes the listing it will answer from.
    PrinterRecord& listed = catalog.Add("Office", "Laser 2000", "Office");
    listed.defaultPaper = DMPAPER_B5;
    listed.papers.push_back(PrinterPaper{DMPAPER_B5, "B5", {1820, 2570}});
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter("Office", &printer, nullptr));
    EXPECT_EQ(catalog.asked, 1);

    PrinterRecord record;
    ASSERT_TRUE(GetPrinterRecord(printer, record));
    EXPECT_EQ(record.name, "Office");
    EXPECT_EQ(record.driver, "Laser 2000");
    ASSERT_EQ(record.papers.size(), 1u);
    EXPECT_EQ(record.papers[0].name, "B5");
    DEVMODE dm{};
    // With no mode flags the call only reports how many bytes a settings record needs, so both
    // buffers may be null.
    EXPECT_EQ(DocumentProperties(nullptr, printer, "Office", nullptr, nullptr, 0),
              static_cast<LONG>(sizeof(DEVMODE)));
    // Filling the buffer answers 1, which is IDOK. The paper comes from the listed record's
    // default, B5, not from the zeroed record passed in.
    EXPECT_EQ(DocumentProperties(nullptr, printer, "Office", &dm, nullptr, DM_OUT_BUFFER), 1);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_B5);
    EXPECT_EQ(catalog.asked, 1);
    ClosePrinter(printer);

    // Without an open printer the name is looked up.
    EXPECT_EQ(DocumentProperties(nullptr, nullptr, "Office", nullptr, nullptr, 0),
              static_cast<LONG>(sizeof(DEVMODE)));
    // A null handle has nothing kept behind it, so this one lookup by name takes the count from 1
    // to 2.
    EXPECT_EQ(catalog.asked, 2);
}

TEST(Spooler, APrinterGoneFromThePrintSystemStaysOpenUntilClosed) {
    FakePrinterCatalog catalog;
    catalog.Add("Office", "Laser 2000", "Office");
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter("Office", &printer, nullptr));
    // The printer disappears while its handle is open. The record and the settings size must now
    // come from what was taken at opening, since the list holds nothing.
    catalog.printers.clear();

    PrinterRecord record;
    EXPECT_TRUE(GetPrinterRecord(printer, record));
    EXPECT_EQ(record.name, "Office");
    EXPECT_EQ(DocumentProperties(nullptr, printer, "Office", nullptr, nullptr, 0),
              static_cast<LONG>(sizeof(DEVMODE)));
    ClosePrinter(printer);

    HANDLE again = nullptr;
    EXPECT_FALSE(OpenPrinter("Office", &again, nullptr));
    // An unknown name answers -1, which a caller can tell from both a size and a dialog's answer.
    EXPECT_EQ(DocumentProperties(nullptr, nullptr, "Office", nullptr, nullptr, 0), -1);
    EXPECT_FALSE(GetPrinterRecord(nullptr, record));
}

TEST(Spooler, PrintersOpenedInAListingScopeAreListedOnceForTheScope) {
    CountingCatalog catalog;
    catalog.Add("Office", "Laser 2000", "Office");
    catalog.Add("Photo", "Inkjet 9", "Photo");
    {
        // The scopes nest, and the inner one must neither list again nor drop what the outer one
        // holds. Both end at the closing brace below.
        const PrinterListingScope outer;
        const PrinterListingScope inner;
        // Office comes up twice with its handle closed in between, so the listing has to belong to
        // the scope and not to a handle. Three opens leave the count at 1.
        for (const char* name : {"Office", "Photo", "Office"}) {
            HANDLE printer = nullptr;
            ASSERT_TRUE(OpenPrinter(name, &printer, nullptr)) << name;
            PrinterRecord record;
            ASSERT_TRUE(GetPrinterRecord(printer, record));
            EXPECT_EQ(record.name, name);
            ClosePrinter(printer);
        }
        // A name that is not found is also answered from the kept listing: failing is no reason to
        // ask again.
        HANDLE unknown = nullptr;
        EXPECT_FALSE(OpenPrinter("Nowhere", &unknown, nullptr));
        EXPECT_EQ(catalog.asked, 1);
    }
    // Once the scope is gone a printer taken away is gone.
    catalog.printers.pop_back();
    // Photo was added last, so it is the one pop_back took away. Opening it outside the scope
    // lists the printers again, taking the count from 1 to 2.
    HANDLE printer = nullptr;
    EXPECT_FALSE(OpenPrinter("Photo", &printer, nullptr));
    EXPECT_EQ(catalog.asked, 2);
}

TEST(Spooler, ACatalogueInstalledInsideAListingScopeIsListedAfresh) {
    // Declared before both catalogues, so the scope is already open when each is installed and
    // outlives them both.
    const PrinterListingScope scope;
    FakePrinterCatalog first;
    first.Add("Office", "Laser 2000", "Office");
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter("Office", &printer, nullptr));
    ClosePrinter(printer);
    // Constructing a fake puts it in place of the one before. A listing still held from the first
    // would let Office open and would not know Photo, so the two checks below fail together if it
    // is kept.
    FakePrinterCatalog second;
    second.Add("Photo", "Inkjet 9", "Photo");
    EXPECT_FALSE(OpenPrinter("Office", &printer, nullptr));
    ASSERT_TRUE(OpenPrinter("Photo", &printer, nullptr));
    ClosePrinter(printer);
}

TEST(Spooler, APromptShowsThePrintersSettingsDialogAndOnlyAConfirmedOneChangesTheRecord) {
    // The first row prepares IDOK yet expects IDCANCEL: without a dialog the prepared answer is
    // never used.
    const struct {
        const char* name;
        bool settingsDialog;
        LONG answer;
        LONG expected;
        short orientation; // of the record handed back
    } cases[] = {
        {"no settings dialog", false, IDOK, IDCANCEL, DMORIENT_PORTRAIT},
        {"settings kept", true, IDOK, IDOK, DMORIENT_LANDSCAPE},
        {"settings cancelled", true, IDCANCEL, IDCANCEL, DMORIENT_PORTRAIT},
    };
    for (const auto& c : cases) {
        FakePrinterCatalog catalog;
        catalog.Add("Office", "Laser 2000", "Office").settingsDialog = c.settingsDialog;
        catalog.settingsAnswer = c.answer;
        // Every row prepares the same change to landscape, so portrait in the cancelled row shows
        // that a cancelled dialog's change is not handed back.
        catalog.settingsChange = [](DEVMODE& dm) { dm.dmOrientation = DMORIENT_LANDSCAPE; };
        DevModeBlock dm = MakeDevMode();
        dm->dmOrientation = DMORIENT_PORTRAIT;
        dm->dmPaperSize = DMPAPER_B5;
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinter("Office", &printer, nullptr));
        // One record serves as input and output, so after a cancel the caller must find its own
        // settings there untouched.
        EXPECT_EQ(DocumentProperties(nullptr, printer, "Office", dm.get(), dm.get(),
                                     DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER),
                  c.expected)
            << c.name;
        ClosePrinter(printer);
        EXPECT_EQ(catalog.settingsShown.size(), c.settingsDialog ? 1u : 0u) << c.name;
        if (c.settingsDialog) {
            // The test sets B5 only in the record it passes in, so finding it here shows that
            // DM_IN_BUFFER reached the dialog.
            EXPECT_EQ(catalog.settingsGiven.dmPaperSize, DMPAPER_B5)
                << c.name << ": the record given";
        }
        EXPECT_EQ(dm->dmOrientation, c.orientation) << c.name;
        EXPECT_EQ(dm->dmPaperSize, DMPAPER_B5) << c.name;
    }
}

} // namespace
