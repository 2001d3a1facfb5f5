// The first page of the numbering sheet: whether the number is text or a barcode, its format,
// start value and increment, and the font, size, colour, placement and style of its text. The
// second page is the barcode page in numbering mode, which shows the number this page formats.
#pragma once

#include "controls/ColorButton.h"
#include "controls/FontComboBox.h"
#include "dataparts/BarcodeKinds.h"
#include "dataparts/NumberingTextStyle.h"
#include "platform/ui/PropertyPage.h"

class CBarcodePage;
class CVxNumberingParts;

class CNumberingPage : public CPropertyPage {
    DECLARE_DYNAMIC(CNumberingPage)

public:
    CNumberingPage();

    // Takes the part's format, values, style and kind, and hands them back after OK.
    void LoadFromPart(const CVxNumberingParts& part);
    void StoreToPart(CVxNumberingParts& part) const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CString formatText{"#"};
    CString startText{"1"};
    CString fontName;
    CString sizeText{"12"};
    int placementIndex = 0;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    CString incrementText{"1"};
    CFontComboBox fontCombo;
    int barcodeKind = kBarcodeText;
    NumberingTextStyle textStyle;
    CColorButton colourButton;
    CBarcodePage* barcodePage = nullptr;
    // The start value as the part formats it, taken when the page was last left.
    CString formattedStart;
    // The labels numbered on one sheet of the design: leaving the page warns when a later
    // label's number would no longer fit the barcode kind.
    int sheetLabels = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnKindChanged();
    afx_msg void OnColour();
    afx_msg void OnClose();

private:
    void EnableTextControls();
    // The first failed check of the text fields: its message, shown, and the control it names.
    bool CheckFields();
    // The formatted start against the barcode kind's rule, shown when it fails.
    bool CheckBarcode();
    // The sheet's last numbers against the barcode kind: false when the user, warned that a
    // label would be left out, chose to change the values.
    bool ConfirmLaterLabels();
    // A part with the page's number values and kind.
    CVxNumberingParts Sample() const;

    DECLARE_MESSAGE_MAP()
};

// The number of "#" in a format's digit run: from the first "#", each "#" and each single ","
// continue it, anything else ends it.
int FormatDigitCount(const CString& format);
// After an optional leading "-", only digits and at most one ".".
bool IsNumberText(const CString& text);
// The characters of a number text, a leading "-" not counted.
int NumberLength(const CString& text);
