// The data half of the main frame's sheet insertion: a new sheet object at index with the
// document's paper form and flags, empty pages and all print flags set, its sheet-view record
// and its name entry (the tab shows "ｼｰﾄ1" for an empty name). When index is the current sheet's
// position the document loads the new sheet. The design is marked modified.
#pragma once

#include "platform/base/CString.h"

class CVexaroDoc;

void InsertSheetObject(CVexaroDoc& document, int index, const CString& name);
