// The text calls of CDC: output, measuring and glyph outlines through the font layer. Text is
// drawn as glyph outlines in device space (so a rotated or vertical font draws exactly what its
// outlines say), upright whatever the mapping, filled in the text colour. On the screen (a
// window, or a bitmap made for the display) the glyphs are fitted to the pixel rows and
// smoothed as the desktop's text unless the font asks for hard edges; other bitmaps and
// printers get the outlines as designed, with antialiasing only when the font's quality asks
// for it, and a bitmap drawn for the paper keeps their strokes thinner than a pixel. A PDF gets
// the face's own glyphs as text instead, where they are the same shapes.
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/GlyphCoverage.h"
#include "platform/gdi/GlyphOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <QtGui/QGlyphRun>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

// The font layer's slot in a font object: the instance made for the device scale it was last
// used at.
struct GdiFontFace {
    double scaleX = 0;
    double scaleY = 0;
    std::shared_ptr<FontInstance> font;
};

namespace {

struct DeviceScale {
    double x = 1;
    double y = 1;
};

DeviceScale ScaleOf(const DeviceContext* dc) {
    const QTransform t = dc->state.mapping.ToDevice();
    DeviceScale s{std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())};
    if (s.x <= 0) {
        s.x = 1;
    }
    if (s.y <= 0) {
        s.y = 1;
    }
    return s;
}

FontRequest RequestOf(const LOGFONT& lf, DeviceScale s) {
    FontRequest r;
    const size_t length = strnlen(lf.lfFaceName, LF_FACESIZE);
    r.faceName.assign(lf.lfFaceName, length);
    r.height = lf.lfHeight * s.y;
    r.width = lf.lfWidth * s.x;
    r.escapement = lf.lfEscapement;
    r.weight = lf.lfWeight;
    r.italic = lf.lfItalic != 0;
    r.underline = lf.lfUnderline != 0;
    r.strikeOut = lf.lfStrikeOut != 0;
    r.charSet = lf.lfCharSet;
    r.quality = lf.lfQuality;
    return r;
}

// The font selected into a context, at the context's device scale. A context without a font
// uses the system's default face.
std::shared_ptr<FontInstance> FontOf(DeviceContext* dc) {
    if (!dc) {
        return nullptr;
    }
    const DeviceScale s = ScaleOf(dc);
    GdiFont* f = dc->state.font;
    if (!f) {
        LOGFONT lf{};
        lf.lfCharSet = SHIFTJIS_CHARSET;
        return FontInstance::Resolve(RequestOf(lf, DeviceScale{}));
    }
    if (f->face && f->face->scaleX == s.x && f->face->scaleY == s.y && f->face->font) {
        return f->face->font;
    }
    auto font = FontInstance::Resolve(RequestOf(f->logFont, s));
    f->face = std::make_shared<GdiFontFace>(GdiFontFace{s.x, s.y, font});
    return font;
}

// A run of characters: their codes (a single byte, or lead * 256 + trail) and how many bytes
// each took.
struct Characters {
    std::vector<unsigned> codes;
    std::vector<int> bytes;
};

Characters Split(const char* text, int count) {
    Characters c;
    if (!text) {
        return c;
    }
    for (int i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (cp932::IsLeadByte(b) && i + 1 < count) {
            c.codes.push_back(b << 8 | static_cast<unsigned char>(text[i + 1]));
            c.bytes.push_back(2);
            ++i;
        } else {
            c.codes.push_back(b);
            c.bytes.push_back(1);
        }
    }
    return c;
}

// Advances along the baseline in device units: the glyphs' own (or the caller's logical dx per
// byte), plus the character extra of the context.
std::vector<double> Advances(FontInstance& font, const Characters& c, double extra, const int* dx,
                             double scaleX) {
    std::vector<double> out;
    size_t byte = 0;
    for (size_t i = 0; i < c.codes.size(); ++i) {
        double a = 0;
        if (dx) {
            for (int k = 0; k < c.bytes[i]; ++k) {
                a += dx[byte + static_cast<size_t>(k)] * scaleX;
            }
        } else {
            const GlyphData* g = font.Glyph(c.codes[i]);
            a = (g ? g->advance : 0) + extra;
        }
        byte += static_cast<size_t>(c.bytes[i]);
        out.push_back(a);
    }
    return out;
}

