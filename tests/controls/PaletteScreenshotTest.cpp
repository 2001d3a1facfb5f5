// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the colour picker open below a colour button with white as the current colour, and
// the palette editor, are photographed there. Skipped otherwise.
#include "controls/ColorButton.h"
#include "controls/ColourTable.h"
#include "controls/PaletteConfigDlg.h"
#include "controls/PaletteDialog.h"
#include "platform/ui/WindowStyles.h"
#include "resources/PaletteResources.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace {

// Makes twenty passes because handling one event can post another, such as a layout request that
// leads to a repaint. A single pass could leave the window half drawn.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

bool Save(CWnd& wnd, const char* dir, const char* name) {
    return wnd.GetWidget()->grab().save(QString::fromStdString(std::string(dir) + "/" + name));
}

class PhotographedPicker : public CPaletteDialog {
public:
    using CPaletteDialog::CPaletteDialog;
    // Must be set before DoModal, because RunModalLoop builds the file path from it and a null
    // pointer can't become a std::string.
    const char* dir = nullptr;
    bool saved = false;

protected:
    // Takes the place of the waiting loop, so DoModal returns without a user. The picture has to
    // be taken here, while the dialog is still open; EndDialog then closes it as cancelled.
    void RunModalLoop() override {
        ShowWindow(SW_SHOW);
        Settle();
        saved = Save(*this, dir, "palette-popup.png");
        EndDialog(IDCANCEL);
    }
};

TEST(PaletteScreenshot, PickerAndEditor) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    // An empty variable counts as unset; joined with the slash in Save it would name the root
    // folder.
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ResetColourTable();
    CWnd owner;
    ASSERT_TRUE(
        owner.Create(nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(40, 40, 240, 100), nullptr, 1));
    CColorButton button;
    ASSERT_TRUE(
        button.Create("", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 34), &owner, 2));
    button.m_color = RGB(255, 255, 255);
    Settle();
    PhotographedPicker picker(&button);
    picker.dir = dir;
    picker.m_color = RGB(255, 255, 255);
    picker.DoModal();
    EXPECT_TRUE(picker.saved);

    CPaletteConfigDlg editor;
    ASSERT_TRUE(editor.Create(IDD_PALETTE_CONFIG));
    editor.ShowWindow(SW_SHOW);
    Settle();
    EXPECT_TRUE(Save(editor, dir, "palette-editor.png"));
    editor.DestroyWindow();
    // The button goes before the owner, since it is the owner's child.
    button.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
