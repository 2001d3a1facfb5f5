/*
 * Edits the fill, tiling and edge blur of the background part directly, with no copy in between.
 * Opening the page loads the part's values into the exchange fields, clamped to what the controls
 * can show. After that each handler reads the controls back, writes its own value to the part and
 * redraws the preview. Leaving the page stores the tiling once more and is refused while the
 * picture kind has no picture.
 */
#include "imageadjust/BackGroundColorPage.h"

#include "controls/FillPicturePicker.h"
#include "imageadjust/BackGroundSheet.h"
#include "imageadjust/DibSheet.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/BackgroundPageTemplates.h"
#include "shapes/VxBackGround.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBackGroundColorPage, CBackGroundFillEditor)

BEGIN_MESSAGE_MAP(CBackGroundColorPage, CBackGroundFillEditor)
ON_BN_CLICKED(IDC_BG_ADJUST, OnAdjust)
ON_BN_CLICKED(IDC_BG_TILE, OnTile)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BG_TILE_STANDARD, IDC_BG_TILE_SMALLER, OnTileSize)
ON_BN_CLICKED(IDC_BG_BRICK, OnBrick)
ON_BN_CLICKED(IDC_BG_BLUR_ON, OnBlurEdge)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kBlurSliderMax = 100;
// The part's blur strength is the slider's position in steps of 5.
constexpr int kBlurStep = 5;

} // namespace

CBackGroundColorPage::CBackGroundColorPage(CBackGroundSheet& sheet)
    : CBackGroundFillEditor(IDD_BACKGROUND_COLOR_PAGE, sheet) {}

BackgroundFillFields CBackGroundColorPage::Fields() const {
    return FillFieldsOf(Part()->m_fillBlock, false);
}

void CBackGroundColorPage::DoDataExchange(CDataExchange* pDX) {
    CBackGroundFillEditor::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_BG_TILE, tileOn);
    DDX_Check(pDX, IDC_BG_BRICK, brickOn);
    DDX_Radio(pDX, IDC_BG_TILE_STANDARD, tileSize);
    DDX_Slider(pDX, IDC_BG_BLUR_SLIDER, blurSlider);
    DDX_Check(pDX, IDC_BG_BLUR_ON, blurEdgeOn);
}

BOOL CBackGroundColorPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CVxBackGround& part = *Part();
    InitEditor();
    tileOn = part.m_fillBlock.tiled != 0 ? 1 : 0;
    // The value selects one of three radio buttons, so a stored value outside 0 to 2 shows as the
    // nearest of them.
    tileSize = std::clamp(part.m_fillBlock.tilesPerRow, 0, 2);
    brickOn = part.m_fillBlock.brickOffset != 0 ? 1 : 0;
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_BG_BLUR_SLIDER))) {
        slider->SetRange(0, kBlurSliderMax);
        slider->SetPageSize(10);
        slider->SetTicFreq(10);
    }
    // A new part's mode 3 shows as on; the page itself writes 0 or 1.
    blurEdgeOn = part.m_edgeShape != 0 ? 1 : 0;
    // A strength of 7 puts the slider at 35; a strength of 25 would need 125 and shows as 100.
    blurSlider = std::clamp(part.edgeBlur * kBlurStep, 0, kBlurSliderMax);
    // Raised while the controls are loaded, so that the handlers testing it do not write
    // half-loaded values back to the part. InitEditor has to come earlier, because it sets the
    // fill kind the control states depend on.
    ++m_filling;
    UpdateControlStates();
    UpdateData(FALSE);
    --m_filling;
    m_created = 1;
    return TRUE;
}

void CBackGroundColorPage::ShowBlurControls() {
    for (const int id :
         {IDC_BG_BLUR_LABEL, IDC_BG_BLUR_WEAK, IDC_BG_BLUR_STRONG, IDC_BG_BLUR_SLIDER}) {
        ShowControl(id, blurEdgeOn != 0);
    }
}