double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double a : v) {
        s += a;
    }
    return s;
}

struct RunPlacement {
    QPointF origin; // the baseline start, device
    QPointF along;  // unit vector along the baseline
    QPointF up;     // unit vector towards the ascent
    double width = 0;
};

RunPlacement Place(const FontInstance& font, QPointF reference, UINT align, double width) {
    const double angle = font.EscapementRadians();
    RunPlacement r;
    r.along = QPointF(std::cos(angle), -std::sin(angle));
    r.up = QPointF(-std::sin(angle), -std::cos(angle));
    r.width = width;
    double shift = 0;
    if ((align & TA_CENTER) == TA_CENTER) {
        shift = -width / 2;
    } else if ((align & TA_CENTER) == TA_RIGHT) {
        shift = -width;
    }
    double rise = 0;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        rise = 0;
    } else if ((align & TA_BASELINE) == TA_BOTTOM) {
        rise = font.Metrics().descent;
    } else {
        rise = -font.Metrics().ascent;
    }
    r.origin = reference + r.along * shift + r.up * rise;
    return r;
}

// A band along the run between two heights above the baseline, as a device polygon.
QPolygonF Band(const RunPlacement& r, double from, double to) {
    const QPointF a = r.origin + r.up * from;
    const QPointF b = r.origin + r.up * to;
    const QPointF w = r.along * r.width;
    return QPolygonF({a, a + w, b + w, b});
}

// The run's glyphs with their device positions.
std::vector<PlacedGlyph> Placed(FontInstance& font, const Characters& c,
                                const std::vector<double>& advances, const RunPlacement& r,
                                bool screen) {
    std::vector<PlacedGlyph> placed;
    placed.reserve(c.codes.size());
    double pen = 0;
    for (size_t i = 0; i < c.codes.size(); ++i) {
        const GlyphData* g = screen ? font.ScreenGlyph(c.codes[i]) : font.Glyph(c.codes[i]);
        if (g && !g->Path().isEmpty()) {
            placed.push_back({font.Serial(), c.codes[i], &g->Path(), r.origin + r.along * pen});
        }
        pen += advances[i];
    }
    return placed;
}

QPainterPath Outlines(const std::vector<PlacedGlyph>& placed) {
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const PlacedGlyph& g : placed) {
        all.addPath(g.outline->translated(g.position));
    }
    return all;
}

// The pixels where smoothed glyphs can be blended from kept coverage instead of filled: the
// device, within a clip of one rectangle, when the painter blends plainly onto 32-bit pixels.
// Empty when they cannot.
QRect CoverageArea(DeviceContext& dc, const QPainter& p) {
    const QImage* image = dc.Raster();
    if (!image || p.device() != image || !BlendsPlainly(p)) {
        return QRect();
    }
    if (!p.hasClipping()) {
        return image->rect();
    }
    const DcState& s = dc.state;
    if (!s.hasClip || s.clip.rectCount() != 1 || !dc.PainterHasClip(nullptr)) {
        return QRect();
    }
    return image->rect() & s.clip.boundingRect();
}

// The face's own glyphs of the run, placed from origin along the baseline, the width's stretch
// taken out.
struct TextGlyphs {
    QList<quint32> indexes;
    QList<QPointF> positions;
};

TextGlyphs GlyphsOf(const FontInstance& font, const Characters& c,
                    const std::vector<double>& advances, double stretch, QPointF origin) {
    TextGlyphs g;
    double pen = 0;
    for (size_t i = 0; i < c.codes.size(); ++i) {
        g.indexes.append(font.GlyphIndex(c.codes[i]));
        g.positions.append(origin + QPointF(pen / stretch, 0));
        pen += advances[i];
    }
    return g;
}

double StretchOf(const FontInstance& font) {
    return font.XScale() > 0 ? font.XScale() : 1.0;
}

// Hands an upright run at the font's own width to a device that keeps text (a PDF) as the face's
// own glyphs, to be drawn with the runs around it. False when the device draws pixels, or the
// run is turned or stretched, or its glyphs are not the face's own.
bool GatherAsText(DeviceContext& dc, FontInstance& font, const Characters& c,
                  const std::vector<double>& advances, const RunPlacement& r, const QColor& color,
                  bool smooth) {
    if (r.along != QPointF(1, 0) || StretchOf(font) != 1.0 || !dc.KeepsText()) {
        return false;
    }
    const QRawFont* raw = font.TextFont();
    if (!raw) {
        return false;
    }
    const TextGlyphs g = GlyphsOf(font, c, advances, 1.0, r.origin);
    dc.PaintGlyphs(*raw, color, smooth, g.indexes, g.positions);
    return true;
}

