// The application's printer choice: the paper codes and the settings record handed to the plain
// printer, the banner driver list, the banner overflow test and the holders' order and reuse.
#include "print/AppPrinters.h"

#include "FakePrinterDrivers.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/Spooler.h"
#include "support/FakePrinterCatalog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

namespace {

// The tests set the form of a document, let AppPrinters work out paper, banner mode or printer
// choice from it, and read the result from a print dialog's settings or from fakes. The base
// fixture ties a document to a host that reports a main window and registers one AppPrinters
// object for the whole program. The derived fixture adds two made-up printers and swaps the
// loaders of their driver libraries, so that each printer is served by a different holder. The
// program's printer and the loaders are shared state, so they are put back after each test.
class WindowedHost : public HeadlessDocumentHost {
public:
    bool HasMainWindow() override { return true; }
};

// The application's printer is shared by the whole test program: each test puts it back.
class AppPrinterGuard {
public:
    // The layout is copied on construction and written back on destruction, so it is restored even
    // when an assertion ends a test early.
    AppPrinterGuard() : m_layout(AfxGetAppPrinter().pageLayout()) {}
    ~AppPrinterGuard() { AfxGetAppPrinter().setPageLayout(m_layout); }

private:
    QPageLayout m_layout;
};

class AppPrintersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.data.document = &m_doc;
        SetAppPrinters(&m_printers);
    }
    // The registered object is a member of the fixture, so the global pointer has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { SetAppPrinters(nullptr); }

    // The driver name of the application's printer, as the banner list must name it.
    static CString AppPrinterDriver() {
        // The name comes from the default printer of the machine running the test. If that printer
        // can't be opened, the record stays as constructed and its driver is returned.
        CPrintDialog defaults(TRUE);
        defaults.GetDefaults();
        HANDLE handle = nullptr;
        PrinterRecord record;
        if (OpenPrinter(defaults.GetDeviceName(), &handle, nullptr)) {
            GetPrinterRecord(handle, record);
            ClosePrinter(handle);
        }
        return record.driver;
    }

    // This member comes first, so it is built before the others and destroyed after them; the
    // layout is restored last.
    AppPrinterGuard m_guard;
    WindowedHost m_host;
    CVexaroDoc m_doc;
    AppPrinters m_printers;
};

TEST_F(AppPrintersTest, PlainPrinterTakesTheDocumentPaper) {
    struct Case {
        const char* name;
        int paperClass;
        int banner;
        double width;
        double height;
        int upright;
        short paperSize;
        short orientation;
        short paperWidth; // -1: left as it was
        short paperLength;
    } cases[] = {
        {"A4 portrait", 2, 0, 2100, 2970, 1, DMPAPER_A4, DMORIENT_PORTRAIT, -1, -1},
        {"free-size banner", 0, 1, 2100, 9000, 1, 0, DMORIENT_PORTRAIT, 2100, 9000},
        // A class without a printer code prints on its own size, not on the printer's A4.
        {"A1 user sheet", kPaperClassA1, 0, 5940, 8410, 1, DMPAPER_USER, DMORIENT_PORTRAIT, 5940,
         8410},
        // Beyond the 16 bits of the printer settings the length stops at the largest they hold
        // instead of wrapping to a negative size.
        {"banner of 4 m", 0, 1, 2100, 40000, 1, 0, DMORIENT_PORTRAIT, 2100, 32767},
        {"free size", 0, 0, 1000, 1480, 0, DMPAPER_USER, DMORIENT_LANDSCAPE, 1000, 1480},
    };
    // Sizes are in tenths of a millimetre, so A4 is 2100 by 2970. No printer is selected through a
    // holder here, so the settings in the dialog itself are what is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.form.paperClass = c.paperClass;
        m_doc.form.banner = c.banner;
        m_doc.form.width = c.width;
        m_doc.form.height = c.height;
        m_doc.upright = c.upright;
        CPrintDialog dialog(TRUE);
        ASSERT_TRUE(dialog.GetDefaults());
        DEVMODE* dm = dialog.GetDevMode();
        // The value -1 shows afterwards whether a size was written: for A4 the paper code is
        // enough and both fields keep it, while a free size fills in both.
        dm->dmPaperWidth = -1;
        dm->dmPaperLength = -1;
        ASSERT_TRUE(m_printers.SetDocumentPaper(&dialog));
        EXPECT_EQ(dm->dmPaperSize, c.paperSize);
        EXPECT_EQ(dm->dmOrientation, c.orientation);
        EXPECT_EQ(dm->dmPaperWidth, c.paperWidth);
        EXPECT_EQ(dm->dmPaperLength, c.paperLength);
    }
    // The application's printer took the last paper: the postcard its sizes name.
    EXPECT_EQ(AfxGetAppPrinter().pageLayout().pageSize().id(), QPageSize::Postcard);
    EXPECT_TRUE(m_printers.printerMetricsValid);
}

