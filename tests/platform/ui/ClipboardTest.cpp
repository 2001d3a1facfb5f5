// The clipboard carries blocks of registered formats byte for byte and pictures as images,
// keeps what is already there when a format is added, and refuses what it cannot read.
#include "platform/ui/Clipboard.h"

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/DibConvert.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace {

HGLOBAL Block(const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

std::string Bytes(HGLOBAL h) {
    const auto* p = static_cast<const char*>(GlobalLock(h));
    std::string s(p, GlobalSize(h));
    GlobalUnlock(h);
    return s;
}

// A 3 x 2 bottom-up 24-bit DIB: red, green, blue on the top row, white below.
HGLOBAL SmallDib() {
    const int stride = DibStride(3, 24);
    HGLOBAL h = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 2 * stride);
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(h));
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 3;
    info->bmiHeader.biHeight = 2;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    auto* bits = reinterpret_cast<unsigned char*>(info) + sizeof(BITMAPINFOHEADER);
    std::memset(bits, 0xFF, stride);                               // bottom row: white
    const unsigned char top[] = {0, 0, 255, 0, 255, 0, 255, 0, 0}; // BGR
    std::memcpy(bits + stride, top, sizeof(top));
    GlobalUnlock(h);
    return h;
}

TEST(Clipboard, PrivateFormatsCarryTheirBytes) {
    const UINT parts = RegisterClipboardFormat("Zelnar5VantoraParts");
    EXPECT_GE(parts, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("Zelnar5VantoraParts"), parts);
    EXPECT_NE(RegisterClipboardFormat("Other"), parts);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    const std::string archive("\x01\x00\xFF\xFF\x00\x00\x0A\x00CVxRectParts\0tail", 25);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "one owner at a time";
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(parts, Block(archive)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(parts));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Other")));
    EXPECT_EQ(GetClipboardData(parts), nullptr) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL got = GetClipboardData(parts);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(Bytes(got), archive);
    CloseClipboard();
}

// What this program sets is read back inside it as the very block, and by other programs as the
// same bytes under the format's MIME type.
TEST(Clipboard, OwnBlocksComeBackAsSetAndOthersReadTheirBytes) {
    const UINT parts = RegisterClipboardFormat("Zelnar5VantoraParts");
    const UINT other = RegisterClipboardFormat("Other");
    const QString partsType = "application/x-vexarin-format." +
                              QString::fromLatin1(QByteArray("Zelnar5VantoraParts").toHex());
    const std::string archive("\x01\x00\xFF\xFFparts\0bytes", 15);
    HGLOBAL set = Block(archive);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_EQ(SetClipboardData(parts, set), set);
    CloseClipboard();

    const QMimeData* seen = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->hasFormat(partsType));
    EXPECT_EQ(seen->data(partsType).toStdString(), archive);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(parts), set) << "no copy inside the program";
    EXPECT_EQ(GetClipboardData(parts), set);
    // A second format added without emptying keeps the first block.
    EXPECT_NE(SetClipboardData(other, Block("second")), nullptr);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL kept = GetClipboardData(parts);
    EXPECT_EQ(Bytes(kept), archive);
    EXPECT_EQ(Bytes(GetClipboardData(other)), "second");
    CloseClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(partsType).toStdString(), archive);

    // Another program takes the clipboard: a block handed out stays readable until the
    // clipboard is opened again, and the program's formats are gone from then on.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL held = GetClipboardData(parts);
    QGuiApplication::clipboard()->setText("from elsewhere");
    EXPECT_EQ(Bytes(held), archive);
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(parts));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(parts), nullptr);
    CloseClipboard();
}

// Emptying drops the program's blocks, and setting a format again replaces its block.
TEST(Clipboard, EmptyingAndSettingAgainReplaceOwnBlocks) {
    const UINT parts = RegisterClipboardFormat("Zelnar5VantoraParts");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(parts, Block("first"));
    HGLOBAL second = Block("second");
    SetClipboardData(parts, second);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(parts), second);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(parts), nullptr) << "emptied";
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(parts));
}

TEST(Clipboard, PicturesTravelAsImagesBothWays) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_DIB, SmallDib()), nullptr);
    CloseClipboard();
    // Another program sees a picture.
    const QImage seen = QGuiApplication::clipboard()->image();
    ASSERT_EQ(seen.size(), QSize(3, 2));
    EXPECT_EQ(seen.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(seen.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(seen.pixel(1, 1), qRgb(255, 255, 255));

    // A picture another program put there comes back as a 24-bit packed DIB.
    QImage other(4, 3, QImage::Format_RGB32);
    other.fill(qRgb(10, 20, 30));
    other.setPixel(0, 0, qRgb(200, 100, 50));
    QGuiApplication::clipboard()->setImage(other);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(dib));
    EXPECT_EQ(info->bmiHeader.biWidth, 4);
    EXPECT_EQ(info->bmiHeader.biHeight, 3);
    EXPECT_EQ(info->bmiHeader.biBitCount, 24);
    const auto* bits = reinterpret_cast<const unsigned char*>(info) + sizeof(BITMAPINFOHEADER);
    // The top-left pixel is in the last row of a bottom-up DIB, blue first.
    const unsigned char* topLeft = bits + 2 * DibStride(4, 24);
    EXPECT_EQ(topLeft[0], 50);
    EXPECT_EQ(topLeft[1], 100);
    EXPECT_EQ(topLeft[2], 200);
    GlobalUnlock(dib);
    CloseClipboard();
}

TEST(Clipboard, AddingAFormatKeepsTheOthersAndBadBlocksAreRefused) {
    const UINT parts = RegisterClipboardFormat("Zelnar5VantoraParts");
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(parts, Block("abc"));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(parts));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));

    ASSERT_TRUE(OpenClipboard(nullptr));
    // A header that claims more rows than the block holds.
    HGLOBAL shortDib = SmallDib();
    static_cast<BITMAPINFO*>(GlobalLock(shortDib))->bmiHeader.biHeight = 5000;
    GlobalUnlock(shortDib);
    EXPECT_EQ(SetClipboardData(CF_DIB, shortDib), nullptr);
    GlobalFree(shortDib);
    HGLOBAL unknown = Block("x");
    EXPECT_EQ(SetClipboardData(0x7777, unknown), nullptr) << "a format nobody registered";
    GlobalFree(unknown); // refused: still the caller's
    CloseClipboard();
}

TEST(Clipboard, ABitfieldsHeaderWithoutItsMasksIsRefused) {
    // A 16-bit picture of one pixel whose block ends two bytes after the header, where its three
    // colour masks should be.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + 2);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 1;
    header->biHeight = 1;
    header->biPlanes = 1;
    header->biBitCount = 16;
    header->biCompression = BI_BITFIELDS;
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_DIB, block), nullptr);
    CloseClipboard();
    GlobalFree(block);
}

} // namespace
