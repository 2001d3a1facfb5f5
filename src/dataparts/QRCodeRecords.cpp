/*
 * Builds the text a QR symbol carries from the user's fields, and stores those fields and the
 * symbol settings in an archive. BuildQRText picks a builder by carrier, and the builder then
 * switches on the data kind, leaving out most fields that are blank. The archive form has no tags
 * or counts: values are known by their position alone, so the order in WriteQRRecords and
 * ReadQRRecords must change together.
 */
#include "dataparts/QRCodeRecords.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CodePage.h"

#include <cmath>

namespace {

// The MECARD escapes. Only single-byte characters are escaped: the trail byte of a double-byte
// character can be 0x5C, and escaping it would break the character.
CString Escape(const CString& s, bool commas) {
    CString out;
    for (int i = 0; i < s.GetLength(); ++i) {
        const char c = s[i];
        if (cp932::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < s.GetLength()) {
            out += c;
            out += s[++i];
            continue;
        }
        // Only the plain-text case of Docomo asks for commas to be escaped. In the tagged records
        // a comma goes out as typed: the name "A,B;C" becomes "A,B\;C".
        if (c == '\\' || c == ';' || c == ':' || (commas && c == ',')) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

CString Trimmed(const CString& s) {
    CString t = s;
    t.TrimLeft();
    return t;
}

// A field of nothing but leading white space counts as blank. The test works on a trimmed copy, so
// a filled field keeps its own leading spaces unless the caller trims it too.
bool Filled(const CString& s) {
    return !Trimmed(s).IsEmpty();
}

const char* const kCrLf = "\r\n";

// Each field closes with its own ";" and the record with one more: name "Sato" and tel1 "03" give
// "MECARD:N:Sato;TEL:03;;". Telephone numbers are the one kind of address field added without
// escaping.
CString Docomo(const QRCodeData& d) {
    switch (d.dataKind) {
    case kQRAddress: {
        CString t = "MECARD:";
        auto add = [&](const char* tag, const CString& value, bool escape) {
            if (Filled(value)) {
                t += tag;
                t += escape ? Escape(value, false) : value;
                t += ";";
            }
        };
        add("N:", d.name, true);
        add("SOUND:", d.reading, true);
        add("TEL:", d.tel1, false);
        add("TEL:", d.tel2, false);
        add("EMAIL:", d.mail1, true);
        add("EMAIL:", d.mail2, true);
        add("NOTE:", d.memo, true);
        return t + ";";
    }
    case kQRMail: {
        // Without an address there is no mail record, whatever the subject and body hold.
        if (d.mailAddress.IsEmpty()) {
            return CString();
        }
        CString t = "MATMSG:TO:" + Escape(Trimmed(d.mailAddress), false) + ";";
        if (Filled(d.mailSubject)) {
            t += "SUB:" + Escape(d.mailSubject, false) + ";";
        }
        if (Filled(d.mailBody)) {
            t += "BODY:" + Escape(d.mailBody, false) + ";";
        }
        return t + ";";
    }
    case kQRBookmark: {
        if (d.bookmarkUrl.IsEmpty()) {
            return CString();
        }
        CString t = "MEBKM:";
        if (Filled(d.bookmarkTitle)) {
            t += "TITLE:" + Escape(d.bookmarkTitle, false) + ";";
        }
        if (Filled(d.bookmarkUrl)) {
            t += "URL:" + Escape(d.bookmarkUrl, false) + ";";
        }
        return t + ";";
    }
    default:
        return Escape(d.text, true);
    }
}

// Values go out unescaped, one per line, and a CRLF ends each line. A mail to "a@b" with the body
// "Hi" and no subject gives the lines "MAILTO:a@b" and "BODY:Hi".
CString OtherCarrier(const QRCodeData& d) {
    switch (d.dataKind) {
    case kQRAddress: {
        // The MEMORY line comes first and is written even when the memo is blank, unlike the lines
        // added below.
        CString t = "MEMORY:" + Trimmed(d.memo) + kCrLf;
        auto add = [&](const char* tag, const CString& value) {
            if (Filled(value)) {
                t += tag + value + kCrLf;
            }
        };
        add("NAME1:", d.name);
        add("NAME2:", d.reading);
        add("MAIL1:", d.mail1);
        add("MAIL2:", d.mail2);
        add("TEL1:", d.tel1);
        add("TEL2:", d.tel2);
        return t;
    }
    case kQRMail: {
        if (d.mailAddress.IsEmpty()) {
            return CString();
        }
        CString t;
        auto add = [&](const char* tag, const CString& value) {
            if (Filled(value)) {
                t += tag + value + kCrLf;
            }
        };
        add("MAILTO:", d.mailAddress);
        add("BODY:", d.mailBody);
        add("SUBJECT:", d.mailSubject);
        return t;
    }
    case kQRBookmark:
        // The title has no place in this form; the URL stands alone on its line.
        return d.bookmarkUrl.IsEmpty() ? CString() : Trimmed(d.bookmarkUrl) + kCrLf;
    default:
        return d.text;
    }
}

} // namespace

CString BuildQRText(const QRCodeSettings& /*settings*/, const QRCodeData& data) {
    // The generic carrier ignores dataKind, so data.text is used even when the kind is an address
    // or a bookmark.
    if (data.carrier == kQRGeneric) {
        return data.text;
    }
    return data.carrier == kQRDocomo ? Docomo(data) : OtherCarrier(data);
}

void WriteQRRecords(CArchive& ar, const QRCodeSettings& s, const QRCodeData& d) {
    ar << s.byteData << s.modelIndex << s.ecLevel << s.version << s.sizePreset;
    ar << s.cellSize;
    ar << s.marginCells << s.autoFit << s.whiteBackground;
    ar << d.dataKind << d.carrier;
    ar << d.name << d.reading << d.tel1 << d.tel2 << d.mail1 << d.mail2 << d.memo;
    ar << d.mailAddress << d.mailSubject << d.mailBody << d.bookmarkTitle << d.bookmarkUrl;
    ar << d.text;
}

void ReadQRRecords(CArchive& ar, QRCodeSettings& s, QRCodeData& d) {
    // Everything is read into local records and handed over at the end, so an exception on the way
    // leaves the caller's s and d unchanged.
    QRCodeSettings settings;
    QRCodeData data;
    ar >> settings.byteData >> settings.modelIndex >> settings.ecLevel >> settings.version >>
        settings.sizePreset;
    ar >> settings.cellSize;
    ar >> settings.marginCells >> settings.autoFit >> settings.whiteBackground;
    ar >> data.dataKind >> data.carrier;
    ar >> data.name >> data.reading >> data.tel1 >> data.tel2 >> data.mail1 >> data.mail2 >>
        data.memo;
    ar >> data.mailAddress >> data.mailSubject >> data.mailBody >> data.bookmarkTitle >>
        data.bookmarkUrl;
    ar >> data.text;
    // The margin and the cell size are held to 0..100 as well. The isfinite test is needed because
    // a NaN compares false with both limits and would pass them.
    const bool damaged = settings.modelIndex < 0 || settings.modelIndex > 2 ||
                         settings.ecLevel < 0 || settings.ecLevel > 3 || settings.version < 0 ||
                         settings.version > 40 || settings.marginCells < 0 ||
                         settings.marginCells > 100 || !std::isfinite(settings.cellSize) ||
                         settings.cellSize < 0 || settings.cellSize > 100 || data.carrier < 0 ||
                         data.carrier > 2 || data.dataKind < 0 || data.dataKind > 3;
    if (damaged) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    s = settings;
    d = data;
}
