/*
 * Carries settings between a text part and the settings sheet. Both Edit functions fill the
 * sheet's record from the part, adjust it for a placed or a new part, run the sheet modally and
 * write the record back only after IDOK. Writing back moves the picture frame out of the record,
 * so a filled record serves for one write-back.
 */
#include "dialogs/TextSettingsTransfer.h"

#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "dialogs/FontSheet.h"
#include "dialogs/PositionPage.h"
#include "document/VexaroDoc.h"
#include "images/SharedPicture.h"
#include "images/VxImageParts.h"
#include "resources/FontInputPageTemplate.h"
#include "text/VexaTextParts.h"

#include <algorithm>

void FillTextSettings(TextSettingsRecord& record, const CVexaTextParts& part) {
    record.reference = part.m_reference;
    record.text = part.m_text;
    record.decoration = part.m_decoration;
    record.SetFillImages(part.GetFillImage(0), part.GetFillImage(1));
    record.deformation = part.m_deformation;
    record.character = part.m_character;
    record.autoArch = part.m_autoArch;
    record.emptyTextAllowed = part.m_layoutFrame;
    const DRect box = part.FrameBox();
    // A box 1 unit wide has a half width of 0.5, which is raised to 1.0.
    record.halfWidth = std::max(1.0, (box.right - box.left) / 2.0);
    record.halfHeight = std::max(1.0, (box.bottom - box.top) / 2.0);
    record.border = part.m_frame.m_line;
    record.background = part.m_frame.m_fill;
    record.SetBackgroundImage(part.m_frame.GetFillImage());
    record.backgroundTransparency = part.m_frame.transparency;
    record.cornerRadius[0] = part.m_frame.m_geometry.point1.x;
    record.cornerRadius[1] = part.m_frame.m_geometry.point1.y;
    record.margin[0] = part.m_frameMargin.x;
    record.margin[1] = part.m_frameMargin.y;
    // The sheet works on a clone owned by the record, so the part keeps its own frame unchanged
    // until the write-back.
    record.imageFrame.reset(part.GetImageFrame() != nullptr ? part.GetImageFrame()->Clone()
                                                            : nullptr);
    // A part that is neither label leaves the three label fields alone, so they are right for
    // plain text only if the record still has its defaults.
    if (const auto* year = dynamic_cast<const CVexaYearParts*>(&part)) {
        record.labelKind = kYearLabel;
        record.labelValue = year->year;
        record.labelFormat = year->format;
    } else if (const auto* month = dynamic_cast<const CVexaMonthParts*>(&part)) {
        record.labelKind = kMonthLabel;
        record.labelValue = month->month;
        record.labelFormat = month->format;
    }
}

void TakeTextSettings(TextSettingsRecord& record, CVexaTextParts& part, CDC* dc) {
    // Read before the character block is overwritten below; afterwards the change of direction
    // could no longer be seen.
    const int oldDirection = part.m_character.direction;
    if (auto* year = dynamic_cast<CVexaYearParts*>(&part)) {
        year->year = record.labelValue;
        year->format = record.labelFormat;
    } else if (auto* month = dynamic_cast<CVexaMonthParts*>(&part)) {
        month->month = record.labelValue;
        month->format = record.labelFormat;
    }
    part.m_text = record.text;
    part.SetDecoration(record.decoration, record.letterImage, record.shadowImage);
    part.m_deformation = record.deformation;
    part.m_character = record.character;
    part.m_autoArch = record.autoArch;
    part.m_frame.m_line = record.border;
    part.m_frame.m_fill = record.background;
    // The part gets a separate copy because the record releases its own picture when it is
    // destroyed.
    part.m_frame.SetFillImage(PictureForCopy(record.backgroundImage, 0));
    part.m_frame.transparency = record.backgroundTransparency;
    part.m_frame.m_geometry.point1 = {record.cornerRadius[0], record.cornerRadius[1]};
    part.m_frameMargin = {record.margin[0], record.margin[1]};
    std::unique_ptr<CVxParts> frame = std::move(record.imageFrame);
    // Done while this function still holds the frame; after the move into SetImageFrame the
    // pointer is empty. The cast gives null for a missing frame or one of another kind, and both
    // skip the update.
    if (auto* image = dynamic_cast<CVxImageParts*>(frame.get())) {
        image->UpdateAdjustedImage();
    }
    part.SetImageFrame(std::move(frame));
    // The flag that let the text be empty is dropped as soon as there is text; with empty text it
    // stays set.
    if (part.m_layoutFrame != 0 && !part.m_text.IsEmpty()) {
        part.m_layoutFrame = 0;
    }
    part.UpdateDeformFlag();
    // The swap comes before the fit, so that the fit starts from a frame already turned to the new
    // direction.
    if (part.m_character.direction != oldDirection) {
        part.SwapFrameAxes(0);
    }
    // A null dc skips the fit even with automatic size on; EditNewTextSettings relies on this to
    // keep the frame as it is.
    if (part.m_character.adjust == 1 && part.m_deformation.mode != 1 && dc != nullptr) {
        part.FitFrameToText(dc);
    }
    // Comes last, since a render cached earlier shows the part with its old settings.
    part.drawImage.ClearRenderCache();
}

