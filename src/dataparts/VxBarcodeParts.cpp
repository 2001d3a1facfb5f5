/*
 * Turns option texts and flags into the size of a barcode symbol, adapts them to a wished size and
 * passes them to the renderer. MeasureSize is the centre: the fitting methods change a value in
 * small steps and measure again until the symbol fits. A resize changes the frame first and then
 * gives the old size times the factors to FitToSize, which also decides tooSmall; Draw reads that
 * flag to choose between symbol and crossed box. The stored form ends in a tail whose length
 * depends on kind, so kind has to be read before it.
 */
#include "dataparts/VxBarcodeParts.h"

#include "dataparts/DataPartFonts.h"
#include "dataparts/DataPartFrames.h"
#include "engine/FrameResize.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/libs/BarcodeRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

IMPLEMENT_SERIAL(CVxBarcodeParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

double Number(const CString& text) {
    return crt::atof(text.c_str());
}

// The text is the stored value, so a fitted number is rounded to this grid before it is measured:
// 0.3387 becomes "0.34", and the symbol gets that width.
CString TwoDecimals(double v) {
    CString s;
    s.Format("%.2f", v);
    return s;
}

// False for a byte in both sets and for one in neither, so such a byte does not make a symbol
// start in set B.
bool OnlyInSetB(unsigned char b) {
    const auto inA = std::any_of(Code128SymbolTable.begin(), Code128SymbolTable.end(),
                                 [b](const Code128Symbol& s) { return s.setA == b; });
    const auto inB = std::any_of(Code128SymbolTable.begin(), Code128SymbolTable.end(),
                                 [b](const Code128Symbol& s) { return s.setB == b; });
    return inB && !inA;
}

bool SetHolds(bool setB, unsigned char b) {
    return std::any_of(Code128SymbolTable.begin(), Code128SymbolTable.end(),
                       [&](const Code128Symbol& s) { return (setB ? s.setB : s.setA) == b; });
}

// Clearing the array first keeps the last byte NUL for a name of 31 bytes or more.
void SetFace(char (&face)[32], const char* name) {
    std::memset(face, 0, sizeof face);
    std::strncpy(face, name, sizeof face - 1);
}

} // namespace

bool BarcodePrintsDirect() {
    return GetUserProfile().GetProfileInt("Config", "PrintDirect", 0) != 0;
}

CVxBarcodeParts::CVxBarcodeParts() {
    SetFace(faceName, SJ("ＭＳ 明朝").c_str());
}

CVxBarcodeParts::CVxBarcodeParts(const CVxBarcodeParts& other) : CVxRectParts(other) {
    CopyOptions(other);
}

CVxBarcodeParts::~CVxBarcodeParts() = default;

void CVxBarcodeParts::CopyOptions(const CVxBarcodeParts& other) {
    naturalWidth = other.naturalWidth;
    naturalHeight = other.naturalHeight;
    kind = other.kind;
    data = other.data;
    heightText = other.heightText;
    moduleText = other.moduleText;
    checkDigit = other.checkDigit;
    sideMargins = other.sideMargins;
    showText = other.showText;
    ratioText = other.ratioText;
    textSize = other.textSize;
    std::memcpy(faceName, other.faceName, sizeof faceName);
    tooSmall = other.tooSmall;
    bearerFrame = other.bearerFrame;
    // Codes left from an earlier CODE 128 are cleared even when the new kind has none.
    specialCodeCount = 0;
    std::fill(std::begin(specialCodes), std::end(specialCodes), 0);
    if (kind == kBarcodeCode128) {
        specialCodeCount = std::clamp(other.specialCodeCount, 0, kMaxSpecialCodes);
        std::copy(std::begin(other.specialCodes), std::end(other.specialCodes), specialCodes);
    }
}

CVxParts* CVxBarcodeParts::Clone() const {
    return new CVxBarcodeParts(*this);
}

// textSize is in tenths of a point and 254 units make an inch, so 100 gives 254 * 100 / 720 = 35
// units. The minus sign asks for that character height rather than cell height.
BOOL CVxBarcodeParts::CreateTextFont(CFont& font) const {
    return CreateDataPartFont(font, faceName, -MulDiv(254, textSize, 720), 0, 0, FW_NORMAL, 0);
}

