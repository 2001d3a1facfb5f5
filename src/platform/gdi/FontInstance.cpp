#include "platform/gdi/FontInstance.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/FontEnumerator.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GlyphOutline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

#include <QtGui/QFont>
#include <QtGui/QFontDatabase>

namespace {

constexpr double kDefaultCellHeight = 16; // device units, for a height of 0
constexpr double kObliqueSlant = 0.2126;  // the shear of a synthesised italic (12 degrees)
constexpr size_t kRecentFonts = 8;
// The largest em height and character width a font takes, in device units: a metre at 1,200 dpi
// is 47,000. Larger requests (a far-off stored size, an extreme zoom) draw at this size, so that
// no metric or advance leaves the int range.
constexpr double kMaxFontSize = 1 << 20;

// The magnitude of a requested size, saturated; what is not a number counts as 0 (the default).
double SaturatedSize(double v) {
    return std::isfinite(v) ? std::min(std::abs(v), kMaxFontSize) : 0.0;
}
// Beyond this size (in 1/64 pixel per em) strokes are many pixels wide and hinting adds nothing.
constexpr double kMaxHintedPpem64 = 400.0 * 64;

int RoundInt(double v) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::floor(v + 0.5), kLow, kHigh));
}

bool IsAntialiasedQuality(BYTE quality) {
    // Antialiased and the two ClearType qualities; the others draw hard edges, as the
    // transparency masks need.
    constexpr BYTE kClearType = 5;
    constexpr BYTE kClearTypeNatural = 6;
    return quality == ANTIALIASED_QUALITY || quality == kClearType || quality == kClearTypeNatural;
}

// The face of a font file as Qt's font database has it, or an invalid font when the database
// gives another file for its family. A PDF embeds a face of the database as text; a face loaded
// from the file's bytes it can only draw as outlines. Looked up once for each file for the
// program's life (never freed: it may outlive the application object).
QRawFont DatabaseFont(const std::string& path) {
    static auto* fonts = new std::map<std::string, QRawFont>;
    auto [found, added] = fonts->try_emplace(path);
    if (!added) {
        return found->second;
    }
    const QString file = QString::fromStdString(path);
    const QRawFont own(file, kDefaultCellHeight, QFont::PreferNoHinting);
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
    if (!own.isValid() || families.isEmpty()) {
        return found->second;
    }
    QFont font(families.front());
    font.setStyleName(own.styleName());
    font.setPixelSize(static_cast<int>(kDefaultCellHeight));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont known = QRawFont::fromFont(font);
    // The same file has the same header table (its dates and checksum).
    if (known.isValid() && known.fontTable("head") == own.fontTable("head")) {
        found->second = known;
    }
    return found->second;
}

} // namespace

std::uint64_t FontInstance::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<FontInstance> FontInstance::Resolve(const FontRequest& request) {
    static std::map<FontRequest, std::weak_ptr<FontInstance>> cache;
    // The fonts used last stay loaded with their glyphs: a drawing creates and deletes its font
    // for every pass, and a repaint follows every keystroke.
    static std::deque<std::shared_ptr<FontInstance>> recent;
    const auto keep = [](const std::shared_ptr<FontInstance>& font) {
        std::erase(recent, font);
        recent.push_front(font);
        if (recent.size() > kRecentFonts) {
            recent.pop_back();
        }
        return font;
    };
    if (auto found = cache[request].lock()) {
        return keep(found);
    }
    if (cache.size() > 512) {
        std::erase_if(cache, [](const auto& item) { return item.second.expired(); });
    }
    const FontEnumerator& fonts = FontEnumerator::Instance();
    const FontFaceEntry entry = fonts.Find(request.faceName);
    const FontFamily* family = entry.family ? entry.family : fonts.Fallback(request.charSet);
    if (!family) {
        return nullptr;
    }
    const int weight = request.weight > 0 ? request.weight : FW_NORMAL;
    const FontFile& file = FontEnumerator::ChooseFile(*family, weight, request.italic);
    auto face = FontFace::Open(file.path, file.index);
    if (!face) {
        return nullptr;
    }
    std::shared_ptr<FontInstance> font(new FontInstance);
    const FaceTables& t = face->Tables();
    const double cellUnits = t.winAscent + t.winDescent;
    const double height = SaturatedSize(request.height);
    double em = 0;
    if (request.height < 0) {
        em = height;
    } else {
        const double cell = height > 0 ? height : kDefaultCellHeight;
        em = cell * t.unitsPerEm / cellUnits;
    }
    font->m_face = face;
    font->m_scale = em / t.unitsPerEm;
    const double width = SaturatedSize(request.width);
    font->m_xScale = width > 0 ? width / (t.xAvgCharWidth * font->m_scale) : 1.0;
    font->m_angle = request.escapement / 10.0 * std::numbers::pi / 180.0;
    font->m_vertical = entry.vertical;
    font->m_antialiased = IsAntialiasedQuality(request.quality);
    font->m_smoothed = request.quality != NONANTIALIASED_QUALITY;
    if (weight - file.weight >= 200 && weight >= FW_SEMIBOLD) {
        font->m_embolden = t.unitsPerEm / 32;
    }
    font->m_oblique = request.italic && !file.italic;

    FontMetrics& m = font->m_metrics;
    const double s = font->m_scale;
    m.ascent = RoundInt(t.winAscent * s);
    m.descent = RoundInt(t.winDescent * s);
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - RoundInt(em);
    const double hheaHeight = t.hheaAscender - t.hheaDescender + t.hheaLineGap;
    m.externalLeading = std::max(0, RoundInt((hheaHeight - cellUnits) * s));
    m.aveCharWidth = RoundInt(t.xAvgCharWidth * s * font->m_xScale);
    m.maxCharWidth = RoundInt((t.xMax - t.xMin) * s * font->m_xScale);
    m.weight = weight;
    m.italic = request.italic;
    m.underline = request.underline;
    m.strikeOut = request.strikeOut;
    m.charSet = family->charSet;
    m.pitchAndFamily = family->pitchAndFamily;
    m.emSize = em;
    m.underlinePosition = t.underlinePosition * s;
    m.underlineThickness = std::max(1.0, t.underlineThickness * s);
    m.strikeoutPosition = t.strikeoutPosition * s;
    m.strikeoutSize = std::max(1.0, t.strikeoutSize * s);
    m.faceName = entry.family ? request.faceName : family->faceName;
    cache[request] = font;
    return keep(font);
}

