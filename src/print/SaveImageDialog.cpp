/*
 * Adds a resolution strip to the standard file dialog and keeps the dialog open until the number
 * typed there is acceptable. The constructor hooks the strip's template in, data exchange moves
 * the text, and OnFileNameOK turns it into the resolution field when a file name is confirmed.
 * Callers should read that field only after the dialog was accepted.
 */
#include "print/SaveImageDialog.h"

#include "platform/base/CodePage.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "resources/PrintDialogTemplates.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CSaveImageDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CSaveImageDialog, CFileDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

// One character more than the largest value needs, so 1000 can be typed and is then answered by
// the range message.
constexpr int kResolutionChars = 4;

CString RangeMessage() {
    CString text;
    text.Format(SJ("解像度は整数で%d～%dを入力してください。").c_str(),
                CSaveImageDialog::kMinResolution, CSaveImageDialog::kMaxResolution);
    return text;
}

} // namespace

CSaveImageDialog::CSaveImageDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                                   DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {
    // The strip's template has to be registered before the dialog opens, because lpTemplateName
    // only refers to it by id.
    RegisterPrintDialogResources();
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_SAVE_IMAGE_STRIP);
    rangeText.Format(SJ("(%d～%d DPI)").c_str(), kMinResolution, kMaxResolution);
}

CSaveImageDialog::~CSaveImageDialog() = default;

void CSaveImageDialog::DoDataExchange(CDataExchange* pDX) {
    CFileDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SAVE_RANGE, rangeText);
    DDX_Text(pDX, IDC_SAVE_RESOLUTION, resolutionText);
    DDV_MaxChars(pDX, resolutionText, kResolutionChars);
}

// Zero can mean refusal because it lies below the minimum. " 350" is trimmed and gives 350; "0350"
// also parses to 350 but is written back as "350", differs, and gives 0.
int CSaveImageDialog::ParseResolution(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    const int value = std::atoi(trimmed);
    if (value < kMinResolution || value > kMaxResolution) {
        return 0;
    }
    // A sign, leading zeros, a fraction or anything else written is refused.
    CString written;
    written.Format("%d", value);
    return written == trimmed ? value : 0;
}

// Returning TRUE keeps the file dialog open, so the resolution field changes only after both
// checks pass.
BOOL CSaveImageDialog::OnFileNameOK() {
    if (!UpdateData(TRUE)) {
        return TRUE;
    }
    const int value = ParseResolution(resolutionText);
    if (value == 0) {
        AfxMessageBox(RangeMessage(), MB_OK);
        return TRUE;
    }
    resolution = value;
    return CFileDialog::OnFileNameOK();
}

BOOL CSaveImageDialog::OnHelpInfo(HELPINFO* pHelpInfo) {
    CWnd* edit = GetDlgItem(IDC_SAVE_RESOLUTION);
    if (pHelpInfo == nullptr || pHelpInfo->iCtrlId != IDC_SAVE_RESOLUTION || edit == nullptr) {
        // Other controls have no help of this dialog's own.
        return FALSE;
    }
    CRect rect;
    edit->GetWindowRect(&rect);
    const CString text = SJ("保存解像度を指定します。");
    HH_POPUP popup;
    popup.pszText = text;
    popup.pt = POINT{rect.left, rect.bottom};
    popup.rcMargins = RECT{5, 5, 5, 5};
    return HtmlHelp(edit->GetSafeHwnd(), nullptr, HH_DISPLAY_TEXT_POPUP,
                    reinterpret_cast<DWORD_PTR>(&popup));
}
