// How a picture part puts itself on a device: its drop shadow, the rectangle a frame shape
// needs, the direct path, and the offscreen render for transparency, masks and soft edges.
#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "images/DIBEX2.h"
#include "images/DibUtil.h"
#include "images/ShapeRender.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

constexpr double kPaintMargin = 5.0;
constexpr int kSoftEdgeMaskSide = 512;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The shadow picture: 64 x 64 pixels of 1 bit, every pixel colour 0 (black).
constexpr int kShadowSide = 64;
// 40 bytes of header, 2 table entries of 4 bytes and 64 rows of 8 bytes: 40 + 8 + 512.
constexpr size_t kShadowBytes = 560;

// Returns a block the caller owns, or null. The block arrives zeroed, so each pixel bit is 0 and
// selects the first table entry; giving the shadow its colour means changing that entry alone and
// no pixels.
HGLOBAL MakeShadowPicture(COLORREF colour) {
    HGLOBAL block = GlobalAlloc(GHND, kShadowBytes);
    const DibLock lock(block);
    if (!lock) {
        GlobalFree(block);
        return nullptr;
    }
    BITMAPINFOHEADER& h = *lock.header();
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = kShadowSide;
    h.biHeight = kShadowSide;
    h.biPlanes = 1;
    h.biBitCount = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = 512;
    h.biXPelsPerMeter = 3780;
    h.biYPelsPerMeter = 3780;
    BYTE* table = lock.bytes() + sizeof(BITMAPINFOHEADER);
    const BYTE white[4] = {255, 255, 255, 0};
    std::memcpy(table + 4, white, sizeof white);
    for (int entry = 0; entry < 2; ++entry) {
        BYTE* quad = table + 4 * entry;
        // Recolours the black entry. Entry 1 was made white just above and fails the test, so the
        // order of these two steps matters. Table entries are stored blue, green, red.
        if (quad[0] == 0 && quad[1] == 0 && quad[2] == 0) {
            quad[0] = GetBValue(colour);
            quad[1] = GetGValue(colour);
            quad[2] = GetRValue(colour);
        }
    }
    return block;
}

// The settings a mask picture is drawn with: only the placement of the picture counts.
ImageAdjustSettings MaskSettings(const ImageAdjustSettings& s) {
    // Works on a copy, so fields not reset below, among them the frame shape, size, offset and
    // angle, stay as the picture has them and the mask lands on the same pixels. Gamma is neutral
    // at 1.0, not at 0.
    ImageAdjustSettings m = s;
    m.gamma = 1.0;
    m.keyColoursOn = 0;
    m.brightness = 0;
    m.contrast = 0;
    m.fadeOn = 0;
    m.softness = 0;
    m.toningKind = 0;
    m.mosaicBlock = 0;
    return m;
}

// Lends a mask block to an image for the time of a render and takes it back unfreed.
class LentMask {
public:
    // m_image is declared before m_lent and is thus constructed by the time Attach runs. Attach
    // returns 0 on success; after a null mask or a failed attach Image() gives null and the
    // destructor detaches nothing.
    explicit LentMask(HGLOBAL mask) : m_lent(mask != nullptr && m_image.Attach(mask) == 0) {}
    ~LentMask() {
        if (m_lent) {
            m_image.Detach();
        }
    }
    LentMask(const LentMask&) = delete;
    LentMask& operator=(const LentMask&) = delete;
    CDIB* Image() { return m_lent ? &m_image : nullptr; }

private:
    CDIB m_image;
    bool m_lent;
};

// Owns a global block for the time of a render.
struct BlockHolder {
    HGLOBAL block = nullptr;
    ~BlockHolder() { GlobalFree(block); }
};

} // namespace

