/*
 * Runs the settings sheet for a text part and moves its values between the record in settings, the
 * tab pages and the edited label. PrepareRun fills the pages from settings before any window
 * exists; from then on each Gather method takes the record and lays the created pages' fields over
 * it. A preview copies that mixture into a private working part and draws it, so the label is not
 * touched by previews. OK and Apply first validate, then store the pages in settings, and Apply
 * also writes the label. Applied changes are undone when the window is destroyed, which leaves
 * settings as the result of the run.
 */
#include "dialogs/FontSheet.h"

#include "calendar/InstalledFaces.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "dialogs/PositionPage.h"
#include "document/TextDefaults.h"
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "engine/PartDrawOptions.h"
#include "engine/VxEventDefine.h"
#include "images/SharedPicture.h"
#include "images/VxImageParts.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"
#include "text/VexaTextParts.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFontSheet, CPSheet)

namespace {

// Scrolling goes this far past the edge of a text larger than the preview, in 0.1 mm.
constexpr double kScrollMargin = 50.0;
// A preview not at actual size draws the text at 120 points.
constexpr std::uint16_t kPreviewSize = 1200;
// A colour counts as light only when red, green and blue all reach this value: RGB(200, 200, 200)
// is light, RGB(255, 255, 199) is not.
constexpr BYTE kLightByte = 200;
constexpr COLORREF kPreviewGrey = RGB(160, 160, 160);

// Only the low 16 bits of the type decide, so anything held in the upper half does not disturb the
// test. IsPicture masks the same way.
bool IsSolid(const TextFillRecord& fill) {
    return (fill.type & 0xFFFF) == 1;
}

bool IsPicture(const TextFillRecord& fill) {
    return (fill.type & 0xFFFF) == 4;
}

// A page's fill record into the decoration; the picture travels apart from it.
void CopyFill(const TextFillRecord& from, TextFillRecord& to) {
    // The assignment copies the whole record, so the target's imageItem is put aside and written
    // back. Without this the record would take over the page's value, while the picture itself
    // goes through SetFillImages or SetDecoration.
    const std::uint32_t item = to.imageItem;
    to = from;
    to.imageItem = item;
}

} // namespace

// The comma expression registers the page template before the base constructor runs, which is the
// last moment ahead of the sheet's own set-up. The start page argument is ignored; the base gets 0
// each time. Any caption other than IDS_TEXT_SETTINGS gives a sheet with an Apply button.
CFontSheet::CFontSheet(UINT nIDCaption, CWnd* pParentWnd, UINT /*iSelectPage*/)
    : CPSheet((RegisterFontInputPageTemplate(), nIDCaption), pParentWnd, 0),
      m_working(std::make_unique<CVexaTextParts>()), m_hasApply(nIDCaption != IDS_TEXT_SETTINGS) {
    if (!m_hasApply) {
        m_psh.dwFlags |= PSH_NOAPPLYNOW;
    }
    // The slots point at pages that are members of the sheet, so nothing here is to be deleted.
    // Slot numbers are the ones PageCreated takes.
    m_pages[kTextPage] = &m_textPage;
    m_pages[kCharacterPage] = &m_stylePage;
    m_pages[kLetterColourPage] = &m_colorPage;
    m_pages[kShadowPage] = &m_shadowPage;
    m_pages[kOutlinePage] = &m_outlinePage;
    m_pages[kDeformationPage] = &m_deformationPage;
    m_pages[kBorderPage] = &m_linePage;
    m_pages[kFramePage] = &m_framePage;
    m_pages[kBackgroundPage] = &m_paintPage;
    // The tabs follow the slots, whichever pages are there.
    for (CPropertyPage* page : m_pages) {
        if (page != nullptr) {
            AddPage(page);
        }
    }
}

// The snapshot's pictures are plain pointers obtained through PictureForCopy, so they have to be
// given back by hand.
CFontSheet::~CFontSheet() {
    ReleaseSnapshot();
}

// The position page gets a tab but no slot in m_pages, so PageCreated and SetPreviewFlags do not
// reach it. OnCommand and ApplyToLabel use it through positionPage, which stays null on a sheet
// without that tab.
void CFontSheet::AddPositionPage(CPositionPage* page) {
    positionPage = page;
    AddPage(page);
}

// Tells whether a page's members may be taken in place of the record. Property pages get their
// window only when first needed, so a tab nobody opened answers false and the record's value
// stands. The slot must be a valid index of m_pages; it is not checked.
bool CFontSheet::PageCreated(int slot) const {
    const CPropertyPage* page = m_pages[static_cast<size_t>(slot)];
    if (page == nullptr || page->GetSafeHwnd() == nullptr) {
        return false;
    }
    // A fill tab not yet shown holds nothing the record does not.
    const auto* fill = dynamic_cast<const CFontFillPage*>(page);
    return fill == nullptr || fill->WasShown();
}

// The result is borrowed from the page or from the record. Whoever keeps it longer takes a copy,
// as SaveSnapshot does with PictureForCopy.
CVxImageItem* CFontSheet::LetterImage() const {
    return PageCreated(kLetterColourPage) ? m_colorPage.Image() : settings.letterImage;
}

CVxImageItem* CFontSheet::ShadowImage() const {
    return PageCreated(kShadowPage) ? m_shadowPage.Image() : settings.shadowImage;
}

// The year part wins if both are set. The result is null when the sheet was opened for neither,
// and the callers test for that.
CVexaTextParts* CFontSheet::EditedLabel() const {
    if (yearPart != nullptr) {
        return yearPart;
    }
    return monthPart;
}

// Rules --------------------------------------------------------------------------------------

