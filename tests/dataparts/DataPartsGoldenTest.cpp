// The data parts as a person sees them, compared with golden pictures: the nine barcode kinds
// and ITF-14 with its bearer frame, QR codes upright, at 45 and at 90 degrees, and numbering
// text in each placement and mirrored.
#include "dataparts/BarcodeKinds.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/QRmakerProDlg.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "support/GoldenImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include <QtGui/QPainter>

namespace {

// The golden pictures were made for one resolution, so a change here changes the picture sizes and
// calls for new ones.
constexpr int kDpi = 150;

// The pictures side by side in rows of columns cells of the largest picture's size.
QImage Sheet(const std::vector<QImage>& pictures, int columns) {
    int w = 0;
    int h = 0;
    for (const QImage& p : pictures) {
        w = std::max(w, p.width());
        h = std::max(h, p.height());
    }
    // Rounds up, so a last row that is only partly filled still gets its place: 10 pictures in 2
    // columns give (10 + 2 - 1) / 2 = 5 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    QImage sheet(w * columns, h * rows, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The white fill also covers the space beside pictures
    // smaller than a cell.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (size_t i = 0; i < pictures.size(); ++i) {
        painter.drawImage(static_cast<int>(i % columns) * w, static_cast<int>(i / columns) * h,
                          pictures[i]);
    }
    return sheet;
}

void Place(CVxRectParts& part, int w, int h) {
    const DPoint pts[2] = {{0, 0}, {static_cast<double>(w), static_cast<double>(h)}};
    part.SetPoints(pts, 2);
    // SetPoints gives the corners only; the points used for drawing are worked out from them here.
    part.UpdateDrawPoints();
}

} // namespace

TEST(DataPartsGolden, BarcodeKinds) {
    // Indexed by the kind's number, so the order has to follow the kinds. Each text has the length
    // and characters its kind accepts, without the check digit where one is added.
    const char* data[] = {"4901234", "490123456789", "VX-26",  "Code 128",     "03600029145",
                          "123456",  "A1234B",       "123456", "1540014128876"};
    std::vector<QImage> pictures;
    for (int kind = 0; kind < kBarcodeKindCount + 1; ++kind) {
        CVxBarcodeParts part;
        // The loop runs once more than there are kinds. That extra round is held at GTIN-14, which
        // is then drawn a second time with its bearer frame.
        const int k = std::min<int>(kind, kBarcodeGtin14);
        const BarcodeKindRow& row = BarcodeKindTable[static_cast<size_t>(k)];
        part.kind = k;
        part.data = data[k];
        part.heightText = "1.00";
        part.moduleText = row.moduleText;
        part.ratioText = row.ratioText;
        std::strcpy(part.faceName, SJ("ＭＳ ゴシック").c_str());
        part.bearerFrame = kind == kBarcodeKindCount ? 1 : 0;
        ScreenInfoDC dc;
        // The natural size depends on the kind, text, height and widths set above, so it is worked
        // out after them and before Place uses it.
        part.UpdateNaturalSize(&dc);
        Place(part, part.naturalWidth, part.naturalHeight);
        pictures.push_back(RenderPartAt(part, TurnedFrameBox(part), kDpi, false, 20));
    }
    const QImage sheet = Sheet(pictures, 2);
    // Saved before the comparison, so the picture can be looked at even when it does not match.
    SaveForReview(sheet, "dataparts_barcodes.png");
    EXPECT_TRUE(MatchesGolden(sheet, "dataparts/barcodes.png", 200));
}

namespace {

// The ink of each column under the bars (the human-readable digits), each pixel counting
// by its darkness.
std::vector<double> DigitInkColumns(const QImage& image) {
    // The threshold serves only to find the bars. The ink further down is summed by shade, so
    // smoothed edges count as well.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const auto anyDark = [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (dark(x, y)) {
                return true;
            }
        }
        return false;
    };
    int top = 0;
    while (top < image.height() && !anyDark(top)) {
        ++top;
    }
    // The bars end where a row no longer shows the dark pixels of the bars' second row.
    std::vector<int> barColumns;
    for (int x = 0; x < image.width(); ++x) {
        if (dark(x, top + 1)) {
            barColumns.push_back(x);
        }
    }
    // Goes down while every bar column stays dark, and stops at the first row where one has ended.
    // If no bar was found, the condition holds for every row and the result is all zeros.
    int y = top + 1;
    while (y < image.height() &&
           std::all_of(barColumns.begin(), barColumns.end(), [&](int x) { return dark(x, y); })) {
        ++y;
    }
    std::vector<double> ink(static_cast<size_t>(image.width()), 0.0);
    for (; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Black adds 1, white adds 0 and a middle grey about a half, so a stroke spread over
            // several pale pixels keeps its total.
            ink[static_cast<size_t>(x)] += (255 - qGray(image.pixel(x, y))) / 255.0;
        }
    }
    return ink;
}

// The column ranges of the digits: runs of inked columns between empty ones.
std::vector<std::pair<int, int>> DigitSpans(const std::vector<double>& ink) {
    std::vector<std::pair<int, int>> spans;
    for (int x = 0; x < static_cast<int>(ink.size());) {
        if (ink[static_cast<size_t>(x)] == 0.0) {
            ++x;
            continue;
        }
        const int from = x;
        while (x < static_cast<int>(ink.size()) && ink[static_cast<size_t>(x)] > 0.0) {
            ++x;
        }
        spans.emplace_back(from, x);
    }
    return spans;
}

} // namespace