// Draws the run as the face's own glyphs on a device that keeps text (a PDF), so that the text
// stays text there: selectable, searchable and small. False when the glyphs drawn are not the
// face's own; the caller then fills their outlines.
bool DrawAsText(QPainter& p, FontInstance& font, const Characters& c,
                const std::vector<double>& advances, const RunPlacement& r, const QColor& color) {
    const QPaintEngine* engine = p.paintEngine();
    const QRawFont* raw = engine && engine->type() == QPaintEngine::Pdf ? font.TextFont() : nullptr;
    if (!raw) {
        return false;
    }
    const double stretch = StretchOf(font);
    // Upright text at its own width is placed without a transform: each change of it costs
    // the page a restored graphics state.
    const bool upright = r.along == QPointF(1, 0) && stretch == 1.0;
    const TextGlyphs g = GlyphsOf(font, c, advances, stretch, upright ? r.origin : QPointF(0, 0));
    QGlyphRun run;
    run.setRawFont(*raw);
    run.setGlyphIndexes(g.indexes);
    run.setPositions(g.positions);
    p.save();
    if (!upright) {
        QTransform t;
        t.translate(r.origin.x(), r.origin.y());
        t.rotate(std::atan2(r.along.y(), r.along.x()) * 180.0 / std::numbers::pi);
        t.scale(stretch, 1);
        p.setTransform(t, true);
    }
    p.setPen(color);
    p.drawGlyphRun(QPointF(0, 0), run);
    p.restore();
    return true;
}

QPointF DeviceOf(const DeviceContext* dc, int x, int y) {
    return dc->state.mapping.LPtoDPF(x, y);
}

} // namespace

