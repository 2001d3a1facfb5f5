// The labels of a grid or free form, found by where they reach on the paper: a cell's clip is cut
// only by the labels that can meet it, so a sheet of thousands of labels costs each of them what
// a sheet of a few does. Made once for a layout; it holds numbers alone, no pointer into the
// form, so a form changed or gone leaves nothing behind to read.
#pragma once

#include "document/LabelCell.h"
#include "engine/DPoint.h"
#include "engine/DRect.h"

#include <cstddef>
#include <functional>
#include <vector>

class CSheetForm;

class CellShapesIndex {
public:
    // A label as the index keeps it: decorations are left out.
    struct Label {
        int index;       // over the whole form
        DPoint position; // top-left corner on the paper
        LabelCell cell;
    };

    explicit CellShapesIndex(const CSheetForm& form);

    std::size_t Count() const { return m_labels.size(); }
    // Label index of the form, null past the last.
    const Label* Find(int index) const;
    // Every label whose reach (the label grown by its margin, with a hole wider than it) meets
    // area, edges included, in paper coordinates; in the order of the whole-form index.
    void ForEachMeeting(const DRect& area, const std::function<void(const Label&)>& visit) const;
    // How many labels' reaches meet area, counted up to limit.
    std::size_t CountMeeting(const DRect& area, std::size_t limit) const;

private:
    // Hands take every label whose reach meets area, in no order, until it answers false.
    void Walk(const DRect& area, const std::function<bool(std::size_t label)>& take) const;

    // A node of the packed tree: the box around its children, which are nodes of the level
    // below (labels for the lowest level) first to last.
    struct Node {
        DRect box;
        std::size_t first;
        std::size_t last;
    };

    std::vector<Label> m_labels;
    // The labels' reaches in the order the lowest nodes hold them, with their labels.
    std::vector<DRect> m_reach;
    std::vector<std::size_t> m_reachLabel;
    // Lowest level first; the last level is the root alone.
    std::vector<std::vector<Node>> m_levels;
};