namespace {

UINT CaptionOf(const CVexaTextParts& part) {
    if (dynamic_cast<const CVexaYearParts*>(&part) != nullptr) {
        return IDS_YEAR_SETTINGS;
    }
    if (dynamic_cast<const CVexaMonthParts*>(&part) != nullptr) {
        return IDS_MONTH_SETTINGS;
    }
    return IDS_TEXT_SETTINGS;
}

int ActualSizeOf(const CVexaroDoc* document) {
    return document != nullptr ? document->textDefaults.layout.normalSize : 0;
}

} // namespace

INT_PTR EditPlacedTextSettings(CVexaTextParts& part, const PlacedTextSheet& view) {
    CFontSheet sheet(CaptionOf(part));
    FillTextSettings(sheet.settings, part);
    sheet.settings.actualSize = ActualSizeOf(view.document);
    sheet.env = view.env;
    sheet.document = view.document;
    sheet.placePart = view.placePart;
    // Each cast gives null when the part is not that kind of label, so both are null for plain
    // text.
    sheet.yearPart = dynamic_cast<CVexaYearParts*>(&part);
    sheet.monthPart = dynamic_cast<CVexaMonthParts*>(&part);
    if (view.positionPage != nullptr) {
        sheet.AddPositionPage(view.positionPage);
    }
    if (sheet.DoModal() != IDOK) {
        return IDCANCEL;
    }
    // Runs only after OK and ahead of TakeTextSettings, so the callback still finds the old
    // settings in the part.
    if (view.beforeWriteBack) {
        view.beforeWriteBack();
    }
    TakeTextSettings(sheet.settings, part, view.dc);
    return IDOK;
}

bool EditNewTextSettings(CVexaTextParts& part, CVexaroDoc* document) {
    CFontSheet sheet(CaptionOf(part));
    FillTextSettings(sheet.settings, part);
    // The changes for a new part have to follow FillTextSettings, which would otherwise overwrite
    // them with the part's values.
    sheet.settings.text.Empty();
    // A new label starts at the current year or month.
    sheet.settings.labelValue = -1;
    sheet.settings.newPart = 1;
    // Replaces the minimum of 1 that FillTextSettings applied, since 0 stands for a part that has
    // no box yet.
    sheet.settings.halfWidth = sheet.settings.halfHeight = 0.0;
    sheet.settings.imageFrame.reset();
    sheet.settings.SetBackgroundImage(nullptr);
    sheet.settings.actualSize = ActualSizeOf(document);
    sheet.document = document;
    if (sheet.DoModal() != IDOK) {
        return false;
    }
    // A part being made still has the tool's one-unit frame at the press point, which the tool
    // grows by the drag; fitted now, it would be a frame of its own that the drag moves by its
    // far corner.
    TakeTextSettings(sheet.settings, part, nullptr);
    return true;
}
