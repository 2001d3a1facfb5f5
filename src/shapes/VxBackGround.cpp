/*
 * Holds, stores and paints a cell background built from two flat blocks, one for the fill and one
 * for the frame. Painting turns a block into a FillAttr for a CVxFDC, or draws a picture where the
 * block's kind is 3. RebuildAdjusted derives a processed copy from the untouched picture and
 * m_adjust, and DrawPicture prefers that copy while it exists. Draw and DrawPreviewInto both end
 * in DrawBackground, which paints the fill first and the frame ring over it. The pictures and the
 * processed copy are held by use count, so a member lets go of its old one before it takes
 * another.
 */
#include "shapes/VxBackGround.h"

#include "engine/PartKindServices.h"
#include "engine/VxFDC.h"
#include "images/DIB.h"
#include "images/KeyColourMapping.h"
#include "images/OutputGammaSource.h"
#include "images/ShapeRender.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxBackGround, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// The whole block is zeroed, padding included, because its raw bytes go into files and into
// Snapshot keys. The gradient left behind runs from white at 0 to black at 100.
void ResetFillBlock(BackgroundFillBlock& b) {
    std::memset(&b, 0, sizeof b);
    b.colour = 0xFFFFFF;
    b.stopCount = 2;
    b.positions[1] = 100;
    b.stopColours[0] = 0xFFFFFF;
    b.multiplier = 1;
}

// Leaves a black line one unit wide, with white as the second colour and the same white to black
// gradient as the fill block.
void ResetFrameBlock(BackgroundFrameBlock& b) {
    std::memset(&b, 0, sizeof b);
    b.width = 1;
    b.colour2 = 0xFFFFFF;
    b.stopCount = 2;
    b.positions[1] = 100;
    b.stopColours[0] = 0xFFFFFF;
    b.multiplier = 1;
}

// The gradient of either block as the drawing context takes it.
template <class Block>
GradientAttr GradientOf(const Block& b, int resolution) {
    GradientAttr g;
    g.kind = b.gradientKind;
    g.resolution = resolution;
    // The block counts its rotation the other way round from GradientAttr: a stored 30 is handed
    // on as -30.
    g.angle = -b.rotation;
    g.centre = DPoint{b.offsetX, b.offsetY};
    // The count can come straight from a file, while the arrays hold eight stops and a gradient
    // needs two. A stored 0 becomes 2 and a stored 12 becomes 8.
    g.stopCount = std::clamp<int>(b.stopCount, 2, 8);
    for (int i = 0; i < 8; ++i) {
        g.positions[i] = b.positions[i];
        g.colours[i] = b.stopColours[i];
    }
    g.waveFlags = b.flagWord;
    g.parameterA = b.parameterA;
    g.parameterB = b.parameterB;
    g.repeat = b.multiplier;
    return g;
}

// The block kinds 0 to 3 become the fill types 1 to 4; an unknown kind falls back to the plain
// colour.
FillAttr FillOf(const BackgroundFillBlock& b, int resolution) {
    FillAttr f;
    switch (b.kind) {
    case 1:
        f.type = 2;
        f.pattern = b.hatch > 5 ? 0 : b.hatch;
        f.colour1 = b.colour;
        f.colour2 = b.colour2;
        break;
    case 2:
        f.type = 3;
        f.gradient = GradientOf(b, resolution);
        break;
    case 3:
        f.type = 4;
        break;
    default:
        f.type = 1;
        f.colour1 = b.colour;
        break;
    }
    return f;
}

FillAttr FillOf(const BackgroundFrameBlock& b, int resolution) {
    FillAttr f;
    switch (b.kind) {
    case 1:
        f.type = 2;
        f.pattern = b.hatch > 5 ? 0 : b.hatch;
        // The frame keeps a hatch's colours the other way round: its ground second.
        f.colour1 = b.colour2;
        f.colour2 = b.colour;
        break;
    case 2:
        f.type = 3;
        f.gradient = GradientOf(b, resolution);
        break;
    case 3:
        f.type = 4;
        break;
    default:
        f.type = 1;
        f.colour1 = b.colour;
        break;
    }
    return f;
}

// Tells whether a processed copy is needed at all. Placement settings such as frameWidth and
// frameAngle do not count, because DrawPicture applies them while drawing and leaves the pixels
// alone.
bool IsNeutral(const ImageAdjustSettings& s) {
    return s.fadeOn == 0 && s.contrast == 0 && s.brightness == 0 && s.softness == 0 &&
           s.toningKind == 0 && s.mosaicBlock == 0 && s.keyColoursOn == 0 && s.gamma == 1.0;
}

