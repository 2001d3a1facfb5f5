/*
 * Draws a running number on a label, either as text set character by character or as a barcode;
 * barcodePart.kind chooses between them. FormatNumber builds displayText from a value and
 * formatText, and layout and drawing work on that text, so it has to run before them. boxWidth and
 * boxHeight hold the size the content was laid out for, while the base class holds the frame; a
 * resize changes the frame first and then passes the scaled box to ApplyFrameSize. charSpacing and
 * textOffset come from LayoutCharacters, which DrawAsText runs afresh for the label's value before
 * it puts the old results back.
 */
#include "dataparts/VxNumberingParts.h"

#include "dataparts/BarcodeCheckSub.h"
#include "dataparts/DataPartFonts.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/NumberingText.h"
#include "engine/ArchiveHelpers.h"
#include "engine/FrameResize.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "texteffects/TTBezier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CVxNumberingParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// The byte lengths of the text's characters.
std::vector<int> CharacterLengths(const CString& text) {
    std::vector<int> lengths;
    for (int i = 0; i < text.GetLength();) {
        // A lead byte at the very end counts as one byte, so that the walk does not run past the
        // text.
        const int n =
            (cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.GetLength())
                ? 2
                : 1;
        lengths.push_back(n);
        i += n;
    }
    return lengths;
}

// "1.25" gives 2; both "5" and "5." give 0.
int Decimals(const CString& text) {
    const int dot = text.Find('.');
    return dot < 0 ? 0 : text.GetLength() - dot - 1;
}

// Digits of the integer part, a leading minus not counted.
int IntegerDigits(const CString& text) {
    int start = (text.GetLength() > 0 && text[0] == '-') ? 1 : 0;
    const int dot = text.Find('.');
    return (dot < 0 ? text.GetLength() : dot) - start;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// From tenths of a point to 0.1 mm units: 100 gives 35.
int FontHeight(std::uint16_t size) {
    return MulDiv(254, size, 720);
}

// Whether the last of the digits is the modulus-10 check digit of the ones before it.
bool EndsInItsCheckDigit(const CString& digits) {
    const int n = digits.GetLength();
    int sum = 0;
    // The weights alternate 3, 1, 3 from the right, starting beside the check digit. For
    // "12345670" the sum over 1234567 is 60, so the check digit is 0 and matches. The caller must
    // have made sure that the text is all digits.
    for (int i = n - 2, weight = 3; i >= 0; --i, weight = 4 - weight) {
        sum += (digits[i] - '0') * weight;
    }
    return n > 1 && digits[n - 1] - '0' == (10 - sum % 10) % 10;
}

// A stored box or offset beyond the world's bound is damage: the layout would overflow with it.
void ReadBoxValue(CArchive& ar, std::int32_t& v) {
    ar >> v;
    if (v < -kMaxStoredCoordinate || v > kMaxStoredCoordinate) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}

} // namespace

int CountCharacters(const CString& text) {
    return static_cast<int>(CharacterLengths(text).size());
}

// A new part shows text until a barcode kind is chosen.
CVxNumberingParts::CVxNumberingParts() {
    barcodePart.kind = kBarcodeText;
}

// displayText is not among the copied members, so a copy needs FormatNumber before it is measured
// or resized. The barcode's options are copied without its frame, which this part does not use.
CVxNumberingParts::CVxNumberingParts(const CVxNumberingParts& other)
    : CVxRectParts(other), boxWidth(other.boxWidth), boxHeight(other.boxHeight),
      incrementText(other.incrementText), startText(other.startText), formatText(other.formatText),
      charSpacing(other.charSpacing), textOffset(other.textOffset), textStyle(other.textStyle) {
    barcodePart.CopyOptions(other.barcodePart);
}

CVxNumberingParts::~CVxNumberingParts() = default;

CVxParts* CVxNumberingParts::Clone() const {
    return new CVxNumberingParts(*this);
}

