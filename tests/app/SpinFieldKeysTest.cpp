// Every up-down control of the program's templates that has arrow keys but no buddy, in its
// dialog opened through the dialog's own code: a click on its arrow changes one field, and Up or
// Down in that field changes it just so, because the page alone writes the field at each step.
#include "dataparts/DataPartSheets.h"
#include "dataparts/VxQRcodeParts.h"
#include "imageadjust/BackgroundPageKinds.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/ResourceTables.h"
#include "resources/BackgroundPageTemplates.h"
#include "resources/DibBrightPageTemplate.h"
#include "resources/DibStylePageTemplate.h"
#include "resources/DibTransPageTemplate.h"
#include "resources/QRPageTemplate.h"
#include "shapes/VxBackGround.h"
#include "support/EveryDialogTemplate.h"
#include "support/MessageRecorder.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

using PageSteps = std::function<void(CWnd& page)>;
// Opens a template's dialog through its own code with values that can go up and down, runs the
// steps on the page shown and cancels.
using Opener = std::function<void(const PageSteps&)>;

// Shows the sheet through its own code, with the page in front, for the steps, and cancels.
void RunOnPage(CPropertySheet& sheet, CPropertyPage& page, const PageSteps& steps) {
    // The lambda runs while DoModal below is showing the sheet, so the steps work on live
    // controls. The answer object has to exist before DoModal is called and stay in scope until it
    // returns.
    SheetAnswer answer([&](CPropertySheet& shown) -> INT_PTR {
        shown.ShowWindow(SW_SHOW);
        // The page wanted need not be the one the sheet opens with, so it is brought to the front
        // before the steps look for controls on it.
        shown.SetActivePage(&page);
        steps(page);
        return IDCANCEL;
    });
    sheet.DoModal();
}

// The assertions return from this helper alone. If one fails, the steps never run, the caller's
// text lists stay empty and the control is also listed as having changed no field.
void OnImagePage(DibPage which, const ImageAdjustSettings& settings, const PageSteps& steps) {
    DibPageKinds kinds;
    CDIB picture;
    ASSERT_EQ(picture.Attach(dibtest::Make24(2, 1, {RGB(10, 20, 30), RGB(200, 150, 100)})), kDibOk);
    CDibSheet sheet("イメージ"_sj, 0);
    sheet.workSettings = settings;
    // The sheet keeps a pointer, not a copy. The picture is declared before the sheet and so is
    // destroyed after it.
    sheet.sourceImage = &picture;
    CPropertyPage* page = sheet.Page(which);
    ASSERT_NE(page, nullptr);
    RunOnPage(sheet, *page, steps);
}

// Each value has to leave room for a step both ways: one at the end of its range would stay put on
// one of the two arrows, and the test would count that as "no field". The line frame and the fade
// are switched on along with their values.
ImageAdjustSettings MidSettings() {
    ImageAdjustSettings s;
    s.lineFrameOn = 1;
    s.lineFrameWidth = 20;
    s.fadeOn = 1;
    s.fadeStrength = 50;
    s.brightness = 10;
    s.contrast = -10;
    s.gamma = 1.5;
    return s;
}

// The frame is switched on with a width of 20, which can step either way. As with the picture
// above, the sheet holds only a pointer to the part, which is declared first and outlives it.
void OnBackgroundFramePage(const PageSteps& steps) {
    BackgroundPageKinds kinds;
    CVxBackGround part;
    const DPoint corners[2] = {{-500, -300}, {500, 300}};
    part.SetPoints(corners, 2);
    part.m_frameOn = 1;
    part.m_frameBlock.width = 20;
    CBackGroundSheet sheet("背景の詳細設定"_sj, -1);
    sheet.backgroundPart = &part;
    CPropertyPage* page = sheet.Page(BackgroundPage::frame);
    ASSERT_NE(page, nullptr);
    RunOnPage(sheet, *page, steps);
}

void OnQRPage(const PageSteps& steps) {
    CVxQRcodeParts part;
    part.qrSettings.sizePreset = 3; // custom: the cell size is the user's
    SheetAnswer answer([&](CPropertySheet& shown) -> INT_PTR {
        shown.ShowWindow(SW_SHOW);
        // EditQRCodeInSheet makes the sheet itself, so there is no page pointer to pass in from
        // here. The steps take whichever page is active when the sheet is shown.
        steps(*shown.GetActivePage());
        return IDCANCEL;
    });
    EditQRCodeInSheet(part, {}, {}, nullptr);
}

// Keyed by template id. The map is built on the first call and returned by reference, because the
// test takes find() and end() from separate calls and iterators can only be compared within one
// map.
const std::map<int, Opener>& Openers() {
    static const std::map<int, Opener> openers = {
        {IDD_DIB_STYLE, [](const PageSteps& s) { OnImagePage(DibPage::style, MidSettings(), s); }},
        {IDD_DIB_TRANS, [](const PageSteps& s) { OnImagePage(DibPage::trans, MidSettings(), s); }},
        {IDD_DIB_BRIGHT,
         [](const PageSteps& s) { OnImagePage(DibPage::bright, MidSettings(), s); }},
        {IDD_BACKGROUND_FRAME_PAGE, OnBackgroundFramePage},
        {IDD_QR_PAGE, OnQRPage},
    };
    return openers;
}

