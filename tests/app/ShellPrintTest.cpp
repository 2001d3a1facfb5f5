// Printing from the command line: -p prints a design on the default printer and -pt on the
// printer named, without a window and without the print dialog, and the run then ends; its
// exit status says whether the design printed. A design that cannot be read or a printer that
// cannot be opened is told and ends the run with a failure.
#include "AppFixture.h"
#include "calendar/Holiday.h"
#include "support/ScopedEnv.h"
#include "view/PrintJobSupport.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ShellPrint : public AppFixture {
protected:
    // A copy of a design among the test's files, under a name its print job carries.
    std::string Design(const char* fixture, const std::string& name) {
        const std::string path = m_root / (name + ".zn5");
        std::filesystem::copy_file(std::string(VX_FIXTURES_DIR) + "/browser/designs/" + fixture,
                                   path);
        return path;
    }
    // Starts with the arguments; the run must end at once, without a window left.
    int Run(std::vector<CString> args) {
        EXPECT_FALSE(Start(std::move(args)));
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        return m_app->ExitInstance();
    }
};

TEST_F(ShellPrint, UnreadableDesignOrMissingPrinterIsToldAndFails) {
    EXPECT_NE(Run({"-p", CString((m_root / "nothing-here.zn5").c_str())}), 0);
    EXPECT_FALSE(m_messages.empty());

    m_messages.clear();
    EXPECT_NE(Run({"-p", CString(Design("途中で切れた.zn5", "cut").c_str())}), 0);
    EXPECT_FALSE(m_messages.empty());

    m_messages.clear();
    const std::string design = Design("名刺10面.zn5", "cards");
    EXPECT_NE(Run({"-pt", CString(design.c_str()), "No-Such-Printer-Here"}), 0);
    EXPECT_TRUE(Said("印刷ジョブを開始できませんでした。"));

    // The print came after the calendars' holidays were read, though it failed.
    LoadHolidayFile((m_root / "no-holidays.ini").c_str());
    CString name;
    ASSERT_EQ(CHoliday().GetHolidayName(2026, 1, 1, name), 0);
    m_messages.clear();
    EXPECT_NE(Run({"-pt", CString(design.c_str()), "No-Such-Printer-Here"}), 0);
    EXPECT_EQ(CHoliday().GetHolidayName(2026, 1, 1, name), 1);

    // A print to a printer without its name names none.
    m_messages.clear();
    EXPECT_NE(Run({"-pt", CString(design.c_str())}), 0);
    EXPECT_TRUE(Said("印刷ジョブを開始できませんでした。"));
}

class ShellPrintQueue : public ShellPrint {
protected:
    void SetUp() override {
        if (!PdfQueue::Present()) {
            GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
        }
        m_printer.Take(m_printers);
    }
    void TearDown() override { m_printer.Restore(); }
    std::string JobName(const char* what) const {
        return std::string("vx-shell-") + what + "-" + std::to_string(getpid());
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    PdfQueue m_queue;
};

TEST_F(ShellPrintQueue, DesignPrintsThroughTheNamedAndTheDefaultPrinter) {
    const std::string named = JobName("named");
    m_queue.Aim();
    EXPECT_EQ(Run({"-pt", CString(Design("名刺10面.zn5", named).c_str()),
                   CString(std::getenv("VX_CUPS_QUEUE"))}),
              0);
    EXPECT_TRUE(m_messages.empty());
    std::vector<std::string> printed = m_queue.Printed(named, 1);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(PdfPages(printed[0]), 1);

    // The application's printer is the queue: -p prints there.
    const std::string plain = JobName("default");
    EXPECT_EQ(Run({"-p", CString(Design("名刺10面.zn5", plain).c_str())}), 0);
    EXPECT_TRUE(m_messages.empty());
    printed = m_queue.Printed(plain, 1);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(PdfPages(printed[0]), 1);
}

} // namespace
