/*
 * Parses a typed whole number after trimming spaces and tabs, leaving value untouched on failure.
 */
#include "imageadjust/PageNumbers.h"

#include <charconv>
#include <string_view>

bool ReadWholeNumber(const CString& text, int& value) {
    std::string_view s(text.c_str());
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    if (s.empty()) {
        return false;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
    // from_chars stops at the first foreign character, so "12a" would pass as 12 without the check
    // on end.
    if (error != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    value = number;
    return true;
}
