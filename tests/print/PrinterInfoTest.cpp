/*
 * Exercises CPrinterInfo over a fake inkjet driver, along with the port name lookup and the
 * conversion of DEVMODE between its narrow and wide layouts. The fixture fills a catalog with one
 * inkjet and one plain printer and installs a loader that serves the inkjet alone. Tests prepare
 * m_state before opening, since binding already reads the driver's version and settings record,
 * then compare the requests the fake recorded with the DEVMODE that CPrinterInfo holds.
 */
#include "print/PrinterInfo.h"

#include "FakePrinterDrivers.h"
#include "platform/base/CodePage.h"
#include "print/DriverUI.h"
#include "support/FakePrinterCatalog.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

class PrinterInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrinterRecord& r = m_catalog.Add("Inkjet 1", "Inkjet Model", "usb:1,usb:2");
        r.papers = {{DMPAPER_A4, "A4", {2100, 2970}},
                    {20, "Postcard family", {1000, 1480}},
                    {DMPAPER_USER, "User", {0, 0}}};
        // These extents are the limits that user paper sizes are clamped to, width and length each
        // on its own.
        r.minExtent = {890, 1270};
        r.maxExtent = {3290, 11176};
        m_catalog.Add("Plain", "Laser", "lpt");
        m_previous = AfxSetInkjetDriverLoader([this](const CString& printer, InkjetLibraryWay way) {
            std::unique_ptr<InkjetDriverLibrary> lib;
            // The library is offered by one way at a time: as the wrapper when m_state.wrapper is
            // true, by another way when it is false. Any other printer gets null.
            if (printer == "Inkjet 1" && (way == InkjetLibraryWay::Wrapper) == m_state.wrapper) {
                lib = std::make_unique<FakeInkjet>(m_state);
            }
            return lib;
        });
    }
    void TearDown() override { AfxSetInkjetDriverLoader(m_previous); }

    BOOL OpenInkjet() { return m_info.Open("Inkjet 1", "Inkjet Model", "usb:1", nullptr); }

    FakePrinterCatalog m_catalog;
    FakeInkjetState m_state;
    InkjetDriverLoader m_previous;
    CPrinterInfo m_info;
};

TEST_F(PrinterInfoTest, BindsOnlyADriverThatAnswersAVersionOfTheFamily) {
    struct Case {
        const char* name;
        DWORD version;
        bool wrapper;
        // The versions sit at the edges of the accepted range: 0x1FFFF still has 1 in its high
        // word, while 0x20000 and 0xFFFF fall just outside.
        BOOL bound;
    } cases[] = {
        {"wrapper, version 1.2", 0x10002, true, TRUE},
        {"configuration library", 0x1FFFF, false, TRUE},
        {"version 2", 0x20000, true, FALSE},
        {"version 0.9", 0xFFFF, false, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_state.version = c.version;
        m_state.wrapper = c.wrapper;
        m_state.closes = 0;
        EXPECT_EQ(OpenInkjet(), c.bound);
        EXPECT_EQ(m_info.IsOpen(), c.bound);
        // A refused wrapper connection is closed again.
        EXPECT_EQ(m_state.closes, !c.bound && c.wrapper ? 1 : 0);
        // Comes after the count is checked, so the closes compared above were made by Open itself.
        m_info.Close();
    }
}

TEST_F(PrinterInfoTest, APrinterWithoutTheLibraryIsNotHeld) {
    // This printer is in the catalog but the loader has no library for it; the next one is not in
    // the catalog at all.
    EXPECT_FALSE(m_info.Open("Plain", "Laser", "lpt", nullptr));
    EXPECT_FALSE(m_info.Open("No such printer", "", "", nullptr));
}

TEST_F(PrinterInfoTest, PortNameIsTheFirstOfThePrinterPorts) {
    // The record holds "usb:1,usb:2", which is cut at the comma.
    EXPECT_EQ(GetPrinterPortName("Inkjet 1"), CString("usb:1"));
    EXPECT_EQ(GetPrinterPortName("Plain"), CString("lpt"));
    EXPECT_TRUE(GetPrinterPortName("Nobody").IsEmpty());
}

TEST_F(PrinterInfoTest, RequestsAboutTheBindingItselfAreNotSent) {
    ASSERT_TRUE(OpenInkjet());
    // Drops what opening the driver recorded, so that an empty list proves the two calls below
    // sent nothing.
    m_state.requests.clear();
    DWORD value = 0;
    EXPECT_EQ(m_info.CallDriver(DUI_MODE_DEFAULT, DUI_ITEM_DEVMODE, &value, 4), 3);
    EXPECT_EQ(m_info.CallDriver(DUI_MODE_CURRENT, DUI_ITEM_VERSION, &value, 4), 3);
    EXPECT_TRUE(m_state.requests.empty());
}

TEST_F(PrinterInfoTest, DocumentPaperCodesAreTranslatedForTheDriver) {
    ASSERT_TRUE(OpenInkjet());
    m_state.translations = {{20, 20}};
    // The reply postcard has no driver paper: the user size is written, clamped.
    ASSERT_TRUE(m_info.SetPaper(259, DMORIENT_PORTRAIT, 1000, 1480));
    // Document code 259 is put to the driver as 20, and the answer 20 becomes dmPaperSize.
    EXPECT_EQ(m_state.translated, std::vector<DWORD>{20});
    EXPECT_EQ(m_info.GetDevMode()->dmPaperSize, 20);

    m_state.translated.clear();
    ASSERT_TRUE(m_info.SetPaper(DMPAPER_USER, DMORIENT_LANDSCAPE, 5000, 900));
    // DMPAPER_USER is written directly, without asking the driver for a translation.
    EXPECT_TRUE(m_state.translated.empty());
    const DEVMODE* dm = m_info.GetDevMode();
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_USER);
    // Width 5000 is cut to the maximum 3290 and length 900 raised to the minimum 1270.
    EXPECT_EQ(dm->dmPaperWidth, 3290);
    EXPECT_EQ(dm->dmPaperLength, 1270);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    // A DEVMODE member counts only when its bit in dmFields is set, so the setter has to set both.
    EXPECT_TRUE(dm->dmFields & DM_PAPERWIDTH);

    // A banner turns the sheet; a code the driver cannot translate becomes the user size.
    int orientation = DMORIENT_PORTRAIT;
    EXPECT_EQ(m_info.TranslatePaperCode(257, &orientation), DMPAPER_USER);
    EXPECT_EQ(orientation, DMORIENT_LANDSCAPE);
    // Code 257 was asked for as 54, which the translation table lacks; hence the fall back to the
    // user size.
    EXPECT_EQ(m_state.translated.back(), 54u);
}

