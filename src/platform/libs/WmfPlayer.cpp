/*
 * Replays the records of a 16-bit Windows metafile into the device context held by m_playback.
 * ReadHeader checks the start of the data and finds how much of it to use, FindFrame looks ahead
 * for the picture's frame, and Play walks the records and hands each to PlayRecord. That offers it
 * to the group methods in turn until one answers true, meaning the function is its own, even if
 * the record was damaged and skipped. The groups share the mapping, object table and clip in
 * m_playback, so records must be played in file order. Most parameters are stored last argument
 * first, y before x.
 */
#include "platform/libs/WmfPlayer.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/libs/MetafileDrawing.h"
#include "platform/libs/MetafilePlayback.h"
#include "platform/libs/MetafileRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Nine 16-bit words, the one header length ReadHeader accepts; the records start right after it.
constexpr size_t kHeaderBytes = 18;
// A 32-bit record length, counted in words and including this header, followed by the 16-bit
// function.
constexpr size_t kRecordHeader = 6;

// Record functions.
enum : unsigned {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kRealizePalette = 0x0035,
    kSetPalEntries = 0x0037,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetRelAbs = 0x0105,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kSetTextCharExtra = 0x0108,
    kRestoreDc = 0x0127,
    kInvertRegion = 0x012A,
    kPaintRegion = 0x012B,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kResizePalette = 0x0139,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetTextJustification = 0x020A,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kOffsetClipRgn = 0x0220,
    kFillRegion = 0x0228,
    kSetMapperFlags = 0x0231,
    kSelectPalette = 0x0234,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kFloodFill = 0x0419,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kFrameRegion = 0x0429,
    kAnimatePalette = 0x0436,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kExtFloodFill = 0x0548,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kEscape = 0x0626,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kBitBlt = 0x0922,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kStretchBlt = 0x0B23,
    kDibStretchBlt = 0x0B41,
    kSetDibToDev = 0x0D33,
    kStretchDib = 0x0F43,
};

// The offset of the index-th 16-bit parameter.
constexpr size_t P(size_t index) {
    // P(0) is byte 6, just behind the record header, and P(11) is 6 + 22 = 28.
    return kRecordHeader + 2 * index;
}

// All or nothing: unless the record holds all count points, the result is empty, which callers
// notice by comparing sizes. Inside a point x comes before y, unlike in the parameter lists.
std::vector<POINT> ReadPoints(const MetafileRecord& r, size_t offset, size_t count) {
    std::vector<POINT> points;
    if (!r.Has(offset, count * 4)) {
        return points;
    }
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        points.push_back(POINT{r.I16(offset + 4 * i), r.I16(offset + 4 * i + 2)});
    }
    return points;
}

// The rectangles of a region record, or false when it is damaged.
bool ReadRegionRects(const MetafileRecord& r, std::vector<QRectF>& rects) {
    // The number of scans is word 5; the scans themselves start at word 11, byte 28.
    const int scans = r.I16(P(5));
    if (r.Short() || scans < 0) {
        return false;
    }
    size_t at = P(11);
    for (int s = 0; s < scans; ++s) {
        // A scan is a count, top and bottom, then count x values and the count once more.
        const unsigned count = r.U16(at);
        const int top = r.I16(at + 2);
        const int bottom = r.I16(at + 4);
        // The two extra bytes are the repeated count, so a scan cut off there is refused as well.
        if (r.Short() || !r.Has(at + 6, 2 * static_cast<size_t>(count) + 2)) {
            return false;
        }
        // The x values are left and right pairs: a count of 4 makes two rectangles of the same
        // height. A value without a partner is ignored.
        for (unsigned k = 0; k + 1 < count; k += 2) {
            const int left = r.I16(at + 6 + 2 * k);
            const int right = r.I16(at + 8 + 2 * k);
            rects.emplace_back(QPointF(left, top), QPointF(right, bottom));
        }
        // Steps over the three leading words, the x values and the closing count: 12 bytes for a
        // count of 2.
        at += 6 + 2 * static_cast<size_t>(count) + 2;
    }
    return true;
}

} // namespace

