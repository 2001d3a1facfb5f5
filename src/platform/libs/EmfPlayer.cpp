/*
 * Replays an enhanced metafile held in memory onto a device context, one record after another. The
 * header is checked and measured first; then a loop cuts the data into records and offers each to
 * a chain of handlers until one claims it. The handlers share m_playback, which carries the device
 * context, the mapping, the object table and the clip, so a record acts on whatever earlier
 * records left there and the order of play matters. A handler answers true for a record type it
 * knows even when the record is damaged and nothing was done; false means the type belongs to
 * another handler.
 */
#include "platform/libs/EmfPlayer.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/libs/MetafileDrawing.h"
#include "platform/libs/MetafilePlayback.h"
#include "platform/libs/MetafileRecord.h"
#include "platform/libs/Metafiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The last header field read here starts at offset 84 and takes four bytes, so a buffer of 88
// bytes holds every field ReadHeader asks for.
constexpr size_t kHeaderBytes = 88;
constexpr size_t kRecordHeader = 8;
constexpr DWORD kStockFlag = 0x80000000;
// More style entries than this in an extended pen are a damaged record.
constexpr size_t kMaxStyleEntries = 16;
// Logical coordinates of 28 bits, as the system that writes these files keeps them: a corner
// plus an extent then still fits in an int.
constexpr int kMaxCoordinate = (1 << 27) - 1;

// The values are the record type numbers stored in the file, so they can't be renumbered. Lines
// also relies on their order: 85 to 89 list the 16-bit forms in the same sequence as 2 to 6.
enum : unsigned {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kSetBrushOrgEx = 13,
    kEof = 14,
    kSetPixelV = 15,
    kSetMapperFlags = 16,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetRop2 = 20,
    kSetStretchBltMode = 21,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kOffsetClipRgn = 26,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kLineTo = 54,
    kSetMiterLimit = 58,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kFlattenPath = 65,
    kWidenPath = 66,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kFillRgn = 71,
    kFrameRgn = 72,
    kInvertRgn = 73,
    kPaintRgn = 74,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
};

// A coordinate or extent of a record, brought within kMaxCoordinate.
int Coordinate(const MetafileRecord& r, size_t at) {
    // An extreme value is pulled in rather than refused: 2,000,000,000 becomes 134,217,727, and a
    // corner plus an extent reaches 268,435,454 at most.
    return std::clamp<int>(r.I32(at), -kMaxCoordinate, kMaxCoordinate);
}

// Points of 32 bits (or 16 with small) a coordinate, count of them at offset.
std::vector<POINT> ReadPoints(const MetafileRecord& r, size_t offset, size_t count, bool small) {
    std::vector<POINT> points;
    const size_t each = small ? 4 : 8;
    // Dividing the size first keeps a huge count from overflowing count * each or reserving memory
    // the record can't fill: a 100-byte record passes this step with at most 25 small points.
    // Failure gives an empty vector, as does a count of 0, so callers compare the size with the
    // count and test 0 separately.
    if (count > r.Size() / each || !r.Has(offset, count * each)) {
        return points;
    }
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = offset + i * each;
        points.push_back(small ? POINT{r.I16(at), r.I16(at + 2)} : POINT{r.I32(at), r.I32(at + 4)});
    }
    return points;
}

// The rectangles of an RGNDATA of bytes bytes at offset; false when it is damaged.
bool ReadRegionData(const MetafileRecord& r, size_t offset, size_t bytes,
                    std::vector<QRectF>& rects) {
    // The region data starts with a 32-byte header whose rectangle count is at offset 8; each
    // rectangle takes 16 bytes. The minimum of 32 keeps the subtraction below from wrapping, and
    // 64 bytes, for instance, leave room for two rectangles.
    if (!r.Has(offset, bytes) || bytes < 32) {
        return false;
    }
    const size_t count = r.U32(offset + 8);
    if (count > (bytes - 32) / 16) {
        return false;
    }
    rects.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = offset + 32 + 16 * i;
        rects.emplace_back(QPointF(r.I32(at), r.I32(at + 4)),
                           QPointF(r.I32(at + 8), r.I32(at + 12)));
    }
    return true;
}