// Splits formatText into prefix, a run of '#' and commas, and suffix, and sets displayText from
// them. Returns the nominal length, which counts at least three digits plus prefix and suffix, but
// no commas: "No.###" gives 3 + 3 = 6. A format without '#' is emptied, and the number then stands
// alone.
int CVxNumberingParts::FormatNumber(const CString& value) {
    displayText.Empty();
    CString prefix;
    CString suffix;
    int width = 0;
    bool zeroFill = false;
    std::vector<int> groups;
    const int first = formatText.Find('#');
    if (first < 0) {
        formatText.Empty();
    } else {
        // A '0' right before the first '#' is a switch for leading zeros and does not belong to
        // the prefix.
        if (first > 0 && formatText[first - 1] == '0') {
            zeroFill = true;
            prefix = formatText.Left(first - 1);
        } else {
            prefix = formatText.Left(first);
        }
        int i = first;
        for (; i < formatText.GetLength(); ++i) {
            // groups keeps how many '#' came before each comma: "#,###,###" gives a width of 7 and
            // groups 1 and 4. A second comma in a row ends the run and starts the suffix.
            const char c = formatText[i];
            if (c == '#') {
                ++width;
            } else if (c == ',' && formatText[i - 1] != ',') {
                groups.push_back(width);
            } else {
                break;
            }
        }
        suffix = formatText.Mid(i);
    }
    const int nominal = std::max(width, 3) + prefix.GetLength() + suffix.GetLength();
    // The more precise of the two texts decides, so that labels keep the same number of decimals:
    // start "1" with increment "0.25" shows "1.00" first.
    const int decimals = std::max(Decimals(incrementText), Decimals(startText));

    CString number;
    // A double cannot hold every integer of 16 digits or more exactly, so such a value is taken
    // over as text.
    if (decimals == 0 && IntegerDigits(value) >= 16) {
        number = value;
    } else {
        const double x = crt::atof(value.c_str());
        if (zeroFill) {
            // The width covers the point and the decimals too: 2.5 in four places becomes "02.5".
            number.Format("%0*.*f", width, decimals, x);
        } else if (groups.empty()) {
            // Blanks fill the placeholders only behind a prefix: 7 in "No.###" becomes "No.  7",
            // but in "###" it stays "7".
            number.Format("%*.*f", prefix.IsEmpty() ? 1 : width, decimals, x);
            displayText = prefix + number + suffix;
            return nominal;
        } else {
            number.Format("%.*f", decimals, x);
        }
    }
    if (!groups.empty()) {
        const int dot = number.Find('.');
        CString integer = dot < 0 ? number : number.Left(dot);
        const CString fraction = dot < 0 ? CString() : number.Mid(dot);
        const int length = integer.GetLength();
        // Goes from right to left, so that an inserted comma does not shift the places still to
        // come. For 1234567 in "#,###,###", k is 4 and then 1, which gives "1,234,567". For 42
        // both places are below zero and no comma is set.
        for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
            const int k = length - (width - *g);
            if (k > 0 && k < integer.GetLength() && integer[k - 1] != ' ') {
                integer.Insert(k, ',');
            }
        }
        number = integer + fraction;
    }
    if (zeroFill) {
        // Right-aligned in the placeholders' width; a longer number keeps every digit.
        CString padded;
        padded.Format("%*s", width + static_cast<int>(groups.size()), number.c_str());
        displayText = prefix + padded + suffix;
    } else {
        displayText = prefix + number + suffix;
    }
    return nominal;
}

// In width mode 1 the font is made twice: once with its natural width to learn the average
// character width, then with that percentage of it. An average of 18 at 50 percent gives 9. dc is
// used in that mode alone.
BOOL CVxNumberingParts::CreateNumberFont(CFont& font, CDC* dc, int escapement) const {
    const int height = -FontHeight(textStyle.size);
    const int weight = textStyle.Bold() ? FW_BOLD : FW_NORMAL;
    const BYTE italic = textStyle.Italic() ? 1 : 0;
    if (textStyle.widthMode != 1) {
        return CreateDataPartFont(font, textStyle.faceName, height, 0, escapement, weight, italic);
    }
    CFont plain;
    if (!CreateDataPartFont(plain, textStyle.faceName, height, 0, 0, weight, italic)) {
        return FALSE;
    }
    CFont* old = dc->SelectObject(&plain);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    dc->SelectObject(old);
    // At least 1, because a width of 0 would ask GDI for the natural width again.
    const int width = std::max(1, textStyle.widthPercent * tm.tmAveCharWidth / 100);
    return CreateDataPartFont(font, textStyle.faceName, height, width, escapement, weight, italic);
}

