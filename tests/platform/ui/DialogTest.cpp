// A dialog built from a template table: controls by id, dialog-unit placement, data exchange
// both ways, a refused range with its message, handlers per notification, an up-down that
// drives its buddy edit, a child dialog lying inside it.
#include "platform/ui/Dialog.h"

#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

namespace {

// The template, the data exchange, the message map and the tests all find a control by these ids.
// CheckRadioButton receives kRadioNormal and kRadioFine as the ends of a range, so the two must
// stay in ascending order with no unrelated button id between them.
enum : int {
    kDialogId = 9422,
    kUndoEdit = 1210,
    kUndoSpin = 1212,
    kNameEdit = 1143,
    kPrintCheck = 1276,
    kRadioNormal = 1625,
    kRadioFine = 1626,
    kKindCombo = 1300,
    kInfoText = 1629,
};

// Row order matters. UDS_AUTOBUDDY picks the control just before the up-down, so kUndoSpin has to
// follow kUndoEdit directly. WS_GROUP on kRadioNormal opens the radio group and WS_GROUP on
// kKindCombo closes it.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "取り消しの回数", SS_LEFT | WS_VISIBLE, 7, 9, 60, 8},
    {kUndoEdit, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 70, 7, 40, 14},
    {kUndoSpin, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE, 110, 7, 10, 14},
    {IDC_STATIC, "STATIC", "フォルダ", SS_LEFT | WS_VISIBLE, 7, 27, 60, 8},
    {kNameEdit, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 70, 25, 120, 14},
    {kPrintCheck, "BUTTON", "印刷時に用紙のチェックをする",
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 45, 180, 10},
    {IDC_STATIC, "BUTTON", "印刷方法", BS_GROUPBOX | WS_VISIBLE, 7, 58, 180, 40},
    {kRadioNormal, "BUTTON", "通常印刷", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE,
     14, 70, 80, 10},
    {kRadioFine, "BUTTON", "高精細印刷", BS_AUTORADIOBUTTON | WS_VISIBLE, 14, 82, 80, 10},
    {kKindCombo, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE | WS_GROUP,
     7, 104, 100, 60},
    {kInfoText, "STATIC", "標準的なパフォーマンスで印刷します", SS_LEFT | WS_VISIBLE, 7, 122, 180,
     16},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 83, 144, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 137, 144, 50, 14},
};
// The font, its size 9 and the width 194 are repeated as literals in the placement test, so change
// them together.
const DialogTemplate kDialog = {kDialogId,  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "環境設定", "ＭＳ Ｐゴシック",
                                9,          0,
                                0,          194,
                                165,        kItems};

// A strip of controls placed inside another dialog, as an editor panel is.
enum : int { kChildId = 9423, kChildEdit = 1001 };
const DialogItemTemplate kChildItems[] = {
    {kChildEdit, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 4, 4, 60, 14},
};
// WS_CHILD without WS_POPUP or a caption is what lets this dialog be placed within a parent.
const DialogTemplate kChild = {
    kChildId, DS_CONTROL | WS_CHILD, "", "ＭＳ Ｐゴシック", 9, 0, 0, 70, 22, kChildItems};

// The member defaults are the values the first transfer shows, and each differs from an empty or
// zero state, so a control that was never filled is noticed.
class SettingsDialog : public CDialog {
public:
    SettingsDialog() : CDialog(kDialogId) {}

    int m_nUndo = 3;
    CString m_strFolder;
    int m_bPrintCheck = 1;
    int m_nResolution = 1;
    int m_nKind = 2;
    std::vector<std::string> m_log;
    // Nonzero makes OnDelta turn down the step the up-down proposes.
    BOOL m_bRefuseSpin = FALSE;

    // The strings must be in the combo before the base call, because that call moves the members
    // into the controls. With m_nKind at 2, the selection needs all three entries to exist.
    BOOL OnInitDialog() override {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(kKindCombo));
        for (const char* s : {"A", "B", "C"}) {
            combo->AddString(s);
        }
        // This range is narrower than the 0 to 16 accepted by the data exchange: 0 can be typed
        // and saved, but the arrows work between 1 and 16.
        static_cast<CSpinButtonCtrl*>(GetDlgItem(kUndoSpin))->SetRange(1, 16);
        return CDialog::OnInitDialog();
    }