// The outputs are written only when the header is accepted; on false both stay as the caller had
// them.
bool WmfPlayer::ReadHeader(const BYTE* data, size_t size, size_t& objectCount, size_t& usable) {
    if (data == nullptr || size < kHeaderBytes) {
        return false;
    }
    const MetafileRecord h(data, size);
    const unsigned type = h.U16(0);
    const unsigned headerWords = h.U16(2);
    const unsigned version = h.U16(4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x300 && version != 0x100)) {
        return false;
    }
    // The length is stated in words. Doubling it in 64 bits keeps a large value such as 0x80000000
    // from wrapping to 0.
    const unsigned long long stated = 2ULL * h.U32(6);
    // A file shorter than it states is used as far as it goes, and bytes beyond the stated end are
    // left out.
    usable = static_cast<size_t>(std::min<unsigned long long>(stated, size));
    // A stated length too small even for the header, such as 0, says nothing useful, so all the
    // data is taken.
    if (usable < kHeaderBytes) {
        usable = size;
    }
    objectCount = h.U16(10);
    return true;
}

// Expects data that passed ReadHeader. The frame is the first window extent with both sides
// non-zero, placed at the last window origin set before it, or at (0, 0) if there was none. An
// origin set after that extent is not seen. On false, frame is left untouched.
bool WmfPlayer::FindFrame(const BYTE* data, size_t size, QRectF& frame) {
    QPointF origin;
    size_t at = kHeaderBytes;
    while (at + kRecordHeader <= size) {
        const MetafileRecord head(data + at, size - at);
        const unsigned long long bytes = 2ULL * head.U32(0);
        const unsigned function = head.U16(4);
        // A length below the record header, 0 above all, would keep the walk from moving on; one
        // beyond the data would lead the reads outside it. Either ends the search.
        if (function == kEof || bytes < kRecordHeader || bytes > size - at) {
            break;
        }
        const MetafileRecord r(data + at, static_cast<size_t>(bytes));
        if (function == kSetWindowOrg && r.Has(P(0), 4)) {
            origin = QPointF(r.I16(P(1)), r.I16(P(0)));
        } else if (function == kSetWindowExt && r.Has(P(0), 4)) {
            const QSizeF ext(r.I16(P(1)), r.I16(P(0)));
            // An extent with a zero side spans no area, so the search goes on to the next one.
            if (ext.width() != 0 && ext.height() != 0) {
                frame = QRectF(origin, ext);
                return true;
            }
        }
        at += static_cast<size_t>(bytes);
    }
    return false;
}

// The same walk as in FindFrame. A damaged length ends playback, and what was drawn up to there
// stays.
void WmfPlayer::Play(const BYTE* data, size_t size) {
    size_t at = kHeaderBytes;
    while (at + kRecordHeader <= size) {
        const MetafileRecord head(data + at, size - at);
        const unsigned long long bytes = 2ULL * head.U32(0);
        const unsigned function = head.U16(4);
        if (function == kEof || bytes < kRecordHeader || bytes > size - at) {
            return;
        }
        // The record sees its own bytes alone, so a read of missing parameters cannot run on into
        // the next record.
        const MetafileRecord r(data + at, static_cast<size_t>(bytes));
        PlayRecord(function, r);
        at += static_cast<size_t>(bytes);
    }
}

// State, objects and clipping are handled before the Drawable test, so that they stay in step with
// the file while drawing is held back. Text comes last and its answer is not needed: a function no
// group knows is passed over.
void WmfPlayer::PlayRecord(unsigned function, const MetafileRecord& r) {
    if (Mapping(function, r) || Objects(function, r) || Clipping(function, r)) {
        return;
    }
    if (!m_playback.Drawable()) {
        return;
    }
    if (Shapes(function, r) || Bitmaps(function, r)) {
        return;
    }
    Text(function, r);
}

