// Runs the text settings sheet on a decorated text, year label or month label: copies what the
// sheet edits from the part into its record, and after OK back into the part.
#pragma once

#include "dialogs/TextSettingsRecord.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CDC;
class CPositionPage;
class CVexaTextParts;
class CVexaroDoc;
class CVxEventDefine;

// The record filled from the part: an existing part (half its box at least 1, its picture frame
// and background picture copied); the view's text defaults decide the actual-size preview.
void FillTextSettings(TextSettingsRecord& record, const CVexaTextParts& part);
// Writes the record into the part: text, decoration, deformation, character settings, the box
// and the label's year or month. A changed writing direction swaps the frame's axes; automatic
// size fits the frame to the text on dc unless the text is arched.
void TakeTextSettings(TextSettingsRecord& record, CVexaTextParts& part, CDC* dc);

// What the editing view gives the sheet on a part it holds in a block.
struct PlacedTextSheet {
    CVxEventDefine* env = nullptr;
    // Whose text defaults the default button sets, and whose actual-size preview flag is used.
    CVexaroDoc* document = nullptr;
    // Appended as the last tab; the caller fills it before and reads it after.
    CPositionPage* positionPage = nullptr;
    // Places the part at the typed position (millimetre texts) in its cell, for a live Apply.
    std::function<void(CVxParts& part, const CString& left, const CString& top)> placePart;
    // Runs after OK before the part is written, to keep the undo snapshot.
    std::function<void()> beforeWriteBack;
    // The device context frames are fitted on.
    CDC* dc = nullptr;
};

// The sheet on a placed part (caption by its kind: text, year or month); IDOK when the part now
// holds the settings, IDCANCEL when it is as it was.
INT_PTR EditPlacedTextSettings(CVexaTextParts& part, const PlacedTextSheet& view);
// The sheet on a part just made (a decorated text, or a year or month label, which starts at the
// current year or month): Apply disabled, no position tab. True on OK with the settings in the
// part. Its frame is left as it is: the tool that makes the part still grows it from the press
// point, and the part is fitted to its text once made.
bool EditNewTextSettings(CVexaTextParts& part, CVexaroDoc* document);
