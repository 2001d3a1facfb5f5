// The Japanese eras from Meiji on, with the day each began, so that a year label names the era
// a year belongs to instead of counting every year in one era.
#pragma once

#include "platform/base/CString.h"

struct EraYear {
    CString name; // "令和" and the like
    int year = 0; // 1 for the era's first year
};

// The era in force at the end of the year (the year in which an era began counts wholly as
// that era's first year, as calendars print it). False before the first era of the table.
bool EraOfYear(int year, EraYear& era);
