// Up and Down in the field an up-down control with UDS_ARROWKEYS stands beside step it as a click
// on its arrow does: through its buddy, or, without one, through the edit before it whose text
// the dialog writes at each step. Other fields and controls keep their keys.
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "support/PointerClick.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace {

// These tests show a dialog of edits, spins and a slider, and compare what an arrow key in a field
// does with what a click on a spin's arrow does. For a case that names a spin, the click is made
// first in one dialog and its result kept, then a fresh dialog gets the key, so both start from
// the same state. Now() gathers that state into a Seen value, which can be compared and printed as
// one thing. The ids are consecutive on purpose: OnStep takes the field to be one below the spin's
// id, and the message map covers them as a range.
enum : int {
    kDialogId = 9441,
    kWidthEdit = 1001,
    kWidthSpin,
    kAfterEdit,
    kPlainEdit,
    kPlainSpin,
    kOffEdit,
    kOffSpin,
    kSlider,
    kSliderSpin,
    kBuddyEdit,
    kBuddySpin,
};

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kKeysSpin = UDS_ARROWKEYS | WS_VISIBLE;
// The order of the items is part of the test: kWidthEdit stands just before kWidthSpin and
// kAfterEdit just after it, which is the only difference between the field that must step the spin
// and the one that must not. UDS_AUTOBUDDY likewise takes the window before the spin, here
// kBuddyEdit.
const DialogItemTemplate kItems[] = {
    {kWidthEdit, "EDIT", "5", kEdit, 7, 7, 30, 13},
    {kWidthSpin, "msctls_updown32", "", kKeysSpin, 37, 7, 10, 13},
    {kAfterEdit, "EDIT", "5", kEdit, 60, 7, 30, 13},
    {kPlainEdit, "EDIT", "5", kEdit, 7, 25, 30, 13},
    {kPlainSpin, "msctls_updown32", "", WS_VISIBLE, 37, 25, 10, 13},
    {kOffEdit, "EDIT", "5", kEdit, 7, 43, 30, 13},
    {kOffSpin, "msctls_updown32", "", kKeysSpin, 37, 43, 10, 13},
    {kSlider, "msctls_trackbar32", "", TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE, 7, 61, 60, 20},
    {kSliderSpin, "msctls_updown32", "", kKeysSpin, 70, 61, 10, 13},
    {kBuddyEdit, "EDIT", "", kEdit, 7, 85, 30, 13},
    {kBuddySpin, "msctls_updown32", "",
     UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE, 37, 85, 10, 13},
};
const DialogTemplate kDialog = {
    kDialogId, WS_POPUP | WS_CAPTION, "太さ", "ＭＳ Ｐゴシック", 9, 0, 0, 100, 104, kItems};

// Now() reads the spins and edits in the order of these two lists, so a printed Seen is read by
// position: the first text belongs to kWidthEdit, the last to kBuddyEdit.
constexpr int kSpins[] = {kWidthSpin, kPlainSpin, kOffSpin, kSliderSpin, kBuddySpin};
constexpr int kEdits[] = {kWidthEdit, kAfterEdit, kPlainEdit, kOffEdit, kBuddyEdit};

// Steps the field before a spin itself, as the program's pages do for a spin without a buddy.
class StepsDialog : public CDialog {
public:
    StepsDialog() : CDialog(kDialogId) {}
    std::vector<std::string> log;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Position 5 in a range of 0 to 10 leaves room to step either way; at an end, a step could
        // change nothing and the comparison would prove less.
        for (const int id : kSpins) {
            auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(id));
            spin->SetRange32(0, 10);
            spin->SetPos(5);
        }
        GetDlgItem(kOffSpin)->EnableWindow(FALSE);
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(kSlider));
        slider->SetRange(0, 10);
        slider->SetPos(5);
        return TRUE;
    }

protected:
    // The delta is added to the number in the field: a delta of 1 from kWidthSpin (1002) turns the
    // "5" in kWidthEdit (1001) into "6". The zero result lets the spin go on to change its own
    // position.
    afx_msg void OnStep(UINT id, NMHDR* hdr, LRESULT* result) {
        const auto* step = reinterpret_cast<const NMUPDOWN*>(hdr);
        log.push_back(std::to_string(id) + " " + std::to_string(step->iDelta));
        // For kSliderSpin the id below is the slider, so the cast gives null and the step is only
        // logged. kBuddySpin is left out because UDS_SETBUDDYINT already makes the control write
        // its buddy's text.
        auto* field = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(id) - 1));
        if (field && id != kBuddySpin) {
            CString text;
            field->GetWindowText(text);
            text.Format("%d", std::atoi(text) + step->iDelta);
            field->SetWindowText(text);
        }
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The range runs from 1001 to 1011 and so takes in the ids of edits and the slider too, which do
// no harm here because UDN_DELTAPOS comes from up-down controls.
BEGIN_MESSAGE_MAP(StepsDialog, CDialog)
ON_NOTIFY_RANGE(UDN_DELTAPOS, kWidthEdit, kBuddySpin, OnStep)
END_MESSAGE_MAP()

