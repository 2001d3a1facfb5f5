// The "ID = major.minor" line that opens the data of the paper-form and media files.
#pragma once

#include "platform/base/WinTypes.h"

// Reads the version of a line that begins with "ID": the first run of digits is the major
// number, and every character after the one that ends it counts as a decimal digit of the minor
// number, so "1.0" gives 256 (computed in 16 bits). False when the line has no digit or no minor
// part.
bool ParseIdVersion(const char* line, WORD& version);
