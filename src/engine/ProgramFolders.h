// The two folders file paths are built from, as the application determined them at start-up:
// the program folder (the shipped data files) and the per-user settings folder. Both are empty
// until the application sets them.
#pragma once

#include "platform/base/CString.h"

const CString& GetProgramFolder();
const CString& GetSettingsFolder();
void SetProgramFolders(const CString& program, const CString& settings);
// The user's folder of outline presets; empty until the application sets it.
const CString& GetBorderFolder();
void SetBorderFolder(const CString& folder);
// The folder and the file name with one separator between them; empty when the folder is.
CString PathInFolder(const CString& folder, const char* name);