// Walks data twice, first for the starting set, then for the switches. Each kSpecialCodeMark byte
// takes the next entry of specialCodes; an entry beyond the count reads as 0, a control code.
// Example: "ab", a byte held by set A alone, then "c" starts in set B and changes twice.
int CVxBarcodeParts::CountCode128SetChanges() {
    const int count = std::clamp(specialCodeCount, 0, kMaxSpecialCodes);
    auto code = [&](int index) { return index < count ? specialCodes[index] : 0; };
    bool setB = false;
    int peek = 0;
    for (int i = 0; i < data.GetLength(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == kSpecialCodeMark) {
            if (code(peek++) < 0) {
                continue; // FNC1..FNC4 hold in both sets
            }
            break; // a control code starts in set A
        }
        setB = OnlyInSetB(b);
        break;
    }
    int changes = 0;
    specialCodeIndex = 0;
    for (int i = 0; i < data.GetLength(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == kSpecialCodeMark) {
            const int c = code(specialCodeIndex++);
            // A code of 0 or more takes the symbol from set B to set A; negative codes and 95
            // leave the set as it is.
            if (c >= 0 && setB && c != 95) {
                ++changes;
                setB = false;
            }
            continue;
        }
        if (!SetHolds(setB, b)) {
            ++changes;
            setB = !setB;
        }
    }
    return changes;
}

CSize CVxBarcodeParts::MeasureSize(CDC* dc) {
    CFont font;
    CFont* old = CreateTextFont(font) ? dc->SelectObject(&font) : nullptr;
    // The factors to 0.1 mm units show that heightText is in centimetres and moduleText in
    // millimetres: a height of 1.00 gives 100 units, while widths are multiplied by 10 further
    // down.
    const int barHeight = RoundHalfAway(Number(heightText) * 100);
    const double m = Number(moduleText);
    const double r = IsRatioKind(kind) ? Number(ratioText) : 1.0;
    double d = m;
    double e = m * r;
    const bool snaps = IsRatioKind(kind) || kind == kBarcodeCode128;
    if (snaps && BarcodePrintsDirect() && dc->IsPrinting()) {
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        if (dpi > 0) {
            // Elements become whole printer dots, at least one, with the wide one held between 2.5
            // and 3 times the narrow one. At 300 dpi, 0.30 mm is 3.54 dots, so g is 4; a ratio of
            // 2.2 gives h = 9, only 2.25 times g, and h is raised to 10.
            const double g = std::max(1.0, std::round(m * dpi / 25.4));
            double h = std::round(g * r);
            if (h / g < 2.5) {
                h = std::floor(g * 2.5 + 0.5);
            } else if (h / g > 3.0) {
                h = 3 * g;
            }
            d = g * 25.4 / dpi;
            if (kind != kBarcodeCode128) {
                e = h * 25.4 / dpi;
            }
        }
    }
    const double n = data.GetLength();
    const double c = checkDigit ? 1 : 0;
    double w = 0;
    switch (kind) {
    case kBarcodeJan8:
        // JAN and UPC symbols have a fixed number of modules, whatever data holds: JAN-13 at 0.30
        // mm is 95 * 0.30 = 28.5 mm, or 285 units.
        w = 67 * m;
        break;
    case kBarcodeJan13:
    case kBarcodeUpcA:
        w = 95 * m;
        break;
    case kBarcodeUpcE:
        w = 51 * m;
        break;
    case kBarcodeCode39:
        // A character has three wide and six narrow elements, the 2 adds start and stop, and
        // narrow gaps separate the characters. Three characters with a check digit make 6
        // characters and 5 gaps; with d = 0.3 and e = 0.75 that is 24.3 + 1.5 = 25.8 mm.
        w = (3 * e + 6 * d) * (n + c + 2) + d * (n + c + 1);
        break;
    case kBarcodeCode128:
        // The 24 is the start character's 11 modules and the stop character's 13. Three characters
        // with a check character and no set change need 24 + 33 + 11 = 68 modules.
        w = d * (24 + 11 * n + 11 * CountCode128SetChanges() + 11 * c);
        break;
    case kBarcodeNw7: {
        // f counts the characters with two wide elements; the others have three. Nothing is added
        // for start and stop characters, so they are measured when data contains them.
        const double f = static_cast<double>(
            std::count_if(data.c_str(), data.c_str() + data.GetLength(), [](char ch) {
                return (ch >= '0' && ch <= '9') || ch == '-' || ch == '$';
            }));
        w = d * (n - 1) + (2 * e + 5 * d) * f + (3 * e + 4 * d) * (n - f);
        break;
    }
    case kBarcodeItf:
    case kBarcodeGtin14: {
        // Digits are coded in pairs, so an odd count is rounded up: 5 digits without a check digit
        // are measured as 6. The start and stop patterns are the e + 6 * d below.
        int k = static_cast<int>(n + c);
        k += k % 2;
        w = e + 6 * d + (2 * e + 3 * d) * k;
        break;
    }
    default:
        break;
    }
    // A damaged file can give widths that saturate an int; the sum is kept wider and the
    // size handed back is held inside int.
    long long width = RoundHalfAway(w * 10);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    if (sideMargins) {
        // A side margin is ten modules times the ratio, but at least 6.5 mm: 0.30 mm with a ratio
        // of 2.5 gives 75 units a side, with a ratio of 1 the minimum of 65.
        width += 2LL * RoundHalfAway(10 * std::max(10 * r * m, 6.5));
    }
    int textLine = 0;
    if (showText) {
        textLine = tm.tmHeight + 3;
        // Without margins, digits that stand beside the bars need room of their own: one at the
        // left of JAN-13, one on either side of a UPC symbol.
        if (!sideMargins && kind == kBarcodeJan13) {
            width += tm.tmAveCharWidth + 1;
        } else if (!sideMargins && (kind == kBarcodeUpcA || kind == kBarcodeUpcE)) {
            width += 2 * (tm.tmAveCharWidth + 1);
        }
    }
    if (old) {
        dc->SelectObject(old);
    }
    const auto toInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    return CSize(toInt(width - 1), toInt(static_cast<long long>(barHeight) + textLine - 1));
}

