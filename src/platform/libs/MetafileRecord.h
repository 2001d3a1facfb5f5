// One record of a metafile as bytes, read little-endian with every read checked against the
// record's own length: a read past the end gives 0 and marks the record short, so a player
// checks Short() once after reading what a record holds.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class MetafileRecord {
public:
    MetafileRecord(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t Size() const { return m_size; }
    const BYTE* Data() const { return m_data; }
    bool Has(size_t offset, size_t bytes) const {
        return offset <= m_size && bytes <= m_size - offset;
    }
    bool Short() const { return m_short; }

    std::uint8_t U8(size_t at) const { return Read<std::uint8_t>(at); }
    std::uint16_t U16(size_t at) const { return Read<std::uint16_t>(at); }
    std::int16_t I16(size_t at) const { return Read<std::int16_t>(at); }
    std::uint32_t U32(size_t at) const { return Read<std::uint32_t>(at); }
    std::int32_t I32(size_t at) const { return Read<std::int32_t>(at); }
    float F32(size_t at) const { return Read<float>(at); }

private:
    template <class T>
    T Read(size_t at) const {
        T v{};
        if (!Has(at, sizeof(T))) {
            m_short = true;
            return v;
        }
        std::memcpy(&v, m_data + at, sizeof(T));
        return v;
    }

    const BYTE* m_data;
    size_t m_size;
    mutable bool m_short = false;
};
