/*
 * Keeps a picture in a frame next to a second, derived copy that carries the user's adjustments.
 * The loading, replacing and parameter-setting methods and reading from an archive change the
 * inputs first and then call UpdateAdjustedImage, which builds the derived copy from the source or
 * drops it when nothing alters the pixels. Source item, fill item and derived copy are held under
 * use counts, so clones can share them. Whatever changes the settings or the fill without such a
 * call, as ResetFill does, leaves the derived copy out of date until the caller makes one.
 */
#include "images/VxImageParts.h"

#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/VxFDC.h"
#include "images/DibUtil.h"
#include "images/FrameFit.h"
#include "images/KeyColourMapping.h"
#include "images/ShapeRender.h"
#include "images/SharedPicture.h"
#include "images/UnreadablePicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

IMPLEMENT_SERIAL(CVxImageParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// The file versions whose picture parts carry the fill block.
bool CarriesFillBlock(int version) {
    // Exact versions, not a lower limit: a file of version 0x300 has no fill block although 0x210
    // has one. Serialize must not try to read the block for the others, since it would take the
    // bytes that follow for a fill.
    return version == 0x210 || version == 0x310 || version == 0x510;
}

// Only the tone curve, which is on by default, and the frame part's fill make an adjusted copy
// of a picture whose settings are otherwise untouched.
bool IsNeutral(const ImageAdjustSettings& s) {
    // Gamma is compared exactly, so 1.0 counts as untouched and 1.01 already asks for an adjusted
    // copy.
    return s.fadeOn == 0 && s.contrast == 0 && s.brightness == 0 && s.softness == 0 &&
           s.toningKind == 0 && s.mosaicBlock == 0 && s.gamma == 1.0 && s.filterKind == 0 &&
           s.toneCurveOn == 0;
}

// The settings leave the colours as they are and only the effect changes the pixels.
bool EffectAloneChangesPixels(const CDIB& picture, const ImageAdjustSettings& s) {
    // AdjustLeavesPixels decides for this very picture whether contrast, brightness, gamma, fade
    // and tone curve would change anything, so settings that are switched on but have no effect
    // still qualify. Softness, toning and mosaic have no such test and must be off.
    return s.filterKind != 0 && s.softness == 0 && s.toningKind == 0 && s.mosaicBlock == 0 &&
           picture.AdjustLeavesPixels(s.contrast, s.brightness, s.gamma, s.fadeOn, s.fadeStrength,
                                      s.toneCurveOn, s.toneCurve);
}

// Steps, not a smooth scale: 49 gives 0.5, 50 and 74 give 1.0, and 75 gives 5.0. The caller asks
// only for a softness above 0, so there is no step for none.
double SoftFocusVariance(int softness) {
    if (softness >= 75) {
        return 5.0;
    }
    return softness >= 50 ? 1.0 : 0.5;
}

} // namespace

CVxImageParts::CVxImageParts() {
    m_appliedSettings = m_settings;
    ResetFill(0);
    m_photoLayout.shadowOffsetX = 10;
    m_photoLayout.shadowOffsetY = 10;
    m_photoLayout.shadowBlur = 5;
}

// The picture pointers are left out of the list and start as null from their declarations.
// Destroying a copy that Clone never filled therefore releases nothing of the original's.
CVxImageParts::CVxImageParts(const CVxImageParts& other)
    : CVxRectParts(other), m_settings(other.m_settings), m_appliedSettings(other.m_appliedSettings),
      m_photoLayout(other.m_photoLayout), m_fillBlock(other.m_fillBlock) {}

CVxImageParts::~CVxImageParts() {
    ReleaseImages();
}

void CVxImageParts::ReleaseAdjusted() {
    ReleaseDib(m_adjusted);
}

void CVxImageParts::ReleaseImages() {
    ReleaseAdjusted();
    ReleasePicture(m_item);
    ReleasePicture(m_fillImage);
}

// The old pictures are gone before the new one is read, so a load that fails afterwards can't
// bring them back. The part is then left holding the new item.
void CVxImageParts::NewItem() {
    ReleaseImages();
    // The kept render names its picture by address, and the new item may well be allocated where
    // the old one was: without this a replaced picture could show the old one.
    drawImage.ClearRenderCache();
    HoldPicture(m_item, new CVxImageItem);
}

