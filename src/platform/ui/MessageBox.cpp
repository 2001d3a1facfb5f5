/*
 * Shows message boxes with QMessageBox, translating the MB_* flags into Qt buttons and icons and
 * the clicked button back into an ID* result. Both AfxMessageBox overloads end in
 * AfxShowMessageBox, which packs text, caption and type into a request. An installed answerer gets
 * that request and no dialog is built; otherwise RunDialog builds the box and runs it modally. The
 * answerer is the only state kept between calls.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/ModalRun.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// Built on first use, so it can be set even during static initialisation. It starts empty, which
// selects the real dialog.
MessageBoxAnswerer& Answerer() {
    static MessageBoxAnswerer answerer;
    return answerer;
}

struct ButtonSpec {
    int result;
    const char* text; // UTF-8
};

// The buttons of each MB_ type, in order, with their Japanese labels.
std::vector<ButtonSpec> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "中止(&A)"}, {IDRETRY, "再試行(&R)"}, {IDIGNORE, "無視(&I)"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}, {IDCANCEL, "キャンセル"}};
    case MB_YESNO:
        return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "再試行(&R)"}, {IDCANCEL, "キャンセル"}};
    // MB_OK lands here, as does a type with no case above. The list therefore has at least one
    // button, which the size() - 1 in RunDialog relies on.
    default:
        return {{IDOK, "OK"}};
    }
}

QMessageBox::Icon IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The owner's last active pop-up owns the box: the modal dialog or sheet that is up, not the
// window it blocks, so that the box stays above it and hands the input back to it.
QWidget* OwnerWidget(CWnd* pOwner) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return pOwner && pOwner->GetWidget() ? pOwner->GetWidget()->window() : nullptr;
}

int RunDialog(CWnd* pOwner, const MessageBoxRequest& request) {
    QMessageBox box(OwnerWidget(pOwner));
    box.setWindowTitle(ToQString(request.caption));
    box.setText(ToQString(request.text));
    box.setIcon(IconFor(request.type));
    if (request.type & (MB_TOPMOST | MB_SYSTEMMODAL)) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    const auto specs = ButtonsFor(request.type);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const ButtonSpec& s : specs) {
        const auto role = s.result == IDCANCEL || s.result == IDNO ? QMessageBox::RejectRole
                                                                   : QMessageBox::AcceptRole;
        buttons.emplace_back(box.addButton(QString::fromUtf8(s.text), role), s.result);
    }
    // MB_DEFBUTTON2 is 0x100, so def is 1, the second button. An index past the end is clamped:
    // MB_DEFBUTTON3 gives 2, which on a Yes/No box becomes 1, No. The downcast holds because
    // addButton with a text creates a QPushButton.
    const size_t def = ((request.type & MB_DEFMASK) >> 8);
    box.setDefaultButton(
        static_cast<QPushButton*>(buttons[std::min(def, buttons.size() - 1)].first));
    // Escape answers Cancel where there is one, else the only button.
    for (const auto& [button, result] : buttons) {
        if (result == IDCANCEL || buttons.size() == 1) {
            box.setEscapeButton(button);
        }
    }
    AfxRunModal(box);
    // Buttons added by text have no standard button code, so the clicked pointer is matched
    // against the pairs recorded above.
    for (const auto& [button, result] : buttons) {
        if (box.clickedButton() == button) {
            return result;
        }
    }
    return specs.size() == 1 ? specs.front().result : IDCANCEL;
}

} // namespace

MessageBoxAnswerer AfxSetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    // Moved out before the assignment replaces it, so the caller can reinstall it later.
    MessageBoxAnswerer old = std::move(Answerer());
    Answerer() = std::move(answerer);
    return old;
}

int AfxShowMessageBox(CWnd* pOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    MessageBoxRequest request{CString(lpszText),
                              CString(lpszCaption ? lpszCaption : AfxGetAppName()), nType};
    if (Answerer()) {
        return Answerer()(request);
    }
    return RunDialog(pOwner, request);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    return AfxShowMessageBox(AfxGetMainWnd(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType);
}

BOOL MessageBeep(UINT) {
    QApplication::beep();
    return TRUE;
}