// The bitmap a record points at with its four offset and size fields at fields.
bool RecordDib(const MetafileRecord& r, size_t fields, MetafileDib& dib) {
    // Both offsets count from the start of the record, not from the fields. Callers pass the place
    // where the four fields begin, which differs by record: 16 for brushes, 84 for the block
    // transfers, 48 for the two DIB records.
    const size_t offBmi = r.U32(fields);
    const size_t cbBmi = r.U32(fields + 4);
    const size_t offBits = r.U32(fields + 8);
    const size_t cbBits = r.U32(fields + 12);
    if (r.Short() || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits)) {
        return false;
    }
    return ReadMetafileDib(r.Data() + offBmi, cbBmi, r.Data() + offBits, cbBits, dib);
}

// The file stores the six floats in the order the QTransform constructor takes them: the 2 by 2
// matrix row by row, then the shift.
QTransform FromXform(const MetafileRecord& r, size_t at) {
    return QTransform(r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16),
                      r.F32(at + 20));
}

// The floats come straight from the file. A NaN or infinity let into m.world would spread through
// each later multiplication, so such a record is dropped whole.
bool IsFiniteTransform(const QTransform& t) {
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
           std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

} // namespace

bool EmfPlayer::ReadHeader(const BYTE* data, size_t size, EmfHeader& out) {
    if (data == nullptr || size < kHeaderBytes) {
        return false;
    }
    const MetafileRecord h(data, size);
    if (h.U32(0) != kHeader || h.U32(40) != kEnhMetaSignature || h.U32(4) < kHeaderBytes ||
        h.U32(4) > size) {
        return false;
    }
    // The length claimed in the header is cut to the bytes really present. out.usable may
    // therefore have been written even when the answer is false.
    out.usable = std::min<size_t>(h.U32(48), size);
    if (out.usable < kHeaderBytes) {
        return false;
    }
    out.handles = h.U16(56);
    const double devW = h.I32(72);
    const double devH = h.I32(76);
    const double mmW = h.I32(80);
    const double mmH = h.I32(84);
    // Pixels per millimetre of the reference device: 1920 pixels over 480 mm give 4, so a frame
    // edge at 21000 hundredths of a millimetre lands at 21000 * 4 / 100 = 840. If one of the sizes
    // is not positive, the scale already in out is used.
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        out.xPerMm = devW / mmW;
        out.yPerMm = devH / mmH;
    }
    // The frame is in hundredths of a millimetre; the bounds in the reference device's pixels
    // stand in for an empty one.
    const QRectF frame(QPointF(h.I32(24) * out.xPerMm / 100.0, h.I32(28) * out.yPerMm / 100.0),
                       QPointF(h.I32(32) * out.xPerMm / 100.0, h.I32(36) * out.yPerMm / 100.0));
    // The bounds name the last pixel they include, hence the added 1: 0 to 99 is 100 pixels wide.
    const QRectF bounds(QPointF(h.I32(8), h.I32(12)), QPointF(h.I32(16) + 1, h.I32(20) + 1));
    out.frame = frame.width() > 0 && frame.height() > 0 ? frame : bounds;
    return true;
}

void EmfPlayer::Play(const BYTE* data, size_t size) {
    size_t at = 0;
    while (at + kRecordHeader <= size) {
        const MetafileRecord head(data + at, size - at);
        const unsigned type = head.U32(0);
        const size_t bytes = head.U32(4);
        // A length below 8 must end playback, since a length of 0 would keep the loop on the same
        // record for ever. Comparing with size - at can't overflow, because at stays within size.
        // Records already played keep their effect.
        if (type == kEof || bytes < kRecordHeader || bytes > size - at) {
            return;
        }
        PlayRecord(type, MetafileRecord(data + at, bytes));
        at += bytes;
    }
}

