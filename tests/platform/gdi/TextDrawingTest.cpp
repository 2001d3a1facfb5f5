#include "GdiTestSupport.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CFont.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class SelectedFont {
public:
    SelectedFont(CDC& dc, const char* face, int height, int escapement = 0,
                 BYTE quality = NONANTIALIASED_QUALITY, int width = 0)
        : m_dc(dc) {
        m_font.CreateFont(height, width, escapement, escapement, FW_NORMAL, FALSE, FALSE, FALSE,
                          SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                          FIXED_PITCH | FF_MODERN, SJ(face));
        m_old = dc.SelectObject(&m_font);
    }
    ~SelectedFont() { m_dc.SelectObject(m_old); }

private:
    CDC& m_dc;
    CFont m_font;
    CFont* m_old = nullptr;
};

int CountColours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

} // namespace

// The ink of one glyph lands where its outline metrics and the alignment put it.
TEST(TextDrawing, AlignmentPlacesTheRunAroundTheReferencePoint) {
    MemoryCanvas canvas(300, 200);
    SelectedFont font(canvas.dc, "ＭＳ ゴシック", -40);
    const CString square = SJ("■");
    GLYPHMETRICS gm{};
    ASSERT_NE(canvas.dc.GetGlyphOutline(0x81A1, GGO_METRICS, &gm, 0, nullptr, nullptr), GDI_ERROR);
    TEXTMETRIC tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    const int advance = gm.gmCellIncX;
    struct Case {
        UINT align;
        int baseX;
        int baseY;
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 150, 100 + tm.tmAscent},
        {TA_LEFT | TA_BASELINE, 150, 100},
        {TA_LEFT | TA_BOTTOM, 150, 100 - tm.tmDescent},
        {TA_CENTER | TA_TOP, 150 - advance / 2, 100 + tm.tmAscent},
        {TA_RIGHT | TA_BASELINE, 150 - advance, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        canvas.Clear(RGB(255, 255, 255));
        canvas.dc.SetTextAlign(c.align);
        ASSERT_TRUE(canvas.dc.TextOut(150, 100, square));
        const QRect ink = InkBox(canvas.Image());
        EXPECT_NEAR(ink.left(), c.baseX + gm.gmptGlyphOrigin.x, 1);
        EXPECT_NEAR(ink.top(), c.baseY - gm.gmptGlyphOrigin.y, 1);
        EXPECT_NEAR(ink.width(), static_cast<int>(gm.gmBlackBoxX), 1);
        EXPECT_NEAR(ink.height(), static_cast<int>(gm.gmBlackBoxY), 1);
    }
}

TEST(TextDrawing, EscapementTurnsTheRunAboutTheReferencePoint) {
    MemoryCanvas canvas(200, 200);
    SelectedFont font(canvas.dc, "ＭＳ ゴシック", -30, 900);
    canvas.dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    canvas.dc.TextOut(100, 150, SJ("ーー"));
    const QRect ink = InkBox(canvas.Image());
    // Turned a quarter counter-clockwise: the run rises from the reference point.
    EXPECT_GT(ink.height(), ink.width() * 3);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GT(ink.top(), 150 - 62);
    EXPECT_LT(ink.right(), 100);
}

TEST(TextDrawing, BackgroundsAndClipping) {
    MemoryCanvas canvas(200, 100);
    SelectedFont font(canvas.dc, "ＭＳ ゴシック", -20);
    canvas.dc.SetBkColor(RGB(255, 0, 0));
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.TextOut(10, 10, CString(" "));
    EXPECT_EQ(canvas.At(12, 12), RGB(255, 0, 0)); // the cell of a space is painted
    EXPECT_EQ(canvas.At(12, 40), RGB(255, 255, 255));

    canvas.Clear(RGB(255, 255, 255));
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    const RECT box{50, 10, 60, 40};
    canvas.dc.ExtTextOut(40, 10, ETO_OPAQUE | ETO_CLIPPED, &box, SJ("■■■"), nullptr);
    const QRect ink = InkBox(canvas.Image());
    EXPECT_EQ(ink, QRect(50, 10, 10, 30));
    EXPECT_EQ(canvas.At(51, 39), RGB(0, 0, 255));
}

TEST(TextDrawing, FontQualityDecidesAntialiasing) {
    for (BYTE quality : {NONANTIALIASED_QUALITY, PROOF_QUALITY, ANTIALIASED_QUALITY}) {
        MemoryCanvas canvas(120, 60);
        SelectedFont font(canvas.dc, "ＭＳ 明朝", -40, 0, quality);
        canvas.dc.TextOut(5, 5, SJ("永"));
        EXPECT_EQ(CountColours(canvas.Image()) > 2, quality == ANTIALIASED_QUALITY) << quality;
    }
}

