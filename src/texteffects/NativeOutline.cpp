/*
 * Fetches a character's native outline and makes the counting pass over it. The constructor keeps
 * only byte ranges, start points and segment counts, and Convert later runs Records again over the
 * same ranges, so the caller's bytes must stay in place and unchanged. Each length field is
 * compared with the bytes left before it is used, which also keeps the unsigned subtractions from
 * wrapping.
 */
#include "texteffects/NativeOutline.h"

#include "platform/gdi/CDC.h"

namespace {

constexpr size_t kHeaderBytes = sizeof(TTPOLYGONHEADER);
constexpr size_t kRecordHeadBytes = 4;

const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

bool SameFixed(const POINTFX& a, const POINTFX& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

HGLOBAL GetGlyphOutlineNative(CDC* dc, UINT ch, GLYPHMETRICS* metrics, int* size) {
    *size = 0;
    // The first call, without a buffer, asks for the byte count; the second fills a block of that
    // size.
    const DWORD need = dc->GetGlyphOutline(ch, GGO_NATIVE, metrics, 0, nullptr, &kIdentity);
    if (need == 0 || need == GDI_ERROR) {
        return nullptr;
    }
    HGLOBAL block = GlobalAlloc(GHND, need);
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    const DWORD got = dc->GetGlyphOutline(ch, GGO_NATIVE, metrics, need, bytes, &kIdentity);
    GlobalUnlock(block);
    if (got == 0 || got == GDI_ERROR) {
        GlobalFree(block);
        return nullptr;
    }
    *size = static_cast<int>(need);
    return block;
}

NativeOutline::NativeOutline(const void* data, size_t size)
    : m_data(static_cast<const std::uint8_t*>(data)), m_size(data ? size : 0) {
    std::vector<Record> records;
    size_t at = 0;
    while (m_size - at >= kHeaderBytes) {
        TTPOLYGONHEADER head;
        std::memcpy(&head, m_data + at, kHeaderBytes);
        // A length below the header's own size could leave the walk standing still, as with 0.
        if (head.cb < kHeaderBytes || head.cb > m_size - at) {
            break;
        }
        const size_t end = at + head.cb;
        const bool closes = Records(at + kHeaderBytes, end, head.pfxStart, &records);
        int segments = closes ? 1 : 0;
        for (const Record& r : records) {
            // The current point is implied, so a line record of 3 points gives 3 segments and a
            // spline record of 3 gives 2; a square stored as 3 line points gets its fourth side
            // from the closing line.
            segments += r.type == TT_PRIM_LINE ? r.count : r.count - 1;
        }
        if (segments > 0) {
            m_polygons.push_back({at + kHeaderBytes, end, head.pfxStart, segments});
        }
        at = end;
    }
}

size_t NativeOutline::TotalSegments() const {
    size_t n = 0;
    for (const Polygon& p : m_polygons) {
        n += static_cast<size_t>(p.segments);
    }
    return n;
}

POINTFX NativeOutline::PointAt(size_t offset) const {
    POINTFX p;
    std::memcpy(&p, m_data + offset, sizeof p);
    return p;
}

bool NativeOutline::Records(size_t first, size_t end, const POINTFX& start,
                            std::vector<Record>* out) const {
    out->clear();
    POINTFX last = start;
    size_t at = first;
    while (end - at >= kRecordHeadBytes) {
        WORD type = 0;
        WORD count = 0;
        std::memcpy(&type, m_data + at, 2);
        std::memcpy(&count, m_data + at + 2, 2);
        const size_t bytes = kRecordHeadBytes + sizeof(POINTFX) * count;
        if (bytes > end - at) {
            break;
        }
        const bool carries = type == TT_PRIM_LINE ? count >= 1 : count >= 2;
        if (carries) {
            out->push_back({type, count, at + kRecordHeadBytes});
            // Skipped records do not move the end point, so a polygon without a usable record
            // compares equal and gets no closing line.
            last = PointAt(at + kRecordHeadBytes + sizeof(POINTFX) * (count - 1u));
        }
        at += bytes;
    }
    return !SameFixed(last, start);
}
