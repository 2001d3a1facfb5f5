// The decorated text on a device: the box's fill, the picture frame, the glyphs (shadow, then
// the letters) and the box's line, with a placeholder for an empty text on the screen.
#include "engine/FrameHandles.h"
#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "images/DIB.h"
#include "images/ShapeRender.h"
#include "images/VxImageItem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "text/StockParamTextParts.h"
#include "text/VexaTextParts.h"
#include "texteffects/DecoratedTextPasses.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr COLORREF kPlaceholderColour = 0xFF9999;
constexpr double kPaintMargin = 5.0;

// The colours a printed text is drawn with, corrected by the output gamma and put back after.
struct PrintedColours {
    explicit PrintedColours(TextDecorationBlock& d) : block(d), kept(d) {}
    ~PrintedColours() {
        Restore(block.letterFill, kept.letterFill);
        Restore(block.shadowFill, kept.shadowFill);
        block.outlineColour = kept.outlineColour;
    }
    PrintedColours(const PrintedColours&) = delete;
    PrintedColours& operator=(const PrintedColours&) = delete;

    void Correct() {
        Correct(block.letterFill);
        Correct(block.shadowFill);
        // The layers keep their own colours: only the single outline is corrected.
        block.outlineColour = ApplyOutputGamma(block.outlineColour);
    }

private:
    static void Correct(TextFillRecord& f) {
        f.colour1 = ApplyOutputGamma(f.colour1);
        f.colour2 = ApplyOutputGamma(f.colour2);
        for (COLORREF& c : f.stopColours) {
            c = ApplyOutputGamma(c);
        }
    }
    static void Restore(TextFillRecord& f, const TextFillRecord& k) {
        f.colour1 = k.colour1;
        f.colour2 = k.colour2;
        std::memcpy(f.stopColours, k.stopColours, sizeof f.stopColours);
    }

    TextDecorationBlock& block;
    const TextDecorationBlock kept;
};

} // namespace

void CVexaTextParts::Draw(CDC* dc, const PartDrawOptions* options) {
    if ((!IsVisible() && !dc->IsPrinting()) || m_pointCount != 2) {
        return;
    }
    DRect box = FrameBox();
    box.InflateRect(m_frameMargin.x, m_frameMargin.y);
    const DPoint boxPoints[2] = {{box.left, box.top}, {box.right, box.bottom}};
    m_frame.SetPoints(boxPoints, 2);
    m_frame.UpdateDrawPoints();
    m_frame.SetAngle(m_angle);
    // The box keeps the background tab's level, 0..110 in steps of 11, whose last step is no
    // box at all; the masks it is drawn through take percent.
    const int level = m_frame.transparency;
    m_frame.transparency = std::clamp(level, 0, 100);
    m_frame.DrawWithoutLine(dc, options);
    if (m_imageFrame != nullptr) {
        m_imageFrame->SetPoints(boxPoints, 2);
        m_imageFrame->UpdateDrawPoints();
        m_imageFrame->SetAngle(m_angle);
        m_imageFrame->Draw(dc, options);
    }
    m_imageFillXor = options != nullptr ? options->imageFillXor : 0;
    RenderText(dc);
    m_imageFillXor = 0;
    m_frame.DrawWithoutFill(dc, options);
    m_frame.transparency = level;
    if (m_text.IsEmpty() && !dc->IsPrinting() &&
        (options == nullptr || options->suppressGuides == 0)) {
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        POINT pts[5];
        ClosedFramePoints(c, pts);
        CPen pen(PS_SOLID, 1, kPlaceholderColour);
        CPen* old = dc->SelectObject(&pen);
        dc->Polyline(pts, 5);
        dc->SelectObject(old);
    }
}

bool CVexaTextParts::HasMaskedLetterFill() const {
    const CDIB* picture = m_letterImage != nullptr ? m_letterImage->GetImage() : nullptr;
    return (m_decoration.letterFill.type & 0xFFFF) == 4 && picture != nullptr &&
           picture->GetMask().hMask != nullptr &&
           (m_decoration.outlines.flags & DecoratedTextRenderer::kLayeredOutline) == 0;
}

