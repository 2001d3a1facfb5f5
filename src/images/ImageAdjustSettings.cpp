/*
 * Gives the adjustment record its defaults and moves it to and from an archive. Reading picks one
 * of three layouts by file version and fills what the older two lack with defaults; writing has a
 * single layout, the one read back for versions above 0x310. Both directions must go through the
 * fields in the same order and widths, since nothing in the stream marks where a field begins.
 * Equality is taken over the raw bytes, so the reader also clears point slots it does not fill.
 */
#include "images/ImageAdjustSettings.h"

#include "platform/base/CArchive.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

ImageAdjustSettings::ImageAdjustSettings() {
    // Zeroes the padding along with the fields, because operator== compares it too. It has to run
    // before the defaults are set.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    keyColours[0] = 0xFFFFFF;
    keyColours[1] = keyColours[2] = keyColours[3] = 0xFFFFFFFF;
    frameWidth = 100;
    frameHeight = 100;
    gamma = 1.0;
    fadeStrength = 50;
    softEdge[3] = 50;
    filterLevel = 3;
    filterTransparency = 50;
    filterColour = 0x00FF00;
    filterMosaicSize = 8;
    freeLineBoxWidth = 256;
    freeLineBoxHeight = 256;
    SetDefaultToneCurves();
}

void ImageAdjustSettings::SetDefaultToneCurves() {
    toneCurveOn = 1;
    for (auto& curve : toneCurve) {
        // Points on the diagonal, output equal to input, so the default curves change no tone even
        // though they are switched on.
        curve[0] = POINT{0, 0};
        curve[1] = POINT{64, 64};
        curve[2] = POINT{192, 192};
        curve[3] = POINT{255, 255};
    }
}

bool ImageAdjustSettings::operator==(const ImageAdjustSettings& other) const {
    // Covers free-line slots beyond freeLinePointCount as well, so two records with the same
    // visible points differ if old values remain behind them. Doubles compare by bit pattern: 0.0
    // and -0.0 are unequal.
    return std::memcmp(this, &other, sizeof *this) == 0;
}

