/*
 * Keeps the list of scalable TrueType and CFF families that fontconfig knows, with names in code
 * page 932, and answers lookups by face name. Load gathers the files by family, drops families
 * whose tables cannot be read, adds the Japanese aliases and sorts the result. Refresh repeats
 * this when the fontconfig setup has changed. Find, Enumerate and Fallback hand out pointers into
 * m_families, which hold only until the next Load; the generation number tells callers that one
 * has happened.
 */
#include "platform/gdi/FontEnumerator.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/FontAliases.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SfntTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <map>

namespace {

// Folds only ASCII letters, independent of the locale; other bytes must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        const unsigned char lx = x >= 'A' && x <= 'Z' ? x + 32 : x;
        const unsigned char ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly) {
            return false;
        }
        // The second byte can fall in the range of ASCII letters, where folding would make
        // different characters equal: 83 41 and 83 61 must stay apart. Stepping i here also keeps
        // that byte from being taken for a character of its own.
        if (cp932::IsLeadByte(x)) {
            // A double-byte character compares as its two bytes.
            if (++i < a.size() && a[i] != b[i]) {
                return false;
            }
        }
    }
    return true;
}

bool HasOutlineSuffix(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "otc";
}

// Pitch from the spacing, family from the PANOSE classification.
BYTE PitchAndFamily(const FaceTables& t, bool fixed) {
    const BYTE pitch = fixed ? FIXED_PITCH : VARIABLE_PITCH;
    BYTE family = 0;
    switch (t.panose[0]) {
    case 2: {
        const BYTE serif = t.panose[1];
        // These serif styles of a Latin text face count as sans, as do 0 and 1, which name no
        // style. Serif 11 in a proportional face gives VARIABLE_PITCH | FF_SWISS = 0x22; a fixed
        // one gives FIXED_PITCH | FF_MODERN = 0x31.
        const bool sans = serif == 11 || serif == 12 || serif == 13 || serif == 15;
        if (sans || serif < 2) {
            family = fixed ? FF_MODERN : FF_SWISS;
        } else {
            family = FF_ROMAN;
        }
        break;
    }
    case 3:
        family = FF_SCRIPT;
        break;
    case 4:
    case 5:
        family = FF_DECORATIVE;
        break;
    default:
        family = fixed ? FF_MODERN : FF_DONTCARE;
        break;
    }
    return static_cast<BYTE>(pitch | family);
}

// The n-th value of a property, copied because the pattern owns the original. Empty when there is
// no such value, which Load uses as the end of the name list.
std::string StringOf(FcPattern* p, const char* object, int n) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, object, n, &s) == FcResultMatch ? reinterpret_cast<char*>(s)
                                                                 : std::string();
}

int IntOf(FcPattern* p, const char* object, int fallback) {
    int v = 0;
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

} // namespace

FontEnumerator& FontEnumerator::Instance() {
    static FontEnumerator instance;
    return instance;
}

FontEnumerator::FontEnumerator() : m_checked(std::chrono::steady_clock::now()) {
    FcInit();
    Load();
}

// Looks for changes at most once a second, since the check goes to the file system and lists may
// ask often. After a reload, FontFamily pointers obtained earlier are no longer valid.
void FontEnumerator::Refresh() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_checked < std::chrono::seconds(1)) {
        return;
    }
    m_checked = now;
    if (!FcConfigUptoDate(nullptr)) {
        FcInitReinitialize();
        Load();
    }
}

