/*
 * Searches, compares, edits and formats bytes in which a code page 932 lead byte and the byte
 * after it form one character. A trail byte can have the value of an ASCII letter, so code looking
 * for single characters walks the pairs from the start, through CharSize and IsCharStart or by a
 * skip in its own loop. Left, Mid, Right, Insert and Delete cut at plain byte positions, so the
 * caller must not point them into a pair. ClampIndex brings their out-of-range arguments to the
 * nearest valid value.
 */
#include "platform/base/CString.h"

#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The byte count of the character that starts at byte i: 2 for a lead byte with a byte after it.
size_t CharSize(const std::string& s, size_t i) {
    return (cp932::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// True when byte i starts a character, walking the double-byte pairs from the start.
bool IsCharStart(const std::string& s, size_t i) {
    // Looking only at the byte before i is not enough, since a trail byte can also have a lead
    // byte's value. For the bytes 83 41 42 the walk goes 0, 2, so byte 1 is no start and byte 2
    // is. The cost grows with i.
    size_t p = 0;
    while (p < i) {
        p += CharSize(s, p);
    }
    return p == i;
}

int ClampIndex(int i, int size) {
    return std::clamp(i, 0, size);
}

} // namespace

int CString::Compare(const char* s) const {
    // Stops at the first NUL, so bytes after an embedded NUL do not count here, while == between
    // two CStrings compares them. A null pointer compares as the empty string.
    const int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
    const std::string& a = m_s;
    const std::string b = s ? s : "";
    size_t i = 0;
    for (;; ++i) {
        // Past its end a string reads as 0, so a string that is a prefix of the other sorts first.
        unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        const bool lead = cp932::IsLeadByte(ca) && cp932::IsLeadByte(cb);
        if (!lead) {
            if (ca >= 'A' && ca <= 'Z') {
                ca = static_cast<unsigned char>(ca + 32);
            }
            if (cb >= 'A' && cb <= 'Z') {
                cb = static_cast<unsigned char>(cb + 32);
            }
        }
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) {
            return 0;
        }
        // Trail bytes are compared here without case folding: 83 41 and 83 61 are different
        // characters although 41 and 61 are "A" and "a", and the result is -1.
        if (lead && i + 1 < a.size() && i + 1 < b.size()) {
            ++i;
            if (a[i] != b[i]) {
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
            }
        }
    }
}

