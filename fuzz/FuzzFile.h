// Puts a fuzzer's input into a file of its own, for readers that take a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The file's name ends in suffix, for readers that choose by extension.
inline std::string MakeFuzzFile(const std::string& suffix = std::string()) {
    std::string name = "/tmp/vxfuzz-XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        std::abort();
    }
    close(fd);
    return name;
}

// One of two files, in turn (named with the suffix of the first call), so that a reader that keeps
// the last file it read parsed never takes one input for the one before; returns an empty path when
// it cannot be written.
inline std::string WriteFuzzFile(const std::uint8_t* data, size_t size,
                                 const std::string& suffix = std::string()) {
    static const std::string paths[2] = {MakeFuzzFile(suffix), MakeFuzzFile(suffix)};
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
