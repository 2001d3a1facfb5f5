// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the quick-style picker with the shipped presets and three user styles, one of them
// chosen, is photographed there. Skipped otherwise.
#include "controls/DecoSelect.h"
#include "platform/base/CodePage.h"
#include "platform/ui/WindowStyles.h"
#include "text/TextStyleLibrary.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace {

void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

class PhotographedPicker : public CDecoSelect {
public:
    using CDecoSelect::CDecoSelect;
    const char* dir = nullptr;
    bool saved = false;

protected:
    void RunModalLoop() override {
        ShowWindow(SW_SHOW);
        const CRect cell = MyGrid().CellRect(0, 1);
        SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.left + 10, cell.top + 10));
        Settle();
        saved =
            GetWidget()->grab().save(QString::fromStdString(std::string(dir) + "/deco-select.png"));
        EndDialog(IDCANCEL);
    }
};

TEST(DecoSelectScreenshot, BothGrids) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    TextStyleLibrary presets;
    ASSERT_EQ(
        presets.LoadFile((std::string(VX_DATA_DIR) + "/" + TextStyleLibrary::kFileName).c_str()),
        1);
    ASSERT_GE(presets.GetCount(), 6);
    TextStyleLibrary mine;
    for (int i : {0, 3, 7}) {
        mine.Add(SJ("わたしの") + presets.GetName(i), *presets.GetStyle(i));
    }
    PhotographedPicker picker(nullptr);
    picker.dir = dir;
    picker.m_pQuickStyles = &presets;
    picker.m_pMyStyles = &mine;
    picker.DoModal();
    EXPECT_TRUE(picker.saved);
}

} // namespace