// Cases that change the mapping break out to the check before Remap at the end; those that set a
// plain attribute, save or restore return at once. A new case has to pick the matching way out.
bool WmfPlayer::Mapping(unsigned function, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    MetafileMapping& m = m_playback.Map();
    const double x = r.I16(P(1));
    const double y = r.I16(P(0));
    switch (function) {
    case kSetWindowOrg:
        m.windowOrg = QPointF(x, y);
        break;
    case kSetWindowExt:
        MetafileMapping::SetExtent(m.windowExt, x, y);
        break;
    case kSetViewportOrg:
        m.viewportOrg = QPointF(x, y);
        break;
    case kSetViewportExt:
        MetafileMapping::SetExtent(m.viewportExt, x, y);
        break;
    case kOffsetWindowOrg:
        m.windowOrg += QPointF(x, y);
        break;
    case kOffsetViewportOrg:
        m.viewportOrg += QPointF(x, y);
        break;
    case kScaleWindowExt:
    case kScaleViewportExt: {
        // Denominator before numerator and y before x, again the reverse of the call's arguments.
        const int yDenom = r.I16(P(0));
        const int yNum = r.I16(P(1));
        const int xDenom = r.I16(P(2));
        const int xNum = r.I16(P(3));
        QSizeF& ext = function == kScaleWindowExt ? m.windowExt : m.viewportExt;
        // A short record or a refused scale returns without a remap.
        if (r.Short() || !MetafileMapping::ScaleExtent(ext, xNum, xDenom, yNum, yDenom)) {
            return true;
        }
        break;
    }
    case kSetMapMode:
        m.mode = r.U16(P(0));
        break;
    case kSaveDc:
        m_playback.Save();
        return true;
    case kRestoreDc:
        m_playback.Restore(r.I16(P(0)));
        return true;
    case kSetBkMode:
        dc.SetBkMode(r.U16(P(0)));
        return true;
    case kSetRop2:
        dc.SetROP2(r.U16(P(0)));
        return true;
    case kSetPolyFillMode:
        dc.SetPolyFillMode(r.U16(P(0)));
        return true;
    case kSetStretchBltMode:
        dc.SetStretchBltMode(r.U16(P(0)));
        return true;
    case kSetTextCharExtra:
        dc.SetTextCharacterExtra(r.I16(P(0)));
        return true;
    case kSetTextAlign:
        dc.SetTextAlign(r.U16(P(0)));
        return true;
    case kSetBkColor:
        // Colour records hold four bytes; the mask keeps red, green and blue and clears the top
        // byte, which in a COLORREF can select a palette form.
        dc.SetBkColor(r.U32(P(0)) & 0x00FFFFFF);
        return true;
    case kSetTextColor:
        dc.SetTextColor(r.U32(P(0)) & 0x00FFFFFF);
        return true;
    // Known functions without effect here. Answering true spares them the search through the other
    // groups.
    case kSetRelAbs:
    case kSetTextJustification:
    case kSetMapperFlags:
    case kRealizePalette:
    case kSetPalEntries:
    case kResizePalette:
    case kAnimatePalette:
    case kSelectPalette:
    case kEscape:
        return true;
    default:
        return false;
    }
    if (!r.Short()) {
        m_playback.Remap();
    }
    return true;
}

// Metafile strings are bytes in the character set of the selected font, so the text records need
// it to be decoded. Without a readable font the default set is used.
BYTE WmfPlayer::CurrentCharSet() const {
    LOGFONT lf{};
    const HFONT font = m_playback.Dc().m_hDC->state.font;
    if (font != nullptr && GetObject(font, sizeof lf, &lf) == sizeof lf) {
        return lf.lfCharSet;
    }
    return DEFAULT_CHARSET;
}

void WmfPlayer::Create(HGDIOBJ obj) {
    // Every creation takes a slot, even one that failed, so that later indexes stay right.
    const long slot = m_playback.FreeSlot();
    // No free slot: the object goes to the end and the table grows by one, with a null object just
    // the same. If pen, failed font and brush are created in this order in an empty table, the
    // brush must be found at index 2, as the file counts them.
    if (slot < 0) {
        m_playback.Put(m_playback.ObjectCount(), obj);
    } else if (obj == nullptr) {
        m_playback.Reserve(static_cast<size_t>(slot));
    } else {
        m_playback.Put(static_cast<size_t>(slot), obj);
    }
}

