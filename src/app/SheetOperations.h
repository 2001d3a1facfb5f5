// The sheets of the open design as the main frame rearranges them: names proposed for new
// sheets and copies, and switching to, copying, deleting and moving sheets. Each keeps the
// application's sheet objects, records and names in step and the document showing the current
// sheet; the sheet tabs follow them.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CVexaroDoc;

// The base followed by the smallest number from 1 not taken by a name made of the base and
// digits alone (the base alone counts as 0; numbers above 50 take nothing, however long).
CString MakeSheetName(const CString& base, const std::vector<CString>& names);

// Stores the current sheet and shows sheet index instead. With keepModified the design's
// modified flag stays as it was (choosing a tab changes nothing of the design).
void SelectSheet(CVexaroDoc& document, int index, bool keepModified);
// A copy of the current sheet inserted at position and made current when position is the
// current sheet's place. An empty name stays empty.
void CopySheet(CVexaroDoc& document, int position, const CString& name);
// Deletes the current sheet and shows its neighbour: the previous sheet when it was the last,
// else the next. Nothing with fewer than two sheets.
void DeleteCurrentSheet(CVexaroDoc& document);
// Moves the current sheet to position (clamped to the last place) and keeps it current.
void MoveCurrentSheet(CVexaroDoc& document, int position);
