// The text settings sheet: the text and every decoration of one decorated text, year label or
// month label, on a settings record the caller fills before the sheet runs and takes back after
// OK. The sheet draws the preview every page shows, keeps the shipped and the user's text
// styles, applies a style picked in the quick picker, registers the look as a user style or as
// the document's default for new text, and on a label already placed applies the settings live
// (Apply), undoing that again when the sheet closes.
#pragma once

#include "controls/OutlineSampleDrawer.h"
#include "dialogs/FontColorPage.h"
#include "dialogs/FontFramePage.h"
#include "dialogs/FontHenkeiPage.h"
#include "dialogs/FontInputPage.h"
#include "dialogs/FontLinePage.h"
#include "dialogs/FontOutlinePage.h"
#include "dialogs/FontPaintPage.h"
#include "dialogs/FontShadowPage.h"
#include "dialogs/FontStylePage.h"
#include "dialogs/TextSettingsRecord.h"
#include "platform/ui/Button.h"
#include "print/PSheet.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleSheet.h"

#include <array>
#include <functional>
#include <memory>

class CPositionPage;
class CVexaMonthParts;
class CVexaTextParts;
class CVexaYearParts;
class CVexaroDoc;
class CVxEventDefine;

class CFontSheet : public CPSheet, public TextStyleSheet, public IOutlineSampleDrawer {
    DECLARE_DYNAMIC(CFontSheet)

public:
    // The tabs in their order.
    enum PageSlot : int {
        kTextPage,
        kCharacterPage,
        kLetterColourPage,
        kShadowPage,
        kOutlinePage,
        kDeformationPage,
        kBorderPage,
        kFramePage,
        kBackgroundPage,
        kPageSlots
    };
    static constexpr int kMaxTextBytes = 2048;
    // Full-width conversion doubles a half-width text.
    static constexpr int kMaxFullWidthBytes = 1024;
    // A converted preview text beyond this is cut to its first half.
    static constexpr int kPreviewConvertedBytes = 1364;
    static constexpr char kFallbackFace[] = "ＭＳ ゴシック";

    // Caption 33042 (text) has no Apply button; the label captions have one.
    explicit CFontSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CFontSheet() override;

    TextSettingsRecord settings;
    // The editing environment of the view (areas of a live Apply); may be null.
    CVxEventDefine* env = nullptr;
    // The document whose defaults the default button sets; may be null.
    CVexaroDoc* document = nullptr;
    // The caller's position page, the last tab; null when the sheet has none.
    CPositionPage* positionPage = nullptr;
    void AddPositionPage(CPositionPage* page);
    // The label placed already, which Apply changes live; null for new parts and texts.
    CVexaYearParts* yearPart = nullptr;
    CVexaMonthParts* monthPart = nullptr;
    // Places a part at the typed position (millimetre texts) in its label cell.
    std::function<void(CVxParts& part, const CString& left, const CString& top)> placePart;

