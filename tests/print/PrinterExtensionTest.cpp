/*
 * Checks how CPrinterExtension opens a driver extension and writes paper, media and banner
 * settings, with a fake driver library in place of a real one. The fixture swaps in a loader that
 * hands out a FakeExtension over the shared m_state. A test describes the driver's answers in
 * m_state, opens the roll printer, calls the extension and reads the results back from m_state.
 * The earlier loader has to be restored after each test, because the replacement captures the
 * fixture.
 */
#include "print/PrinterExtension.h"

#include "FakePrinterDrivers.h"
#include "support/FakePrinterCatalog.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

class PrinterExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_printer = &m_catalog.Add("Roll 1", "Epson Roll Model", "usb:3");
        m_catalog.Add("Other", "Canon Model", "usb:4");
        m_previous = AfxSetPrinterExtensionLoader([this](const CString&) {
            return std::unique_ptr<PrinterExtensionLibrary>(new FakeExtension(m_state));
        });
        m_dm = MakeDevMode();
    }
    void TearDown() override { AfxSetPrinterExtensionLoader(m_previous); }

    BOOL OpenRoll() { return m_ext.Open("Roll 1", "", "usb:3", m_dm.get()); }
    // Driver papers of width 2100 in the given order, with the papers the extension names.
    void DriverPapers(std::vector<PrinterPaper> papers) {
        // The record's papers are replaced, but the codes below are appended, so a test that calls
        // this twice must reset m_state first.
        m_printer->papers = papers;
        for (const PrinterPaper& p : papers) {
            m_state.paperCodes.push_back(p.code);
            m_state.paperNames[p.code] = p.name.c_str();
        }
    }

    FakePrinterCatalog m_catalog;
    PrinterRecord* m_printer = nullptr;
    FakeExtensionState m_state;
    PrinterExtensionLoader m_previous;
    DevModeBlock m_dm;
    // Declared last and so destroyed first, while the state its library works on still exists.
    CPrinterExtension m_ext;
};

TEST_F(PrinterExtensionTest, OpensOnlyTheFamilyDriverThatAnswersItsLevel) {
    EXPECT_TRUE(OpenRoll()); // "Epson" in mixed case qualifies
    EXPECT_FALSE(m_ext.Open("Other", "", "usb:4", m_dm.get()));
    EXPECT_FALSE(m_ext.Open("Roll 1", "", "usb:3", nullptr));
    m_state.driverInfo = 0x31;
    EXPECT_FALSE(OpenRoll());
    // Back to the accepted value, so that the next refusal can come from the command level alone.
    m_state.driverInfo = 0x30;
    m_state.commandLevel = 4;
    EXPECT_FALSE(OpenRoll());
    // A refused Open also ends the connection that the first call had made.
    EXPECT_FALSE(m_ext.IsOpen());
}

TEST_F(PrinterExtensionTest, BannerPaperIsTheDriverPaperOfItsWidth) {
    struct Case {
        const char* name;
        std::vector<PrinterPaper> papers;
        WORD selected;
        int reopenings;
    } cases[] = {
        {"a user size before A4 gives A4",
         {{770, "User 770", {2100, 5000}}, {9, "A4", {2100, 2970}}},
         9,
         0},
        {"the user size alone is taken through a new connection",
         {{770, "User 770", {2100, 5000}}, {8, "A3", {2970, 4200}}},
         770,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the paper codes and write records of the case before, which would otherwise add
        // up.
        m_state = FakeExtensionState{};
        m_state.paper = 8;
        DriverPapers(c.papers);
        ASSERT_TRUE(OpenRoll());
        // Taken after OpenRoll, so the difference below counts just the connections SetPaper
        // makes.
        const int opens = m_state.opens;
        ASSERT_TRUE(m_ext.SetPaper(257, 1, 2100, 9000));
        EXPECT_EQ(m_state.opens - opens, c.reopenings);
        if (c.reopenings == 0) {
            ASSERT_EQ(m_state.paperWrites.size(), 1u);
            EXPECT_EQ(m_state.paperWrites[0][2], c.selected);
        }
    }
}

TEST_F(PrinterExtensionTest, AUserSizeIsClampedIntoTheDriverRange) {
    DriverPapers({{DMPAPER_USER, "User", {0, 0}}});
    ASSERT_TRUE(OpenRoll());
    ASSERT_TRUE(m_ext.SetPaper(DMPAPER_USER, 2, 5000, 30000));
    ASSERT_EQ(m_state.paperWrites.size(), 1u);
    // Width 5000 comes down to 3290 and length 30000 passes unchanged; 256 is DMPAPER_USER.
    EXPECT_EQ(m_state.paperWrites[0], (std::vector<WORD>{3290, 30000, 256, 0}));
    EXPECT_EQ(m_state.orientation, 2);
}

TEST_F(PrinterExtensionTest, MediaRecheckWithoutTheMediaModeFails) {
    ASSERT_TRUE(OpenRoll());
    // Set to TRUE first, so the FALSE found afterwards must come from the failed recheck.
    m_ext.fastQualityAllowed = TRUE;
    m_state.media[0] = 0;
    EXPECT_FALSE(m_ext.SetMediaType(-1));
    EXPECT_FALSE(m_ext.fastQualityAllowed);
    // A media code switches the mode on and learns whether fast quality stays.
    m_state.fastAccepted = false;
    EXPECT_TRUE(m_ext.SetMediaType(12));
    EXPECT_FALSE(m_ext.fastQualityAllowed);
    EXPECT_EQ(m_state.media[0], 1);
    EXPECT_EQ(m_state.media[1], 1); // the quality it had
    EXPECT_EQ(m_state.media[2], 12);
}

TEST_F(PrinterExtensionTest, BannerWithoutTheDriverFlagChangesNothing) {
    ASSERT_TRUE(OpenRoll());
    m_state.bannerRange = 8;
    EXPECT_TRUE(m_ext.EnableBanner());
    EXPECT_EQ(m_state.bannerFlags, 0u);
    // Of 0x64 the bits 4 and 0x20 reach the driver's flags and 0x40 is dropped.
    m_state.bannerRange = 4 | 0x20 | 0x40;
    EXPECT_TRUE(m_ext.EnableBanner());
    EXPECT_EQ(m_state.bannerFlags, 4u | 0x20u);
}

TEST_F(PrinterExtensionTest, RollPaperSourceMakesABannerPrinter) {
    m_state.sourceCodes = {7, 257};
    m_state.sourceNames = {{7, "Auto"}, {257, "Roll"}};
    ASSERT_TRUE(OpenRoll());
    EXPECT_TRUE(m_ext.HasRollPaperSource());
    // Changed without reopening: the answer must follow the driver's present source list.
    m_state.sourceCodes = {7};
    EXPECT_FALSE(m_ext.HasRollPaperSource());
}

} // namespace