ImageAdjustSettings FreshAdjustments() {
    ImageAdjustSettings s;
    s.toneCurveOn = 0;
    return s;
}

// Moves the block as raw bytes, so its size and field order are the file format; the size checks
// in the header guard both. A short read throws, since all that follows in the archive would
// otherwise be read from the wrong place.
template <class Block>
void SerializeBlock(CArchive& ar, Block& block) {
    if (ar.IsStoring()) {
        ar.Write(&block, static_cast<UINT>(sizeof block));
    } else if (ar.Read(&block, sizeof block) != sizeof block) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

// Clip regions are measured in device units, so the corners are mapped first. A mapping with a
// flipped axis swaps them, and the minimum and maximum put them back in order.
RECT ToDevice(CDC* dc, RECT r) {
    POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
    dc->LPtoDP(p, 2);
    return RECT{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x),
                std::max(p[0].y, p[1].y)};
}

// Shapes 1 and 3 give an ellipse, 7 a rounded rectangle and other values a plain one. The rounding
// ellipse measures a fifth of each side: 40 by 20 for a rectangle of 200 by 100.
bool MakeShapeRegion(CRgn& rgn, const RECT& r, int shape) {
    if (shape == 1 || shape == 3) {
        return rgn.CreateEllipticRgn(r.left, r.top, r.right, r.bottom) != 0;
    }
    if (shape == 7) {
        return rgn.CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, (r.right - r.left) / 5,
                                      (r.bottom - r.top) / 5) != 0;
    }
    return rgn.CreateRectRgn(r.left, r.top, r.right, r.bottom) != 0;
}

} // namespace

CVxBackGround::CVxBackGround() {
    ResetAttributes();
    m_backupAdjust = m_adjust;
}

CVxBackGround::~CVxBackGround() {
    ReleasePictures();
}

// Leaves the pictures and the processed copy alone; loading code calls ReleasePictures first so
// that none of them outlives the settings it belonged to.
void CVxBackGround::ResetAttributes() {
    ResetFillBlock(m_fillBlock);
    ResetFrameBlock(m_frameBlock);
    m_adjust = FreshAdjustments();
    m_frameOn = 0;
    m_edgeShape = 3;
    m_fitMode = 3;
}

void CVxBackGround::ReleaseAdjusted() {
    ReleaseDib(m_adjusted);
}

void CVxBackGround::ReleasePictures() {
    ReleasePicture(m_picture);
    ReleasePicture(m_framePicture);
    ReleaseAdjusted();
}

// The corners may come in either order, as DrawBackground sorts them before use.
void CVxBackGround::SetRect(double left, double top, double right, double bottom) {
    const DPoint pts[2] = {{left, top}, {right, bottom}};
    SetPoints(pts, 2);
    UpdateDrawPoints();
}

int CVxBackGround::LoadImageFile(const char* path, int* photoCdResolution, int* photoCdFormat) {
    ReleasePictures();
    ResetAttributes();
    HoldPicture(m_picture, new CVxImageItem);
    if (!m_picture->LoadFile(path, photoCdResolution, photoCdFormat)) {
        return 0;
    }
    // The kind turns to picture only after a successful load, so a failed one leaves the plain
    // white background that ResetAttributes set up.
    m_fillBlock.kind = 3;
    RebuildAdjusted();
    return 1;
}

// Swaps the picture alone: the adjustments, the frame and the other fill fields stay, unlike in
// LoadImageFile. A null item is refused before anything is released.
int CVxBackGround::SetImageItem(CVxImageItem* item) {
    if (item == nullptr) {
        return 0;
    }
    ReleasePicture(m_picture);
    ReleaseAdjusted();
    HoldPicture(m_picture, item);
    m_fillBlock.kind = 3;
    RebuildAdjusted();
    return 1;
}

// Until AttachDib accepts the block the new item belongs to the local pointer and goes away with
// it on refusal. The release then passes it to SetImageItem, which cannot refuse it because it is
// not null.
int CVxBackGround::SetImageFromSelection(HGLOBAL dib, const DibMaskBlock* mask) {
    auto item = std::make_unique<CVxImageItem>();
    if (dib == nullptr || !item->AttachDib(dib, mask)) {
        return 0;
    }
    return SetImageItem(item.release());
}