// The rows of the ink where a horizontal stroke lies: more than half the ink's width clearly
// dark. Counted as separate runs of such rows.
int StrokeRuns(const QImage& image) {
    const QRect ink = InkBox(image);
    int runs = 0;
    bool inRun = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        int dark = 0;
        for (int x = ink.left(); x <= ink.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
        const bool stroke = dark * 2 > ink.width();
        runs += stroke && !inRun ? 1 : 0;
        inRun = stroke;
    }
    return runs;
}

// A window shows text as the desktop does: smoothed unless the font asks for hard edges, and
// fitted to the pixel rows, so that the three bars of 田 stay three dark bars when a sheet is
// shown at 68 %. Bitmaps keep hard edges.
TEST(TextDrawing, WindowTextIsFittedAndSmoothed) {
    struct Case {
        const char* name;
        BYTE quality;
        bool smoothed;
    };
    for (const Case& c : {Case{"default quality", DEFAULT_QUALITY, true},
                          Case{"hard edges asked for", NONANTIALIASED_QUALITY, false}}) {
        QImage window(120, 60, QImage::Format_RGB32);
        window.fill(Qt::white);
        CDC dc;
        ASSERT_TRUE(dc.CreateImageDC(&window));
        {
            SelectedFont font(dc, "ＭＳ 明朝", -40, 0, c.quality);
            dc.TextOut(5, 5, SJ("永"));
        }
        EXPECT_EQ(CountColours(window) > 2, c.smoothed) << c.name;
    }
    MemoryCanvas bitmap(120, 60);
    {
        SelectedFont font(bitmap.dc, "ＭＳ 明朝", -40, 0, DEFAULT_QUALITY);
        bitmap.dc.TextOut(5, 5, SJ("永"));
    }
    EXPECT_EQ(CountColours(bitmap.Image()), 2);

    for (int height = -15; height >= -24; --height) {
        QImage window(60, 40, QImage::Format_RGB32);
        window.fill(Qt::white);
        CDC dc;
        ASSERT_TRUE(dc.CreateImageDC(&window));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(68, 68);
        {
            SelectedFont font(dc, "ＭＳ ゴシック", height, 0, DEFAULT_QUALITY);
            dc.TextOut(7, 7, SJ("田"));
        }
        EXPECT_EQ(StrokeRuns(window), 3) << height;
    }
}

// A colour bitmap made for the display (a sheet drawn for the view or a picture file) shows
// text as the screen does; bitmaps made for another bitmap (the passes compared on white and
// on black) or for no context, one-bit masks and bitmaps drawn for a printer keep hard edges.
TEST(TextDrawing, BitmapsMadeForTheDisplayShowTextAsTheScreenDoes) {
    enum class MadeFor { display, bitmapForDisplay, nothing };
    struct Case {
        const char* name;
        MadeFor madeFor;
        int bitsPixel;
        bool printing;
        bool smoothed;
    };
    for (const Case& c : {Case{"made for the display", MadeFor::display, 24, false, true},
                          Case{"made for a bitmap", MadeFor::bitmapForDisplay, 24, false, false},
                          Case{"made for no context", MadeFor::nothing, 24, false, false},
                          Case{"a one-bit mask", MadeFor::display, 1, false, false},
                          Case{"drawn for a printer", MadeFor::display, 24, true, false}}) {
        CDC screen;
        ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
        CDC forDisplay;
        ASSERT_TRUE(forDisplay.CreateCompatibleDC(&screen));
        CDC* reference = c.madeFor == MadeFor::display            ? &screen
                         : c.madeFor == MadeFor::bitmapForDisplay ? &forDisplay
                                                                  : nullptr;
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(reference));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(120, 60, 1, static_cast<UINT>(c.bitsPixel), nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, 120, 60, WHITENESS);
        dc.SetPrinting(c.printing);
        {
            SelectedFont font(dc, "ＭＳ 明朝", -40, 0, DEFAULT_QUALITY);
            dc.TextOut(5, 5, SJ("永"));
        }
        EXPECT_EQ(CountColours(*bitmap.Image()) > 2, c.smoothed) << c.name;
        dc.SelectObject(old);
    }
}