COLORREF CFontSheet::PreviewBackground(const TextDecorationBlock& d) {
    // Picks the background by the colour most likely to touch it: the outline if there is one,
    // else a solid letter colour, else a solid shadow colour, else black. White letters without an
    // outline give the grey background; the same letters with a black outline give white, because
    // the outline then decides.
    COLORREF reference = RGB(0, 0, 0);
    if (IsSolid(d.letterFill) && d.outlineOn == 0) {
        reference = d.letterFill.colour1;
    } else if (d.outlineOn != 0) {
        reference = d.outlineColour;
    } else if (d.shadowOn != 0 && IsSolid(d.shadowFill)) {
        reference = d.shadowFill.colour1;
    }
    const bool light = GetRValue(reference) >= kLightByte && GetGValue(reference) >= kLightByte &&
                       GetBValue(reference) >= kLightByte;
    return light ? kPreviewGrey : RGB(255, 255, 255);
}

// Works in 0.1 mm. A text of 300 in a window of 200 gives 300 - 200 + 50 = 150, and one exactly as
// large as the window still gives the margin of 50. A text smaller than the window gives its own
// size.
double CFontSheet::PreviewScrollExtent(double textSize, double windowSize) {
    if (textSize >= windowSize) {
        return textSize - windowSize + kScrollMargin;
    }
    return textSize;
}

// Converts the typed angle in whole tenths of a degree: 30 becomes 300, then 3300, so 330.0. The
// second addition of 3600 is for large input, since % keeps the sign in C++: 725 gives 3600 - 7250
// = -3650, remainder -50, and then 3550, so 355.0. The result is at least 0 and below 360.
double CFontSheet::LabelAngle(double typedDegrees) {
    const int tenths = TruncateToInt(typedDegrees * 10.0);
    // Typed angles turn clockwise; the part turns the other way, and a whole turn is none.
    const int turned = ((3600 - tenths) % 3600 + 3600) % 3600;
    return turned / 10.0;
}

// Opening -----------------------------------------------------------------------------------

INT_PTR CFontSheet::DoModal() {
    PrepareRun();
    return CPSheet::DoModal();
}

BOOL CFontSheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    PrepareRun();
    return CPSheet::Create(pParentWnd, dwStyle, dwExStyle);
}

// The pages are made from their members when the sheet's window is built, so the record goes
// into them first.
void CFontSheet::PrepareRun() {
    // Both flags belong to one run. Clearing them here lets the same sheet object be opened again
    // and have its closing work done again.
    m_destroyed = false;
    m_applied = 0;
    m_textPage.labelKind = settings.labelKind;
    m_textPage.text = settings.text;
    // The page holds the text twice. The clipped previewText is what CollectSettings draws and
    // what TakePageValues stores in the record; the length check for full-width text in
    // ValidatePages measures text.
    m_textPage.previewText = CFontInputPage::ClipText(settings.text, kMaxTextBytes);
    m_textPage.labelValue = settings.labelValue;
    m_textPage.formatIndex = settings.labelFormat;
    m_textPage.autoArch = settings.autoArch;
    m_textPage.actualSize = settings.actualSize;
    CFontStylePage::CopyCharacterHead(settings.decoration, m_stylePage.head);
    m_stylePage.character = settings.character;
    m_stylePage.autoArch = settings.autoArch;
    m_stylePage.actualSize = settings.actualSize;
    m_colorPage.fill = settings.decoration.letterFill;
    m_colorPage.SetImage(settings.letterImage);
    m_colorPage.autoArch = settings.autoArch;
    m_colorPage.actualSize = settings.actualSize;
    CFontShadowPage::CopyShadow(settings.decoration, m_shadowPage.shadow);
    m_shadowPage.SetImage(settings.shadowImage);
    m_shadowPage.autoArch = settings.autoArch;
    m_shadowPage.actualSize = settings.actualSize;
    CFontOutlinePage::CopyOutline(settings.decoration, m_outlinePage.outline);
    m_outlinePage.autoArch = settings.autoArch;
    m_outlinePage.actualSize = settings.actualSize;
    LoadDeformationPage();
    m_linePage.LoadBox(settings);
    m_framePage.SetFrame(settings.imageFrame.get());
    m_framePage.actualSize = settings.actualSize;
    m_paintPage.LoadFill(settings.background, settings.backgroundImage);
    m_paintPage.transparency = settings.backgroundTransparency;
    m_paintPage.actualSize = settings.actualSize;

    // Emptied before loading, so that a second run of the same sheet starts from the files and not
    // from the entries of the first.
    m_presets.RemoveAll();
    m_userStyles.RemoveAll();
    const int presetsRead = m_presets.Load(TextStyleLibrary::kPresets);
    const int userRead = m_userStyles.Load(TextStyleLibrary::kUserStyles);
    // Remembered until the window is destroyed, where it holds back the saving of the user styles.
    // RegisterUserStyle clears it.
    m_userFileUnread = userRead == 0;
    if (!presetsRead || !userRead) {
        AfxMessageBox(SJ("スタイルデータファイルを正しく読み込めませんでした。"), MB_OK);
    }

    // The working part keeps what no page edits for the whole run.
    CVexaTextParts& part = *m_working;
    part.m_reference = settings.reference;
    // The working part owns a clone of its own, so adjusting the image for drawing does not alter
    // the frame in the record.
    if (settings.imageFrame != nullptr) {
        std::unique_ptr<CVxParts> frame(settings.imageFrame->Clone());
        if (auto* image = dynamic_cast<CVxImageParts*>(frame.get())) {
            image->UpdateAdjustedImage();
        }
        part.SetImageFrame(std::move(frame));
    }
    part.m_frame.SetFillImage(PictureForCopy(settings.backgroundImage, 0));
}