// The order of the fields is the file format, the same for both directions. When loading, the old
// pictures are released before their members are overwritten.
void CVxBackGround::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (!ar.IsStoring()) {
        ReleasePictures();
        ResetAttributes();
    }
    SerializeBlock(ar, m_fillBlock);
    if (ar.IsStoring()) {
        WriteImageAdjustSettings(ar, m_adjust);
    } else {
        ReadImageAdjustSettings(ar, m_adjust, GetHeldFileVersion());
    }
    // The block has to come before its picture, as the kind just read decides whether a picture is
    // expected. The 4 is the fill type that FillOf gives to kind 3.
    SerializeFillPicture(ar, m_fillBlock.kind == 3 ? 4 : 0, m_picture);
    SerializeBlock(ar, m_frameBlock);
    SerializeFillPicture(ar, m_frameBlock.kind == 3 ? 4 : 0, m_framePicture);
    if (ar.IsStoring()) {
        ar << m_frameOn << m_edgeShape << m_fitMode;
    } else {
        ar >> m_frameOn >> m_edgeShape >> m_fitMode;
        // The processed copy is not stored, so it is made anew once the picture and its settings
        // are both in.
        RebuildAdjusted();
    }
}

CVxParts* CVxBackGround::Clone(int share) const {
    auto* copy = new CVxBackGround;
    copy->CopyConstruct(*this);
    copy->m_angle = m_angle;
    copy->m_flips = m_flips;
    copy->UpdateDrawPoints();
    copy->m_fillBlock = m_fillBlock;
    copy->m_frameBlock = m_frameBlock;
    copy->m_adjust = m_adjust;
    copy->m_backupAdjust = m_adjust;
    copy->m_cutOut = m_cutOut;
    copy->m_frameOn = m_frameOn;
    copy->m_edgeShape = m_edgeShape;
    copy->m_fitMode = m_fitMode;
    copy->m_picture = PictureForCopy(m_picture, share);
    copy->m_framePicture = PictureForCopy(m_framePicture, share);
    if (m_adjusted != nullptr) {
        // A shared copy points to the same processed picture and adds one to its use count. A
        // separate copy starts its own count at 1; if cloning yields null, the next DrawBackground
        // can still build the picture from the settings.
        if (share) {
            copy->m_adjusted = m_adjusted;
            ++m_adjusted->m_nUseCount;
        } else {
            copy->m_adjusted = m_adjusted->Clone();
            if (copy->m_adjusted != nullptr) {
                copy->m_adjusted->m_nUseCount = 1;
            }
        }
    }
    return copy;
}

// Starts from the untouched picture every time, so repeated calls do not pile effects upon
// effects. With neutral settings, or when the pixels cannot be copied, m_adjusted stays null and
// DrawPicture uses the original.
void CVxBackGround::RebuildAdjusted() {
    if (m_picture == nullptr || m_picture->GetImage() == nullptr) {
        return;
    }
    ReleaseAdjusted();
    if (IsNeutral(m_adjust)) {
        return;
    }
    CDIB* source = m_picture->GetImage();
    auto* copy = new CDIB;
    if (!copy->CopyFrom(*source)) {
        delete copy;
        return;
    }
    // The steps below work on a second record, so m_adjust, which is what gets stored, keeps its
    // values. DrawPicture reads this second record together with the processed copy.
    m_backupAdjust = m_adjust;
    ImageAdjustSettings& s = m_backupAdjust;
    const POINT(*curves)[4] = s.toneCurve;
    AdjustKeyColours(*source, s);
    copy->AdjustColors(s.contrast, s.brightness, s.gamma, s.fadeOn, s.fadeStrength, s.toneCurveOn,
                       curves);
    // Softness has three strengths: 1 to 49 gives 0.5, 50 to 74 gives 1.0, and from 75 on 5.0. A
    // softness of 60 therefore calls SoftFocus(1.0).
    if (s.softness >= 75) {
        copy->SoftFocus(5.0);
    } else if (s.softness >= 50) {
        copy->SoftFocus(1.0);
    } else if (s.softness >= 1) {
        copy->SoftFocus(0.5);
    }
    // Toning and then mosaic work on the pixels the earlier steps left, so changing the order
    // changes the picture.
    if (s.toningKind != 0) {
        copy->Colorize(GetRValue(s.toningColour), GetGValue(s.toningColour),
                       GetBValue(s.toningColour));
    }
    if (s.mosaicBlock > 0) {
        copy->Mosaic(s.mosaicBlock);
    }
    copy->m_nUseCount = 1;
    m_adjusted = copy;
}

