/*
 * Moves values between the controls and the fill record that the derived page returns from
 * Record(). Pattern and colours go both ways, the record's gradient goes to the chooser, and the
 * repeat count comes back from it. The page owns m_image, its copy of the picture, and releases it
 * at the end.
 */
#include "dialogs/FontRecordFillPage.h"

#include "dialogs/TextFillGradient.h"
#include "images/SharedPicture.h"
#include "resources/TextFillPageTemplates.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CFontRecordFillPage, CFontFillPage)

BEGIN_MESSAGE_MAP(CFontRecordFillPage, CFontFillPage)
ON_BN_CLICKED(IDC_FILL_PICTURE, OnPicture)
END_MESSAGE_MAP()

CFontRecordFillPage::CFontRecordFillPage(UINT templateId, GradientChooserSettings chooserSettings,
                                         int kind)
    : CFontFillPage(templateId, std::move(chooserSettings)), m_kind(kind) {}

CFontRecordFillPage::~CFontRecordFillPage() {
    ReleasePicture(m_image);
}

void CFontRecordFillPage::SetImage(CVxImageItem* picture) {
    HoldCopy(m_image, picture);
}

COLORREF CFontRecordFillPage::ButtonColour(int button) const {
    return button == 0 ? m_colour1.m_color : m_colour2.m_color;
}

void CFontRecordFillPage::AfterGradientTaken() {
    RedrawChooser();
}

void CFontRecordFillPage::AfterRepeatChanged() {
    // Text that is no number reads as 0 and is then clamped, so the record receives a count within
    // the chooser's limits.
    Record().repeatCount = static_cast<std::uint16_t>(
        std::clamp(std::atoi(m_chooser.m_strRepeat.c_str()), CGradientChooser::kMinRepeat,
                   CGradientChooser::kMaxRepeat));
}

void CFontRecordFillPage::StorePatternAndButtons() {
    TextFillRecord& record = Record();
    // Without a combo window or a selection the index is -1, and the record keeps its hatch.
    if (const int pattern =
            m_patternCombo.GetSafeHwnd() != nullptr ? m_patternCombo.GetCurSel() : -1;
        pattern >= 0) {
        record.pattern = pattern;
    }
    // The record's type decides how the colours are stored, so callers set the type before they
    // come here.
    StoreButtonColours(record, record.type, m_colour1.m_color, m_colour2.m_color);
}

void CFontRecordFillPage::LoadButtonsFromRecord(int type) {
    // False means the buttons kept their colours, so no repaint is needed.
    if (!LoadButtonColours(Record(), type, m_colour1.m_color, m_colour2.m_color)) {
        return;
    }
    for (CColorButton* button : {&m_colour1, &m_colour2}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->Invalidate();
        }
    }
}

void CFontRecordFillPage::SyncChooser() {
    const TextFillRecord& record = Record();
    m_chooser.m_nKind = record.gradientKind;
    m_chooser.SetFillSettings(FillRecordGradient(record), TRUE);
}

void CFontRecordFillPage::OnPicture() {
    PickFillPicture(m_image, TRUE, IDC_FILL_PICTURE_AREA);
}
