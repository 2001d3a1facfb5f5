// The colour table and palette files as bytes, for the tests of the table and of the program
// that reads and writes its palette at start and exit.
#pragma once

#include "controls/ColourTable.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The table in force.
inline std::vector<BYTE> LiveColourTable() {
    int columns = 0;
    int rows = 0;
    const BYTE* table = GetColourTable(columns, rows);
    return {table, table + kColourTableBytes};
}

inline std::vector<BYTE> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file of count bytes numbered 0, 1, 2 … (mod 251, so that no entry is plain).
inline std::vector<BYTE> NumberedBytes(size_t count) {
    std::vector<BYTE> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<BYTE>(i % 251);
    }
    return bytes;
}