// The two blocks are taken byte by byte, so a padding byte that is not zero would make the keys of
// equal backgrounds differ.
std::unique_ptr<CStockParamBackgroundParts> CVxBackGround::Snapshot() const {
    auto key = std::make_unique<CStockParamBackgroundParts>();
    const auto* fill = reinterpret_cast<const BYTE*>(&m_fillBlock);
    key->fill.assign(fill, fill + sizeof m_fillBlock);
    const auto* adjust = reinterpret_cast<const BYTE*>(&m_adjust);
    key->adjustments.assign(adjust, adjust + sizeof m_adjust);
    key->picture = m_picture;
    const auto* frame = reinterpret_cast<const BYTE*>(&m_frameBlock);
    key->frame.assign(frame, frame + sizeof m_frameBlock);
    key->framePicture = m_framePicture;
    key->frameOn = m_frameOn;
    key->edgeShape = m_edgeShape;
    return key;
}

// Without tiling n is 1 and the single tile is the whole area. Adding 0.99 rounds the tile size up
// so that no strip stays bare: a width of 100 in 6 columns gives 17 each, 102 in all, and the
// excess runs over the right edge.
std::vector<RECT> CVxBackGround::TileRects(const RECT& area, const BackgroundFillBlock& fill) {
    int n = 1;
    if (fill.tiled != 0) {
        n = fill.tilesPerRow == 1 ? 4 : fill.tilesPerRow == 2 ? 6 : 2;
    }
    const int w = static_cast<int>((area.right - area.left) / static_cast<double>(n) + 0.99);
    const int h = static_cast<int>((area.bottom - area.top) / static_cast<double>(n) + 0.99);
    std::vector<RECT> tiles;
    for (int row = 0; row < n; ++row) {
        // Odd rows start half a tile further left and get one more column to close the gap on the
        // right. With tiles 17 wide such a row starts at -8 and its seven tiles reach 111, past
        // the 100 to be covered.
        const bool shifted = fill.brickOffset != 0 && (row % 2) == 1;
        const int left = area.left - (shifted ? w / 2 : 0);
        const int columns = n + (shifted ? 1 : 0);
        const int top = area.top + row * h;
        for (int col = 0; col < columns; ++col) {
            tiles.push_back(RECT{left + col * w, top, left + (col + 1) * w, top + h});
        }
    }
    return tiles;
}

void CVxBackGround::Draw(CDC* dc, CVxEventDefine* env, int frameShape, int margin) {
    if (IsVisible()) {
        DrawBackground(dc, env, nullptr, frameShape, margin);
    }
}