// Any nonzero recolour is stored as flag 1. The type is set last because DefaultAttributeRecords
// fills the whole fill record and would overwrite it.
void CVxImageParts::ResetFill(int recolour) {
    m_fillBlock = ImageFillBlock{};
    m_fillBlock.flags = recolour ? 1 : 0;
    DefaultAttributeRecords(nullptr, nullptr, &m_fillBlock.fill);
    ReleasePicture(m_fillImage);
    if (recolour) {
        m_fillBlock.fill.type = 1;
    }
}

int CVxImageParts::LoadFile(const char* path, const int* photoCdResolution,
                            const int* photoCdFormat) {
    NewItem();
    if (!m_item->LoadFile(path, photoCdResolution, photoCdFormat)) {
        ReportUnreadablePicture();
        return 0;
    }
    UpdateAdjustedImage();
    return 1;
}

int CVxImageParts::SetDib(HGLOBAL hDib, const DibMaskBlock* mask) {
    // Tested before NewItem, so a null handle leaves the current picture in place, while a DIB
    // that fails to attach has already cost the part its old one.
    if (hDib == nullptr) {
        return 0;
    }
    NewItem();
    if (!m_item->AttachDib(hDib, mask)) {
        return 0;
    }
    UpdateAdjustedImage();
    return 1;
}

int CVxImageParts::SetPngBytes(const BYTE* bytes, size_t size) {
    NewItem();
    if (!m_item->LoadPngBytes(bytes, size)) {
        return 0;
    }
    UpdateAdjustedImage();
    return 1;
}

CDIB* CVxImageParts::GetDib() const {
    return m_item != nullptr ? m_item->GetImage() : nullptr;
}

int CVxImageParts::CopyImageFrom(const CVxImageParts& other) {
    if (other.GetDib() == nullptr) {
        return 0;
    }
    // The two parts may have different numbers of points; taking the smaller count keeps the copy
    // inside both arrays. With 2 points here and 4 there, the first 2 are taken over.
    const int count = std::min(m_pointCount, other.m_pointCount);
    std::copy(other.m_points.get(), other.m_points.get() + count, m_points.get());
    transparency = other.transparency;
    edgeBlur = other.edgeBlur;
    m_angle = other.m_angle;
    m_flips = other.m_flips;
    // Has to follow the changes to points, angle and flips, which the draw points would otherwise
    // not reflect.
    UpdateDrawPoints();
    parentGroup = nullptr;
    ownerList = nullptr;
    ReleaseAdjusted();
    ReleasePicture(m_item);
    HoldPicture(m_item, other.m_item->Clone());
    m_settings = other.m_settings;
    m_appliedSettings = other.m_appliedSettings;
    // Cleared before the rebuild, so that a picture whose other settings are untouched doesn't get
    // an adjusted copy merely for the curve. The part's own fill block is not taken from the other
    // part and still counts in the rebuild.
    m_settings.toneCurveOn = 0;
    UpdateAdjustedImage();
    return 1;
}

int CVxImageParts::TakePictureFrom(const CVxImageParts& other) {
    if (other.m_item == nullptr || other.GetDib() == nullptr) {
        return 0;
    }
    // The copy is made before anything is released. A failed clone therefore leaves the part as it
    // was, and passing the part itself as other works too.
    CVxImageItem* copy = other.m_item->Clone();
    if (copy == nullptr) {
        return 0;
    }
    ReleaseAdjusted();
    ReleasePicture(m_item);
    HoldPicture(m_item, copy);
    UpdateAdjustedImage();
    return 1;
}

