// Small text helpers shared by the two INI readers (the settings profile and the data files).
#pragma once

#include <string_view>

namespace ini {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Without the blanks (spaces and tabs) at either end.
constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace ini