// For a barcode this stores text as the symbol's data and ignores spacing. For text, spacing
// stands between characters and not after the last: three characters of 20 units with a spacing of
// 5 measure 60 + 10 = 70.
CSize CVxNumberingParts::MeasureText(CDC* dc, const CString& text, int spacing) {
    if (barcodePart.kind != kBarcodeText) {
        barcodePart.data = text;
        return barcodePart.MeasureSize(dc);
    }
    CFont font;
    if (!CreateNumberFont(font, dc, 0)) {
        return CSize(0, 0);
    }
    CFont* old = dc->SelectObject(&font);
    // A character spacing already set in dc would be measured along with the text, so it is set to
    // 0 and put back afterwards.
    const int oldExtra = dc->SetTextCharacterExtra(0);
    const CSize whole = dc->GetTextExtent(text);
    int sum = 0;
    int last = 0;
    int at = 0;
    const std::vector<int> lengths = CharacterLengths(text);
    for (int n : lengths) {
        last = dc->GetTextExtent(text.c_str() + at, n).cx;
        sum += last;
        at += n;
    }
    // The text is drawn one character at a time, so the sum of the single widths can exceed the
    // width of the whole.
    int width = std::max<int>(whole.cx, sum);
    // Slanted and bold glyphs reach beyond their cell; the room added for that is taken from the
    // last character's width.
    if (textStyle.Italic()) {
        width += last / 2;
    }
    if (textStyle.Bold()) {
        width += last / 5;
    }
    const int count = static_cast<int>(lengths.size());
    dc->SetTextCharacterExtra(oldExtra);
    dc->SelectObject(old);
    return CSize(width + (count - 1) * spacing, whole.cy);
}

// Placements 0, 1 and 2 set the text left, centred or right; other values spread the slack between
// the characters. Text too wide for the box is tightened under any placement. With a box of 100
// and four characters, a text of 70 gets offset 15 when centred or spacing 10 when spread, and a
// text of 130 gets spacing -10.
void CVxNumberingParts::LayoutCharacters(int count, int boxW, int /*boxH*/, int textW,
                                         int /*textH*/) {
    const int slack = boxW - textW;
    textOffset = 0;
    charSpacing = 0;
    if (slack >= 0 && textStyle.placement >= 0 && textStyle.placement <= 2) {
        textOffset = textStyle.placement == 0 ? 0 : textStyle.placement == 1 ? slack / 2 : slack;
        return;
    }
    charSpacing = count > 1 ? slack / (count - 1) : 0;
}

// Changes the box and the layout but not the frame's points. Without a new font size the box stays
// and the text adapts to it; with one, the box takes the text's height, and its width too if the
// characters would have to be pushed together.
void CVxNumberingParts::UpdateText(CDC* dc, BOOL fontSizeChanged) {
    FormatNumber(startText);
    const CSize s = MeasureText(dc, displayText, 0);
    if (barcodePart.kind != kBarcodeText) {
        boxWidth = s.cx;
        boxHeight = s.cy;
        return;
    }
    LayoutCharacters(CountCharacters(displayText), boxWidth, boxHeight, s.cx, s.cy);
    if (fontSizeChanged) {
        boxHeight = s.cy;
        if (charSpacing < 0) {
            charSpacing = 0;
            boxWidth = s.cx;
        }
    }
}

