// The system's temporary folder and fresh, exclusively created file names in it. Paths are code
// page 932 strings, as the system's strings hold them.
#pragma once

#include "platform/base/WinTypes.h"

constexpr DWORD MAX_PATH = 260;

// Copies the temporary folder ($TMPDIR, else /tmp), ending with '/', into buffer and returns its
// length. When it does not fit in size bytes, the buffer is left alone and the size it needs
// (with the NUL) is returned; 0 on failure.
DWORD GetTempPath(DWORD size, LPSTR buffer);

// Writes "<folder>/<up to 3 bytes of prefix><4 hex digits>.tmp" into name (MAX_PATH bytes) and
// returns the number used. With unique 0 a free number is chosen and the empty file is created
// exclusively (only the user may read and write it); 0 when no file could be created. A non-zero
// unique is used as it is (its low 16 bits) and nothing is created.
UINT GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);