CString CString::Left(int count) const {
    return CString(m_s.substr(0, static_cast<size_t>(ClampIndex(count, GetLength()))));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    const int start = ClampIndex(first, GetLength());
    // Limited to what remains after start: Mid(2, 10) of a 5-byte string gives 3 bytes. The
    // one-argument form relies on this when it passes the whole length. A negative count gives an
    // empty string.
    const int n = ClampIndex(count, GetLength() - start);
    return CString(m_s.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

CString CString::Right(int count) const {
    const int n = ClampIndex(count, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

int CString::Find(char ch, int start) const {
    const char sub[2] = {ch, 0};
    return Find(sub, start);
}

int CString::Find(const char* sub, int start) const {
    // A start equal to the length is valid; only an empty sub can be found there.
    if (!sub || start < 0 || start > GetLength()) {
        return -1;
    }
    size_t pos = static_cast<size_t>(start);
    while ((pos = m_s.find(sub, pos)) != std::string::npos) {
        if (IsCharStart(m_s, pos)) {
            return static_cast<int>(pos);
        }
        // The match began at a trail byte, so the search goes on one byte later: "A" in the bytes
        // 83 41 41 is rejected at 1 and found at 2.
        ++pos;
    }
    return -1;
}

int CString::ReverseFind(char ch) const {
    // Scans forward and keeps the last match, because from the end a trail byte cannot be told
    // from a single-byte character.
    int found = -1;
    for (size_t i = 0; i < m_s.size(); ++i) {
        if (m_s[i] == ch) {
            found = static_cast<int>(i);
        }
        if (cp932::IsLeadByte(static_cast<unsigned char>(m_s[i]))) {
            ++i;
        }
    }
    return found;
}

int CString::FindOneOf(const char* set) const {
    for (size_t i = 0; i < m_s.size(); ++i) {
        // strchr also finds the terminator of the set, so a NUL byte in the string has to be ruled
        // out separately.
        if (std::strchr(set, m_s[i]) && m_s[i] != 0) {
            return static_cast<int>(i);
        }
        if (cp932::IsLeadByte(static_cast<unsigned char>(m_s[i]))) {
            ++i;
        }
    }
    return -1;
}

CString& CString::MakeUpper() {
    for (size_t i = 0; i < m_s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(m_s[i]);
        if (cp932::IsLeadByte(c)) {
            // Skips the trail byte; changing 83 61 to 83 41 would make it another character.
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            m_s[i] = static_cast<char>(c - 32);
        }
    }
    return *this;
}

CString& CString::MakeLower() {
    for (size_t i = 0; i < m_s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(m_s[i]);
        if (cp932::IsLeadByte(c)) {
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            m_s[i] = static_cast<char>(c + 32);
        }
    }
    return *this;
}

CString& CString::MakeReverse() {
    // Reverse by characters so that double-byte pairs keep their byte order.
    std::string out;
    out.reserve(m_s.size());
    std::vector<size_t> starts;
    for (size_t i = 0; i < m_s.size(); i += CharSize(m_s, i)) {
        starts.push_back(i);
    }
    // Copies the characters from last to first, each reaching up to the start of the one copied
    // before. The bytes 41 83 42 have starts 0 and 1 and become 83 42 41.
    size_t end = m_s.size();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        out.append(m_s, *it, end - *it);
        end = *it;
    }
    m_s = std::move(out);
    return *this;
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) {
        ++i;
    }
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    // Needs no walk over the pairs: white space lies at 0x20 or below, and trail bytes begin at
    // 0x40.
    while (!m_s.empty() && IsSpace(m_s.back())) {
        m_s.pop_back();
    }
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft(char ch) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch && CharSize(m_s, i) == 1) {
        ++i;
    }
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char ch) {
    // Walk forward by characters: the byte before the end may be a trail byte equal to ch.
    size_t keep = 0;
    for (size_t i = 0; i < m_s.size(); i += CharSize(m_s, i)) {
        if (m_s[i] != ch || CharSize(m_s, i) != 1) {
            // Marks the end of the last character that must stay. Trimming "A" from the bytes 83
            // 41 41 keeps 2 bytes, and a string made only of ch ends up empty.
            keep = i + CharSize(m_s, i);
        }
    }
    m_s.resize(keep);
    return *this;
}

int CString::Replace(char from, char to) {
    const char f[2] = {from, 0};
    const char t[2] = {to, 0};
    return Replace(f, t);
}

int CString::Replace(const char* from, const char* to) {
    const std::string f = from ? from : "";
    const std::string t = to ? to : "";
    // An empty search text would match everywhere without moving i, and the loop would not end.
    if (f.empty()) {
        return 0;
    }
    int count = 0;
    std::string out;
    size_t i = 0;
    while (i < m_s.size()) {
        // Tested only where the walk stands, so a match cannot begin at a trail byte. Inserted
        // text goes to out and is not searched again, so replacing "a" with "aa" ends.
        if (m_s.compare(i, f.size(), f) == 0) {
            out += t;
            i += f.size();
            ++count;
            continue;
        }
        const size_t n = CharSize(m_s, i);
        out.append(m_s, i, n);
        i += n;
    }
    m_s = std::move(out);
    return count;
}

int CString::Remove(char ch) {
    const char f[2] = {ch, 0};
    return Replace(f, "");
}

int CString::Insert(int index, char ch) {
    const char s[2] = {ch, 0};
    return Insert(index, s);
}

int CString::Insert(int index, const char* s) {
    // An index past the end appends, a negative one inserts at the front, and a null s inserts
    // nothing.
    m_s.insert(static_cast<size_t>(ClampIndex(index, GetLength())), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    const int start = ClampIndex(index, GetLength());
    const int n = ClampIndex(count, GetLength() - start);
    m_s.erase(static_cast<size_t>(start), static_cast<size_t>(n));
    return GetLength();
}

void CString::FormatV(const char* fmt, va_list args) {
    // The result is complete before the old text is replaced, so an argument may point into this
    // same string.
    m_s = crt::FormatV(fmt, args);
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...) {
    // FormatV replaces the whole content, so the addition is built in a separate string first.
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_s += tail.m_s;
}

char* CString::GetBuffer(int minLength) {
    // Growing changes the length itself, so ReleaseBuffer must follow to set the real one:
    // GetBuffer(260) on "abc" makes the length 260, and after "hello" is written with its NUL,
    // ReleaseBuffer() makes it 5. A smaller minLength does not shorten the string.
    if (minLength > GetLength()) {
        m_s.resize(static_cast<size_t>(minLength));
    }
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(length > 0 ? length : 0));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        m_s.resize(std::strlen(m_s.c_str()));
    } else {
        // Can only shorten: a newLength beyond the current length leaves the string as it is.
        m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
    }
}

CString FormatString(const char* fmt, ...) {
    CString s;
    va_list args;
    va_start(args, fmt);
    // Hands the started list to FormatV, since variadic arguments cannot be passed on to Format.
    s.FormatV(fmt, args);
    va_end(args);
    return s;
}