TEST_F(AppPrintersTest, PaperCodesOfTheForms) {
    const std::pair<int, int> codes[] = {{1, 8},  {2, 9},   {3, 11},   {4, 12},
                                         {5, 13}, {6, 259}, {7, 260},  {8, 261},
                                         {9, 1},  {10, 5},  {11, 256}, {kPaperClassA1, 256}};
    // One form is reused through the checks. With class 0 the banner flag decides the code: 256
    // without it, 257 with it.
    CSheetForm form;
    for (const auto& [paperClass, code] : codes) {
        form.paperClass = paperClass;
        EXPECT_EQ(AppPrinters::DocumentPaperCode(form), code) << paperClass;
    }
    form.paperClass = 0;
    EXPECT_EQ(AppPrinters::DocumentPaperCode(form), 256);
    form.banner = 1;
    EXPECT_EQ(AppPrinters::DocumentPaperCode(form), 257);
}

TEST(BannerListTest, NamesTheDriverInTwoFieldsIgnoringCase) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* file;
        BOOL banner;
    } cases[] = {
        {"other case, blanks around the line", "  roll PRINTER 9,long paper  \n", TRUE},
        {"three fields", "Roll Printer 9,long,paper\n", FALSE},
        {"one field", "Roll Printer 9\n", FALSE},
        {"another driver first", "Other,x\r\nRoll Printer 9,y\r\n", TRUE},
        {"empty file", "", FALSE},
    };
    for (const Case& c : cases) {
        // The driver matches only when the trimmed line has exactly two fields and the first
        // equals the name apart from case. "Roll Printer 9,long,paper" names the right driver but
        // has three fields, so it doesn't count.
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("Banner.dat", c.file);
        EXPECT_EQ(AppPrinters::IsBannerDriver(path.c_str(), "Roll Printer 9"), c.banner);
    }
    EXPECT_FALSE(AppPrinters::IsBannerDriver((dir / "none.dat").c_str(), "Roll Printer 9"));
    // An empty driver name must not match a line whose first field is empty.
    EXPECT_FALSE(AppPrinters::IsBannerDriver(dir.Write("Banner.dat", ",x\n").c_str(), ""));
}

TEST_F(AppPrintersTest, BannerLongerThanThePageByAWholeTenth) {
    TempDir dir;
    // The list must name the driver of the printer actually in use, so its line is built at run
    // time.
    CString line = AppPrinterDriver();
    line += ",banner\n";
    m_printers.bannerFile = dir.Write("Banner.dat", line.c_str()).c_str();
    AfxGetAppPrinter().setPageSize(QPageSize(QPageSize::A4));
    AfxGetAppPrinter().setPageOrientation(QPageLayout::Portrait);
    // The page size was changed directly on the printer, so the stored metrics have to be
    // refreshed before they are compared with the form.
    m_printers.UpdatePrinterMetrics(FALSE);
    ASSERT_TRUE(m_printers.printerMetricsValid);
    const PrinterPageSize page = m_printers.GetPrinterPageSize();
    ASSERT_EQ(page.width, 2100);
    ASSERT_EQ(page.height, 2970);
    m_doc.form.banner = 1;
    m_doc.form.width = 2100;
    m_doc.upright = 1;
    // The page is 2970 long. A form of 2970.5 is longer by only half a tenth of a millimetre and
    // doesn't count; 2971 is longer by a whole one and does.
    m_doc.form.height = 2970.5;
    EXPECT_FALSE(m_printers.IsBannerOverflow());
    m_doc.form.height = 2971.0;
    EXPECT_TRUE(m_printers.IsBannerOverflow());
    m_printers.UpdateBannerMode();
    EXPECT_TRUE(m_printers.bannerMode);
    // A landscape design runs along the page's width.
    m_doc.upright = 0;
    EXPECT_FALSE(m_printers.IsBannerOverflow());
    m_doc.form.banner = 0;
    m_doc.upright = 1;
    EXPECT_FALSE(m_printers.IsBannerOverflow());
}

