// The white overlay of elliptic and CD labels. The canvas maps one unit to one pixel with the
// paper's top-left corner on pixel (0, 0), so paper coordinates are pixels. The canvas is black
// first, standing for a block drawn over the whole label rectangle.
#include "document/CellOverlay.h"

#include "document/CellShapes.h"
#include "images/DibUtil.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTestSupport.h"
#include "print/SheetForm.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

constexpr int kPaperW = 1000;
constexpr int kPaperH = 600;

struct LabelShape {
    int kind = kFormKindFixed;
    int shape = 1;
    UINT radius = 0;
    double holeDiameter = 0;
    std::vector<FORMDATA_DECO> decorations;
};

// One 400 × 300 label at (100, 100) on the paper.
CSheetForm OneLabel(const LabelShape& wanted) {
    CSheetForm form;
    form.width = kPaperW;
    form.height = kPaperH;
    form.kind = wanted.kind;
    if (wanted.kind == kFormKindFixed) {
        CSheetFormItem group;
        group.shape = wanted.shape;
        group.labelWidth = 400;
        group.labelHeight = 300;
        group.columnPositions = {100};
        group.rowPositions = {100};
        group.bleed = wanted.radius;
        group.holeDiameter = wanted.holeDiameter;
        group.decorations = wanted.decorations;
        form.items.emplace_back(group);
    } else {
        CSheetFormFreeItem label;
        label.shape = wanted.shape;
        label.x = 100;
        label.y = 100;
        label.labelWidth = 400;
        label.labelHeight = 300;
        label.bleed = wanted.radius;
        label.holeDiameter = wanted.holeDiameter;
        label.decorations = wanted.decorations;
        form.items.emplace_back(label);
    }
    return form;
}

LabelCell FirstLabel(const CSheetForm& form) {
    if (const auto* group = std::get_if<CSheetFormItem>(&form.items.front())) {
        return LabelCell::Of(*group);
    }
    return LabelCell::Of(std::get<CSheetFormFreeItem>(form.items.front()));
}

class BlackPaper : public MemoryCanvas {
public:
    explicit BlackPaper(bool printing = false) : MemoryCanvas(kPaperW, kPaperH) {
        Clear(RGB(0, 0, 0));
        dc.SetViewportOrg(kPaperW / 2, kPaperH / 2);
        dc.SetPrinting(printing);
    }
    void Overlay(const CSheetForm& form, int shape, int printMarginFlag = 0) {
        const int saved = dc.SaveDC();
        CellOverlay(form).DrawLabelShapeOverlay(&dc, FirstLabel(form), 100, 100, 400, 300, shape,
                                                printMarginFlag);
        dc.RestoreDC(saved);
    }
    bool White(POINT p) const { return At(p.x, p.y) == 0xFFFFFF; }
};

struct Probe {
    POINT at;
    bool white;
};

} // namespace

TEST(CellOverlayTest, WhiteCellBitmapIsOnePixelAMillimetreAndPlacesTheCell) {
    const CSheetForm form = OneLabel({});
    MemoryCanvas canvas(10, 10);
    DRect rect{1, 2, 3, 4};
    HGLOBAL block = CellOverlay(form).MakeWhiteCellBitmap(&canvas.dc, 405.5, 299.9, &rect, 100, 50);
    ASSERT_NE(block, nullptr);
    {
        DibLock lock(block);
        const BITMAPINFOHEADER* bih = lock.header();
        EXPECT_EQ(bih->biSize, 40u);
        EXPECT_EQ(bih->biWidth, 40);
        EXPECT_EQ(bih->biHeight, 29);
        EXPECT_EQ(bih->biBitCount, 1);
        const RGBQUAD* table = DibColorTable(bih);
        EXPECT_EQ(table[0].rgbRed + table[0].rgbGreen + table[0].rgbBlue, 3 * 255);
        EXPECT_EQ(table[1].rgbRed + table[1].rgbGreen + table[1].rgbBlue, 0);
        const BYTE* bits = DibBits(bih);
        EXPECT_EQ(std::count(bits, bits + bih->biSizeImage, 0),
                  static_cast<long>(bih->biSizeImage));
    }
    GlobalFree(block);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 405.5);
    EXPECT_EQ(rect.bottom, 299.9);
    // The cell centre (paper 302.75, 199.95) becomes the logical origin.
    const CPoint origin = canvas.dc.GetWindowOrg();
    EXPECT_EQ(origin.x, 197);
    EXPECT_EQ(origin.y, 100);
}

