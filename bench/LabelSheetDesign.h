// The design the drawing benchmarks measure: an A4 sheet of 21 labels (three columns, seven
// rows; the lower three rows elliptic) with 30 (or more) turned rectangles on every label, and
// the view side the document's sheet pass asks. The same sheet as address labels: three lines of
// Japanese text and a JAN-13 symbol on every label.
#pragma once

#include "document/SheetDrawSite.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "support/AddressLabelParts.h"

#include <string>
#include <vector>

inline constexpr double kLabelPaperWidth = 2100;
inline constexpr double kLabelPaperHeight = 2970;
inline constexpr double kLabelWidth = 700;
inline constexpr double kLabelHeight = 424;
inline constexpr int kPartsPerLabel = 30;

// The k-th part of a label, in label coordinates (the label's centre at the origin).
struct LabelPartPlace {
    double x, y, angle;
};

inline LabelPartPlace LabelPartPlaceOf(int k) {
    return {-330 + (k % 6) * 110.0, -200 + ((k / 6) % 5) * 80.0, k * 12.0};
}

class LabelSheetSite : public SheetDrawSite {
public:
    explicit LabelSheetSite(CVxPartsList* page) : m_page(page) {}
    CVxPartsList* GetCurrentPage() override { return m_page; }
    int GetCurrentLabelIndex() override { return 0; }
    bool TakeQuickMark() override { return false; }
    int GetPreviousLabelIndex() override { return -1; }
    int GetBleed() override { return 0; }
    CVxEventDefine* GetEnvironment() override { return nullptr; }
    void ClearPrintedCellCount() override {}
    void CountDrawnCell(CDC* /*dc*/, int /*printed*/) override {}

private:
    CVxPartsList* m_page;
};

inline CSheetFormItem LabelGroup(int shape, std::vector<double> rows) {
    CSheetFormItem group;
    group.shape = shape;
    group.labelWidth = kLabelWidth;
    group.labelHeight = kLabelHeight;
    group.columnPositions = {0, 700, 1400};
    group.rowPositions = std::move(rows);
    return group;
}

inline void MakeLabelSheet(CVexaroDoc& doc, int partsPerLabel = kPartsPerLabel) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = kLabelPaperWidth;
    doc.form.height = kLabelPaperHeight;
    doc.form.items.emplace_back(LabelGroup(0, {0, 424, 848, 1272}));
    doc.form.items.emplace_back(LabelGroup(1, {1696, 2120, 2544}));
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        for (int k = 0; k < partsPerLabel; ++k) {
            auto* part = new CVxRectParts;
            const LabelPartPlace at = LabelPartPlaceOf(k);
            part->SetAngle(at.angle);
            const DPoint pts[2] = {{at.x, at.y}, {at.x + 90.0, at.y + 60.0}};
            part->SetPoints(pts, 2);
            part->UpdateDrawPoints();
            doc.GetPage(p)->AddPart(part);
        }
    }
}

inline constexpr const char* kAddressLines[] = {"〒100-0001", "東京都千代田区千代田1-1",
                                                "山田 太郎 様"};
inline constexpr const char* kAddressCode = "490123456789"; // the check digit is 1

inline void MakeAddressLabelSheet(CVexaroDoc& doc) {
    MakeLabelSheet(doc, 0);
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CVxPartsList* page = doc.GetPage(p);
        page->AddPart(AddressLine(kAddressLines[0], -320, -200, 35));
        page->AddPart(AddressLine(kAddressLines[1], -320, -160, 40));
        page->AddPart(AddressLine(kAddressLines[2], -320, -115, 45));
        page->AddPart(AddressCode(kAddressCode, -320, -55));
    }
}

// The memory device a repaint of the sheet view paints: the paper at zoom percent (100 % shows
// it at 96 dpi), mapped with its centre in the middle.
class SheetCanvas {
public:
    explicit SheetCanvas(int zoom)
        : width(static_cast<int>(kLabelPaperWidth * 96 / 254 * zoom / 100)),
          height(static_cast<int>(kLabelPaperHeight * 96 / 254 * zoom / 100)) {
        m_screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc.CreateCompatibleDC(&m_screen);
        m_bitmap.CreateCompatibleBitmap(&m_screen, width, height);
        m_old = dc.SelectObject(&m_bitmap);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(static_cast<int>(kLabelPaperWidth), static_cast<int>(kLabelPaperHeight));
        dc.SetViewportExt(width, height);
        dc.SetViewportOrg(width / 2, height / 2);
    }
    ~SheetCanvas() { dc.SelectObject(m_old); }
    SheetCanvas(const SheetCanvas&) = delete;
    SheetCanvas& operator=(const SheetCanvas&) = delete;

    // The bitmap white again, as the view's background erase leaves it, then the sheet.
    void Paint(CVexaroDoc& doc, SheetDrawSite* view) {
        const int saved = dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        dc.RestoreDC(saved);
        doc.DrawSheet(&dc, view);
    }

    const int width;
    const int height;
    CDC dc;

private:
    CDC m_screen;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};