// A label sheet seen small shows the digits of its barcodes whole: their ink follows the area
// they cover, where filled without smoothing their thin strokes fell between the pixels.
TEST(DataPartsGolden, DigitsKeepTheirInkWhenSeenSmall) {
    CVxBarcodeParts part;
    const BarcodeKindRow& row = BarcodeKindTable[static_cast<size_t>(kBarcodeJan13)];
    part.kind = kBarcodeJan13;
    part.data = "490123456789";
    part.heightText = "1.00";
    part.moduleText = row.moduleText;
    part.ratioText = row.ratioText;
    std::strcpy(part.faceName, SJ("ＭＳ ゴシック").c_str());
    ScreenInfoDC dc;
    part.UpdateNaturalSize(&dc);
    Place(part, part.naturalWidth, part.naturalHeight);
    // The same box is used at each resolution, so the pictures show the same area and their
    // columns can be compared by scale alone.
    const DRect box = TurnedFrameBox(part);
    const QImage large = RenderPartAt(part, box, 300, false, 20);
    const std::vector<double> fine = DigitInkColumns(large);
    const std::vector<std::pair<int, int>> digits = DigitSpans(fine);
    // The 12 digits given and the check digit. Each has to be a range of its own, or the
    // comparison below would mix neighbours.
    ASSERT_EQ(digits.size(), 13U);
    for (const int dpi : {40, 55, 70}) {
        const QImage small = RenderPartAt(part, box, dpi, false, 20);
        const std::vector<double> coarse = DigitInkColumns(small);
        // Taken from the real widths, because picture sizes are whole pixels and may differ a
        // little from the ratio of the resolutions.
        const double scale = static_cast<double>(small.width()) / large.width();
        for (const auto& [from, to] : digits) {
            double want = 0;
            for (int x = from; x < to; ++x) {
                want += fine[static_cast<size_t>(x)];
            }
            // Ink is an area, so it shrinks with the square of the scale: 100 units at a scale of
            // 0.2 become 4.
            want *= scale * scale;
            double got = 0;
            const int last =
                std::min(static_cast<int>(std::ceil(to * scale)), static_cast<int>(coarse.size()));
            // The start is rounded down and the end up, so columns that a digit covers only in
            // part are counted. The end is also held within the small picture.
            for (int x = static_cast<int>(from * scale); x < last; ++x) {
                got += coarse[static_cast<size_t>(x)];
            }
            // Allows 35 percent either way, since edge columns can take in ink from a neighbouring
            // digit and shades are rounded.
            EXPECT_NEAR(got, want, want * 0.35) << dpi << " dpi, the digit at " << from;
        }
    }
}

TEST(DataPartsGolden, QRCodesTurned) {
    CQRmakerProDlg host;
    // The parts draw their symbols through this control, so it is set before the first one is
    // drawn. It belongs to host and is taken back below, before host is destroyed.
    SetQRControl(&host.Control());
    std::vector<QImage> pictures;
    for (double angle : {0.0, 45.0, 90.0}) {
        CVxQRcodeParts part;
        part.qrData.carrier = kQRDocomo;
        part.qrData.dataKind = kQRBookmark;
        part.qrData.bookmarkTitle = "Vexarin";
        part.qrData.bookmarkUrl = "http://example.jp/";
        part.qrSettings.whiteBackground = 1;
        Place(part, 250, 250);
        // The part is turned after it has been placed, and its box is asked for after that. A 250
        // square turned by 45 degrees needs about 354 each way, and that sets the cell size for
        // all three pictures.
        part.SetAngle(angle);
        pictures.push_back(RenderPartAt(part, TurnedFrameBox(part), kDpi, false, 20));
    }
    SetQRControl(nullptr);
    const QImage sheet = Sheet(pictures, 3);
    SaveForReview(sheet, "dataparts_qrcodes.png");
    EXPECT_TRUE(MatchesGolden(sheet, "dataparts/qrcodes.png", 200));
}

TEST(DataPartsGolden, NumberingPlacementsAndMirrors) {
    std::vector<QImage> pictures;
    // Variants 0 to 3 go through the placements, and the last of these also has text style 4.
    // Variants 4 and 5 go back to placement 0 and set flip values 1 and 2, so each mirrored
    // picture can be compared with the first one.
    for (int variant = 0; variant < 6; ++variant) {
        CVxNumberingParts part;
        part.formatText = "No.0###";
        part.startText = "42";
        part.incrementText = "1";
        std::strcpy(part.textStyle.faceName, SJ("ＭＳ ゴシック").c_str());
        // In tenths of a point, so the text is 24 points high.
        part.textStyle.size = 240;
        part.textStyle.style = variant == 3 ? 4 : 0;
        part.textStyle.placement = variant < 4 ? variant : 0;
        // The box has the same size as the corners given to Place, so the text is drawn without
        // being stretched.
        part.boxWidth = 500;
        part.boxHeight = 120;
        Place(part, 500, 120);
        part.SetFlips(static_cast<short>(variant == 4 ? 1 : variant == 5 ? 2 : 0));
        pictures.push_back(RenderPartAt(part, TurnedFrameBox(part), kDpi, false, 20));
    }
    const QImage sheet = Sheet(pictures, 2);
    SaveForReview(sheet, "dataparts_numbering.png");
    EXPECT_TRUE(MatchesGolden(sheet, "dataparts/numbering.png", 200));
}
