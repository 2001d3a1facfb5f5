// The hidden document that reads a design so that its paper form and first page can be taken
// into the current design. The shell sets its paper form and placement; it has no template and
// no view, and it never writes.
#pragma once

#include "engine/DPoint.h"
#include "platform/ui/Document.h"
#include "print/SheetForm.h"

class CVexaTempDoc : public CDocument {
    DECLARE_DYNCREATE(CVexaTempDoc)

public:
    // The paper is unknown (-1 by -1) until a form is given.
    CVexaTempDoc();

    // The size of the form's first label for a grid or free form, else of the paper.
    DPoint GetLabelSize() const;

    CSheetForm form;
    int upright = 1;
    int groupDesign = 1;
};