protected:
    // The same list runs in both directions, controls to members for UpdateData(TRUE) and members
    // to controls when the dialog opens. Each DDV line stands right after the DDX line of its
    // value, so that a refusal refers to the control just exchanged.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kUndoEdit, m_nUndo);
        DDV_MinMaxInt(pDX, m_nUndo, 0, 16);
        DDX_Text(pDX, kNameEdit, m_strFolder);
        // The limit counts bytes in the program's code page, not characters: five full-width
        // characters make 10 and are refused, eight half-width kana make 8 and pass.
        DDV_MaxChars(pDX, m_strFolder, 8);
        DDX_Check(pDX, kPrintCheck, m_bPrintCheck);
        // Names only the first button of the group; the member holds a zero-based index, 0 for
        // kRadioNormal and 1 for kRadioFine.
        DDX_Radio(pDX, kRadioNormal, m_nResolution);
        DDX_CBIndex(pDX, kKindCombo, m_nKind);
    }
    afx_msg void OnPrintCheck() { m_log.push_back("clicked"); }
    afx_msg void OnUndoChange() { m_log.push_back("changed"); }
    afx_msg void OnKind() { m_log.push_back("kind"); }
    // Runs before the step is carried out: iPos is the present position and iDelta the proposed
    // change, so a step up from 5 logs "delta 5 1". A nonzero result cancels the step.
    afx_msg void OnDelta(NMHDR* hdr, LRESULT* result) {
        auto* ud = reinterpret_cast<NMUPDOWN*>(hdr);
        m_log.push_back("delta " + std::to_string(ud->iPos) + " " + std::to_string(ud->iDelta));
        *result = m_bRefuseSpin;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
ON_BN_CLICKED(kPrintCheck, OnPrintCheck)
ON_EN_CHANGE(kUndoEdit, OnUndoChange)
ON_CBN_SELCHANGE(kKindCombo, OnKind)
ON_NOTIFY(UDN_DELTAPOS, kUndoSpin, OnDelta)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
protected:
    // The template is registered first because Create looks it up by id. The answerer is also in
    // place before Create, so a message is recorded and answered with IDOK instead of waiting for
    // a user.
    void SetUp() override {
        RegisterDialogTemplate(kDialog);
        m_oldAnswerer = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            m_messages.push_back(r.text);
            return IDOK;
        });
        ASSERT_TRUE(m_dialog.Create(kDialogId));
        // Drops whatever creation itself logged, so a test sees just the notifications it causes.
        m_dialog.m_log.clear();
    }
    // The answerer captures the fixture, so the old one must be back before the fixture goes away.
    // No event loop runs between tests, hence the explicit delivery of deferred deletes at the
    // end.
    void TearDown() override {
        m_dialog.DestroyWindow();
        AfxSetMessageBoxAnswerer(m_oldAnswerer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Text(int id) {
        CString s;
        m_dialog.GetDlgItemText(id, s);
        return s;
    }

    SettingsDialog m_dialog;
    std::vector<CString> m_messages;
    MessageBoxAnswerer m_oldAnswerer;
};

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
    const CSize base = m_dialog.GetBaseUnits();
    EXPECT_EQ(base, AfxDialogBaseUnits("ＭＳ Ｐゴシック", 9));
    EXPECT_GT(base.cx, 2);
    QWidget* edit = m_dialog.GetDlgItem(kNameEdit)->GetWidget();
    EXPECT_EQ(edit->x(), MulDiv(70, base.cx, 4));
    EXPECT_EQ(edit->y(), MulDiv(25, base.cy, 8));
    // 190 is the right edge, 70 + 120, and the width is the distance between the two converted
    // edges. With a base width of 6 that is 285 - 105 = 180.
    EXPECT_EQ(edit->width(), MulDiv(190, base.cx, 4) - MulDiv(70, base.cx, 4));
    EXPECT_EQ(m_dialog.GetWidget()->width(), MulDiv(194, base.cx, 4));
    EXPECT_EQ(m_dialog.GetDlgItem(9999), nullptr);
}

TEST_F(DialogTest, DataGoesToTheControlsAndBack) {
    EXPECT_STREQ(Text(kUndoEdit), "3");
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kPrintCheck), 1u);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kRadioFine), 1u);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kRadioNormal), 0u);
    EXPECT_EQ(static_cast<CComboBox*>(m_dialog.GetDlgItem(kKindCombo))->GetCurSel(), 2);

    // Blanks around a number are accepted and the value is read as 12.
    m_dialog.SetDlgItemText(kUndoEdit, " 12 ");
    m_dialog.SetDlgItemText(kNameEdit, SJ("ﾌｫﾙﾀﾞ"));
    m_dialog.CheckDlgButton(kPrintCheck, 0);
    m_dialog.CheckRadioButton(kRadioNormal, kRadioFine, kRadioNormal);
    static_cast<CComboBox*>(m_dialog.GetDlgItem(kKindCombo))->SetCurSel(0);
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(m_dialog.m_nUndo, 12);
    EXPECT_EQ(m_dialog.m_strFolder, SJ("ﾌｫﾙﾀﾞ"));
    EXPECT_EQ(m_dialog.m_bPrintCheck, 0);
    EXPECT_EQ(m_dialog.m_nResolution, 0);
    EXPECT_EQ(m_dialog.m_nKind, 0);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DialogTest, RefusedValuesNameTheAllowedRangeAndKeepTheDialogOpen) {
    const struct {
        int id;
        const char* text; // UTF-8
        const char* message;
    } cases[] = {
        {kUndoEdit, "17", "0 から 16 までの整数を入力してください。"},
        {kUndoEdit, "-1", "0 から 16 までの整数を入力してください。"},
        {kUndoEdit, "3x", "整数を入力してください。"},
        {kUndoEdit, "", "整数を入力してください。"},
        {kNameEdit, "フォルダ名", "8 文字以内で入力してください。"}, // 10 bytes
    };
    // Both edits are first reset to acceptable values, so the one under test is the sole cause of
    // a refusal. Exactly one message per round shows that the exchange stops there.
    for (const auto& c : cases) {
        m_dialog.SetDlgItemText(kUndoEdit, "5");
        m_dialog.SetDlgItemText(kNameEdit, "");
        m_dialog.SetDlgItemText(c.id, SJ(c.text));
        m_messages.clear();
        m_dialog.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_EQ(m_messages.size(), 1u) << c.text;
        EXPECT_EQ(m_messages[0], SJ(c.message)) << c.text;
        EXPECT_TRUE(m_dialog.GetSafeHwnd() != nullptr);
    }
    // Half-width kana are one byte each: eight of them fit.
    m_dialog.SetDlgItemText(kNameEdit, SJ("ｱｲｳｴｵｶｷｸ"));
    // The undo edit still holds "5" from the last round, so the name alone decides the result.
    m_messages.clear();
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DialogTest, NotificationsReachTheirHandlers) {
    auto* check = static_cast<QAbstractButton*>(m_dialog.GetDlgItem(kPrintCheck)->GetWidget());
    check->click();
    m_dialog.SetDlgItemText(kUndoEdit, "4");
    auto* combo = static_cast<CComboBox*>(m_dialog.GetDlgItem(kKindCombo));
    combo->SetCurSel(1); // the program's own change is not reported
    // Qt signals an index change only when the index differs; the selection was just set to 1, so
    // 0 counts as a change.
    static_cast<QComboBox*>(combo->GetWidget())->setCurrentIndex(0); // as the user picks it
    EXPECT_EQ(m_dialog.m_log, (std::vector<std::string>{"clicked", "changed", "kind"}));
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kPrintCheck), 0u);
}

