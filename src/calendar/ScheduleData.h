// One dated entry of a schedule: a memo, a day-off mark and an optional illustration.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

#include <memory>

class CArchive;

class CScheduleData : public CObject {
    DECLARE_SERIAL(CScheduleData)

public:
    // dayOff values: none, this date only, then every Monday .. every Sunday.
    static constexpr int kDayOffNone = 0;
    static constexpr int kDayOffThisDate = 1;
    static constexpr int kDayOffLast = 8;

    CScheduleData() = default;

    // The entry's archive form. Reading rejects a month, day or day-off value outside its range
    // (the empty entry of an empty schedule has all of them 0) with a generic archive exception,
    // and an illustration that cannot be created with a bad-class one.
    void Serialize(CArchive& ar) override;

    int year = 0;
    int month = 0;
    int day = 0;
    CString memo;
    int dayOff = kDayOffNone;
    CString markName;              // file name of the illustration, no folder
    std::unique_ptr<CObject> mark; // the illustration's metafile, owned
};
