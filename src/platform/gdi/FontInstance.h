// A font as a device context uses it: a LOGFONT-style request resolved to a face, scaled to the
// device size, widened by the width, turned by the escapement. Its metrics come from the font
// tables and its glyphs' advances are unhinted, so that screen and printer measure alike.
#pragma once

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GlyphRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPainterPath>
#include <QRawFont>

// The request, in device units: height negative for the em height, positive for the cell
// height, 0 for the default; width 0 for the face's own proportions.
struct FontRequest {
    std::string faceName; // code page 932; "@" selects the vertical twin
    double height = 0;
    double width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charSet = 1;
    BYTE quality = 0;
    auto operator<=>(const FontRequest&) const = default;
};

// Text metrics in device units; positions y up from the baseline.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charSet = 0;
    BYTE pitchAndFamily = 0;
    double emSize = 0;
    double underlinePosition = 0;
    double underlineThickness = 0;
    double strikeoutPosition = 0;
    double strikeoutSize = 0;
    std::string faceName; // code page 932, as requested when the face is installed
};

// One glyph at device size: y up, origin at the glyph origin on the baseline, escapement applied.
struct GlyphData {
    std::vector<OutlineContour> contours;
    double advance = 0;  // along the baseline
    double cellIncX = 0; // the advance turned by the escapement
    double cellIncY = 0;
    // The outline for drawing: y down, filled with the non-zero rule. Made on its first request:
    // a text laid out in one size and drawn in another asks the first only for advances.
    const QPainterPath& Path() const;

    // The untransformed native outline, built on its first request: a decorated text asks for
    // each character's outline twice (size, then data) in every pass of every outline ring.
    struct Native {
        GLYPHMETRICS metrics{};
        std::vector<std::uint8_t> bytes;
    };
    mutable std::optional<Native> native;
    // The metrics under the last other matrix asked for: a decorated text measures every
    // character's advance magnified, in each pass it lays its lines out.
    struct Magnified {
        MAT2 matrix{};
        GLYPHMETRICS metrics{};
    };
    mutable std::optional<Magnified> magnified;
    // What Path gives, once made.
    mutable std::optional<QPainterPath> madePath;
};

class FontInstance {
public:
    // Fonts are kept while in use: equal requests share one instance.
    static std::shared_ptr<FontInstance> Resolve(const FontRequest& request);

    const FontMetrics& Metrics() const { return m_metrics; }
    // The glyph of a character code (a single byte, or lead * 256 + trail); null when the face
    // cannot load it. A code the face lacks gives its missing-glyph box.
    const GlyphData* Glyph(unsigned code);
    // The glyph for drawing on a screen: fitted to the pixel rows at this size where the run
    // lies along them, with the advance of Glyph.
    const GlyphData* ScreenGlyph(unsigned code);
    bool Antialiased() const { return m_antialiased; }
    // Smoothed on a screen: every quality but the one that asks for hard edges.
    bool Smoothed() const { return m_smoothed; }
    bool Vertical() const { return m_vertical; }
    double EscapementRadians() const { return m_angle; }

    // The face's own glyphs at the em size, for a device that keeps text (a PDF): null when
    // the glyphs drawn are not the face's own (synthesised bold or italic, upright forms of a
    // vertical run) or Qt cannot load the file. Glyph(code) and GlyphIndex(code) agree with it,
    // apart from the width's stretch, XScale().
    const QRawFont* TextFont();
    unsigned GlyphIndex(unsigned code) const;
    double XScale() const { return m_xScale; }
    // Names this instance among all made in the process: drawings kept for its glyphs are
    // told apart from those of an instance made later at the same address.
    std::uint64_t Serial() const { return m_serial; }

private:
    FontInstance() = default;
    const GlyphData* Load(std::map<unsigned, std::optional<GlyphData>>& glyphs, unsigned code,
                          int hintedPpem64);

    std::shared_ptr<FontFace> m_face;
    FontMetrics m_metrics;
    double m_scale = 1;  // device units per font unit
    double m_xScale = 1; // the width's stretch
    double m_angle = 0;
    int m_embolden = 0; // font units
    bool m_oblique = false;
    bool m_vertical = false;
    bool m_antialiased = false;
    bool m_smoothed = true;
    std::map<unsigned, std::optional<GlyphData>> m_glyphs;
    std::map<unsigned, std::optional<GlyphData>> m_screenGlyphs;
    std::optional<QRawFont> m_textFont; // loaded on first use; invalid when it cannot be
    std::uint64_t m_serial = NextSerial();

    static std::uint64_t NextSerial();
};