namespace {

constexpr int kFieldFormVersion = 0x300;
constexpr int kToneCurveVersion = 0x310;

// Block reads that take what the archive still holds; the rest keeps its value.
void ReadSoft(CArchive& ar, void* out, UINT size) {
    // Read into a buffer first, so that a short read changes just the first bytes of the target:
    // with 10 of 24 bytes left, the other 14 keep their value.
    std::vector<BYTE> bytes(size);
    const UINT got = ar.Read(bytes.data(), size);
    std::memcpy(out, bytes.data(), got);
}

void ReadHard(CArchive& ar, void* out, UINT size) {
    if (ar.Read(out, size) < size) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

void ReadFreeLine(CArchive& ar, ImageAdjustSettings& s) {
    ar >> s.freeLineKind;
    int box[2];
    ReadHard(ar, box, sizeof box);
    s.freeLineBoxWidth = box[0];
    s.freeLineBoxHeight = box[1];
    int count = 0;
    ar >> count;
    // Refused before the loop and the min below, which would otherwise store a negative count.
    if (count < 0) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    // Clears what an earlier content of the record left, which the byte comparison would see.
    std::fill(std::begin(s.freeLinePoints), std::end(s.freeLinePoints), 0);
    // Points beyond what the record holds are read to stay in step and dropped.
    for (int i = 0; i < count; ++i) {
        SHORT x = 0, y = 0;
        ar >> x >> y;
        if (i < kFreeLineMaxPoints) {
            // The casts to WORD keep the sign bits of x out of the half that holds y: x = -2, y =
            // 3 gives 0x0003FFFE.
            s.freeLinePoints[i] = MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
        }
    }
    // A stored count of 3005 reads all 3005 points from the archive but leaves 3000 in the record.
    s.freeLinePointCount = std::min(count, kFreeLineMaxPoints);
}

template <class T>
T At(const BYTE* raw, size_t offset) {
    T v;
    // Copied bytewise because an offset in the raw buffer need not be aligned for T.
    std::memcpy(&v, raw + offset, sizeof v);
    return v;
}

// The raw 152-byte form of the oldest files, decoded from the bytes that were there.
void DecodeRawForm(const BYTE* raw, UINT got, ImageAdjustSettings& s) {
    auto take = [&](size_t offset, auto& field) {
        // A field is taken whole or not at all. With 70 bytes read, brightness at 64 is taken,
        // while contrast at 68 would need 72 and keeps its value.
        if (offset + sizeof field <= got) {
            field = At<std::remove_reference_t<decltype(field)>>(raw, offset);
        }
    };
    take(0, s.lineFrameOn);
    take(4, s.lineFrameColour);
    take(8, s.lineFrameWidth);
    take(12, s.keyColoursOn);
    for (int i = 0; i < 4; ++i) {
        take(16 + 4 * i, s.keyColours[i]);
    }
    take(32, s.frameShapeKind);
    take(36, s.frameWidth);
    take(40, s.frameHeight);
    take(44, s.frameOffsetX);
    take(48, s.frameOffsetY);
    // The offsets match those of the fields in the record, so the four bytes at 52 are padding and
    // are skipped.
    take(56, s.frameAngle);
    take(64, s.brightness);
    take(68, s.contrast);
    take(72, s.gamma);
    take(80, s.fadeOn);
    take(84, s.fadeStrength);
    take(88, s.softness);
    take(92, s.toningKind);
    take(96, s.toningColour);
    take(100, s.mosaicBlock);
    for (int i = 0; i < 6; ++i) {
        take(104 + 4 * i, s.softEdge[i]);
    }
    take(128, s.filterKind);
    take(132, s.filterLevel);
    take(136, s.filterTransparency);
    take(140, s.filterColour);
    take(144, s.filterMosaicSize);
}

// Rows 6 to 24 of the field-by-field forms: frame shape to filter mosaic size.
void ReadMiddle(CArchive& ar, ImageAdjustSettings& s) {
    ar >> s.frameShapeKind;
    int pair[2];
    // Width and height were written as one block of two ints, so a short read here throws instead
    // of leaving half a pair.
    ReadHard(ar, pair, sizeof pair);
    s.frameWidth = pair[0];
    s.frameHeight = pair[1];
    ReadHard(ar, pair, sizeof pair);
    s.frameOffsetX = pair[0];
    s.frameOffsetY = pair[1];
    ar >> s.frameAngle >> s.brightness >> s.contrast >> s.gamma >> s.fadeOn >> s.fadeStrength >>
        s.softness >> s.toningKind;
    // Colours pass through a UINT, the type the writer casts them to, so both sides use the same
    // archive operator.
    UINT colour = 0;
    ar >> colour;
    s.toningColour = colour;
    ar >> s.mosaicBlock;
    ReadSoft(ar, s.softEdge, sizeof s.softEdge);
    ar >> s.filterKind >> s.filterLevel >> s.filterTransparency >> colour;
    s.filterColour = colour;
    ar >> s.filterMosaicSize;
}

} // namespace

CArchive& WriteImageAdjustSettings(CArchive& ar, const ImageAdjustSettings& s) {
    ar << s.lineFrameOn << static_cast<UINT>(s.lineFrameColour) << s.lineFrameWidth
       << s.keyColoursOn;
    ar.Write(s.keyColours, sizeof s.keyColours);
    ar << s.frameShapeKind;
    const int size[2] = {s.frameWidth, s.frameHeight};
    const int offset[2] = {s.frameOffsetX, s.frameOffsetY};
    ar.Write(size, sizeof size);
    ar.Write(offset, sizeof offset);
    ar << s.frameAngle << s.brightness << s.contrast << s.gamma << s.fadeOn << s.fadeStrength
       << s.softness << s.toningKind << static_cast<UINT>(s.toningColour) << s.mosaicBlock;
    ar.Write(s.softEdge, sizeof s.softEdge);
    ar << s.filterKind << s.filterLevel << s.filterTransparency << static_cast<UINT>(s.filterColour)
       << s.filterMosaicSize;
    ar << s.freeLineKind;
    const int box[2] = {s.freeLineBoxWidth, s.freeLineBoxHeight};
    ar.Write(box, sizeof box);
    // Keeps the loop inside the array and the written count equal to the points that follow,
    // whatever the record holds.
    const int count = std::clamp(s.freeLinePointCount, 0, kFreeLineMaxPoints);
    ar << count;
    for (int i = 0; i < count; ++i) {
        // The cast to SHORT restores the sign: a low half of 0xFFFE is written as -2.
        ar << static_cast<SHORT>(LOWORD(s.freeLinePoints[i]))
           << static_cast<SHORT>(HIWORD(s.freeLinePoints[i]));
    }
    ar << s.toneCurveOn;
    ar.Write(s.toneCurve, sizeof s.toneCurve);
    return ar;
}

int ReadImageAdjustSettings(CArchive& ar, ImageAdjustSettings& s, int fileVersion) {
    if (fileVersion < kFieldFormVersion) {
        BYTE raw[152] = {};
        const UINT got = ar.Read(raw, sizeof raw);
        // A file that ends early is accepted; fields past its end keep what the caller's record
        // held.
        DecodeRawForm(raw, got, s);
        // The raw form ends before the free line and the tone curves, so these get the
        // constructor's defaults rather than remains of an earlier record.
        s.freeLineKind = 0;
        s.freeLineBoxWidth = 256;
        s.freeLineBoxHeight = 256;
        s.freeLinePointCount = 0;
        std::fill(std::begin(s.freeLinePoints), std::end(s.freeLinePoints), 0);
        s.SetDefaultToneCurves();
        return 1;
    }
    UINT colour = 0;
    ar >> s.lineFrameOn >> colour >> s.lineFrameWidth >> s.keyColoursOn;
    s.lineFrameColour = colour;
    // Versions 0x300 to 0x310 inclusive. Their stream also stops after the free line, hence the
    // default curves.
    if (fileVersion <= kToneCurveVersion) {
        // This form stores one value in place of the key colours; the slots take their
        // defaults.
        int unused = 0;
        ar >> unused;
        s.keyColours[0] = 0xFFFFFF;
        s.keyColours[1] = s.keyColours[2] = s.keyColours[3] = 0xFFFFFFFF;
        ReadMiddle(ar, s);
        ReadFreeLine(ar, s);
        s.SetDefaultToneCurves();
        return 1;
    }
    ReadSoft(ar, s.keyColours, sizeof s.keyColours);
    ReadMiddle(ar, s);
    ReadFreeLine(ar, s);
    ar >> s.toneCurveOn;
    ReadSoft(ar, s.toneCurve, sizeof s.toneCurve);
    return 1;
}

FramePlacement FramePlacement::Of(const ImageAdjustSettings& s) {
    return {s.frameWidth, s.frameHeight, s.frameOffsetX, s.frameOffsetY, s.frameAngle};
}

// Writes the five placement fields and leaves the rest of the record alone, so Of followed by Into
// on the same record changes nothing.
void FramePlacement::Into(ImageAdjustSettings& s) const {
    s.frameWidth = width;
    s.frameHeight = height;
    s.frameOffsetX = offsetX;
    s.frameOffsetY = offsetY;
    s.frameAngle = angle;
}
