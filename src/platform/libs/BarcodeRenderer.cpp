#include "platform/libs/BarcodeRenderer.h"

#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontInstance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <zint.h>

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {

enum Kind { jan8, jan13, code39, code128, upcA, upcE, nw7, itf };

constexpr BYTE kMark = 0xDB; // a CODE 128 special code in the data

struct Record {
    int kind = 0;
    std::string data;
    double heightCm = 0;
    double moduleMm = 0;
    bool check = false;
    bool margins = false;
    bool showText = false;
    double ratio = 0;
    int textSize = 0;
    std::string face;
    std::vector<int> specials;
    bool bearer = false;

    bool operator==(const Record&) const = default;
};

template <class T>
T ReadAt(const BYTE* p, size_t offset) {
    T v{};
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

Record Parse(const BYTE* p) {
    Record r;
    r.kind = ReadAt<std::int32_t>(p, 0);
    r.data.assign(reinterpret_cast<const char*>(p + 4),
                  strnlen(reinterpret_cast<const char*>(p + 4), 128));
    r.heightCm = ReadAt<double>(p, 136);
    r.moduleMm = ReadAt<double>(p, 144);
    r.check = ReadAt<std::int32_t>(p, 152) != 0;
    r.margins = ReadAt<std::int32_t>(p, 156) != 0;
    r.showText = ReadAt<std::int32_t>(p, 160) != 0;
    r.ratio = ReadAt<double>(p, 168);
    r.textSize = ReadAt<std::int32_t>(p, 176);
    r.face.assign(reinterpret_cast<const char*>(p + 180),
                  strnlen(reinterpret_cast<const char*>(p + 180), 31));
    const int count = std::clamp(ReadAt<std::int32_t>(p, 212), 0, 32);
    for (int i = 0; i < count; ++i) {
        r.specials.push_back(ReadAt<std::int32_t>(p, 216 + 4 * static_cast<size_t>(i)));
    }
    r.bearer = ReadAt<std::int32_t>(p, 728) != 0;
    return r;
}

bool UsesRatio(int kind) {
    return kind == code39 || kind == nw7 || kind == itf;
}

bool AllDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The GS1 check digit: weights 3 and 1 from the rightmost digit.
char Gs1Check(const std::string& digits) {
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// A symbol as runs of bar and space, starting with a bar, in units of the narrow element
// (wide elements flagged) or, for JAN and UPC, in modules.
struct Runs {
    std::vector<std::pair<bool, int>> runs; // (wide, modules) for module symbols wide is false
    bool moduleBased = false;
};

// --- CODE 39 ---------------------------------------------------------------------------------

constexpr char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
constexpr std::array<const char*, 44> kCode39Patterns = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010", "010010100"};

int Code39Index(char c) {
    const char* at = std::strchr(kCode39Chars, c);
    return (at && c) ? static_cast<int>(at - kCode39Chars) : -1;
}

// --- NW-7 ------------------------------------------------------------------------------------

constexpr char kNw7Chars[] = "0123456789-$:/.+ABCD";
constexpr std::array<const char*, 20> kNw7Patterns = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
    "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
    "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

int Nw7Index(char c) {
    if (c >= 'a' && c <= 'd') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    const char* at = std::strchr(kNw7Chars, c);
    return (at && c) ? static_cast<int>(at - kNw7Chars) : -1;
}

// --- ITF -------------------------------------------------------------------------------------

constexpr std::array<const char*, 10> kItfPatterns = {"00110", "10001", "01001", "11000", "00101",
                                                      "10100", "01100", "00011", "10010", "01010"};

// --- CODE 128 --------------------------------------------------------------------------------

constexpr std::array<const char*, 107> kCode128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr const char* kCode128Stop = "2331112";

// The symbol values of the data in sets A and B, with the set changes a reader needs.
std::vector<int> Code128Values(const Record& r) {
    enum { setA, setB };
    size_t special = 0;
    auto nextSpecial = [&]() { return special < r.specials.size() ? r.specials[special++] : -1; };
    // The first character that is not FNC1..FNC4 decides the start set.
    int set = setA;
    {
        size_t peek = 0;
        for (unsigned char b : r.data) {
            if (b == kMark) {
                const int code = peek < r.specials.size() ? r.specials[peek++] : -1;
                if (code < 0) {
                    continue;
                }
                break;
            }
            set = (b >= 0x60 && b <= 0x7E) ? setB : setA;
            break;
        }
    }
    std::vector<int> values{set == setA ? 103 : 104};
    auto change = [&](int to) {
        values.push_back(to == setA ? 101 : 100);
        set = to;
    };
    for (unsigned char b : r.data) {
        if (b == kMark) {
            const int code = nextSpecial();
            if (code < 0) {
                static constexpr int fnc[4] = {102, 97, 96, 0};
                values.push_back(code == -4 ? (set == setA ? 101 : 100)
                                            : fnc[std::min(-code, 3) - 1]);
                continue;
            }
            if (code < 64 || code > 95) {
                continue;
            }
            if (set == setB && code != 95) {
                change(setA);
            }
            values.push_back(code);
            continue;
        }
        if (b < 0x20 || b > 0x7E) {
            continue;
        }
        if (b >= 0x60 && set == setA) {
            change(setB);
        }
        values.push_back(b - 0x20);
    }
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i) {
        sum += values[i] * static_cast<int>(i);
    }
    if (r.check) {
        values.push_back(sum % 103);
    }
    return values;
}

// --- zint for JAN and UPC ---------------------------------------------------------------------

struct ZintSymbol {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol{ZBarcode_Create(), ZBarcode_Delete};
};

// The modules and the human-readable digits of a JAN or UPC symbol; false when zint refuses.
bool EncodeRetail(const Record& r, Runs& runs, std::string& digits) {
    static constexpr size_t lengths[] = {7, 12, 0, 0, 11, 6};
    if (!AllDigits(r.data) || r.data.size() != lengths[r.kind]) {
        return false;
    }
    ZintSymbol z;
    if (!z.symbol) {
        return false;
    }
    z.symbol->symbology = r.kind == upcA   ? BARCODE_UPCA
                          : r.kind == upcE ? BARCODE_UPCE
                                           : BARCODE_EANX;
    const int rc =
        ZBarcode_Encode(z.symbol.get(), reinterpret_cast<const unsigned char*>(r.data.data()),
                        static_cast<int>(r.data.size()));
    if (rc >= ZINT_ERROR || z.symbol->rows < 1) {
        return false;
    }
    const int width = z.symbol->width;
    bool bar = true;
    int run = 0;
    for (int x = 0; x < width; ++x) {
        const bool set = ((z.symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0;
        if (set != bar) {
            runs.runs.push_back({false, run});
            bar = set;
            run = 0;
        }
        ++run;
    }
    runs.runs.push_back({false, run});
    runs.moduleBased = true;
    digits.clear();
    for (const unsigned char* t = z.symbol->text; *t; ++t) {
        if (*t >= '0' && *t <= '9') {
            digits.push_back(static_cast<char>(*t));
        }
    }
    return true;
}

// Elements of a wide and narrow symbology: '1' wide, '0' narrow, bar and space alternating.
void AddPattern(Runs& runs, const char* pattern) {
    for (const char* p = pattern; *p; ++p) {
        runs.runs.push_back({*p == '1', 1});
    }
}

// Runs of a CODE 128 symbol in modules of the narrow width.
void AddModules(Runs& runs, const char* widths) {
    for (const char* p = widths; *p; ++p) {
        runs.runs.push_back({false, *p - '0'});
    }
}

struct Encoded {
    Runs runs;
    std::string text;     // the human-readable line
    std::string readBack; // what a reader returns
    std::string digits;   // JAN and UPC: every digit, check digit included
};

bool Encode(const Record& r, Encoded& out) {
    switch (r.kind) {
    case jan8:
    case jan13:
    case upcA:
    case upcE:
        if (!EncodeRetail(r, out.runs, out.digits)) {
            return false;
        }
        out.readBack = out.digits;
        return true;
    case code39: {
        std::string text = r.data;
        if (text.empty() || text.size() > 128) {
            return false;
        }
        int sum = 0;
        for (char c : text) {
            const int i = Code39Index(c);
            if (i < 0 || c == '*') {
                return false;
            }
            sum += i;
        }
        if (r.check) {
            text.push_back(kCode39Chars[sum % 43]);
        }
        const std::string full = "*" + text + "*";
        for (size_t i = 0; i < full.size(); ++i) {
            if (i > 0) {
                out.runs.runs.push_back({false, 1}); // the gap between characters
            }
            AddPattern(out.runs, kCode39Patterns[static_cast<size_t>(Code39Index(full[i]))]);
        }
        out.text = r.data;
        out.readBack = text;
        return true;
    }
    case nw7: {
        if (r.data.size() < 2) {
            return false;
        }
        for (size_t i = 0; i < r.data.size(); ++i) {
            const int k = Nw7Index(r.data[i]);
            const bool startStop = i == 0 || i + 1 == r.data.size();
            if (k < 0 || (k >= 16) != startStop) {
                return false;
            }
            if (i > 0) {
                out.runs.runs.push_back({false, 1});
            }
            AddPattern(out.runs, kNw7Patterns[static_cast<size_t>(k)]);
        }
        out.text = r.data;
        out.readBack = r.data;
        return true;
    }
    case itf: {
        if (!AllDigits(r.data)) {
            return false;
        }
        std::string digits = r.data;
        if (r.check) {
            digits.push_back(Gs1Check(digits));
        }
        if (digits.size() % 2 != 0) {
            digits.insert(digits.begin(), '0');
        }
        AddPattern(out.runs, "0000");
        for (size_t i = 0; i < digits.size(); i += 2) {
            const char* bars = kItfPatterns[static_cast<size_t>(digits[i] - '0')];
            const char* spaces = kItfPatterns[static_cast<size_t>(digits[i + 1] - '0')];
            for (int k = 0; k < 5; ++k) {
                out.runs.runs.push_back({bars[k] == '1', 1});
                out.runs.runs.push_back({spaces[k] == '1', 1});
            }
        }
        out.runs.runs.push_back({true, 1});
        out.runs.runs.push_back({false, 1});
        out.runs.runs.push_back({false, 1});
        out.text = digits;
        out.readBack = digits;
        return true;
    }
    case code128: {
        const std::vector<int> values = Code128Values(r);
        if (values.size() < 2) {
            return false;
        }
        for (int v : values) {
            AddModules(out.runs, kCode128Patterns[static_cast<size_t>(v)]);
        }
        AddModules(out.runs, kCode128Stop);
        for (unsigned char b : r.data) {
            if (b >= 0x20 && b <= 0x7E) {
                out.text.push_back(static_cast<char>(b));
            }
        }
        out.readBack = out.text;
        return true;
    }
    default:
        return false;
    }
}

// The encoding of r, null when r cannot be encoded. A sheet of one label draws the same symbol on
// every label: the record encoded last is kept with its encoding, so that zint makes a symbol
// once for them, not once a label.
const Encoded* EncodedSymbol(const Record& r) {
    thread_local std::optional<Record> lastRecord;
    thread_local Encoded last;
    thread_local bool encoded = false;
    if (!lastRecord || !(*lastRecord == r)) {
        last = Encoded{};
        encoded = Encode(r, last);
        lastRecord = r;
    }
    return encoded ? &last : nullptr;
}

// Narrow and wide widths in mm, snapped to whole printer dots when asked.
void ElementWidths(const Record& r, CDC* dc, int printer, double& narrow, double& wide) {
    const double ratio = UsesRatio(r.kind) ? r.ratio : 1.0;
    narrow = r.moduleMm;
    wide = r.moduleMm * ratio;
    const bool snaps = r.kind == code39 || r.kind == code128 || UsesRatio(r.kind);
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 0;
    if (printer == 0 || !snaps || dpi <= 0) {
        return;
    }
    const double g = std::max(1.0, std::round(r.moduleMm * dpi / 25.4));
    double h = std::round(g * ratio);
    if (h / g < 2.5) {
        h = std::floor(g * 2.5 + 0.5);
    } else if (h / g > 3.0) {
        h = 3 * g;
    }
    narrow = g * 25.4 / dpi;
    if (r.kind != code128) {
        wide = h * 25.4 / dpi;
    }
}

// One placed line of text: its characters and the span (logical units) they are spread over.
struct TextRun {
    std::string text;
    double from = 0;
    double to = 0;
};

// The digits as glyphs of the font at its own size (scale times the symbol's units), for a
// device that keeps text.
struct DigitGlyphs {
    std::shared_ptr<FontInstance> font;
    double scale = 1;
    QList<quint32> indexes;
    QList<QPointF> positions;
};

// A digit's glyph and where it goes, in symbol units with y = baseline. Its outline is made only
// for a device that fills the digits as shapes.
struct PlacedGlyph {
    const GlyphData* glyph = nullptr;
    QTransform place;
};

// The glyphs of a run, spread evenly over its span; the same glyphs placed in digits.
void AddTextRun(std::vector<PlacedGlyph>& placed, DigitGlyphs& digits, const TextRun& run,
                double baseline) {
    FontInstance& font = *digits.font;
    const double scale = digits.scale;
    if (run.text.empty()) {
        return;
    }
    const double cell = (run.to - run.from) / static_cast<double>(run.text.size());
    for (size_t i = 0; i < run.text.size(); ++i) {
        const GlyphData* g = font.Glyph(static_cast<unsigned char>(run.text[i]));
        if (!g) {
            continue;
        }
        const double centre = run.from + cell * (static_cast<double>(i) + 0.5);
        QTransform t;
        t.translate(centre - g->advance / scale / 2, baseline);
        t.scale(1 / scale, 1 / scale);
        placed.push_back({g, t});
        digits.indexes.append(font.GlyphIndex(static_cast<unsigned char>(run.text[i])));
        digits.positions.append(QPointF(centre - g->advance / scale / 2, baseline) * scale);
    }
}

// The shapes with every corner moved to the nearest dot's edge, as a picture of them at the
// device's resolution has them. A printer fills every dot a shape touches: a bar edge inside a
// dot widens the bar by that dot, and narrow gaps close up. Only upright shapes (turned by
// quarter turns) keep their widths that way; others are left as they are.
QPainterPath OnWholeDots(const QPainterPath& shapes) {
    const QList<QPolygonF> polygons = shapes.toSubpathPolygons();
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            if (polygon[i].x() != polygon[i - 1].x() && polygon[i].y() != polygon[i - 1].y()) {
                return shapes;
            }
        }
    }
    QPainterPath snapped;
    snapped.setFillRule(shapes.fillRule());
    for (QPolygonF polygon : polygons) {
        for (QPointF& point : polygon) {
            point = QPointF(std::round(point.x()), std::round(point.y()));
        }
        snapped.addPolygon(polygon);
        snapped.closeSubpath();
    }
    return snapped;
}

} // namespace

void FillApart(QPainter& painter, const std::vector<QPainterPath>& shapes) {
    // Boxes this many pixels apart share no pixel.
    constexpr double kApartPixels = 2.0;
    const QPaintEngine* engine = painter.paintEngine();
    bool apart = engine && engine->type() == QPaintEngine::Raster;
    std::vector<QRectF> boxes;
    for (const QPainterPath& shape : shapes) {
        boxes.push_back(shape.controlPointRect());
    }
    for (size_t i = 0; apart && i < boxes.size(); ++i) {
        for (size_t j = i + 1; apart && j < boxes.size(); ++j) {
            const QRectF& a = boxes[i];
            const QRectF& b = boxes[j];
            apart = a.right() + kApartPixels <= b.left() || b.right() + kApartPixels <= a.left() ||
                    a.bottom() + kApartPixels <= b.top() || b.bottom() + kApartPixels <= a.top();
        }
    }
    if (apart) {
        for (const QPainterPath& shape : shapes) {
            painter.fillPath(shape, Qt::black);
        }
        return;
    }
    QPainterPath all;
    if (!shapes.empty()) {
        all.setFillRule(shapes.front().fillRule());
    }
    for (const QPainterPath& shape : shapes) {
        all.addPath(shape);
    }
    painter.fillPath(all, Qt::black);
}

std::string BarcodeEncodedText(const BYTE* record) {
    if (!record) {
        return {};
    }
    Encoded e;
    return Encode(Parse(record), e) ? e.readBack : std::string();
}

int RenderBarcode(HDC hdc, int printer, const BYTE* record, int left, int top, int flipH, int flipV,
                  int angle10, int /*reserved*/) {
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !record) {
        return 0;
    }
    const Record r = Parse(record);
    if (r.moduleMm <= 0 || r.heightCm <= 0 || !std::isfinite(r.moduleMm) ||
        !std::isfinite(r.heightCm)) {
        return 0;
    }
    const Encoded* symbol = EncodedSymbol(r);
    if (!symbol) {
        return 0;
    }
    const Encoded& e = *symbol;
    double narrow = 0;
    double wide = 0;
    ElementWidths(r, dc, printer, narrow, wide);

    // The human-readable line is measured in the context, as the parts measure it.
    int fontHeight = 0;
    int aveChar = 0;
    CFont font;
    if (r.showText && font.CreateFont(-MulDiv(254, r.textSize, 720), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                      DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, r.face.c_str())) {
        CFont* old = dc->SelectObject(&font);
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        dc->SelectObject(old);
        fontHeight = tm.tmHeight;
        aveChar = tm.tmAveCharWidth;
    }
    const bool retail = e.runs.moduleBased;
    const double ratio = UsesRatio(r.kind) ? r.ratio : 1.0;
    const double quiet = r.margins ? std::round(10 * std::max(10 * ratio * r.moduleMm, 6.5)) : 0.0;
    double lead = quiet;
    if (r.showText && !r.margins && (r.kind == jan13 || r.kind == upcA || r.kind == upcE)) {
        lead = aveChar + 1;
    }
    const double barHeight = std::round(r.heightCm * 100);

    // Bars in symbol units (0.1 mm), from the left of the symbol.
    QPainterPath bars;
    bars.setFillRule(Qt::WindingFill);
    double x = lead;
    bool bar = true;
    std::vector<double> edges; // module positions of JAN and UPC symbols
    for (const auto& [isWide, count] : e.runs.runs) {
        const double w =
            10 * (retail || r.kind == code128 ? narrow * count : (isWide ? wide : narrow));
        if (retail) {
            for (int i = 0; i < count; ++i) {
                edges.push_back(x + 10 * narrow * i);
            }
        }
        if (bar && w > 0) {
            bars.addRect(QRectF(x, 0, w, barHeight));
        }
        x += w;
        bar = !bar;
    }
    edges.push_back(x);
    const double barsEnd = x;
    const bool twoSided = r.showText && (r.kind == upcA || r.kind == upcE);
    const double symbolWidth = barsEnd + (r.margins ? quiet : twoSided ? aveChar + 1 : 0);
    if (r.bearer && r.kind == itf) {
        const double t = std::max(2 * 10 * wide, 10.0);
        // The bars stay clear of the frame's top and bottom edges.
        QPainterPath inner;
        inner.addRect(QRectF(0, t, symbolWidth, barHeight - 2 * t));
        bars = bars.intersected(inner);
        bars.addRect(QRectF(0, 0, symbolWidth, t));
        bars.addRect(QRectF(0, barHeight - t, symbolWidth, t));
        bars.addRect(QRectF(0, t, t, barHeight - 2 * t));
        bars.addRect(QRectF(symbolWidth - t, t, t, barHeight - 2 * t));
    }

    std::vector<PlacedGlyph> glyphs;
    DigitGlyphs digits;
    if (r.showText && fontHeight > 0) {
        const double scale = 16.0;
        FontRequest request;
        request.faceName = r.face;
        request.height = -MulDiv(254, r.textSize, 720) * scale;
        request.weight = FW_NORMAL;
        request.quality = PROOF_QUALITY;
        if (auto instance = FontInstance::Resolve(request)) {
            digits.font = instance;
            digits.scale = scale;
            const double baseline = barHeight + 2 + instance->Metrics().ascent / scale;
            std::vector<TextRun> runs;
            const std::string& d = e.digits;
            auto at = [&](size_t module) { return edges[std::min(module, edges.size() - 1)]; };
            const double outside = aveChar + 1;
            if (r.kind == jan13 && d.size() == 13) {
                runs.push_back({d.substr(0, 1), lead - outside, lead - 1});
                runs.push_back({d.substr(1, 6), at(3), at(45)});
                runs.push_back({d.substr(7, 6), at(50), at(92)});
            } else if (r.kind == jan8 && d.size() == 8) {
                runs.push_back({d.substr(0, 4), at(3), at(31)});
                runs.push_back({d.substr(4, 4), at(36), at(64)});
            } else if (r.kind == upcA && d.size() == 12) {
                runs.push_back({d.substr(0, 1), lead - outside, lead - 1});
                runs.push_back({d.substr(1, 5), at(10), at(45)});
                runs.push_back({d.substr(6, 5), at(50), at(85)});
                runs.push_back({d.substr(11, 1), barsEnd + 1, barsEnd + outside});
            } else if (r.kind == upcE && d.size() == 8) {
                runs.push_back({d.substr(0, 1), lead - outside, lead - 1});
                runs.push_back({d.substr(1, 6), at(3), at(45)});
                runs.push_back({d.substr(7, 1), barsEnd + 1, barsEnd + outside});
            } else {
                const double width = static_cast<double>(e.text.size()) * aveChar;
                const double centre = (lead + barsEnd) / 2;
                runs.push_back({e.text, centre - width / 2, centre + width / 2});
            }
            for (const TextRun& run : runs) {
                AddTextRun(glyphs, digits, run, baseline);
            }
        }
    }

    // Turned about the symbol's centre, then mirrored, then placed.
    const double height = barHeight + (r.showText ? fontHeight + 3 : 0);
    const double cx = symbolWidth / 2;
    const double cy = height / 2;
    QTransform place;
    place.translate(left + cx, top + cy);
    place.scale((flipH & 1) ? -1 : 1, (flipV & 2) ? -1 : 1);
    place.rotate(-angle10 / 10.0);
    place.translate(-cx, -cy);
    const QTransform toDevice = place * dc->DeviceTransform();
    hdc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        // A PDF keeps the digits as text: small, and searchable as the symbol's number.
        const QPaintEngine* engine = p.paintEngine();
        const QRawFont* raw = digits.font && !digits.indexes.isEmpty() && engine &&
                                      engine->type() == QPaintEngine::Pdf
                                  ? digits.font->TextFont()
                                  : nullptr;
        // The bars one a shape on pixels, but with a bearer frame that touches them; a page that
        // keeps shapes takes them as the one path they are.
        std::vector<QPainterPath> barShapes;
        const QPainterPath deviceBars =
            printer != 0 ? OnWholeDots(toDevice.map(bars)) : toDevice.map(bars);
        if ((r.bearer && r.kind == itf) || !(engine && engine->type() == QPaintEngine::Raster)) {
            barShapes.push_back(deviceBars);
        } else {
            for (const QPolygonF& one : deviceBars.toSubpathPolygons()) {
                barShapes.emplace_back().addPolygon(one);
                barShapes.back().setFillRule(Qt::WindingFill);
            }
        }
        FillApart(p, barShapes);
        if (!raw) {
            // The digits are small: filled without smoothing, a reduced view (a sheet of labels)
            // dropped their thin strokes. The bars stay sharp for the scanner.
            p.setRenderHint(QPainter::Antialiasing, hdc->Smooths(true));
            std::vector<QPainterPath> outlines;
            for (const PlacedGlyph& one : glyphs) {
                QPainterPath outline = one.place.map(one.glyph->Path());
                // Filled by the even-odd rule, as the symbol's digits always were.
                outline.setFillRule(Qt::OddEvenFill);
                outlines.push_back(toDevice.map(outline));
            }
            FillApart(p, outlines);
            p.restore();
            return;
        }
        QGlyphRun run;
        run.setRawFont(*raw);
        run.setGlyphIndexes(digits.indexes);
        run.setPositions(digits.positions);
        p.setTransform(QTransform::fromScale(1 / digits.scale, 1 / digits.scale) * toDevice, true);
        p.setPen(Qt::black);
        p.drawGlyphRun(QPointF(0, 0), run);
        p.restore();
    });
    return 1;
}
