// The image adjustment sheet: one sheet for every place that adjusts a picture, its type (0..7)
// choosing the pages. The pages edit workSettings and the records beside it; the opener copies
// values in before DoModal and reads them after IDOK. Given the image part, the sheet offers
// Apply: the part then shows the current values at once, and Cancel or closing the window puts
// it back as it was at opening.
#pragma once

#include "engine/AttributeRecords.h"
#include "imageadjust/ImageSheetPageKinds.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "images/VxImageParts.h"
#include "platform/ui/Button.h"
#include "print/PSheet.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CPositionPage;
class CVxImageFrameParts;
class CVxEventDefine;
class CVxImageItem;
class CVxParts;

enum : UINT { IDC_DIB_FRAME_SELECT = 1055, IDC_DIB_FRAME_NONE = 1056, IDC_DIB_NO_PRINT = 1876 };

// What the type-0 sheet does with an arrow key while a soft-edge pattern button has the focus:
// a key press comes as a key-down and a key-up, so the selection moves on the first and the
// second is swallowed; a held key therefore moves every second notification.
class ImageSheetKeyHook {
public:
    // True when the key was taken (it goes no further).
    bool OnKey(int key, SoftEdgeKeys& page);

private:
    int m_lastKey = -1;
};

class CDibSheet : public CPSheet {
    DECLARE_DYNAMIC(CDibSheet)

public:
    CDibSheet(LPCSTR caption, int type, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CDibSheet() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // After an Apply: the part wholly as it was at opening, so that an opener can take its undo
    // snapshot of that state before it writes the final values.
    void PutBack();
    // The frame-shape page's rectangle in 0.1 mm written as the position page's size.
    void UpdatePositionSize(const double rect[4]);

    // The size a w x h source is shown at: larger than 256 pixels both ways, reduced so that
    // its longer side is 256; otherwise as it is.
    static CSize PreviewSize(int width, int height);
    // The part's angle for a typed angle text (the part turns the other way round).
    static double PartAngleOfText(const CString& text);

    int Type() const { return m_type; }
    // The frame the border page shows given to the part through swapPartFrame (after IDOK,
    // inside the opener's change). A frame the part gives up stays alive with the sheet, so
    // that the page, a later Apply or the put-back can still show or reinstall it.
    void InstallDecoFrame();
    CPropertyPage* Page(DibPage page) const { return m_pages[static_cast<int>(page)].get(); }
    // The picture the pages show: the reduced copy, or the source when small enough.
    CDIB* PreviewImage();

    // --- Set by the opener before DoModal, read after IDOK ---
    ImageAdjustSettings workSettings;
    CDIB* sourceImage = nullptr;
    CPositionPage* positionPage = nullptr;
    int partTransparency = 0;
    int partBlur = 0;
    PhotoLayout shadow;
    CVxParts* outlineBezier = nullptr;
    CVxParts* outlinePolygon = nullptr;
    CVxImageParts* imagePart = nullptr;
    // The event object the part redraws through, and how the view places it at typed X and Y.
    CVxEventDefine* ownerEvent = nullptr;
    std::function<void(CVxParts&, const CString&, const CString&)> placePart;
    CVxParts* labelShapeOwner = nullptr;
    int labelShapeKind = -1;
    ImageFillBlock fillRecord;
    // The picture of a picture fill: the part's own, lent by the opener, and the one the user
    // chose on the fill page, which the opener hands to the part after IDOK.
    CVxImageItem* fillPicture = nullptr;
    std::unique_ptr<CVxImageItem> chosenFillPicture;
    int noPrint = 0;
    // The part's decorative frame at opening (the part's, never freed by the sheet); after every
    // command the frame the border page shows, which may be one it chose and still owns.
    CVxImageFrameParts* decoFrame = nullptr;
    // Set by an opener whose part takes a decorative frame: gives the part its next frame (null:
    // none) and returns the one it had. Without it (and without a frame at opening) the border
    // page offers none, as nobody would take it.
    std::function<std::unique_ptr<CVxImageFrameParts>(std::unique_ptr<CVxImageFrameParts>)>
        swapPartFrame;
    // 0, 1 after "枠選択", 2 after "枠なし".
    int frameChoice = 0;
    int okPressed = 0;
    int applied = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    struct PartState {
        ImageAdjustSettings settings;
        int transparency = 0;
        int blur = 0;
        PhotoLayout shadow;
        int flags = 0;
    };

    void ApplyToPart(bool restore);
    // The frame the border page chose and still owns, or null.
    std::unique_ptr<CVxImageFrameParts> TakeChosenFrame();
    // target becomes the part's frame: taken from the frames the part gave up or from the
    // border page; the part's old frame joins those given up.
    void InstallFrame(CVxImageFrameParts* target);
    void ResizeToPositionPage();
    void CreateFrameButtons();
    int PositionFlags() const;

    int m_type;
    std::array<std::unique_ptr<CPropertyPage>, kDibPageCount> m_pages;
    CDIB m_previewImage;
    bool m_previewReduced = false;
    PartState m_saved;
    double m_savedAngle = 0.0;
    DPoint m_savedCorners[2];
    PartState m_applySnapshot;
    CButton m_frameSelect;
    CButton m_frameNone;
    ImageSheetKeyHook m_keyHook;
    // The frames at opening and in the part now, and the frames the part gave up: kept until
    // the sheet goes, as the border page may still show them.
    CVxImageFrameParts* m_openingFrame = nullptr;
    CVxImageFrameParts* m_partFrame = nullptr;
    std::vector<std::unique_ptr<CVxImageFrameParts>> m_removedFrames;
};
