// The application's answers to the block view's insert and calendar commands: decorated texts
// and year and month labels with the document's text defaults, the parts picture and metafile
// files become, backgrounds loaded from files, the barcode, numbering and QR code sheets on new
// parts, the question whether a picked picture replaces the selected ones, the material
// picker's background and frame details, one calendar's look copied to others, and the calendar
// sheet for new calendars, the stamps and the figure-part palette.
#pragma once

#include "app/AppMaterialPicker.h"
#include "view/InsertPartKinds.h"

#include <memory>

class CCalendarSheet;

class AppInsertKinds : public InsertPartKinds {
public:
    // Installs itself until it is destroyed.
    AppInsertKinds();
    ~AppInsertKinds() override;
    AppInsertKinds(const AppInsertKinds&) = delete;
    AppInsertKinds& operator=(const AppInsertKinds&) = delete;

    CVxParts* NewDecoratedText(CVexaroDoc& doc, int layoutFrame) override;
    CVxParts* CreatePartFromFile(const CString& path, int transparent) override;
    bool LoadBackgroundFile(CVxParts& background, const CString& path, bool fresh) override;
    // The material picker's stamp albums.
    CVxParts* PickStamp() override;
    // The palette over the main window, its shapes read first.
    FigurePaletteAnswer PickFigurePart(FigurePaletteShape& shape) override;
    CVxParts* NewFigurePart(const FigurePaletteShape& shape) override;
    // The image replace dialog over the main window, its fit chosen first.
    bool AskReplaceFit(int& fit) override;
    // The material picker's background and frame details on copies of the cell's parts.
    bool EditBackgroundDetails(CVxParts* current, int labelValue, CVxParts*& result) override;
    bool EditFrameDetails(CVxParts* current, CVxParts*& result) override;
    CVxParts* NewBarcodeFromSheet(CDC* dc) override;
    CVxParts* NewNumberingFromSheet(CDC* dc, int sheetLabels) override;
    CVxParts* NewQRCodeFromSheet(CDC* dc) override;
    CVxParts* NewCalendarLabel(CVexaroDoc& doc, CalendarLabel which, CVxEventDefine* env) override;
    bool CopyCalendarAttributes(CVxParts& target, CVxParts& source) override;
    // The calendar sheet on the saved defaults; it stays until the next one, so that the new
    // calendars take its settings.
    int OpenCalendarSheet() override;
    CalendarStart GetSheetCalendarStart() override;
    CVxParts* NewCalendarFromSheet(const CalendarStart& start) override;

private:
    std::unique_ptr<CCalendarSheet> m_calendarSheet;
    AppMaterialPicker m_picker;
};