BOOL CFontSheet::OnInitDialog() {
    // The base call comes first because the buttons looked up below exist only after it.
    const BOOL result = CPSheet::OnInitDialog();
    if (CWnd* help = GetDlgItem(IDHELP)) {
        help->EnableWindow(TRUE);
    }
    CenterWindow();
    if (CWnd* ok = GetDlgItem(IDOK)) {
        RECT r;
        ok->GetWindowRect(&r);
        ScreenToClient(&r);
        const int width = r.right - r.left;
        // The default button copies the size of OK and sits five pixels to its left, in client
        // coordinates. With OK from 200 to 275 the width is 75 and the new button runs from 120 to
        // 195.
        const RECT button{r.left - 5 - width, r.top, r.left - 5, r.bottom};
        m_defaultButton.Create(SJ("デフォルト"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                               button, this, IDC_FONT_DEFAULT);
    }
    // Takes the state RestoreLabel returns to, before Apply can change anything. A new part has
    // nothing to restore, so its clone stays empty and RestoreLabel does nothing. The first two
    // points are kept as the frame's corners, and are read only if the label has them.
    if (!settings.newPart) {
        if (CVexaTextParts* label = EditedLabel()) {
            m_label.clone.reset(label->Clone(0));
            m_label.noPrint = label->noPrint;
            m_label.angle = label->GetAngle();
            if (label->GetPointCount() >= 2) {
                m_label.corners[0] = label->GetPoints()[0];
                m_label.corners[1] = label->GetPoints()[1];
            }
        }
    }
    EnableApplyButton(settings.newPart ? 0 : 1);
    return result;
}

// A new part keeps Apply disabled whatever the caller asks for, since there is no label yet to
// write to. A sheet without the button is left alone.
void CFontSheet::EnableApplyButton(int enable) {
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
        apply->EnableWindow(enable && !settings.newPart);
    }
}

// What the pages hold now --------------------------------------------------------------------

TextCharacterBlock CFontSheet::GetCharacterBlock() const {
    return PageCreated(kCharacterPage) ? m_stylePage.character : settings.character;
}

// Starts from the record, so fields of tabs that were never opened keep their values, and then
// lets each created page overwrite only its own fields. Nothing is stored: settings changes only
// when TakePageValues runs. The picture pointers are not part of the result; LetterImage and
// ShadowImage supply them.
TextDecorationBlock CFontSheet::GatherDecoration() const {
    TextDecorationBlock decoration = settings.decoration;
    if (PageCreated(kCharacterPage)) {
        CFontStylePage::CopyCharacterHead(m_stylePage.head, decoration);
    }
    if (PageCreated(kLetterColourPage)) {
        CopyFill(m_colorPage.fill, decoration.letterFill);
    }
    if (PageCreated(kShadowPage)) {
        CFontShadowPage::CopyShadow(m_shadowPage.shadow, decoration);
    }
    if (PageCreated(kOutlinePage)) {
        CFontOutlinePage::CopyOutline(m_outlinePage.outline, decoration);
    }
    return decoration;
}

// Needs no PageCreated test, because LoadDeformationPage fills the page's members whether or not
// it has a window. CopyPageBytes takes the target first, the reverse of CopyShadow, CopyOutline
// and CopyCharacterHead.
TextDeformationBlock CFontSheet::GatherDeformation() const {
    TextDeformationBlock deformation = settings.deformation;
    deformation.mode = static_cast<std::uint16_t>(m_deformationPage.mode);
    CFontHenkeiPage::CopyPageBytes(deformation, m_deformationPage.block);
    return deformation;
}

// Writes the frame and background pages into settings, even when called from a preview paint.
// WriteToFrame has to run before the frame is cloned, or the clone would miss the latest edits.
// The record owns its clone, and a page without a frame empties it.
void CFontSheet::StoreBoxPages() {
    if (PageCreated(kFramePage)) {
        m_framePage.WriteToFrame();
        const CVxImageFrameParts* frame = m_framePage.Frame();
        settings.imageFrame.reset(frame != nullptr ? frame->Clone(0) : nullptr);
    }
    if (PageCreated(kBackgroundPage)) {
        m_paintPage.StoreFill(settings.background);
        // Any background type other than 4 drops the record's picture, so a picture chosen earlier
        // does not stay behind a plain fill.
        settings.SetBackgroundImage(settings.background.type == 4 ? m_paintPage.Image() : nullptr);
    }
}

// The members are set in any case, since GatherDeformation reads them without a window; the
// controls are refreshed only if they exist.
void CFontSheet::LoadDeformationPage() {
    m_deformationPage.mode = settings.deformation.mode;
    CFontHenkeiPage::CopyPageBytes(m_deformationPage.block, settings.deformation);
    if (m_deformationPage.IsCreated()) {
        m_deformationPage.ReloadFromBlock();
    }
}

// Bit 1 stands for the letters and bit 2 for the shadow, so 3 means both. The shadow's fill counts
// even while the shadow is switched off.
int CFontSheet::GetImageFillKinds() const {
    const TextDecorationBlock d = GatherDecoration();
    return (IsPicture(d.letterFill) ? 1 : 0) | (IsPicture(d.shadowFill) ? 2 : 0);
}

void CFontSheet::ClearPreviewCache() {
    m_working->drawImage.ClearRenderCache();
}

// Preview ------------------------------------------------------------------------------------

