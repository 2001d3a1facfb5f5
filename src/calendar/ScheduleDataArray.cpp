/*
 * Manages a folder of numbered schedule files and holds the entries of one schedule in memory. A
 * scan fills two parallel lists, paths and names, where the name is the one stored inside each
 * file. Loading, saving and deleting look a schedule up by that name, and a name not yet listed is
 * given a new file number. Copying runs through loading and saving while the current entries are
 * set aside.
 */
#include "calendar/ScheduleDataArray.h"

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CScheduleDataArray, CObject)

namespace {

constexpr int kFormatTag = 1;
const char* const kExtension = ".sdl";

bool HasScheduleExtension(const std::string& fileName) {
    // A file named just ".sdl" has no base name and does not count.
    if (fileName.size() <= 4) {
        return false;
    }
    std::string ext = fileName.substr(fileName.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == kExtension;
}

// The number of a schedule file: its base name read as a decimal number.
long long FileNumber(const std::filesystem::path& file) {
    // "0012.sdl" gives 12.
    return crt::atoi(file.stem().string().c_str());
}

} // namespace

const CString& DefaultScheduleName() {
    return "スケジュール"_sj;
}

CScheduleDataArray::CScheduleDataArray(const CString& settingsFolder) : m_folder(settingsFolder) {
    ScanFiles();
}

void CScheduleDataArray::RemoveAll() {
    entries.clear();
}

// Returns the first match or null. The entry still belongs to the array, so the pointer is valid
// only until the entries are next cleared or loaded.
CScheduleData* CScheduleDataArray::FindEntry(int year, int month, int day) const {
    for (const auto& entry : entries) {
        if (entry->year == year && entry->month == month && entry->day == day) {
            return entry.get();
        }
    }
    return nullptr;
}

CString CScheduleDataArray::FolderWithSeparator() const {
    // The test for an empty folder has to come first, or the index would be -1.
    if (m_folder.IsEmpty() || m_folder[m_folder.GetLength() - 1] == '/') {
        return m_folder;
    }
    return m_folder + "/";
}

// Rebuilds both lists from the folder and drops the loaded entries. A folder that cannot be opened
// sets the error code and leaves the lists empty, without an exception.
void CScheduleDataArray::ScanFiles() {
    paths.RemoveAll();
    names.RemoveAll();
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathToNative(m_folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::string fileName = it->path().filename().string();
        if (HasScheduleExtension(fileName) && it->is_regular_file(error)) {
            files.push_back(fileName);
        }
    }
    // Directory order is unspecified. Sorting makes the list repeatable, and of two files with the
    // same stored name the one sorted first is found by ListedIndex.
    std::sort(files.begin(), files.end());
    for (const std::string& fileName : files) {
        const CString path = FolderWithSeparator() + PathFromNative(fileName);
        const CString name = ReadScheduleName(path);
        // A path and its name are added together or not at all, because one index serves both
        // lists.
        if (!name.IsEmpty()) {
            paths.Add(path);
            names.Add(name);
        }
    }
    RemoveAll();
}

// Reads no further than the name, so damage in the entries behind it does not keep a file off the
// list. An empty result means that the file could not be opened or read.
CString CScheduleDataArray::ReadScheduleName(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        return CString();
    }
    CString name;
    try {
        CArchive ar(&file, CArchive::load);
        int tag = 0;
        ar >> tag >> name;
    } catch (const CArchiveException&) {
        name.Empty();
    } catch (const CFileException&) {
        name.Empty();
    }
    return name;
}

INT_PTR CScheduleDataArray::ListedIndex(const CString& name) const {
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

CString CScheduleDataArray::PathForName(const CString& name) const {
    if (const INT_PTR listed = ListedIndex(name); listed >= 0) {
        return paths[listed];
    }
    // Every schedule file of the folder counts, listed or not: a file whose name cannot be read
    // is still the user's, and a new schedule must not be written over it.
    long long largest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathToNative(m_folder), error), end;
         !error && it != end; it.increment(error)) {
        if (HasScheduleExtension(it->path().filename().string())) {
            largest = std::max(largest, FileNumber(it->path()));
        }
    }
    // One above the largest number, padded to four digits: 12 gives "0013.sdl" and a folder
    // without schedules "0001.sdl". Gaps left by deleted files below the largest are not filled.
    return FolderWithSeparator() + FormatString("%04lld", largest + 1) + kExtension;
}

void CScheduleDataArray::Save(const CString& name) {
    const CString path = PathForName(name);
    // The data goes to a side file that takes the real name only once it is complete, so a failed
    // write leaves the earlier schedule as it was.
    const CString partial = path + ".new";
    try {
        CFile file(partial, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        ar << kFormatTag << name << static_cast<UINT>(entries.size());
        // An empty schedule is stored as count 0 followed by one blank entry, which Load reads and
        // discards.
        if (entries.empty()) {
            CScheduleData().Serialize(ar);
        }
        for (const auto& entry : entries) {
            entry->Serialize(ar);
        }
        // Closing the archive writes out its buffer, so it has to come before closing the file,
        // and both before the rename.
        ar.Close();
        file.Close();
        CFile::Rename(partial, path);
    } catch (...) {
        // A failure to remove the side file is ignored so that the caller gets the original
        // exception.
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        throw;
    }
    // Listed at once: a second save before the next scan must find this file again, not number
    // a second one of the same name that later loads would never reach.
    if (ListedIndex(name) < 0) {
        paths.Add(path);
        names.Add(name);
    }
}

// Replaces the entries in memory. They are cleared before the file is opened, so a return of 0
// leaves the schedule empty, not unchanged.
int CScheduleDataArray::Load(const CString& name) {
    RemoveAll();
    CFile file;
    if (!file.Open(PathForName(name), CFile::modeRead | CFile::typeBinary)) {
        return 0;
    }
    try {
        CArchive ar(&file, CArchive::load);
        int tag = 0;
        CString storedName;
        UINT count = 0;
        ar >> tag >> storedName >> count;
        if (count == 0) {
            CScheduleData().Serialize(ar);
        }
        // Entries are read one at a time, so a count larger than the file ends in an exception
        // at the end of the data, never in a large allocation.
        for (UINT i = 0; i < count; ++i) {
            auto entry = std::make_unique<CScheduleData>();
            entry->Serialize(ar);
            entries.push_back(std::move(entry));
        }
    } catch (...) {
        // Drops the entries read so far, so that half a schedule is never left in memory.
        RemoveAll();
        throw;
    }
    return 1;
}

// Borrows entries for the copy: the loaded schedule is moved out, and both the normal and the
// failing way out put it back, so the caller's entries survive either way.
int CScheduleDataArray::CopySchedule(const CString& sourceName, const CString& newName) {
    std::vector<std::unique_ptr<CScheduleData>> setAside = std::move(entries);
    entries.clear();
    try {
        Load(sourceName);
        Save(newName);
    } catch (...) {
        entries = std::move(setAside);
        throw;
    }
    entries = std::move(setAside);
    return 1;
}

int CScheduleDataArray::DeleteSchedule(const CString& name) {
    const INT_PTR i = ListedIndex(name);
    if (i < 0) {
        return 0;
    }
    try {
        CFile::Remove(paths[i]);
    } catch (const CFileException& e) {
        // A file that is already gone counts as deleted and its listing is removed below. Any
        // other failure keeps the schedule listed and returns 0.
        if (e.m_cause != CFileException::fileNotFound) {
            return 0;
        }
    }
    // Both lists must lose the same index, or later names would point to the wrong files. The
    // entries in memory are not touched.
    paths.RemoveAt(i);
    names.RemoveAt(i);
    return 1;
}