TEST(TextDrawing, ExtentsCountCharactersAndExtraSpacing) {
    MemoryCanvas canvas(10, 10);
    SelectedFont font(canvas.dc, "ＭＳ ゴシック", -40);
    SIZE plain{};
    ASSERT_TRUE(canvas.dc.GetTextExtentPoint32(SJ("日本ab"), 6, &plain));
    EXPECT_EQ(plain.cx, 40 + 40 + 20 + 20); // full-width and half-width cells of a fixed face
    int widths[2] = {};
    canvas.dc.GetCharWidth('a', 'b', widths);
    EXPECT_EQ(widths[0], 20);
    canvas.dc.SetTextCharacterExtra(3);
    SIZE spaced{};
    canvas.dc.GetTextExtentPoint32(SJ("日本ab"), 6, &spaced);
    EXPECT_EQ(spaced.cx, plain.cx + 4 * 3);
    EXPECT_EQ(spaced.cy, plain.cy);

    int fit = 0;
    int partial[6] = {};
    SIZE total{};
    canvas.dc.GetTextExtentExPoint(SJ("日本ab"), 6, 90, &fit, partial, &total);
    EXPECT_EQ(fit, 4); // two double-byte characters, four bytes
    EXPECT_EQ(partial[0], 43);
    EXPECT_EQ(partial[1], 43);
    EXPECT_EQ(partial[5], spaced.cx);
}

// Measuring through a scaling mapping gives logical units: a font of 100 logical units on a
// context where one unit is half a pixel measures as if drawn 50 pixels high.
TEST(TextDrawing, MetricsAreLogicalUnderScaledMappings) {
    MemoryCanvas canvas(10, 10);
    SelectedFont direct(canvas.dc, "ＭＳ 明朝", -50);
    TEXTMETRIC device{};
    canvas.dc.GetTextMetrics(&device);
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(200, 200);
    canvas.dc.SetViewportExt(100, 100);
    SelectedFont scaled(canvas.dc, "ＭＳ 明朝", -100);
    TEXTMETRIC logical{};
    canvas.dc.GetTextMetrics(&logical);
    EXPECT_NEAR(logical.tmHeight, device.tmHeight * 2, 1);
    EXPECT_NEAR(logical.tmAveCharWidth, device.tmAveCharWidth * 2, 1);
    GLYPHMETRICS gm{};
    canvas.dc.GetGlyphOutline(0x8B49, GGO_METRICS, &gm, 0, nullptr, nullptr);
    EXPECT_EQ(gm.gmCellIncX, 50); // outlines stay in device units
    char face[LF_FACESIZE] = {};
    canvas.dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_EQ(CString(face), SJ("ＭＳ 明朝"));
}

TEST(TextDrawing, DrawTextLaysOutLinesInTheRectangle) {
    MemoryCanvas canvas(300, 200);
    SelectedFont font(canvas.dc, "ＭＳ ゴシック", -20);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    RECT calc{0, 0, 100, 0};
    EXPECT_EQ(canvas.dc.DrawText(CString("ab cd ef gh ij"), &calc, DT_WORDBREAK | DT_CALCRECT),
              tm.tmHeight * 2);
    EXPECT_EQ(calc.bottom, tm.tmHeight * 2);
    EXPECT_LE(calc.right, 100);

    RECT single{0, 0, 200, 100};
    EXPECT_EQ(canvas.dc.DrawText(CString("&&a&b"), &single, DT_CALCRECT | DT_SINGLELINE),
              tm.tmHeight);
    EXPECT_EQ(single.right, 30); // "&ab": three half-width cells

    RECT box{100, 50, 200, 150};
    canvas.dc.DrawText(SJ("■"), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const QRect ink = InkBox(canvas.Image());
    EXPECT_NEAR(ink.center().x(), 150, 2);
    EXPECT_NEAR(ink.center().y(), 100, 4);
}

TEST(TextDrawing, TextInsideAPathBracketAddsGlyphOutlines) {
    MemoryCanvas canvas(100, 100);
    SelectedFont font(canvas.dc, "ＭＳ ゴシック", -40);
    canvas.dc.BeginPath();
    canvas.dc.TextOut(10, 10, CString("O"));
    canvas.dc.EndPath();
    EXPECT_GT(canvas.dc.GetPath(nullptr, nullptr, 0), 8);
    EXPECT_EQ(InkBox(canvas.Image()), QRect()); // nothing drawn
}

namespace {

constexpr const char* kWeekdays = "日月火水木金土";

// A row of seven full-width characters (code page 932), drawn on tenths of a millimetre at
// 300 dpi into a picture made for the display, as a label printed as a picture is (drawn for the
// printer, hard edges when the label is black and white) or as a picture file is exported
// (neither). Each character's cell is one em wide.
QImage PrintedRow(const char* face, const CString& text, bool forPaper, bool hardEdges,
                  int height) {
    const int width = (height * 8 + 10) * 300 / 254;
    const int rows = height * 2 * 300 / 254;
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, width, rows);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, width, rows, WHITENESS);
    dc.SetPrinting(forPaper);
    dc.SetHardEdges(hardEdges);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(300, 300);
    {
        SelectedFont font(dc, face, -height, 0, PROOF_QUALITY);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(3, 5, text);
    }
    QImage image = bitmap.Image()->copy();
    dc.SelectObject(old);
    return image;
}

