/*
 * Replaces substrings from left to right in a single pass over a copy of the text.
 */
#include "resources/SvgText.h"

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so replacing a by aa in "aba" ends with
    // "aabaa".
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}
