// The barcode page: kind, code data, CODE 128 special codes, bar height, narrow-bar width,
// ratio, text font and size and the options of a barcode part. Alone in its sheet it edits a
// barcode part and checks the code against the kind; as the second tab of the numbering sheet
// the code is the number the numbering page formats, and the numbering page checks it.
#pragma once

#include "controls/FontComboBox.h"
#include "dataparts/BarcodeCheckSub.h"
#include "dataparts/BarcodeKinds.h"
#include "platform/ui/PropertyPage.h"

#include <cstdint>

class CNumberingPage;
class CVxBarcodeParts;

class CBarcodePage : public CPropertyPage {
    DECLARE_DYNAMIC(CBarcodePage)

public:
    // A non-null owner puts the page in numbering mode.
    explicit CBarcodePage(const void* owner = nullptr);

    // Takes the part's options, and the page's options back into the part.
    void LoadFromPart(const CVxBarcodeParts& part);
    void StoreToPart(CVxBarcodeParts& part) const;

    // The numbering page, when it is left with a barcode kind before this page was shown,
    // hands its kind over: sizes, check digit and ratio become the kind's.
    void SyncKindFromPart();
    void UpdateKindControls();
    void ResetSizesToKindDefaults();
    void EnableTextControls();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    int kind = kBarcodeJan13;
    CString heightText;
    CString moduleText;
    int showText = 1;
    CString sizeText{"10"};
    int checkDigit = 1;
    int sideMargins = 1;
    CString data;
    int specialSelection = -1;
    CString ratioText;
    int bearerFrame = 0;
    CString faceName;
    CString magnificationText;
    CString thickThinText;
    BOOL numberingMode = FALSE;
    CNumberingPage* numberingPage = nullptr;
    int specialCodeCount = 0;
    std::int32_t specialCodes[kMaxSpecialCodes] = {};
    CFontComboBox fontCombo;
    CBarcodeCheckSub checks;
    BOOL initialised = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnKindChanged();
    afx_msg void OnShowTextClicked();
    afx_msg void OnBearerClicked();
    afx_msg void OnHeightChanged();
    afx_msg void OnWidthChanged();
    afx_msg void OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSpecialDoubleClick();
    afx_msg void OnCodeChanged();
    afx_msg void OnClose();

private:
    // Shows the message (formatted with number), selects the control's text and gives it the
    // focus.
    void Refuse(UINT message, int number, int control);
    // The same for a value outside low..high (hundredths of unit), naming that range.
    void RefuseRange(UINT message, int low, int high, const char* unit, int control);
    void Refuse(const CString& text, int control);
    void FillFontCombo();
    // One step of a length's up-down in hundredths, held to the kind's range and shown in the
    // edit selected whole; answers the new value.
    int StepLength(const NMHDR* pNMHDR, CString& text, int lowest, int highest, int spin, int edit);
    // The page's own writes to its controls are no edits of the user's.
    void WriteFields();
    void WriteCode();

    bool m_writing = false;

    DECLARE_MESSAGE_MAP()
};

// The list text of a CODE 128 special code: " %2d %s", or " %s" for the function codes.
CString SpecialCodeListText(int value, const char* name);
// A size in tenths of a point as the page shows it: "%d" for whole points, else "%.1f".
CString TenthsToPointText(int tenths);
// A decimal text with more than two digits after its first ".".
bool HasMoreThanTwoDecimals(const CString& text);