// Finds the rectangle the whole picture is drawn into. Without a frame shape, or with a frame size
// that is not positive, this is the frame itself. Otherwise it is enlarged, shifted by the offset
// and, for a turned part, moved so that the shape stays on the frame.
RECT CVxImageParts::GetDrawRect() const {
    DRect r{m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y};
    const ImageAdjustSettings& s = m_settings;
    if (s.frameShapeKind != 0 && s.frameWidth > 0 && s.frameHeight > 0) {
        // The shape covers frameWidth x frameHeight percent of the picture; the picture grows
        // until the shape fills the frame.
        const double w = r.right - r.left;
        const double h = r.bottom - r.top;
        // Half of the growth goes to each side. A frame from 0 to 100 with frameWidth 50 gives dx
        // = 100 / 50 * 50 / 2 = 50, so the picture spans -50 to 150 and 50 percent of it is again
        // 100.
        const double dx = w / s.frameWidth * (100 - s.frameWidth) / 2.0;
        const double dy = h / s.frameHeight * (100 - s.frameHeight) / 2.0;
        // The min and max put the edges in order when the second frame point lies left of or above
        // the first.
        r = DRect{std::min(r.left - dx, r.right + dx), std::min(r.top - dy, r.bottom + dy),
                  std::max(r.left - dx, r.right + dx), std::max(r.top - dy, r.bottom + dy)};
        // The offset is a percentage of the enlarged picture, so it is taken after the growth.
        // With a width of 200 and an offset of 10 the picture moves 20 to the left, which brings
        // the point 20 right of its centre onto the frame's centre.
        const double sx = MulDiv(static_cast<int>(r.right - r.left), s.frameOffsetX, 100);
        const double sy = MulDiv(static_cast<int>(r.bottom - r.top), s.frameOffsetY, 100);
        r = DRect{r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
        if (m_angle != 0.0) {
            DPoint centre{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
            const DPoint before = centre;
            // The shift was made in the unturned frame. Turning the picture's centre about the
            // frame's centre gives the place it has in the turned part; the rectangle is only
            // moved there, as the angle itself is passed on to the drawing calls.
            RotatePoint(Radians(m_angle), (m_points[0].x + m_points[1].x) / 2.0,
                        (m_points[0].y + m_points[1].y) / 2.0, centre);
            r = DRect{r.left + centre.x - before.x, r.top + centre.y - before.y,
                      r.right + centre.x - before.x, r.bottom + centre.y - before.y};
        }
    }
    return RECT{TruncatedEdge(r.left), TruncatedEdge(r.top), TruncatedEdge(r.right),
                TruncatedEdge(r.bottom)};
}

// Returns how far effects reach beyond the frame, and never less than the margin passed in.
double CVxImageParts::GetEffectMargin(double margin) {
    if (m_settings.lineFrameOn) {
        margin = std::max(margin, 0.6 * m_settings.lineFrameWidth);
    }
    if (m_photoLayout.shadowOn && m_pointCount > 0) {
        DRect box;
        GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
        // Both offsets are measured against the longer side. For a 200 x 100 box and an offset of
        // 10 in both directions this allows 20 each way, while DrawShadow moves the shadow by 20
        // and 10.
        const double m = std::max(box.right - box.left, box.bottom - box.top);
        margin = std::max({margin, std::abs(m * m_photoLayout.shadowOffsetX / 100.0),
                           std::abs(m * m_photoLayout.shadowOffsetY / 100.0)});
    }
    return margin;
}

// Stretches the mask to the size of rect and turns it by the angle. The caller hands over the mask
// and may use just the returned block, or null on failure. On success rect comes back with its
// origin at zero and the size of the result, which for a turned mask is that of the turned box.
HGLOBAL CVxImageParts::FitSoftEdgeMask(HGLOBAL mask, RECT& rect, double angle) {
    CDIB image;
    if (mask == nullptr || image.Attach(mask) != 0) {
        GlobalFree(mask);
        return nullptr;
    }
    const int w = std::max<int>(1, rect.right - rect.left);
    const int h = std::max<int>(1, rect.bottom - rect.top);
    if (!image.Resample(w, h)) {
        return nullptr;
    }
    rect = RECT{0, 0, w, h};
    const int degrees = RoundHalfAway(angle);
    // The mask is turned by whole degrees, so the test is repeated on the rounded value: 359.6
    // becomes 360 and takes the unturned path.
    if (angle != 0.0 && degrees % 360 != 0) {
        RECT turned = rect;
        HGLOBAL rotated = image.GetTransformed(turned, 0, degrees, FALSE, TRUE);
        if (rotated == nullptr) {
            return nullptr;
        }
        rect = RECT{0, 0, turned.right - turned.left, turned.bottom - turned.top};
        return rotated;
    }
    return image.Detach();
}

// Picks the picture and the settings that go with it as a pair: an adjusted picture goes with the
// settings recorded for it, the original with the current ones. Mixing the two would draw with
// values that do not belong to the pixels. The settings pointer leads into this part and must not
// outlive it.
CDIB* CVxImageParts::DrawnPicture(const ImageAdjustSettings*& settings) const {
    if (m_adjusted != nullptr) {
        settings = &m_appliedSettings;
        return m_adjusted;
    }
    settings = &m_settings;
    return GetDib();
}

void CVxImageParts::DrawDirect(CDC* dc, CDIB& picture, const ImageAdjustSettings& settings,
                               int printValue, BOOL fillBlack) {
    const RECT r = GetDrawRect();
    // Cuts the fraction off, so 29.9 draws as 29. DrawRendered cuts the same way, which keeps its
    // mask passes in line with the picture drawn here.
    const int angle = static_cast<int>(m_angle);
    picture.Draw(dc, r, &settings, m_flips, angle, dc->IsPrinting(), TRUE, printValue, 0, fillBlack,
                 FALSE);
    // Comes after the picture so that the line lies on top of it.
    if (settings.lineFrameOn && GetDib() != nullptr) {
        GetDib()->DrawLineFrame(dc, r, settings, m_flips, angle);
    }
}

void CVxImageParts::Draw(CDC* dc, const PartDrawOptions* options) {
    CDIB* picture = GetDib();
    if (!IsDrawnOn(*this, dc) || picture == nullptr) {
        return;
    }
    // Drawn first, so that the picture covers its own shadow.
    if (m_photoLayout.shadowOn) {
        DrawShadow(dc, options, picture);
    }
    const ImageAdjustSettings* settings = nullptr;
    CDIB* drawn = DrawnPicture(settings);
    const int printValue = options != nullptr ? options->printValue : 0;
    const bool masked = picture->GetMask().hMask != nullptr;
    // These effects need the offscreen render, which is used just for bitmap rendering; on other
    // devices the picture goes the direct way whatever its transparency or blur.
    if ((transparency != 0 || edgeBlur != 0 || m_settings.softEdge[0] != 0 || masked) &&
        IsBitmapRendering(dc)) {
        // The picture's own mask goes in through the render's mask passes.
        const RestoreOnExit<int> maskOff(drawn->m_bMaskOff);
        drawn->m_bMaskOff = 1;
        DrawRendered(dc, *drawn, *settings, printValue, nullptr);
    } else {
        // Straight onto a printer's page the picture goes through its mask, so that its clear
        // pixels leave the parts under it on the page, as the render does on screen.
        DrawDirect(dc, *drawn, *settings, printValue, FALSE);
    }
}

void CVxImageParts::DrawShadow(CDC* dc, const PartDrawOptions* options, CDIB* picture) {
    // The clone's own picture would be replaced at once by the shadow square, so it is not
    // copied; only when the square cannot be made does the clone show the part's picture.
    std::unique_ptr<CVxImageParts> clone(new (std::nothrow) CVxImageParts(*this));
    // Running out of memory here costs the shadow, and Draw goes on to the picture itself.
    if (clone == nullptr) {
        return;
    }
    // The clone is drawn by the same code as a part, so the shadow's blur takes the place of the
    // part's own edge blur.
    clone->edgeBlur = m_photoLayout.shadowBlur;
    HGLOBAL square = MakeShadowPicture(m_photoLayout.shadowColour);
    // The clone has the square only if SetDib succeeds; on failure it is still this function's to
    // free.
    if (square == nullptr || !clone->SetDib(square)) {
        GlobalFree(square);
        clone->ReleaseImages();
        CopyPicturesInto(*clone, 1);
    }
    clone->SetLocked(0);
    // Both records are changed because DrawnPicture may hand out either of them, and the line has
    // to take the shadow's colour in both cases.
    if (clone->m_settings.lineFrameOn) {
        clone->m_settings.lineFrameColour = m_photoLayout.shadowColour;
        clone->m_appliedSettings.lineFrameColour = m_photoLayout.shadowColour;
    }
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    // Offsets are percentages of the part's box, each along its own side: a box 200 wide with an
    // offset of 10 moves the shadow by 20.
    clone->MoveBy(m_photoLayout.shadowOffsetX * (box.right - box.left) / 100.0,
                  m_photoLayout.shadowOffsetY * (box.bottom - box.top) / 100.0);
    // The clone normally holds a plain square, so the original picture goes along to supply the
    // mask that gives the shadow its outline.
    clone->RenderShadow(dc, options, picture);
}

// Runs on the clone DrawShadow made, while picture belongs to the shadowed part.
void CVxImageParts::RenderShadow(CDC* dc, const PartDrawOptions* options, CDIB* picture) {
    const ImageAdjustSettings* settings = nullptr;
    CDIB* drawn = DrawnPicture(settings);
    if (drawn == nullptr) {
        return;
    }
    const RestoreOnExit<int> maskOff(drawn->m_bMaskOff);
    // Set for both branches, unlike in Draw, where the direct path leaves the mask on.
    drawn->m_bMaskOff = 1;
    const int printValue = options != nullptr ? options->printValue : 0;
    const bool masked = picture != nullptr && picture->GetMask().hMask != nullptr;
    if ((transparency != 0 || edgeBlur != 0 || masked) && IsBitmapRendering(dc)) {
        // With a mask the original picture is passed as shadowOf. Without one null is passed, and
        // DrawRendered then goes through its soft edge and cache key steps as it does for a
        // picture.
        DrawRendered(dc, *drawn, *settings, printValue, masked ? picture : nullptr);
    } else {
        DrawDirect(dc, *drawn, *settings, printValue, FALSE);
    }
}

// Sets up a ShapeRender and runs it: the painted rectangle and its buffer size come first, then
// the mask, the callback that draws each pass, the optional soft edge and the cache key. The
// callbacks capture locals by reference, so Run has to be called before this function returns.
void CVxImageParts::DrawRendered(CDC* dc, CDIB& picture, const ImageAdjustSettings& settings,
                                 int printValue, CDIB* shadowOf) {
    DPoint corners[4];
    GetPaintCorners(corners, kPaintMargin);
    const RECT paint = PaintRectOf(corners);
    ShapeRender render{*this, dc, paint, nullptr};
    // Serves to learn the buffer's size in pixels, which the mask and the soft edge are fitted to;
    // an empty one means there is nothing to paint.
    const COffscreenRender measure(dc, paint);
    if (measure.IsEmpty()) {
        return;
    }
    const int bufferWidth = measure.GetSize()[0];
    const int bufferHeight = measure.GetSize()[1];

    // The mask passes draw the picture's mask (for a shadow, the shadowed part's mask at the
    // buffer's size), placed as the picture is.
    BlockHolder resampledMask;
    HGLOBAL maskBlock = GetDib() != nullptr ? GetDib()->GetMask().hMask : nullptr;
    if (shadowOf != nullptr) {
        resampledMask.block = ResampleDib(shadowOf->GetMask().hMask, bufferWidth, bufferHeight);
        maskBlock = resampledMask.block;
    }
    // Declared after resampledMask on purpose: locals are destroyed in reverse order, so the block
    // is detached from the image before its holder frees it.
    LentMask maskImage(maskBlock);
    const ImageAdjustSettings maskSettings = MaskSettings(settings);
    const RECT r = GetDrawRect();
    const int angle = static_cast<int>(m_angle);

    render.draw = [&](CDC* band, COffscreenRender::Pass pass) {
        const bool onBlack =
            pass == COffscreenRender::kOnBlack || pass == COffscreenRender::kMaskOnBlack;
        // The two picture passes differ only in the fill, white or black; the mask passes below
        // repeat that pair with the mask in place of the picture.
        if (pass == COffscreenRender::kOnWhite || pass == COffscreenRender::kOnBlack) {
            DrawDirect(band, picture, settings, printValue, onBlack);
            return;
        }
        // Image() is not tested here, so this branch relies on maskPasses, set below, being false
        // when no mask could be lent.
        maskImage.Image()->Draw(band, r, &maskSettings, m_flips, angle, band->IsPrinting(), TRUE,
                                printValue, 0, onBlack, FALSE);
        if (settings.lineFrameOn && GetDib() != nullptr) {
            // The line is drawn in the colour of the pass, black or white. A copy carries that
            // colour, as settings refers to the part's own record.
            ImageAdjustSettings outline = settings;
            outline.lineFrameColour = onBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
            GetDib()->DrawLineFrame(band, r, outline, m_flips, angle);
        }
    };
    render.transparency = transparency;
    render.blurAmount = edgeBlur;
    render.maskPasses = maskImage.Image() != nullptr;

    // The soft edge: the vignette stretched over the frame and what the effects reach beyond
    // it, centred on the frame, scales the mask of every band.
    BlockHolder softEdge;
    RECT edge{};
    if (shadowOf == nullptr && settings.softEdge[0] != 0) {
        // Buffer pixels per unit of the paint rectangle; the max keeps an empty side from dividing
        // by zero.
        const double sx =
            static_cast<double>(bufferWidth) / std::max<LONG>(1, paint.right - paint.left);
        const double sy =
            static_cast<double>(bufferHeight) / std::max<LONG>(1, paint.bottom - paint.top);
        const int margin = static_cast<int>(GetEffectMargin(kPaintMargin));
        const int frameWidth = static_cast<int>(m_points[1].x) - static_cast<int>(m_points[0].x);
        const int frameHeight = static_cast<int>(m_points[1].y) - static_cast<int>(m_points[0].y);
        // The margin counts on both sides. A frame 100 wide with a margin of 5 and a scale of 2
        // gives (100 + 10) * 2 = 220 pixels.
        edge = RECT{0, 0, static_cast<LONG>((frameWidth + 2 * margin) * sx),
                    static_cast<LONG>((frameHeight + 2 * margin) * sy)};
        softEdge.block = FitSoftEdgeMask(
            CDIBEX2().MakeSoftEdgeMask(settings.softEdge, kSoftEdgeMaskSide, kSoftEdgeMaskSide),
            edge, m_angle);
        // If the vignette cannot be made, bandMask stays unset and the picture is rendered without
        // a soft edge.
        if (softEdge.block != nullptr) {
            // Centred on the frame's centre, which lies where the turned frame's box centre is.
            const double cx = ((m_points[0].x + m_points[1].x) / 2.0 - paint.left) * sx;
            const double cy = ((m_points[0].y + m_points[1].y) / 2.0 - paint.top) * sy;
            // Until the assignment below, edge starts at zero, so its right and bottom are the
            // mask's size after turning. With cx = 150 and a width of 220 the mask starts at 150 -
            // 110 = 40 and ends at 260.
            const LONG left = static_cast<LONG>(cx - edge.right / 2.0);
            const LONG top = static_cast<LONG>(cy - edge.bottom / 2.0);
            edge = RECT{left, top, left + edge.right, top + edge.bottom};
            render.bandMask = [&](CScreen& onWhite, CScreen& onBlack, const CScreen* reference,
                                  int row) {
                // The lower right corner is passed as the last pixel inside the mask, hence the
                // minus 1: a mask from 40 to 260 goes in as 40 to 259.
                return onBlack.MakeMaskAndApply(onWhite.GetImage(), onBlack.GetImage(),
                                                transparency, softEdge.block, edge.left, edge.top,
                                                edge.right - 1, edge.bottom - 1, row,
                                                reference) != nullptr;
            };
        }
    }
    // A shadow drawn through another picture's mask gets no key, since MakeKey records nothing of
    // that mask and a match could not tell two such shadows apart.
    if (shadowOf == nullptr) {
        render.keyMatches = [this](const CStockParam* kept) { return KeyMatches(kept); };
        render.makeKey = [this] { return MakeKey(); };
    }
    render.Run();
}

// Copies both settings records by value, so later edits of the part show up as a difference, while
// the adjusted picture is recorded by its address alone.
std::unique_ptr<CStockParam> CVxImageParts::MakeKey() const {
    auto key = std::make_unique<CStockParamImageParts>();
    key->item = m_item;
    key->settings = m_settings;
    key->applied = m_appliedSettings;
    key->adjusted = m_adjusted;
    return key;
}

bool CVxImageParts::KeyMatches(const CStockParam* kept) const {
    const auto* key = dynamic_cast<const CStockParamImageParts*>(kept);
    // A null key or one of another kind fails the cast and counts as no match. The cheap
    // comparisons stand before the two records of 12264 bytes each.
    return key != nullptr && key->item == m_item && key->adjusted == m_adjusted &&
           key->settings == m_settings && key->applied == m_appliedSettings;
}

// Returns the kept render when size and key both fit, else null. The screen still belongs to
// drawImage.
CScreen* CVxImageParts::FindCachedRender(int width, int height) {
    if (!drawImage.Matches(*this, width, height,
                           [this](const CStockParam* kept) { return KeyMatches(kept); })) {
        return nullptr;
    }
    return drawImage.GetImage();
}

int CVxImageParts::StoreRenderCache(const CScreen& render, int width, int height) {
    // Stores the key made from the part's present state, so call this before anything MakeKey
    // records is changed, or the render would be filed under settings it was not drawn with.
    return drawImage.StoreRender(render, *this, width, height, MakeKey()) ? 1 : 0;
}
