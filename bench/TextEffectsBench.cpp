// Decorated text into an A4 page held in memory at 300 dpi: 1,000 glyphs a pass, each with a
// shadow and an outline of three coloured layers, as a page of labels draws them. A baseline
// draws the same glyphs with plain TextOut.
#include "BenchA4Page.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// Times two ways of drawing the same twenty-character labels into a page's memory context. Page
// builds the labels before the timed loops start, and each LabelText answers the renderer's
// questions about frame, style, layout and font from its own fields. DecoratedGlyphs gives each
// label a fresh DecoratedTextRenderer and draws it in two passes. PlainTextOutBaseline takes its
// font from the first label and puts the same string at the same positions, so the two times can
// be compared.
constexpr int kParts = 50;
constexpr double kDotsPerInch = 300.0;

// One line of text in a frame, each character advancing by a full em: what a label's heading
// looks like to the renderer.
class LabelText : public DecoratedTextPart {
public:
    // The frame is 1100 by 70 dots, enough for the text Page passes: twenty characters of 50 dots
    // make a line of 1000.
    LabelText(double left, double top, const CString& text) : m_text(text) {
        m_points[0] = {left, top};
        m_points[1] = {left + 1100, top + 70};
        const CString face = SJ("ＭＳ ゴシック");
        // Copies the name's bytes without a terminator; CreateTextFont later reads the field as a
        // string, so it relies on a zero after them.
        std::memcpy(m_decoration.faceName, static_cast<LPCSTR>(face), face.GetLength());
        m_decoration.size = 120;
        m_decoration.letterFill.type = 1;
        m_decoration.letterFill.colour1 = RGB(255, 255, 255);
        m_decoration.shadowOn = 1;
        m_decoration.shadowOffsetX = 8;
        m_decoration.shadowOffsetY = 8;
        m_decoration.shadowFill.type = 1;
        m_decoration.shadowFill.colour1 = RGB(128, 128, 128);
        TextOutlineList& list = m_decoration.outlines;
        list.flags = DecoratedTextRenderer::kLayeredOutline;
        list.layerCount = 3;
        list.joinKind = 1;
        const COLORREF colours[3] = {RGB(0, 0, 160), RGB(0, 160, 0), RGB(200, 0, 0)};
        for (int k = 0; k < 3; ++k) {
            list.layers[k].width = 20;
            list.layers[k].colour = colours[k];
        }
    }