void CFontSheet::CollectSettings(CDC* dc, const RECT& rect, int hScroll, int vScroll,
                                 int actualSize) {
    // Brings the working part up to date with the pages and draws it. Text, decoration,
    // deformation and character go straight into the part, but the border, frame and background
    // pass through settings, so a mere repaint changes those fields of the record. The adjustments
    // for the preview come last and touch only the part, leaving the user's choices as they are.
    CVexaTextParts& part = *m_working;
    part.m_text = m_textPage.previewText;
    const TextDecorationBlock decoration = GatherDecoration();
    // The decoration is set again only if something may have changed. Equal bytes do not prove an
    // equal picture, since CopyFill leaves imageItem alone, so a part holding a picture is always
    // set again. The size forced to kPreviewSize below makes the next comparison fail for any
    // other size, which is how the real size returns when the preview switches to actual size.
    if (std::memcmp(&decoration, &part.m_decoration, sizeof decoration) != 0 ||
        part.GetFillImage(0) != nullptr || part.GetFillImage(1) != nullptr) {
        part.SetDecoration(decoration, LetterImage(),
                           decoration.shadowOn != 0 ? ShadowImage() : nullptr);
    }
    part.m_deformation = GatherDeformation();
    part.m_character = GetCharacterBlock();

    if (PageCreated(kBorderPage)) {
        m_linePage.StoreBox(settings);
    }
    StoreBoxPages();
    // Has to follow StoreBoxPages, which renews the frame in settings. The part gets a clone
    // again, and a null one if the page no longer has a frame.
    if (PageCreated(kFramePage)) {
        std::unique_ptr<CVxParts> frame(
            settings.imageFrame != nullptr ? settings.imageFrame->Clone() : nullptr);
        if (auto* image = dynamic_cast<CVxImageParts*>(frame.get())) {
            image->UpdateAdjustedImage();
        }
        part.SetImageFrame(std::move(frame));
    }
    if (PageCreated(kBackgroundPage)) {
        part.m_frame.SetFillImage(PictureForCopy(settings.backgroundImage, 0));
    }
    part.m_frame.m_line = settings.border;
    part.m_frame.m_fill = settings.background;
    part.m_frame.transparency = settings.backgroundTransparency;
    part.m_frame.m_geometry.point1 = {settings.cornerRadius[0], settings.cornerRadius[1]};
    part.m_frameMargin = {settings.margin[0], settings.margin[1]};

    // Mode 1 is drawn as mode 0 in the preview. Only the part's copy is changed, and
    // UpdateDeformFlag must come after it, as it does after each change of deformation and
    // character in these methods.
    if (part.m_deformation.mode == 1) {
        part.m_deformation.mode = 0;
    }
    part.UpdateDeformFlag();
    // In code page 932 a half-width character takes one byte and its full-width form two, so
    // conversion can double the text. One over the limit is cut to half before it is converted:
    // 300 bytes become at most 150.
    if ((part.m_character.fullWidth != 0 || part.m_character.kanjiNumerals != 0) &&
        part.m_text.GetLength() > kPreviewConvertedBytes) {
        part.m_text = CFontInputPage::ClipText(part.m_text, part.m_text.GetLength() / 2);
    }
    if (!actualSize) {
        part.m_decoration.size = kPreviewSize;
    }
    part.m_character.lineAlignment = 0;
    settings.scrollOffset[0] = hScroll;
    settings.scrollOffset[1] = vScroll;
    m_previewActual = actualSize;
    DrawPreview(dc, rect, 0);
}

// The scroll bars are updated after the drawing because DrawPreview works out previewExtent on the
// way; the other order would set them from the previous paint.
void CFontSheet::PaintPagePreview(CDC& dc, const RECT& area, int actualSize,
                                  TextPreviewFrame& frame) {
    CollectSettings(&dc, area, static_cast<int>(settings.scrollOffset[0]),
                    static_cast<int>(settings.scrollOffset[1]), actualSize);
    frame.UpdatePreviewScrollBars(actualSize, settings.previewExtent, settings.scrollOffset);
}

// The offsets live in settings and not in the page's frame, so each page that paints through
// PaintPagePreview continues from the same position. False means that nothing was scrolled and no
// repaint was asked for.
bool CFontSheet::ScrollPagePreview(TextPreviewFrame& frame, CScrollBar* bar, UINT code, UINT pos) {
    if (!frame.Scroll(bar, code, pos, settings.scrollOffset)) {
        return false;
    }
    frame.InvalidatePreview();
    return true;
}