// Draws a run: background, glyphs, underline and strike-out. Inside a path bracket the glyph
// outlines become figures of the path instead.
static BOOL DrawRun(CDC& cdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, int count,
                    const int* dx, UINT align) {
    DeviceContext* dc = cdc.m_hDC;
    auto font = FontOf(dc);
    if (!dc || !font || count < 0) {
        return FALSE;
    }
    const DcState& s = dc->state;
    const Characters chars = Split(text, count);
    const DeviceScale scale = ScaleOf(dc);
    const std::vector<double> advances = Advances(*font, chars, s.charExtra * scale.x, dx, scale.x);
    const double width = Sum(advances);
    const bool updateCp = (align & TA_UPDATECP) != 0;
    const POINT ref = updateCp ? s.currentPos : POINT{x, y};
    const bool screen = dc->IsScreenRaster();
    RunPlacement run = Place(*font, DeviceOf(dc, ref.x, ref.y), align, width);
    if (screen && font->EscapementRadians() == 0) {
        // The fitted glyphs meet the pixel rows only from a baseline on a row boundary.
        run.origin.setY(std::round(run.origin.y()));
    }
    if (updateCp) {
        const double step = (align & TA_CENTER) == TA_CENTER  ? 0
                            : (align & TA_CENTER) == TA_RIGHT ? -width
                                                              : width;
        const QPointF end =
            dc->state.mapping.ToLogical().map(DeviceOf(dc, ref.x, ref.y) + run.along * step);
        const POINT cp{static_cast<LONG>(std::lround(end.x())),
                       static_cast<LONG>(std::lround(end.y()))};
        dc->state.currentPos = cp;
        if (cdc.m_hAttribDC && cdc.m_hAttribDC != dc) {
            cdc.m_hAttribDC->state.currentPos = cp;
        }
    }
    if (cdc.IsPathOpen()) {
        cdc.AddPathOutline(Outlines(Placed(*font, chars, advances, run, screen)));
        return TRUE;
    }
    const FontMetrics& m = font->Metrics();
    const QColor color = ToQColor(s.textColor);
    const bool smooth = dc->Smooths(font->Antialiased() || (screen && font->Smoothed()));
    // Hard-edged glyphs in a picture for the paper (a label printed as a picture) keep the
    // strokes thinner than a pixel that fall between the pixel centres, as a printer's own text
    // does: the kanji of a small face would otherwise print without some of their bars.
    const bool keepStrokes = !smooth && dc->printing && dc->Raster();
    if (!rect && s.bkMode != OPAQUE && !m.underline && !m.strikeOut && !chars.codes.empty() &&
        GatherAsText(*dc, *font, chars, advances, run, color, smooth)) {
        return TRUE;
    }
    const std::vector<PlacedGlyph> placed = Placed(*font, chars, advances, run, screen);
    QRectF box;
    if (rect) {
        const QPointF a = DeviceOf(dc, rect->left, rect->top);
        const QPointF b = DeviceOf(dc, rect->right, rect->bottom);
        box = QRectF(a, b).normalized();
    }
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) {
        if ((options & ETO_OPAQUE) && rect) {
            p.fillRect(box, ToQColor(s.bkColor));
        }
        if ((options & ETO_CLIPPED) && rect) {
            p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            dc->painterClipKnown = false;
        }
        if (s.bkMode == OPAQUE && !chars.codes.empty()) {
            QPainterPath cell;
            cell.addPolygon(Band(run, -m.descent, m.ascent));
            p.fillPath(cell, ToQColor(s.bkColor));
        }
        // The smoothing is the text's alone: lines and fills drawn after it keep hard edges.
        const bool smoothBefore = p.testRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::Antialiasing, smooth);
        if (!DrawAsText(p, *font, chars, advances, run, color)) {
            // Smoothed screen text, and the hard-edged glyphs of a picture for the paper, are
            // drawn from each glyph's kept pixels where that gives the same pixels; a clip of
            // the call's own keeps the fill.
            const QRect area =
                ((smooth && screen) || keepStrokes) && !((options & ETO_CLIPPED) && rect)
                    ? CoverageArea(*dc, p)
                    : QRect();
            const QPainterPath rest =
                area.isEmpty() && !keepStrokes
                    ? Outlines(placed)
                    : PaintFromCoverage(p, placed, color.rgb(), area, keepStrokes,
                                        GlyphCoverageCache::ForThisThread());
            if (!rest.isEmpty()) {
                p.fillPath(rest, color);
            }
        }
        auto line = [&](double position, double thickness) {
            QPainterPath band;
            band.addPolygon(Band(run, position - thickness, position));
            p.fillPath(band, color);
        };
        if (m.underline) {
            line(std::min(-1.0, m.underlinePosition), m.underlineThickness);
        }
        if (m.strikeOut) {
            line(m.strikeoutPosition, m.strikeoutSize);
        }
        p.setRenderHint(QPainter::Antialiasing, smoothBefore);
    });
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
    return DrawRun(*this, x, y, 0, nullptr, text, count, nullptr,
                   m_hDC ? m_hDC->state.textAlign : TA_LEFT);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                     const int* dx) {
    return DrawRun(*this, x, y, options, rect, text, static_cast<int>(count), dx,
                   m_hDC ? m_hDC->state.textAlign : TA_LEFT);
}

namespace {

// The logical extent of a run on a context: the advances summed in device units, converted
// once, so that the extent does not depend on the device's resolution beyond one unit.
double RunWidth(DeviceContext* dc, FontInstance& font, const char* text, int count) {
    const Characters chars = Split(text, count);
    const DeviceScale scale = ScaleOf(dc);
    return Sum(Advances(font, chars, 0, nullptr, scale.x)) / scale.x +
           static_cast<double>(dc->state.charExtra) * static_cast<double>(chars.codes.size());
}

int ToLogical(double device, double scale) {
    return static_cast<int>(std::lround(device / scale));
}

HDC AttribOf(const CDC& cdc) {
    return cdc.m_hAttribDC ? cdc.m_hAttribDC : cdc.m_hDC;
}

} // namespace

