// Storing into and loading from archives over memory files.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

#include <functional>
#include <string>

namespace archivetest {

// The inner block closes and destroys the archive before the file's length is taken, because an
// archive buffers what is written to it.
inline std::string Store(const std::function<void(CArchive&)>& fn) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    const auto size = static_cast<size_t>(file.GetLength());
    std::string bytes(size, '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(size));
    return bytes;
}

// The bytes are taken by value since the memory file works directly on this buffer; exceptions
// from fn reach the caller.
inline void Load(std::string bytes, const std::function<void(CArchive&)>& fn) {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    fn(ar);
}

} // namespace archivetest
