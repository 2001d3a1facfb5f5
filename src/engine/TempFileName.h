// Names for temporary files the system writes picture bytes to.
#pragma once

#include "platform/base/CString.h"

// A fresh, already created empty file "~Vx<number>.tmp" in the system's temporary folder. FALSE
// when the folder or the file cannot be had; name is then unchanged.
BOOL MakeTempFileName(CString& name);