void CBackGroundColorPage::UpdateControlStates() {
    ShowKindControls(true);
    ShowControl(IDC_BG_ADJUST, fillKind == kPicture);
    EnableControl(IDC_BG_ADJUST, Part()->m_picture != nullptr);
    for (const int id : {IDC_BG_TILE_GROUP, IDC_BG_TILE, IDC_BG_TILE_STANDARD, IDC_BG_TILE_SMALL,
                         IDC_BG_TILE_SMALLER, IDC_BG_BRICK}) {
        ShowControl(id, true);
    }
    // The tiling controls stay visible for every fill kind; the sizes and the brick offset can be
    // used only while tiling is on.
    for (const int id :
         {IDC_BG_TILE_STANDARD, IDC_BG_TILE_SMALL, IDC_BG_TILE_SMALLER, IDC_BG_BRICK}) {
        EnableControl(id, tileOn != 0);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_BG_BLUR_SLIDER))) {
        slider->SetPos(blurSlider);
    }
    ShowControl(IDC_BG_BLUR_GROUP, true);
    ShowControl(IDC_BG_BLUR_ON, true);
    ShowBlurControls();
}

BOOL CBackGroundColorPage::OnKillActive() {
    ReadControls();
    CVxBackGround& part = *Part();
    part.m_fillBlock.tiled = tileOn;
    // Without a chosen size the radio index is -1, which is stored as 0.
    part.m_fillBlock.tilesPerRow = std::max(tileSize, 0);
    part.m_fillBlock.brickOffset = brickOn;
    // The tiling is already stored at this point, so a refusal does not lose it. Returning FALSE
    // keeps this page active.
    if (fillKind == kPicture && part.m_picture == nullptr) {
        AfxMessageBox(SJ("イラストを指定して下さい"), MB_OK);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

bool CBackGroundColorPage::TakePickedPicture() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return false;
    }
    std::unique_ptr<CVxImageItem> picked = picker->PickFillImage(TRUE);
    // The part takes the picture over only when it accepts it. On a refusal the unique pointer
    // still owns the item and deletes it; release comes after success, so that the item is not
    // deleted under the part.
    if (picked == nullptr || !Part()->SetImageItem(picked.get())) {
        return false;
    }
    picked.release();
    fillKind = kPicture;
    return true;
}

void CBackGroundColorPage::OnAdjust() {
    CVxBackGround& part = *Part();
    if (!IsCreated() || part.m_picture == nullptr) {
        return;
    }
    CDibSheet sheet(SJ("イメージ調整"), 1, this);
    sheet.labelShapeOwner = &part;
    sheet.labelShapeKind = m_sheet.LabelShapeKind();
    // The sheet works on a copy of the settings, so closing it without OK leaves the part as it
    // was.
    sheet.workSettings = part.m_adjust;
    sheet.sourceImage = part.m_picture->GetImage();
    if (sheet.DoModal() != IDOK) {
        return;
    }
    part.m_adjust = sheet.workSettings;
    part.RebuildAdjusted();
    RedrawPreview();
}

void CBackGroundColorPage::OnTile() {
    if (!IsCreated() || m_filling) {
        return;
    }
    ReadControls();
    Part()->m_fillBlock.tiled = tileOn;
    UpdateControlStates();
    RedrawPreview();
}

void CBackGroundColorPage::OnTileSize(UINT /*id*/) {
    if (!IsCreated() || m_filling) {
        return;
    }
    // The id is not needed: the radio exchange reads the chosen size into tileSize.
    ReadControls();
    Part()->m_fillBlock.tilesPerRow = std::max(tileSize, 0);
    RedrawPreview();
}

void CBackGroundColorPage::OnBrick() {
    if (!IsCreated() || m_filling) {
        return;
    }
    ReadControls();
    Part()->m_fillBlock.brickOffset = brickOn;
    RedrawPreview();
}

void CBackGroundColorPage::OnBlurEdge() {
    if (!IsCreated() || m_filling) {
        return;
    }
    ReadControls();
    // Only the mode changes here; the strength in edgeBlur is kept, so switching the blur on again
    // brings it back.
    Part()->m_edgeShape = blurEdgeOn != 0 ? 1 : 0;
    ShowBlurControls();
    RedrawPreview();
}

void CBackGroundColorPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (IsCreated() && !m_filling) {
        const int before = blurSlider;
        ReadControls();
        // Writing only on a real move protects a strength beyond the slider: a stored 25 shows at
        // 100 and would otherwise fall to 20. The division drops the remainder, so position 37 is
        // stored as 7.
        if (blurSlider != before) {
            Part()->edgeBlur = blurSlider / kBlurStep;
        }
        RedrawPreview();
    }
    CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}