namespace {

// A pattern fill painted as the part's other fills paint it (hatch lines of the second colour
// on a ground of the first) into a new 24-bit picture; null when no bitmap can be had.
HGLOBAL PaintPatternBitmap(const FillAttr& fill, int width, int height) {
    CDC display;
    CDC memory;
    CBitmap bitmap;
    if (!display.CreateDC("DISPLAY", nullptr, nullptr, nullptr) ||
        !memory.CreateCompatibleDC(&display) ||
        !bitmap.CreateCompatibleBitmap(&display, width, height)) {
        return nullptr;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.PatBlt(0, 0, width, height, WHITENESS);
    {
        CVxFDC fdc(memory.GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        // One unit beyond every edge: a shape drawn without a pen leaves its right and bottom
        // edges unpainted.
        const double w = width + 1.0;
        const double h = height + 1.0;
        const DPoint corners[4] = {{-1.0, -1.0}, {w, -1.0}, {w, h}, {-1.0, h}};
        fdc.FillPolygon(corners, 4, DRect{-1.0, -1.0, w, h}, 0.0,
                        DPoint{width / 2.0, height / 2.0});
    }
    HGLOBAL block = AllocDib(width, height, 24);
    // Stays 0 when the block can't be allocated or locked, so the one comparison with height below
    // catches those cases as well as an incomplete read. It relies on height being at least 1,
    // which MakeFillImage checks.
    int lines = 0;
    if (block != nullptr) {
        DibLock lock(block);
        if (lock) {
            lines = ::GetDIBits(memory.GetSafeHdc(), static_cast<HBITMAP>(bitmap), 0,
                                static_cast<UINT>(height), DibBits(lock.header()),
                                reinterpret_cast<BITMAPINFO*>(lock.header()), DIB_RGB_COLORS);
        }
    }
    // GDI doesn't delete a bitmap that is still selected into a device context, and bitmap is
    // destroyed before memory when the function ends.
    memory.SelectObject(old);
    if (lines != height) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

} // namespace

// Type 2 is painted as a pattern and every other type goes to the gradient code, so callers sort
// out solid, picture and transparent fills beforehand. The caller owns the returned picture.
CDIB* CVxImageParts::MakeFillImage(const FillAttr& fill, int width, int height) {
    if (width < 1 || height < 1) {
        return nullptr;
    }
    HGLOBAL block = nullptr;
    if (fill.type == 2) {
        block = PaintPatternBitmap(fill, width, height);
    } else {
        CDC display;
        if (!display.CreateCompatibleDC(nullptr)) {
            return nullptr;
        }
        CVxFDC fdc(display.GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        const DRect box{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
        block = fdc.MakeGradientBitmap(box, box, 0.0, DPoint{width / 2.0, height / 2.0});
    }
    if (block == nullptr) {
        return nullptr;
    }
    auto* image = new (std::nothrow) CDIB;
    // Attach returns 0 on success, and from then on the picture owns the block. Until that point
    // it belongs to this function, which is why the failure branch frees both.
    if (image == nullptr || image->Attach(block) != 0) {
        delete image;
        GlobalFree(block);
        return nullptr;
    }
    return image;
}

// Changes picture in place, so it must be given a copy and not the source. Solid fills replace
// colours directly; the others first build a picture of the fill, which is then laid through the
// key area.
void CVxImageParts::RecolourByFill(CDIB& picture, const FillAttr& fill, const CDIB* fillPicture,
                                   COLORREF key) {
    std::unique_ptr<CDIB> through;
    switch (fill.type) {
    case 1:
        picture.ReplaceColor(key, fill.colour1, 2);
        return;
    case 2:
    case 3: {
        // Worked on as a copy so that the part's record keeps its own values. For a picture 200
        // pixels wide and a gradient angle of 30, the fill is made with angle -30 and resolution
        // 100.
        FillAttr turned = fill;
        turned.gradient.angle = -turned.gradient.angle;
        turned.gradient.resolution = picture.GetWidth() / 2;
        through.reset(MakeFillImage(turned, picture.GetWidth(), picture.GetHeight()));
        break;
    }
    case 4:
        // A picture fill shows its own picture through the frame picture.
        if (fillPicture != nullptr) {
            through.reset(fillPicture->Clone());
        }
        break;
    default:
        // Transparent, or a kind no fill draws: the frame's pixels stay as drawn, whatever
        // gradient the record still holds from an earlier choice.
        return;
    }
    // Null when the fill picture could not be made or a picture fill has none; the picture then
    // stays as it was.
    if (through != nullptr) {
        picture.FillKeyArea(key, *through, key, 0, 1);
    }
}

// Works from the source each time, never from the previous result, so repeated changes don't add
// up. There are four outcomes: no copy for neutral settings without a fill, the effect filtered
// straight from the source, the fill alone, or the full chain of adjustments. The fill is painted
// only while the settings are neutral; once an adjustment is on, the chain runs without it.
void CVxImageParts::UpdateAdjustedImage() {
    CDIB* source = GetDib();
    if (source == nullptr) {
        return;
    }
    // The kept render names the adjusted picture by address, which a rebuild in place keeps
    // and a fresh one may take over: a render of the old pixels must not match either.
    drawImage.ClearRenderCache();
    if (IsNeutral(m_settings) && (m_fillBlock.flags & 1) == 0) {
        ReleaseAdjusted();
        return;
    }
    // An adjusted picture no copy of the part shares is rebuilt in its own memory.
    CDIB* copy = m_adjusted != nullptr && m_adjusted->m_nUseCount < 2 ? m_adjusted : nullptr;
    if (copy == nullptr) {
        ReleaseAdjusted();
        copy = new (std::nothrow) CDIB;
    }
    // The local pointer owns the picture from here until it is finished. An early return can then
    // delete it without leaving m_adjusted pointing at freed memory.
    m_adjusted = nullptr;
    // FilterFrom writes its result straight from the source, which saves copying the pixels first.
    // If it fails, the general path below does the same work with a full copy, so the effect isn't
    // lost.
    if (copy != nullptr && EffectAloneChangesPixels(*source, m_settings) &&
        copy->FilterFrom(*source, m_settings)) {
        m_appliedSettings = m_settings;
        AdjustKeyColours(*source, m_appliedSettings);
        copy->m_nUseCount = 1;
        m_adjusted = copy;
        return;
    }
    if (copy == nullptr || !copy->CopyFrom(*source)) {
        delete copy;
        return;
    }
    // Taken afresh from the user's settings on each rebuild. AdjustKeyColours works on this
    // record, so what it changes neither reaches m_settings nor builds up from one rebuild to the
    // next.
    m_appliedSettings = m_settings;
    ImageAdjustSettings& s = m_appliedSettings;
    if (IsNeutral(m_settings)) {
        // No colour adjustment runs on this path, so the key colour is used as the user's settings
        // hold it, without AdjustKeyColours.
        RecolourByFill(*copy, m_fillBlock.fill,
                       m_fillImage != nullptr ? m_fillImage->GetImage() : nullptr, s.keyColours[0]);
        copy->m_nUseCount = 1;
        m_adjusted = copy;
        return;
    }
    const POINT(*curves)[4] = s.toneCurve;
    AdjustKeyColours(*source, s);
    copy->AdjustColors(s.contrast, s.brightness, s.gamma, s.fadeOn, s.fadeStrength, s.toneCurveOn,
                       curves);
    if (s.softness > 0) {
        copy->SoftFocus(SoftFocusVariance(s.softness));
    }
    if (s.toningKind != 0) {
        copy->Colorize(GetRValue(s.toningColour), GetGValue(s.toningColour),
                       GetBValue(s.toningColour));
    }
    // The blocks come where the quality page's preview makes them: after the toning, before
    // the effect filter.
    if (s.mosaicBlock > 0) {
        copy->Mosaic(s.mosaicBlock);
    }
    copy->ApplyFilter(s);
    copy->m_nUseCount = 1;
    m_adjusted = copy;
}

// The id decides which type value must point to; an unknown id returns 0 and leaves value
// untouched. The adjustments handed out are the user's own, not the applied record with its
// adjusted key colours.
int CVxImageParts::GetParam(int id, void* value, int /*extra*/) {
    switch (id) {
    case kParamImageAdjust:
        *static_cast<ImageAdjustSettings*>(value) = m_settings;
        return 1;
    case kParamImageFill: {
        auto* param = static_cast<ImageFillParam*>(value);
        param->block = m_fillBlock;
        param->picture = m_fillImage;
        return 1;
    }
    default:
        return 0;
    }
}

int CVxImageParts::SetParam(int id, const void* value, int /*extra*/) {
    switch (id) {
    case kParamImageAdjust:
        m_settings = *static_cast<const ImageAdjustSettings*>(value);
        UpdateAdjustedImage();
        return 1;
    case kParamImageFill: {
        const auto* param = static_cast<const ImageFillParam*>(value);
        m_fillBlock = param->block;
        // The replaced picture is let go under the use-count rule, and the new one is the
        // part's own from here on.
        HoldPicture(m_fillImage, param->picture);
        // Block and picture must both be in place by now, because a picture fill is drawn from the
        // two together.
        UpdateAdjustedImage();
        return 1;
    }
    default:
        return 0;
    }
}

void CVxImageParts::SizeFromImage(const double* maximum) {
    const CDIB* picture = GetDib();
    if (picture == nullptr || m_pointCount < 2) {
        return;
    }
    SizeFrameFromContent(*this, m_points.get(), picture->GetWidth(), picture->GetHeight(), maximum);
}

void CVxImageParts::SetNaturalSize(const void* data) {
    SizeFromImage(static_cast<const double*>(data));
}

// Shortens whichever side is too long and keeps the first corner where it is. For a 400 x 200
// picture the ratio is 0.5: a 100 x 100 frame becomes 100 x 50, and a 300 x 100 frame becomes 200
// x 100. No side it sets falls below 1 unit.
void CVxImageParts::RestoreStandardRatio() {
    const CDIB* picture = GetDib();
    if (IsLocked() || picture == nullptr || m_pointCount < 2 || picture->GetWidth() <= 0) {
        return;
    }
    // Measured before the corner moves, since RefitFrame needs the old box.
    const DRect before = FrameCornersBox(*this);
    const double w = m_points[1].x - m_points[0].x;
    const double h = m_points[1].y - m_points[0].y;
    const double r = static_cast<double>(picture->GetHeight()) / picture->GetWidth();
    if (w > 0.0 && h / w > r) {
        m_points[1].y = m_points[0].y + std::max(w * r, 1.0);
    } else {
        m_points[1].x = m_points[0].x + std::max(h / r, 1.0);
    }
    RefitFrame(*this, true, before);
}

void CVxImageParts::FitContentAspect(const void* data) {
    const CDIB* picture = GetDib();
    const auto* request = static_cast<const FitAspectRequest*>(data);
    if (picture == nullptr || request == nullptr || m_pointCount < 2) {
        return;
    }
    FitFrameAspect(*this, m_points.get(), picture->GetWidth(), picture->GetHeight(), *request);
}

void CVxImageParts::GetPaintCorners(DPoint out[4], double margin) {
    if (m_settings.lineFrameOn) {
        margin = std::max(margin, 0.6 * m_settings.lineFrameWidth);
    }
    GetFrameCorners(out, margin);
}

void CVxImageParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

// Overwrites the pointers in copy without releasing them, so copy must not hold pictures yet. A
// freshly copy-constructed part meets that.
void CVxImageParts::CopyPicturesInto(CVxImageParts& copy, int share) const {
    copy.m_item = PictureForCopy(m_item, share);
    copy.m_fillImage = PictureForCopy(m_fillImage, share);
    if (m_adjusted == nullptr) {
        return;
    }
    if (share) {
        // The raised count also protects the pixels: UpdateAdjustedImage rebuilds in place only
        // below a count of 2, so whichever part changes first gets a picture of its own.
        ++m_adjusted->m_nUseCount;
        copy.m_adjusted = m_adjusted;
        return;
    }
    auto* adjusted = new (std::nothrow) CDIB;
    if (adjusted != nullptr && adjusted->CopyFrom(*m_adjusted)) {
        adjusted->m_nUseCount = 1;
        copy.m_adjusted = adjusted;
    } else {
        // Running out of memory here costs the copy only its adjusted picture, which its next
        // UpdateAdjustedImage can make again from the source.
        delete adjusted;
    }
}

CVxImageParts* CVxImageParts::Clone(int share) const {
    auto* copy = new (std::nothrow) CVxImageParts(*this);
    if (copy != nullptr) {
        CopyPicturesInto(*copy, share);
    }
    return copy;
}

void CVxImageParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        WriteImageAdjustSettings(ar, m_settings);
        if (m_item != nullptr) {
            m_item->Serialize(ar);
        } else {
            // An item is written even when the part has none, because reading expects one at this
            // place in the stream.
            CVxImageItem empty;
            empty.Serialize(ar);
        }
        ar << m_fillBlock.flags;
        // Written as raw memory, so the size and layout of FillAttr are part of the file format
        // and can't change without breaking saved files.
        ar.Write(&m_fillBlock.fill, sizeof m_fillBlock.fill);
        SerializeFillPicture(ar, m_fillBlock.fill.type, m_fillImage);
        return;
    }
    ReleaseImages();
    // Older forms end before these fields.
    ImageAdjustSettings& s = m_settings;
    std::fill(std::begin(s.softEdge), std::end(s.softEdge), 0);
    s.softEdge[3] = 50;
    s.filterKind = 0;
    s.filterLevel = 3;
    s.filterTransparency = 50;
    s.filterColour = 0x00FF00;
    s.filterMosaicSize = 8;
    HoldPicture(m_item, new CVxImageItem);
    const int version = GetHeldFileVersion();
    ReadImageAdjustSettings(ar, m_settings, version);
    m_item->Serialize(ar);
    // Runs before the version test, so a file without the block ends up with recolouring off and
    // no fill picture instead of keeping what the part held before.
    ResetFill(0);
    if (CarriesFillBlock(version)) {
        ar >> m_fillBlock.flags;
        // A short read raises an exception, so a half-filled record is never used to choose the
        // fill picture.
        if (ar.Read(&m_fillBlock.fill, sizeof m_fillBlock.fill) != sizeof m_fillBlock.fill) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        SerializeFillPicture(ar, m_fillBlock.fill.type, m_fillImage);
    }
    // Comes last because it needs the item, the settings and the fill; the adjusted picture itself
    // is not stored.
    UpdateAdjustedImage();
}