    TextDecorationBlock& Decoration() override { return m_decoration; }
    const TextDeformationBlock& Deformation() const override { return m_deformation; }
    bool IsHorizontal() const override { return true; }
    // The pointer leads into the part itself, so it holds only while the part stays where it is in
    // its vector.
    const DPoint* FramePoints(int* count) const override {
        *count = 2;
        return m_points;
    }
    double Angle() const override { return 0.0; }
    WORD FlipBits() const override { return 0; }
    double Reference() const override { return kDotsPerInch; }
    // Fills the layout on the first call only. Later calls find a line and return, so a change of
    // size after that would not reach the layout.
    void LayoutText(CDC*, int, int) override {
        if (!m_area.lines.empty()) {
            return;
        }
        const auto* bytes = reinterpret_cast<const BYTE*>(static_cast<LPCSTR>(m_text));
        m_area.text.assign(bytes, bytes + m_text.GetLength());
        m_area.positions.assign(m_area.text.size(), 0.0);
        m_area.advances.assign(m_area.text.size(), 0.0);
        // The size counts tenths of a point, 720 to the inch: 120 * 300 / 720 gives an em of 50
        // dots.
        const double em = m_decoration.size * kDotsPerInch / 720.0;
        double at = 0.0;
        // Steps two bytes at a time, so the text must be all double-byte characters. Values stand
        // at the lead byte's index and the trail byte's stay 0: bytes 0, 2 and 4 get positions 0,
        // 50 and 100.
        for (size_t b = 0; b < m_area.text.size(); b += 2) {
            m_area.positions[b] = at;
            m_area.advances[b] = em;
            at += em;
        }
        m_area.lines.push_back(
            {0.0, 0.0, em, at, 0, static_cast<std::uint16_t>(m_text.GetLength())});
    }
    const TextLayoutArea& Layout() const override { return m_area; }
    // Both extents are 0 until LayoutText has added the line.
    void GetLayoutExtent(double* width, double* height) const override {
        *width = m_area.lines.empty() ? 0.0 : m_area.lines[0].length;
        *height = m_area.lines.empty() ? 0.0 : m_area.lines[0].height;
    }
    BOOL CreateTextFont(CDC*, CFont& font, double angle) override {
        // CreateFont takes tenths of a degree. Its negative height asks for the em height, here
        // -50, matching the advance in LayoutText.
        const int e = static_cast<int>(angle * 10.0);
        return font.CreateFont(-static_cast<int>(m_decoration.size * kDotsPerInch / 720.0 + 0.5), 0,
                               e, e, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                               m_decoration.faceName);
    }
    bool TakeCellOffsetPending() override { return false; }
    void OffsetFramePoints(double, double) override {}
    // Straight, untextured labels: nothing below is reached.
    TextDeformationBlock& DeformationBlock() override { return m_deformation; }
    TextCharacterBlock& CharacterBlock() override { return m_character; }
    bool ComputeArchGeometry(CDC*, int, TextArchGeometry&) override { return false; }
    void InflateArcFrame(CDC*, TextArchGeometry&) override {}
    void FlipArch(int) override {}
    DPoint* GetLayoutCentre(DPoint* out, int) const override {
        *out = {(m_points[0].x + m_points[1].x) / 2.0, (m_points[0].y + m_points[1].y) / 2.0};
        return out;
    }
    int GetLineCharCount(int) const override { return m_text.GetLength() / 2; }
    void AlignLine(int, double) override {}
    CVxImageItem* GetFillImage(BOOL) const override { return nullptr; }
    int ImageFillXor() const override { return 0; }
    double DrawGamma(BOOL) const override { return 1.0; }

private:
    CString m_text;
    TextDecorationBlock m_decoration;
    TextDeformationBlock m_deformation;
    TextCharacterBlock m_character;
    DPoint m_points[2];
    TextLayoutArea m_area;
};

struct Page : BenchA4Page {
    Page() {
        for (int i = 0; i < kParts; ++i) {
            // Two columns of 25 rows: part 0 starts at (100, 100), part 49 at (1300, 3220).
            parts.emplace_back(100 + (i % 2) * 1200, 100 + (i / 2) * 130,
                               SJ("飾り文字ラベル印刷見本文字列二十字です。"));
        }
    }
    std::vector<LabelText> parts;
};

void DecoratedGlyphs(benchmark::State& state) {
    Page page;
    for (auto _ : state) {
        for (LabelText& part : page.parts) {
            DecoratedTextRenderer r(part);
            // Each pass runs between SaveDC and RestoreDC, so the context state one leaves behind
            // does not reach the next.
            page.dc.SaveDC();
            r.DrawGlyphLayers(&page.dc, TRUE);
            page.dc.RestoreDC(-1);
            page.dc.SaveDC();
            r.DrawGlyphLayers(&page.dc, FALSE);
            page.dc.RestoreDC(-1);
        }
    }
    // Glyphs in one iteration, 50 * 20 = 1000; the 20 must follow the length of Page's text.
    state.counters["glyphs"] = static_cast<double>(kParts * 20);
}
BENCHMARK(DecoratedGlyphs)->Unit(benchmark::kMillisecond);

void PlainTextOutBaseline(benchmark::State& state) {
    Page page;
    CFont font;
    page.parts[0].CreateTextFont(&page.dc, font, 0.0);
    CFont* old = page.dc.SelectObject(&font);
    page.dc.SetBkMode(TRANSPARENT);
    const CString text = SJ("飾り文字ラベル印刷見本文字列二十字です。");
    for (auto _ : state) {
        for (int i = 0; i < kParts; ++i) {
            page.dc.TextOut(100 + (i % 2) * 1200, 100 + (i / 2) * 130, text);
        }
    }
    // The font is destroyed before the page, so it must be out of the context by then.
    page.dc.SelectObject(old);
}
BENCHMARK(PlainTextOutBaseline)->Unit(benchmark::kMillisecond);

} // namespace
