// What a QR code part holds: the data the user entered for one phone-carrier convention and
// the symbol settings, and the text that the symbol encodes, built from them.
#pragma once

#include "platform/base/CString.h"

class CArchive;

enum QRCarrier : int { kQRDocomo = 0, kQRSoftbankAu = 1, kQRGeneric = 2 };
enum QRDataKind : int { kQRAddress = 0, kQRMail = 1, kQRBookmark = 2, kQRText = 3 };

struct QRCodeData {
    int carrier = kQRDocomo;
    int dataKind = kQRAddress;
    CString name;
    CString reading;
    CString tel1;
    CString tel2;
    CString mail1;
    CString mail2;
    CString memo;
    CString mailAddress;
    CString mailSubject;
    CString mailBody;
    CString bookmarkTitle;
    CString bookmarkUrl;
    CString text;
};

struct QRCodeSettings {
    int byteData = 0;   // the text is a comma-separated list of hexadecimal bytes
    int modelIndex = 1; // the control's model is index + 1; index 2 is Micro QR
    int ecLevel = 1;    // 0 L, 1 M, 2 Q, 3 H
    int version = 6;
    int sizePreset = 0;     // 0 small, 1 medium, 2 large, 3 custom
    double cellSize = 0.38; // mm
    int marginCells = 3;
    int autoFit = 1;
    int whiteBackground = 0;
};

// The text the symbol encodes: MECARD, MATMSG and MEBKM with escaping for DoCoMo, the
// MEMORY, MAILTO and plain forms with CRLF line ends for the other carriers, the text alone for
// the generic one.
CString BuildQRText(const QRCodeSettings& settings, const QRCodeData& data);

// The file form of both records, settings first.
void WriteQRRecords(CArchive& ar, const QRCodeSettings& settings, const QRCodeData& data);
// Raises the archive's exceptions on a short or damaged record; carrier, kind, model, level and
// version outside their ranges are damage.
void ReadQRRecords(CArchive& ar, QRCodeSettings& settings, QRCodeData& data);
