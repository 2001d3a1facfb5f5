/*
 * Edits one gradient with sliders, a check box and an embedded stop editor while a preview
 * follows. The controls' handlers write straight into m_gradient and then ask for a repaint, and
 * the preview draws from that same record. OnInitDialog copies the gradient to m_saved for the
 * reset, and builds the rows from the gradient's kind before it loads their values. The stop
 * editor works on a gradient of its own, so its changes come back by message and a reset has to
 * replace it.
 */
#include "controls/GradSetDialog.h"

#include "controls/GradientFill.h"
#include "controls/GradientSliders.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/GradientDialogTemplates.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CGradSetDialog, CDialog)
ON_WM_HSCROLL()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_GRADSET_SHARP, OnSharpBorders)
ON_BN_CLICKED(IDC_GRADSET_RESET, OnReset)
ON_MESSAGE(WM_USER, OnStopsChanged)
END_MESSAGE_MAP()

CGradSetDialog::CGradSetDialog(CWnd* pParent)
    : CDialog((RegisterGradientDialogTemplates(), IDD_GRADIENT_SETTINGS), pParent) {}

CGradSetDialog::~CGradSetDialog() = default;

BOOL CGradSetDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_saved = m_gradient;
    m_preview.SubclassFrame(this, IDC_GRADSET_PREVIEW, [this](CDC& dc) { PaintPreview(dc); });
    BuildRows();
    LoadSliders();
    RepaintPreview();
    CreateStopEditor();
    return TRUE;
}

// The gradient's kind decides which rows exist, at most kRows of them. They are built once, so a
// row keeps its code while the dialog is open.
void CGradSetDialog::BuildRows() {
    CWnd* area = GetDlgItem(IDC_GRADSET_SLIDER_AREA);
    if (area == nullptr) {
        return;
    }
    CRect bounds;
    area->GetWindowRect(&bounds);
    ScreenToClient(&bounds);
    const std::vector<int> codes = GradientSliderCodes(m_gradient.kind);
    int row = 0;
    for (; row < static_cast<int>(codes.size()) && row < kRows; ++row) {
        const GradientSliderRow* rowInfo =
            FindGradientSliderRow(codes[static_cast<size_t>(row)], m_gradient.kind);
        const int top = bounds.top + kRowPitch * row;
        auto label = std::make_unique<CStatic>();
        // A row whose label cannot be made gets no slider either; its slot stays null, and the
        // loops over the rows pass over it.
        if (!label->Create(SJ(rowInfo->label), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP,
                           CRect(bounds.left, top + 10, bounds.left + kLabelWidth, top + 35), this,
                           static_cast<UINT>(IDC_GRADSET_LABEL_FIRST + row))) {
            continue;
        }
        auto slider = std::make_unique<CSliderCtrl>();
        slider->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_TOP,
                       CRect(bounds.left + kLabelWidth, top, bounds.right, top + 35), this,
                       static_cast<UINT>(IDC_GRADSET_SLIDER_FIRST + row));
        // A provisional range; LoadSliders sets the one that belongs to the row's code.
        slider->SetRange(-50, 50);
        slider->SetPos(0);
        slider->SetTicFreq(10);
        m_codes[static_cast<size_t>(row)] = rowInfo->code;
        m_labels[static_cast<size_t>(row)] = std::move(label);
        m_sliders[static_cast<size_t>(row)] = std::move(slider);
    }
    if (GradientHasSharpBorders(m_gradient.kind)) {
        // row has stopped just after the last slider: with three sliders the check box row starts
        // 3 * 36 = 108 pixels below the top of the area.
        const int top = bounds.top + kRowPitch * row;
        m_sharp = std::make_unique<CButton>();
        m_sharp->Create(
            SJ("色の境目をｼｬｰﾌﾟにする"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
            CRect(bounds.left, top + 10, bounds.left + 200, top + 35), this, IDC_GRADSET_SHARP);
    }
}

