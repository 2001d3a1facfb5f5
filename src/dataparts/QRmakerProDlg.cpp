/*
 * Keeps the program's shared QR control and wraps its use for the QR code part and page.
 * RenderCheck loads settings and data into the control, encodes, and returns a code that
 * QRErrorText turns into a message. Since the control is shared, each call replaces the settings
 * left by the one before.
 */
#include "dataparts/QRmakerProDlg.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"

#include <array>

namespace {

// Not owned: SetQRControl only stores the pointer, so the control must outlive its use here or be
// replaced by null first.
CQRmakerPro* g_control = nullptr;

} // namespace

CQRmakerPro* GetQRControl() {
    return g_control;
}

void SetQRControl(CQRmakerPro* control) {
    g_control = control;
}

int RenderCheck(CDC* /*dc*/, CQRmakerPro* control, const QRCodeSettings& settings, int resolution,
                const CString& text) {
    if (!control) {
        return -8;
    }
    // Millimetres to whole dots, rounded down but at least 1: 0.38 mm at 600 dots per inch is
    // 8.97, so 8.
    const int cellSize = std::max(1, static_cast<int>(resolution * settings.cellSize / 25.4));
    control->SetProperty1A(0);
    control->SetErrorCorrection(settings.ecLevel);
    control->SetModel(settings.modelIndex + 1);
    control->SetVersion(static_cast<short>(settings.version));
    // Without a white background the symbol gets no margin, whatever marginCells holds.
    control->SetMarginCells(
        static_cast<short>(settings.whiteBackground ? settings.marginCells : 0));
    control->SetProperty10(1);
    control->SetResolution(254);
    control->SetCellSize(static_cast<short>(cellSize));
    if (settings.byteData) {
        std::vector<BYTE> bytes;
        HexListToBytes(text, bytes);
        control->SetByteData(bytes);
    } else {
        control->SetData(std::string(text.c_str(), static_cast<size_t>(text.GetLength())));
    }
    const int result = control->Encode();
    // Only a successful encode is compared with the request; a failure keeps the control's own
    // code.
    if (result == 0 && !settings.autoFit) {
        if (control->GetCellSize() != cellSize) {
            return -9;
        }
        if (control->GetVersion() != settings.version) {
            return -11;
        }
    }
    return result;
}

// Bytes are appended to what the vector already holds. A byte keeps its last two digits, since the
// cast drops higher bits: "123" gives 0x23.
void HexListToBytes(const CString& text, std::vector<BYTE>& bytes) {
    BYTE value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c == ',') {
            bytes.push_back(value);
            value = 0;
            continue;
        }
        value = static_cast<BYTE>(value << 4);
        if (c >= '0' && c <= '9') {
            value = static_cast<BYTE>(value + (c - '0'));
        } else if (c >= 'A' && c <= 'F') {
            value = static_cast<BYTE>(value + (c - 'A' + 10));
        }
    }
    // The last byte has no comma after it, so it is added here; "41," therefore gives 0x41 and 0.
    bytes.push_back(value);
}

CString QRErrorText(int code) {
    static const std::array<const char*, 11> texts = {"文字数がオーバーです。",
                                                      "文字モードの変化数オーバーです。",
                                                      "不正な分割情報です。",
                                                      "不正なコードモデル番号です。",
                                                      "ファイル作成エラーです。",
                                                      "ＱＲバージョン番号指定エラーです。",
                                                      "不正なファイルフォーマット指定です。",
                                                      "パラメータエラーです。",
                                                      "セルサイズを変更してください。",
                                                      "サイズを変更してください。",
                                                      "バージョンを変更して下さい"};
    // Keeps the index below within the table: -1 maps to entry 0 and -11 to entry 10.
    if (code < -11 || code > -1) {
        return CString();
    }
    return SJ(texts[static_cast<size_t>(-code - 1)]);
}
