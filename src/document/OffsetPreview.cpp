// The preview of the print-offset page: the paper with every label drawn where it will be
// printed, without handles.
#include "document/VexaroDoc.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/gdi/CDC.h"

#include <cmath>
#include <variant>

// Paints the paper first, then the labels in form order, then the paper's edge again. Plain paper
// shows only page 0, clipped to the whole paper; the other forms go label by label through
// DrawPreviewLabel.
void CVexaroDoc::DrawOffsetPreview(CDC* dc) {
    CVxEventDefine* env = m_host->GetEditorEnvironment();
    // The handles come back however the drawing ends.
    struct HandlesHidden {
        CVxEventDefine* env;
        explicit HandlesHidden(CVxEventDefine* e) : env(e) {
            if (env) {
                env->hideHandles = 1;
            }
        }
        ~HandlesHidden() {
            if (env) {
                env->hideHandles = 0;
            }
        }
    } hidden(env);
    // The saved state brings back the caller's brush, pen and clip region at the end; each clipped
    // cell nests its own save inside this one.
    const int saved = dc->SaveDC();
    const DRect paperD = GetPaperRect();
    const RECT paper{
        static_cast<LONG>(std::trunc(paperD.left)), static_cast<LONG>(std::trunc(paperD.top)),
        static_cast<LONG>(std::trunc(paperD.right)), static_cast<LONG>(std::trunc(paperD.bottom))};
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
    dc->Rectangle(&paper);
    int index = 0;
    int nextPage = 0;
    // A form may have more labels than the document has pages. Such a label gets a null page and
    // is skipped, but its index still counts.
    auto pageAt = [&](int i) { return i < GetPageCount() ? GetPage(i) : nullptr; };
    if (form.IsPlain()) {
        if (CVxPartsList* page = pageAt(0)) {
            const DPoint size = GetPaperSize(FALSE);
            const int cell = dc->SaveDC();
            ClipSheetCell(dc, page, -1, 0, 0, size.x, size.y, 0, 0);
            DrawBlock(dc, page, 2, env, nullptr, nullptr, 0);
            dc->RestoreDC(cell);
        }
    } else {
        int group = 0;
        for (const SheetFormEntry& entry : form.items) {
            if (const auto* item =
                    form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&entry) : nullptr) {
                const DPoint size{item->labelWidth, item->labelHeight};
                for (double row : item->rowPositions) {
                    for (double column : item->columnPositions) {
                        // With groupDesign a whole group shares the page of its group number,
                        // otherwise each label takes the next page. Two groups of 2 x 3 labels use
                        // pages 0 and 1 in the first case and 0 to 11 in the second, while the
                        // label index runs from 0 to 11 in both.
                        CVxPartsList* page = pageAt(groupDesign ? group : nextPage++);
                        DrawPreviewLabel(dc, page, index++, DPoint{column, row}, size, item->shape,
                                         env);
                    }
                }
                ++group;
            } else if (const auto* label =
                           form.IsFree() ? std::get_if<CSheetFormFreeItem>(&entry) : nullptr) {
                DrawPreviewLabel(dc, pageAt(nextPage++), index++, DPoint{label->x, label->y},
                                 DPoint{label->labelWidth, label->labelHeight}, label->shape, env);
            }
        }
    }
    // The labels may have covered the paper's edge, so it is drawn again; the hollow brush leaves
    // what lies inside untouched.
    dc->SelectStockObject(HOLLOW_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
    dc->Rectangle(&paper);
    dc->RestoreDC(saved);
}

void CVexaroDoc::DrawPreviewLabel(CDC* dc, CVxPartsList* page, int index, DPoint position,
                                  DPoint size, int shapeKind, CVxEventDefine* env) {
    if (!page) {
        return;
    }
    // The index addresses printFlags, so it must lie within them even when selectedLabels is off.
    // A label without a page has already returned and is not checked.
    if (index < 0 || index >= static_cast<int>(printFlags.size())) {
        AfxThrowInvalidArgException();
    }
    // A label left out of the selection is drawn in mode 0 and without the cell clip, so it needs
    // no saved state.
    if (selectedLabels && printFlags[static_cast<size_t>(index)] == 0) {
        DrawBlock(dc, page, 0, env, &position, &size, 0);
        return;
    }
    const int saved = dc->SaveDC();
    ClipSheetCell(dc, page, index, position.x, position.y, size.x, size.y, shapeKind, 0);
    DrawBlock(dc, page, 2, env, &position, &size, 0);
    dc->RestoreDC(saved);
}