void CGradSetDialog::LoadSliders() {
    for (int row = 0; row < kRows; ++row) {
        CSliderCtrl* slider = Slider(row);
        if (slider == nullptr) {
            continue;
        }
        const int code = m_codes[static_cast<size_t>(row)];
        const GradientSliderRow* rowInfo = FindGradientSliderRow(code, m_gradient.kind);
        // The range comes before the position, because a trackbar holds a new position within the
        // range it has at that moment.
        slider->SetRange(rowInfo->minimum, rowInfo->maximum, TRUE);
        slider->SetTicFreq(rowInfo->ticks);
        slider->SetPos(LoadGradientSlider(m_gradient, code));
    }
    if (m_sharp) {
        // Bit 0 of waveFlags is the sharp-border switch.
        m_sharp->SetCheck((m_gradient.waveFlags & 1) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CGradSetDialog::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar) {
    // The message carries the slider's own window, whatever the parameter's type says. Only the
    // pointer is compared to find the row, and scrolling from other controls is ignored.
    auto* control = reinterpret_cast<CWnd*>(pScrollBar);
    int row = -1;
    for (int i = 0; i < kRows; ++i) {
        if (control != nullptr && Slider(i) == control) {
            row = i;
        }
    }
    if (row < 0) {
        return;
    }
    StoreGradientSlider(m_gradient, m_codes[static_cast<size_t>(row)], Slider(row)->GetPos());
    switch (nSBCode) {
    case SB_THUMBPOSITION:
    case SB_ENDSCROLL:
        // The tip lives from the first step or thumb movement to the end of the scrolling; ShowTip
        // makes a new one the next time.
        if (m_tip) {
            m_tip->DestroyWindow();
            m_tip.reset();
        }
        break;
    case SB_THUMBTRACK:
        ShowTip(row);
        break;
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_TOP:
    case SB_BOTTOM:
        ShowTip(row);
        SetForegroundWindow();
        break;
    default:
        break;
    }
    RepaintPreview();
}

void CGradSetDialog::ShowTip(int row) {
    CSliderCtrl* slider = Slider(row);
    if (!m_tip) {
        m_tip = std::make_unique<CTips>();
        if (!m_tip->Create(this, 5)) {
            m_tip.reset();
            return;
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, " %3d ", slider->GetPos());
    CRect sliderRect;
    slider->GetWindowRect(&sliderRect);
    CRect tipRect;
    m_tip->GetWindowRect(&tipRect);
    // The tip stands at the slider's right end, centred on its height: a slider from 100 to 135
    // and a tip 20 high give (235 - 20) / 2 = 107.
    m_tip->ShowTip(sliderRect.right, (sliderRect.top + sliderRect.bottom - tipRect.Height()) / 2,
                   CString(text));
}

void CGradSetDialog::OnSharpBorders() {
    if (!m_sharp) {
        return;
    }
    if (m_sharp->GetCheck() == BST_CHECKED) {
        m_gradient.waveFlags |= 1;
    } else {
        // Clears bit 0 and keeps the others, so 5 becomes 4.
        m_gradient.waveFlags &= static_cast<std::uint16_t>(~1u);
    }
    RepaintPreview();
}

// The stop editor took its stops when it was created, so it is made anew from the restored
// gradient. The slider rows stay and only get their values again.
void CGradSetDialog::OnReset() {
    m_gradient = m_saved;
    LoadSliders();
    DestroyStopEditor();
    CreateStopEditor();
    RepaintPreview();
}

LRESULT CGradSetDialog::OnStopsChanged(WPARAM wParam, LPARAM) {
    // The message was posted, so it can arrive when the editor has already been destroyed.
    if (wParam != CGradColorDlg::kStopsChanged || !m_editor) {
        return 0;
    }
    const GradientAttr edited = m_editor->GetGradient();
    if (edited.stopCount >= 2 && edited.stopCount <= 8) {
        // Only the stops are copied. The editor's other fields date from its creation and would
        // undo slider changes made since then.
        m_gradient.stopCount = edited.stopCount;
        for (int i = 0; i < edited.stopCount; ++i) {
            m_gradient.positions[i] = edited.positions[i];
            m_gradient.colours[i] = edited.colours[i];
        }
    }
    RepaintPreview();
    return 0;
}

void CGradSetDialog::CreateStopEditor() {
    CWnd* group = GetDlgItem(IDC_GRADSET_STOPS_GROUP);
    if (m_editor || group == nullptr) {
        return;
    }
    m_editor = std::make_unique<CGradColorDlg>(this);
    if (!m_editor->Create(this, m_gradient)) {
        m_editor.reset();
        return;
    }
    CRect groupRect;
    group->GetWindowRect(&groupRect);
    ScreenToClient(&groupRect);
    CRect size;
    m_editor->GetClientRect(&size);
    m_editor->SetWindowPos(nullptr, groupRect.left + 40, groupRect.top + 15, size.Width(),
                           size.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    group->ShowWindow(SW_SHOW);
    // The group frame is shown in either case, the editor itself only with a valid stop list.
    if (m_editor->Stops().IsValid()) {
        m_editor->ShowWindow(SW_SHOW);
    }
}

void CGradSetDialog::DestroyStopEditor() {
    if (!m_editor) {
        return;
    }
    m_editor->ShowWindow(SW_HIDE);
    if (CWnd* group = GetDlgItem(IDC_GRADSET_STOPS_GROUP)) {
        group->ShowWindow(SW_HIDE);
    }
    m_editor->DestroyWindow();
    m_editor.reset();
}

// The child windows are destroyed here one by one; the slider, label and check box objects remain
// until the dialog object goes.
void CGradSetDialog::OnDestroy() {
    DestroyStopEditor();
    if (m_tip) {
        m_tip->DestroyWindow();
        m_tip.reset();
    }
    for (int row = 0; row < kRows; ++row) {
        if (m_sliders[static_cast<size_t>(row)]) {
            m_sliders[static_cast<size_t>(row)]->DestroyWindow();
        }
        if (m_labels[static_cast<size_t>(row)]) {
            m_labels[static_cast<size_t>(row)]->DestroyWindow();
        }
    }
    if (m_sharp) {
        m_sharp->DestroyWindow();
    }
    CDialog::OnDestroy();
}

void CGradSetDialog::RepaintPreview() {
    if (m_preview.GetSafeHwnd() != nullptr) {
        m_preview.Invalidate(FALSE);
    }
}

void CGradSetDialog::PaintPreview(CDC& dc) {
    CWnd* frame = GetDlgItem(IDC_GRADSET_PREVIEW);
    if (frame == nullptr) {
        return;
    }
    CRect rect;
    frame->GetWindowRect(&rect);
    ScreenToClient(&rect);
    dc.FillSolidRect(&rect, RGB(0, 0, 0));
    // The pixel left free on each side shows the black below as a frame.
    rect.DeflateRect(1, 1);
    FillAttr fill;
    fill.type = 3;
    fill.colour1 = m_gradient.colours[0];
    fill.colour2 = m_gradient.colours[1];
    fill.gradient = m_gradient;
    // Only the copy's angle is negated; m_gradient keeps the sign it has.
    fill.gradient.angle = -m_gradient.angle;
    fill.gradient.resolution = 64;
    // The preview shows one repetition, whatever count the gradient carries.
    fill.gradient.repeat = 1;
    DrawFillInRect(dc, rect, fill);
}
