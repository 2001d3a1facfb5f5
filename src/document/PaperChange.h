// Putting a design on another paper: the pages are rebuilt for the new form and each keeps the
// contents of the old page it corresponds to, scaled to its new label or at its size. Between
// two label grids of opposite orientation, designed label by label, the labels are transposed
// so that each design lands on the label at the same place of the turned sheet.
#pragma once

#include "print/SheetForm.h"

#include <vector>

class CVexaroDoc;

class PaperChange {
public:
    // form as the paper-form dialog gives it; upright and groupDesign the document's two flags.
    PaperChange(CVexaroDoc& document, const CSheetForm& form, int upright, int groupDesign);

    // The pages with contents that no page of the new paper takes.
    int LostPages() const;
    // Changes the paper and stores the design into the current sheet. With scale the parts of
    // each page are scaled by the ratio of its new label to the old paper's first label.
    void Apply(bool scale);

    // For each new page, the old page whose contents it takes, or -1.
    const std::vector<int>& SourcePages() const { return m_source; }

private:
    CVexaroDoc& m_document;
    CSheetForm m_form;
    int m_upright;
    int m_groupDesign;
    std::vector<int> m_source;
};
