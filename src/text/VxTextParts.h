// The plain text part: a rotatable frame holding Shift-JIS text with per-character styles, laid
// out in lines horizontally or in vertical writing. The text lives in a compact stored block;
// every operation that reads or changes it works in an edit buffer opened around it.
#pragma once

#include "engine/VxRectParts.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ui/InPlaceTextEdit.h"
#include "text/AttributeChange.h"
#include "text/TextEditBuffer.h"
#include "text/TextRecords.h"

#include <memory>
#include <vector>

class CBrush;
class CFont;
class CPen;
struct TEXTMETRIC;

// A size in world units: unit 0 is tenths of a point, 1 tenths of a millimetre, any other the
// world unit itself.
double ConvertSizeUnit(double unitsPerInch, int unit, double size);

// The gradient of the letters mirrored for the part's flips (bit 0 horizontal, bit 1 vertical).
TextGradient MirrorTextGradient(const TextGradient& gradient, int flips);
FillAttr MakeTextGradientFill(const TextGradient& gradient, bool printer);

// What a new part starts from: its placement and the three records it copies.
struct TextPartInit {
    const DRect* rect = nullptr;
    const TextLayoutSettings* settings = nullptr;
    const TextGradient* gradient = nullptr;
    const CharStyle* style = nullptr;
};

class CVxTextParts : public CVxRectParts, private InPlaceTextSink {
    DECLARE_SERIAL(CVxTextParts)

public:
    CVxTextParts();
    CVxTextParts(const CVxTextParts& other);
    ~CVxTextParts() override;
    CVxTextParts& operator=(const CVxTextParts&) = delete;

    void Serialize(CArchive& ar) override;
    bool IsTextPart() override { return true; }
    bool IsEmpty() override;
    CVxParts* Clone() const override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    // Applies a text-bar change to the whole text: type 1 face (a zero-terminated name), 2 size
    // (int32), 3 style bits (four int32 bold, italic, underline, shadow, with four int32 saying
    // which to change), 4 colour (COLORREF). result, when given, receives 1, or 101 when the style
    // table is full. Non-zero when something changed and the status is 1.
    // Types 5 (alignment) and 6 (direction: 0 gives horizontal writing) change the layout
    // settings.
    virtual int ApplyAttribute(CDC* dc, int type, const void* value, const void* mask, int* result);
    // With a TextPartInit: copies its records, takes the environment's units per inch and places
    // the frame. Null does nothing.
    virtual void InitNewPart(CVxEventDefine* env, const TextPartInit* init);

    // Opens the edit buffer; 0 when one is already open (its opener closes it) or it cannot be
    // had.
    int OpenEditBuffer();
    // Writes the buffer back as the stored block and releases it; 0 when the new block cannot be
    // had, which keeps the old text and loses the buffer's changes.
    int CloseEditBuffer();
    TextEditBuffer* GetEditBuffer() { return m_buffer.get(); }

    // Applies the list to the style of every byte; status becomes 101 when the style table is
    // full, else 1. True when anything changed.
    bool ApplyChangeList(CDC* dc, const AttributeChange* changes, std::size_t count, int* status);

    // A copy of the stored block, or null when there is none or it cannot be copied.
    HGLOBAL DuplicateBlock() const;
    HGLOBAL GetTextBlock() const { return m_block; }

    // ---- Layout, in the open edit buffer. World units throughout.

    // The style's font at angle (radians); nothing is created when the face is not installed.
    void CreateStyleFont(CDC* dc, CFont& font, const CharStyle& style, double angle);
    void GetStyleMetrics(CDC* dc, const CharStyle& style, TEXTMETRIC* metrics);
    // The advance of a character of count (1 or 2) bytes in the selected font along the writing
    // direction; 0 when the font has no metrics for it.
    double GetGlyphAdvance(CDC* dc, const BYTE* bytes, int count) const;
    double SizeInWorld(const CharStyle& style) const {
        return ConvertSizeUnit(m_unitsPerInch, style.sizeUnit, style.size);
    }
    double GetCharCrossSize(const CharStyle& style) const;
    // Along the lines (the wrap length) and across them.
    void GetFrameExtent(double& advance, double& cross) const;
    DRect GetFrameBox() const;
    void SetFrameRect(double left, double top, double right, double bottom);

