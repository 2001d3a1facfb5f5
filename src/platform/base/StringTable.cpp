/*
 * Keeps one table of texts for the whole program, which RegisterStringTable fills and
 * CString::LoadString reads through FindStringResource.
 */
#include "platform/base/StringTable.h"

#include "platform/base/CodePage.h"

#include <unordered_map>

namespace {

// Built on first use, so tables can be registered while other static objects are still being
// initialised.
std::unordered_map<UINT, CString>& Table() {
    static std::unordered_map<UINT, CString> table;
    return table;
}

} // namespace

void RegisterStringTable(std::span<const StringResource> entries) {
    for (const StringResource& e : entries) {
        // A null text is stored as an empty string, so its id is still found.
        Table()[e.id] = SJ(e.text ? e.text : "");
    }
}

const CString* FindStringResource(UINT id) {
    const auto& table = Table();
    const auto it = table.find(id);
    // The pointer stays good when entries are added, since the map does not move its elements;
    // registering the id again changes the text behind it.
    return it == table.end() ? nullptr : &it->second;
}

BOOL CString::LoadString(UINT nID) {
    const CString* s = FindStringResource(nID);
    if (!s) {
        // The string keeps its former text when the id is unknown.
        return FALSE;
    }
    *this = *s;
    return TRUE;
}