// The high bit marks a stock object instead of a slot of the file's own table: 0x80000007 asks for
// stock object 7, the black pen. Numbers above DEFAULT_GUI_FONT give null.
HGDIOBJ EmfPlayer::Object(unsigned index) const {
    if ((index & kStockFlag) != 0) {
        const unsigned stock = index & ~kStockFlag;
        return stock <= static_cast<unsigned>(DEFAULT_GUI_FONT)
                   ? GetStockObject(static_cast<int>(stock))
                   : nullptr;
    }
    return m_playback.Get(index);
}

void EmfPlayer::PlayRecord(unsigned type, const MetafileRecord& r) {
    // These three run even when nothing can be drawn, so that the state, the object table and the
    // clip stay in step with the records and drawing can go on correctly later. The remaining
    // handlers are reached only while Drawable() holds.
    if (State(type, r) || Objects(type, r) || Clipping(type, r)) {
        return;
    }
    if (!m_playback.Drawable()) {
        return;
    }
    if (Paths(type, r) || Lines(type, r) || Shapes(type, r) || Bitmaps(type, r)) {
        return;
    }
    Text(type, r);
}

bool EmfPlayer::State(unsigned type, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    MetafileMapping& m = m_playback.Map();
    const double x = r.I32(8);
    const double y = r.I32(12);
    switch (type) {
    case kSetWindowExtEx:
        MetafileMapping::SetExtent(m.windowExt, x, y);
        break;
    case kSetWindowOrgEx:
        m.windowOrg = QPointF(x, y);
        break;
    case kSetViewportExtEx:
        MetafileMapping::SetExtent(m.viewportExt, x, y);
        break;
    case kSetViewportOrgEx:
        m.viewportOrg = QPointF(x, y);
        break;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
        const double xNum = r.I32(8);
        const double xDenom = r.I32(12);
        const double yNum = r.I32(16);
        const double yDenom = r.I32(20);
        QSizeF& ext = type == kScaleWindowExtEx ? m.windowExt : m.viewportExt;
        // A refused scale returns here, before Remap, so the mapping in use stays as it was.
        if (r.Short() || !MetafileMapping::ScaleExtent(ext, xNum, xDenom, yNum, yDenom)) {
            return true;
        }
        break;
    }
    case kSetMapMode:
        m.mode = static_cast<int>(r.U32(8));
        break;
    case kSetWorldTransform: {
        const QTransform t = FromXform(r, 8);
        if (r.Short() || !IsFiniteTransform(t)) {
            return true;
        }
        m.world = t;
        break;
    }
    case kModifyWorldTransform: {
        const QTransform t = FromXform(r, 8);
        const DWORD mode = r.U32(32);
        if (r.Short() || !IsFiniteTransform(t)) {
            return true;
        }
        // In QTransform products the left factor acts on a point first. With a world that shifts
        // by 100 and a t that scales by 2, x = 10 goes to 20 and then 120 for the left multiply,
        // but to 110 and then 220 for the right one.
        if (mode == MWT_IDENTITY) {
            m.world = QTransform();
        } else if (mode == MWT_LEFTMULTIPLY) {
            m.world = t * m.world;
        } else if (mode == MWT_RIGHTMULTIPLY) {
            m.world = m.world * t;
        }
        break;
    }
    case kSaveDc:
        m_playback.Save();
        return true;
    case kRestoreDc:
        m_playback.Restore(r.I32(8));
        return true;
    case kSetBkMode:
        dc.SetBkMode(static_cast<int>(r.U32(8)));
        return true;
    case kSetPolyFillMode:
        dc.SetPolyFillMode(static_cast<int>(r.U32(8)));
        return true;
    case kSetRop2:
        dc.SetROP2(static_cast<int>(r.U32(8)));
        return true;
    case kSetStretchBltMode:
        dc.SetStretchBltMode(static_cast<int>(r.U32(8)));
        return true;
    case kSetTextAlign:
        dc.SetTextAlign(r.U32(8));
        return true;
    case kSetTextColor:
        // The top byte of a stored colour can mark a palette reference instead of plain RGB.
        // Masking it leaves the colour itself: 0x02FF0000 becomes 0x00FF0000, blue.
        dc.SetTextColor(r.U32(8) & 0x00FFFFFF);
        return true;
    case kSetBkColor:
        dc.SetBkColor(r.U32(8) & 0x00FFFFFF);
        return true;
    case kSetBrushOrgEx:
        dc.SetBrushOrg(r.I32(8), r.I32(12));
        return true;
    case kSetMiterLimit: {
        const float limit = r.F32(8);
        if (std::isfinite(limit) && limit >= 1.0f) {
            dc.SetMiterLimit(limit);
        }
        return true;
    }
    case kHeader:
    case kSetMapperFlags:
        return true;
    default:
        return false;
    }
    if (!r.Short()) {
        m_playback.Remap();
    }
    return true;
}