void CVxNumberingParts::UpdateNaturalSize(CDC* dc) {
    const int nominal = FormatNumber(startText);
    CString text = displayText;
    // A barcode is left as it is, since added blanks would be measured as data. For text, start
    // "1" in "###" gets two blanks to reach the nominal 3; displayText itself does not change.
    if (barcodePart.kind == kBarcodeText) {
        // Room for the longer values of later labels.
        const int missing = nominal - CountCharacters(text);
        if (missing > 0) {
            text += CString(' ', missing);
        }
    }
    const CSize s = MeasureText(dc, text, 0);
    boxWidth = s.cx;
    boxHeight = s.cy;
}

// Text takes its font size from the new height and is narrowed if it is then too wide; a barcode
// is fitted by its own part. FALSE means a zero side or box height, with nothing changed.
BOOL CVxNumberingParts::ApplyFrameSize(int /*keyFlags*/, CDC* dc, const std::int32_t size[2]) {
    if (barcodePart.kind != kBarcodeText) {
        // FitToSize may write to its size argument, so it gets a copy. The data must be set before
        // it, because the fit measures it.
        std::int32_t fit[2] = {size[0], size[1]};
        barcodePart.data = displayText;
        barcodePart.FitToSize(dc, fit);
        boxWidth = barcodePart.naturalWidth;
        boxHeight = barcodePart.naturalHeight;
        return TRUE;
    }
    if (size[0] == 0 || size[1] == 0 || boxHeight == 0) {
        return FALSE;
    }
    CString rounded;
    // The size follows the change in height: a box of 40 units made 60 high turns size 100 into
    // 150. The result is held between 1 and 9990.
    rounded.Format("%.0f", static_cast<double>(size[1]) / boxHeight * textStyle.size);
    textStyle.size = static_cast<std::uint16_t>(std::clamp(crt::atoi(rounded.c_str()), 1, 9990));
    // Back to natural width before measuring, because the percentage below is relative to it.
    charSpacing = 0;
    textStyle.widthMode = 0;
    textStyle.widthPercent = 0;
    const int count = CountCharacters(displayText);
    CSize s = MeasureText(dc, displayText, 0);
    LayoutCharacters(count, size[0], size[1], s.cx, s.cy);
    // A single character always gets spacing 0, so a negative spacing cannot show that it is too
    // wide; a one-byte text is therefore compared with the box directly.
    const bool oneNarrowByte = displayText.GetLength() == 1 && size[0] < s.cx;
    if ((charSpacing < 0 || oneNarrowByte) && s.cx > 0) {
        CString percent;
        // A text of 200 units in a box of 150 gets 75 percent; below 10 percent it is not narrowed
        // further.
        percent.Format("%.0f", static_cast<double>(size[0]) / s.cx * 100);
        textStyle.widthMode = 1;
        textStyle.widthPercent =
            static_cast<std::uint16_t>(std::clamp(crt::atoi(percent.c_str()), 10, 65535));
        // Measured and laid out once more, because font widths are whole units and the narrowed
        // text rarely fills the box exactly.
        s = MeasureText(dc, displayText, 0);
        LayoutCharacters(count, size[0], size[1], s.cx, s.cy);
    }
    boxWidth = size[0];
    boxHeight = size[1];
    return TRUE;
}

CString CVxNumberingParts::LabelValue(CDC* dc, CVxEventDefine* env) {
    if (!env) {
        return startText;
    }
    CString value;
    env->FormatNumbering(dc->IsPrinting(), startText, incrementText, value);
    return value;
}

// Returns the zero-based index of the first label whose value the barcode cannot show, or -1 if
// there is none or the part shows text.
int CVxNumberingParts::FirstLabelBeyondBarcode(int labels) const {
    if (barcodePart.kind == kBarcodeText) {
        return -1;
    }
    // Beyond a print job's worth of labels the answer no longer changes what the user decides.
    constexpr int kMostLabels = 100000;
    // Formatting writes to displayText, so the trial runs on a copy and this part stays as it is.
    CVxNumberingParts sample(*this);
    for (int n = 0; n < std::min(labels, kMostLabels); ++n) {
        sample.FormatNumber(FormatNumberingValue(startText, incrementText, n));
        CString text = sample.displayText;
        if (text.IsEmpty() || !BarcodeTextFits(text)) {
            return n;
        }
    }
    return -1;
}

