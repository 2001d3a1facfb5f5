/*
 * Builds the year and month captions of a calendar from a number and a format code, and fills the
 * list boxes that offer those formats. Each caption function prepares the pieces several formats
 * share and then joins them in a switch. The sample rows follow the order of the format codes, so
 * a new format needs its case and its row at the same position. Text is in code page 932, where a
 * kanji takes two bytes, and the cuts by length rely on that.
 */
#include "calendar/CalendarLabels.h"

#include "calendar/JapaneseEra.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ListBox.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the year modulo 12, which is why the list starts at 申 and not at 子: 2019 leaves 3,
// which is 亥.
constexpr std::array<const char*, 12> kZodiac = {"申", "酉", "戌", "亥", "子", "丑",
                                                 "寅", "卯", "辰", "巳", "午", "未"};
constexpr std::array<const char*, 12> kEnglish = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kOldNames = {"睦月", "如月",   "弥生", "卯月",
                                                   "皐月", "水無月", "文月", "葉月",
                                                   "長月", "神無月", "霜月", "師走"};

CString Upper(CString s) {
    // The text is taken by value because MakeUpper changes it in place; the caller's copy stays as
    // it was.
    return s.MakeUpper();
}

CString Lower(CString s) {
    return s.MakeLower();
}

CString Number(int n) {
    CString s;
    s.Format("%d", n);
    return s;
}

// The era year before "年": the first year of an era is "元".
CString EraYearWithNen(int eraYear) {
    return (eraYear == 1 ? "元"_sj : Number(eraYear)) + "年"_sj;
}

} // namespace

CString MakeYearLabel(int format, int year) {
    // Adding 12 after the first remainder keeps a negative year in range: -1 gives 11.
    const CString sign = SJ(kZodiac[static_cast<size_t>(((year % 12) + 12) % 12)]);
    EraYear era;
    const bool hasEra = EraOfYear(year, era);
    const CString plain = Number(year);
    switch (format) {
    case 1:
        return plain.Right(2);
    case 2:
        return plain + "年"_sj;
    case 3:
        // Four bytes from the right are two digits and the two-byte 年, so 2019年 becomes 19年.
        return (plain + "年"_sj).Right(4);
    case 4:
        return hasEra ? Number(era.year) : plain;
    case 5:
        return hasEra ? EraYearWithNen(era.year) : plain;
    case 6:
        return hasEra ? era.name + EraYearWithNen(era.year) : plain;
    case 7:
        return sign + "年"_sj;
    case 8:
        return hasEra ? era.name + EraYearWithNen(era.year) + "・"_sj + sign + "年"_sj : plain;
    default:
        return plain;
    }
}

CString MakeMonthLabel(int format, int month) {
    // Out-of-range values go to the nearest end: month 0 reads as January and month 13 as
    // December. After this only format 0 reaches the default case below.
    format = std::clamp(format, 0, 14);
    month = std::clamp(month, 1, 12);
    const CString english = kEnglish[static_cast<size_t>(month - 1)];
    const CString shortName = english.Left(3);
    const CString number = Number(month);
    const CString kanji = number + "月"_sj;
    const CString dot = "\xA5"; // the half-width middle dot
    switch (format) {
    case 1:
        return kanji;
    case 2:
        return english;
    case 3:
        return Lower(english);
    case 4:
        return Upper(english);
    case 5:
        return shortName;
    case 6:
        return Lower(shortName);
    case 7:
        return Upper(shortName);
    case 8:
        return SJ(kOldNames[static_cast<size_t>(month - 1)]);
    case 9:
        return number + " " + english;
    case 10:
        return number + " " + shortName;
    case 11:
        return number + " " + Upper(shortName);
    case 12:
        return kanji + dot + english;
    case 13:
        return kanji + dot + shortName;
    case 14:
        return kanji + dot + Upper(shortName);
    default:
        return number;
    }
}

void FillYearFormatList(CListBox& list) {
    // One row for each format from 0 to 8, in order, so a row's index is its format as long as the
    // list box does not sort.
    for (const char* sample :
         {"2007", "07", "2007年", "07年", "19", "19年", "平成19年", "亥年", "平成19年・亥年"}) {
        list.AddString(SJ(sample));
    }
}

void FillMonthFormatList(CListBox& list) {
    // Fifteen rows for the formats 0 to 14 of MakeMonthLabel, in the same order.
    for (const char* sample :
         {"1, 2, 3, ...", "1月, 2月, 3月, ...", "January, February, March, ...",
          "january, february, march, ...", "JANUARY, FEBRUARY, MARCH, ...", "Jan, Feb, Mar, ...",
          "jan, feb, mar, ...", "JAN, FEB, MAR, ...", "睦月, 如月, 弥生, ...",
          "1 January, 2 February, 3 March, ...", "1 Jan, 2 Feb, 3 Mar, ...",
          "1 JAN, 2 FEB, 3 MAR, ...", "1月･January, 2月･February, 3月･March, ...",
          "1月･Jan, 2月･Feb, 3月･Mar, ...", "1月･JAN, 2月･FEB, 3月･MAR, ..."}) {
        list.AddString(SJ(sample));
    }
}