class AppPrintersHolderTest : public AppPrintersTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it registers the document and printers that
        // the holders work with.
        AppPrintersTest::SetUp();
        PrinterRecord& roll = m_catalog.Add("Roll 1", "EPSON Roll", "usb:3");
        roll.papers = {{DMPAPER_USER, "User", {0, 0}}};
        PrinterRecord& ink = m_catalog.Add("Inkjet 1", "Inkjet Model", "usb:1");
        ink.papers = {{DMPAPER_USER, "User", {0, 0}}};
        // These limits admit the turned A4 sheet used below: 2970 lies between 890 and 3290, and
        // 2100 between 1270 and 11176.
        ink.minExtent = {890, 1270};
        ink.maxExtent = {3290, 11176};
        // The extension is chosen by driver name and the inkjet library by printer name. For any
        // other name the loader returns null, so each made-up printer has just one library to go
        // to.
        m_previousExtension = AfxSetPrinterExtensionLoader([this](const CString& driver) {
            std::unique_ptr<PrinterExtensionLibrary> lib;
            if (driver == "EPSON Roll") {
                lib = std::make_unique<FakeExtension>(m_extension);
            }
            return lib;
        });
        m_previousInkjet =
            AfxSetInkjetDriverLoader([this](const CString& printer, InkjetLibraryWay) {
                std::unique_ptr<InkjetDriverLibrary> lib;
                if (printer == "Inkjet 1") {
                    lib = std::make_unique<FakeInkjet>(m_inkjet);
                }
                return lib;
            });
        m_extension.paperCodes = {DMPAPER_USER};
        m_extension.paperNames = {{DMPAPER_USER, "User"}};
    }
    void TearDown() override {
        // The replaced loaders capture this fixture, so they have to be taken out before it is
        // destroyed.
        AfxSetPrinterExtensionLoader(m_previousExtension);
        AfxSetInkjetDriverLoader(m_previousInkjet);
        AppPrintersTest::TearDown();
    }
    // A print dialog that names the printer.
    static void Name(CPrintDialog& dialog, const char* printer) {
        dialog.GetDefaults();
        // The old name is wiped first so that nothing of a longer one remains behind the new. The
        // copy is unchecked, so the name must be shorter than CCHDEVICENAME.
        std::memset(dialog.GetDevMode()->dmDeviceName, 0, CCHDEVICENAME);
        std::strcpy(dialog.GetDevMode()->dmDeviceName, printer);
    }

    FakePrinterCatalog m_catalog;
    FakeExtensionState m_extension;
    FakeInkjetState m_inkjet;
    PrinterExtensionLoader m_previousExtension;
    InkjetDriverLoader m_previousInkjet;
};

TEST_F(AppPrintersHolderTest, EachPrinterGoesToTheHolderThatTakesIt) {
    CPrintDialog dialog(TRUE);
    Name(dialog, "Roll 1");
    // The result is 1 when the choice changes the printer in use and 0 when that printer is
    // already being served.
    EXPECT_EQ(m_printers.SelectPrinter(&dialog), 1);
    EXPECT_EQ(m_printers.PrinterHolderMode, kHolderExtension);
    const int opens = m_extension.opens;
    // The printer the extension already serves keeps its connection.
    EXPECT_EQ(m_printers.SelectPrinter(&dialog), 0);
    EXPECT_EQ(m_extension.opens, opens);
    Name(dialog, "Inkjet 1");
    EXPECT_EQ(m_printers.SelectPrinter(&dialog), 1);
    EXPECT_EQ(m_printers.PrinterHolderMode, kHolderInkjet);
    // Moving to the inkjet holder must also close the extension, so that the printer left behind
    // is not kept open.
    EXPECT_FALSE(m_printers.printerExtension.IsOpen());
}

TEST_F(AppPrintersHolderTest, LandscapeDocumentPassesItsTurnedSizeToTheHolders) {
    m_doc.form.paperClass = 0;
    m_doc.form.width = 2100;
    m_doc.form.height = 2970;
    m_doc.upright = 0;
    CPrintDialog dialog(TRUE);
    Name(dialog, "Roll 1");
    m_printers.SelectPrinter(&dialog);
    ASSERT_TRUE(m_printers.SetDocumentPaper(&dialog));
    ASSERT_FALSE(m_extension.paperWrites.empty());
    // The form is 2100 by 2970 and not upright, so the extension gets 2970 as width and 2100 as
    // length, followed by the free-size code 256. The plain printer differs: it keeps the form's
    // own order and is only told to print landscape.
    EXPECT_EQ(m_extension.paperWrites.back(), (std::vector<WORD>{2970, 2100, 256, 0}));
    EXPECT_EQ(m_extension.orientation, DMORIENT_LANDSCAPE);

    Name(dialog, "Inkjet 1");
    m_printers.SelectPrinter(&dialog);
    ASSERT_TRUE(m_printers.SetDocumentPaper(&dialog));
    // For the inkjet holder the settings are read from printerInfo, not from the dialog that was
    // passed in.
    const DEVMODE* dm = m_printers.printerInfo.GetDevMode();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmPaperWidth, 2970);
    EXPECT_EQ(dm->dmPaperLength, 2100);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
}

} // namespace
