#include "document/VexaTempDoc.h"

#include "engine/DRect.h"

IMPLEMENT_DYNCREATE(CVexaTempDoc, CDocument)

CVexaTempDoc::CVexaTempDoc() {
    form.width = -1.0;
    form.height = -1.0;
}

DPoint CVexaTempDoc::GetLabelSize() const {
    DRect label;
    if ((form.IsFixedGrid() || form.IsFree()) && form.GetLabelRect(0, label)) {
        return {label.right - label.left, label.bottom - label.top};
    }
    return {form.width, form.height};
}