// The page's edits and their texts, in its order.
std::vector<std::pair<CWnd*, std::string>> Fields(CWnd& page) {
    std::vector<std::pair<CWnd*, std::string>> fields;
    for (CWnd* w : AfxDialogControls(&page)) {
        // Only edits that are direct children of the page count; an edit nested inside another
        // control is passed over.
        if (dynamic_cast<CEdit*>(w) && w->GetParent() == &page) {
            CString text;
            w->GetWindowText(text);
            fields.emplace_back(w, cp932::ToUtf8(text.c_str()));
        }
    }
    return fields;
}

// Keeps the order of Fields, so the same index in two lists taken from one page means the same
// edit. The test relies on this to tell which field a click changed.
std::vector<std::string> Texts(CWnd& page) {
    std::vector<std::string> texts;
    for (const auto& field : Fields(page)) {
        texts.push_back(field.second);
    }
    return texts;
}

// The quotes make an empty field visible in a fault, and the trailing space separates the list
// from the words after it: "20" and an empty text give "20" "" and a space.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += "\"" + text + "\" ";
    }
    return joined;
}

// Finds the arrow by its object name, "up" or "down", among the children of the spin's widget and
// clicks its middle. If there is no such child, the assertion returns without a click and the
// caller sees no field changed.
void ClickArrow(CWnd& page, int spin, bool up) {
    QWidget* box = page.GetDlgItem(spin)->GetWidget();
    QWidget* arrow = box->findChild<QWidget*>(up ? "up" : "down");
    ASSERT_NE(arrow, nullptr);
    ClickWidgetAt(*arrow, QPointF(arrow->width() / 2.0, arrow->height() / 2.0));
}

// sendEvent delivers at once, unlike a posted event, so the key has been handled by the time this
// returns and the caller can read the texts straight away.
void Press(QWidget& target, int key) {
    target.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);
}

// Each direction opens the dialog twice from the same starting values: once to click the arrow and
// learn which field moves, once to press the key in that field. The two resulting lists of texts
// must be equal.
TEST(SpinFieldKeys, UpAndDownInTheFieldOfASpinWithoutABuddyChangeItAsItsArrowsDo) {
    MessageRecorder messages;
    std::vector<std::string> faults;
    int tried = 0;
    for (const DialogTemplate* t : EveryDialogTemplate()) {
        for (const DialogItemTemplate& item : t->items) {
            // The null test has to come first, since strcmp must not be given a null pointer.
            // Spins with UDS_AUTOBUDDY are left out, as are those without arrow keys.
            if (!item.className || std::strcmp(item.className, "msctls_updown32") != 0 ||
                !(item.style & UDS_ARROWKEYS) || (item.style & UDS_AUTOBUDDY)) {
                continue;
            }
            const std::string what = std::to_string(t->id) + " " + (t->caption ? t->caption : "") +
                                     ": spin " + std::to_string(item.id) + " ";
            const auto opener = Openers().find(t->id);
            // A template without an opener is a fault, not a skip, so a dialog that gains such a
            // spin fails here until it is added to Openers.
            if (opener == Openers().end()) {
                faults.push_back(what + "has no way here to open its dialog");
                continue;
            }
            for (const bool up : {true, false}) {
                const std::string arrow = up ? "up arrow " : "down arrow ";
                std::vector<std::string> before;
                std::vector<std::string> clicked;
                // Holds -1 while no field has changed, the field's index after one change, and -2
                // from the second change on. If fields 0 and 2 differ, it goes from -1 to 0 to -2,
                // and a further change leaves it at -2.
                int changed = -1;
                int field = 0;
                opener->second([&](CWnd& page) {
                    before = Texts(page);
                    ClickArrow(page, item.id, up);
                    clicked = Texts(page);
                    for (size_t i = 0; i < before.size() && i < clicked.size(); ++i) {
                        if (before[i] != clicked[i]) {
                            changed = changed == -1 ? static_cast<int>(i) : -2;
                            // The control id is kept, not the window pointer, because this dialog
                            // is closed before the key is tried in a newly opened one.
                            field = Fields(page)[i].first->GetDlgCtrlID();
                        }
                    }
                });
                if (changed < 0) {
                    faults.push_back(what + "its " + arrow + "changed " +
                                     (changed == -1 ? "no field" : "several fields") + ": " +
                                     Joined(before) + "to " + Joined(clicked));
                    continue;
                }
                // Counted once for each direction, and only where the click changed exactly one
                // field. The seven controls named at the end therefore give 7 x 2 = 14.
                ++tried;
                std::vector<std::string> keyed;
                opener->second([&](CWnd& page) {
                    Press(*page.GetDlgItem(field)->GetWidget(), up ? Qt::Key_Up : Qt::Key_Down);
                    keyed = Texts(page);
                });
                // All the edits are compared, not just the one with the focus, so a key that also
                // moves another field, or steps twice, is a fault.
                if (keyed != clicked) {
                    faults.push_back(what + (up ? "Up" : "Down") + " in edit " +
                                     std::to_string(field) + " left " + Joined(keyed) + "; its " +
                                     arrow + Joined(clicked));
                }
            }
        }
    }
    // The image sheet's width, fade, brightness, contrast and gamma, the background's frame
    // width and the QR code's cell size, both ways.
    EXPECT_GE(tried, 14);
    EXPECT_TRUE(messages.texts.empty());
    // The faults are gathered into one failure text, so a single run names every control that
    // differs.
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
}

} // namespace
