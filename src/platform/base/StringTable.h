// The string table: resource ids to texts. Tables are written in UTF-8 (source files are
// UTF-8) and held in code page 932, as the system uses them.
#pragma once

#include "platform/base/CString.h"

#include <span>

struct StringResource {
    UINT id;
    const char* text; // UTF-8
};

// Adds the entries; a later registration of an id replaces the earlier text.
void RegisterStringTable(std::span<const StringResource> entries);
// The text of an id, or null when the table has none.
const CString* FindStringResource(UINT id);