bool EmfPlayer::Objects(unsigned type, const MetafileRecord& r) {
    // Creation records keep the slot for the new object at offset 8, the same place where select
    // and delete name theirs. A creation that fails leaves made null, and the slot is then not
    // touched.
    const size_t index = r.U32(8);
    HGDIOBJ made = nullptr;
    switch (type) {
    case kSelectObject:
        m_playback.Select(Object(static_cast<unsigned>(index)));
        return true;
    case kDeleteObject:
        m_playback.Delete(index);
        return true;
    case kCreatePen: {
        LOGPEN pen{r.U32(12), POINT{r.I32(16), 0}, r.U32(24) & 0x00FFFFFF};
        if (!r.Short()) {
            made = CreatePenIndirect(&pen);
        }
        break;
    }
    case kCreateBrushIndirect: {
        LOGBRUSH brush{r.U32(12), r.U32(16) & 0x00FFFFFF, r.U32(20)};
        // For pattern styles the hatch field would be a handle or an address from the process that
        // wrote the file, meaningless here, so anything but solid, hatched and null is drawn
        // solid.
        if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_HATCHED && brush.lbStyle != BS_NULL) {
            brush.lbStyle = BS_SOLID;
        }
        if (!r.Short()) {
            made = CreateBrushIndirect(&brush);
        }
        break;
    }
    case kCreateDibPatternBrushPt:
    case kCreateMonoBrush: {
        MetafileDib dib;
        if (RecordDib(r, 16, dib)) {
            made = CreateMetafilePatternBrush(dib);
        }
        break;
    }
    case kExtCreatePen: {
        const DWORD style = r.U32(28);
        const DWORD width = r.U32(32);
        LOGBRUSH brush{r.U32(36), r.U32(40) & 0x00FFFFFF, r.U32(44)};
        const size_t entries = r.U32(48);
        // The entry count is limited before it is multiplied, so at most 64 bytes of style lengths
        // are asked for.
        if (r.Short() || entries > kMaxStyleEntries || !r.Has(52, 4 * entries)) {
            break;
        }
        std::vector<DWORD> lengths;
        for (size_t i = 0; i < entries; ++i) {
            lengths.push_back(r.U32(52 + 4 * i));
        }
        if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED) {
            brush.lbStyle = BS_SOLID;
        }
        made = ExtCreatePen(style, width, &brush, static_cast<DWORD>(entries),
                            lengths.empty() ? nullptr : lengths.data());
        if (made == nullptr) {
            // A style the layer refuses still draws as a plain pen of its colour and width.
            LOGPEN pen{style & PS_STYLE_MASK,
                       POINT{static_cast<LONG>(std::min<DWORD>(width, 0x7FFF)), 0}, brush.lbColor};
            // The mask drops the geometric, cap and join bits and keeps the dash style: 0x00010002
            // becomes 2, a dotted pen. The width is capped at 32767 because a large unsigned value
            // would turn negative as a LONG.
            made = CreatePenIndirect(&pen);
        }
        break;
    }
    case kExtCreateFontIndirectW: {
        // 92 bytes from offset 12 cover the numeric fields and all 32 UTF-16 units of the face
        // name, so one test stands for every read below. The name may fill its field without a
        // terminator, which is why the loop also stops at LF_FACESIZE.
        if (!r.Has(12, 92)) {
            return true;
        }
        LOGFONT lf{};
        lf.lfHeight = r.I32(12);
        lf.lfWidth = r.I32(16);
        lf.lfEscapement = r.I32(20);
        lf.lfOrientation = r.I32(24);
        lf.lfWeight = r.I32(28);
        lf.lfItalic = r.U8(32);
        lf.lfUnderline = r.U8(33);
        lf.lfStrikeOut = r.U8(34);
        lf.lfCharSet = r.U8(35);
        lf.lfOutPrecision = r.U8(36);
        lf.lfClipPrecision = r.U8(37);
        lf.lfQuality = r.U8(38);
        lf.lfPitchAndFamily = r.U8(39);
        std::u16string face;
        for (size_t i = 0; i < LF_FACESIZE; ++i) {
            const char16_t ch = r.U16(40 + 2 * i);
            if (ch == 0) {
                break;
            }
            face.push_back(ch);
        }
        std::string name = cp932::FromUtf16(face);
        // Cut on a character boundary so that no lead byte is left without its trail.
        size_t keep = 0;
        // A converted name can be twice as long in bytes as in UTF-16 units. Sixteen double-byte
        // characters take 32 bytes: fifteen bring keep to 30, and the sixteenth would pass 31, so
        // it is left out.
        for (size_t i = 0; i < name.size();) {
            const size_t n =
                cp932::IsLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size() ? 2
                                                                                              : 1;
            if (i + n > LF_FACESIZE - 1) {
                break;
            }
            i += n;
            keep = i;
        }
        // No terminator is copied: lf was zeroed and keep is at most LF_FACESIZE - 1, so a zero
        // byte always follows the name.
        std::memcpy(lf.lfFaceName, name.data(), keep);
        made = CreateFontIndirect(&lf);
        break;
    }
    default:
        return false;
    }
    // An index the header did not make room for is refused: the object is deleted.
    if (made != nullptr) {
        m_playback.Put(index, made);
    }
    return true;
}

