// One choice a printer driver offers: its code and its name.
#pragma once

#include "platform/base/CString.h"

#include <vector>

struct CPaperInfo {
    int id = 0;
    CString name;
};
using PaperInfoList = std::vector<CPaperInfo>;

// The name of the code in the list; empty when absent.
CString PaperInfoName(const PaperInfoList& list, int code);
// The code of the first entry of that name; fallback when absent.
int PaperInfoCode(const PaperInfoList& list, const CString& name, int fallback);