const GlyphData* FontInstance::Glyph(unsigned code) {
    return Load(m_glyphs, code, 0);
}

const GlyphData* FontInstance::ScreenGlyph(unsigned code) {
    // Hinting fits rows of pixels; a turned run or an upright character in a vertical line
    // does not lie along them.
    const double ppem64 = m_scale * m_face->Tables().unitsPerEm * 64;
    if (m_angle != 0 || (m_vertical && code > 0xFF) || ppem64 < 1 || ppem64 > kMaxHintedPpem64) {
        return Glyph(code);
    }
    return Load(m_screenGlyphs, code, static_cast<int>(std::lround(ppem64)));
}

const GlyphData* FontInstance::Load(std::map<unsigned, std::optional<GlyphData>>& glyphs,
                                    unsigned code, int hintedPpem64) {
    auto found = glyphs.find(code);
    if (found != glyphs.end()) {
        return found->second ? &*found->second : nullptr;
    }
    std::optional<GlyphData>& slot = glyphs[code];
    const char16_t unicode = cp932::CodeToUnicode(code);
    const char32_t ch = unicode == cp932::kReplacementChar ? 0 : unicode;
    // In a vertical twin the double-byte characters stand upright in the column (turned a
    // quarter against the line) and take their vertical forms; single-byte ones lie along it.
    const bool upright = m_vertical && code > 0xFF;
    const unsigned index = upright ? m_face->VerticalGlyph(ch) : GlyphIndex(code);
    GlyphShape shape;
    if (!m_face->LoadGlyph(index, shape, m_embolden, hintedPpem64)) {
        return nullptr;
    }
    const FaceTables& t = m_face->Tables();
    const double crossCentre = (t.winAscent - t.winDescent) / 2.0;
    const double c = std::cos(m_angle);
    const double s = std::sin(m_angle);
    GlyphData g;
    g.advance = (upright ? shape.vertAdvance : shape.advance) * m_scale * m_xScale;
    g.cellIncX = g.advance * c;
    g.cellIncY = g.advance * s;
    for (OutlineContour& contour : shape.contours) {
        for (OutlinePoint& p : contour) {
            double x = p.x;
            double y = p.y;
            if (upright) {
                const double ux = shape.vertOriginY - y;
                y = x - shape.advance / 2 + crossCentre;
                x = ux;
            }
            if (m_oblique) {
                x += kObliqueSlant * y;
            }
            x *= m_scale * m_xScale;
            y *= m_scale;
            p.x = x * c - y * s;
            p.y = x * s + y * c;
        }
        g.contours.push_back(std::move(contour));
    }
    slot = std::move(g);
    return &*slot;
}

const QPainterPath& GlyphData::Path() const {
    if (!madePath) {
        madePath = GlyphPath(*this);
    }
    return *madePath;
}

unsigned FontInstance::GlyphIndex(unsigned code) const {
    const char16_t unicode = cp932::CodeToUnicode(code);
    return m_face->GlyphIndex(unicode == cp932::kReplacementChar ? 0 : unicode);
}

const QRawFont* FontInstance::TextFont() {
    if (m_embolden != 0 || m_oblique || m_vertical || m_face->Index() != 0) {
        return nullptr;
    }
    if (!m_textFont) {
        QRawFont sized = DatabaseFont(m_face->Path());
        if (sized.isValid()) {
            sized.setPixelSize(m_scale * m_face->Tables().unitsPerEm);
        }
        m_textFont = sized;
    }
    return m_textFont->isValid() ? &*m_textFont : nullptr;
}
