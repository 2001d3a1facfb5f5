// The whole-sheet pass: every label cell of the paper form with the page that belongs to it, at
// the cell's place on the paper, for the sheet view (screen, printer and memory bitmaps) and for
// the block editor view's printing. It decides which cells are drawn, where, in which mode and
// whether through an offscreen image; everything inside one cell is the document's block
// rendering. The caller has prepared the DC: 0.1 mm units with the paper centred on the origin.
#pragma once

#include "document/CellClipCache.h"
#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/CBitmap.h"

#include <functional>
#include <vector>

class CDC;
class CVexaroDoc;
class CVxEventDefine;
class CVxPartsList;
class SheetDrawSite;

// Halves the render's pixel size together with the device's resolution until the resolution
// is no finer than res dots per inch on either axis.
void FitRenderToResolution(int& width, int& height, int& dpiX, int& dpiY, int res);

class SheetRenderer {
public:
    // blockEditor: the block editor view's printed pass, which has no quick marks, marks the
    // current label by its page and always clips round labels to their rectangle and overlays
    // them. pass is the document's clip pass, told each cell's label as it is drawn.
    SheetRenderer(CVexaroDoc& doc, CDC* dc, SheetDrawSite& site, bool blockEditor,
                  CellClipCache::Pass& pass);
    void Draw();

private:
    struct Cell {
        CVxPartsList* page;
        DPoint position; // the label's top-left corner on the paper
        DPoint size;
        int shape;
        UINT radius;
        int index; // over the whole form
        int mark;  // outline width: 3 the current label, -3 the one that was current
    };
    // What one banded offscreen render draws and where it goes.
    struct OffscreenJob {
        CVxPartsList* page; // its render caches are emptied afterwards
        DPoint extent;      // logical size of the render
        int windowExtent[2];
        DPoint topLeft; // the render's top-left corner in the DC's logical space
        std::function<void(CDC* band)> draw;
        std::function<void()> clipTarget; // null: no clip on the target
    };

    void DrawLabels();
    void DrawCell(const Cell& cell, bool bitmap);
    void DrawDirect(const Cell& cell);
    void DrawPlainPage();
    // Renders the job in bands of at most kBandBytes and puts them on the target; only the
    // bands and columns that fall on the target's pixels are rendered.
    void RenderOffscreen(const OffscreenJob& job);
    // The part of a picture pw pixels wide that falls on the target: its columns from
    // firstColumn up to endColumn, and the target rows it may cover. The picture lies over target
    // columns x1 to x1 + width and rows y1 to y2.
    struct PictureWindow {
        int firstColumn;
        int endColumn;
        int deviceTop;
        int deviceBottom;
    };
    PictureWindow VisiblePart(int pw, int x1, int width, int y1, int y2) const;
    int Mark(bool current, int index) const;
    bool LeftOut(int index) const;

    CVexaroDoc& m_doc;
    CellClipCache::Pass& m_pass;
    CDC* m_dc;
    SheetDrawSite& m_site;
    bool m_blockEditor;
    bool m_markPass = false;
    int m_bleed;
    CVxEventDefine* m_env;
    // The bitmap of the offscreen bands, kept for the next band of its size.
    CBitmap m_band;
    SIZE m_bandSize{};
    // The pages whose printed pictures are not black and white alone: drawn smoothed at once.
    std::vector<const CVxPartsList*> m_smoothedPages;
};
