/*
 * Answers value and name queries on INI text from an in-memory parse of the file. Load compares
 * the file's stamp with the one cached parse, reads the file again when path or stamp differs, and
 * hands out a shared read-only result. GetString searches that result in file order and copies the
 * answer out through CopyValue or CopyNameList, which do the cutting. A PrivateProfileFile holds
 * its own reference, so it keeps reading its snapshot after the cache has moved on to another
 * file.
 */
#include "platform/base/PrivateProfile.h"

#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/IniText.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

struct Entry {
    std::string key;
    std::string value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

// What tells one state of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t bytes = 0;
    std::int64_t modifiedNs = 0;
    // The change time also reveals a rewrite that kept the size and had its modification time set
    // back.
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

} // namespace

// Declared outside the unnamed namespace because the header forward-declares it for the shared
// pointer in PrivateProfileFile. Load fills it before sharing it as const, so readers need no
// lock.
struct ParsedProfile {
    std::string path;
    FileStamp stamp;
    std::vector<Section> sections;
};

namespace {

using ini::IsBlank;
using ini::Trim;

// Position of ch in s, stepping over double-byte characters so that a trail byte never matches.
size_t FindSingleByte(std::string_view s, char ch) {
    // The byte 0x5D is ']' but also a valid trail byte: in 0x83 0x5D it belongs to a character and
    // must not end a section name.
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (cp932::IsLeadByte(b) && i + 1 < s.size()) {
            ++i;
        } else if (s[i] == ch) {
            return i;
        }
    }
    return std::string_view::npos;
}

char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Both bytes of a double-byte character are compared exactly. Folding the trail byte would
        // make 0x83 0x61 equal to 0x83 0x41, which are different characters.
        if (cp932::IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Sections and entries of the same name are all kept in file order; the searches stop at the first
// match, which makes the first one count.
std::vector<Section> Parse(std::string_view text) {
    std::vector<Section> sections;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = Trim(line);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            line.remove_prefix(1);
            // Without a closing bracket the search gives npos, and the whole rest of the line
            // becomes the name.
            sections.push_back({std::string(Trim(line.substr(0, FindSingleByte(line, ']')))), {}});
            continue;
        }
        if (sections.empty()) {
            continue;
        }
        // A plain search is enough here because '=' (0x3D) lies below the range of trail bytes,
        // which starts at 0x40. A line without '=' becomes a key with an empty value.
        const size_t eq = line.find('=');
        Entry entry;
        entry.key = Trim(line.substr(0, eq));
        if (eq != std::string_view::npos) {
            std::string_view value = Trim(line.substr(eq + 1));
            // The length check keeps a lone quote character, whose front and back are the same
            // byte, from being taken for a pair.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            entry.value = value;
        }
        sections.back().entries.push_back(std::move(entry));
    }
    return sections;
}

// The last file read stays parsed while it is unchanged on disk: callers read tables key by key.
std::shared_ptr<const ParsedProfile> Load(const std::string& path) {
    static std::mutex mutex;
    static std::shared_ptr<const ParsedProfile> cached;

    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kMaxPrivateProfileBytes) {
        return nullptr;
    }
    const FileStamp stamp{info.st_dev, info.st_ino, info.st_size,
                          std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                          std::int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    // The lock covers the read and the parse too, so threads asking for the same changed file
    // parse it once and the others find it cached.
    std::lock_guard<std::mutex> lock(mutex);
    if (cached && cached->path == path && cached->stamp == stamp) {
        return cached;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The file may have grown since stat, so the limit is applied again to what was really read.
    if (text.size() > static_cast<size_t>(kMaxPrivateProfileBytes)) {
        return nullptr;
    }
    auto parsed = std::make_shared<ParsedProfile>();
    parsed->path = path;
    parsed->stamp = stamp;
    parsed->sections = Parse(text);
    cached = parsed;
    return cached;
}

// Bytes of s that fit in room, not ending inside a double-byte character.
size_t FittingBytes(std::string_view s, size_t room) {
    // With two double-byte characters and room for 3 bytes the result is 2, since the second
    // character would need bytes 3 and 4.
    size_t n = 0;
    while (n < s.size()) {
        const size_t step =
            cp932::IsLeadByte(static_cast<unsigned char>(s[n])) && n + 1 < s.size() ? 2 : 1;
        if (n + step > room) {
            break;
        }
        n += step;
    }
    return n;
}

DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
    // Needs a size of at least 1, which GetString checks first. With size 4 and two double-byte
    // characters, 2 bytes and the NUL are written, yet the result is 3: the return value signals
    // the cut, not the exact length.
    const size_t n = FittingBytes(value, size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n < value.size() ? size - 1 : static_cast<DWORD>(n);
}

// The names "ab" and "cd" with size 6 leave room for 4: "ab" and its NUL take 3 bytes, "c" and its
// NUL two more, the last NUL goes to index 5 and the call returns 4. With size 7 both fit and the
// result is 6, counting the NUL of each name but not the final one.
DWORD CopyNameList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t room = size - 2; // leaves the NUL of the last name and the list's own NUL
    size_t used = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        const size_t n = FittingBytes(name, room - used);
        std::memcpy(buffer + used, name.data(), n);
        used += n;
        buffer[used++] = '\0';
        // The second condition stops before another name when the room is used up; going on would
        // make room - used wrap around to a huge unsigned number.
        if (n < name.size() || (used > room && i + 1 < names.size())) {
            buffer[used] = '\0';
            return size - 2;
        }
    }
    buffer[used] = '\0';
    return static_cast<DWORD>(used);
}

const Section* FindSection(const ParsedProfile& file, std::string_view name) {
    for (const Section& s : file.sections) {
        if (EqualNoCase(s.name, name)) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

PrivateProfileFile::PrivateProfileFile(LPCSTR path) : m_file(Load(PathToNative(path))) {}

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size,
                              LPCSTR path) {
    return PrivateProfileFile(path).GetString(section, key, def, buffer, size);
}

DWORD PrivateProfileFile::GetString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer,
                                    DWORD size) const {
    if (!buffer || size == 0) {
        return 0;
    }
    // Null when Load found no usable file; the name lists then come out empty and a value query
    // falls through to def.
    const ParsedProfile* file = m_file.get();
    if (!section) {
        std::vector<std::string_view> names;
        if (file) {
            for (const Section& s : file->sections) {
                // The views point into the parsed file, which m_file keeps alive until the names
                // are copied.
                names.push_back(s.name);
            }
        }
        return CopyNameList(names, buffer, size);
    }
    const Section* found = file ? FindSection(*file, section) : nullptr;
    if (!key) {
        std::vector<std::string_view> names;
        if (found) {
            for (const Entry& e : found->entries) {
                names.push_back(e.key);
            }
        }
        return CopyNameList(names, buffer, size);
    }
    if (found) {
        for (const Entry& e : found->entries) {
            if (EqualNoCase(e.key, key)) {
                return CopyValue(e.value, buffer, size);
            }
        }
    }
    std::string_view fallback = def ? def : "";
    while (!fallback.empty() && fallback.back() == ' ') {
        fallback.remove_suffix(1);
    }
    return CopyValue(fallback, buffer, size);
}