void CVxBackGround::DrawBackground(CDC* dc, CVxEventDefine* /*env*/, const RECT* clip,
                                   int frameShape, int margin) {
    // The settings are public members and may have changed since the last drawing, so the
    // processed copy is renewed here first.
    RebuildAdjusted();
    RECT area{};
    // A given clip replaces the part's own rectangle and ignores the margin, and its height sets
    // the gradient resolution: 100 for a clip 100 high. Otherwise the resolution is 256, and with
    // fewer than two points the area stays empty.
    int resolution = 256;
    if (clip != nullptr) {
        area = *clip;
        resolution = std::abs(clip->bottom - clip->top);
    } else if (m_pointCount >= 2) {
        const DPoint* p = m_points.get();
        area = RECT{static_cast<LONG>(std::min(p[0].x, p[1].x)) - margin,
                    static_cast<LONG>(std::min(p[0].y, p[1].y)) - margin,
                    static_cast<LONG>(std::max(p[0].x, p[1].x)) + margin,
                    static_cast<LONG>(std::max(p[0].y, p[1].y)) + margin};
    }
    const BOOL printing = dc->IsPrinting() && clip == nullptr;
    const std::vector<RECT> tiles = TileRects(area, m_fillBlock);
    switch (m_fillBlock.kind) {
    case 2: {
        if (GetUserProfile().GetProfileInt("Config", "PrintResolution", 0) == 1) {
            resolution *= 2;
        }
        const FillAttr fill = FillOf(m_fillBlock, resolution);
        CVxFDC fdc(dc->GetSafeHdc());
        // The drawing context works out the colours between the stops, so it gets the gamma
        // itself; the plain colours further down are corrected before they are handed over.
        fdc.m_gamma = dc->IsPrinting() ? OutputGammaSource::Current() : 1.0;
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        for (const RECT& t : tiles) {
            // One unit more to the right and below makes neighbouring tiles overlap, so no seam
            // shows between them.
            fdc.DrawRotatedRect(t.left, t.top, t.right + 1, t.bottom + 1, 0.0,
                                DPoint{(t.left + t.right) / 2.0, (t.top + t.bottom) / 2.0});
        }
        break;
    }
    case 3:
        DrawPicture(dc, area, tiles, printing);
        break;
    default: {
        // The gamma goes into a local copy of the attributes, which keeps repeated printing from
        // darkening or lightening the stored block.
        FillAttr fill = FillOf(m_fillBlock, resolution);
        if (dc->IsPrinting()) {
            fill.colour1 = ApplyOutputGamma(fill.colour1);
            fill.colour2 = ApplyOutputGamma(fill.colour2);
        }
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        fdc.DrawRotatedRect(area.left, area.top, area.right, area.bottom, 0.0,
                            DPoint{(area.left + area.right) / 2.0, (area.top + area.bottom) / 2.0});
        break;
    }
    }
    if (m_frameOn) {
        DrawFrame(dc, area, clip, frameShape, dc->IsPrinting());
    }
}

void CVxBackGround::DrawPreview(CDC* dc, const RECT& rect, int frameShape) {
    dc->FillSolidRect(&rect, RGB(255, 255, 255));
    // Whole-number division: a side of 200 is inset by 20, a side shorter than 10 not at all.
    const LONG dx = (rect.right - rect.left) / 10;
    const LONG dy = (rect.bottom - rect.top) / 10;
    const RECT inner{rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&inner);
    // The clip is set on the caller's context, so it has to be undone on both ways out.
    try {
        DrawPreviewInto(dc, inner, frameShape);
    } catch (...) {
        dc->RestoreDC(saved);
        throw;
    }
    dc->RestoreDC(saved);
}

void CVxBackGround::DrawPreviewInto(CDC* dc, const RECT& target, int frameShape) {
    const RestoreOnExit<int> mark(m_previewScale);
    m_previewScale = 1;
    // Passing the target as the clip is what makes this a preview: it replaces the part's
    // rectangle, and DrawFrame scales its line because of it.
    DrawBackground(dc, nullptr, &target, frameShape, 0);
}

