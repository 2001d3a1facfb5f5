// A named schedule in memory and the list of schedule files in the user settings folder. Each
// schedule is one numbered file ("0001.sdl", ...) that stores the schedule's name and entries
// in the class library's archive form.
#pragma once

#include "calendar/ScheduleData.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

#include <memory>
#include <vector>

// Where the name of the current schedule is kept in the profile, and whether the default
// schedule still has to be written once.
inline constexpr const char* kScheduleSection = "Schedule";
inline constexpr const char* kScheduleNameKey = "Calendar";
inline constexpr const char* kScheduleDoSavedKey = "DoSaved"; // default 1
// The schedule name used when the profile holds none.
const CString& DefaultScheduleName();

class CScheduleDataArray : public CObject {
    DECLARE_DYNAMIC(CScheduleDataArray)

public:
    // settingsFolder: the application's user settings folder, where the schedule files live.
    // The files found there are listed at once.
    explicit CScheduleDataArray(const CString& settingsFolder);

    // Deletes every entry with its illustration.
    void RemoveAll();
    // The first entry of that date, or null.
    CScheduleData* FindEntry(int year, int month, int day) const;

    // Lists the schedule files of the settings folder that carry a name (in file-name order)
    // and empties the schedule.
    void ScanFiles();
    // The index of the first listed schedule of that name (exact bytes), or -1.
    INT_PTR ListedIndex(const CString& name) const;
    // The name stored in a schedule file; empty when it cannot be opened or read.
    static CString ReadScheduleName(const CString& path);
    // The file of the first listed schedule of that name, else the path of a new file numbered
    // one above the largest number of every schedule file in the folder, listed or not.
    // Nothing is created.
    CString PathForName(const CString& name) const;

    // Writes the schedule under that name and lists its file when it was not listed; the file is
    // replaced only once the new one is complete. Raises CFileException when it cannot be
    // written (the lists are then unchanged).
    void Save(const CString& name);
    // Replaces the schedule with the one stored under that name: 1, or 0 when its file cannot
    // be opened (the schedule stays empty). A damaged file raises CArchiveException and leaves
    // the schedule empty.
    int Load(const CString& name);
    // Stores a copy of the source schedule under the new name (listed by Save); the schedule in
    // memory is kept. Returns 1.
    int CopySchedule(const CString& sourceName, const CString& newName);
    // Deletes the schedule's file and unlists it: 1. 0 when the name is not listed or the file
    // exists but cannot be deleted (it then stays listed).
    int DeleteSchedule(const CString& name);

    CStringArray paths; // full paths of the schedule files found
    CStringArray names; // the schedule name stored in each of them, same index
    std::vector<std::unique_ptr<CScheduleData>> entries;

private:
    CString FolderWithSeparator() const;

    CString m_folder;
};
