// Windows Japanese face names that documents carry, answered by the IPA fonts installed here.
// An alias stands for its target family: it is enumerated under its own name (when listed) and
// resolves to the target's files, so a document keeps the face name it was written with.
#pragma once

#include <span>
#include <string_view>

struct FontAlias {
    const char* name;   // the face name as documents store it, UTF-8
    const char* family; // the fontconfig family that draws it
    bool listed;        // enumerated as an installed face, or only resolved when asked for
};

std::span<const FontAlias> FontAliases();

// The alias of a UTF-8 face name, or null.
const FontAlias* FindFontAlias(std::string_view utf8Name);
