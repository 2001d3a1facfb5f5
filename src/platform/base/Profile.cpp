/*
 * Keeps an INI file mirrored in memory and writes it back whole on every change. Reads go through
 * Lookup, which calls Refresh to reload the file when its stamp differs; writes go through Modify,
 * which refreshes, edits a copy of the sections, has Save replace the file and then reads the
 * result back. Text is converted from code page 932 to UTF-8 on the way in and back on the way
 * out, so the parser and the comparisons see only UTF-8. The state is guarded by m_mutex: Refresh,
 * Lookup and Save rely on the caller holding it, while Modify takes it itself.
 */
#include "platform/base/Profile.h"

#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/IniText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ini::IsBlank;
using ini::Trim;

// Folding byte by byte is correct for UTF-8, because the bytes of a multi-byte character are all
// 0x80 or above and never look like an ASCII letter.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        x = (x >= 'a' && x <= 'z') ? static_cast<char>(x - 32) : x;
        y = (y >= 'a' && y <= 'z') ? static_cast<char>(y - 32) : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

// One line of text for s: backslash, control characters and the characters in specials are
// escaped, and so are blanks at either end (reading trims them).
std::string Escape(std::string_view s, std::string_view specials) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Only the first and last characters need this, as trimming stops at the first escaped
        // one: " a b " is written as \x20a b\x20 and the blank in the middle stays as it is.
        const bool edge = i == 0 || i + 1 == s.size();
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t' && !edge) {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || (edge && IsBlank(s[i]))) {
            // Room for the backslash, the x, two digits and the NUL.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else if (specials.find(s[i]) != std::string_view::npos) {
            out += '\\';
            out += s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reverses Escape and tolerates text typed by hand. A backslash at the very end is kept, \x
// without two hexadecimal digits after it stays as written, and a backslash before any other
// character is simply dropped, which is how \\, \= and \] are resolved.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char next = s[++i];
        switch (next) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x':
            // Here i is at the x, so both digits must lie at i + 1 and i + 2 inside the text.
            if (i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
                out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
                i += 2;
            } else {
                out += "\\x";
            }
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

// Position of the first ch that no backslash escapes.
size_t FindUnescaped(std::string_view s, char ch) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            // Skips the character after the backslash, so in "a\=b=c" the '=' at index 2 is passed
            // over and the result is 4. After an escaped backslash the next character counts
            // again.
            ++i;
        } else if (s[i] == ch) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the base directory specification asks; otherwise
    // the settings would depend on the working directory.
    if (xdg && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    // Without HOME the folder comes from the user database, and "/" is the last resort.
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "/";
    }
    return (std::filesystem::path(home) / ".config").string();
}

std::string ToFile(LPCSTR cp932Text) {
    return cp932::ToUtf8(cp932Text ? std::string_view(cp932Text) : std::string_view());
}

// Accepts the range from -2147483648 to 4294967295 and leaves value alone on failure. Numbers
// above the signed range wrap: "4294967295" gives the bits 0xFFFFFFFF, which is -1.
bool ParseInt(std::string_view text, int& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Ten digits are enough for the largest 32-bit number and cannot overflow the 64-bit sum. The
    // limit counts leading zeros as well.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    if (magnitude > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        // A magnitude of exactly 2^31 is allowed, as negating it in unsigned arithmetic gives the
        // bits of the smallest int.
        if (magnitude > std::uint64_t(1) << 31) {
            return false;
        }
        bits = 0u - bits;
    }
    value = static_cast<int>(bits);
    return true;
}

} // namespace

std::string CProfile::UserProfilePath(const CString& company, const CString& application) {
    return (std::filesystem::path(ConfigHome()) / PathToNative(company) /
            (PathToNative(application) + ".ini"))
        .string();
}

// Only forgets what was loaded; the new file is first looked at by the next read or write.
void CProfile::SetPath(std::string nativePath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_path = std::move(nativePath);
    m_loaded = false;
    m_usable = false;
    m_sections.clear();
}

std::string CProfile::GetPath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_path;
}

