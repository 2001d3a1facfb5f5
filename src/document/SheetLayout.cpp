/*
 * Walks a form's entries in order to count its labels and pages and to find where a page's labels
 * begin. Pages are numbered like labels unless a grid form has one page per group.
 */
#include "document/SheetLayout.h"

#include "print/SheetForm.h"

#include <algorithm>
#include <variant>

int SheetLabelCount(const CSheetForm& form) {
    if (form.IsPlain()) {
        return 1;
    }
    long long count = 0;
    for (const SheetFormEntry& e : form.items) {
        if (const auto* group = form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            count += static_cast<long long>(group->columnPositions.size()) *
                     static_cast<long long>(group->rowPositions.size());
        } else if (form.IsFree() && std::holds_alternative<CSheetFormFreeItem>(e)) {
            ++count;
        }
        // Checked after each entry: two groups of 100 by 60 reach 12000 and return 10001, so the
        // result fits an int.
        if (count > kMaxLabelsPerSheet) {
            return kMaxLabelsPerSheet + 1;
        }
    }
    return static_cast<int>(count);
}

int SheetPageCount(const CSheetForm& form, int groupDesign) {
    if (form.IsFixedGrid() && groupDesign) {
        return static_cast<int>(std::count_if(form.items.begin(), form.items.end(), [](auto& e) {
            return std::holds_alternative<CSheetFormItem>(e);
        }));
    }
    return SheetLabelCount(form);
}

int FirstLabelOfPage(const CSheetForm& form, int groupDesign, int page) {
    if (form.IsPlain()) {
        return 0;
    }
    if (!form.IsFixedGrid() || !groupDesign) {
        return page;
    }
    long long label = 0;
    int group = 0;
    for (const SheetFormEntry& e : form.items) {
        const auto* item = std::get_if<CSheetFormItem>(&e);
        if (!item) {
            continue;
        }
        // Compares before counting up: for page 2 and groups of 10, 6 and 4 labels, the third
        // group stops the loop at 16. A page past the last group gets the capped total.
        if (group++ == page || label > kMaxLabelsPerSheet) {
            break;
        }
        label += static_cast<long long>(item->columnPositions.size()) *
                 static_cast<long long>(item->rowPositions.size());
    }
    return static_cast<int>(std::min<long long>(label, kMaxLabelsPerSheet));
}