void CVxBarcodeParts::UpdateNaturalSize(CDC* dc) {
    const CSize s = MeasureSize(dc);
    naturalWidth = s.cx;
    naturalHeight = s.cy;
}

BOOL CVxBarcodeParts::FitToSize(CDC* dc, std::int32_t size[2]) {
    // A zero side would give a factor of zero and turn the module or height text into "0.00",
    // which no later scaling could bring back.
    size[0] = size[0] == 0 ? 1 : size[0];
    size[1] = size[1] == 0 ? 1 : size[1];
    const CSize measured = MeasureSize(dc);
    double fx = measured.cx != 0 ? static_cast<double>(size[0]) / measured.cx : 1.0;
    const double fy = measured.cy != 0 ? static_cast<double>(size[1]) / measured.cy : 1.0;
    if (IsRetailKind(kind)) {
        fx = std::clamp(fx, 0.1, 9999.0);
    }
    FitByFactors(dc, fx, fy, size);
    // Measured again because the fitting stops at its lowest values even if those are still too
    // large. The natural size becomes the wished size, which the symbol need not fill.
    const CSize fitted = MeasureSize(dc);
    naturalWidth = size[0];
    naturalHeight = size[1];
    tooSmall = (size[0] < fitted.cx || size[1] < fitted.cy) ? 1 : 0;
    return TRUE;
}

// Scaling the texts is only a first guess, because the text line does not grow with them; the step
// methods correct it. With a text line of 40 units, a height of "1.00" measures 139; a target of
// 278 gives "2.00" and 239 units, and growing then ends at "2.39".
void CVxBarcodeParts::FitByFactors(CDC* dc, double fx, double fy, const std::int32_t target[2]) {
    const double newModule = Number(moduleText) * fx;
    const double newHeight = Number(heightText) * fy;
    if (fx != 1.0) {
        moduleText = TwoDecimals(newModule);
        if (target[0] < MeasureSize(dc).cx) {
            ShrinkValueToFit(dc, newModule, target[0], moduleText, 0.1, Side::width);
        } else {
            GrowValueToFit(dc, newModule, target[0], moduleText, 25.0, Side::width);
        }
    }
    if (fy != 1.0) {
        heightText = TwoDecimals(newHeight);
        if (target[1] < MeasureSize(dc).cy) {
            // The text gets smaller only after the bars have come down to their lowest height; the
            // width has no such second step.
            if (!ShrinkValueToFit(dc, newHeight, target[1], heightText, 0.1, Side::height)) {
                ShrinkTextToFit(dc, target[1]);
            }
        } else {
            GrowValueToFit(dc, newHeight, target[1], heightText, 100.0, Side::height);
        }
    }
}