// Each creation record has to reach Create exactly once on every path, with null when it is
// damaged. Otherwise the slots shift, and later select and delete records hit the wrong object.
bool WmfPlayer::Objects(unsigned function, const MetafileRecord& r) {
    switch (function) {
    case kCreatePenIndirect: {
        // The width is a point of which only x counts, so word 2 is skipped and the colour starts
        // at word 3.
        LOGPEN pen{r.U16(P(0)), POINT{r.I16(P(1)), 0}, r.U32(P(3)) & 0x00FFFFFF};
        Create(r.Short() ? nullptr : CreatePenIndirect(&pen));
        return true;
    }
    case kCreateBrushIndirect: {
        LOGBRUSH brush{r.U16(P(0)), r.U32(P(1)) & 0x00FFFFFF, r.U16(P(3))};
        // These styles need a bitmap that a 16-bit field of the record cannot carry, so the brush
        // becomes a solid one in the record's colour.
        if (brush.lbStyle == BS_PATTERN || brush.lbStyle == BS_DIBPATTERN ||
            brush.lbStyle == BS_DIBPATTERNPT) {
            brush.lbStyle = BS_SOLID;
        }
        Create(r.Short() ? nullptr : CreateBrushIndirect(&brush));
        return true;
    }
    case kCreateFontIndirect: {
        LOGFONT lf{};
        lf.lfHeight = r.I16(P(0));
        lf.lfWidth = r.I16(P(1));
        lf.lfEscapement = r.I16(P(2));
        lf.lfOrientation = r.I16(P(3));
        lf.lfWeight = r.I16(P(4));
        // From here the fields are single bytes: eight of them starting at byte 16, then the face
        // name at byte 24.
        const size_t flags = P(5);
        if (r.Short() || !r.Has(flags, 8)) {
            Create(nullptr);
            return true;
        }
        lf.lfItalic = r.U8(flags);
        lf.lfUnderline = r.U8(flags + 1);
        lf.lfStrikeOut = r.U8(flags + 2);
        lf.lfCharSet = r.U8(flags + 3);
        lf.lfOutPrecision = r.U8(flags + 4);
        lf.lfClipPrecision = r.U8(flags + 5);
        lf.lfQuality = r.U8(flags + 6);
        lf.lfPitchAndFamily = r.U8(flags + 7);
        const size_t face = flags + 8;
        // Takes what the record holds, up to 31 characters. The subtraction cannot wrap, as the
        // eight flag bytes before the name were just checked; a shorter name is ended by the
        // zeroes lf started with.
        const size_t faceBytes = std::min<size_t>(LF_FACESIZE - 1, r.Size() - face);
        std::memcpy(lf.lfFaceName, r.Data() + face, faceBytes);
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        Create(CreateFontIndirect(&lf));
        return true;
    }
    case kDibCreatePatternBrush: {
        MetafileDib dib;
        // The size is compared first, so that the unsigned subtraction in the next condition
        // cannot wrap around.
        const bool ok = r.Size() > P(2) &&
                        ReadPackedMetafileDib(r.Data() + P(2), r.Size() - P(2), dib) &&
                        r.U16(P(1)) == DIB_RGB_COLORS;
        Create(ok ? CreateMetafilePatternBrush(dib) : nullptr);
        return true;
    }
    case kCreatePalette:
    case kCreatePatternBrush:
        // Palettes do nothing on true-colour targets; the device-dependent pattern form is
        // not drawn. Both still take their slot.
        Create(nullptr);
        return true;
    case kCreateRegion: {
        std::vector<QRectF> rects;
        // Starts as an empty region and stays one if the record is damaged, so it still is a
        // region for the records that name it.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        if (region != nullptr && ReadRegionRects(r, rects)) {
            // The rectangles are turned into device units with the mapping in force now. A later
            // mapping change does not move the region.
            region->SetRegion(MetafilePlayback::MapRects(
                m_playback.Dc().m_hDC->state.mapping.ToDevice(), rects, m_playback.RegionArea()));
        }
        Create(region);
        return true;
    }
    case kSelectObject:
        m_playback.Select(m_playback.Get(r.U16(P(0))));
        return true;
    case kDeleteObject:
        m_playback.Delete(r.U16(P(0)));
        return true;
    default:
        return false;
    }
}

