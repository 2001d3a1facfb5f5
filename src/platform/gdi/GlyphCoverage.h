// Smoothed text on the screen, and hard-edged text in a picture for the paper, from each glyph's
// kept coverage instead of filling its outline again. Qt's rasteriser works out, for every pixel an
// outline crosses, how much of it the outline covers; filling a page of text that way costs far
// more than blending the same coverage kept from the first time. The coverage kept is the
// rasteriser's own for the same points, so the pixels blended are exactly those a fill of the run's
// outlines gives:
// - a glyph is kept for its position's exact fraction of a pixel, and only where the
//   rasteriser's arithmetic on its points moves by whole pixels with the position: its points
//   lie above 1 and within one power of two on each axis, so that the sums and halves Qt
//   takes in flattening its curves round alike wherever it stands;
// - the rasteriser adds up a pixel's coverage from every outline that crosses it, which
//   blending one glyph after the other does not: a glyph whose pixels meet another's, or the
//   edge of the area, is filled with its outline as before.
// Without smoothing a pixel is the fill's where its centre lies within an outline, so each glyph
// within the area is drawn from its own fill whatever lies beside it, kept where the first rule
// holds and used once where it does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QPainterPath>
#include <QtGui/QRgb>

class QPainter;

// A glyph of a run placed on the device: its outline at the glyph origin, filled with the
// non-zero rule, drawn at position (device pixels). font and code name the outline: equal
// names stand for equal outlines.
struct PlacedGlyph {
    std::uint64_t font = 0;
    unsigned code = 0;
    const QPainterPath* outline = nullptr;
    QPointF position;
};

// The coverage of one glyph at one position, one byte a pixel over the pixels its points touch.
struct GlyphCoverage {
    QPoint offset; // of the first pixel from the whole pixel of the position
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha; // row after row
};

// What a glyph's kept pixels hold.
enum class KeptPixels : std::uint8_t {
    Smoothed,           // the smoothed coverage
    HardKeepingStrokes, // the fill without smoothing, with the strokes dropout control adds
    AddedStrokes,       // the strokes dropout control adds, alone
};

// The coverage of the glyphs drawn last, up to a number of bytes.
class GlyphCoverageCache {
public:
    struct Key {
        std::uint64_t font;
        unsigned code;
        std::uint64_t fractionX; // the bits of the position's fraction of a pixel
        std::uint64_t fractionY;
        int powerX; // the power of two the glyph's points lie within
        int powerY;
        KeptPixels kept;
        bool operator==(const Key&) const = default;
    };

    explicit GlyphCoverageCache(std::size_t capacity) : m_capacity(capacity) {}

    // The kept coverage of the key, now the most recently used; null when none is kept.
    const GlyphCoverage* Find(const Key& key);
    // Keeps the coverage of a key Find did not have, letting the least recently used go.
    const GlyphCoverage& Keep(const Key& key, GlyphCoverage coverage);
    std::size_t Bytes() const { return m_bytes; }

    // One cache a thread, big enough for several pages of different letters at a few sizes.
    static GlyphCoverageCache& ForThisThread();

private:
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    using Order = std::list<Key>;
    struct Entry {
        GlyphCoverage coverage;
        Order::iterator use;
    };

    std::size_t m_capacity;
    std::size_t m_bytes = 0;
    Order m_order; // most recently used first
    std::unordered_map<Key, Entry, Hash> m_entries;
};

// Whether the painter puts kept pixels down as a fill would: source over, opaque, without a
// transform, onto an image of 32-bit pixels. Its clip, whatever it is, clips either alike.
bool BlendsPlainly(const QPainter& painter);

// Draws the glyphs in an opaque colour, smoothed, with the painter (no transform, source over,
// a target of 32-bit pixels): from kept coverage where that gives the fill's own pixels, within
// area (the pixels the painter may draw on: the device, within its clip). Answers the outlines
// of the others, placed, for the caller to fill as before.
// hardKeepingStrokes draws them as a picture for the paper does: filled without smoothing, the
// painter's antialiasing off, with the pixels dropout control adds (GlyphDropouts). The kept
// pixels hold both; the others' added strokes are drawn here, from kept pixels of their own
// where the painter blends plainly, so that the caller's fill of the outlines answered completes
// the run.
QPainterPath PaintFromCoverage(QPainter& painter, const std::vector<PlacedGlyph>& glyphs,
                               QRgb color, const QRect& area, bool hardKeepingStrokes,
                               GlyphCoverageCache& cache);
