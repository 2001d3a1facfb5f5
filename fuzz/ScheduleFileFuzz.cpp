// Feeds arbitrary bytes as a schedule file: the folder scan reads its name, then the schedule of
// that name is loaded. Damaged files may raise the archive's or the file's exception, nothing
// else.
#include "calendar/ScheduleDataArray.h"
#include "calendar/ScheduleMark.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFileException.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads an illustration as one string, so that entries with a mark are followed further.
class StringMark : public CObject {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading()) {
            ar >> text;
        }
    }
    CString text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::string folder = [] {
        char name[] = "/tmp/vxfuzz-schedule-XXXXXX";
        if (!mkdtemp(name)) {
            std::abort();
        }
        SetScheduleMarkFactory([]() -> CObject* { return new StringMark; });
        return std::string(name);
    }();
    FILE* f = std::fopen((folder + "/0001.sdl").c_str(), "wb");
    if (!f) {
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CScheduleDataArray schedule(CString(folder.c_str()));
    if (schedule.names.GetSize() == 1) {
        try {
            schedule.Load(schedule.names[0]);
            for (const auto& entry : schedule.entries) {
                schedule.FindEntry(entry->year, entry->month, entry->day);
            }
        } catch (const CArchiveException&) {
        } catch (const CFileException&) {
        }
    }
    return 0;
}
