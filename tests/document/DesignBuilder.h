// Paper forms and parts for the document tests, and a document over a fake host.
#pragma once

#include "FakeDocumentHost.h"
#include "engine/FontList.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CodePage.h"
#include "print/SheetForm.h"

#include <cstring>
#include <memory>
#include <vector>

struct GroupSpec {
    double width;
    double height;
    std::vector<double> columns;
    std::vector<double> rows;
    UINT bleed = 0;
};

// A grid form in tenths of a millimetre with empty names, as the file fixtures hold it.
inline CSheetForm GridForm(const std::vector<GroupSpec>& groups) {
    CSheetForm form;
    form.groupName.Empty();
    form.productName.Empty();
    form.kind = kFormKindFixed;
    for (const GroupSpec& g : groups) {
        CSheetFormItem item;
        item.labelWidth = g.width;
        item.labelHeight = g.height;
        item.columnPositions = g.columns;
        item.rowPositions = g.rows;
        item.bleed = g.bleed;
        form.items.emplace_back(std::move(item));
    }
    return form;
}

struct FreeSpec {
    double x;
    double y;
    double width;
    double height;
};

inline CSheetForm FreeForm(const std::vector<FreeSpec>& labels) {
    CSheetForm form;
    form.kind = kFormKindFree;
    for (const FreeSpec& l : labels) {
        CSheetFormFreeItem item;
        item.x = l.x;
        item.y = l.y;
        item.labelWidth = l.width;
        item.labelHeight = l.height;
        form.items.emplace_back(std::move(item));
    }
    return form;
}

// Face names as a list read from a file holds them.
inline void SetFaces(FontList& list, const std::vector<CString>& names) {
    list.Clear();
    for (const CString& name : names) {
        ENUMLOGFONTA entry{};
        std::strncpy(entry.elfLogFont.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        FontList::EnumProc(&entry.elfLogFont, nullptr, TRUETYPE_FONTTYPE,
                           reinterpret_cast<LPARAM>(&list));
    }
}

inline CVxRectParts* RectPart(double left, double top, double right, double bottom,
                              double angle = 0.0) {
    auto* part = new CVxRectParts;
    // Turned while it has no size, so that the corners stay exactly as given.
    part->SetAngle(angle);
    const DPoint pts[2] = {{left, top}, {right, bottom}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

// The fake host with its one document, as the application sets them up at start-up.
class DesignFixture {
public:
    DesignFixture() : document(std::make_unique<CVexaroDoc>()) {
        SetFaces(host.data.installedFonts, {SJ("ＭＳ 明朝"), SJ("ＭＳ ゴシック")});
    }

    // What the new-design command does after the paper selection.
    void NewDesign(const CSheetForm& form, int upright = 1, int groupDesign = 1) {
        NewDesignPaper paper{form, upright, groupDesign};
        host.data.newDesignPaper = &paper;
        document->OnNewDocument();
        host.data.newDesignPaper = nullptr;
    }

    // What the sheet tabs do when another sheet is chosen.
    void SwitchToSheet(int index) {
        DocumentAppData& app = host.data;
        app.sheets[static_cast<size_t>(app.currentSheet - 1)]->StoreFromDocument();
        app.currentSheet = index + 1;
        document->DeleteAllPages();
        app.sheets[static_cast<size_t>(index)]->LoadIntoDocument(TRUE);
    }

    FakeDocumentHost host;
    std::unique_ptr<CVexaroDoc> document;
};
