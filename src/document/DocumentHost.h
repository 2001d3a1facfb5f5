// What the document needs of the application object, its main frame and its views. The
// application owns the sheets and fills DocumentAppData; it implements IDocumentHost and installs
// it at start-up. Tests install a recording fake.
#pragma once

#include "document/SplitPrintSettings.h"
#include "engine/FontList.h"
#include "platform/base/CString.h"
#include "print/SheetForm.h"

#include <memory>
#include <vector>

class CChildDoc;
class CChildView;
class CVexaroDoc;
class CVxEventDefine;
class CVxPartsList;
struct FigureDefaults;

// The paper form chosen for a new design, with its upright and group-design flags.
struct NewDesignPaper {
    CSheetForm form;
    int upright = 1;
    int groupDesign = 1;
};

// What a page handed to the block editor is to the page it showed before.
enum class PageHandOver {
    // Another label, or a label made anew from its sheet (another sheet shown, sheets added,
    // deleted or moved, another paper, another design): what the editor kept of the page it
    // showed, its undo steps and its scroll place, belongs to that page and would be wrong here.
    anotherPage,
    // The label it showed, back from the sheet view with the design unchanged there: its zoom
    // and scroll place still hold. Its undo steps went when the sheet view was shown, and a
    // click mode meant the selection the sheet view cleared.
    sameLabelBack,
    // The page it showed, read back after the design was written: its undo steps, and a click
    // mode waiting for its click, still hold.
    samePageReread,
};

struct DocumentAppData {
    // A design holds at most this many sheets: no more are made, written or read.
    static constexpr int kMaxSheets = 50;
    // Told when a sheet beyond kMaxSheets is asked for or would be written.
    static const CString& SheetLimitMessage();

    int sheetCount = 0;
    int currentSheet = 0; // 1-based; 0 = none
    // In sheet order, in step with each other.
    std::vector<std::unique_ptr<CChildDoc>> sheets;
    std::vector<std::unique_ptr<CChildView>> sheetViews;
    std::vector<CString> sheetNames;
    // The sheet shown, and the number of the label shown on it: a label, not a page, for one
    // page serves a whole group of labels designed alike (SelectPage gives the label's page).
    int shownSheetIndex = 0;
    int shownPageIndex = 0;
    // The design opens at its non-empty page of this number (0: the first with content).
    int startPageNumber = 0;
    // Every installed face; saved into each document as its face-name table.
    FontList installedFonts;
    // Set by the new-design command's paper selection; null when none was chosen.
    const NewDesignPaper* newDesignPaper = nullptr;
    CString documentsFolder;
    CVexaroDoc* document = nullptr;
    SplitPrintSettings splitPrint;
    PrinterPageMetrics printer;
};

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    virtual DocumentAppData& AppData() = 0;
    virtual bool HasMainWindow() = 0;
    // The main frame's own figure defaults; false when there is no main frame.
    virtual bool GetFrameFigureDefaults(FigureDefaults& out) = 0;

    // Main frame sheet commands: a new sheet object at index (the document's paper form, empty
    // pages) with its record, tab and name; the document loads it when index is the current one.
    virtual void InsertSheet(int index, const CString& name) = 0;
    // Removes every sheet tab and destroys the sheet view window.
    virtual void RemoveSheetTabs() = 0;

    // The two views of the main frame.
    virtual bool HasBlockEditorView() = 0;
    virtual bool HasSheetView() = 0;
    virtual int GetSheetViewLabelIndex() = 0;
    virtual void ClearEditorSelection() = 0;
    // What is being typed into a part of the editor's page is not in the part until the typing
    // ends: a copy of the page, or a page let go, would lose it.
    virtual void EndEditorTyping() = 0;
    // Null clears a view's current page; the page the editor showed must still exist then.
    // The editor's object list is refilled afterwards.
    virtual void SetEditorPage(CVxPartsList* page, PageHandOver how) = 0;
    virtual void SetSheetViewPage(CVxPartsList* page) = 0;
    // The block editor view's editing environment; null without that view.
    virtual CVxEventDefine* GetEditorEnvironment() = 0;

    // The modeless wait dialog shown while a design is read.
    virtual void BeginWait(const CString& text) = 0;
    virtual void EndWait() = 0;

    virtual void SelectDocumentPrinter() = 0;
    virtual void UpdatePrinterMetrics(int refresh) = 0;

    // The canvas colour around the paper in the block editor view, which page thumbnails show:
    // by default the first colour of the profile's colour scheme (Config "ColorPattern").
    virtual COLORREF GetCanvasColour();
};

// The installed host, or null.
IDocumentHost* GetDocumentHost();
void SetDocumentHost(IDocumentHost* host);
