// The design of 50 sheets the document and start-up benchmarks open: kSheets plain sheets, each
// page holding kPartsPerPage turned rectangles.
#pragma once

#include "document/ChildDoc.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

inline constexpr int kSheets = 50;
inline constexpr int kPartsPerPage = 20;

// Turns the new design of one sheet that doc holds into the design of kSheets sheets.
inline void FillFiftySheetDesign(CVexaroDoc& doc) {
    for (int i = 1; i < kSheets; ++i) {
        InsertSheetObject(doc, i, "");
    }
    for (auto& sheet : doc.Host().AppData().sheets) {
        for (int p = 0; p < sheet->GetPageCount(); ++p) {
            for (int k = 0; k < kPartsPerPage; ++k) {
                auto* part = new CVxRectParts;
                const DPoint pts[2] = {{k * 10.0, k * 5.0}, {k * 10.0 + 200.0, k * 5.0 + 100.0}};
                part->SetPoints(pts, 2);
                part->UpdateDrawPoints();
                part->SetAngle(k * 7.0);
                sheet->GetPage(p)->AddPart(part);
            }
        }
    }
    doc.DeleteAllPages();
    doc.Host().AppData().sheets[0]->LoadIntoDocument(FALSE);
}
