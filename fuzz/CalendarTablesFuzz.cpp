// Feeds arbitrary bytes as "Holiday.ini" or as "Wareki.ini" (the first byte chooses), then asks
// the table about every day of the covered years and the days around them.
#include "FuzzFile.h"
#include "calendar/Holiday.h"
#include "calendar/Kyuureki.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool holidays = data[0] & 1;
    const std::string path = WriteFuzzFile(data + 1, size - 1);
    if (path.empty()) {
        return 0;
    }
    CKyuureki kyuureki;
    if (holidays) {
        LoadHolidayFile(path.c_str());
    } else {
        kyuureki.LoadTables(path.c_str());
    }
    const CHoliday holiday;
    for (int year = 2000; year <= 2038; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                if (holidays) {
                    CString name;
                    holiday.GetHolidayName(year, month, day, name);
                } else {
                    int y, m, d, r, s, z;
                    kyuureki.Lookup(year, month, day, y, m, d, r, s, z);
                }
            }
        }
    }
    return 0;
}