void CVxNumberingParts::Draw(CDC* dc, const PartDrawOptions* options) {
    if (!dc || (!IsVisible() && !dc->IsPrinting())) {
        return;
    }
    // Without an environment there is no label to count from, and the start value is shown.
    FormatNumber(LabelValue(dc, options ? options->env : nullptr));
    if (barcodePart.kind == kBarcodeText) {
        DrawAsText(dc);
    } else {
        DrawAsBarcode(dc);
    }
}

// Works in a coordinate system of its own, w by h units with the origin at the frame's top-left
// corner, so that turning and mirroring can use the centre and the edges directly.
void CVxNumberingParts::DrawAsText(CDC* dc) {
    DRect frame;
    GetPointsBoundingBox(&frame, m_points.get(), m_pointCount);
    const int saved = dc->SaveDC();
    // The label's value can differ in length from the start value. Its layout is needed for this
    // drawing only, and the stored one returns at the end.
    const int keptSpacing = charSpacing;
    const int keptOffset = textOffset;
    const int count = CountCharacters(displayText);
    CSize s = MeasureText(dc, displayText, 0);
    LayoutCharacters(count, boxWidth, boxHeight, s.cx, s.cy);
    s = MeasureText(dc, displayText, charSpacing);
    // Text wider or higher than the box enlarges the area instead of being squeezed into it.
    const int w = std::max<int>(s.cx, boxWidth);
    const int h = std::max<int>(s.cy, boxHeight);
    if (w > 0 && h > 0) {
        RECT device{TruncateToInt(frame.left), TruncateToInt(frame.top),
                    TruncateToInt(frame.left) + w, TruncateToInt(frame.top) + h};
        // Converted while the caller's mapping is still in force; after SetMapMode the same
        // numbers would mean another place.
        dc->LPtoDP(&device);
        // At least one pixel each way, so that the viewport extents below are not zero.
        device.right = std::max(device.right, device.left + 1);
        device.bottom = std::max(device.bottom, device.top + 1);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowOrg(0, 0);
        dc->SetWindowExt(w, h);
        dc->SetViewportOrg(device.left, device.top);
        dc->SetViewportExt(device.right - device.left, device.bottom - device.top);
        dc->SetBkMode(TRANSPARENT);
        CFont font;
        if (CreateNumberFont(font, dc, TruncateToInt(m_angle * 10))) {
            CFont* oldFont = dc->SelectObject(&font);
            dc->SetTextCharacterExtra(0);
            dc->SetTextColor(textStyle.colour);
            TEXTMETRIC tm{};
            dc->GetTextMetrics(&tm);
            // DrawGlyphs reads these two, so they must be set before the character loop.
            drawFlipH = (m_flips & 1) ? 1 : 0;
            drawFlipV = (m_flips & 2) ? 1 : 0;
            // Tests the angle modulo 360 degrees, in the tenths of a degree that the font gets, so
            // a full turn needs no rotated positions.
            const bool turns = TruncateToInt(m_angle * 10) % 3600 != 0;
            // Characters are measured upright.
            std::vector<int> widths;
            {
                CFont upright;
                CreateNumberFont(upright, dc, 0);
                CFont* turned = dc->SelectObject(&upright);
                int at = 0;
                for (int n : CharacterLengths(displayText)) {
                    widths.push_back(dc->GetTextExtent(displayText.c_str() + at, n).cx);
                    at += n;
                }
                dc->SelectObject(turned);
            }
            double x = textOffset;
            int at = 0;
            size_t index = 0;
            for (int n : CharacterLengths(displayText)) {
                // Mirrored characters are drawn as filled outlines, whose points can be reflected;
                // the others go through TextOut, each from its own turned starting point.
                if (drawFlipH || drawFlipV) {
                    DrawGlyphs(dc, displayText.c_str() + at, n, x, 0, w, h, tm.tmDescent);
                } else {
                    DPoint p{x, 0};
                    if (turns) {
                        RotatePoint(Radians(m_angle), w / 2.0, h / 2.0, p);
                    }
                    dc->TextOut(TruncateToInt(p.x), TruncateToInt(p.y), displayText.c_str() + at,
                                n);
                }
                // With widths of 20 and a spacing of 5 the characters start at 0, 25 and 50 from
                // textOffset.
                x += widths[index++] + charSpacing;
                at += n;
            }
            if (textStyle.Underline() && count > 0) {
                // The loop also added spacing after the last character, which the underline must
                // not cover.
                const double end = x - charSpacing;
                // Halfway between the baseline and the bottom of the cell: an ascent of 30 and a
                // height of 36 put it at 33. Its thickness is 6 percent of the font height, at
                // least 1 unit.
                const double top = (tm.tmHeight + tm.tmAscent) / 2.0;
                const double thickness =
                    std::max(1.0, std::trunc(FontHeight(textStyle.size) * 0.06));
                DPoint bar[4];
                RectToCorners(textOffset, top, end, top + thickness, bar);
                if (m_angle != 0.0) {
                    RotatePoints(Radians(m_angle), w / 2.0, h / 2.0, bar, 4);
                }
                POINT pts[4];
                for (int i = 0; i < 4; ++i) {
                    // Mirrored after the rotation, in the same order as in DrawGlyphs; the other
                    // way round, the line would part from the characters.
                    const double bx = drawFlipH ? w - bar[i].x : bar[i].x;
                    const double by = drawFlipV ? h - bar[i].y : bar[i].y;
                    pts[i] = POINT{RoundHalfAway(bx), RoundHalfAway(by)};
                }
                CBrush brush(textStyle.colour);
                CBrush* oldBrush = dc->SelectObject(&brush);
                CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
                dc->Polygon(pts, 4);
                dc->SelectObject(oldPen);
                dc->SelectObject(oldBrush);
            }
            dc->SelectObject(oldFont);
        }
    }
    charSpacing = keptSpacing;
    textOffset = keptOffset;
    dc->RestoreDC(saved);
}

