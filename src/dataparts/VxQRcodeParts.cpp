/*
 * Fits a QR symbol to its frame and has the QR control paint it. Draw builds the text from the
 * part's data, and RenderToDC settles the version, then the cell size, sets up the control and
 * draws the symbol centred in the frame. With autoFit on, rendering writes the version and cell
 * size it finds back into qrSettings, so QRSize and MeasureSize answer for the latest fit. Sizes
 * are in 0.1 mm, while cellSize is in mm.
 */
#include "dataparts/VxQRcodeParts.h"

#include "dataparts/DataPartFrames.h"
#include "dataparts/QRmakerProDlg.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CVxQRcodeParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr int kResolutionCheck = 1000;

// Rounds to a tenth of a unit, so that tiny floating point errors do not decide whether a symbol
// fits its box.
double Round1(double v) {
    return std::round(v * 10) / 10;
}

} // namespace

CVxQRcodeParts::CVxQRcodeParts(const CVxQRcodeParts& other)
    : CVxRectParts(other), qrData(other.qrData), qrSettings(other.qrSettings) {}

CVxQRcodeParts::~CVxQRcodeParts() = default;

CVxParts* CVxQRcodeParts::Clone() const {
    return new CVxQRcodeParts(*this);
}

DPoint CVxQRcodeParts::QRSize(const QRCodeSettings* settings, bool withQuietZone) const {
    const QRCodeSettings& s = settings ? *settings : qrSettings;
    // Version 2 has 13 cells by the first formula and 25 by the second. With cellSize 0.5 and no
    // margin, 25 cells make a side of 25 * 0.5 * 10 = 125 units, or 12.5 mm. The margin counts on
    // both sides.
    int cells = s.modelIndex == 2 ? 2 * s.version + 9 : 4 * s.version + 17;
    if (withQuietZone) {
        cells += 2 * s.marginCells;
    }
    const double side = cells * s.cellSize * 10;
    return DPoint{side, side};
}

CSize CVxQRcodeParts::MeasureSize(CDC* /*dc*/) const {
    const DPoint s = QRSize(nullptr, qrSettings.whiteBackground != 0);
    return CSize(TruncateToInt(s.x), TruncateToInt(s.y));
}

void CVxQRcodeParts::Draw(CDC* dc, const PartDrawOptions* options) {
    // A part that is not visible is skipped on screen but still rendered when printing.
    if (!dc || (!IsVisible() && !dc->IsPrinting())) {
        return;
    }
    RenderToDC(BuildQRText(qrSettings, qrData), dc, options ? options->env : nullptr,
               options && options->suppressGuides);
}

int CVxQRcodeParts::FirstVersion() const {
    if (qrSettings.modelIndex != 2) {
        return 1;
    }
    return qrSettings.ecLevel == 2 ? 4 : 2;
}

void CVxQRcodeParts::FindVersion(CDC* dc, CQRmakerPro& control, const CString& text) {
    // autoFit is off while RenderCheck tries the versions and is set again at the end; leaving
    // early in between would keep the fit off for later draws.
    qrSettings.autoFit = 0;
    const int largest = qrSettings.modelIndex == 2 ? 4 : 40;
    // The control raises a version too small on its own (answering -11 here); a text too long
    // for every version ends the search at the largest.
    for (qrSettings.version = FirstVersion(); qrSettings.version <= largest;) {
        const int result = RenderCheck(dc, &control, qrSettings, kResolutionCheck, text);
        ++qrSettings.version;
        if (result == 0) {
            break;
        }
        if (result == -11) {
            --qrSettings.version;
            break;
        }
    }
    // The counter has already stepped past the version that worked, so the result is taken from
    // the control.
    qrSettings.version = control.GetVersion();
    qrSettings.autoFit = 1;
}

// Shrinks the cells until the symbol fits, or grows them until it no longer does and takes the
// last step back. A box of 99 units with 25 cells and no margin ends at 0.39, for 97.5 units, as
// 0.40 would need 100. At the lower limit the symbol may still be too large, so RenderToDC checks
// the fit afterwards.
void CVxQRcodeParts::FitCellSize(const DRect& box) {
    const double boxW = box.right - box.left;
    const double boxH = box.bottom - box.top;
    const bool quiet = qrSettings.whiteBackground != 0;
    auto fits = [&] {
        const DPoint s = QRSize(nullptr, quiet);
        return s.x <= boxW && s.y <= boxH;
    };
    // Cells step by 0.01 mm, between 0.13 and 1.0 mm.
    auto clamped = [&] {
        const int hundredths = static_cast<int>(qrSettings.cellSize * 100);
        if (hundredths < 13) {
            qrSettings.cellSize = 0.13;
            return true;
        }
        if (hundredths > 100) {
            qrSettings.cellSize = 1.0;
            return true;
        }
        return false;
    };
    if (!fits()) {
        while (!fits()) {
            qrSettings.cellSize -= 0.01;
            if (clamped()) {
                return;
            }
        }
        return;
    }
    for (;;) {
        qrSettings.cellSize += 0.01;
        if (clamped()) {
            return;
        }
        if (!fits()) {
            qrSettings.cellSize -= 0.01;
            return;
        }
    }
}

void CVxQRcodeParts::DrawPlaceholder(CDC* dc, const DRect& box, CVxEventDefine* env,
                                     bool omitScreenMarks) {
    if (dc->IsPrinting() || !env || omitScreenMarks) {
        return;
    }
    DPoint corners[4];
    RectToCorners(TruncateToInt(box.left), TruncateToInt(box.top), TruncateToInt(box.right),
                  TruncateToInt(box.bottom), corners);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    DrawCrossedBox(dc, corners);
    dc->SelectObject(oldPen);
}

