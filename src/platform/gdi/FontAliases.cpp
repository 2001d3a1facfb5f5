#include "platform/gdi/FontAliases.h"

namespace {

// The listed names are the ones a Japanese system enumerates; the unlisted ones are the same
// faces under their English names, which documents made on other systems may hold.
constexpr FontAlias kAliases[] = {
    {"ＭＳ 明朝", "IPAMincho", true},     {"ＭＳ ゴシック", "IPAGothic", true},
    {"ＭＳ Ｐ明朝", "IPAPMincho", true},  {"ＭＳ Ｐゴシック", "IPAPGothic", true},
    {"MS UI Gothic", "IPAPGothic", true}, {"メイリオ", "IPAexGothic", true},
    {"游明朝", "IPAexMincho", true},      {"游ゴシック", "IPAexGothic", true},
    {"MS Mincho", "IPAMincho", false},    {"MS Gothic", "IPAGothic", false},
    {"MS PMincho", "IPAPMincho", false},  {"MS PGothic", "IPAPGothic", false},
    {"Meiryo", "IPAexGothic", false},
};

} // namespace

std::span<const FontAlias> FontAliases() {
    return kAliases;
}

const FontAlias* FindFontAlias(std::string_view utf8Name) {
    for (const FontAlias& alias : kAliases) {
        if (utf8Name == alias.name) {
            return &alias;
        }
    }
    return nullptr;
}