// Fills one character's outline, turned about the centre of the w by h area and then mirrored. The
// number font must be selected in dc, since the glyph is loaded from there.
void CVxNumberingParts::DrawGlyphs(CDC* dc, const char* ch, int length, double x, double y,
                                   double w, double h, int descent) {
    const auto lead = static_cast<unsigned char>(ch[0]);
    // A two-byte character becomes one code with the lead byte on top: 0x82 and 0xA0 give 0x82A0.
    const UINT code = length == 2 ? (lead << 8) | static_cast<unsigned char>(ch[1]) : lead;
    // Outlines start at the baseline, not at the top of the cell as TextOut does here: a font
    // height of 35 with a descent of 5 puts the origin at y + 30.
    DPoint origin{x, y + FontHeight(textStyle.size) - descent};
    if (m_angle != 0.0) {
        RotatePoint(Radians(m_angle), w / 2.0, h / 2.0, origin);
    }
    CTTBezier outline;
    BezierContour* contour = nullptr;
    const int contours = outline.LoadGlyph(dc, code, &contour);
    // A glyph without contours, such as a blank, has nothing to fill.
    if (contours == 0) {
        return;
    }
    CBrush brush(textStyle.colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    // The contours share one path and are filled together, which keeps inner ones open; filled one
    // by one, the hole in a "0" would be painted over.
    dc->BeginPath();
    for (int i = 0; i < contours; ++i) {
        std::vector<POINT> pts(static_cast<size_t>(contour->count));
        CTTBezier::ToLogicalPoints(dc, contour, pts.data(), RoundHalfAway(origin.x),
                                   RoundHalfAway(origin.y));
        for (POINT& p : pts) {
            if (drawFlipH) {
                // In a width of 200, x = 30 moves to 170.
                p.x = RoundHalfAway(w) - p.x;
            }
            if (drawFlipV) {
                p.y = RoundHalfAway(h) - p.y;
            }
        }
        // A closed curve needs its start point and at least one Bezier segment of three points.
        if (pts.size() >= 4) {
            dc->MoveTo(pts[0]);
            dc->PolyBezierTo(pts.data() + 1, static_cast<int>(pts.size()) - 1);
            dc->CloseFigure();
        }
        contour = const_cast<BezierContour*>(contour->Next());
    }
    dc->EndPath();
    dc->StrokeAndFillPath();
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    outline.FreeBuffer();
}

// Tells whether the barcode kind can show text, by length and character set. It may also change
// text: a JAN value that ends in its own check digit loses it. For JAN-8, "1234567" fits,
// "12345670" becomes "1234567", and "12345678" is refused because its last digit is not the check
// digit.
bool CVxNumberingParts::BarcodeTextFits(CString& text) const {
    CBarcodeCheckSub check;
    const int n = text.GetLength();
    switch (barcodePart.kind) {
    case kBarcodeJan8:
    case kBarcodeJan13: {
        // A value with one digit more is the code with its check digit, which is made anew. A
        // counter that gained a digit is no such code: cutting it would draw another number.
        const int length = barcodePart.kind == kBarcodeJan8 ? 7 : 12;
        if (!check.IsAllDigits(text)) {
            return false;
        }
        if (n == length + 1 && EndsInItsCheckDigit(text)) {
            text = text.Left(length);
        }
        return text.GetLength() == length;
    }
    case kBarcodeCode39:
        return n <= 32 && check.IsCode39Text(text);
    case kBarcodeCode128:
        return n <= 32 && check.IsCode128Text(text, barcodePart.specialCodeCount);
    case kBarcodeUpcA:
        return n == 11 && check.IsAllDigits(text);
    case kBarcodeUpcE:
        return n == 6 && check.IsAllDigits(text);
    case kBarcodeNw7:
        return n <= 32 && check.CheckNW7(text, FALSE);
    case kBarcodeItf:
        return n <= 32 && check.IsAllDigits(text);
    case kBarcodeGtin14:
        // At most 13 digits, which leaves the place of the check digit in the 14 of a full code.
        return n <= 13 && check.IsAllDigits(text);
    default:
        return false;
    }
}

void CVxNumberingParts::DrawAsBarcode(CDC* dc) {
    // A copy, because the check may cut a digit off while displayText keeps the formatted value.
    CString text = displayText;
    // A value that cannot be shown prints nothing; on screen a blue crossed box takes its place.
    if (text.IsEmpty() || !BarcodeTextFits(text) || barcodePart.tooSmall) {
        if (dc->IsPrinting()) {
            return;
        }
        DPoint corners[4];
        CVxRectParts::GetFrameCorners(corners, 0.0);
        DRect box;
        GetPointsBoundingBox(&box, corners, 4);
        // The corners are replaced by those of their bounding box, so the crossed box stands
        // upright.
        RectToCorners(box.left, box.top, box.right, box.bottom, corners);
        CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
        CPen* oldPen = dc->SelectObject(&blue);
        DrawCrossedBox(dc, corners);
        dc->SelectObject(oldPen);
        return;
    }
    barcodePart.data = text;
    barcodePart.MeasureSize(dc);
    DRect frame;
    GetPointsBoundingBox(&frame, m_points.get(), m_pointCount);
    barcodePart.RenderSymbol(dc, text, TruncateToInt(frame.left), TruncateToInt(frame.top), m_flips,
                             m_angle);
}

void CVxNumberingParts::GetFrameCorners(DPoint out[4], double margin) {
    MirroredFrameCorners(*this, out, margin);
}

int CVxNumberingParts::RotateBy(double degrees, const DPoint* centre) {
    return RotateFrameAboutCentre(nullptr, degrees, centre);
}

void CVxNumberingParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    FlipWithFold(horizontal);
}