void FontEnumerator::Load() {
    // Raised on each load, even if the new list turns out equal, so that caches keyed by it are
    // rebuilt.
    ++m_generation;
    m_families.clear();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                         FC_SPACING, FC_FONTFORMAT, FC_LANG, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);

    // The spacing waits here until all files are gathered, because the pitch and family byte also
    // needs the tables of the file chosen as regular.
    struct Gathered {
        FontFamily family;
        bool fixed = false;
    };
    // Keyed by the primary name, so the regular, bold and italic files of a family meet in one
    // entry.
    std::map<std::string, Gathered> byName;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        const std::string format = StringOf(p, FC_FONTFORMAT, 0);
        const std::string file = StringOf(p, FC_FILE, 0);
        if ((format != "TrueType" && format != "CFF") || !HasOutlineSuffix(file)) {
            continue;
        }
        std::vector<std::string> names;
        std::string primary;
        for (int n = 0;; ++n) {
            const std::string name = StringOf(p, FC_FAMILY, n);
            if (name.empty()) {
                break;
            }
            names.push_back(name);
            if (StringOf(p, FC_FAMILYLANG, n) == "ja" && primary.empty()) {
                primary = name; // the name a Japanese system shows
            }
        }
        if (names.empty()) {
            continue;
        }
        if (primary.empty()) {
            primary = names.front();
        }
        Gathered& g = byName[primary];
        // The first file seen settles the family's name, character set and spacing; later files
        // add only other names and styles.
        if (g.family.faceName.empty()) {
            g.family.faceName = cp932::FromUtf8(primary);
            FcLangSet* langs = nullptr;
            const bool japanese =
                FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
            g.family.charSet = japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
            const int spacing = IntOf(p, FC_SPACING, FC_PROPORTIONAL);
            g.fixed = spacing == FC_MONO || spacing == FC_DUAL;
        }
        // The remaining names stay searchable, so a font shown under its Japanese name is also
        // found by its English one. The alias step below relies on this too.
        for (const std::string& name : names) {
            const std::string cp932 = cp932::FromUtf8(name);
            auto& others = g.family.otherNames;
            if (cp932 != g.family.faceName &&
                std::find(others.begin(), others.end(), cp932) == others.end()) {
                others.push_back(cp932);
            }
        }
        FontFile f;
        f.path = file;
        f.index = IntOf(p, FC_INDEX, 0);
        // Fontconfig has its own weight scale, with 80 for regular and 200 for bold; converted to
        // 400 and 700, the values compare with LOGFONT weights in ChooseFile.
        f.weight = FcWeightToOpenType(IntOf(p, FC_WEIGHT, FC_WEIGHT_REGULAR));
        f.italic = IntOf(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
        f.width = IntOf(p, FC_WIDTH, FC_WIDTH_NORMAL);
        auto& files = g.family.files;
        // Of several files with the same weight, slant and width, the first one listed is kept.
        const bool same = std::any_of(files.begin(), files.end(), [&](const FontFile& o) {
            return o.weight == f.weight && o.italic == f.italic && o.width == f.width;
        });
        if (!same) {
            files.push_back(f);
        }
    }
    if (set) {
        FcFontSetDestroy(set);
    }

    for (auto& [name, g] : byName) {
        // The files cannot be empty here, as each entry got at least its first file above. A
        // family whose regular file cannot be read is left out altogether.
        const FontFile& regular = ChooseFile(g.family, 400, false);
        // Faces open when they are first drawn; the list reads the few table values it shows.
        if (FaceTables tables; ReadSfntTables(regular.path, regular.index, tables)) {
            g.family.pitchAndFamily = PitchAndFamily(tables, g.fixed);
            m_families.push_back(std::move(g.family));
        }
    }
    // Aliases are appended to the same vector, so the search stops at the families that were there
    // before: an alias never resolves to another alias.
    const size_t installed = m_families.size();
    for (const FontAlias& alias : FontAliases()) {
        const std::string target = cp932::FromUtf8(alias.family);
        for (size_t i = 0; i < installed; ++i) {
            const FontFamily& f = m_families[i];
            const auto& others = f.otherNames;
            if (f.faceName == target ||
                std::find(others.begin(), others.end(), target) != others.end()) {
                // Copied before push_back, which may move the vector's storage and leave f
                // dangling; the loop ends right after for the same reason.
                FontFamily a = f;
                a.faceName = cp932::FromUtf8(alias.name);
                // Without this the target's other names would match the alias as well, and Find
                // could return either of them.
                a.otherNames.clear();
                a.charSet = SHIFTJIS_CHARSET;
                a.listed = alias.listed;
                m_families.push_back(std::move(a));
                break;
            }
        }
    }
    // Bytes compare as unsigned, so double-byte names sort after ASCII ones even where char is
    // signed. Find and Fallback take the first match in this order.
    std::sort(m_families.begin(), m_families.end(), [](const FontFamily& a, const FontFamily& b) {
        return std::lexicographical_compare(
            a.faceName.begin(), a.faceName.end(), b.faceName.begin(), b.faceName.end(),
            [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
}

void FontEnumerator::Enumerate(std::string_view faceName,
                               const std::function<bool(const FontFaceEntry&)>& callback) const {
    if (!faceName.empty()) {
        const FontFaceEntry entry = Find(faceName);
        // An unlisted alias is found by Find, so text can be drawn with it, yet it is not reported
        // here even when asked for by name.
        if (entry.family && entry.family->listed) {
            callback(entry);
        }
        return;
    }
    for (const FontFamily& f : m_families) {
        if (!f.listed) {
            continue;
        }
        if (!callback(FontFaceEntry{&f, false, f.faceName})) {
            return;
        }
        if (f.charSet == SHIFTJIS_CHARSET && !callback(FontFaceEntry{&f, true, "@" + f.faceName})) {
            return;
        }
    }
}

// Matches the main name or another name of each family without regard to ASCII case. The entry
// carries the name as asked for, with its "@" and its case, and a null family when nothing
// matches.
FontFaceEntry FontEnumerator::Find(std::string_view faceName) const {
    const bool vertical = !faceName.empty() && faceName.front() == '@';
    const std::string_view name = vertical ? faceName.substr(1) : faceName;
    for (const FontFamily& f : m_families) {
        bool match = EqualNoCase(f.faceName, name);
        for (size_t i = 0; !match && i < f.otherNames.size(); ++i) {
            match = EqualNoCase(f.otherNames[i], name);
        }
        if (match) {
            if (vertical && f.charSet != SHIFTJIS_CHARSET) {
                break; // only the Japanese faces have vertical twins
            }
            return FontFaceEntry{&f, vertical, std::string(faceName)};
        }
    }
    return FontFaceEntry{nullptr, false, std::string(faceName)};
}

// Tries the preferred family, then the first one that suits the character set, then simply the
// first. Only a Japanese request is choosy in the second step. Null only when no family is loaded.
const FontFamily* FontEnumerator::Fallback(BYTE charSet) const {
    const char* preferred = charSet == SHIFTJIS_CHARSET ? "IPAPGothic" : "DejaVu Sans";
    if (const FontFamily* f = Find(preferred).family) {
        return f;
    }
    for (const FontFamily& f : m_families) {
        if (charSet != SHIFTJIS_CHARSET || f.charSet == SHIFTJIS_CHARSET) {
            return &f;
        }
    }
    return m_families.empty() ? nullptr : &m_families.front();
}

// The lowest score wins and a tie keeps the earlier file. For upright 700, a regular 400 file
// scores 300, a bold one of width 75 scores 500 and a bold italic 1000, so the regular is taken.
// The family must have at least one file, and the result refers into it.
const FontFile& FontEnumerator::ChooseFile(const FontFamily& family, int weight, bool italic) {
    const FontFile* best = &family.files.front();
    int bestScore = -1;
    for (const FontFile& f : family.files) {
        const int score = std::abs(f.weight - weight) + (f.italic != italic ? 1000 : 0) +
                          std::abs(f.width - 100) * 20;
        if (bestScore < 0 || score < bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    return *best;
}