    void MeasureText(CDC* dc);
    // Lays out line L, splitting it when it overflows; 1 when a line was inserted after it.
    int BreakLine(int line);
    // 1: the current character may not start a line and the first count bytes fit compressed;
    // 2: the previous character may not end a line and goes to the next one; else 0.
    int CheckLineBreakRule(int line, unsigned previous, unsigned current, int count);
    // Spreads or compresses the first count bytes of the line to fill the advance extent.
    int JustifyLine(int line, int count, double* end, int* next);
    void AlignLine(int line);
    int CountLineChars(int line) const;
    double PlaceLineChars(int line);
    void LayoutPositions();
    double GetLineThickness(int line) const;
    void SetLinePositions(int first);
    // 0 when the text needed more lines than the table holds: it is then cut after 511 lines.
    int Reflow(int first);
    void FitCrossExtent(bool exact);
    void EnsureAdvanceExtent();
    int ReflowToFrame();
    // 0 when the settings are unchanged, or when the text would not fit the line table (the
    // settings, text and frame then stay as they were).
    int SetLayoutSettings(CDC* dc, const TextLayoutSettings& settings);
    // 0 when the text would not fit the line table.
    int AfterStyleChange(CDC* dc);

    // ---- Scaling, in the open edit buffer.

    // After the frame was scaled: a stretch when the factors differ, else a uniform fit. 0 when
    // the new sizes would need more lines than the table holds; the text is then unchanged.
    int ScaleText(CDC* dc, double sx, double sy);
    // Scales every size by factor, then grows or shrinks them in 5 % steps until the text has
    // its former number of lines again (at most 50 steps).
    int FitTextToFrame(CDC* dc, double factor);
    int StretchText(CDC* dc, double sx, double sy);
    void StretchStylesX(CDC* dc, int count, CharStyle* styles, double factor, int direction);
    void StretchStylesY(CDC* dc, int count, CharStyle* styles, double factor, int direction);
    // The size (10 to 9990) whose tmHeight (selector 0) or tmAveCharWidth (any other) meets
    // target; style is left as it was.
    std::uint16_t FindFontSizeForHeight(CDC* dc, CharStyle& style, double target, int selector);

    // ---- Frame editing. Drag flags: 4 Shift, 8 Control; Control alone rewraps the text, any
    // other drag scales it.

    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    void RestoreStandardRatio() override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void BeginHandleDrag(CVxEventDefine* env, UINT flags, int& handle, DPoint& offset,
                         const DPoint& start) override;
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    // The draw points a drag of the handle by (dx, dy) gives, and the factors along the frame's
    // own axes; shiftMirrored adds the drag to a mirrored frame as committing it does. False
    // for a handle outside 0 to 7.
    bool ResizeFrameByHandle(int handle, double dx, double dy, bool shiftMirrored, DPoint out[2],
                             double* sx, double* sy);
    static bool IsScaleDrag(UINT flags);
    // The handle a drag of handle moves: rewrapping remaps the side handles along the lines to
    // the corners below them, and answers -1 for the handles across the lines.
    int DragHandle(int handle) const;
    // The angle the text shows: mirrored frames turn the other way.
    double GetDrawingAngle() const;

    // ---- Typing. The editor lies over the unturned frame; ending the edit writes the typed
    // text and lays it out, cancelling keeps the text as it was.

    int BeginInPlaceEdit(CVxPartsList* list, CVxEventDefine* env) override;
    void FocusInPlaceEdit(int state) override;
    InPlaceEditRecord* EndInPlaceEdit(InPlaceEditRecord* record) override;
    void CancelInPlaceEdit(int state) override;
    // data is the editing environment.
    void MoveInPlaceEditor(const void* data) override;
    CInPlaceTextEdit* GetEditor() const { return m_editor.get(); }
    // The style a part made by the text tool types in.
    static CharStyle DefaultStyle();