void CVxBarcodeParts::GrowValueToFit(CDC* dc, double v, int target, CString& field, double highest,
                                     Side side) {
    while (v > 0) {
        // The last value that fitted, to go back to when the next step overshoots.
        const CString remembered = field;
        field = TwoDecimals(v);
        if (v > highest) {
            field = TwoDecimals(highest);
            return;
        }
        const CSize s = MeasureSize(dc);
        const int measured = side == Side::width ? s.cx : s.cy;
        if (measured == target) {
            return;
        }
        if (measured > target) {
            field = remembered;
            return;
        }
        // Steps from the rounded text rather than from v, so that the values stay on the
        // two-decimal grid.
        v = Number(field) + 0.01;
    }
}

// FALSE means that v fell below lowest, which is then left in field although the symbol may still
// be too large. A v of zero or less leaves field as the caller set it.
BOOL CVxBarcodeParts::ShrinkValueToFit(CDC* dc, double v, int target, CString& field, double lowest,
                                       Side side) {
    if (v <= 0) {
        return TRUE;
    }
    for (;;) {
        field = TwoDecimals(v);
        if (lowest > v) {
            field = TwoDecimals(lowest);
            return FALSE;
        }
        const CSize s = MeasureSize(dc);
        if ((side == Side::width ? s.cx : s.cy) <= target) {
            return TRUE;
        }
        v = Number(field) - 0.01;
        if (v <= 0) {
            return TRUE;
        }
    }
}

void CVxBarcodeParts::ShrinkTextToFit(CDC* dc, int target) {
    if (!showText) {
        return;
    }
    // Goes down by tenths of a point and ends at 10, one point, whether or not the symbol fits
    // then.
    while (textSize > 0) {
        if (textSize < 10) {
            textSize = 10;
            return;
        }
        if (MeasureSize(dc).cy <= target) {
            return;
        }
        --textSize;
    }
}

BarcodeParams CVxBarcodeParts::MakeParams(const CString& symbolData) const {
    BarcodeParams p;
    // A GTIN-14 symbol is an ITF symbol to the renderer; the two kinds differ only on this side.
    p.kind = kind == kBarcodeGtin14 ? kBarcodeItf : kind;
    p.data.assign(symbolData.c_str(), static_cast<size_t>(symbolData.GetLength()));
    p.height = Number(heightText);
    p.module = Number(moduleText);
    p.checkDigit = checkDigit;
    p.sideMargins = sideMargins;
    p.showText = showText;
    p.ratio = Number(ratioText);
    p.textSize = textSize;
    std::memcpy(p.faceName, faceName, sizeof p.faceName);
    p.faceName[sizeof p.faceName - 1] = '\0';
    if (kind == kBarcodeCode128) {
        p.specialCodeCount = std::clamp(specialCodeCount, 0, kMaxSpecialCodes);
        std::copy(std::begin(specialCodes), std::end(specialCodes), p.specialCodes);
    }
    p.bearerFrame = bearerFrame;
    return p;
}

void CVxBarcodeParts::RenderSymbol(CDC* dc, const CString& symbolData, int left, int top, int flips,
                                   double angle) {
    const auto record = MakeParams(symbolData).Pack();
    const int printer = BarcodePrintsDirect() ? (dc->IsPrinting() ? 1 : 0) : 0;
    RenderBarcode(dc->GetSafeHdc(), printer, record.data(), left, top, flips & 1, flips & 2,
                  TruncateToInt(angle * 10), 0);
}

void CVxBarcodeParts::Draw(CDC* dc, const PartDrawOptions* options) {
    if (!dc || (!IsVisible() && !dc->IsPrinting())) {
        return;
    }
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    // A symbol that does not fit is left out of print and of views that suppress guides; elsewhere
    // a crossed box marks its place.
    if (tooSmall) {
        if (dc->IsPrinting() || (options && options->suppressGuides)) {
            return;
        }
        CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
        DrawCrossedBox(dc, corners);
        dc->SelectObject(oldPen);
        return;
    }
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    RenderSymbol(dc, data, TruncateToInt(box.left), TruncateToInt(box.top), m_flips, m_angle);
}

void CVxBarcodeParts::GetFrameCorners(DPoint out[4], double margin) {
    MirroredFrameCorners(*this, out, margin);
}

int CVxBarcodeParts::RotateBy(double degrees, const DPoint* centre) {
    return RotateFrameAboutCentre(nullptr, degrees, centre);
}

void CVxBarcodeParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    FlipWithFold(horizontal);
}

void CVxBarcodeParts::FitToScaledFrame(CDC* dc, const DRect& oldBox, double fx, double fy) {
    // Only the size of the factors counts here, not a mirroring sign. A side truncated to 0 is
    // raised to 1 by FitToSize.
    std::int32_t size[2] = {TruncateToInt((oldBox.right - oldBox.left) * std::fabs(fx)),
                            TruncateToInt((oldBox.bottom - oldBox.top) * std::fabs(fy))};
    FitToSize(dc, size);
}

void CVxBarcodeParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    // Taken before ScaleFrame moves the points, because the fit multiplies the old size by the
    // same factors.
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    ScaleFrame(*this, env, sx, sy, ax, ay);
    ScreenInfoDC dc;
    FitToScaledFrame(&dc, box, sx, sy);
}

void CVxBarcodeParts::ResizeByHandle(CVxEventDefine* /*env*/, int handle, double dx, double dy) {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    double fx = 1.0;
    double fy = 1.0;
    ResizeFrameByHandle(*this, handle, dx, dy, fx, fy);
    // Without a change the fit is skipped, as it would replace the natural size by the frame's
    // truncated size.
    if (fx == 1.0 && fy == 1.0) {
        return;
    }
    ScreenInfoDC dc;
    FitToScaledFrame(&dc, box, fx, fy);
}

// Measures the symbol anew from its options, whereas SetNaturalSize uses the stored size and so
// relies on an earlier UpdateNaturalSize or FitToSize.
void CVxBarcodeParts::RestoreStandardRatio() {
    ScreenInfoDC dc;
    UpdateNaturalSize(&dc);
    SetFrameSizeKeepingCorner(*this, naturalWidth, naturalHeight);
}

void CVxBarcodeParts::SetNaturalSize(const void* /*data*/) {
    SetFrameSize(*this, naturalWidth, naturalHeight);
}

int CVxBarcodeParts::GetParam(int id, void* value, int /*extra*/) {
    return GetFaceNameParam(faceName, id, value);
}

int CVxBarcodeParts::SetParam(int id, const void* value, int extra) {
    return SetFaceNameParam(faceName, id, value, extra);
}

// The order and width of these values are the stored format, so the writing and the reading half
// must change together.
void CVxBarcodeParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << naturalWidth << naturalHeight << kind << sideMargins << showText;
        ar << data << heightText << moduleText;
        ar << checkDigit;
        ar << ratioText;
        ar << textSize << tooSmall << bearerFrame;
        WriteFaceAndCodes(ar);
        return;
    }
    ar >> naturalWidth >> naturalHeight >> kind >> sideMargins >> showText;
    ar >> data >> heightText >> moduleText;
    ar >> checkDigit;
    ar >> ratioText;
    ar >> textSize >> tooSmall >> bearerFrame;
    ReadFaceAndCodes(ar, kBarcodeJan8);
}

void CVxBarcodeParts::WriteFaceAndCodes(CArchive& ar) const {
    ar.Write(faceName, sizeof faceName);
    if (kind == kBarcodeCode128) {
        ar << specialCodeCount;
        // The whole array is written whatever the count, so the block has the same length in each
        // CODE 128 part.
        for (std::int32_t code : specialCodes) {
            ar << code;
        }
    }
}

void CVxBarcodeParts::ReadFaceAndCodes(CArchive& ar, int lowestKind) {
    if (ar.Read(faceName, sizeof faceName) != sizeof faceName) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // Bytes after the first NUL do not count; a face without one is cut to 31 bytes.
    faceName[sizeof faceName - 1] = '\0';
    specialCodeCount = 0;
    std::fill(std::begin(specialCodes), std::end(specialCodes), 0);
    if (kind < lowestKind || kind >= kBarcodeKindCount) {
        // Given a kind within the range before the throw, so that an object outliving the failed
        // read does not keep the bad one.
        kind = lowestKind;
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (kind == kBarcodeCode128) {
        std::int32_t count = 0;
        ar >> count;
        for (std::int32_t& code : specialCodes) {
            ar >> code;
        }
        // The member stays 0 until the count has passed this check, so a failed read leaves no
        // count that runs past the array.
        if (count < 0 || count > kMaxSpecialCodes) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        specialCodeCount = count;
    }
}
