// The texts of the year and month labels of a calendar block, from a number and a display
// format, and the format lists the label settings page shows.
#pragma once

#include "platform/base/CString.h"

class CListBox;

// Formats 0..8: "2019", "19", "2019年", "19年", the era year alone ("1"), with "年" ("元年"),
// with the era's name ("令和元年"), the zodiac sign ("亥年"), era and sign ("令和元年・亥年").
// Other formats, and the era formats before the first era, as 0.
CString MakeYearLabel(int format, int year);
// Formats 0..14 of the months 1..12; both are brought into their range first.
CString MakeMonthLabel(int format, int month);

void FillYearFormatList(CListBox& list);
void FillMonthFormatList(CListBox& list);