void CVexaTextParts::RenderText(CDC* dc) {
    // Arched, enveloped and curved-line text and textured letters are drawn by these passes
    // unless others were put in their place.
    if (DecoratedTextRenderer::InstalledDeformedPasses() == nullptr) {
        DecoratedTextRenderer::InstallDeformedPasses(&DecoratedTextPasses::Shared());
    }
    const int saved = dc->SaveDC();
    if (m_refitPending != 0 && !dc->IsPrinting()) {
        FitFrameToText(dc);
        m_refitPending = 0;
    }
    PrintedColours colours(m_decoration);
    if (dc->IsPrinting()) {
        colours.Correct();
    }
    DecoratedTextRenderer renderer(*this);
    // The shadow goes straight onto the device, under the letters, in every way of drawing.
    if (m_decoration.shadowOn != 0) {
        const int shadowSaved = dc->SaveDC();
        renderer.DrawGlyphLayers(dc, TRUE);
        dc->RestoreDC(shadowSaved);
    }
    const bool masked = HasMaskedLetterFill();
    if ((transparency != 0 || edgeBlur != 0 || masked) && IsBitmapRendering(dc)) {
        BandRender(dc, masked);
    } else {
        renderer.DrawGlyphLayers(dc, FALSE);
    }
    dc->RestoreDC(saved);
}

void CVexaTextParts::BandRender(CDC* dc, bool masked) {
    DPoint corners[4];
    GetPaintCorners(corners, kPaintMargin);
    ShapeRender render{
        *this, dc, PaintRectOf(corners), [this](CDC* band, COffscreenRender::Pass pass) {
            DecoratedTextRenderer renderer(*this);
            if (pass == COffscreenRender::kOnWhite || pass == COffscreenRender::kOnBlack) {
                renderer.DrawGlyphLayers(band, FALSE);
                return;
            }
            // What the picture's mask leaves out of the letters: the mask over the glyphs'
            // extent, with the outline in the paper's colour.
            const bool onWhite = pass == COffscreenRender::kMaskOnWhite;
            double l = 0.0;
            double t = 0.0;
            double r = 0.0;
            double b = 0.0;
            renderer.MeasureGlyphExtent(band, FALSE, &l, &t, &r, &b);
            CDIB mask;
            // The mask block stays the picture's: it is lent to the image and taken back.
            if (mask.Attach(m_letterImage->GetImage()->GetMask().hMask) == 0) {
                const RECT extent{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r),
                                  static_cast<LONG>(b)};
                mask.DrawInRect(band, extent, FALSE, FALSE);
                mask.Detach();
            }
            if (m_decoration.outlineOn != 0) {
                const COLORREF kept = m_decoration.outlineColour;
                m_decoration.outlineColour = onWhite ? RGB(255, 255, 255) : RGB(0, 0, 0);
                renderer.DrawGlyphPathPass(band, FALSE, TRUE, renderer.BuildTransform(), 0);
                m_decoration.outlineColour = kept;
            }
        }};
    render.transparency = transparency;
    render.blurStep = 1;
    render.blurAmount = static_cast<int>(static_cast<unsigned>(edgeBlur) >> 2);
    render.maskPasses = masked;
    render.keyMatches = [this](const CStockParam* kept) { return KeyMatches(kept); };
    render.makeKey = [this] { return MakeKey(); };
    render.Run();
}

std::unique_ptr<CStockParam> CVexaTextParts::MakeKey() const {
    auto key = std::make_unique<CStockParamTextParts>();
    key->reference = m_reference;
    key->text = m_text;
    key->decoration = m_decoration;
    key->deformation = m_deformation;
    key->character = m_character;
    key->autoArch = m_autoArch;
    key->letterImage = m_letterImage;
    key->shadowImage = m_shadowImage;
    return key;
}

bool CVexaTextParts::KeyMatches(const CStockParam* kept) const {
    const auto* key = dynamic_cast<const CStockParamTextParts*>(kept);
    return key != nullptr && key->reference == m_reference && key->autoArch == m_autoArch &&
           SameBytes(key->deformation, m_deformation) && SameBytes(key->character, m_character) &&
           SameBytes(key->decoration, m_decoration) && key->letterImage == m_letterImage &&
           key->shadowImage == m_shadowImage && key->text == m_text;
}
