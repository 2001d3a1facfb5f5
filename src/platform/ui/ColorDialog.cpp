/*
 * Lets the user pick a colour in Qt's dialog, or takes the choice from an installed answerer.
 * DoModal works on m_cc: the start colour and flags go in, and rgbResult changes only with IDOK.
 * All dialogs of the program share the one answerer.
 */
#include "platform/ui/ColorDialog.h"

#include "platform/ui/ModalRun.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QtWidgets/QColorDialog>

namespace {

CColorDialog::Answerer& ColorAnswerer() {
    static CColorDialog::Answerer answerer;
    return answerer;
}

QColor ToQt(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQt(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd) {
    m_cc.rgbResult = clrInit;
    // Black (0) does not add the flag, but without it DoModal starts from black anyway.
    m_cc.Flags = dwFlags | (clrInit != 0 ? static_cast<DWORD>(CC_RGBINIT) : 0u);
}

CColorDialog::Answerer CColorDialog::SetAnswerer(Answerer answerer) {
    // Returns the previous answerer so that the caller can put it back; setting an empty one
    // brings back the real dialog.
    return std::exchange(ColorAnswerer(), std::move(answerer));
}

int CColorDialog::DoModal() {
    if (ColorAnswerer()) {
        const Answer answer = ColorAnswerer()(*this);
        if (answer.result == IDOK) {
            m_cc.rgbResult = answer.color & 0x00FFFFFF;
        }
        return answer.result;
    }
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    QColorDialog dialog(parent ? parent->GetWidget() : nullptr);
    // The custom colours the caller keeps are the dialog's custom colours while it runs.
    if (m_cc.lpCustColors) {
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
            QColorDialog::setCustomColor(i, ToQt(m_cc.lpCustColors[i]));
        }
    }
    dialog.setCurrentColor((m_cc.Flags & CC_RGBINIT) ? ToQt(m_cc.rgbResult) : QColor(Qt::black));
    const int result = AfxRunModal(dialog) == QDialog::Accepted ? IDOK : IDCANCEL;
    // Qt keeps custom colours for the whole program, not per dialog, so they are copied back after
    // a cancel too. The caller's array must hold 16 entries, or customCount() if that is less.
    if (m_cc.lpCustColors) {
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
            m_cc.lpCustColors[i] = FromQt(QColorDialog::customColor(i));
        }
    }
    if (result == IDOK) {
        m_cc.rgbResult = FromQt(dialog.currentColor());
    }
    return result;
}
