// The figure property sheet: line, fill, shape and shadow of one shape part, of the selected
// shape parts together, or of the defaults for new figures. The caller fills the values and
// flags (all set for one part or the defaults, as the merge gathered them for a selection),
// adds the pages it needs, runs the sheet and on OK reads values and flags back; only the
// values whose flags are set were decided. The sheet keeps clones of the edited part, which the
// line, fill and shape pages draw as their preview with the pages' current values.
#pragma once

#include "dialogs/FigLinePage.h"
#include "dialogs/FigPaintPage.h"
#include "dialogs/FigShadowPage.h"
#include "dialogs/FigShapePage.h"
#include "images/ImageAdjustSettings.h"
#include "platform/ui/Button.h"
#include "print/PSheet.h"
#include "shapes/FigPropMerge.h"

#include <array>
#include <functional>
#include <memory>

class CVxImageItem;
class CVxParts;

class CFigureSheet : public CPSheet {
    DECLARE_DYNAMIC(CFigureSheet)

public:
    static constexpr int kPanLineStep = 10;
    static constexpr int kPanPageStep = 50;

    explicit CFigureSheet(LPCSTR caption, CWnd* parent = nullptr, UINT firstPage = 0);
    explicit CFigureSheet(UINT captionId, CWnd* parent = nullptr, UINT firstPage = 0);
    ~CFigureSheet() override;

    // The kind caption of one part (直線 … ベジェ曲線), 図形部品 for a palette part, else the
    // sheet's own caption (string 32985).
    static CString CaptionOf(int kinds, int figurePart);

    void AddLinePage();
    void AddPaintPage();
    void AddShapePage();
    void AddShadowPage();
    // A clone of the part in the preview slot of its class; other classes are ignored.
    void SetSamplePart(CVxParts& part);
    // Draws the first sample with the pages' current values into rect; FALSE without a sample.
    BOOL DrawSamplePreview(CDC* dc, const RECT& rect);
    // The line page's style, width and colour for the fill page's own preview.
    void SyncLineToFillPage();
    // The pages' values into copies of the values, each page clearing and setting its flags;
    // FALSE when a page refused (quiet: nothing refused, nothing shown).
    BOOL CollectPages(FigPropFlags& outFlags, FigPropValues& outValues, bool withShadow,
                      bool quiet);

    FigPropFlags flags;
    FigPropValues values;
    // The picture of a picture fill: the caller's, neither owned nor freed by the sheet. After
    // OK with a picture fill it is the fill page's item, which the caller then owns.
    CVxImageItem* fillImage = nullptr;
    ImageAdjustSettings fillImageAdjust;
    // 0..110 in steps of 11, as the fill page's slider; the slider works only for the sheet of
    // one part, whose transparency the caller takes back (the defaults and a selection have
    // none).
    int transparency = 0;
    bool editsTransparency = false;
    // The kinds of the edited parts; 0 while the defaults are edited.
    int kinds = 0;
    int figurePart = 0;
    // Half the edited part's frame, 0.1 mm.
    double halfWidth = 1000.0;
    double halfHeight = 1000.0;
    int actualSize = 0;
    double panRange[2] = {0.0, 0.0};
    double pan[2] = {0.0, 0.0};
    // Registers line, arrows, fill and shape as the defaults for new figures ("デフォルト");
    // without it the button is not there.
    std::function<void(const FigPropValues&)> registerDefaults;

    CFigLinePage& LinePage() { return m_linePage; }
    CFigPaintPage& PaintPage() { return m_paintPage; }
    CFigShapePage& ShapePage() { return m_shapePage; }
    CFigShadowPage& ShadowPage() { return m_shadowPage; }
    bool HasPage(const CPropertyPage& page) const;

    // The preview mapping: the window of the sample's box onto rect, at actual size one inch
    // an inch, else 1.2 times the sample; the pan ranges follow. The device is set up on dc.
    void MapPreview(CDC* dc, const RECT& rect, double x0, double y0, double x1, double y1);

    // The pages take the values before their windows are made.
    INT_PTR DoModal() override;
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1,
                DWORD dwExStyle = 0) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    enum Sample : int { kLineSample, kPolygonSample, kFigureSample, kCurveSample, kSamples };

    void InitPages();
    void OnOK();
    void OnRegisterDefault();
    // The fill page's picture, adjustments and transparency into the sample, which shows a
    // picture loaded on the page through a clone of its own.
    void ShowPictureInSample(CVxParts& sample);

    CFigLinePage m_linePage;
    CFigPaintPage m_paintPage;
    CFigShapePage m_shapePage;
    CFigShadowPage m_shadowPage;
    std::array<std::unique_ptr<CVxParts>, kSamples> m_samples;
    // The loaded picture the samples show a clone of, by the page's count; 0 for none.
    int m_samplePictureGeneration = 0;
    // That clone, as the sample held it; compared only, never dereferenced.
    const CVxImageItem* m_samplePicture = nullptr;
    CButton m_defaultButton;
};