// Call with m_mutex held. Three outcomes matter to callers: a readable file gives its sections, a
// missing one counts as usable and empty so that the first write can create it, and anything else
// is unusable, which makes reads fall back to defaults and stops Modify from replacing the file.
bool CProfile::Refresh() {
    if (m_path.empty()) {
        return false;
    }
    Stamp stamp;
    struct stat info {};
    if (::stat(m_path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            // Clearing m_loaded makes the next call examine the path afresh instead of trusting
            // the old stamp.
            m_loaded = false;
            m_usable = false;
            return false;
        }
        stamp = {true, info.st_dev, info.st_ino, static_cast<std::uintmax_t>(info.st_size),
                 std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    } else if (errno != ENOENT) {
        m_loaded = false;
        m_usable = false;
        return false;
    }
    // An earlier failure is remembered as well: a file that was too large is not read again until
    // its stamp changes.
    if (m_loaded && stamp == m_stamp) {
        return m_usable;
    }
    // The stamp is recorded and m_usable cleared before the read, so each early return below
    // leaves the file marked as loaded but unusable.
    m_loaded = true;
    m_stamp = stamp;
    m_sections.clear();
    m_usable = false;
    if (!stamp.exists) {
        m_usable = true;
        return true;
    }
    if (stamp.bytes > kMaxFileBytes) {
        return false;
    }
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string text;
    text.reserve(static_cast<size_t>(stamp.bytes));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is checked again because the file may have grown between stat and the read.
    if (in.bad() || text.size() > kMaxFileBytes) {
        return false;
    }

    std::string_view rest = text;
    // Points into m_sections, where adding a section may move the others; it is therefore set
    // again right after each push_back.
    Section* current = nullptr;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // For a file with Windows line ends the carriage return goes here, and the second Trim
        // removes blanks that stood before it.
        if (!line.empty() && line.back() == '\r') {
            line = Trim(line.substr(0, line.size() - 1));
        }
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            line.remove_prefix(1);
            const std::string name = Unescape(Trim(line.substr(0, FindUnescaped(line, ']'))));
            current = nullptr;
            // A repeated header continues the section of that name, so names stay unique in memory
            // and the next write puts the entries together under one header.
            for (Section& s : m_sections) {
                if (EqualNoCase(s.name, name)) {
                    current = &s;
                }
            }
            if (!current) {
                m_sections.push_back({name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        if (!current) {
            continue;
        }
        const size_t eq = FindUnescaped(line, '=');
        // Only sections and complete entries are held in memory, and Save writes just those;
        // comment lines and lines without '=' are not carried over into a rewritten file.
        if (eq == std::string_view::npos) {
            continue;
        }
        Entry entry{Unescape(Trim(line.substr(0, eq))), Unescape(Trim(line.substr(eq + 1)))};
        // The first entry of a name wins, also across the parts of a repeated section.
        bool known = false;
        for (const Entry& e : current->entries) {
            known = known || EqualNoCase(e.key, entry.key);
        }
        if (!known) {
            current->entries.push_back(std::move(entry));
        }
    }
    m_usable = true;
    return true;
}

// Call with m_mutex held. The value is set only when the result is true.
bool CProfile::Lookup(LPCSTR section, LPCSTR entry, std::string& value) {
    if (!section || !entry || !Refresh()) {
        return false;
    }
    // The names are converted to UTF-8 to be compared with the unescaped names that Refresh
    // stored.
    const std::string sectionName = ToFile(section);
    const std::string key = ToFile(entry);
    for (const Section& s : m_sections) {
        if (!EqualNoCase(s.name, sectionName)) {
            continue;
        }
        for (const Entry& e : s.entries) {
            if (EqualNoCase(e.key, key)) {
                value = e.value;
                return true;
            }
        }
    }
    return false;
}

// Writes the given sections, not m_sections, so that a failure leaves the memory and the old file
// as they were. Works on m_path and needs m_mutex held.
bool CProfile::Save(const std::vector<Section>& sections) {
    std::string text;
    for (const Section& s : sections) {
        text += '[' + Escape(s.name, "]") + "]\n";
        for (const Entry& e : s.entries) {
            const std::string key = Escape(e.key, "=");
            // A key that starts with '[' or ';' would be read back as a header or a comment. The
            // added backslash prevents that, and Unescape drops it again.
            text += (key.starts_with('[') || key.starts_with(';')) ? "\\" + key : key;
            text += '=' + Escape(e.value, "") + '\n';
        }
        text += '\n';
    }

    const std::filesystem::path file(m_path);
    std::error_code error;
    if (file.has_parent_path()) {
        // The error is not examined here: if the folder could not be made, mkstemp fails next and
        // the save is reported as failed.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // The temporary file lies in the same folder as the target, because rename replaces a file
    // atomically only within one file system.
    std::string temp = m_path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool written = true;
    for (size_t done = 0; written && done < text.size();) {
        // A single call may take only part of the text, so the loop goes on from done; an
        // interrupted call is repeated, and a result of 0 counts as failure rather than looping
        // forever.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n > 0;
        done += written ? static_cast<size_t>(n) : 0;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name on a
    // file with missing content.
    written = written && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when writing
    // has failed.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

template <typename Change>
BOOL CProfile::Modify(Change change) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Refreshing first bases the change on the file's present content, so entries another process
    // has written meanwhile are kept.
    if (!Refresh()) {
        return FALSE;
    }
    std::vector<Section> sections = m_sections;
    change(sections);
    if (!Save(sections)) {
        return FALSE;
    }
    m_sections = std::move(sections);
    m_loaded = false; // take the new file's stamp at the next call
    // The result is ignored since the file is already written; if reading it back fails, later
    // calls deal with it.
    Refresh();
    return TRUE;
}

int CProfile::GetProfileInt(LPCSTR section, LPCSTR entry, int def) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    int value = def;
    // ParseInt may fail on text that is present, such as "abc", and def is returned then too.
    return Lookup(section, entry, text) && ParseInt(text, value) ? value : def;
}

BOOL CProfile::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
    // Takes no lock itself: Modify locks m_mutex further down, and a std::mutex locked twice by
    // the same thread would deadlock.
    return WriteProfileString(section, entry, std::to_string(value).c_str());
}

CString CProfile::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR def) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    if (Lookup(section, entry, text)) {
        return CString(cp932::FromUtf8(text));
    }
    return CString(def);
}

BOOL CProfile::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    if (!section) {
        return FALSE;
    }
    // The conversions are done before Modify takes the lock. The lambda may hold references to
    // these locals because Modify runs it before returning.
    const std::string name = ToFile(section);
    const std::string key = entry ? ToFile(entry) : std::string();
    const std::string text = value ? ToFile(value) : std::string();
    return Modify([&](std::vector<Section>& sections) {
        auto s = sections.begin();
        while (s != sections.end() && !EqualNoCase(s->name, name)) {
            ++s;
        }
        // Tested through the pointer rather than key, as a null entry and an empty name both give
        // an empty key.
        if (!entry) {
            if (s != sections.end()) {
                sections.erase(s);
            }
            return;
        }
        if (s == sections.end()) {
            if (!value) {
                return;
            }
            sections.push_back({name, {}});
            // push_back may have moved the elements, which makes the old iterator invalid.
            s = sections.end() - 1;
        }
        auto e = s->entries.begin();
        while (e != s->entries.end() && !EqualNoCase(e->key, key)) {
            ++e;
        }
        if (!value) {
            if (e != s->entries.end()) {
                s->entries.erase(e);
            }
        } else if (e == s->entries.end()) {
            s->entries.push_back({key, text});
        } else {
            e->value = text;
        }
    });
}