void CVxBackGround::DrawPicture(CDC* dc, const RECT& area, const std::vector<RECT>& tiles,
                                BOOL /*printing*/) {
    // Picture and settings go in pairs: the processed copy with the record it was made from, the
    // original with m_adjust.
    CDIB* image = m_adjusted;
    const ImageAdjustSettings* settings = &m_backupAdjust;
    if (image == nullptr) {
        image = m_picture != nullptr ? m_picture->GetImage() : nullptr;
        settings = &m_adjust;
    }
    // The sizes serve as divisors below, so an empty picture ends the drawing here.
    if (image == nullptr || image->IsEmpty() || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        return;
    }
    const int aw = area.right - area.left;
    const int ah = area.bottom - area.top;
    const bool simple = m_fitMode != 3 && m_fillBlock.tiled == 0 && settings->frameShapeKind == 0 &&
                        settings->frameWidth == 100 && settings->frameHeight == 100 &&
                        settings->frameOffsetX == 0 && settings->frameOffsetY == 0;
    if (simple) {
        RECT r = area;
        // Mode 0 fills the height and mode 1 the width, both keeping the proportions; other modes
        // stretch to the area. A square picture in an area of 200 by 100 becomes 100 by 100 in
        // mode 0, and 200 by 200 in mode 1, where the clip cuts off 50 above and below.
        if (m_fitMode == 0) {
            const int w = MulDiv(ah, image->GetWidth(), image->GetHeight());
            r.left = area.left + (aw - w) / 2;
            r.right = r.left + w;
        } else if (m_fitMode == 1) {
            const int h = MulDiv(aw, image->GetHeight(), image->GetWidth());
            r.top = area.top + (ah - h) / 2;
            r.bottom = r.top + h;
        }
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(area.left, area.top, area.right, area.bottom);
        image->Draw(dc, r, settings, 0, 0, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        dc->RestoreDC(saved);
        return;
    }
    const double aspect = static_cast<double>(image->GetWidth()) / image->GetHeight();
    // A zero percentage counts as 100, which also keeps it from becoming a divisor in MulDiv.
    const int fw = settings->frameWidth != 0 ? settings->frameWidth : 100;
    const int fh = settings->frameHeight != 0 ? settings->frameHeight : 100;
    for (const RECT& t : tiles) {
        // The percentages say how much of the picture the tile shows, so smaller ones enlarge it:
        // 50 in a tile of 100 allows a box of 200. The box then shrinks on one side to the
        // picture's proportions; at an aspect of 2 it ends as 200 by 100.
        int bw = MulDiv(t.right - t.left, 100, fw);
        int bh = MulDiv(t.bottom - t.top, 100, fh);
        if (bw > bh * aspect) {
            bw = static_cast<int>(bh * aspect);
        } else {
            bh = static_cast<int>(bw / aspect);
        }
        // The box is centred on the tile, then moved by a percentage of its own size: for a box
        // 200 wide, an offset of 10 moves it 20 to the left.
        const int left = (t.left + t.right - bw) / 2 - bw * settings->frameOffsetX / 100;
        const int top = (t.top + t.bottom - bh) / 2 - bh * settings->frameOffsetY / 100;
        const RECT box{left, top, left + bw, top + bh};
        const int angle = static_cast<int>(settings->frameAngle) % 360;
        const int saved = dc->SaveDC();
        // An enlarged or turned box can reach beyond its tile; the clip keeps it off the
        // neighbours.
        dc->IntersectClipRect(t.left, t.top, t.right, t.bottom);
        image->Draw(dc, box, settings, 0, angle, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        dc->RestoreDC(saved);
    }
}

void CVxBackGround::DrawFrame(CDC* dc, const RECT& area, const RECT* clip, int frameShape,
                              BOOL printing) {
    int w = m_frameBlock.width;
    if (clip != nullptr) {
        // Adding 9 first keeps a width of 1 visible. A width of 11 gives 4 with the preview mark
        // set and 2 without.
        w = m_previewScale ? (w + 9) / 5 : (w + 9) / 10;
    }
    if (w <= 0) {
        return;
    }
    RECT outer = area;
    if (printing) {
        // The printed ring moves out by 2 on each side. The inner edge is derived from this outer
        // one, so the ring keeps its width.
        outer = RECT{outer.left - 2, outer.top - 2, outer.right + 2, outer.bottom + 2};
    }
    const RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    CRgn outside;
    CRgn inside;
    CRgn ring;
    // The ring is what lies in the outer shape but not in the inner one. CombineRgn needs a target
    // region that exists already, hence the empty rectangle. A result that is not a complex region
    // draws nothing.
    if (!MakeShapeRegion(outside, ToDevice(dc, outer), frameShape) ||
        !MakeShapeRegion(inside, ToDevice(dc, inner), frameShape) ||
        !ring.CreateRectRgn(0, 0, 0, 0) ||
        ring.CombineRgn(&outside, &inside, RGN_XOR) != COMPLEXREGION) {
        return;
    }
    const int saved = dc->SaveDC();
    // The ring is intersected with the current clip, so the limits set by a caller such as
    // DrawPreview still hold. The painting below covers the whole outer rectangle and relies on
    // this clip to leave the middle free.
    dc->SelectClipRgn(&ring, RGN_AND);
    FillAttr fill = FillOf(m_frameBlock, 256);
    if (m_frameBlock.kind == 3 && m_framePicture != nullptr &&
        m_framePicture->GetImage() != nullptr) {
        m_framePicture->GetImage()->Draw(dc, outer, nullptr, 0, 0, FALSE, FALSE, FALSE, 0, FALSE,
                                         FALSE);
    } else {
        if (dc->IsPrinting()) {
            fill.colour1 = ApplyOutputGamma(fill.colour1);
            fill.colour2 = ApplyOutputGamma(fill.colour2);
        }
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        fdc.DrawRotatedRect(
            outer.left, outer.top, outer.right, outer.bottom, 0.0,
            DPoint{(outer.left + outer.right) / 2.0, (outer.top + outer.bottom) / 2.0});
    }
    dc->RestoreDC(saved);
}