// What a key or a click changed: the dialog's log, the fields' texts and the spins' positions.
struct Seen {
    std::vector<std::string> log;
    std::vector<std::string> texts;
    std::vector<int> positions;
    bool operator==(const Seen&) const = default;
};

// GoogleTest uses this operator to print both values when a comparison of two Seen values fails.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    for (const std::string& entry : seen.log) {
        out << "[" << entry << "] ";
    }
    for (const std::string& text : seen.texts) {
        out << "\"" << text << "\" ";
    }
    for (const int position : seen.positions) {
        out << position << " ";
    }
    return out;
}

class SpinKeyFieldTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDialogTemplate(kDialog); }

    // A fresh dialog, shown.
    void Open() {
        // A case may open two dialogs, one for the click and one for the key, so the previous one
        // has to go first.
        Close();
        m_dialog = std::make_unique<StepsDialog>();
        ASSERT_TRUE(m_dialog->Create(kDialogId));
        m_dialog->ShowWindow(SW_SHOW);
        QCoreApplication::processEvents();
        // Anything logged while the dialog was built and shown is dropped, so the log holds only
        // what the key or click causes.
        m_dialog->log.clear();
    }
    void Close() {
        if (m_dialog) {
            m_dialog->DestroyWindow();
            m_dialog.reset();
            // Objects waiting for deleteLater are destroyed here, not at some later turn of the
            // event loop, so no widget of the old dialog lingers into the next one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void TearDown() override { Close(); }

    Seen Now() const {
        Seen seen{m_dialog->log, {}, {}};
        for (const int id : kEdits) {
            CString text;
            m_dialog->GetDlgItemText(id, text);
            seen.texts.emplace_back(text.c_str());
        }
        for (const int id : kSpins) {
            seen.positions.push_back(
                static_cast<CSpinButtonCtrl*>(m_dialog->GetDlgItem(id))->GetPos());
        }
        return seen;
    }
    // The events are sent straight to the widget and handled before sendEvent returns, so the
    // caller can read the result at once.
    void Press(int id, int key) const {
        QWidget* target = m_dialog->GetDlgItem(id)->GetWidget();
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    void ClickArrow(int spin, bool up) const {
        QWidget* box = m_dialog->GetDlgItem(spin)->GetWidget();
        // The lookup depends on the spin's buttons carrying the object names "up" and "down". If
        // they are renamed, the assertion below fails and ends only this helper, not the calling
        // test.
        auto* arrow = box->findChild<QToolButton*>(up ? "up" : "down");
        ASSERT_NE(arrow, nullptr);
        ClickWidgetAt(*arrow, QPointF(arrow->width() / 2.0, arrow->height() / 2.0));
    }
    int SliderPos() const {
        return static_cast<CSliderCtrl*>(m_dialog->GetDlgItem(kSlider))->GetPos();
    }

    std::unique_ptr<StepsDialog> m_dialog;
};

TEST_F(SpinKeyFieldTest, UpAndDownInItsFieldStepASpinAsItsArrowsDo) {
    const struct {
        const char* what;
        int field;
        int key;
        int stepped; // the spin whose arrow the key stands for, or 0 for none
    } cases[] = {
        {"Up in the edit before a spin without a buddy", kWidthEdit, Qt::Key_Up, kWidthSpin},
        {"Down in the edit before a spin without a buddy", kWidthEdit, Qt::Key_Down, kWidthSpin},
        {"Up in its buddy", kBuddyEdit, Qt::Key_Up, kBuddySpin},
        {"Down in its buddy", kBuddyEdit, Qt::Key_Down, kBuddySpin},
        {"Up in the edit after a spin", kAfterEdit, Qt::Key_Up, 0},
        {"Up beside a spin without UDS_ARROWKEYS", kPlainEdit, Qt::Key_Up, 0},
        {"Down beside a disabled spin", kOffEdit, Qt::Key_Down, 0},
        {"Up in a slider before a spin", kSlider, Qt::Key_Up, 0},
    };
    for (const auto& c : cases) {
        const bool up = c.key == Qt::Key_Up;
        Open();
        const Seen before = Now();
        const int sliderBefore = SliderPos();
        Seen expected = before;
        if (c.stepped) {
            ClickArrow(c.stepped, up);
            expected = Now();
            // Without this check a click that did nothing would make the expected state equal to
            // the untouched one, and a key that did nothing would pass too.
            EXPECT_NE(expected, before) << c.what << ": the click on the arrow changed nothing";
            Open();
        }
        Press(c.field, c.key);
        EXPECT_EQ(Now(), expected) << c.what;
        if (c.field == kSlider) {
            // The slider's position is not part of Seen, so it is compared on its own: the spin
            // beside it must stay put while the slider itself moves.
            EXPECT_NE(SliderPos(), sliderBefore) << c.what << ": the slider lost its key";
        }
    }
}

} // namespace