bool EmfPlayer::Clipping(unsigned type, const MetafileRecord& r) {
    switch (type) {
    case kExcludeClipRect:
    case kIntersectClipRect: {
        const QRegion box = m_playback.LogicalRectRegion(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        if (!r.Short()) {
            m_playback.CombineClip(box, type == kIntersectClipRect ? RGN_AND : RGN_DIFF);
        }
        return true;
    }
    case kOffsetClipRgn: {
        const QTransform& t = m_playback.Dc().m_hDC->state.mapping.ToDevice();
        // An offset is a distance, not a point, so the mapped origin is subtracted to remove the
        // shift of the mapping. With a scale of 2 and a shift of 50, an offset of 10 gives 70 - 50
        // = 20.
        const QPointF d = t.map(QPointF(r.I32(8), r.I32(12))) - t.map(QPointF(0, 0));
        DeviceContext& c = m_playback.Context();
        // Without a clip there is nothing to move. The limit of 1e8 keeps the rounding in
        // toPoint() inside the range of an int, and a NaN fails the comparison too.
        if (c.state.hasClip && !r.Short() && std::abs(d.x()) < 1e8 && std::abs(d.y()) < 1e8) {
            c.state.clip.translate(d.toPoint());
            m_playback.KeepInsideCallerClip();
        }
        return true;
    }
    case kExtSelectClipRgn: {
        const size_t bytes = r.U32(8);
        const int mode = static_cast<int>(r.U32(12));
        if (r.Short()) {
            return true;
        }
        // No region data with RGN_COPY means dropping the clip the file had set; with another mode
        // the record does nothing.
        if (bytes == 0) {
            if (mode == RGN_COPY) {
                m_playback.ResetClip();
            }
            return true;
        }
        std::vector<QRectF> rects;
        if (ReadRegionData(r, 16, bytes, rects)) {
            const QRegion region =
                MetafilePlayback::MapRects(m_playback.Base(), rects, m_playback.RegionArea());
            // A copy is played as a reset followed by an intersection, so the region narrows what
            // ResetClip leaves instead of replacing it outright. A damaged region skips both steps
            // and the clip stays as it was.
            if (mode == RGN_COPY) {
                m_playback.ResetClip();
                m_playback.CombineClip(region, RGN_AND);
            } else {
                m_playback.CombineClip(region, mode);
            }
        }
        return true;
    }
    case kSelectClipPath:
        m_playback.Dc().SelectClipPath(static_cast<int>(r.U32(8)));
        // SelectClipPath works on the device context directly and, depending on its mode, can
        // widen the clip, so the caller's limit has to be applied again afterwards.
        m_playback.KeepInsideCallerClip();
        return true;
    default:
        return false;
    }
}

// The player keeps no path of its own. These calls go to the same device context that Lines and
// Shapes draw into, and the type alone decides, so the record is not read.
bool EmfPlayer::Paths(unsigned type, const MetafileRecord& /*r*/) {
    CDC& dc = m_playback.Dc();
    switch (type) {
    case kBeginPath:
        dc.BeginPath();
        return true;
    case kEndPath:
        dc.EndPath();
        return true;
    case kCloseFigure:
        dc.CloseFigure();
        return true;
    case kFillPath:
        dc.FillPath();
        return true;
    case kStrokeAndFillPath:
        dc.StrokeAndFillPath();
        return true;
    case kStrokePath:
        dc.StrokePath();
        return true;
    case kFlattenPath:
        dc.FlattenPath();
        return true;
    case kWidenPath:
        dc.WidenPath();
        return true;
    case kAbortPath:
        dc.AbortPath();
        return true;
    default:
        return false;
    }
}

bool EmfPlayer::Lines(unsigned type, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    switch (type) {
    case kMoveToEx:
        dc.MoveTo(r.I32(8), r.I32(12));
        return true;
    case kLineTo:
        dc.LineTo(r.I32(8), r.I32(12));
        return true;
    case kSetPixelV:
        dc.SetPixel(r.I32(8), r.I32(12), r.U32(16) & 0x00FFFFFF);
        return true;
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16: {
        const bool small = type >= kPolyBezier16;
        const size_t count = r.U32(24);
        const std::vector<POINT> p = ReadPoints(r, 28, count, small);
        // A size that differs from the count means the points ran past the record; the record is
        // then skipped whole rather than drawn in part.
        if (p.size() != count || count == 0) {
            return true;
        }
        const int n = static_cast<int>(count);
        // The 16-bit types are shifted onto their 32-bit partners so that one switch serves both:
        // 87 - 85 + 2 = 4, kPolyline.
        switch (small ? type - kPolyBezier16 + kPolyBezier : type) {
        case kPolyBezier:
            dc.PolyBezier(p.data(), n);
            break;
        case kPolygon:
            dc.Polygon(p.data(), n);
            break;
        case kPolyline:
            dc.Polyline(p.data(), n);
            break;
        case kPolyBezierTo:
            dc.PolyBezierTo(p.data(), n);
            break;
        default:
            dc.PolylineTo(p.data(), n);
            break;
        }
        return true;
    }
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyPolyline16:
    case kPolyPolygon16: {
        const bool small = type >= kPolyPolyline16;
        const size_t polygons = r.U32(24);
        const size_t total = r.U32(28);
        if (r.Short() || polygons > r.Size() / 4 || !r.Has(32, 4 * polygons)) {
            return true;
        }
        std::vector<int> counts;
        size_t sum = 0;
        for (size_t i = 0; i < polygons; ++i) {
            const size_t c = r.U32(32 + 4 * i);
            // Comparing with what is left of total keeps sum from passing it or overflowing. With
            // a total of 10 and counts of 6 and 5, the second fails because 5 is more than 10 - 6
            // = 4, and nothing is drawn.
            if (c > total - std::min(sum, total)) {
                return true;
            }
            sum += c;
            counts.push_back(static_cast<int>(c));
        }
        const std::vector<POINT> p = ReadPoints(r, 32 + 4 * polygons, total, small);
        // The counts must use up the total exactly, since the drawing calls below walk the points
        // by the counts alone.
        if (p.size() != total || sum != total || total == 0) {
            return true;
        }
        if (type == kPolyPolygon || type == kPolyPolygon16) {
            dc.PolyPolygon(p.data(), counts.data(), static_cast<int>(polygons));
        } else {
            // The points of all lines lie end to end, so first is the running start: with counts
            // of 3 and 2, the second line begins at point 3.
            size_t first = 0;
            for (int c : counts) {
                dc.Polyline(p.data() + first, c);
                first += static_cast<size_t>(c);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool EmfPlayer::Shapes(unsigned type, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    const int l = r.I32(8);
    const int t = r.I32(12);
    const int rt = r.I32(16);
    const int b = r.I32(20);
    switch (type) {
    case kEllipse:
    case kRectangle:
        if (!r.Short()) {
            type == kEllipse ? dc.Ellipse(l, t, rt, b) : dc.Rectangle(l, t, rt, b);
        }
        return true;
    case kRoundRect: {
        const int w = r.I32(24);
        const int h = r.I32(28);
        if (!r.Short()) {
            dc.RoundRect(l, t, rt, b, w, h);
        }
        return true;
    }
    case kArc:
    case kChord:
    case kPie: {
        const int x3 = r.I32(24);
        const int y3 = r.I32(28);
        const int x4 = r.I32(32);
        const int y4 = r.I32(36);
        if (r.Short()) {
            return true;
        }
        const ArcShape shape = type == kArc     ? ArcShape::arc
                               : type == kChord ? ArcShape::chord
                                                : ArcShape::pie;
        DrawMetafileArc(m_playback, shape, RECT{l, t, rt, b}, POINT{x3, y3}, POINT{x4, y4});
        return true;
    }
    case kFillRgn:
    case kFrameRgn:
    case kInvertRgn:
    case kPaintRgn: {
        const size_t bytes = r.U32(24);
        // The region data follows the fields special to each record: a brush index at 28 for a
        // fill, that index plus the frame's width and height at 32 and 36 for a frame, nothing
        // extra for the other two.
        const size_t dataAt = type == kFillRgn ? 32 : type == kFrameRgn ? 40 : 28;
        std::vector<QRectF> rects;
        if (r.Short() || !ReadRegionData(r, dataAt, bytes, rects)) {
            return true;
        }
        // Region records are in the reference device's pixels: drawn through the placement
        // alone.
        const RegionPaint how = type == kFillRgn     ? RegionPaint::fill
                                : type == kFrameRgn  ? RegionPaint::frame
                                : type == kInvertRgn ? RegionPaint::invert
                                                     : RegionPaint::paint;
        // The last three arguments have their meaning by record type: the brush index only for
        // fill and frame, the two sizes only for frame. In the other records those offsets already
        // lie inside the region data.
        PaintMetafileRegion(
            m_playback,
            MetafilePlayback::MapRects(m_playback.Base(), rects, m_playback.RegionArea()), how,
            Object(r.U32(28)), r.I32(32), r.I32(36));
        return true;
    }
    default:
        return false;
    }
}

bool EmfPlayer::Bitmaps(unsigned type, const MetafileRecord& r) {
    CDC& dc = m_playback.Dc();
    switch (type) {
    case kBitBlt:
    case kStretchBlt: {
        const int x = Coordinate(r, 24);
        const int y = Coordinate(r, 28);
        const int w = Coordinate(r, 32);
        const int h = Coordinate(r, 36);
        const DWORD rop = r.U32(40);
        const int xSrc = r.I32(44);
        const int ySrc = r.I32(48);
        const DWORD usage = r.U32(80);
        if (r.Short()) {
            return true;
        }
        if (r.U32(88) == 0 || r.U32(96) == 0) {
            // No source: a pattern operation with the current brush.
            dc.PatBlt(x, y, w, h, rop);
            return true;
        }
        // Only the stretching record stores a source size; the plain one copies at the size of its
        // destination. Short() is asked again below because more fields have been read since the
        // first test.
        const int wSrc = type == kStretchBlt ? r.I32(100) : w;
        const int hSrc = type == kStretchBlt ? r.I32(104) : h;
        MetafileDib dib;
        if (!r.Short() && RecordDib(r, 84, dib)) {
            StretchMetafileDib(m_playback, x, y, w, h, xSrc, ySrc, wSrc, hSrc, dib, usage, rop);
        }
        return true;
    }
    case kStretchDiBits: {
        const int x = Coordinate(r, 24);
        const int y = Coordinate(r, 28);
        const int xSrc = r.I32(32);
        const int ySrc = r.I32(36);
        const int wSrc = r.I32(40);
        const int hSrc = r.I32(44);
        const DWORD usage = r.U32(64);
        const DWORD rop = r.U32(68);
        // In this record the destination size stands at the end, after the raster operation, while
        // offsets 40 and 44 hold the source size.
        const int w = Coordinate(r, 72);
        const int h = Coordinate(r, 76);
        MetafileDib dib;
        if (!r.Short() && RecordDib(r, 48, dib)) {
            StretchMetafileDib(m_playback, x, y, w, h, xSrc, ySrc, wSrc, hSrc, dib, usage, rop);
        }
        return true;
    }
    case kSetDiBitsToDevice: {
        const int x = Coordinate(r, 24);
        const int y = Coordinate(r, 28);
        const int xSrc = r.I32(32);
        const int ySrc = r.I32(36);
        const int wSrc = r.I32(40);
        const int hSrc = r.I32(44);
        const DWORD usage = r.U32(64);
        const DWORD start = r.U32(68);
        const DWORD scans = r.U32(72);
        MetafileDib dib;
        // This record carries no destination size: the source width and height serve for both.
        // They must be positive before the cast to DWORD, where -1 would become 4294967295.
        if (!r.Short() && wSrc > 0 && hSrc > 0 && RecordDib(r, 48, dib) &&
            MetafileDibHolds(dib, xSrc, 0, wSrc, 1)) {
            SetDIBitsToDevice(dc.m_hDC, x, y, static_cast<DWORD>(wSrc), static_cast<DWORD>(hSrc),
                              xSrc, ySrc, start, scans, dib.bits, dib.Info(), usage);
        }
        return true;
    }
    default:
        return false;
    }
}

bool EmfPlayer::Text(unsigned type, const MetafileRecord& r) {
    if (type != kExtTextOutA && type != kExtTextOutW) {
        return false;
    }
    const int x = r.I32(36);
    const int y = r.I32(40);
    const size_t count = r.U32(44);
    const size_t offString = r.U32(48);
    const UINT options = r.U32(52);
    const RECT box{r.I32(56), r.I32(60), r.I32(64), r.I32(68)};
    const size_t offDx = r.U32(72);
    const bool wide = type == kExtTextOutW;
    const size_t unit = wide ? 2 : 1;
    // count is in characters, so it is held to the record size before being multiplied by the
    // unit. A count of 0 passes, and an opaque rectangle without text still reaches
    // DrawMetafileText.
    if (r.Short() || count > r.Size() || !r.Has(offString, count * unit)) {
        return true;
    }
    std::vector<int> dx;
    // Missing or truncated advances don't stop the text: dx stays empty and the string is drawn
    // all the same.
    if (offDx != 0 && r.Has(offDx, 4 * count)) {
        for (size_t i = 0; i < count; ++i) {
            dx.push_back(r.I32(offDx + 4 * i));
        }
    }
    // The rectangle is passed on only when an option uses it; otherwise its fields are ignored.
    const RECT* rect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0 ? &box : nullptr;
    if (wide) {
        std::u16string text(count, u'\0');
        // Copied rather than read in place, because offString may be odd and a char16_t needs an
        // even address.
        std::memcpy(text.data(), r.Data() + offString, 2 * count);
        DrawMetafileText(m_playback, x, y, options, rect, TextFromUtf16(text.data(), count, dx));
    } else {
        LOGFONT lf{};
        // Single-byte text has no meaning without a character set, so it is taken from the font
        // the earlier select records left in the context. With no font, or one GetObject can't
        // describe, DEFAULT_CHARSET is used.
        const HFONT font = m_playback.Context().state.font;
        BYTE charSet = DEFAULT_CHARSET;
        if (font != nullptr && GetObject(font, sizeof lf, &lf) == sizeof lf) {
            charSet = lf.lfCharSet;
        }
        DrawMetafileText(m_playback, x, y, options, rect,
                         TextFromBytes(r.Data() + offString, count, charSet, dx));
    }
    return true;
}