// Draws the working part as its caller left it, at actual size or fitted according to
// m_previewActual. The background is filled and the text measured before the mapping changes, and
// RestoreDC at the end undoes mapping and clipping for the caller. Besides drawing, it leaves
// previewExtent for the scroll bars.
void CFontSheet::DrawPreview(CDC* dc, const RECT& rect, int inset) {
    CVexaTextParts& part = *m_working;
    dc->FillSolidRect(&rect, PreviewBackground(part.m_decoration));
    const int saved = dc->SaveDC();
    RECT r{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    dc->IntersectClipRect(r.left, r.top, r.right, r.bottom);
    // A positive inset widens the drawing area and a negative one narrows it, while the clip
    // region stays where it was. For a rectangle from 0 to 100 the clip runs from 2 to 98, and an
    // inset of -8 gives a drawing area from 10 to 90.
    r = {r.left - inset, r.top - inset, r.right + inset, r.bottom + inset};
    // At least 1 in both directions, because a window squeezed to nothing would otherwise lead to
    // a division by zero below.
    const int dx = std::max(1, static_cast<int>(r.right - r.left));
    const int dy = std::max(1, static_cast<int>(r.bottom - r.top));

    double w = 0.0;
    double h = 0.0;
    part.MeasureText(dc, &w, &h);
    // A text without extent in one direction borrows the other: 0 by 400 is treated as 400 by 400,
    // which keeps the ratio w / h usable.
    if (w <= 1.0) {
        w = h;
    }
    if (h <= 1.0) {
        h = w;
    }
    const int dpiX = std::max(1, dc->GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
    // The mode must be set first, since GDI ignores window and viewport extents in the fixed
    // mapping modes.
    dc->SetMapMode(MM_ANISOTROPIC);
    if (m_previewActual) {
        dc->SetWindowOrg(0, 0);
        // An inch is 254 tenths of a millimetre, so mapping 254 units to the dots per inch makes
        // one logical unit 0.1 mm. The origin lies in the middle of the area, and the text is
        // centred on it.
        dc->SetWindowExt(254, 254);
        dc->SetViewportExt(dpiX, dpiY);
        dc->SetViewportOrg((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Scrolling moves the text against the offset: with a width of 1000 and an offset of 100
        // the left edge goes from -500 to -600.
        const double left = -w / 2.0 - settings.scrollOffset[0];
        const double top = -h / 2.0 - settings.scrollOffset[1];
        part.SetFrame(left, top, left + w, top + h);
    } else {
        double windowW = 0.0;
        double windowH = 0.0;
        // Scales by whichever side is tighter and leaves a twelfth of it free at each end. An area
        // of 200 by 100 and a text of 400 by 100 give a window of 480 by 240 with the text at 40,
        // 70. The window keeps the area's proportions, so nothing is distorted. The factor 1.1
        // lets the width decide in near ties; at the limit the window is still 1.2 / 1.1, about
        // 1.09 times, as high as the text.
        if (w / h * 1.1 >= static_cast<double>(dx) / dy) {
            windowW = 1.2 * w;
            windowH = dy * 1.2 * w / dx;
        } else {
            windowH = 1.2 * h;
            windowW = dx * 1.2 * h / dy;
        }
        dc->SetWindowOrg(0, 0);
        dc->SetWindowExt(std::max(1, RoundHalfAway(windowW)), std::max(1, RoundHalfAway(windowH)));
        dc->SetViewportOrg(r.left, r.top);
        dc->SetViewportExt(dx, dy);
        const double left = (windowW - w) / 2.0;
        const double top = (windowH - h) / 2.0;
        part.SetFrame(left, top, left + w, top + h);
    }
    // The area is converted from pixels to 0.1 mm to match the measured text: 192 pixels at 96 dpi
    // are 508 units.
    settings.previewExtent[0] = PreviewScrollExtent(w, dx * 254.0 / dpiX);
    settings.previewExtent[1] = PreviewScrollExtent(h, dy * 254.0 / dpiY);
    PartDrawOptions options;
    options.suppressGuides = 1;
    part.Draw(dc, &options);
    dc->RestoreDC(saved);
}

// Draws a sample with the outline handed in and everything else as the pages have it, so an
// outline can be shown before it is taken. It borrows the same working part as the page preview;
// the next CollectSettings puts text and decoration back. It also resets the scroll offsets and
// the actual-size flag in settings.
void CFontSheet::DrawOutlineSample(CDC* dc, const RECT& rect,
                                   const TextDecorationBlock& outlineHead,
                                   const TextOutlineList& outlines, const CString& sample) {
    CVexaTextParts& part = *m_working;
    TextDecorationBlock decoration = GatherDecoration();
    decoration.outlineOn = outlineHead.outlineOn;
    decoration.outlineWidthCode = outlineHead.outlineWidthCode;
    decoration.outlineWidth = outlineHead.outlineWidth;
    decoration.outlineColour = outlineHead.outlineColour;
    decoration.outlines = outlines;
    decoration.size = kPreviewSize;
    part.SetDecoration(decoration, LetterImage(), ShadowImage());
    part.m_character = GetCharacterBlock();
    part.m_deformation = GatherDeformation();
    if (part.m_deformation.mode == 1) {
        part.m_deformation.mode = 0;
    }
    part.UpdateDeformFlag();
    part.m_text = sample;
    if (part.m_text.IsEmpty()) {
        const InstalledFace face = FindInstalledFace(*dc, decoration.faceName);
        part.m_text = face.found && face.charSet == SHIFTJIS_CHARSET ? SJ("あ") : CString("G");
    }
    settings.scrollOffset[0] = settings.scrollOffset[1] = 0.0;
    settings.actualSize = 0;
    m_previewActual = 0;
    DrawPreview(dc, rect, -8);
}

// Styles -------------------------------------------------------------------------------------

void CFontSheet::ApplyTextStyle(int presetIndex, int userIndex, BOOL takeFont, BOOL final) {
    // An index of -1 for the preset means that userIndex picks from the user's styles. An index
    // without an entry leaves everything as it was.
    const TextStyleRecord* entry =
        presetIndex == -1 ? m_userStyles.GetEntry(userIndex) : m_presets.GetEntry(presetIndex);
    if (entry == nullptr) {
        return;
    }
    // As long as the text page remembers no text, the style is shown with its own name as the
    // sample.
    if (m_textPage.rememberedText.IsEmpty()) {
        m_textPage.text = entry->name;
        m_textPage.previewText = CFontInputPage::ClipText(entry->name, kMaxTextBytes);
    }
    const TextStyle& style = entry->style;
    // Gathered before settings is overwritten, because ReloadPages then replaces the pages' values
    // too and the face name now in use would be lost.
    const TextDecorationBlock before = GatherDecoration();
    settings.decoration = style.decoration;
    settings.SetFillImages(entry->letterImage, entry->shadowImage);
    settings.character = style.character;
    SetPreviewFlags(style.actualSize, style.autoArch);
    // A style with mode 1 does not replace the present deformation; the page only shows its own
    // values again.
    if (style.deformation.mode != 1) {
        settings.deformation = style.deformation;
        LoadDeformationPage();
    } else if (m_deformationPage.IsCreated()) {
        m_deformationPage.ReloadFromBlock();
    }
    if (takeFont) {
        CClientDC dc(this);
        if (!FindInstalledFace(dc, settings.decoration.faceName).found) {
            // Clearing the array and copying at most its size less one keeps a terminating zero,
            // however long the fallback name is.
            std::memset(settings.decoration.faceName, 0, sizeof settings.decoration.faceName);
            const CString fallback = SJ(kFallbackFace);
            std::memcpy(
                settings.decoration.faceName, fallback.c_str(),
                std::min<size_t>(fallback.GetLength(), sizeof settings.decoration.faceName - 1));
        }
    } else {
        std::memcpy(settings.decoration.faceName, before.faceName, sizeof before.faceName);
    }
    // A final choice gives up the way back, so the snapshot's pictures are released. Otherwise the
    // snapshot stays for RestoreSnapshot.
    if (final) {
        ReleaseSnapshot();
    }
    ReloadPages();
}

// Returns 0 when the style was added, or the bits of GetImageFillKinds when a picture fill
// prevents it, so the caller can tell which fill is to blame. The style goes into the list in
// memory; the file is written in DestroyWindow, which clearing m_userFileUnread permits even after
// a failed load.
int CFontSheet::RegisterUserStyle(const CString& name) {
    const int kinds = GetImageFillKinds();
    if (kinds != 0) {
        return kinds;
    }
    TextStyle style;
    style.decoration = GatherDecoration();
    style.deformation = GatherDeformation();
    style.character = GetCharacterBlock();
    style.actualSize = settings.actualSize;
    style.autoArch = settings.autoArch;
    m_userStyles.Add(name, style);
    m_userFileUnread = false;
    return 0;
}

// Keeps the edited state as the pages show it, not only the record, so that styles can be tried
// and taken back. The pictures of an earlier snapshot are released first, since their pointers are
// overwritten here.
void CFontSheet::SaveSnapshot() {
    ReleaseSnapshot();
    m_snapshot.decoration = GatherDecoration();
    m_snapshot.deformation = GatherDeformation();
    m_snapshot.character = GetCharacterBlock();
    m_snapshot.actualSize = settings.actualSize;
    m_snapshot.autoArch = settings.autoArch;
    m_snapshot.letterImage = PictureForCopy(LetterImage(), 0);
    m_snapshot.shadowImage = PictureForCopy(ShadowImage(), 0);
}

void CFontSheet::RestoreSnapshot() {
    settings.decoration = m_snapshot.decoration;
    settings.SetFillImages(m_snapshot.letterImage, m_snapshot.shadowImage);
    settings.deformation = m_snapshot.deformation;
    settings.character = m_snapshot.character;
    SetPreviewFlags(m_snapshot.actualSize, m_snapshot.autoArch);
    LoadDeformationPage();
    // Only after SetFillImages has taken the pictures into the record may the snapshot let go of
    // them.
    ReleaseSnapshot();
    ReloadPages();
}

// Carries settings into the pages that a text style affects, so settings must be complete before
// the call, and edits in those pages not yet stored are lost. The deformation is left to
// LoadDeformationPage, and border, frame and background are not part of a style.
void CFontSheet::ReloadPages() {
    CFontStylePage::CopyCharacterHead(settings.decoration, m_stylePage.head);
    m_stylePage.character = settings.character;
    ClearPreviewCache();
    if (m_textPage.IsCreated()) {
        m_textPage.Reload();
    }
    m_stylePage.ReloadFromBlock();
    m_colorPage.fill = settings.decoration.letterFill;
    m_colorPage.SetImage(settings.letterImage);
    m_colorPage.ReloadFromRecord();
    CFontShadowPage::CopyShadow(settings.decoration, m_shadowPage.shadow);
    m_shadowPage.SetImage(settings.shadowImage);
    m_shadowPage.RefreshFromRecord();
    CFontOutlinePage::CopyOutline(settings.decoration, m_outlinePage.outline);
    m_outlinePage.RefreshFromRecord();
}

// Each page has its own copy of the two flags, so they are set everywhere at once to keep the tabs
// in step. The cast passes over empty slots and pages of another kind.
void CFontSheet::SetPreviewFlags(int actualSize, int autoArch) {
    settings.actualSize = actualSize;
    settings.autoArch = autoArch;
    for (CPropertyPage* slot : m_pages) {
        if (auto* page = dynamic_cast<CFontSheetPage*>(slot)) {
            page->actualSize = actualSize;
            page->autoArch = autoArch;
        }
    }
}

void CFontSheet::ReleaseSnapshot() {
    ReleasePicture(m_snapshot.letterImage);
    ReleasePicture(m_snapshot.shadowImage);
}

// OK, Apply and the default button ------------------------------------------------------------

bool CFontSheet::ValidatePages() {
    // Stops at the first page that refuses, and passes over tabs whose values are not in use.
    // TakePageValues relies on this having returned true.
    if (PageCreated(kTextPage) && !m_textPage.ValidateText(settings.emptyTextAllowed)) {
        return false;
    }
    if (PageCreated(kCharacterPage) && !m_stylePage.ValidateSize()) {
        return false;
    }
    if (PageCreated(kShadowPage) && !m_shadowPage.Validate()) {
        return false;
    }
    if (PageCreated(kLetterColourPage) && !m_colorPage.ValidateImage()) {
        return false;
    }
    if (PageCreated(kOutlinePage) && !m_outlinePage.ValidateWidth()) {
        return false;
    }
    if (PageCreated(kTextPage)) {
        if (GetCharacterBlock().fullWidth != 0 &&
            m_textPage.text.GetLength() >= kMaxFullWidthBytes) {
            AfxMessageBox(
                FormatString(
                    SJ("半角を全角にする場合、文字数は 1 ～ %d の間で入力してください").c_str(),
                    kMaxFullWidthBytes),
                MB_OK);
            if (CWnd* edit = m_textPage.GetDlgItem(IDC_FONT_TEXT)) {
                edit->SetFocus();
            }
            return false;
        }
    }
    // This is no check: it makes the page take its controls into its members, which
    // GatherDeformation reads when the values are stored.
    if (PageCreated(kDeformationPage)) {
        m_deformationPage.Collect();
    }
    if (GetActivePage() == &m_paintPage && !m_paintPage.ValidatePicture()) {
        return false;
    }
    return true;
}

// Stores the created pages in settings; tabs never opened leave their fields alone. For those tabs
// LetterImage and ShadowImage return the record's own pictures, so SetFillImages can be handed the
// very pointers it is about to replace.
void CFontSheet::TakePageValues() {
    if (PageCreated(kTextPage)) {
        settings.text = m_textPage.previewText;
        settings.labelValue = m_textPage.labelValue;
        settings.labelFormat = m_textPage.formatIndex;
        settings.autoArch = m_textPage.autoArch;
        settings.actualSize = m_textPage.actualSize;
    }
    if (PageCreated(kCharacterPage)) {
        CFontStylePage::CopyCharacterHead(m_stylePage.head, settings.decoration);
        settings.character = m_stylePage.character;
    }
    if (PageCreated(kLetterColourPage)) {
        CopyFill(m_colorPage.fill, settings.decoration.letterFill);
    }
    if (PageCreated(kShadowPage)) {
        CFontShadowPage::CopyShadow(m_shadowPage.shadow, settings.decoration);
    }
    if (PageCreated(kOutlinePage)) {
        CFontOutlinePage::CopyOutline(m_outlinePage.outline, settings.decoration);
    }
    // The record's pictures become copies of the pages' ones.
    settings.SetFillImages(LetterImage(), ShadowImage());
    if (PageCreated(kDeformationPage)) {
        settings.deformation = GatherDeformation();
    }
    // The box otherwise reaches the record only with a preview paint, which may not have come
    // since the last change.
    if (PageCreated(kBorderPage)) {
        m_linePage.StoreBox(settings);
    }
    StoreBoxPages();
    if (PageCreated(kBackgroundPage)) {
        settings.backgroundTransparency = m_paintPage.transparency;
    }
}

// Returning TRUE ends the command, which is how a refused check keeps the sheet open. Apply ends
// here as well, and only OK goes on to the base class once the record is filled.
BOOL CFontSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDC_FONT_DEFAULT) {
        OnRegisterDefault();
        return TRUE;
    }
    if (id == IDOK || id == ID_APPLY_NOW) {
        if (!ValidatePages()) {
            return TRUE;
        }
        TakePageValues();
        if (id == ID_APPLY_NOW) {
            // The position page has no slot and so was not covered by ValidatePages; leaving it
            // for a moment makes it check itself. The cast only affects the type the call is made
            // through, as the virtual call still reaches the page's own method.
            if (positionPage != nullptr && positionPage->initialised &&
                !static_cast<CPropertyPage*>(positionPage)->OnKillActive()) {
                return TRUE;
            }
            ApplyToLabel();
            return TRUE;
        }
    }
    return CPSheet::OnCommand(wParam, lParam);
}

void CFontSheet::ApplyToLabel() {
    CVexaTextParts* label = EditedLabel();
    if (label == nullptr || settings.newPart) {
        return;
    }
    // Invalidated before and after the change, because the frame may move or change size and both
    // the old and the new area need repainting.
    label->Invalidate(env, TRUE);
    if (yearPart != nullptr) {
        yearPart->year = settings.labelValue;
        yearPart->format = settings.labelFormat;
    } else {
        monthPart->month = settings.labelValue;
        monthPart->format = settings.labelFormat;
    }
    // Read before the character block is replaced. A change of writing direction exchanges the
    // frame's axes, and fitting the frame to the text must come after that.
    const int oldDirection = label->m_character.direction;
    label->m_text = settings.text;
    label->SetDecoration(settings.decoration, settings.letterImage, settings.shadowImage);
    label->m_deformation = settings.deformation;
    label->m_character = settings.character;
    label->UpdateDeformFlag();
    if (label->m_character.direction != oldDirection) {
        label->SwapFrameAxes(0);
    }
    if (label->m_character.adjust == 1 && label->m_deformation.mode != 1) {
        CClientDC dc(this);
        label->FitFrameToText(&dc);
    }
    if (positionPage != nullptr) {
        label->noPrint = positionPage->noPrint;
        // The typed angle is clockwise and goes through LabelAngle. The part is placed after it
        // has its final angle, and only if a placePart callback was supplied.
        label->SetAngle(LabelAngle(crt::atof(positionPage->angleText)));
        if (placePart) {
            placePart(*label, positionPage->leftText, positionPage->topText);
        }
    }
    label->drawImage.ClearRenderCache();
    label->Invalidate(env, TRUE);
    // Tells DestroyWindow that the label differs from its saved state.
    m_applied = 1;
}

// Puts the label back as OnInitDialog found it. The static casts hold because the clone was made
// from EditedLabel, which prefers the year part by the same test, so yearPart must not be changed
// during a run.
void CFontSheet::RestoreLabel() {
    CVexaTextParts* label = EditedLabel();
    auto* saved = dynamic_cast<CVexaTextParts*>(m_label.clone.get());
    if (label == nullptr || saved == nullptr) {
        return;
    }
    label->Invalidate(env, TRUE);
    if (yearPart != nullptr) {
        const auto* year = static_cast<const CVexaYearParts*>(saved);
        yearPart->year = year->year;
        yearPart->format = year->format;
    } else {
        const auto* month = static_cast<const CVexaMonthParts*>(saved);
        monthPart->month = month->month;
        monthPart->format = month->format;
    }
    label->m_text = saved->m_text;
    label->SetDecoration(saved->m_decoration, saved->GetFillImage(0), saved->GetFillImage(1));
    label->m_deformation = saved->m_deformation;
    label->m_character = saved->m_character;
    label->UpdateDeformFlag();
    label->noPrint = m_label.noPrint;
    label->SetAngle(m_label.angle);
    // The saved corners undo whatever exchanging the axes, fitting or placing did to the frame.
    label->SetFrame(m_label.corners[0].x, m_label.corners[0].y, m_label.corners[1].x,
                    m_label.corners[1].y);
    label->drawImage.ClearRenderCache();
    label->Invalidate(env, TRUE);
}

// Runs the checks that concern letter formatting and leaves out those for the text, which is not
// part of the defaults. Picture fills are refused, the shadow's even when the shadow is off.
void CFontSheet::OnRegisterDefault() {
    if (PageCreated(kCharacterPage) && !m_stylePage.ValidateSize()) {
        return;
    }
    if (PageCreated(kShadowPage) && !m_shadowPage.Validate()) {
        return;
    }
    if (PageCreated(kLetterColourPage) && !m_colorPage.ValidateImage()) {
        return;
    }
    if (PageCreated(kOutlinePage) && !m_outlinePage.ValidateWidth()) {
        return;
    }
    const TextDecorationBlock decoration = GatherDecoration();
    if (IsPicture(decoration.letterFill)) {
        AfxMessageBox(SJ("文字の色がイメージの場合デフォルトとして設定できません"), MB_OK);
        return;
    }
    if (IsPicture(decoration.shadowFill)) {
        AfxMessageBox(SJ("影の色がイメージの場合デフォルトとして設定できません"), MB_OK);
        return;
    }
    TextDefaults defaults;
    defaults.decoration = decoration;
    // The cast assigns only the character block within the layout, so the two flags beside it are
    // set separately.
    static_cast<TextCharacterBlock&>(defaults.layout) = GetCharacterBlock();
    defaults.layout.normalSize = settings.actualSize;
    defaults.layout.arch = settings.autoArch;
    // The tab in front may hold flags that have not reached settings, so its values take
    // precedence. Where UpdateData is called, the controls are read into the members first.
    if (GetActivePage() == &m_textPage && m_textPage.IsCreated()) {
        m_textPage.UpdateData(TRUE);
        defaults.layout.normalSize = m_textPage.actualSize;
        defaults.layout.arch = m_textPage.autoArch;
    } else if (GetActivePage() == &m_stylePage && m_stylePage.IsCreated()) {
        m_stylePage.UpdateData(TRUE);
        defaults.layout.normalSize = m_stylePage.actualSize;
        defaults.layout.arch = m_stylePage.autoArch;
    } else if (GetActivePage() == &m_colorPage && m_colorPage.IsCreated()) {
        defaults.layout.normalSize = m_colorPage.actualSize;
        defaults.layout.arch = m_colorPage.autoArch;
    } else if (GetActivePage() == &m_shadowPage && m_shadowPage.IsCreated()) {
        defaults.layout.normalSize = m_shadowPage.actualSize;
        defaults.layout.arch = m_shadowPage.autoArch;
    } else if (GetActivePage() == &m_outlinePage && m_outlinePage.IsCreated()) {
        defaults.layout.normalSize = m_outlinePage.actualSize;
        defaults.layout.arch = m_outlinePage.autoArch;
    } else if (GetActivePage() == &m_deformationPage && m_deformationPage.IsCreated()) {
        m_deformationPage.UpdateData(TRUE);
        defaults.layout.normalSize = m_deformationPage.actualSize;
        defaults.layout.arch = m_deformationPage.autoArch;
    }
    // Without a document there is nothing to register the defaults in.
    if (document == nullptr) {
        return;
    }
    document->SetTextDefaults(defaults);
    AfxMessageBox(SJ("現在の設定をデフォルトとして登録しました"), MB_OK);
}

// Closing ------------------------------------------------------------------------------------

BOOL CFontSheet::DestroyWindow() {
    // The flag lets the closing work run once per run, even if DestroyWindow is called again. An
    // applied label is restored no matter which button closed the sheet; the chosen values remain
    // in settings.
    if (!m_destroyed && GetSafeHwnd() != nullptr) {
        m_destroyed = true;
        if (!settings.newPart && m_applied) {
            RestoreLabel();
        }
        // A file that could not be read stays as it is unless the user added a style to it.
        if (!m_userFileUnread && !m_userStyles.Save(TextStyleLibrary::kUserStyles)) {
            AfxMessageBox(SJ("スタイルデータファイルの保存に失敗しました。"), MB_OK);
        }
    }
    return CPSheet::DestroyWindow();
}