BOOL CVxQRcodeParts::RenderToDC(const CString& text, CDC* dc, CVxEventDefine* env,
                                bool omitScreenMarks) {
    // An empty text draws nothing at all, not even the placeholder.
    if (text.IsEmpty()) {
        return FALSE;
    }
    qrSettings.byteData = 0;
    CQRmakerPro* control = GetQRControl();
    if (control && qrSettings.autoFit) {
        FindVersion(dc, *control, text);
    }
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    if (!control) {
        DrawPlaceholder(dc, box, env, omitScreenMarks);
        return FALSE;
    }
    // The angle is cut to whole degrees first. At angles that are no quarter turn the symbol
    // itself stays unturned, inside the rectangle InscribeRotatedRect yields.
    const bool square = TruncateToInt(m_angle) % 90 == 0;
    if (!square) {
        InscribeRotatedRect(&box, m_angle * std::numbers::pi / 180.0, box);
    }
    const bool quiet = qrSettings.whiteBackground != 0;
    // The version has to be settled by now, as the number of cells decides how large each one may
    // be.
    if (qrSettings.autoFit) {
        FitCellSize(box);
    }
    const bool printing = dc->IsPrinting() != 0;
    int resolution = std::min(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    if (!printing) {
        resolution = kResolutionCheck;
    }
    control->SetProperty1A(0);
    control->SetErrorCorrection(qrSettings.ecLevel);
    control->SetModel(qrSettings.modelIndex + 1);
    control->SetVersion(static_cast<short>(qrSettings.version));
    control->SetMarginCells(static_cast<short>(quiet ? qrSettings.marginCells : 0));
    control->SetResolution(static_cast<short>(std::clamp(resolution, 1, 32767)));
    // The extent replaces the resolution for the cell size only; SetResolution has already
    // received the device's own value.
    int extent[2] = {0, 0};
    if (printing && env && env->GetExtent(extent)) {
        resolution = std::min(extent[0], extent[1]);
    }
    // Whole dots per cell: 0.5 mm at 600 dots per inch is 11.8, cut to 11. The bounds keep a fine
    // cell from becoming 0 and a large one within a short.
    control->SetCellSize(static_cast<short>(
        std::clamp(static_cast<int>(resolution * qrSettings.cellSize / 25.4), 1, 32767)));
    // Turns are counted against m_angle: 90 degrees gives 270 / 90 = 3.
    const int quarterTurns =
        square ? static_cast<int>(NormalizeAngle360(360.0 - m_angle) / 90.0) % 4 : 0;
    control->SetRotation(quarterTurns);
    control->SetProperty10(1);
    control->SetData(std::string(text.c_str(), static_cast<size_t>(text.GetLength())));

    const DPoint size = QRSize(nullptr, quiet);
    const double w = Round1(size.x);
    const double h = Round1(size.y);
    const DRect fitBox{Round1(box.left), Round1(box.top), Round1(box.right), Round1(box.bottom)};
    if (w > fitBox.right - fitBox.left || h > fitBox.bottom - fitBox.top) {
        DrawPlaceholder(dc, box, env, omitScreenMarks);
        return FALSE;
    }
    const double cx = (box.left + box.right) / 2;
    const double cy = (box.top + box.bottom) / 2;
    RECT symbol{TruncateToInt(cx - w / 2), TruncateToInt(cy - h / 2), TruncateToInt(cx + w / 2),
                TruncateToInt(cy + h / 2)};
    // The symbol fills the device rectangle its logical rectangle maps to, at any zoom.
    RECT device = symbol;
    dc->LPtoDP(&device);
    const int saved = dc->SaveDC();
    // The viewport extent is ignored in fixed mapping modes, so the mode is set first. The minimum
    // of 1 avoids an extent of 0 for a tiny symbol.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportOrg(device.left, device.top);
    dc->SetViewportExt(std::max<LONG>(1, device.right - device.left),
                       std::max<LONG>(1, device.bottom - device.top));
    const short drawn = control->DrawToDC(dc->GetSafeHdc(), 0, 0);
    // The caller's mapping must be back before a placeholder is drawn, as its box is in logical
    // units.
    dc->RestoreDC(saved);
    if (drawn <= 0 && control->GetResult() != 0) {
        const DRect symbolBox{static_cast<double>(symbol.left), static_cast<double>(symbol.top),
                              static_cast<double>(symbol.right),
                              static_cast<double>(symbol.bottom)};
        DrawPlaceholder(dc, symbolBox, env, omitScreenMarks);
    }
    return TRUE;
}

void CVxQRcodeParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    CVxRectParts::ResizeByHandle(env, handle, dx, dy);
}

void CVxQRcodeParts::SetNaturalSize(const void* data) {
    CSize natural(100, 100);
    if (data) {
        ScreenInfoDC dc;
        natural = MeasureSize(&dc);
    }
    // MeasureSize cuts off fractions, so one unit is added: a side of 97.5 is measured as 97, and
    // 98 leaves room for it.
    SetFrameSize(*this, natural.cx + 1, natural.cy + 1);
}

void CVxQRcodeParts::RestoreStandardRatio() {
    ScreenInfoDC dc;
    const CSize s = MeasureSize(&dc);
    SetFrameSizeKeepingCorner(*this, s.cx + 1, s.cy + 1);
}

void CVxQRcodeParts::Serialize(CArchive& ar) {
    // The frame's data comes before the QR records in both directions; changing the order would
    // break the reading of saved files.
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        WriteQRRecords(ar, qrSettings, qrData);
    } else {
        ReadQRRecords(ar, qrSettings, qrData);
    }
}