    // ---- Drawing, in world units with the frame's top-left corner at the logical origin.

    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawText(CDC* dc, double cx, double cy, double angle, int flips);
    void DrawTextLayer(CDC* dc, bool fill, bool shadow, double cx, double cy, double angle,
                       int flips);
    // 1 when the gradient was painted into the letters.
    int DrawGradientText(CDC* dc, double cx, double cy, double angle, int flips);
    void DrawGlyphPath(CDC* dc, UINT code, double ox, double oy, double cx, double cy, double angle,
                       int flips, const CharStyle& style);
    void DrawUnderlines(CDC* dc, int line, double position, double cx, double cy, double angle,
                        int flips);
    void FillUnderlineRun(CDC* dc, double start, double end, double position, double band,
                          COLORREF colour, double cx, double cy, double angle, int flips);
    // Outlines are needed for any flip, hatch fills, outlined letters, and a layer drawn
    // without fill.
    static bool NeedsOutlinePath(const CharStyle& style, bool shadow, bool fill, int flips);
    std::unique_ptr<CPen> CreateOutlinePen(const CharStyle& style) const;
    static std::unique_ptr<CBrush> CreateFillBrush(const CharStyle& style, bool shadow);
    // Places a character across its line by the cross alignment: from the cell top when drawn
    // as text, from the baseline when drawn as outlines.
    void OffsetCharInLine(double& x, double& y, double thickness, double size, const TEXTMETRIC& tm,
                          bool outline) const;

    double GetUnitsPerInch() const { return m_unitsPerInch; }
    const TextLayoutSettings& GetLayoutSettings() const { return m_settings; }
    const TextGradient& GetGradient() const { return m_gradient; }
    void SetGradient(const TextGradient& gradient) { m_gradient = gradient; }
    const CharStyle& GetCurrentStyle() const { return m_currentStyle; }

private:
    // The buffer and the frame, kept so that a layout the line table cannot hold is undone.
    struct LayoutSnapshot {
        std::unique_ptr<TextEditBuffer> buffer;
        DPoint frame[2];
        TextLayoutSettings settings;
    };
    bool SaveLayout(LayoutSnapshot& snapshot) const;
    void RestoreLayout(LayoutSnapshot& snapshot);
    bool IsHorizontal() const { return m_settings.direction == 1; }
    void SetInitialFrame(const DRect& rect);
    // True when the lines follow one another from the first byte to the last.
    bool LinesCoverText() const;
    bool OnTextInserted(int at, const CString& bytes) override;
    void OnTextDeleted(int at, int count) override;
    // Writes the typed text with its styles as one line a paragraph and lays it out; 0 when
    // the layout cut it.
    int StoreTypedText(const CString& text);
    void CloseEditor();
    struct LayerState;
    // The outline of a feedback frame: the box of pts in the unturned frame, turned; mirror
    // turns it by the stored angle and mirrors it about the frame's centre for the flips, else
    // it is turned by the drawing angle.
    void DrawFeedbackFrame(CVxEventDefine* env, const DPoint pts[2], bool mirror);
    void SelectLayerStyle(LayerState& state, int index, bool fill, bool shadow, double angle,
                          int flips);
    // Adds the glyph's contours, placed at the origin, slanted and mirrored, to the open path;
    // false when the glyph has none.
    bool AddGlyphContours(CDC* dc, UINT code, double ox, double oy, double cx, double cy,
                          double angle, int flips, const CharStyle& style);
    void ScaleStyles(double factor);
    // The extent of the style's characters along the screen's x axis, or its y axis.
    double StyleExtent(CDC* dc, const CharStyle& style, bool alongX);
    void StretchStyle(CDC* dc, CharStyle& style, double factor, bool alongX);
    // The byte length of the character at i of a line ending before end.
    int CharLength(std::size_t i, std::size_t end) const;

    void FreeBlock();
    // Releases the open buffer without writing it back, for an opener that only read it.
    void ReleaseUnchangedBuffer();
    // Makes the buffer the stored block (none for an empty text); 0 when memory is out.
    int StoreBlock(const TextEditBuffer& buffer);
    // The styles of the stored text, read without opening a buffer; false when there is no
    // text stored or the block cannot be read.
    bool ReadStoredStyles(std::vector<CharStyle>& styles) const;
    // Compares the style of every byte with the first byte's: 1 when all agree, with the common
    // values in out (size, or colour, or the four style flags, 1 for a flag that differs).
    int GetCommonAttribute(int id, void* out);

    double m_unitsPerInch = 254.0;
    std::int32_t m_reserved = 0;
    TextLayoutSettings m_settings;
    TextGradient m_gradient;
    HGLOBAL m_block = nullptr;
    std::unique_ptr<TextEditBuffer> m_buffer;
    CharStyle m_currentStyle;
    std::int32_t m_dragFlags = 0;
    std::int32_t m_savedHandle = -1;
    std::unique_ptr<CInPlaceTextEdit> m_editor;
    // While typing: the style table and the style of every byte of the editor's text.
    std::vector<CharStyle> m_typedStyles;
    std::vector<BYTE> m_typedStyleOf;
};
