// The application's answers to the block view's insert and calendar commands: decorated texts
// and year and month labels with the document's text defaults, the parts picture and metafile
// files become, backgrounds loaded from files, the barcode, numbering and QR code sheets on new
// parts, the question whether a picked picture replaces the selected ones, the material
// picker's background and frame details, and one calendar's look copied to others. The
// figure-part palette and the calendar sheet are not part of the program yet: those commands
// answer as if cancelled.
#pragma once

#include "app/AppMaterialPicker.h"
#include "view/InsertPartKinds.h"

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

private:
    AppMaterialPicker m_picker;
};