bool WmfPlayer::Clipping(unsigned function, const MetafileRecord& r) {
    switch (function) {
    case kIntersectClipRect:
    case kExcludeClipRect: {
        // Stored as bottom, right, top, left, so reading from word 3 down to 0 gives left, top,
        // right, bottom.
        const QRegion box =
            m_playback.LogicalRectRegion(r.I16(P(3)), r.I16(P(2)), r.I16(P(1)), r.I16(P(0)));
        if (!r.Short()) {
            m_playback.CombineClip(box, function == kIntersectClipRect ? RGN_AND : RGN_DIFF);
        }
        return true;
    }
    case kOffsetClipRgn: {
        // An offset is a distance, so the mapped zero point is taken off again. With a scale of 2
        // and a shift of 10, an offset of 5 maps to 20, less 10, which moves the clip by 10 device
        // units.
        const QPointF d =
            m_playback.Dc().m_hDC->state.mapping.ToDevice().map(QPointF(r.I16(P(1)), r.I16(P(0)))) -
            m_playback.Dc().m_hDC->state.mapping.ToDevice().map(QPointF(0, 0));
        DeviceContext& c = m_playback.Context();
        // Without a clip there is nothing to move. A moved one could leave the area the caller
        // allowed, so it is cut back to it afterwards.
        if (c.state.hasClip && !r.Short()) {
            c.state.clip.translate(d.toPoint());
            m_playback.KeepInsideCallerClip();
        }
        return true;
    }
    case kSelectClipRegion: {
        const HGDIOBJ obj = m_playback.Get(r.U16(P(0)));
        // Selecting no object, or one that is not a region, takes the metafile's clip away.
        if (obj == nullptr || GetObjectType(obj) != OBJ_REGION) {
            m_playback.ResetClip();
        } else {
            // The reset comes first so that the region replaces the former clip; without it the
            // AND would only narrow the old one.
            m_playback.ResetClip();
            m_playback.CombineClip(static_cast<HRGN>(obj)->Region(), RGN_AND);
        }
        return true;
    }
    default:
        return false;
    }
}

bool WmfPlayer::Shapes(unsigned function, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    switch (function) {
    case kMoveTo:
        dc.MoveTo(r.I16(P(1)), r.I16(P(0)));
        return true;
    case kLineTo:
        dc.LineTo(r.I16(P(1)), r.I16(P(0)));
        return true;
    case kSetPixel:
        // The colour fills words 0 and 1, so y is word 2 and x word 3.
        dc.SetPixel(r.I16(P(3)), r.I16(P(2)), r.U32(P(0)) & 0x00FFFFFF);
        return true;
    case kPolygon:
    case kPolyline: {
        const size_t count = r.U16(P(0));
        const std::vector<POINT> points = ReadPoints(r, P(1), count);
        // A polygon whose points are not all there is skipped as a whole.
        if (points.size() != count || count == 0) {
            return true;
        }
        if (function == kPolygon) {
            dc.Polygon(points.data(), static_cast<int>(count));
        } else {
            dc.Polyline(points.data(), static_cast<int>(count));
        }
        return true;
    }
    case kPolyPolygon: {
        const size_t polygons = r.U16(P(0));
        // The table of point counts has to be complete before it is read; the points of all
        // polygons follow it in one run. Two polygons of 3 and 4 points have their counts in words
        // 1 and 2 and 7 points, 28 bytes, from word 3 on.
        if (!r.Has(P(1), 2 * polygons)) {
            return true;
        }
        std::vector<int> counts;
        size_t total = 0;
        for (size_t i = 0; i < polygons; ++i) {
            counts.push_back(r.U16(P(1 + i)));
            total += static_cast<size_t>(counts.back());
        }
        const std::vector<POINT> points = ReadPoints(r, P(1 + polygons), total);
        if (points.size() == total && total > 0) {
            dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(polygons));
        }
        return true;
    }
    case kRectangle:
    case kEllipse: {
        const int b = r.I16(P(0));
        const int rt = r.I16(P(1));
        const int t = r.I16(P(2));
        const int l = r.I16(P(3));
        if (r.Short()) {
            return true;
        }
        if (function == kRectangle) {
            dc.Rectangle(l, t, rt, b);
        } else {
            dc.Ellipse(l, t, rt, b);
        }
        return true;
    }
    case kRoundRect: {
        // The corner ellipse comes first, height before width, and then the box from bottom to
        // left.
        const int h = r.I16(P(0));
        const int w = r.I16(P(1));
        const int b = r.I16(P(2));
        const int rt = r.I16(P(3));
        const int t = r.I16(P(4));
        const int l = r.I16(P(5));
        if (!r.Short()) {
            dc.RoundRect(l, t, rt, b, w, h);
        }
        return true;
    }
    case kArc:
    case kPie:
    case kChord: {
        // The end point is stored before the start point, and the box follows both.
        const int yEnd = r.I16(P(0));
        const int xEnd = r.I16(P(1));
        const int yStart = r.I16(P(2));
        const int xStart = r.I16(P(3));
        const int b = r.I16(P(4));
        const int rt = r.I16(P(5));
        const int t = r.I16(P(6));
        const int l = r.I16(P(7));
        if (r.Short()) {
            return true;
        }
        const ArcShape shape = function == kArc   ? ArcShape::arc
                               : function == kPie ? ArcShape::pie
                                                  : ArcShape::chord;
        DrawMetafileArc(m_playback, shape, RECT{l, t, rt, b}, POINT{xStart, yStart},
                        POINT{xEnd, yEnd});
        return true;
    }
    case kFillRegion:
    case kFrameRegion:
    case kInvertRegion:
    case kPaintRegion: {
        const HGDIOBJ region = m_playback.Get(r.U16(P(0)));
        // Short() is asked before the brush and the frame sizes are read, because paint and invert
        // records end after the region index.
        if (region == nullptr || GetObjectType(region) != OBJ_REGION || r.Short()) {
            return true;
        }
        const RegionPaint how = function == kFillRegion     ? RegionPaint::fill
                                : function == kFrameRegion  ? RegionPaint::frame
                                : function == kInvertRegion ? RegionPaint::invert
                                                            : RegionPaint::paint;
        PaintMetafileRegion(m_playback, static_cast<HRGN>(region)->Region(), how,
                            m_playback.Get(r.U16(P(1))), r.I16(P(3)), r.I16(P(2)));
        return true;
    }
    // Flood fills are recognised but draw nothing.
    case kFloodFill:
    case kExtFloodFill:
        return true;
    default:
        return false;
    }
}

