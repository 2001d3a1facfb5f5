// The QR code page: the data of a QR code part for one carrier convention and kind, and the
// symbol's size, version, cell size, error correction and margin. It works on copies of the
// part's two records and writes them back only when leaving finds the entries sound and the
// control can make the symbol.
#pragma once

#include "dataparts/QRCodeRecords.h"
#include "platform/ui/PropertyPage.h"

class CBarcodeQRpage : public CPropertyPage {
    DECLARE_DYNAMIC(CBarcodeQRpage)

public:
    CBarcodeQRpage();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    void LoadFromWorkingCopies();
    void UpdateSizeLabel();
    void ArrangeDataControls();
    // The field rules of the working data kind, each value without surrounding white space;
    // the first broken rule is shown.
    BOOL CheckFields();

    int autoFit = 0;
    int ecIndex = -1;
    int marginIndex = -1;
    int sizePresetIndex = -1;
    int versionIndex = -1;
    CString cellText;
    int whiteBackground = 0;
    int carrier = 0;
    CString mail1Text;
    CString mail2Text;
    CString readingText;
    CString mailBodyText;
    CString mailSubjectText;
    CString mailAddressText;
    CString memoText;
    CString nameText;
    CString tel1Text;
    CString tel2Text;
    CString bookmarkTitleText;
    CString urlText;
    CString plainText;
    QRCodeSettings* partSettings = nullptr;
    QRCodeData* partData = nullptr;
    BOOL initialised = FALSE;
    QRCodeSettings workSettings;
    QRCodeData workData;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnKindAddress();
    afx_msg void OnKindMail();
    afx_msg void OnKindBookmark();
    afx_msg void OnKindText();
    afx_msg void OnCarrierClicked();
    afx_msg void OnSizeChanged();
    afx_msg void OnVersionChanged();
    afx_msg void OnCellChanged();
    afx_msg void OnCellSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReadControls();

private:
    void ChooseKind(int kind);
    // Whether the working data kind has the entries its carrier requires; shown when not.
    BOOL CheckRequired();
    // The thirteen texts into the working data.
    void StoreTexts();

    DECLARE_MESSAGE_MAP()
};

// Every byte 0x21..0x7E and none of the characters a mail address may not hold.
bool IsMailText(const CString& text);
// Only "0123456789-#*()".
bool IsPhoneText(const CString& text);