// The weekday row of a calendar.
QImage WeekdayRow(bool forPaper, bool hardEdges, int height) {
    return PrintedRow("ＭＳ 明朝", SJ(kWeekdays), forPaper, hardEdges, height);
}

// The cell of the i-th character of a row PrintedRow draws.
QRect RowCell(const QImage& row, int height, int i) {
    const double em = height * 300.0 / 254;
    const double left = 3 * 300.0 / 254;
    const int from = static_cast<int>(left + i * em);
    const int to = static_cast<int>(left + (i + 1) * em);
    return QRect(from, 0, to - from, row.height());
}

// The clearly dark pixels of the exported picture in the cell that have no ink of the printed
// one in or beside them: the parts of strokes that the paper misses. A stroke fitted to the
// pixel rows on the screen lies at most a pixel from the designed one.
int Missed(const QImage& file, const QImage& paper, const QRect& cell) {
    int missed = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (qGray(file.pixel(x, y)) >= 128) {
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    near = paper.valid(x + dx, y + dy) &&
                           (paper.pixel(x + dx, y + dy) & 0xFFFFFF) != 0xFFFFFF;
                }
            }
            missed += near ? 0 : 1;
        }
    }
    return missed;
}

} // namespace

// The thin horizontals of a small Mincho face often fall between the pixel centres at 300 dpi. A
// label printed as a picture keeps its text hard-edged, black and white dots, and still every
// stroke the exported picture of the same resolution shows reaches the paper: 日 keeps its three
// bars instead of reading "H".
TEST(TextDrawing, PrintedPicturesKeepEveryStrokeOfSmallKanji) {
    struct Case {
        const char* name;
        bool hardEdges;
    };
    for (const Case& c : {Case{"black and white label", true}, Case{"label with colour", false}}) {
        // 5 to 11 points, in tenths of a millimetre.
        for (int height = 17; height <= 40; ++height) {
            const QImage paper = WeekdayRow(true, c.hardEdges, height);
            const QImage file = WeekdayRow(false, false, height);
            EXPECT_EQ(CountColours(paper), 2) << c.name << ", height " << height;
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(Missed(file, paper, RowCell(paper, height, i)), 0)
                    << c.name << ", height " << height << ", "
                    << std::string(kWeekdays).substr(i * 3, 3); // three bytes in UTF-8
            }
        }
    }
}

// A page of new text: level-1 kanji the program has not drawn before, in each face at each small
// size, their places on fractions of a pixel. The paper keeps every stroke the exported picture
// shows of each, and the same row drawn again, from the pixels kept the first time, prints the
// same dots.
TEST(TextDrawing, PrintedPicturesKeepEveryStrokeOfKanjiNotDrawnBefore) {
    // Lead bytes 0x89-0x97 with trail bytes 0x40-0x7E and 0x80-0xFC are all level-1 kanji.
    std::vector<unsigned> kanji;
    for (unsigned lead = 0x89; lead <= 0x97; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F) {
                kanji.push_back(lead << 8 | trail);
            }
        }
    }
    std::size_t next = 0;
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝"}) {
        for (int height = 17; height <= 40; ++height) {
            std::string text;
            std::vector<unsigned> codes;
            for (int i = 0; i < 7; ++i) {
                // Spread over the table, so that the rows hold all kinds of strokes.
                codes.push_back(kanji[next++ * 11 % kanji.size()]);
                text += static_cast<char>(codes.back() >> 8);
                text += static_cast<char>(codes.back() & 0xFF);
            }
            const CString row(text.c_str());
            const QImage paper = PrintedRow(face, row, true, true, height);
            const QImage file = PrintedRow(face, row, false, false, height);
            EXPECT_EQ(PrintedRow(face, row, true, true, height), paper)
                << face << ", height " << height;
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(Missed(file, paper, RowCell(paper, height, i)), 0)
                    << face << ", height " << height << ", 0x" << std::hex << codes[i];
            }
        }
    }
}
