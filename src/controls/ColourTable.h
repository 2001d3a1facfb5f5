// The program-wide table of 256 colours every colour choice picks from, shown as 16 × 16. Each
// entry is 4 bytes in memory order red, green, blue and a fourth byte that the system writes
// as 0. A palette file is exactly those 1024 bytes; the program keeps its own copy
// "Zelnar5V.Pal" in the settings folder and ships "Default.pal" in the program folder.
#pragma once

#include "platform/base/WinTypes.h"

#include <array>

inline constexpr int kColourTableEntries = 256;
inline constexpr UINT kColourTableBytes = kColourTableEntries * 4;

// The built-in table, red first in each entry.
const std::array<BYTE, kColourTableBytes>& BuiltInColourTable();

// Copies the built-in table over the live table.
void ResetColourTable();
// The live table (256 entries of 4 bytes); columns and rows are set to 16.
BYTE* GetColourTable(int& columns, int& rows);
// The colour of an entry, fourth byte left out.
COLORREF ColourTableEntry(const BYTE* table, int index);

// Reads a palette file into the live table. A null path means the program's own file, or
// "Default.pal" of the program folder while there is none. FALSE, and the table unchanged, when
// the file cannot be read or holds fewer than 1024 bytes; bytes beyond 1024 do not count.
BOOL LoadColourTable(LPCSTR path);
// Writes the live table to a palette file (null: the program's own file). The table goes to a
// new file that replaces the old one only once complete. FALSE when it cannot be written,
// and for the program's own file while there is no settings folder.
BOOL SaveColourTable(LPCSTR path);