bool WmfPlayer::Bitmaps(unsigned function, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    switch (function) {
    case kPatBlt: {
        // The raster operation is a 32-bit value in words 0 and 1, so the other parameters start
        // at word 2.
        const DWORD rop = r.U32(P(0));
        const int h = r.I16(P(2));
        const int w = r.I16(P(3));
        const int y = r.I16(P(4));
        const int x = r.I16(P(5));
        if (!r.Short()) {
            dc.PatBlt(x, y, w, h, rop);
        }
        return true;
    }
    case kDibBitBlt:
    case kDibStretchBlt: {
        const bool stretch = function == kDibStretchBlt;
        const DWORD rop = r.U32(P(0));
        // Without a bitmap the record holds one reserved word more and stands for a pattern
        // operation.
        const size_t withoutBitmap = stretch ? P(10) : P(9);
        // Counts through the parameter words from behind the raster operation, since the two forms
        // differ in length. After the last field it is the word where the DIB starts: word 8 for a
        // plain blit that carries a bitmap.
        size_t i = 2;
        int srcH = 0;
        int srcW = 0;
        if (stretch) {
            srcH = r.I16(P(i++));
            srcW = r.I16(P(i++));
        }
        const int ySrc = r.I16(P(i++));
        const int xSrc = r.I16(P(i++));
        if (r.Size() == withoutBitmap) {
            ++i;
        }
        const int h = r.I16(P(i++));
        const int w = r.I16(P(i++));
        const int y = r.I16(P(i++));
        const int x = r.I16(P(i++));
        if (r.Short()) {
            return true;
        }
        if (r.Size() == withoutBitmap) {
            dc.PatBlt(x, y, w, h, rop);
            return true;
        }
        MetafileDib dib;
        if (ReadPackedMetafileDib(r.Data() + P(i), r.Size() - P(i), dib)) {
            // The plain form stores no source size, so the target size is used for both.
            if (!stretch) {
                srcW = w;
                srcH = h;
            }
            StretchMetafileDib(m_playback, x, y, w, h, xSrc, ySrc, srcW, srcH, dib, DIB_RGB_COLORS,
                               rop);
        }
        return true;
    }
    case kStretchDib: {
        const DWORD rop = r.U32(P(0));
        const unsigned usage = r.U16(P(2));
        const int srcH = r.I16(P(3));
        const int srcW = r.I16(P(4));
        const int ySrc = r.I16(P(5));
        const int xSrc = r.I16(P(6));
        const int h = r.I16(P(7));
        const int w = r.I16(P(8));
        const int y = r.I16(P(9));
        const int x = r.I16(P(10));
        MetafileDib dib;
        // The DIB starts at word 11. The size is tested before the subtraction below it, which is
        // unsigned.
        if (!r.Short() && r.Size() > P(11) &&
            ReadPackedMetafileDib(r.Data() + P(11), r.Size() - P(11), dib)) {
            StretchMetafileDib(m_playback, x, y, w, h, xSrc, ySrc, srcW, srcH, dib, usage, rop);
        }
        return true;
    }
    case kSetDibToDev: {
        const unsigned usage = r.U16(P(0));
        const unsigned scans = r.U16(P(1));
        const unsigned start = r.U16(P(2));
        const int ySrc = r.I16(P(3));
        const int xSrc = r.I16(P(4));
        const int h = r.I16(P(5));
        const int w = r.I16(P(6));
        const int y = r.I16(P(7));
        const int x = r.I16(P(8));
        MetafileDib dib;
        // Width and height are cast to DWORD for the call, where a negative value would turn into
        // a huge one.
        if (!r.Short() && w > 0 && h > 0 && r.Size() > P(9) &&
            ReadPackedMetafileDib(r.Data() + P(9), r.Size() - P(9), dib) &&
            MetafileDibHolds(dib, xSrc, 0, w, 1)) {
            SetDIBitsToDevice(dc.m_hDC, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), xSrc,
                              ySrc, start, scans, dib.bits, dib.Info(), usage);
        }
        return true;
    }
    case kBitBlt:
    case kStretchBlt:
        // The device-dependent forms of the oldest files are not drawn.
        return true;
    default:
        return false;
    }
}

