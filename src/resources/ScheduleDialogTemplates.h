// The schedule dialogs' templates: the schedule editor (dialog 7778 "予定表"), the schedule
// list (dialog 7780 "ファイルの編集") and the schedule name entry (dialog 7783
// "スケジュール名入力"), with the ids of their controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_SCHEDULE = 7778,
    IDD_SCHEDULE_FILES = 7780,
    IDD_SCHEDULE_NAME = 7783,

    // Dialog 7778.
    IDC_SCHEDULE_YEAR = 1536,
    IDC_SCHEDULE_MONTH = 1537,
    IDC_SCHEDULE_DAY = 1538,
    IDC_SCHEDULE_YEAR_SPIN = 1005,
    IDC_SCHEDULE_MONTH_SPIN = 1006,
    IDC_SCHEDULE_DAY_SPIN = 1740,
    IDC_SCHEDULE_PREVIOUS = 1191,
    IDC_SCHEDULE_TODAY = 1759,
    IDC_SCHEDULE_NEXT = 1192,
    IDC_SCHEDULE_MONTH_GRID = 1722,
    IDC_SCHEDULE_LIST = 1704,
    IDC_SCHEDULE_DELETE = 1733,
    IDC_SCHEDULE_MEMO = 1710,
    IDC_SCHEDULE_DAY_OFF = 1744,
    IDC_SCHEDULE_MARKS = 1745,
    IDC_SCHEDULE_MARK_SCROLL = 1723,
    IDC_SCHEDULE_MANAGE = 1055,

    // Dialogs 7780 and 7783.
    IDC_SCHEDULE_NAMES = 1739,
    IDC_SCHEDULE_NAME = 1065,
    IDC_SCHEDULE_COPY = 1055,
    IDC_SCHEDULE_ADD = 1731,
    IDC_SCHEDULE_REMOVE = 1733,
};

// Each registers its template; registering it again changes nothing.
void RegisterScheduleDialogTemplate();
void RegisterScheduleFilesDialogTemplate();
void RegisterScheduleNameDialogTemplate();
