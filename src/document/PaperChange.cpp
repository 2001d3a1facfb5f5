/*
 * Works in two steps. The constructor only plans: it counts the new form's pages and notes in
 * m_source which old page each one takes. LostPages reports what that plan would drop, and Apply
 * carries it out. The plan holds indexes of the old pages, so the document's pages must not change
 * between construction and Apply, and LostPages has no meaning after it.
 */
#include "document/PaperChange.h"

#include "document/ChildDoc.h"
#include "document/SheetLayout.h"
#include "document/VexaTempDoc.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"

#include <algorithm>
#include <memory>

namespace {

bool HasContents(const CVxPartsList& page) {
    return !page.GetParts().IsEmpty() || page.HasBackground();
}

// The form as the document's pages are built on it: tenths of a millimetre, turned when it
// lies sideways.
CSheetForm BuiltForm(const CSheetForm& chosen, int upright) {
    // Works on a copy, so m_form stays as the dialog gave it; Apply converts the document's own
    // form itself.
    CSheetForm form = chosen;
    form.ToTenthMillimetres();
    if (!form.IsFixedGrid() && !form.IsFree()) {
        form.kind = kFormKindPlain;
    }
    if (!upright) {
        form.Rotate(FALSE);
    }
    return form;
}

} // namespace

PaperChange::PaperChange(CVexaroDoc& document, const CSheetForm& form, int upright, int groupDesign)
    : m_document(document), m_form(form), m_upright(upright), m_groupDesign(groupDesign) {
    const CSheetForm built = BuiltForm(form, upright);
    const int oldCount = document.GetPageCount();
    // At least one page is planned, even when the form yields none.
    const int newCount = std::max(1, SheetPageCount(built, groupDesign));
    m_source.assign(static_cast<size_t>(newCount), -1);

    const bool transposed = document.form.IsFixedGrid() && built.IsFixedGrid() &&
                            !document.groupDesign && document.upright != upright;
    int a = 0;
    int b = 0;
    int newA = 0;
    int newB = 0;
    document.form.GetLabelCount(&a, &b);
    built.GetLabelCount(&newA, &newB);
    if (transposed && upright && b > 0) {
        for (int i = 0; i < newCount; ++i) {
            // Swaps the two directions of the grid. With a = 2 and b = 3, new pages 0 to 5 take
            // old pages 0, 2, 4, 1, 3 and 5. An old index past the last page leaves the entry at
            // -1.
            const long long old = i / b + static_cast<long long>(i % b) * a;
            if (old < oldCount) {
                m_source[static_cast<size_t>(i)] = static_cast<int>(old);
            }
        }
    } else if (transposed && !upright && newB > 0) {
        for (int i = 0; i < oldCount; ++i) {
            // The inverse mapping, walked from the old pages. With newA = 2 and newB = 3, old
            // pages 0 to 5 go to new pages 0, 2, 4, 1, 3 and 5, so turning the sheet and back
            // restores the order.
            const long long target = i / newB + static_cast<long long>(i % newB) * newA;
            if (target < newCount) {
                m_source[static_cast<size_t>(target)] = i;
            }
        }
    } else {
        // Otherwise pages keep their number; surplus old pages are dropped and surplus new ones
        // stay empty.
        for (int i = 0; i < std::min(oldCount, newCount); ++i) {
            m_source[static_cast<size_t>(i)] = i;
        }
    }
}

int PaperChange::LostPages() const {
    std::vector<bool> taken(static_cast<size_t>(m_document.GetPageCount()), false);
    for (const int old : m_source) {
        if (old >= 0) {
            taken[static_cast<size_t>(old)] = true;
        }
    }
    int lost = 0;
    for (int i = 0; i < m_document.GetPageCount(); ++i) {
        // An untaken page counts only if it has parts or a background, so dropping blank pages is
        // not reported as a loss.
        if (!taken[static_cast<size_t>(i)] && HasContents(*m_document.GetPage(i))) {
            ++lost;
        }
    }
    return lost;
}

void PaperChange::Apply(bool scale) {
    CVexaroDoc& doc = m_document;
    // The contents are copied aside first, because DeleteAllPages takes the originals away before
    // the new pages exist.
    std::vector<std::unique_ptr<CVxPartsList>> old;
    for (int i = 0; i < doc.GetPageCount(); ++i) {
        old.push_back(std::make_unique<CVxPartsList>(&doc));
        doc.CopyPageContents(old.back().get(), doc.GetPage(i));
    }
    doc.DeleteAllPages();

    // The old labels are measured on the old form before it is replaced.
    CVexaTempDoc before;
    before.form = doc.form;
    before.upright = doc.upright;
    const DPoint oldLabel = before.GetLabelSize();

    doc.form = m_form;
    doc.upright = m_upright;
    doc.groupDesign = m_groupDesign;
    doc.form.ToTenthMillimetres();
    doc.BuildPages(TRUE);

    // BuildPages sets the real page count, so the loop respects both it and the plan.
    for (size_t i = 0; i < m_source.size() && i < static_cast<size_t>(doc.GetPageCount()); ++i) {
        const int source = m_source[i];
        if (source < 0) {
            continue;
        }
        CVxPartsList* page = doc.GetPage(static_cast<int>(i));
        doc.CopyPageContents(page, old[static_cast<size_t>(source)].get());
        // Width and height scale separately: from a 500 x 300 label to a 1000 x 450 cell the
        // factors are 2 and 1.5. An old label without a size would divide by zero, so the parts
        // then keep their size.
        if (scale && oldLabel.x > 0 && oldLabel.y > 0) {
            const DPoint cell = doc.GetCellSize(page);
            doc.ScalePageParts(page, cell.x / oldLabel.x, cell.y / oldLabel.y);
        }
    }
    doc.SetCurrentPage(doc.GetPage(0));
    doc.FitBackgroundsToCells();
    DocumentAppData& app = doc.Host().AppData();
    app.shownPageIndex = 0;
    // currentSheet counts from 1; when it names no existing sheet, nothing is stored, but the
    // document is still marked as modified.
    const int current = app.currentSheet - 1;
    if (current >= 0 && current < static_cast<int>(app.sheets.size())) {
        app.sheets[static_cast<size_t>(current)]->StoreFromDocument();
    }
    doc.SetModifiedFlag();
}