TEST(CellOverlayTest, PaintsWhiteOutsideTheEllipseAndInsideTheHole) {
    FORMDATA_DECO discHole;
    discHole.shape = 1;
    discHole.x1 = 150;
    discHole.y1 = 100;
    discHole.x2 = 250;
    discHole.y2 = 200;
    struct Case {
        const char* name;
        LabelShape wanted;
        bool printing;
        int printMarginFlag;
        std::vector<Probe> probes;
    };
    // The label spans x 100..500 and y 100..400, centre (300, 250).
    const Case cases[] = {
        {"ellipse on screen: grown by 5 units",
         {kFormKindFixed, 1, 0, 0, {}},
         false,
         0,
         {{{104, 104}, true},   // corner of the label
          {{496, 396}, true},   // opposite corner
          {{300, 250}, false},  // centre
          {{300, 97}, false},   // inside the grown ellipse, above the label
          {{444, 142}, false},  // inside the grown ellipse, beyond the label's
          {{300, 93}, false},   // beyond the grown rectangle: untouched
          {{94, 104}, false}}}, // left of the grown rectangle: untouched
        {"ellipse on a printer: grown by 1 unit",
         {kFormKindFixed, 1, 0, 0, {}},
         true,
         0,
         {{{104, 104}, true}, {{300, 101}, false}, {{444, 142}, true}, {{300, 97}, false}}},
        {"bleed while printing grows the ellipse by 3 mm",
         {kFormKindFixed, 1, 0, 0, {}},
         true,
         1,
         {{{300, 75}, false}, {{80, 80}, true}, {{300, 67}, false}}},
        {"the label's radius replaces the bleed",
         {kFormKindFixed, 1, 1000, 0, {}},
         true,
         1,
         {{{92, 92}, true}, {{300, 91}, false}, {{75, 75}, false}}},
        {"CD label: the hole diameter is white inside, shrunk by 6 units",
         {kFormKindFixed, 3, 0, 100, {}},
         false,
         0,
         {{{300, 250}, true}, {{300, 208}, true}, {{300, 202}, false}, {{104, 104}, true}}},
        {"CD label of a free form: the hole sits on the label's centre",
         {kFormKindFree, 3, 0, 100, {}},
         false,
         0,
         {{{300, 250}, true}, {{258, 250}, true}, {{252, 250}, false}, {{348, 250}, false}}},
        {"CD label without a diameter takes its first decoration as hole",
         {kFormKindFixed, 3, 0, 0, {discHole}},
         false,
         0,
         {{{300, 250}, true}, {{300, 208}, true}, {{300, 202}, false}}},
        {"an ellipse keeps its decorations drawn over",
         {kFormKindFixed, 1, 0, 0, {discHole}},
         false,
         0,
         {{{300, 250}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSheetForm form = OneLabel(c.wanted);
        BlackPaper paper(c.printing);
        paper.Overlay(form, c.wanted.shape, c.printMarginFlag);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(paper.White(p.at), p.white) << p.at.x << ", " << p.at.y;
        }
    }
}

TEST(CellOverlayTest, KeepsToTheCallersClip) {
    const CSheetForm form = OneLabel({});
    BlackPaper paper;
    paper.dc.IntersectClipRect(-500, -300, -300, 0); // paper x 0..200, y 0..300
    paper.Overlay(form, 1);
    EXPECT_TRUE(paper.White({104, 104}));
    EXPECT_FALSE(paper.White({496, 396}));
}

// On a printer's page, as on screen, the overlay keeps to the clip the label's block was drawn
// through: a disc label whose cell clip leaves its round hole out is black up to that circle,
// in the corners of the hole's square too. The page is printed at 254 dpi, a pixel a unit, and
// rendered as a printer renders it: Ghostscript without smoothing.
TEST(CellOverlayTest, OnAPrintedPageTheHoleIsTheCircleTheCellClipLeaves) {
    LabelShape disc;
    disc.holeDiameter = 150;
    const CSheetForm form = OneLabel(disc);
    const LabelCell label = FirstLabel(form);
    TempDir dir;
    const std::string pdf = dir / "disc.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(254);
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(kPaperW / 10.0, kPaperH / 10.0), QPageSize::Millimeter),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        CDC dc;
        ASSERT_TRUE(dc.CreatePrinterDC(&writer));
        dc.StartDoc("disc");
        dc.StartPage();
        dc.SetViewportOrg(kPaperW / 2, kPaperH / 2);
        const int saved = dc.SaveDC();
        // The direct print's clip of a round label drawn with the overlay: its rectangle less
        // the hole; the block fills all of it.
        CellShapes(form, 1).ClipSheetCell(&dc, label, -1, 100, 100, 400, 300, 0, 0);
        dc.FillSolidRect(-kPaperW / 2, -kPaperH / 2, kPaperW, kPaperH, RGB(0, 0, 0));
        CellOverlay(form).DrawLabelShapeOverlay(&dc, label, 100, 100, 400, 300, 1, 0);
        dc.RestoreDC(saved);
        dc.EndPage();
        dc.EndDoc();
    }
    const std::string png = dir / "disc.png";
    const std::string render = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r254 "
                               "-dTextAlphaBits=1 -dGraphicsAlphaBits=1 -sOutputFile='" +
                               png + "' '" + pdf + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(render.c_str()), 0) << "gs is missing";
    const QImage page(QString::fromStdString(png));
    ASSERT_FALSE(page.isNull());
    const auto white = [&](POINT p) { return page.pixel(p.x, p.y) == qRgb(255, 255, 255); };
    // The label's centre is (300, 250), its hole's square 225..375 × 175..325.
    const Probe probes[] = {
        {{300, 250}, true},  {{370, 250}, true},  {{300, 180}, true},  {{385, 250}, false},
        {{240, 190}, false}, {{360, 190}, false}, {{240, 310}, false}, {{360, 310}, false},
        {{372, 322}, false}, {{110, 110}, true},  {{490, 390}, true},  {{300, 110}, false},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(white(probe.at), probe.white) << probe.at.x << ", " << probe.at.y;
    }
}