bool WmfPlayer::Text(unsigned function, const MetafileRecord& r) {
    switch (function) {
    case kTextOut: {
        const size_t count = r.U16(P(0));
        // The string is filled up to a whole word: 5 bytes take 6, and 6 stay 6.
        const size_t padded = (count + 1) & ~size_t(1);
        if (r.Short() || !r.Has(P(1), padded + 4)) {
            return true;
        }
        // The position follows the padded string, so it cannot be found before the length is
        // known.
        const int y = r.I16(P(1) + padded);
        const int x = r.I16(P(1) + padded + 2);
        DrawMetafileText(m_playback, x, y, 0, nullptr,
                         TextFromBytes(r.Data() + P(1), count, CurrentCharSet(), {}));
        return true;
    }
    case kExtTextOut: {
        const int y = r.I16(P(0));
        const int x = r.I16(P(1));
        const size_t count = r.U16(P(2));
        const UINT options = r.U16(P(3));
        size_t at = P(4);
        RECT box{};
        // The rectangle is in the record only if one of these options is set. Reading it without
        // them would take the start of the string for coordinates.
        const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        if (hasRect) {
            // Left, top, right, bottom in plain order, unlike the rectangles of the shape records.
            // Its 8 bytes move the start of the string from byte 14 to byte 22.
            box = RECT{r.I16(at), r.I16(at + 2), r.I16(at + 4), r.I16(at + 6)};
            at += 8;
        }
        const size_t padded = (count + 1) & ~size_t(1);
        // Asks for the string's own bytes, not for the padding, so a last string of odd length
        // without its fill byte is still drawn.
        if (r.Short() || !r.Has(at, count)) {
            return true;
        }
        std::vector<int> dx;
        // The advances follow the string when the record has room for them.
        const size_t dxAt = at + std::min(padded, r.Size() - at);
        // Advances are taken for all characters or for none; with none, dx is passed on empty.
        if (r.Has(dxAt, 2 * count) && count > 0) {
            for (size_t i = 0; i < count; ++i) {
                dx.push_back(r.I16(dxAt + 2 * i));
            }
        }
        DrawMetafileText(m_playback, x, y, options, hasRect ? &box : nullptr,
                         TextFromBytes(r.Data() + at, count, CurrentCharSet(), dx));
        return true;
    }
    default:
        return false;
    }
}
