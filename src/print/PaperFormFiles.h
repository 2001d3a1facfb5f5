// The paper-form files: the forms shipped with the program ("Zelnar5V.SFT", "WEB.SFT",
// "DEFAULT.SFT") and the user's own label sheets ("USER.SFT", the only one written).
#pragma once

#include "platform/base/WinTypes.h"
#include "print/SheetForm.h"

#include <vector>

class IPaperFormHost;

using SheetFormList = std::vector<CSheetForm>;

// File names in the program folder.
inline constexpr const char* kShippedFormFile = "Zelnar5V.SFT";
inline constexpr const char* kWebFormFile = "WEB.SFT";
inline constexpr const char* kDefaultFormFile = "DEFAULT.SFT";

// Reads a form file and appends every complete record, in file order (the list is emptied first
// when clearFirst is set); progress goes to the host when one is given. The file's "ID" version
// (major * 256 + minor) goes to fileVersion when given, and the number of records that could not
// be taken to dropped: 1 for a file that cannot be read or holds text without an "ID" line. TRUE
// when at least one form was taken.
BOOL LoadFormFile(SheetFormList& forms, LPCSTR path, BOOL clearFirst, IPaperFormHost* host,
                  WORD* fileVersion = nullptr, int* dropped = nullptr);

// Writes the user sheets among forms as a new user file; the old file is replaced only when the
// new one is complete. The old file's records that the program could not take, and those of other
// groups, are written again after them as they stood. FALSE when it cannot be written.
BOOL SaveUserForms(const SheetFormList& forms, LPCSTR path);

// Fills forms for the paper-form dialog: the shipped forms, then the web forms, then the user's
// forms or, when those give none, the default forms. FALSE when the shipped file gives no form:
// the caller then shows "用紙情報が読み込めませんでした。" and opens no dialog. userFileIntact
// tells whether rewriting the user file would lose nothing of it: FALSE when it exists but
// records of it were dropped or it could not be read as a form file; a file of no forms is
// intact.
BOOL LoadPaperFormFiles(SheetFormList& forms, IPaperFormHost& host, BOOL* userFileIntact = nullptr);
