// The design's one document. It holds the current sheet in working form: its paper form, one
// page (parts list) per label cell or label group, the print flags and offsets; the other sheets
// live in the application as sheet objects. It also holds the defaults of new parts, and reads
// and writes the document file.
#pragma once

#include "document/DocumentHost.h"
#include "document/FigureDefaults.h"
#include "document/LabelCell.h"
#include "document/TextDefaults.h"
#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "images/DIB.h"
#include "platform/base/CPoint.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ui/Document.h"
#include "print/SheetForm.h"

#include <functional>
#include <memory>
#include <vector>

class CBrush;
class CDC;
class CellClipCache;
class CPrintInfo;
class CPrintSheet;
class CScreen;
class CVxEventDefine;
class CVxPartsList;
class PageThumbnailRenderer;
struct PartDrawOptions;
class SheetDrawSite;

class CVexaroDoc : public CDocument {
    DECLARE_DYNCREATE(CVexaroDoc)

public:
    // The installed document host must exist: the document registers with it.
    CVexaroDoc();
    ~CVexaroDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
    // After an older form was opened: unchanged and without a path, so that saving asks for a
    // new name and writes the current form.
    void MakeUntitled();
    // Replaces every face the design's parts use that is not installed.
    void FixMissingFonts();
    // Every change marked on the design, and every emptying for another design, is counted: a
    // view that was hidden tells by the count whether the design changed while it was.
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    unsigned GetChangeCount() const { return m_changeCount; }

    // Paper and label geometry, in 0.1 mm with the paper centred on the origin. Sizes are
    // (width, height) in a DPoint.
    DPoint GetPaperSize(BOOL swap) const;
    DRect GetPaperRect() const;
    DPoint GetFormPrintOffset() const;
    DPoint GetCellSize(const CVxPartsList* page) const;
    DRect GetCellRect(const CVxPartsList* page) const;
    // The label group (grid form) or the free label that shows the page; null when none.
    const CSheetFormItem* GetLabelRecord(const CVxPartsList* page) const;
    const CSheetFormFreeItem* GetGridCellRecord(const CVxPartsList* page) const;
    // The page whose label covers the point (sheet coordinates) and the label's number.
    CVxPartsList* PageFromPoint(const DPoint* point, int* labelIndex) const;
    // The page that shows the label of that number (one page serves a whole group of labels
    // designed alike); null when there is no such label.
    CVxPartsList* PageOfLabel(int labelIndex) const;
    // The page of label index, which also becomes the current page.
    CVxPartsList* SelectPage(int labelIndex);
    CPoint OffsetOriginForCell(CDC* dc, CPoint point, DPoint a, DPoint b, DPoint size) const;
    static CPoint RectCentre(const RECT& r);

    // Pages.
    void BuildPages(BOOL turn);
    void DeleteAllPages();
    void CopyPageContents(CVxPartsList* target, const CVxPartsList* source);
    void ScalePageParts(CVxPartsList* page, double sx, double sy);
    void FitBackgroundsToCells();
    void ReleaseDrawCaches();
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CVxPartsList* GetPage(int index) const;
    int GetPageIndex(const CVxPartsList* page) const;
    CVxPartsList* GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(CVxPartsList* page) { m_currentPage = page; }
    // Adds a page owned by the document at the end of the page list.
    CVxPartsList* AppendPage();

    // Whole sheets and page thumbnails ----------------------------------------------------------
    // The white overlay of round labels whose block was clipped to the label's rectangle only
    // (see CellOverlay); the overlay leaves the cell's window origin set.
    HGLOBAL MakeWhiteCellBitmap(CDC* dc, double width, double height, DRect* rectOut, double x,
                                double y) const;
    void DrawLabelShapeOverlay(CDC* dc, const CVxPartsList* page, double x, double y, double width,
                               double height, int shapeKind, int printMarginFlag) const;
    // Every label of the sheet at its place on the paper, for the sheet view (see SheetRenderer).
    void DrawSheet(CDC* dc, SheetDrawSite* view);
    // The block editor view's pass: its current page on screen, the whole sheet on a printer.
    void DrawLayout(CDC* dc, SheetDrawSite* view);
    // Renders the page at the screen's resolution into the thumbnail image, reduced to 180
    // pixels wide (at most 1804 high). False when no new picture was made; the image then keeps
    // the previous one.
    bool MakePageThumbnail(CVxPartsList* page);
    const CDIB& GetThumbnailImage() const { return m_thumbnailImage; }

    // Defaults of new parts: replaced by the sheets' registration buttons and written to the
    // profile.
    void SetFigureDefaults(const FigureDefaults& values);
    void SetTextDefaults(const TextDefaults& values);

    // Thumbnails of a saved design are drawn by this renderer; without one, at the screen's
    // resolution by the document itself.
    void SetThumbnailRenderer(PageThumbnailRenderer* renderer) { m_thumbnails = renderer; }
    PageThumbnailRenderer* GetThumbnailRenderer() const { return m_thumbnails; }

    IDocumentHost& Host() const { return *m_host; }