TEST_F(PrinterInfoTest, SettersOfAHolderWithoutASettingsRecordWriteTheDriverDefaults) {
    m_state.devModeSize = 0; // the driver cannot hand out its record
    ASSERT_TRUE(OpenInkjet());
    ASSERT_EQ(m_info.GetDevMode(), nullptr);
    EXPECT_TRUE(m_info.SetCopies(3));
    EXPECT_TRUE(m_info.SetOrientation(DMORIENT_LANDSCAPE));
    // Fetched after both setters: the first creates the record, and the second must keep the
    // copies already in it.
    const DEVMODE* dm = m_info.GetDevMode();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmCopies, 3);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(dm->dmFields & DM_COPIES);
}

TEST_F(PrinterInfoTest, DriverChoicesAreListedAndSetByName) {
    m_state.codes[DUI_ITEM_MEDIA] = {1, 12, 3};
    // Names pair with codes by position, so "Photo" belongs to 12 and "Matte" to 3.
    m_state.names[DUI_ITEM_MEDIA] = {"Plain", "Photo", "Matte"};
    ASSERT_TRUE(OpenInkjet());
    // With no list control to fill, the call still makes the names available to the lookups below.
    m_info.FillMediaList(nullptr);
    EXPECT_EQ(m_info.GetMediaName(12), CString("Photo"));
    ASSERT_TRUE(m_info.SelectMedia("Matte"));
    EXPECT_EQ(m_state.current[DUI_ITEM_MEDIA], 3u);
    EXPECT_EQ(m_info.GetCurrentMedia(), CString("Matte"));
    // An unknown name is not an error: code 0 is written and the call succeeds.
    ASSERT_TRUE(m_info.SelectMedia("Unknown"));
    EXPECT_EQ(m_state.current[DUI_ITEM_MEDIA], 0u);
    EXPECT_EQ(CPrinterInfo::GetQualityName(2), SJ("標準"));
    EXPECT_TRUE(CPrinterInfo::GetQualityName(4).IsEmpty());
}

TEST(DevModeLayoutTest, WideAndBackKeepsNamesFieldsAndDriverBytes) {
    DevModeBlock dm = AllocDevModeBlock(sizeof(DEVMODE) + 6);
    std::strcpy(dm->dmDeviceName, SJ("プリンタ１").c_str());
    std::strcpy(dm->dmFormName, "A4");
    dm->dmSize = sizeof(DEVMODE);
    // dmSize and dmDriverExtra tell the converter where the driver's own bytes start and how many
    // follow.
    dm->dmDriverExtra = 6;
    dm->dmPaperSize = 257;
    dm->dmCopies = 3;
    dm->dmFields = DM_COPIES | DM_PAPERSIZE;
    std::memcpy(reinterpret_cast<char*>(dm.get()) + sizeof(DEVMODE), "driver", 6);

    DevModeBlockW wide = DevModeToWide(dm.get());
    ASSERT_TRUE(wide);
    // The device and form names hold 32 characters each, and one more byte per character adds 64.
    EXPECT_EQ(wide->dmSize, sizeof(DEVMODE) + 64);
    EXPECT_EQ(std::u16string(wide->dmDeviceName), u"プリンタ１");
    DevModeBlock back = DevModeToAnsi(wide.get());
    ASSERT_TRUE(back);
    // The whole block is compared, so the unused bytes behind the names must survive the round
    // trip as well.
    EXPECT_EQ(std::memcmp(back.get(), dm.get(), sizeof(DEVMODE) + 6), 0);
    EXPECT_FALSE(DevModeToWide(nullptr));
}

} // namespace
