// Writes thumbnail packages: the 284-byte header with the signature and the entry count, then
// one zlib stream of entries (284-byte entry header and the packed bitmap). Used by the tool
// that makes the shipped packages and by the tests that need packages of their own.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

struct PackageEntry {
    std::string name;              // code page 932, stored NUL-terminated in 276 bytes
    std::vector<std::uint8_t> dib; // the packed bitmap
    bool hasData = true;
    // The size written in the entry header; the data's own size when negative.
    long long announced = -1;
};

inline void PutDword(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// The inflated stream of the entries.
inline std::vector<std::uint8_t> PackageStream(const std::vector<PackageEntry>& entries) {
    std::vector<std::uint8_t> raw;
    for (const PackageEntry& e : entries) {
        std::uint8_t header[284] = {};
        std::memcpy(header, e.name.data(), std::min<size_t>(e.name.size(), 276));
        PutDword(header + 276,
                 static_cast<std::uint32_t>(e.announced >= 0 ? e.announced : e.dib.size()));
        PutDword(header + 280, e.hasData ? 1 : 0);
        raw.insert(raw.end(), header, header + 284);
        if (e.hasData) {
            raw.insert(raw.end(), e.dib.begin(), e.dib.end());
        }
    }
    return raw;
}

// The whole package file; count is the number the header announces (the entries' when
// negative).
inline std::vector<std::uint8_t> PackageBytes(const std::vector<PackageEntry>& entries,
                                              long long count = -1,
                                              const char* signature = "QMT Ver.2") {
    std::vector<std::uint8_t> file(284, 0);
    std::memcpy(file.data(), signature, std::strlen(signature));
    const auto n = static_cast<std::uint32_t>(count >= 0 ? count : entries.size());
    file[280] = static_cast<std::uint8_t>(n);
    file[281] = static_cast<std::uint8_t>(n >> 8);
    const std::vector<std::uint8_t> raw = PackageStream(entries);
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> stream(packed);
    compress2(stream.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), 9);
    file.insert(file.end(), stream.begin(), stream.begin() + static_cast<long>(packed));
    return file;
}
