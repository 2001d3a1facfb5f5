// Puts a fuzzer's input into a file of its own, for readers that take a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline std::string MakeFuzzFile() {
    char name[] = "/tmp/vxfuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        std::abort();
    }
    close(fd);
    return std::string(name);
}

// One of two files, in turn, so that a reader that keeps the last file it read parsed never
// takes one input for the one before; returns an empty path when it cannot be written.
inline std::string WriteFuzzFile(const std::uint8_t* data, size_t size) {
    static const std::string paths[2] = {MakeFuzzFile(), MakeFuzzFile()};
    static unsigned turn = 0;
    const std::string& path = paths[turn++ % 2];
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return std::string();
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}
