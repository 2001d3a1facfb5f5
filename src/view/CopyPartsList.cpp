#include "view/CopyPartsList.h"

#include "engine/VxParts.h"
#include "engine/VxPartsList.h"

#include <vector>

// The part under in-place editing is one of the page's parts: its copy is the
// clone made for the list, so that the copy owns no second, loose clone of it.
void CopyPartsList(CVxPartsList& target, const CVxPartsList& source) {
    target.DeleteAll();
    target.editingPart = nullptr;
    target.owner = source.owner;
    std::vector<CVxParts*> parts;
    const CVxPartsPtrList& list = source.GetParts();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        parts.push_back(list.GetNext(pos));
    }
    // Each part added goes in front, so the back-most is copied first.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        CVxParts* original = *it;
        CVxParts* copy = original->Clone();
        if (copy == nullptr) {
            continue;
        }
        target.AddPart(copy);
        if (source.IsSelected(original)) {
            target.Select(copy, 0);
        }
        if (original == source.editingPart) {
            target.editingPart = copy;
        }
    }
    if (CVxParts* background = source.GetBackground()) {
        target.SetBackground(background->Clone());
    }
}
