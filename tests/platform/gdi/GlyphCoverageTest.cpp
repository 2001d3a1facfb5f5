// Smoothed screen text blended from kept glyph coverage must give exactly the pixels of filling
// the run's outlines, on a first drawing and on later ones from the cache, wherever the run
// stands.
#include "platform/gdi/GlyphCoverage.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/FontInstance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Stripes of colours under the text, so that every blend of coverage with what lies below shows.
QImage Background(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = qRgb((x * 7 + y) % 256, (y * 5) % 256, ((x + y) * 3) % 256);
        }
    }
    return image;
}

std::vector<PlacedGlyph> Place(FontInstance& font, const std::string& text, QPointF origin,
                               double spacing, double angle) {
    std::vector<PlacedGlyph> placed;
    const QPointF along(std::cos(angle), -std::sin(angle));
    double pen = 0;
    const CString sj = SJ(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(sj));
    for (int i = 0; bytes[i] != 0; ++i) {
        unsigned code = bytes[i];
        if (cp932::IsLeadByte(bytes[i]) && bytes[i + 1] != 0) {
            code = code << 8 | bytes[++i];
        }
        const GlyphData* g = font.ScreenGlyph(code);
        if (g && !g->Path().isEmpty()) {
            placed.push_back({font.Serial(), code, &g->Path(), origin + along * pen});
        }
        pen += (g ? g->advance : 0) * spacing;
    }
    return placed;
}

QImage Filled(const std::vector<PlacedGlyph>& placed, QRgb color, const QImage& under) {
    QImage image = under;
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const PlacedGlyph& g : placed) {
        all.addPath(g.outline->translated(g.position));
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(all, QColor(color));
    return image;
}

struct Blended {
    QImage image;
    bool someFromCoverage = false;
};

