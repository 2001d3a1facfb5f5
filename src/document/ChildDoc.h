// One sheet of a design as the application keeps it: deep copies of the sheet's pages and its
// paper form. The document works on one sheet at a time; switching stores the document into the
// old sheet's object and loads the new one from its object. The archive form is the sheet record
// of the document file, written without a class record.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "print/SheetForm.h"

#include <memory>
#include <vector>

class CArchive;
class CVexaroDoc;
class CVxParts;
class CVxPartsList;

// The header and footer values a sheet carries through the file; nothing else reads them.
struct SheetHeaderFooter {
    int headerValue1 = 0;
    int headerValue2 = 150;
    CString headerText;
    int footerValue1 = 0;
    int footerValue2 = 150;
    CString footerText;
    CString faceName;
    int value1 = 0;
    int value2 = 120;

    SheetHeaderFooter();
};

class CChildDoc : public CObject {
public:
    // A sheet of the default form (one 116 x 116 mm label on A4) with its one page.
    explicit CChildDoc(CVexaroDoc* document);
    ~CChildDoc() override;
    CChildDoc(const CChildDoc&) = delete;
    CChildDoc& operator=(const CChildDoc&) = delete;

    // Makes this object a copy of the document's current sheet.
    void StoreFromDocument();
    // Makes the document show this sheet; the caller has emptied the document's pages. With
    // pointView the block editor shows the page of the shown page index.
    void LoadIntoDocument(BOOL pointView);
    // Copies the document's paper form and flags; one print flag 1 per label.
    void StorePaperForm();
    // Empty pages, one per label (or per label group with the group-design flag). With turn
    // set on a sideways sheet, the form is turned first, the way Config "LabelReverse" says.
    void BuildPages(BOOL turn);

    void Serialize(CArchive& ar) override;

    int GetPageCount() const { return static_cast<int>(pages.size()); }
    CVxPartsList* GetPage(int index) const;

    CSheetForm form;
    int upright = 1;
    int groupDesign = 1;
    std::vector<UINT> printFlags;
    int selectedLabels = 0;
    int printOffsetX = 0;
    int printOffsetY = 0;
    SheetHeaderFooter headerFooter;
    CVexaroDoc* document;
    std::vector<std::unique_ptr<CVxPartsList>> pages;
    int backgroundFlag = 0;
    std::unique_ptr<CVxParts> background;
    int sheetValue = 0;
    // The print mark on the sheet's tab and where it is drawn; not stored.
    int printMark = 0;
    CRect markRect;

private:
    void DeleteBackground();
};
