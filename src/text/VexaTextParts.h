// The decorated text part: one Shift-JIS text in one font with one set of decorations (letter
// fill, shadow, outlines), laid out straight, on an arch or in an envelope, over a box (the
// embedded figure part) and inside an optional picture frame. Its three attribute blocks are
// stored byte for byte; its glyphs are drawn by the decorated text renderer, which reaches the
// part through DecoratedTextPart.
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "engine/VxRectParts.h"
#include "platform/base/CString.h"
#include "shapes/VxFigParts.h"
#include "texteffects/DecoratedTextPart.h"

#include <memory>

class CFont;
class CStockParam;
class CVxImageItem;
class FontList;

class CVexaTextParts : public CVxRectParts, public DecoratedTextPart {
    DECLARE_SERIAL(CVexaTextParts)

public:
    // What the layout area holds: the converted text is cut at a character boundary there.
    static constexpr int kLayoutBytes = 2048;
    static constexpr int kLayoutLines = 256;

    using ArchGeometry = TextArchGeometry;

    CVexaTextParts();
    // A copy of source; share makes both hold the same fill pictures and picture frame.
    CVexaTextParts(const CVexaTextParts& source, int share);
    ~CVexaTextParts() override;
    CVexaTextParts& operator=(const CVexaTextParts&) = delete;

    // --- Record ---
    void Serialize(CArchive& ar) override;
    CVxParts* Clone() const override;
    // Kinds built on the decorated text answer with a copy of their own kind.
    virtual CVexaTextParts* Clone(int share) const;
    // selector 0 the letter fill, 1 the shadow fill.
    void ReleaseFillImage(int selector);
    CVxImageItem* GetFillImage(int selector) const override {
        return selector == 0 ? m_letterImage : m_shadowImage;
    }
    // Takes the pictures of source's image fills: the same items one use more with share,
    // else copies of use count 1.
    void AttachFillImages(const TextDecorationBlock& block, CVxImageItem* letter,
                          CVxImageItem* shadow, int share);
    // Copies a decoration over the part's; the part ends with its own copies of the pictures.
    void SetDecoration(const TextDecorationBlock& block, CVxImageItem* letter,
                       CVxImageItem* shadow);
    int UpdateDeformFlag();
    bool IsArchable() const;
    // The frame part's line or fill draws, or a picture frame exists.
    bool IsBoxed() const;
    bool IsArched() const { return m_deformation.mode == 1; }
    // The picture frame, owned; null for none.
    CVxParts* GetImageFrame() const { return m_imageFrame.get(); }
    void SetImageFrame(std::unique_ptr<CVxParts> frame) { m_imageFrame = std::move(frame); }
    // Sets both stored points (the unturned frame) and rebuilds the draw points.
    void SetFrame(double left, double top, double right, double bottom);
    DRect FrameBox() const;

    // --- Layout and fonts ---
    BOOL CreateTextFont(CDC* dc, CFont& font, double angle) override;
    void LayoutText(CDC* dc, int measureOnly, int alignToLongest) override;
    void MeasureText(CDC* dc, double* width, double* height);
    void GetLayoutExtent(double* width, double* height) const override;
    int GetLineCharCount(int line) const override;
    void AlignLine(int line, double width) override;
    void FitFrameToText(CDC* dc);
    // The nominal character size: the font size in world units.
    double NominalSize() const { return m_decoration.size * m_reference / 720.0; }

