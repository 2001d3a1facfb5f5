// The old lunar calendar (kyureki), rokuyo, solar terms and seasonal days of a Gregorian date,
// from built-in tables that an optional "Wareki.ini" may override.
#pragma once

#include "calendar/KyuurekiTables.h"

class CKyuureki {
public:
    CKyuureki() = default;
    virtual ~CKyuureki() = default;

    // Puts the built-in tables in place, then replaces every row that the profile file at path
    // holds in full and within range; a row with a missing, short or out-of-range value keeps
    // its built-in value. Returns 1.
    int LoadTables(const char* path);

    // The old-calendar date, rokuyo number (0..5), solar term number (0 none, 1..24) and
    // seasonal-day flags of a Gregorian date. Outside 2001..2037, months 1..12 and days 1..31
    // nothing is written.
    void Lookup(int year, int month, int day, int& oldYear, int& oldMonth, int& oldDay,
                int& rokuyou, int& sekki, int& zassetsu) const;
};

// The process-wide tables as they stand.
const KyuurekiTableSet& GetKyuurekiTables();