Blended FromCoverage(const std::vector<PlacedGlyph>& placed, QRgb color, const QImage& under,
                     GlyphCoverageCache& cache) {
    Blended out{under};
    QPainter p(&out.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath rest = PaintFromCoverage(p, placed, color, out.image.rect(), false, cache);
    p.fillPath(rest, QColor(color));
    int elements = 0;
    for (const PlacedGlyph& g : placed) {
        elements += g.outline->elementCount();
    }
    out.someFromCoverage = rest.elementCount() < elements;
    return out;
}

int Differences(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// Faces, sizes, turns and spacings, each drawn first at one place and then, from what the first
// drawing kept, at others: whole pixels away within the same power of two (the kept coverage
// serves), across one (it is made again), and near the edge (the glyphs there are filled).
TEST(GlyphCoverage, BlendedCoverageGivesTheFillsPixels) {
    struct Case {
        const char* face;
        double height;
        int escapement;
        double spacing; // below 1 the glyphs' pixels meet
        const char* text;
    };
    const Case cases[] = {
        {"ＭＳ 明朝", -42, 0, 1.0, "株式会社ヴェクサリン 営業部"},
        {"ＭＳ ゴシック", -13, 0, 1.0, "TEL 03-1234-5678 〒100-0001"},
        {"ＭＳ Ｐゴシック", -9.5, 0, 1.0, "Wavy text, kerned: AVATAR"},
        {"ＭＳ 明朝", -27, 0, 0.55, "年賀状・名刺・ラベル印刷"},
        {"ＭＳ Ｐゴシック", -50, 300, 1.0, "年賀状・名刺"},
        {"@ＭＳ 明朝", -33, 2700, 1.0, "縦書きの住所 1-2"},
    };
    const QImage under = Background(900, 700);
    for (const Case& c : cases) {
        FontRequest request;
        const CString face = SJ(c.face);
        request.faceName = static_cast<LPCSTR>(face);
        request.height = c.height;
        request.escapement = c.escapement;
        request.charSet = SHIFTJIS_CHARSET;
        const auto font = FontInstance::Resolve(request);
        ASSERT_TRUE(font) << c.face;
        GlyphCoverageCache cache(8u << 20);
        const QRgb color = qRgb(30, 90, 200);
        const double angle = c.escapement * 3.14159265358979323846 / 1800.0;
        bool fromCoverage = false;
        const QPointF places[] = {{300.37, 310},    {331.37, 352}, {300.37, 210},
                                  {260.61, 520.25}, {4.9, 360.5},  {520.37, 310}};
        for (const QPointF& at : places) {
            const auto placed = Place(*font, c.text, at, c.spacing, angle);
            const Blended blended = FromCoverage(placed, color, under, cache);
            const std::string where = std::string(c.face) + " " + std::to_string(c.height) +
                                      " at " + std::to_string(at.x()) + ", " +
                                      std::to_string(at.y());
            EXPECT_EQ(Differences(blended.image, Filled(placed, color, under)), 0) << where;
            fromCoverage = fromCoverage || blended.someFromCoverage;
        }
        EXPECT_GT(cache.Bytes(), 0u) << c.face;
        EXPECT_TRUE(fromCoverage) << c.face << " drew nothing from coverage";
    }
}

// The cache lets the least recently used coverage go to stay within its bytes, and what it
// still keeps is found.
TEST(GlyphCoverage, CacheStaysWithinItsCapacity) {
    GlyphCoverageCache cache(4096);
    for (unsigned code = 0; code < 64; ++code) {
        GlyphCoverage c;
        c.width = 16;
        c.height = 16;
        c.alpha.assign(256, static_cast<std::uint8_t>(code));
        cache.Keep({1, code, 0, 0, 8, 8, KeptPixels::Smoothed}, std::move(c));
        EXPECT_LE(cache.Bytes(), 4096u);
    }
    const GlyphCoverage* last = cache.Find({1, 63, 0, 0, 8, 8, KeptPixels::Smoothed});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->alpha.front(), 63);
    EXPECT_EQ(cache.Find({1, 0, 0, 0, 8, 8, KeptPixels::Smoothed}), nullptr);
    EXPECT_EQ(cache.Find({2, 63, 0, 0, 8, 8, KeptPixels::Smoothed}), nullptr)
        << "another font's glyph";
}

// Through the device context: a display bitmap's text with the coverage equals the same text
// filled under a clip of its own (which keeps the fill), in a scaled mapping that puts the runs
// at fractions of pixels, under a clip rectangle and with an opaque background; twice, the
// second time from the cache. The same bitmap drawn for the paper keeps hard-edged glyphs with
// their thin strokes, and those from kept pixels equal the filled ones with theirs.
TEST(GlyphCoverage, DisplayBitmapTextEqualsTheFilledText) {
    CDC screen;
    ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    CBitmap blended;
    CBitmap filled;
    ASSERT_TRUE(blended.CreateCompatibleBitmap(&screen, kWidth, kHeight));
    ASSERT_TRUE(filled.CreateCompatibleBitmap(&screen, kWidth, kHeight));
    struct Case {
        const char* face;
        int height;
        int escapement;
        bool clip;
        int bkMode;
    };
    const Case cases[] = {{"ＭＳ 明朝", -40, 0, false, TRANSPARENT},
                          {"ＭＳ Ｐゴシック", -12, 0, true, TRANSPARENT},
                          {"ＭＳ ゴシック", -22, 0, false, OPAQUE},
                          {"ＭＳ Ｐゴシック", -30, 450, false, TRANSPARENT},
                          {"@ＭＳ 明朝", -28, 2700, true, TRANSPARENT},
                          {"ＭＳ 明朝", -11, 0, false, TRANSPARENT}};
    const CString texts[] = {SJ("株式会社ヴェクサリン"), SJ("TEL 03-1234-5678"),
                             SJ("年賀状・名刺・ラベル印刷")};
    const RECT whole{0, 0, kWidth * 3, kHeight * 3};
    for (const bool paper : {false, true}) {
        for (const Case& c : cases) {
            for (int pass = 0; pass < 2; ++pass) {
                auto draw = [&](CBitmap& target, bool ownClip) {
                    *target.Image() = Background(kWidth, kHeight);
                    CBitmap* old = dc.SelectObject(&target);
                    dc.SetPrinting(paper);
                    dc.SetMapMode(MM_ANISOTROPIC);
                    dc.SetWindowExt(300, 300);
                    dc.SetViewportExt(100, 100);
                    CRgn clip;
                    clip.CreateRectRgn(40, 30, 600, 440);
                    dc.SelectClipRgn(c.clip ? &clip : nullptr);
                    dc.SetBkMode(c.bkMode);
                    dc.SetBkColor(RGB(250, 240, 200));
                    CFont font;
                    font.CreateFont(c.height * 3, 0, c.escapement, c.escapement, FW_NORMAL, FALSE,
                                    FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                                    SJ(c.face));
                    CFont* oldFont = dc.SelectObject(&font);
                    for (int i = 0; i < 12; ++i) {
                        dc.SetTextColor(RGB(i * 20, 40, 255 - i * 20));
                        const CString& text = texts[i % 3];
                        const int x = 40 + (i * 131) % 1400;
                        const int y = 100 + (i * 97) % 1100;
                        if (ownClip) {
                            dc.ExtTextOut(x, y, ETO_CLIPPED, &whole, text, text.GetLength(),
                                          nullptr);
                        } else {
                            dc.TextOut(x, y, text);
                        }
                    }
                    dc.SelectObject(oldFont);
                    dc.SelectClipRgn(nullptr);
                    dc.SetMapMode(MM_TEXT);
                    dc.SelectObject(old);
                };
                draw(blended, false);
                draw(filled, true);
                EXPECT_EQ(Differences(*blended.Image(), *filled.Image()), 0)
                    << (paper ? "paper " : "display ") << c.face << " " << c.height << " pass "
                    << pass;
            }
        }
    }
}
