// The media definitions the printer holders look a paper form's media key up in: the
// application's list, which it names at start-up; none until then.
#pragma once

#include "platform/base/CList.h"
#include "platform/base/CString.h"

class MediaDataList;

void SetPrinterMediaData(const MediaDataList* media);
// The media numbers of the key that the first three characters of the text give; null when
// the text is empty, there is no list or no record.
const CList<int, int>* FindPrinterMedia(const CString& keyText);
