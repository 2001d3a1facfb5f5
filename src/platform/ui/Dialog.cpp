#include "platform/ui/Dialog.h"

#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/FontAliases.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WinApp.h"

#include <cstring>

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// Escape, Enter without a default button and the window's close box end the dialog through
// the same commands as its buttons.
class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog* dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {}
    void Forget() { m_dialog = nullptr; }
    void reject() override {
        if (m_dialog) {
            m_dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    }
    void accept() override {
        if (m_dialog) {
            m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
        }
    }

protected:
    // A strip inside a window that is not ours (a file dialog's) has no buttons of its own:
    // Escape and Enter mean that window's buttons, so they go on to it.
    void keyPressEvent(QKeyEvent* e) override {
        const bool endKey =
            e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (endKey && !isWindow() && !CWnd::FromWidget(window())) {
            e->ignore();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    CDialog* m_dialog;
};

} // namespace

CSize AfxDialogBaseUnits(const char* utf8FontName, int pointSize) {
    const QFontMetrics metrics(AfxTemplateFont(utf8FontName, pointSize));
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return CSize((width / 26 + 1) / 2, metrics.height());
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (auto* w = dynamic_cast<DialogWidget*>(GetWidget())) {
        w->Forget();
    }
    DestroyWindow();
}

QWidget* CDialog::CreateWidget(QWidget* parent) {
    auto* widget = new DialogWidget(this, parent);
    if (parent) {
        // Only a child dialog (DS_CONTROL) is made with its parent: it lies inside that
        // dialog as its controls do, where a QDialog would otherwise be a window of its own.
        widget->setWindowFlags(Qt::Widget);
    }
    return widget;
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    lpRect->left = MulDiv(lpRect->left, m_baseUnits.cx, 4);
    lpRect->right = MulDiv(lpRect->right, m_baseUnits.cx, 4);
    lpRect->top = MulDiv(lpRect->top, m_baseUnits.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, m_baseUnits.cy, 8);
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
    const DialogTemplate* dlg = FindDialogTemplate(m_nIDTemplate);
    if (!dlg) {
        return FALSE;
    }
    m_bModal = modal;
    if (m_nIDHelp == 0) {
        m_nIDHelp = m_nIDTemplate;
    }
    m_baseUnits = AfxDialogBaseUnits(dlg->fontName, dlg->pointSize);
    RECT client{0, 0, dlg->cx, dlg->cy};
    MapDialogRect(&client);
    const DWORD childFlag = (dlg->style & DS_CONTROL) ? static_cast<DWORD>(WS_CHILD) : 0u;
    const DWORD style = (dlg->style & ~static_cast<DWORD>(WS_CHILD)) | childFlag;
    if (!CWnd::Create(nullptr, SJ(dlg->caption ? dlg->caption : ""), style & ~WS_VISIBLE, client,
                      pParentWnd, m_nIDTemplate)) {
        return FALSE;
    }
    GetWidget()->setFont(AfxTemplateFont(dlg->fontName, dlg->pointSize));
    GetWidget()->setFixedSize(client.right, client.bottom);
    CreateControls(*dlg);
    if (!(style & WS_CHILD)) {
        CenterWindow();
    }
    // WM_INITDIALOG: the dialog's own set-up and the first data exchange. TRUE leaves the
    // focus to the dialog manager: the first tab stop has it as the dialog opens.
    if (OnInitDialog() && GetWidget() && !(style & WS_CHILD)) {
        if (CWnd* first = AfxFirstTabStop(this)) {
            first->GetWidget()->setFocus(Qt::TabFocusReason);
        }
    }
    return GetWidget() != nullptr;
}

void CDialog::CreateControls(const DialogTemplate& dlg) {
    m_controls = AfxCreateTemplateControls(dlg, this, m_baseUnits);
}

INT_PTR CDialog::DoModal() {
    m_nResult = IDCANCEL;
    m_bEnded = false;
    if (!CreateFromTemplate(m_pParentWnd ? m_pParentWnd : AfxGetMainWnd(), true)) {
        return -1;
    }
    if (GetWidget() && !m_bEnded) {
        RunModalLoop();
    }
    DestroyWindow();
    return m_nResult;
}

void CDialog::RunModalLoop() {
    AfxRunModal(*static_cast<QDialog*>(GetWidget()));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    if (!CreateFromTemplate(pParentWnd ? pParentWnd : m_pParentWnd, false)) {
        return FALSE;
    }
    if (const DialogTemplate* dlg = FindDialogTemplate(nIDTemplate);
        dlg && (dlg->style & WS_VISIBLE)) {
        ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    m_nResult = nResult;
    m_bEnded = true;
    if (auto* widget = static_cast<QDialog*>(GetWidget())) {
        if (m_bModal) {
            widget->QDialog::done(nResult);
        } else {
            widget->hide();
        }
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return; // the data was refused: the dialog stays open
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnHelp() {
    WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

void CDialog::NextDlgCtrl() const {
    if (GetWidget() && QApplication::focusWidget()) {
        QApplication::focusWidget()->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    }
}

void CDialog::PrevDlgCtrl() const {
    if (GetWidget() && QApplication::focusWidget()) {
        QApplication::focusWidget()->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
    }
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl) {
        pWndCtrl->SetFocus();
    }
}

void CDialog::SetDefID(UINT nID) {
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(nID)))) {
        button->SetButtonStyle(BS_DEFPUSHBUTTON);
    }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    // F1 that no control answered is the dialog's ヘルプ button; a dialog inside another
    // leaves it to that one.
    if (message == WM_HELP && !(GetStyle() & WS_CHILD)) {
        SendMessage(WM_COMMAND, ID_HELP, 0);
        return TRUE;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
