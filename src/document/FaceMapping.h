// Faces a design names that this machine may not have.
#pragma once

#include <vector>

class CVxPartsList;
class FontList;

// Every face the pages' parts use is mapped onto the installed face of the same name, else onto
// "ＭＳ 明朝", else onto the first installed face. table is the face-name table of the file the
// parts were read from (their face indexes refer to it), or null.
void MapFacesToInstalled(const std::vector<CVxPartsList*>& pages, const FontList* table,
                         const FontList& installed);