    // Rendering of blocks -----------------------------------------------------------------------
    // Draws one block in the caller's logical space (0.1 mm, the cell centre at the origin unless
    // cellPos places the cell on the paper). mode 0 and 1 draw no content (0 shows the cell as
    // not printed on screen), 2 everything, 3 everything but the page background. outlineWidth
    // is the cell outline's pen width in device pixels; negative first erases a thick outline.
    void DrawBlock(CDC* dc, CVxPartsList* page, int mode, CVxEventDefine* env,
                   const DPoint* cellPos, const DPoint* cellSize, int outlineWidth);
    // The page background alone, clipped to its label.
    void DrawPageBackground(CDC* dc, CVxPartsList* page);
    // The background's cached offscreen render of that pixel size, or null when it is out of
    // date; StoreBackgroundRender keeps a copy of a render (1 = kept).
    CScreen* FindBackgroundRender(const int pixelSize[2], CVxPartsList* page);
    int StoreBackgroundRender(CScreen* render, const int pixelSize[2], CVxPartsList* page);

    // Label cells of pages: clips, outlines and decorations (see CellShapes and CellOutlines).
    LabelCell GetLabelCell(const CVxPartsList* page) const;
    int ClipToLabelShape(CDC* dc, const CVxPartsList* page) const;
    int ClipToCellShape(CDC* dc, const CVxPartsList* page, int* shapeKindOut, int printMarginFlag,
                        int mode) const;
    void ClipSheetCell(CDC* dc, const CVxPartsList* page, int index, double x, double y,
                       double width, double height, int shapeKind, int printMarginFlag) const;
    void ClipCellAgainstNeighbours(CDC* dc, const CVxPartsList* page, int index,
                                   int printMarginFlag) const;
    void DrawCellOutlines(CDC* dc, const CVxPartsList* page, int width, int style,
                          CBrush* fill) const;
    void DrawCellDecorations(CDC* dc, const CVxPartsList* page, const DPoint* cellSize,
                             CBrush* fill) const;
    void DrawCellBase(CDC* dc, const CVxPartsList* page, int whiteFill) const;

    // Print rendering ---------------------------------------------------------------------------
    // Whether the page goes to the printer as a bitmap made offscreen: only on a printer, without
    // direct printing, and for a page with content (null counts as one).
    BOOL PrintPageAsBitmap(CDC* dc, const CVxPartsList* page) const;
    // Split printing: how many tiles the paper is magnified by, the shift of the page origin for
    // the current tile (0.1 mm; info, when given, chooses the tile from its page number; extent
    // is the caller's logical page extent and is adapted to the magnification), the current
    // tile's rectangle on the paper (1 = valid) and its frame lines and crop marks (1 = drawn).
    int GetTileScale() const;
    DPoint* GetSplitPrintOrigin(DPoint* out, CDC* dc, int extent[2], CPrintInfo* info);
    int GetTileRect(CDC* dc, DRect* out) const;
    int DrawTileMarks(CDC* dc, CVxEventDefine* env);
    // The paper with every label as it will be printed, for the print-offset page.
    void DrawOffsetPreview(CDC* dc);
    // Runs the print sheet (its first page the print options) over this design. For IDOK and
    // for "確定" it keeps the offsets and the split-printing choice; TRUE only for IDOK.
    BOOL RunPrintOptionSheet(CPrintSheet* sheet);
    // Whether a page that prints carries a block effect. sheetChoice as the print options
    // give it: 0 every sheet, 2 the sheets with the print mark, else the current sheet, whose
    // pages are this document's.
    bool PrintsBlockEffects(int sheetChoice) const;
    // The labels one printed sheet numbers in a row: those that print when the design numbers
    // its labels, else 1 (every label shows the start value).
    int NumberedLabelsPerSheet() const;

    CSheetForm form;
    int upright = 1;
    int groupDesign = 1;
    std::vector<UINT> printFlags;
    int labelTally = 1;
    int labelTallyExt = 0;
    int keepCounting = 1;
    int keptValue = 1;
    short keptShort[3] = {0, 0, 1};
    int selectedLabels = 0;
    int printOffsetX = 0;
    int printOffsetY = 0;
    int bleed = 0;
    FigureDefaults figureDefaults;
    TextDefaults textDefaults;
    // Only while a file is opened: the face names the file's parts refer to.
    FontList* faceNameTable = nullptr;

private:
    void ReadDefaults();

    // Rendering of blocks.
    void DrawBlockBackground(CDC* dc, CVxPartsList* page, CVxEventDefine* env);
    void DrawBlockParts(CDC* dc, CVxPartsList* page, CVxEventDefine* env,
                        const PartDrawOptions& options);
    // Renders the background offscreen over the logical rectangle (banded, on white and on
    // black for its mask, softened by its edge blur), through the cache, and puts it on dc.
    // drawBand draws the background into one band's memory context.
    void RenderBackgroundOffscreen(CDC* dc, CVxPartsList* page, const RECT& rect,
                                   const std::function<void(CDC*)>& drawBand);
    // One label of the print-offset preview: shown as not printed, or clipped and drawn.
    void DrawPreviewLabel(CDC* dc, CVxPartsList* page, int index, DPoint position, DPoint size,
                          int shapeKind, CVxEventDefine* env);

    IDocumentHost* m_host;
    std::vector<std::unique_ptr<CVxPartsList>> m_pages;
    CVxPartsList* m_currentPage = nullptr;
    unsigned m_changeCount = 0;
    PageThumbnailRenderer* m_thumbnails = nullptr;
    CDIB m_thumbnailImage;
    // Made on first use; drawing fills it, whence mutable.
    mutable std::unique_ptr<CellClipCache> m_cellClips;
};