void CVxNumberingParts::BeginHandleDrag(CVxEventDefine* env, UINT keyFlags, int& /*handle*/,
                                        DPoint& /*offset*/, const DPoint& /*start*/) {
    if (CanEditFreely(env)) {
        dragKeyFlags = static_cast<std::int32_t>(keyFlags);
    }
}

// Scales the box the content was laid out for, not the frame, so it can run after the frame has
// changed. A box of 200 by 40 with factors -1.5 and 1 asks for 300 by 40. A side truncated to 0
// leaves text unchanged, while a barcode takes it as 1.
void CVxNumberingParts::FitToScaledBox(CDC* dc, double sx, double sy) {
    const std::int32_t size[2] = {TruncateToInt(std::fabs(sx) * boxWidth),
                                  TruncateToInt(std::fabs(sy) * boxHeight)};
    ApplyFrameSize(dragKeyFlags, dc, size);
}

void CVxNumberingParts::ResizeByHandle(CVxEventDefine* /*env*/, int handle, double dx, double dy) {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    double sx = 1.0;
    double sy = 1.0;
    ResizeFrameByHandle(*this, handle, dx, dy, sx, sy);
    // Without a change the fit is skipped, since it would reset the width mode and lay the text
    // out again.
    if (sx == 1.0 && sy == 1.0) {
        return;
    }
    ScreenInfoDC dc;
    FitToScaledBox(&dc, sx, sy);
}

void CVxNumberingParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax,
                                   double ay) {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    ScaleFrame(*this, env, sx, sy, ax, ay);
    ScreenInfoDC dc;
    FitToScaledBox(&dc, sx, sy);
}

// With placement 0 the box shrinks or grows to the natural width of displayText; for the other
// placements it stays, because their offset or spacing is measured against it. The width mode has
// to be cleared before the measuring.
void CVxNumberingParts::RestoreStandardRatio() {
    if (textStyle.placement == 0) {
        ScreenInfoDC dc;
        textStyle.widthMode = 0;
        const CSize s = MeasureText(&dc, displayText, 0);
        boxWidth = s.cx;
        boxHeight = s.cy;
    }
    SetFrameSizeKeepingCorner(*this, boxWidth, boxHeight);
}

// Takes the stored box as it is, so UpdateText, UpdateNaturalSize or ApplyFrameSize must have set
// it before.
void CVxNumberingParts::SetNaturalSize(const void* /*data*/) {
    SetFrameSize(*this, boxWidth, boxHeight);
}

int CVxNumberingParts::GetParam(int id, void* value, int /*extra*/) {
    // The parameter works on the number's own face, not on the one in barcodePart.
    return GetFaceNameParam(textStyle.faceName, id, value);
}

int CVxNumberingParts::SetParam(int id, const void* value, int extra) {
    return SetFaceNameParam(textStyle.faceName, id, value, extra);
}

// The barcode's fields are stored one by one rather than as a part of their own, and without its
// data, which comes from the label's value. Both halves must keep the same order, with kind ahead
// of the tail that depends on it.
void CVxNumberingParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    CVxBarcodeParts& b = barcodePart;
    if (ar.IsStoring()) {
        ar << boxWidth << boxHeight << incrementText << startText << formatText;
        ar << charSpacing << textOffset;
        textStyle.Write(ar);
        ar << b.naturalWidth << b.naturalHeight << b.kind << b.heightText << b.moduleText;
        ar << b.checkDigit << b.sideMargins << b.showText << b.ratioText << b.textSize;
        // The zero holds a place in the format; reading takes the value and drops it, so that what
        // follows stays aligned.
        ar << b.tooSmall << b.bearerFrame << std::int32_t{0};
        b.WriteFaceAndCodes(ar);
        return;
    }
    ReadBoxValue(ar, boxWidth);
    ReadBoxValue(ar, boxHeight);
    ar >> incrementText >> startText >> formatText;
    ReadBoxValue(ar, charSpacing);
    ReadBoxValue(ar, textOffset);
    textStyle.Read(ar);
    std::int32_t reserved = 0;
    ar >> b.naturalWidth >> b.naturalHeight >> b.kind >> b.heightText >> b.moduleText;
    ar >> b.checkDigit >> b.sideMargins >> b.showText >> b.ratioText >> b.textSize;
    ar >> b.tooSmall >> b.bearerFrame >> reserved;
    // Unlike the barcode part, this one accepts kBarcodeText, its kind for plain text.
    b.ReadFaceAndCodes(ar, kBarcodeText);
}