BOOL CProfile::GetProfileBinary(LPCSTR section, LPCSTR entry, BYTE** data, UINT* bytes) {
    if (!data || !bytes) {
        return FALSE;
    }
    *data = nullptr;
    *bytes = 0;
    std::string text;
    {
        // The lock is needed only for the lookup; decoding works on the local copy of the text.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!Lookup(section, entry, text)) {
            return FALSE;
        }
    }
    // Two digits make one byte, so an odd length cannot be valid; "0a00ff" gives the 3 bytes 10, 0
    // and 255.
    if (text.empty() || text.size() % 2 != 0) {
        return FALSE;
    }
    const size_t count = text.size() / 2;
    auto* block = new BYTE[count];
    for (size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            // The block is handed over only after every digit has been checked, so on failure it
            // is freed here and the caller's pointer stays null.
            delete[] block;
            return FALSE;
        }
        block[i] = static_cast<BYTE>(high * 16 + low);
    }
    *data = block;
    *bytes = static_cast<UINT>(count);
    return TRUE;
}

BOOL CProfile::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes) {
    // A null entry must be refused here, because WriteProfileString would take it as the request
    // to remove the whole section. Zero bytes are accepted and stored as an empty value, which
    // GetProfileBinary reports as FALSE.
    if (!entry || (!data && bytes > 0)) {
        return FALSE;
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size_t(bytes) * 2);
    for (UINT i = 0; i < bytes; ++i) {
        hex += digits[data[i] >> 4];
        hex += digits[data[i] & 0x0F];
    }
    // Hexadecimal digits are the same in code page 932 and UTF-8.
    return WriteProfileString(section, entry, hex.c_str());
}

// Created at the first call, which C++ makes thread-safe for local statics. With its path still
// empty, Refresh fails, and so reads give defaults and writes return FALSE.
CProfile& GetUserProfile() {
    static CProfile profile;
    return profile;
}
