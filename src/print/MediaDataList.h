// The media definitions: a text source "MEDIADATA.DAI" compiled once into "MEDIADATA.DAT" beside
// it, which later starts read instead. Keys need not be unique; lookups find the first.
#pragma once

#include "platform/base/CList.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "print/MediaRecord.h"

#include <memory>
#include <vector>

class CArchive;

class MediaDataList {
public:
    MediaDataList() = default;
    ~MediaDataList() { Clear(); }
    MediaDataList(const MediaDataList&) = delete;
    MediaDataList& operator=(const MediaDataList&) = delete;

    // Clears the list and loads "MEDIADATA.DAI" of the folder through LoadCompiled.
    BOOL LoadFromFolder(LPCSTR folder);
    // Reads the compiled file beside the source when it exists, else compiles the source. FALSE
    // for a path that does not end in "DAI". A compiled file that cannot be read whole (cut
    // short, a wrong banner) is dropped and compiled anew from the source; nothing is thrown.
    BOOL LoadCompiled(LPCSTR sourcePath);
    // Reads the source, appends its records and writes the compiled file. FALSE when the source
    // cannot be opened, its version is not 1.0 (nothing is written) or the compiled file cannot
    // be written (the records read stay).
    BOOL Compile(LPCSTR sourcePath);
    // The values of the first record with the key, or null.
    const CList<int, int>* Find(DWORD key) const;
    void Clear() { m_records.clear(); }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The compiled file of the last load was damaged and compiled anew; its path.
    bool CompiledFileWasDamaged() const { return !m_damagedFile.IsEmpty(); }
    const CString& DamagedFile() const { return m_damagedFile; }

private:
    BOOL ReadCompiled(LPCSTR path);
    void WriteCompiled(CArchive& ar, WORD version) const;

    std::vector<std::unique_ptr<MediaRecord>> m_records;
    CString m_damagedFile;
};
