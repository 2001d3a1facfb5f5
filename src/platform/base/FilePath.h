// File names cross between the system's code page 932 strings and the UTF-8 names of the
// file system here, and nowhere else.
#pragma once

#include "platform/base/CString.h"

#include <string>

// The file system's name for a path the system holds.
std::string PathToNative(const CString& path);
// The system's string for a name the file system gave.
CString PathFromNative(const std::string& native);
// The path a name given relative to folder stands for, without "." and ".." steps; an absolute
// name as it is. An empty folder leaves a relative name relative.
CString AbsolutePath(const CString& name, const CString& folder);
// The process's current folder, or an empty string when the system cannot tell it.
CString CurrentFolder();