BOOL CDC::GetTextExtentPoint32(LPCSTR text, int count, SIZE* size) const {
    DeviceContext* dc = AttribOf(*this);
    auto font = FontOf(dc);
    if (!font || !size || count < 0 || (!text && count > 0)) {
        return FALSE;
    }
    const DeviceScale scale = ScaleOf(dc);
    size->cx = static_cast<LONG>(std::lround(RunWidth(dc, *font, text, count)));
    size->cy = ToLogical(font->Metrics().height, scale.y);
    return TRUE;
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const {
    SIZE s{0, 0};
    GetTextExtentPoint32(text, count, &s);
    return CSize(s.cx, s.cy);
}

BOOL CDC::GetTextExtentExPoint(LPCSTR text, int count, int maxExtent, int* fit, int* partial,
                               SIZE* size) const {
    DeviceContext* dc = AttribOf(*this);
    auto font = FontOf(dc);
    if (!font || count < 0 || (!text && count > 0)) {
        return FALSE;
    }
    const Characters chars = Split(text, count);
    const DeviceScale scale = ScaleOf(dc);
    const std::vector<double> advances =
        Advances(*font, chars, dc->state.charExtra * scale.x, nullptr, scale.x);
    double pen = 0;
    int fitting = 0;
    int byte = 0;
    for (size_t i = 0; i < chars.codes.size(); ++i) {
        pen += advances[i];
        const int extent = ToLogical(pen, scale.x);
        // Every byte of a character carries the extent at the character's end.
        for (int k = 0; k < chars.bytes[i]; ++k) {
            if (partial) {
                partial[byte + k] = extent;
            }
        }
        byte += chars.bytes[i];
        if (extent <= maxExtent) {
            fitting = byte;
        }
    }
    if (fit) {
        *fit = fitting;
    }
    if (size) {
        size->cx = ToLogical(pen, scale.x);
        size->cy = ToLogical(font->Metrics().height, scale.y);
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    DeviceContext* dc = AttribOf(*this);
    auto font = FontOf(dc);
    if (!font || !tm) {
        return FALSE;
    }
    const DeviceScale s = ScaleOf(dc);
    const FontMetrics& m = font->Metrics();
    *tm = TEXTMETRIC{};
    tm->tmHeight = ToLogical(m.height, s.y);
    tm->tmAscent = ToLogical(m.ascent, s.y);
    tm->tmDescent = tm->tmHeight - tm->tmAscent;
    tm->tmInternalLeading = ToLogical(m.internalLeading, s.y);
    tm->tmExternalLeading = ToLogical(m.externalLeading, s.y);
    tm->tmAveCharWidth = ToLogical(m.aveCharWidth, s.x);
    tm->tmMaxCharWidth = ToLogical(m.maxCharWidth, s.x);
    tm->tmWeight = m.weight;
    tm->tmDigitizedAspectX = dc->caps.dpiX;
    tm->tmDigitizedAspectY = dc->caps.dpiY;
    const bool japanese = m.charSet == SHIFTJIS_CHARSET;
    tm->tmFirstChar = japanese ? 0x20 : 0x1E;
    tm->tmLastChar = japanese ? 0xFC : 0xFF;
    tm->tmDefaultChar = japanese ? 0x81 : 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = m.italic ? 1 : 0;
    tm->tmUnderlined = m.underline ? 1 : 0;
    tm->tmStruckOut = m.strikeOut ? 1 : 0;
    // The low bit set means a variable pitch; outline fonts are vector and TrueType.
    constexpr BYTE kVariablePitchBit = 0x01;
    constexpr BYTE kVectorAndTrueType = 0x02 | 0x04;
    tm->tmPitchAndFamily =
        static_cast<BYTE>((m.pitchAndFamily & 0xF0) | kVectorAndTrueType |
                          ((m.pitchAndFamily & 3) == FIXED_PITCH ? 0 : kVariablePitchBit));
    tm->tmCharSet = m.charSet;
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const {
    DeviceContext* dc = AttribOf(*this);
    auto font = FontOf(dc);
    if (!font || !widths || last < first || last - first > 0xFFFF) {
        return FALSE;
    }
    const double scale = ScaleOf(dc).x;
    for (UINT code = first; code <= last; ++code) {
        const GlyphData* g = font->Glyph(code);
        widths[code - first] = g ? ToLogical(g->advance, scale) : 0;
    }
    return TRUE;
}

DWORD CDC::GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                           void* buffer, const MAT2* matrix) const {
    auto font = FontOf(AttribOf(*this));
    if (!font || (format & GGO_GLYPH_INDEX)) {
        return static_cast<DWORD>(GDI_ERROR);
    }
    return GlyphOutlineQuery(font->Glyph(ch), format, metrics, bufferSize, buffer, matrix);
}

int CDC::GetTextFace(int count, LPSTR face) const {
    auto font = FontOf(AttribOf(*this));
    if (!font) {
        return 0;
    }
    const std::string& name = font->Metrics().faceName;
    if (!face) {
        return static_cast<int>(name.size()) + 1;
    }
    if (count <= 0) {
        return 0;
    }
    const size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return static_cast<int>(n);
}

namespace {

// The text without its mnemonic markers: "&x" shows x, "&&" shows "&".
std::string WithoutPrefixes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
        }
        out += s[i];
        if (cp932::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            out += s[++i];
        }
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += s[i];
            if (cp932::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
                lines.back() += s[++i];
            }
        }
    }
    return lines;
}

