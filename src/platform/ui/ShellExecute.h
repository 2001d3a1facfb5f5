// Opening a web address or a document file with the desktop's default program, as the shell's
// "open" action does. Only "http" and "https" addresses and existing regular files are opened:
// no other scheme, and nothing is ever run as a program. Tests install an opener that records
// what would have been opened.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/UiDefs.h"

#include <functional>

// Results of 32 or less are failures, as the shell reports them.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int SE_OPENED = 33;

// The target (a web address, or a file path in code page 932) and whether the opener managed.
using ShellOpener = std::function<bool(const CString& target, bool isFile)>;
// Replaces how targets are opened (null restores the desktop); returns the previous opener.
ShellOpener AfxSetShellOpener(ShellOpener opener);

// lpOperation must be null or "open"; lpFile a web address or a path. Returns SE_OPENED, or
// SE_ERR_FNF for a missing file, SE_ERR_ACCESSDENIED for a refused address, SE_ERR_NOASSOC when
// the desktop could not open it.
int ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                 LPCSTR lpDirectory, int nShowCmd);
