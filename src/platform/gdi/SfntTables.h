// The few values of a font file's head, hhea and OS/2 tables that listing the installed faces
// needs, read straight from the file: listing every family must not open each face with
// FreeType, which maps the whole file and keeps it for the program's life.
#pragma once

#include "platform/gdi/FontFace.h"

#include <string>

// Fills unitsPerEm, xMin, xMax, the hhea metrics, winAscent, winDescent, xAvgCharWidth,
// weightClass and the PANOSE bytes of face index of a TrueType or OpenType file or collection,
// as FontFace reads them, and leaves the other values at their defaults; false when the file
// holds no outline face of that index.
bool ReadSfntTables(const std::string& path, int index, FaceTables& tables);

// The values a face lacks in its tables, made up as FontFace and ReadSfntTables both do.
void CompleteFaceTables(FaceTables& tables);
