// The application's answers to the block view's insert and calendar commands: decorated texts
// with the document's text defaults, the parts picture and metafile files become, backgrounds
// loaded from files, the barcode, numbering and QR code sheets on new parts, the year and month
// dialog, and the calendar and label values the bulk commands change. The material browser's
// pickers and detail sheets, the figure-part palette, the calendar sheet and the year and month
// modes of the text settings sheet are not part of the program yet: those commands answer as if
// cancelled.
#pragma once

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
    CVxParts* NewBarcodeFromSheet(CDC* dc) override;
    CVxParts* NewNumberingFromSheet(CDC* dc) override;
    CVxParts* NewQRCodeFromSheet(CDC* dc) override;
    bool AskYearMonth(int& year, int& month) override;
    bool IsCalendar(CVxParts& part) override;
    bool SetCalendarMonth(CVxParts& part, int year, int month) override;
    CalendarLabel LabelKindOf(CVxParts& part) override;
    int GetLabelValue(CVxParts& part) override;
    void SetLabelValue(CVxParts& part, int value, CDC* dc) override;
    bool CopyCalendarAttributes(CVxParts& target, CVxParts& source) override;
};
