// The check the sheet dialogs make before they take a name: no two sheets share one.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CWnd;

// True, after telling the user, when a sheet other than the one at except (-1: none) already
// has exactly this name.
bool RefuseTakenSheetName(CWnd* owner, const std::vector<CString>& names, const CString& name,
                          int except = -1);