    CFontInputPage& TextPage() { return m_textPage; }
    CFontStylePage& CharacterPage() { return m_stylePage; }
    CFontColorPage& ColorPage() { return m_colorPage; }
    CFontShadowPage& ShadowPage() { return m_shadowPage; }
    CFontFramePage& FramePage() { return m_framePage; }
    CFontPaintPage& PaintPage() { return m_paintPage; }
    CFontHenkeiPage& DeformationPage() { return m_deformationPage; }
    CFontLinePage& LinePage() { return m_linePage; }
    CFontOutlinePage& OutlinePage() { return m_outlinePage; }
    TextStyleLibrary& Presets() { return m_presets; }
    TextStyleLibrary& UserStyles() { return m_userStyles; }
    // The part every preview is drawn from.
    CVexaTextParts& WorkingPart() { return *m_working; }
    INT_PTR DoModal() override;
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1,
                DWORD dwExStyle = 0) override;
    BOOL DestroyWindow() override;

    // --- What the pages ask of the sheet ---
    // Copies the pages' values into the working part and the record, then draws the preview.
    void CollectSettings(CDC* dc, const RECT& rect, int hScroll, int vScroll, int actualSize);
    void DrawPreview(CDC* dc, const RECT& rect, int inset);
    // A page's preview drawn into area of its frame, whose bars then follow what it found.
    void PaintPagePreview(CDC& dc, const RECT& area, int actualSize, TextPreviewFrame& frame);
    // A page's scroll message for its preview frame; true when the preview moved.
    bool ScrollPagePreview(TextPreviewFrame& frame, CScrollBar* bar, UINT code, UINT pos);
    // The sample of one outline preset: its header (on flag, width code, width, colour) and list.
    void DrawOutlineSample(CDC* dc, const RECT& rect, const TextDecorationBlock& outlineHead,
                           const TextOutlineList& outlines, const CString& sample) override;
    // Applies the user style at userIndex (presetIndex -1) or the preset at presetIndex;
    // takeFont also takes its face. final marks the picker's closing choice.
    void ApplyTextStyle(int presetIndex, int userIndex, BOOL takeFont, BOOL final) override;
    // 0 when the current look was added to the user styles; 1, 2 or 3 (as GetImageFillKinds)
    // when a picture fill keeps it out.
    int RegisterUserStyle(const CString& name);
    // Bit 0: the letters are filled with a picture; bit 1: the shadow is.
    int GetImageFillKinds() const;
    TextCharacterBlock GetCharacterBlock() const;
    TextDecorationBlock GatherDecoration() const;
    // The record's deformation with the deformation page's mode and bytes.
    TextDeformationBlock GatherDeformation() const;
    void SaveSnapshot();
    void RestoreSnapshot();
    void ClearPreviewCache();
    // The record's actual-size and automatic-arch flags, and the pages' checks with them.
    void SetPreviewFlags(int actualSize, int autoArch);
    void EnableApplyButton(int enable);

    // --- Rules of the preview and of Apply ---
    // The colour behind the preview: grey when the colour that shows most is light, else white.
    static COLORREF PreviewBackground(const TextDecorationBlock& decoration);
    // How far the preview scrolls along one axis (0.1 mm): past a text larger than its window by
    // half the excess and a margin, else by half the text.
    static double PreviewScrollExtent(double textSize, double windowSize);
    // The angle a label takes from the degrees typed on the position page, in 0..360.
    static double LabelAngle(double typedDegrees);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Snapshot {
        TextDecorationBlock decoration;
        CVxImageItem* letterImage = nullptr;
        CVxImageItem* shadowImage = nullptr;
        TextDeformationBlock deformation;
        TextCharacterBlock character;
        int actualSize = 0;
        int autoArch = 0;
    };
    // What a live Apply changes on a label, kept to put it back.
    struct LabelState {
        std::unique_ptr<CVxParts> clone;
        int noPrint = 0;
        double angle = 0.0;
        DPoint corners[2];
    };

    void PrepareRun();
    bool ValidatePages();
    void TakePageValues();
    void OnRegisterDefault();
    void ApplyToLabel();
    void RestoreLabel();
    void ReleaseSnapshot();
    // After a style was applied or restored: the pages show the record again.
    void ReloadPages();
    CVexaTextParts* EditedLabel() const;
    bool PageCreated(int slot) const;
    // The fill pictures as the pages hold them now.
    CVxImageItem* LetterImage() const;
    CVxImageItem* ShadowImage() const;
    // Hands the record's deformation to the deformation page, which shows it again if it is up.
    void LoadDeformationPage();
    // The frame and background pages' values into the record.
    void StoreBoxPages();

    CFontInputPage m_textPage;
    CFontStylePage m_stylePage;
    CFontColorPage m_colorPage;
    CFontShadowPage m_shadowPage;
    CFontOutlinePage m_outlinePage;
    CFontHenkeiPage m_deformationPage;
    CFontLinePage m_linePage;
    CFontFramePage m_framePage;
    CFontPaintPage m_paintPage;
    std::array<CPropertyPage*, kPageSlots> m_pages{};
    std::unique_ptr<CVexaTextParts> m_working;
    CButton m_defaultButton;
    TextStyleLibrary m_presets;
    TextStyleLibrary m_userStyles;
    Snapshot m_snapshot;
    LabelState m_label;
    int m_applied = 0;
    // The actual-size flag of the preview being drawn.
    int m_previewActual = 0;
    bool m_hasApply = false;
    bool m_destroyed = false;
    // The user's style file was there but could not be read.
    bool m_userFileUnread = false;
};
