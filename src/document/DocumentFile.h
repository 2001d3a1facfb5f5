// The document file: a fixed header (a banner and the version), the face-name table, a
// thumbnail of every page, the document values, every sheet record and the sheet names, in one
// archive whose class and object numbering runs through the whole file.
#pragma once

#include "platform/base/CString.h"

class CArchive;
class CVexaroDoc;

namespace DocumentFile {

constexpr int kBannerBytes = 64;
constexpr int kReservedBytes = 128;

// The banner text at the start of every file.
CString BannerText();

// True for the extensions of the older forms (".ZN3", ".ZN2", ".MV5", ".MV3", ".MV2", ".MV1",
// any letter case): they are read like the current form and then saved as a new ".ZN5" file.
bool IsOlderFormat(const CString& path);

// The pieces of reading that another reader of the file shares (the design loader):
// the leading int32 and the banner (a file that is none of ours is refused with a message and
// CUserException); count bytes passed over; the thumbnail section passed over, returning the
// position of the entry to show first (-1 for none): the picture entry whose number among the
// non-empty ones is startPage.
void ReadBanner(CArchive& ar);
void SkipBytes(CArchive& ar, int count);
int SkipThumbnails(CArchive& ar, int startPage);

// Writes the design held by the application's sheets. Whatever happens, the document shows the
// current sheet and the page it showed before, as the views expect.
void Store(CVexaroDoc& document, CArchive& ar);
// Reads a whole design aside and then hands it to the application and the document; a file that
// fails to read changes neither. A file that is none of ours is refused with a message and
// CUserException. The held file version is the file's while it is read and current afterwards.
void Load(CVexaroDoc& document, CArchive& ar);

} // namespace DocumentFile