std::string ExpandTabs(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\t') {
            out.append(8 - out.size() % 8, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* dc = m_hDC;
    if (!dc || !rect || (!text && count != 0)) {
        return 0;
    }
    if (count < 0) {
        count = static_cast<int>(std::strlen(text));
    }
    std::string s(text ? text : "", static_cast<size_t>(count));
    if (!(format & DT_NOPREFIX)) {
        s = WithoutPrefixes(s);
    }
    if (format & DT_EXPANDTABS) {
        s = ExpandTabs(s);
    }
    TEXTMETRIC tm{};
    if (!GetTextMetrics(&tm)) {
        return 0;
    }
    auto width = [&](const std::string& line) {
        SIZE size{0, 0};
        GetTextExtentPoint32(line.data(), static_cast<int>(line.size()), &size);
        return static_cast<int>(size.cx);
    };
    const int boxWidth = rect->right - rect->left;
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : s) {
            if (c != '\r' && c != '\n') {
                one += c;
            }
        }
        lines.push_back(one);
    } else {
        for (const std::string& line : SplitLines(s)) {
            if (!(format & DT_WORDBREAK)) {
                lines.push_back(line);
                continue;
            }
            // Breaks after a space or between double-byte characters; a word wider than the
            // box keeps a line of its own.
            std::string current;
            size_t lastBreak = std::string::npos;
            for (size_t i = 0; i < line.size(); ++i) {
                const bool lead = cp932::IsLeadByte(static_cast<unsigned char>(line[i]));
                const std::string ch = line.substr(i, lead ? 2 : 1);
                if (lead && !current.empty()) {
                    lastBreak = current.size();
                }
                if (!current.empty() && width(current + ch) > boxWidth && ch != " ") {
                    const size_t at = lastBreak != std::string::npos ? lastBreak : current.size();
                    std::string rest = current.substr(at);
                    current.erase(at);
                    while (!current.empty() && current.back() == ' ') {
                        current.pop_back();
                    }
                    lines.push_back(current);
                    current = rest;
                    lastBreak = std::string::npos;
                }
                current += ch;
                if (ch == " ") {
                    lastBreak = current.size();
                }
                i += ch.size() - 1;
            }
            lines.push_back(current);
        }
    }
    if (format & DT_END_ELLIPSIS) {
        for (std::string& line : lines) {
            if (width(line) <= boxWidth) {
                continue;
            }
            std::vector<size_t> starts;
            for (size_t i = 0; i < line.size(); ++i) {
                starts.push_back(i);
                if (cp932::IsLeadByte(static_cast<unsigned char>(line[i]))) {
                    ++i;
                }
            }
            while (!starts.empty() && width(line.substr(0, starts.back()) + "...") > boxWidth) {
                starts.pop_back();
            }
            line = line.substr(0, starts.empty() ? 0 : starts.back()) + "...";
        }
    }
    const int lineHeight = tm.tmHeight;
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& line : lines) {
            widest = std::max(widest, width(line));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    // Lines go down the device whichever way the logical y axis points.
    const int down = dc->state.mapping.ToDevice().m22() < 0 ? -1 : 1;
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            top = rect->top + (rect->bottom - rect->top - down * lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            top = rect->bottom - down * lineHeight;
        }
    }
    const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        int x = rect->left;
        if (format & DT_CENTER) {
            x = rect->left + (boxWidth - width(line)) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - width(line);
        }
        DrawRun(*this, x, top + down * lineHeight * static_cast<int>(i), options, rect, line.data(),
                static_cast<int>(line.size()), nullptr, TA_LEFT | TA_TOP);
    }
    return top - rect->top + down * total;
}