    // --- Arch ---
    DPoint* GetLayoutCentre(DPoint* out, int rotate) const override;
    static int CircleThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3,
                                   DPoint* centre, double* radius);
    // False, leaving out unchanged, when the end points and the middle point are collinear.
    bool ComputeArchGeometry(CDC* dc, int rotate, ArchGeometry& out) override;
    DRect GetArchBounds(CVxEventDefine* env);
    void MakeArch();
    int ApplyAutoArch();
    void KeepAutoArchCentred();
    void FlipArch(int horizontal) override;
    void SwapFrameAxes(int reArch);
    int IsArchDragValid(CVxEventDefine* env, int handle, double dx, double dy);
    int ClampArchToWorld(CVxEventDefine* env, const DPoint& end2, const DPoint& middle,
                         const DPoint& end1, DPoint& centre, double& radius);
    void InflateArcFrame(CDC* dc, ArchGeometry& g) override;
    // The box of the ring between the outer and the inner pie of g (their exclusive-or), in
    // whole world units; false when the regions cannot be made.
    static bool ArchRingBox(const ArchGeometry& g, DRect& out);

    // --- Editing ---
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double degrees) override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool HitTestHandle(double x, double y, int* handle, CVxEventDefine* env, int spare) override;
    bool HitTestRect(const DRect& r, CVxEventDefine* env, int whole) override;
    bool HitTest(double x, double y, CVxEventDefine* env) override;
    bool IsImmovable() override;
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    void GetFrameCorners(DPoint out[4], double margin) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    void GetLayoutCorners(DPoint out[4], double margin) override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;
    // A face name set with a device context (the decoration bar's way): the frame is refitted
    // on dc when the text follows its frame.
    int SetFaceName(LPCSTR face, CDC* dc);
    int SetTextSize(int size, CDC* dc);
    virtual void InitNewPart(CVxEventDefine* env);
    // Turns the point with the part the way the arch follows it (angle, then mirror).
    void RotateWithPart(DPoint& p, bool alwaysMirror) const;

    // --- Drawing ---
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    // The shadow and main passes of the glyphs, through the offscreen render when the text is
    // transparent, soft or filled with a masked picture.
    void RenderText(CDC* dc);

    // --- What the glyph renderer reads ---
    TextDecorationBlock& Decoration() override { return m_decoration; }
    const TextDeformationBlock& Deformation() const override { return m_deformation; }
    bool IsHorizontal() const override { return m_character.direction != 0; }
    const DPoint* FramePoints(int* count) const override {
        *count = m_pointCount;
        return m_points.get();
    }
    double Angle() const override { return m_angle; }
    WORD FlipBits() const override { return static_cast<WORD>(m_flips & 3); }
    double Reference() const override { return m_reference; }
    const TextLayoutArea& Layout() const override { return m_layout; }
    // This part never asks the renderer to move its frame by the font's cell.
    bool TakeCellOffsetPending() override { return false; }
    void OffsetFramePoints(double dx, double dy) override;
    TextDeformationBlock& DeformationBlock() override { return m_deformation; }
    TextCharacterBlock& CharacterBlock() override { return m_character; }
    int ImageFillXor() const override { return m_imageFillXor; }
    // A printed text's colours are corrected before its passes run, its gradient stops too:
    // the fill passes must not correct them again.
    double DrawGamma(BOOL /*printing*/) const override { return 1.0; }

    double m_reference = 254.0;
    CString m_text;
    TextDecorationBlock m_decoration;
    TextDeformationBlock m_deformation;
    TextCharacterBlock m_character;
    int m_autoArch = 0;
    int m_layoutReady = 0;
    int m_refitPending = 0;
    int m_envelope = 0;
    CVxFigParts m_frame;
    DPoint m_frameMargin{0.0, 0.0};
    int m_layoutFrame = 0;

    // The application's list of faces, handed in by the floor that owns the application's data
    // (the document installs it with its host); null or an empty list: the display's faces.
    static void SetInstalledFontsSource(const FontList* (*source)());

private:
    // The installed faces the fonts are made from.
    static const FontList& InstalledFonts();
    double GetGlyphAdvance(CDC* dc, UINT code) const;
    void PlaceLineCharacters(TextLayoutLine& line);
    void AlignLine(TextLayoutLine& line, double available);
    void SetLineMetrics(CDC* dc);
    double LineHeight(CDC* dc);
    // The band half-thickness of an arch with line height c.
    double BandHalfWidth(double lineHeight) const;
    // The end points and middle point of the unturned frame.
    void ArchPoints(DPoint& end1, DPoint& end2, DPoint& middle) const;
    void ArchDrag(CVxEventDefine* env, int handle, double dx, double dy);
    void ScaleArch(CVxEventDefine* env, double sx, double sy, double ax, double ay);
    // The angle the part turns a point by: its angle, mirrored once for each flip bit.
    double FlipAdjustedAngle() const;
    // The angle the frame's corners are turned by: the angle as a mirror shows it.
    double CornerAngle() const;
    // The frame's margin on every side when boxed, else 0.
    double BoxMargin() const;
    void ResizeFrameByHandle(int handle, double dx, double dy);
    bool GetHandleScale(int handle, double dx, double dy, bool inset, double& rx, double& ry,
                        DPoint& anchor) const;
    void ScaleFont(double rx, double ry);
    void FitOnDisplay(CVxEventDefine* env);
    DRect WidenedFrame() const;
    void DrawFrameDragFeedback(CVxEventDefine* env, int handle, double dx, double dy);
    void DrawArchRing(CDC* dc, const ArchGeometry& g) const;
    bool WithArchGeometry(CVxEventDefine* env, bool inflate, ArchGeometry& g);
    bool HasMaskedLetterFill() const;
    void BandRender(CDC* dc, bool masked);
    // The render cache's record of the text, and whether a kept one still shows it.
    std::unique_ptr<CStockParam> MakeKey() const;
    bool KeyMatches(const CStockParam* kept) const;

    TextLayoutArea m_layout;
    std::unique_ptr<CVxParts> m_imageFrame;
    CVxImageItem* m_letterImage = nullptr;
    CVxImageItem* m_shadowImage = nullptr;
    // The draw options' exclusive-or word, for the picture fills of the draw under way.
    int m_imageFillXor = 0;
};
