// The one QR code control of the program's run and the routines the QR code part and page
// share: the test render, the conversion of a hexadecimal byte list and the texts of the
// control's error codes. The application makes the host at start; without it every QR code
// part shows its placeholder.
#pragma once

#include "dataparts/QRCodeRecords.h"
#include "platform/base/CString.h"
#include "platform/libs/QRmakerPro.h"

#include <memory>
#include <vector>

class CDC;

class CQRmakerProDlg {
public:
    CQRmakerProDlg() = default;
    CQRmakerPro& Control() { return m_control; }

private:
    CQRmakerPro m_control;
};

// The application's QR control, or null when there is none.
CQRmakerPro* GetQRControl();
void SetQRControl(CQRmakerPro* control);

// Makes the symbol of text with the settings in the control's memory: 0 when the control could
// make it, else its negative error code; -9 or -11 when, without automatic fitting, the control
// had to change the cell size or the version. resolution is the dots per inch the cell size is
// counted in.
int RenderCheck(CDC* dc, CQRmakerPro* control, const QRCodeSettings& settings, int resolution,
                const CString& text);

// "41,42" gives 0x41 0x42: commas end a byte, hexadecimal digits of either case shift in,
// anything else only shifts; an empty text gives one byte 0.
void HexListToBytes(const CString& text, std::vector<BYTE>& bytes);

// The message of a control error code; empty for codes the control does not have.
CString QRErrorText(int code);
