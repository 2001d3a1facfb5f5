/*
 * Replaces the faces used by the parts of a design with installed ones in two passes: the first
 * asks the parts for their face names, the second hands them all one shared substitution list.
 */
#include "document/FaceMapping.h"

#include "engine/FontList.h"
#include "engine/PartParams.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"

#include <algorithm>

void MapFacesToInstalled(const std::vector<CVxPartsList*>& pages, const FontList* table,
                         const FontList& installed) {
    std::vector<CString> used;
    for (CVxPartsList* page : pages) {
        CVxPartsPtrList& parts = page->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos;) {
            FaceNameRequest request;
            request.table = table;
            parts.GetNext(pos)->GetParam(kParamFaceNames, &request, 0);
            for (POSITION n = request.names.GetHeadPosition(); n;) {
                const CString& name = request.names.GetNext(n);
                // Each name is kept once, however many parts use it.
                if (std::find(used.begin(), used.end(), name) == used.end()) {
                    used.push_back(name);
                }
            }
        }
    }
    // An empty installed list must stop here, because the fallback index 0 needs an entry to point
    // at.
    if (used.empty() || installed.IsEmpty()) {
        return;
    }
    const int mincho = installed.FindIndex(SJ("ＭＳ 明朝"));
    const int fallback = mincho >= 0 ? mincho : 0;
    FaceSubstitutionList substitutions;
    for (const CString& name : used) {
        FaceSubstitution s;
        s.oldName = name;
        // The old index is -1 when there is no table or it lacks the name.
        s.oldIndex = table ? table->FindIndex(name) : -1;
        s.newIndex = installed.FindIndex(name);
        // An installed face keeps its name and may only change index; a missing one takes the
        // fallback's index and name.
        if (s.newIndex < 0) {
            s.newIndex = fallback;
        }
        s.newName = installed.GetAt(s.newIndex)->elfLogFont.lfFaceName;
        substitutions.push_back(s);
    }
    for (CVxPartsList* page : pages) {
        CVxPartsPtrList& parts = page->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos;) {
            parts.GetNext(pos)->SetParam(kParamFaceNames, &substitutions, 0);
        }
    }
}