TEST_F(DialogTest, UpDownStepsItsBuddyWithinTheRange) {
    auto* spin = static_cast<CSpinButtonCtrl*>(m_dialog.GetDlgItem(kUndoSpin));
    EXPECT_EQ(spin->GetBuddy(), m_dialog.GetDlgItem(kUndoEdit));
    m_dialog.SetDlgItemText(kUndoEdit, "15");
    spin->Step(true);
    EXPECT_STREQ(Text(kUndoEdit), "16");
    spin->Step(true); // stops at the top
    EXPECT_STREQ(Text(kUndoEdit), "16");
    m_dialog.SetDlgItemText(kUndoEdit, "0"); // typed below the range: the next step starts at 1
    spin->Step(false);
    EXPECT_STREQ(Text(kUndoEdit), "0");
    m_dialog.m_bRefuseSpin = TRUE;
    m_dialog.SetDlgItemText(kUndoEdit, "5");
    spin->Step(true);
    EXPECT_STREQ(Text(kUndoEdit), "5");
    // The logged position is 5, the text just put in the edit, not the 16 reached by the earlier
    // steps.
    EXPECT_EQ(m_dialog.m_log.back(), "delta 5 1");
}

TEST_F(DialogTest, CancelEndsWithoutTakingData) {
    // 99 is outside the accepted range, so any attempt to save on cancel would show up as a
    // message.
    m_dialog.SetDlgItemText(kUndoEdit, "99");
    m_dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_dialog.m_nUndo, 3);
}

TEST_F(DialogTest, AChildDialogLiesInsideItsParentAndSharesItsKeys) {
    RegisterDialogTemplate(kChild);
    CDialog child(kChildId);
    ASSERT_TRUE(child.Create(kChildId, &m_dialog));
    // SWP_NOSIZE makes the two zero sizes ignored; only the position is applied.
    child.SetWindowPos(nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    child.ShowWindow(SW_SHOW);
    m_dialog.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    QWidget* widget = child.GetWidget();
    EXPECT_FALSE(widget->isWindow()) << "no window of its own beside the dialog";
    EXPECT_EQ(widget->window(), m_dialog.GetWidget());
    EXPECT_TRUE(widget->isVisible());
    CRect outer;
    CRect inner;
    m_dialog.GetClientRect(&outer);
    // GetWindowRect answers in screen coordinates, so the parent's client area is converted before
    // the two are compared.
    m_dialog.ClientToScreen(&outer);
    child.GetWindowRect(&inner);
    EXPECT_EQ(inner.TopLeft(), outer.TopLeft() + CSize(20, 30));
    // The right and bottom edges of a rectangle lie outside it, so one pixel is taken off to test
    // the child's last own point.
    EXPECT_TRUE(outer.PtInRect(inner.BottomRight() - CSize(1, 1)));
    // Escape typed in the child's edit cancels the dialog around it, not the child alone.
    QWidget* edit = child.GetDlgItem(kChildEdit)->GetWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_FALSE(m_dialog.GetWidget()->isVisible());
    // isHidden reports only an explicit hide of this widget, while isVisible also depends on its
    // parents.
    EXPECT_FALSE(widget->isHidden()) << "the child keeps its own state";
    child.DestroyWindow();
}

} // namespace
