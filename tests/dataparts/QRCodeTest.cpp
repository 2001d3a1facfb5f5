/*
 * Tests the way of a QR code from its fields to a symbol that can be read again. BuildQRText turns
 * carrier, kind and fields into the encoded text, the control makes a symbol of it, and the part
 * fits, stores and draws that symbol. The decode tests close the circle: MakeQR builds a part,
 * RenderPartAt draws it, and DecodeSymbol must return the bytes that went in. Tests that draw
 * symbols keep a WithControl alive meanwhile, since a part without a control draws a placeholder
 * instead.
 */
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/QRmakerProDlg.h"
#include "dataparts/VxQRcodeParts.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"

#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The generic carrier is the default because it encodes the text unchanged; with kQRDocomo the
// same text gets its special characters escaped.
QRCodeData Text(const char* text, int carrier = kQRGeneric) {
    QRCodeData d;
    d.carrier = carrier;
    d.dataKind = kQRText;
    d.text = text;
    return d;
}

// Lengths are in tenths of a millimetre, so the default side of 300 is 30 mm. The draw points are
// brought up to date after the corners are set, before a test draws the part.
std::unique_ptr<CVxQRcodeParts> MakeQR(const QRCodeData& data, double side = 300) {
    auto part = std::make_unique<CVxQRcodeParts>();
    part->qrData = data;
    part->qrSettings.marginCells = 4;
    const DPoint pts[2] = {{100, 100}, {100 + side, 100 + side}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

std::string Bytes(const CString& s) {
    // Takes the length from the string, so a zero byte inside would not cut the comparison short.
    return std::string(s.c_str(), static_cast<size_t>(s.GetLength()));
}

} // namespace

TEST(QRText, CarriersAndKinds) {
    struct Case {
        const char* name;
        QRCodeData data;
        std::string expected;
    };
    // Carrier and kind stay at their defaults here, and the expected MECARD text shows these to be
    // DoCoMo and the address kind.
    QRCodeData nameAndTel;
    nameAndTel.name = "Taro";
    nameAndTel.tel1 = "03";
    QRCodeData escaped;
    // Holds each character that the DoCoMo form treats specially. The semicolon, colon and
    // backslash gain a backslash; the comma stays bare in a name, though DoCoMo free text escapes
    // it.
    escaped.name = "a;b:c,d\\";
    escaped.memo = "x,y";
    QRCodeData noMemo = nameAndTel;
    noMemo.carrier = kQRSoftbankAu;
    QRCodeData full = nameAndTel;
    full.carrier = kQRSoftbankAu;
    full.reading = "taro";
    full.mail1 = "t@x.jp";
    // The leading blanks do not reach the symbol: the record begins "MEMORY:hi".
    full.memo = "  hi";
    QRCodeData mail;
    mail.dataKind = kQRMail;
    // The leading blank is dropped in the DoCoMo form, while a blank does follow MAILTO: in the
    // other one. The semicolon of the body likewise is escaped for DoCoMo and left alone
    // otherwise.
    mail.mailAddress = " t@x.jp";
    mail.mailSubject = "S";
    mail.mailBody = "B;";
    QRCodeData mailOther = mail;
    mailOther.carrier = kQRSoftbankAu;
    QRCodeData noAddress = mail;
    noAddress.mailAddress = "";
    QRCodeData bookmark;
    bookmark.dataKind = kQRBookmark;
    bookmark.bookmarkTitle = "V";
    bookmark.bookmarkUrl = "http://x.jp/";
    QRCodeData bookmarkOther = bookmark;
    bookmarkOther.carrier = kQRSoftbankAu;
    // The other carriers get the address alone, without title or escapes, and its leading blanks
    // are removed.
    bookmarkOther.bookmarkUrl = "  http://x.jp/";
    const Case cases[] = {
        {"DoCoMo name and TEL1", nameAndTel, "MECARD:N:Taro;TEL:03;;"},
        {"DoCoMo escapes but not commas in names", escaped, "MECARD:N:a\\;b\\:c,d\\\\;NOTE:x,y;;"},
        {"SoftBank/au without memo still starts with MEMORY", noMemo,
         "MEMORY:\r\nNAME1:Taro\r\nTEL1:03\r\n"},
        {"SoftBank/au order", full,
         "MEMORY:hi\r\nNAME1:Taro\r\nNAME2:taro\r\nMAIL1:t@x.jp\r\nTEL1:03\r\n"},
        {"DoCoMo mail", mail, "MATMSG:TO:t@x.jp;SUB:S;BODY:B\\;;;"},
        {"other mail", mailOther, "MAILTO: t@x.jp\r\nBODY:B;\r\nSUBJECT:S\r\n"},
        {"mail without address", noAddress, ""},
        {"DoCoMo bookmark", bookmark, "MEBKM:TITLE:V;URL:http\\://x.jp/;;"},
        {"other bookmark", bookmarkOther, "http://x.jp/\r\n"},
        {"DoCoMo text escapes colons and commas", Text("a:b,c", kQRDocomo), "a\\:b\\,c"},
        {"generic text is unchanged", Text("a:b,c"), "a:b,c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bytes(BuildQRText(QRCodeSettings{}, c.data)), c.expected) << c.name;
    }
}

TEST(QRText, EscapingLeavesDoubleByteCharactersWhole) {
    // "ソ" is 0x83 0x5C in Shift-JIS: its trail byte is the backslash.
    const CString so = SJ("ソ");
    // Makes sure that the sample really has the troublesome trail byte. An escape done byte by
    // byte would turn 83 5C into 83 5C 5C and break the character.
    ASSERT_EQ(static_cast<unsigned char>(so[1]), 0x5C);
    EXPECT_EQ(BuildQRText(QRCodeSettings{}, Text(so.c_str(), kQRDocomo)), so);
}

// Commas separate the items and each item gives one byte. "123" is too large and keeps its low
// byte, 0x23; an item that is not hexadecimal gives 0. An empty list still gives one zero byte,
// and "zz," gives two because an empty item follows the comma.
TEST(QRControl, HexListToBytes) {
    struct Case {
        const char* text;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"41,42", {0x41, 0x42}}, {"a1, 0f", {0xA1, 0x0F}}, {"", {0}},
        {"123", {0x23}},         {"zz,", {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes;
        HexListToBytes(c.text, bytes);
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(QRControl, ErrorTexts) {
    EXPECT_EQ(QRErrorText(-1), SJ("文字数がオーバーです。"));
    EXPECT_EQ(QRErrorText(-11), SJ("バージョンを変更して下さい"));
    // Codes without a message, such as 0 for success, give an empty string.
    EXPECT_TRUE(QRErrorText(0).IsEmpty());
    EXPECT_TRUE(QRErrorText(-12).IsEmpty());
}

TEST(QRControl, RenderCheckAnswers) {
    CQRmakerPro control;
    QRCodeSettings s;
    // With fitting off, the version asked for is binding. 200 small letters cannot fit into
    // version 1, so the control moves to a larger version, and the check reports that as -11
    // instead of accepting it.
    s.autoFit = 0;
    s.version = 1;
    EXPECT_EQ(RenderCheck(nullptr, &control, s, 1000, "HELLO"), 0);
    EXPECT_EQ(RenderCheck(nullptr, &control, s, 1000, CString(std::string(200, 'x').c_str())), -11)
        << "the control raised the version on its own";
    EXPECT_GT(control.GetVersion(), 1);
    s.modelIndex = 0;
    EXPECT_EQ(RenderCheck(nullptr, &control, s, 1000, "HELLO"), -4) << "model 1 is not made";
    s.modelIndex = 1;
    // Version 40 is the largest there is and holds at most 2953 bytes even at the lowest
    // correction level, so 4000 letters fail for good and give -1, not the -11 that asks for
    // another version.
    s.version = 40;
    s.ecLevel = 3;
    EXPECT_EQ(RenderCheck(nullptr, &control, s, 1000, CString(std::string(4000, 'x').c_str())), -1);
    EXPECT_EQ(RenderCheck(nullptr, nullptr, s, 1000, "A"), -8) << "no control";
}

TEST(QRPart, SizesAndRotation) {
    CVxQRcodeParts part;
    part.qrSettings.marginCells = 4;
    // A null argument means the part's own settings. Version v has 17 + 4v cells to a side, so
    // version 6 has 41, and 41 × 3.8 tenths of a millimetre is 155.8. The second argument adds the
    // margin on both sides.
    EXPECT_NEAR(part.QRSize(nullptr, false).x, 155.8, 1e-9) << "version 6 of 0.38 mm cells";
    EXPECT_NEAR(part.QRSize(nullptr, true).x, 186.2, 1e-9) << "with 4 margin cells: 49 cells";
    QRCodeSettings micro;
    micro.modelIndex = 2;
    micro.version = 3;
    micro.cellSize = 1.0;
    // Micro QR counts differently: 9 + 2 × 3 = 15 cells, each 10 tenths wide.
    EXPECT_NEAR(part.QRSize(&micro, false).x, 150.0, 1e-9) << "Micro QR M3 is 15 cells";

    WithControl host;
    // The control counts quarter turns the opposite way from the part's angle, so 90 degrees is 3
    // and 270 is 1. An angle between the quarters, such as 45, leaves the control at 0.
    const struct {
        double angle;
        long rotation;
    } cases[] = {{0, 0}, {90, 3}, {180, 2}, {270, 1}, {45, 0}};
    for (const auto& c : cases) {
        auto qr = MakeQR(Text("ROTATE"));
        qr->SetAngle(c.angle);
        RenderPartAt(*qr, TurnedFrameBox(*qr), 96);
        EXPECT_EQ(host.Control().GetRotation(), c.rotation) << c.angle;
    }
}

// Drawing writes the fitted cell size back into the part's settings, which is where the results
// are read. For 21 cells a side of 2 mm would need about 0.095 mm and is held at 0.13; a side of
// 300 mm would need over 14 mm and is held at 1.0.
TEST(QRPart, CellFittingStaysWithinBounds) {
    WithControl host;
    auto tiny = MakeQR(Text("FIT"), 20);
    RenderPartAt(*tiny, TurnedFrameBox(*tiny), 96);
    EXPECT_DOUBLE_EQ(tiny->qrSettings.cellSize, 0.13);
    auto huge = MakeQR(Text("FIT"), 3000);
    RenderPartAt(*huge, TurnedFrameBox(*huge), 20, false, 10);
    EXPECT_DOUBLE_EQ(huge->qrSettings.cellSize, 1.0);
    auto fitted = MakeQR(Text("FIT"), 150);
    RenderPartAt(*fitted, TurnedFrameBox(*fitted), 96);
    EXPECT_EQ(fitted->qrSettings.version, 1) << "the smallest version that holds the text";
    // 15 mm / 21 is 0.714, cut to two decimals so that the symbol does not outgrow its frame. The
    // margin cells are not counted in this fit.
    EXPECT_NEAR(fitted->qrSettings.cellSize, 0.71, 1e-6) << "21 cells of 0.71 mm fit 15 mm";
}

TEST(QRPart, FileRoundTripAndDamage) {
    QRCodeData d;
    d.carrier = kQRSoftbankAu;
    d.dataKind = kQRMail;
    d.mailAddress = "a@b.jp";
    d.text = SJ("テキスト");
    auto part = MakeQR(d);
    part->qrSettings.whiteBackground = 1;
    part->qrSettings.cellSize = 0.5;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        part->Serialize(ar);
        // Closing flushes what the archive still buffers; measured before that, the file could be
        // too short.
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The memory file reads straight from the string's own buffer, so the string must live until
    // the load is over. The cast only meets the constructor's signature, as loading does not
    // write.
    auto load = [](CVxQRcodeParts& into, const std::string& b) {
        CMemFile in(reinterpret_cast<BYTE*>(const_cast<char*>(b.data())),
                    static_cast<UINT>(b.size()));
        CArchive ar(&in, CArchive::load);
        into.Serialize(ar);
    };
    CVxQRcodeParts back;
    load(back, bytes);
    EXPECT_EQ(back.qrData.carrier, kQRSoftbankAu);
    EXPECT_EQ(back.qrData.dataKind, kQRMail);
    EXPECT_EQ(back.qrData.mailAddress, CString("a@b.jp"));
    EXPECT_EQ(back.qrData.text, d.text);
    EXPECT_EQ(back.qrSettings.whiteBackground, 1);
    EXPECT_DOUBLE_EQ(back.qrSettings.cellSize, 0.5);

    // The five settings come right after the frame's own data; a model index of 7 is damage.
    const size_t settingsAt = bytes.size() - 5 * 4 - 8 - 3 * 4 - 2 * 4 - 13 - 6 - 8;
    // The offset is counted back from the end of the record, and its last two terms, 6 and 8, are
    // the bytes of the mail address and of the Shift-JIS text. Changing either sample text above
    // moves the offset.
    std::string damaged = bytes;
    const std::int32_t model = 7;
    // Skips the first four-byte setting to hit the second, the model index.
    std::memcpy(damaged.data() + settingsAt + 4, &model, 4);
    CVxQRcodeParts bad;
    EXPECT_THROW(load(bad, damaged), CArchiveException);
    EXPECT_EQ(bad.qrSettings.modelIndex, 1) << "a damaged record is not taken";
    CVxQRcodeParts cut;
    // The last three bytes belong to the closing text, so its stored length promises more than the
    // file holds.
    EXPECT_THROW(load(cut, bytes.substr(0, bytes.size() - 3)), CArchiveException);
}

TEST(QRPart, NoControlShowsThePlaceholderOnlyOnScreen) {
    // The control is shared by the parts and not owned by one, so it is cleared here in case an
    // earlier test left one set.
    SetQRControl(nullptr);
    auto part = MakeQR(Text("NONE"));
    struct Env : CVxEventDefine {
    } env;
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(&image));
    PartDrawOptions options;
    options.env = &env;
    // The centre of this frame is (10 + 150) / 2 = 80 in both directions, the pixel tested below.
    const DPoint pts[2] = {{10, 10}, {150, 150}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    part->Draw(&dc, &options);
    EXPECT_EQ(image.pixel(80, 80), qRgb(0, 0, 0)) << "the diagonals cross";
    image.fill(Qt::white);
    options.suppressGuides = 1;
    part->Draw(&dc, &options);
    EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255)) << "left out where marks are omitted";
    dc.DeleteDC();
}

// Every carrier and kind, Micro QR too, reads back to the text it encodes.
TEST(QRDecode, EveryCarrierAndKindReadsBack) {
    WithControl host;
    std::vector<QRCodeData> datas;
    for (int carrier : {kQRDocomo, kQRSoftbankAu}) {
        QRCodeData d;
        d.carrier = carrier;
        d.name = "Yamada";
        d.tel1 = "0312345678";
        d.mail1 = "y@x.jp";
        d.memo = "memo";
        d.mailAddress = "y@x.jp";
        d.mailSubject = "Hello";
        d.mailBody = "Body";
        d.bookmarkTitle = "Vexarin";
        d.bookmarkUrl = "http://example.jp/";
        // The colon makes the DoCoMo form differ from the typed text, so an escape lost on the way
        // would show.
        d.text = "Plain: text";
        for (int kind : {kQRAddress, kQRMail, kQRBookmark, kQRText}) {
            d.dataKind = kind;
            datas.push_back(d);
        }
    }
    datas.push_back(Text("Generic text"));
    for (const QRCodeData& d : datas) {
        for (int dpi : {200, 600}) {
            auto part = MakeQR(d, 400);
            part->qrSettings.whiteBackground = 1;
            // The symbol is held against the built text, not a literal: the wording has its own
            // tests above, and this one is about drawing.
            const std::string expected = Bytes(BuildQRText(part->qrSettings, d));
            const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), dpi, dpi == 600);
            EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::QRCode)), expected)
                << "carrier " << d.carrier << " kind " << d.dataKind << " at " << dpi;
        }
    }
    auto micro = MakeQR(Text("12345"), 200);
    micro->qrSettings.modelIndex = 2;
    micro->qrSettings.whiteBackground = 1;
    // Micro QR needs a quiet zone of two cells, where an ordinary QR code needs four.
    micro->qrSettings.marginCells = 2;
    const QImage image = RenderPartAt(*micro, TurnedFrameBox(*micro), 300);
    EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::MicroQRCode)), "12345");
}

TEST(QRDecode, ShiftJisTextReadsBackAsItsBytes) {
    WithControl host;
    auto part = MakeQR(Text(SJ("ナンバリング").c_str()), 400);
    part->qrSettings.whiteBackground = 1;
    const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 300);
    // Six double-byte characters must come back as the same twelve Shift-JIS bytes, not converted
    // to another encoding.
    EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::QRCode)),
              Bytes(SJ("ナンバリング")));
}

TEST(QRDecode, TurnedSymbolsReadBack) {
    WithControl host;
    // At 45 degrees the control itself does not rotate, so the slant has to come from the part's
    // drawing; the other angles are quarter turns made by the control.
    for (double angle : {45.0, 90.0, 180.0, 270.0}) {
        auto part = MakeQR(Text("TURN"), 400);
        part->qrSettings.whiteBackground = 1;
        part->SetAngle(angle);
        const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 200);
        EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::QRCode)), "TURN")
            << angle;
    }
}
