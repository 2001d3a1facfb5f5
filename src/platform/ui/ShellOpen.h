// Opening a web address or a document in the desktop's own program (the browser, the PDF
// reader), as the shell's default action. Only http and https addresses and existing local
// files are opened; nothing else (other schemes, parameters, relative names) is handed to the
// desktop, so outside text can never choose what runs. The desktop's opener (xdg-open, found
// on PATH) says whether it could show the page; the call waits a few seconds at most for it.
// The opener runs apart from the program: what it shows stays when the program ends.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/UiDefs.h"

#include <functional>
#include <string>

struct HINSTANCE__;

// Results of ShellExecute at or below 32 are failures.
enum : int { SE_ERR_FNF = 2, SE_ERR_ACCESSDENIED = 5, SE_ERR_NOASSOC = 31 };

// lpOperation null or "open"; lpFile an address or an absolute path (code page 932);
// parameters must be empty. Returns a value above 32 when the desktop took it.
HINSTANCE__* ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                          LPCSTR lpDirectory, int nShowCmd);

// Opens a local HTML document (an absolute path, code page 932) at a section: the anchor, made
// of letters, digits, '-' and '_', or its start when the anchor is empty. FALSE when the file is
// missing, the anchor is not such a name, or the desktop did not take it.
BOOL AfxOpenDocumentAt(LPCSTR lpszPath, LPCSTR lpszAnchor);

// Tests see what would be opened (the address, UTF-8) and answer whether the desktop took it.
using ShellOpenAnswerer = std::function<bool(const std::string& url)>;
ShellOpenAnswerer AfxSetShellOpenAnswerer(ShellOpenAnswerer answerer);
