// Writes the shipped sample designs and their index, data/Template, through the program's own
// document code, so that the files are exactly what the program saves.
// Usage: make_templates <Template folder>
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "print/SheetForm.h"
#include "shapes/VxFigParts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QtGui/QGuiApplication>

namespace fs = std::filesystem;

namespace {

// Builds a set of sample designs in memory and saves each one as a document, next to an index that
// lists their folders. A Sample gives the label size, its places on the sheet and its coloured
// boxes; Form turns the first two into a sheet form and Figure turns each box into a part. For
// each sample, main creates a new document on that form, adds the parts to its first page and
// saves it. The index is written before the designs, so a failure there stops the run early.
struct Box {
    // Tenths of a millimetre from the label's centre: a card 910 wide runs from -455 to 455.
    double left;
    double top;
    double right;
    double bottom;
    COLORREF colour;
    int kind = CVxFigParts::kRectangle;
};

// One label of width × height (tenths of a millimetre), repeated over the sheet at the
// columns and rows given; a plain page when both lists are empty.
struct Sample {
    // Relative to the output folder, and the same text as the fourth field of a kIndex line.
    const char* folder;
    const char* name;
    double width;
    double height;
    std::vector<double> columns;
    std::vector<double> rows;
    std::vector<Box> boxes;
};

CSheetForm Form(const Sample& s) {
    CSheetForm form;
    form.groupName.Empty();
    form.productName.Empty();
    // The columns alone decide the kind, so rows given without columns would be ignored.
    if (s.columns.empty()) {
        form.kind = kFormKindPlain;
        form.width = s.width;
        form.height = s.height;
        return form;
    }
    form.kind = kFormKindFixed;
    CSheetFormItem item;
    // Here width and height are the size of one label, not of the sheet; the form's own width and
    // height are left as they were constructed.
    item.labelWidth = s.width;
    item.labelHeight = s.height;
    item.columnPositions = s.columns;
    item.rowPositions = s.rows;
    form.items.emplace_back(std::move(item));
    return form;
}

CVxFigParts* Figure(const Box& b) {
    // The caller takes over the new part; main hands it straight to the page.
    auto* part = new CVxFigParts;
    part->m_kind = b.kind;
    part->m_fill.type = 1;
    part->m_fill.colour1 = b.colour;
    // Two opposite corners are enough for rectangles and ellipses alike.
    const DPoint pts[2] = {{b.left, b.top}, {b.right, b.bottom}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

// A month's grid of days under a title band.
std::vector<Box> CalendarBoxes(double w, double h) {
    std::vector<Box> boxes = {
        {-w / 2 + 100, -h / 2 + 100, w / 2 - 100, -h / 2 + 700, RGB(60, 140, 90)}};
    // The height less 1000 leaves 800 above the grid for the band and its margins, and 200 below
    // it. For 2100 × 2970 a cell is about 271.4 wide and 394 high.
    const double cellW = (w - 200) / 7;
    const double cellH = (h - 1000) / 5;
    for (int row = 0; row < 5; ++row) {
        for (int day = 0; day < 7; ++day) {
            const double x = -w / 2 + 100 + day * cellW;
            const double y = -h / 2 + 800 + row * cellH;
            // The first column is red, the last blue and the five between them grey.
            const COLORREF c = day == 0   ? RGB(235, 120, 120)
                               : day == 6 ? RGB(120, 150, 235)
                                          : RGB(225, 225, 225);
            // An inset of 10 on each side leaves a gap of 20, or 2 mm, between neighbouring days.
            boxes.push_back({x + 10, y + 10, x + cellW - 10, y + cellH - 10, c});
        }
    }
    return boxes;
}

std::vector<Sample> Samples() {
    // The steps equal the card size, 910 across and 550 down, so the 2 × 5 cards touch without
    // gaps.
    const std::vector<double> cardColumns = {140.0, 1050.0};
    const std::vector<double> cardRows = {110.0, 660.0, 1210.0, 1760.0, 2310.0};
    return {
        {"business/cards",
         "名刺10面_青.mvt",
         910.0,
         550.0,
         cardColumns,
         cardRows,
         {{-455, -275, 455, -175, RGB(0, 90, 170)},
          {-380, -60, 120, 20, RGB(40, 40, 40)},
          {-380, 80, 300, 120, RGB(120, 120, 120)}}},
        {"business/cards",
         "名刺10面_緑.MVT",
         910.0,
         550.0,
         cardColumns,
         cardRows,
         {{-455, -275, -355, 275, RGB(40, 150, 80)},
          {-250, -60, 250, 20, RGB(40, 40, 40)},
          {200, -220, 400, -20, RGB(240, 190, 40), CVxFigParts::kEllipse}}},
        {"business/flyers",
         "チラシA4.mvt",
         2100.0,
         2970.0,
         {},
         {},
         {{-1050, -1485, 1050, -900, RGB(230, 90, 40)},
          {-800, -600, 800, 400, RGB(250, 210, 80), CVxFigParts::kEllipse},
          {-900, 700, 900, 1300, RGB(60, 60, 60)}}},
        {"season/postcards",
         "季節のはがき.mvt",
         1000.0,
         1480.0,
         {},
         {},
         {{-500, -740, 500, -400, RGB(200, 60, 60)},
          {-300, -200, 300, 400, RGB(90, 160, 90), CVxFigParts::kEllipse},
          {-400, 550, 400, 650, RGB(80, 80, 80)}}},
        {"season/labels",
         "宛名ラベル12面.mvt",
         864.0,
         423.0,
         {186.0, 1050.0},
         {215.0, 638.0, 1061.0, 1484.0, 1907.0, 2330.0},
         {{-380, -150, 380, -90, RGB(120, 80, 160)},
          {-380, -30, 200, 30, RGB(60, 60, 60)},
          {-380, 90, 100, 150, RGB(60, 60, 60)}}},
        {"season/calendar",
         "カレンダー.mvt",
         2100.0,
         2970.0,
         {},
         {},
         CalendarBoxes(2100.0, 2970.0)},
    };
}

// Five entries serve six samples because both card designs share a folder. A sample in a new
// folder needs a line here as well.
const char* const kIndex[] = {
    ";===================================================;",
    ";    ゼルナーインデックスファイル                   ;",
    ";                                                   ;",
    ";===================================================;",
    "ビジネス,名刺,,business/cards,0",
    "ビジネス,チラシ,,business/flyers,0",
    "季節のたより,はがき,,season/postcards,0",
    "季節のたより,宛名ラベル,,season/labels,0",
    "季節のたより,カレンダー,,season/calendar,0",
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates <Template folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path root = argv[1];
    // Binary mode keeps the explicit "\r\n" from being translated. The output folder must already
    // exist, since only the folders below it are created later.
    std::ofstream index(root / "Template.idx", std::ios::binary);
    for (const char* line : kIndex) {
        index << cp932::FromUtf8(line) << "\r\n";
    }
    // Writes to a stream that failed to open do nothing, so this one check covers both a failed
    // open and a failed write.
    if (!index.flush()) {
        std::fprintf(stderr, "cannot write %s\n", (root / "Template.idx").c_str());
        return 1;
    }
    for (const Sample& s : Samples()) {
        // Succeeds quietly when the folder is already there, as it is for the second card design.
        fs::create_directories(root / s.folder);
        HeadlessDocumentHost host;
        NewDesignPaper paper{Form(s), 1, 1};
        // The host holds only a pointer to the local paper. It must be set before OnNewDocument
        // and is cleared right after, so later steps do not see it.
        host.data.newDesignPaper = &paper;
        CVexaroDoc document;
        document.OnNewDocument();
        host.data.newDesignPaper = nullptr;
        for (const Box& b : s.boxes) {
            document.GetPage(0)->AddPart(Figure(b));
        }
        const fs::path out = root / s.folder / s.name;
        // The first failure ends the run; the index and the designs saved before it stay on disk.
        if (!document.OnSaveDocument(PathFromNative(out.string()))) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
