/*
 * Looks for a see-through or blurred part by walking the part tree depth first. CarriesBlockEffect
 * and AnyCarries call each other to descend through nested groups, and the search stops at the
 * first hit.
 */
#include "engine/BlockEffects.h"

#include "engine/VxGroupParts.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"

namespace {

bool AnyCarries(const CVxPartsPtrList& parts) {
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
        const CVxParts* part = parts.GetNext(pos);
        if (part != nullptr && CarriesBlockEffect(*part)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CarriesBlockEffect(const CVxParts& part) {
    if (part.transparency != 0 || part.edgeBlur != 0) {
        return true;
    }
    // The cast gives null for a part that is no group, which ends the recursion.
    const auto* group = dynamic_cast<const CVxGroupParts*>(&part);
    return group != nullptr && AnyCarries(group->GetChildren());
}

bool PageCarriesBlockEffect(const CVxPartsList& page) {
    const CVxParts* background = page.GetBackground();
    return (background != nullptr && CarriesBlockEffect(*background)) ||
           AnyCarries(page.GetParts());
}
