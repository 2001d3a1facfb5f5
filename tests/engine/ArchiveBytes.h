// Writes through a storing archive into bytes, and reads bytes back through a loading one.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

#include <functional>
#include <string>

inline std::string StoreToBytes(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline void LoadFromBytes(std::string bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}
