// How many labels and pages a sheet has on a paper form. Forms come from files, so both are
// bounded: a form beyond kMaxLabelsPerSheet labels is damage, not a sheet anyone prints.
#pragma once

class CSheetForm;

constexpr int kMaxLabelsPerSheet = 10000;

// Columns times rows summed over the groups of a grid form, the free labels of a free form, 1
// for any other form; saturates at kMaxLabelsPerSheet + 1.
int SheetLabelCount(const CSheetForm& form);
// One page per label, or per label group of a grid form with the group-design flag.
int SheetPageCount(const CSheetForm& form, int groupDesign);
// The first label that shows the page of that number: the first label of its group on a grid
// form with the group-design flag, the page's own label on any other form.
int FirstLabelOfPage(const CSheetForm& form, int groupDesign, int page);
