// The save dialog of the export of a block or a sheet as a bitmap or JPEG file: the file dialog
// with a strip that takes the resolution in dots per inch, accepted only as a whole number from
// 50 to 600 written plainly.
#pragma once

#include "platform/ui/CommonDialogs.h"

class CSaveImageDialog : public CFileDialog {
    DECLARE_DYNAMIC(CSaveImageDialog)

public:
    static constexpr int kMinResolution = 50;
    static constexpr int kMaxResolution = 600;

    CSaveImageDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                     LPCSTR lpszFilter, CWnd* pParentWnd = nullptr);
    ~CSaveImageDialog() override;

    // The resolution the text gives, or 0 when it is not a plain whole number in the range.
    static int ParseResolution(const CString& text);

    CString rangeText;
    CString resolutionText;
    int resolution = kMinResolution;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnFileNameOK() override;
    // F1 on the resolution says what it is in a pop-up below it.
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    DECLARE_MESSAGE_MAP()
};
