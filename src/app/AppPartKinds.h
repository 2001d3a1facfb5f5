// The application's answers about the part kinds of the other subsystems, for the engine, the
// document and the views: the page background, the image frame part, the polygon and curve
// parts' switch against point editing, the shape parts the figure commands create, the table
// part's inner editing, the plain and art text parts' attribute setters and the decorated
// text's layout after it was created, its arch and its fit flag. It also tells the views the month
// a calendar shows, turns pasted pictures and older files' plain pictures into calendar photo
// parts, and hands the calendars the schedule they draw, and gives the material browser its pages.
// Kinds not built yet are answered as plain parts.
#pragma once

#include "browser/MaterialPageKinds.h"
#include "dataparts/QRmakerProDlg.h"
#include "engine/PartKindServices.h"
#include "engine/VxParts.h"
#include "view/EditingPartKinds.h"

class AppPartKinds : public PartKindServices, public EditingPartKinds {
public:
    // Installs itself for both seams until it is destroyed.
    AppPartKinds();
    ~AppPartKinds() override;
    AppPartKinds(const AppPartKinds&) = delete;
    AppPartKinds& operator=(const AppPartKinds&) = delete;

    std::unique_ptr<CVxParts> CreateBackground() override;
    void SetBackgroundRect(CVxParts& background, const DRect& r) override;
    void DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* env, const RECT* clip,
                        int shapeKind, int margin) override;
    int GetBackgroundFitKind(CVxParts& background) override;
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts& background) override;
    bool IsImageFrame(CVxParts& part) override;
    void SetImageFrameRect(CVxParts& part, const DRect& r) override;
    std::unique_ptr<CVxParts> CreateImageFrame() override;
    // A plain picture part becomes a calendar photo part; every other part stays.
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts& part) override;
    TextSetter GetTextSetter(CVxParts& part) override;
    // The plain and art text parts' ApplyAttribute: id is the attribute type and value its
    // value; for the style bits (type 3) value holds the four values followed by their four
    // masks. The decorated text takes a bare face name (1) or an int32 size in tenths (2) and
    // fits its frame with the context; any other id goes to its SetParam.
    int SetTextParam(CVxParts& part, CDC* dc, int id, const void* value, int extra) override;

    bool RefusesPointEdit(CVxParts& part) override;
    void LayoutAfterCreation(CVxParts& part, CVxEventDefine* env) override;
    EditingKind KindOf(CVxParts& part) override;
    int GetTextDeformation(CVxParts& part) override;
    bool CanMakeArch(CVxParts& part) override;
    void MakeArch(CVxParts& part) override;
    // The decorated text's flag that fits its frame to the text.
    int SetTextFit(CVxParts& part, int fit) override;

    bool TableHitInnerLine(CVxParts& table, CVxEventDefine* env, const DPoint& point) override;
    bool TableHitSideLine(CVxParts& table, CVxEventDefine* env, const DPoint& point) override;
    bool TableHitUpDownLine(CVxParts& table, CVxEventDefine* env, const DPoint& point) override;
    int TableSelectedLine(CVxParts& table) override;
    void TableClearSelection(CVxParts& table) override;
    bool TableHitNewCell(CVxParts& table, double dx, double dy) override;
    bool TableHitWhole(CVxParts& table, CVxEventDefine* env, const DPoint& point) override;
    void TableSelectForMenu(CVxParts& table, CVxEventDefine* env, const DPoint& point) override;
    bool TableCanMerge(CVxParts& table) override;
    bool TableHasMergedCell(CVxParts& table) override;
    void TableMergeCells(CVxParts& table) override;
    void TableUnmergeCells(CVxParts& table) override;
    CVxParts* NewShapePart(ShapePartKind kind, int variant) override;
    bool MakesShapeParts() override { return true; }
    ShapePartInfo DescribeShapePart(CVxParts& part) override;
    CVxParts* NewPlainTextPart() override;
    // The material picker's illustration, a picture as a photo part.
    CVxParts* PickIllustration() override;
    // A clone of a photo or metafile part showing the picture of a part of its own class.
    CVxParts* ReplaceMediaContent(CVxParts& selected, CVxParts& source) override;
    // The polygon dialog over the main window.
    bool EditPolygonStyle(int& corners, int& second, int& ratio) override;
    bool GetCalendarMonth(CVxParts& part, int& year, int& month) override;
    bool SetCalendarMonth(CVxParts& part, int year, int month) override;
    CalendarLabel LabelKindOf(CVxParts& part) override;
    int GetLabelValue(CVxParts& part) override;
    void SetLabelValue(CVxParts& part, int value, CDC* dc) override;
    bool AskYearAndMonth(int& year, int& month) override;
    // A calendar photo part holding a copy of the picture, with white transparent when asked.
    CVxParts* NewPhotoFromDib(HGLOBAL dib, int transparent) override;
    CVxParts* NewPhotoFromPng(const BYTE* bytes, size_t size, int transparent) override;
    // A scan through the default scanner, after forgetting the source chosen for the last one.
    HGLOBAL AcquireScannedPicture() override;
    // A picture takes its pixels as units.
    bool GetNaturalSize(CVxParts& part, DPoint& size) override;
    // The table sheet over the main window; null on Cancel.
    CVxParts* NewTableFromSheet() override;
    bool MakesTables() override { return true; }
    PropertyEditor PropertyEditorOf(CVxParts& part) override;
    void RunPropertyEditor(PropertyEditor editor, PartPropertyEdit& edit) override;
    // The figure sheet over the main window, on the defaults or on the selected shape parts.
    bool EditFigureDefaults(FigureDefaults& defaults) override;
    bool EditSelectedFigures(const FigureDefaults& defaults, const std::vector<CVxParts*>& parts,
                             const std::function<void()>& beforeApply) override;
    // The text settings sheet on a decorated text just drawn in the main frame's view.
    bool EditNewTextSettings(CVxParts& part) override;

private:
    // The QR code control of the whole run, which the QR code parts draw through.
    CQRmakerProDlg m_qrHost;
    // The material browser's pages, installed while the application runs.
    MaterialPageKinds m_viewerPages;
};
