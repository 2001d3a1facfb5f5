/*
 * Ties each default text and figure attribute to a key in the Settings section of the profile. Two
 * tables, one for text and one for figures, give every key its name, storage kind, default and a
 * function that finds its member in the record. ReadKeys and WriteKeys walk these tables, so an
 * attribute is added by one more row, not by new reading or writing code. The built-in defaults
 * come from the same reading path run without a profile. The text deformation has no keys, and the
 * figure shadow keys are read but not written back.
 */
#include "document/DefaultAttributes.h"

#include "platform/base/CRuntime.h"
#include "platform/base/CString.h"
#include "platform/base/CharacterBoundary.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr const char* kSection = "Settings";

// The kind decides how many bytes are copied to or from the member: 4 for Int32, 2 for both 16-bit
// kinds, 8 for Double and 32 for FaceName. Members are reached through void*, so the compiler
// can't catch a mismatch, and too wide a kind would overwrite the neighbouring field. Int16 and
// UInt16 are read alike and differ only in the sign when written.
enum class KeyKind { Int32, Int16, UInt16, Double, FaceName };

// One profile key and the member it holds. Reading and writing both walk the tables in order.
template <typename Record>
struct ProfileKey {
    CString name;
    KeyKind kind;
    // Returns the member's address inside the given record, so one table serves any number of
    // records.
    std::function<void*(Record&)> member;
    // A double holds every 32-bit integer exactly, so colours and counts lose nothing here.
    double def = 0.0; // numbers; the face name's default is its own
};

template <typename Record>
class KeyTable {
public:
    template <typename Member>
    void Add(const CString& name, KeyKind kind, double def, Member member) {
        // The wrapper turns each accessor's own pointer type into void*, which lets members of
        // different types share one list. The accessor is copied in, since the table outlives the
        // call that adds it.
        keys.push_back({name, kind, [member](Record& r) -> void* { return member(r); }, def});
    }
    // name % index, for the numbered key series.
    static CString Numbered(const char* pattern, int index) {
        // The pattern is used as a format string, so it needs exactly one %d and no other percent
        // sign: TextGradColorPos%d with 3 gives TextGradColorPos3.
        CString name;
        name.Format(pattern, index);
        return name;
    }
    std::vector<ProfileKey<Record>> keys;
};

// The five 16-bit values behind a gradient's flag word, in order.
std::uint16_t* GradientExtra(GradientAttr& g, int i) {
    // Callers pass 0 to 4: the first three have fields of their own, and 3 and 4 land in
    // carried[0] and carried[1].
    switch (i) {
    case 0:
        return &g.waveFlags;
    case 1:
        return &g.parameterA;
    case 2:
        return &g.parameterB;
    default:
        return &g.carried[i - 3];
    }
}

// Adds the gradient keys of one text fill. The prefix tells the letter fill's keys from the shadow
// fill's, and fill picks the matching record. The lambdas capture fill and i by value because they
// are called long after this function has returned.
template <typename Record>
void AddTextFillKeys(KeyTable<Record>& t, TextFillRecord& (*fill)(Record&), const char* prefix) {
    const CString p(prefix);
    t.Add(p + "GradShape", KeyKind::Int32, 0, [fill](Record& r) { return &fill(r).gradientKind; });
    t.Add(p + "GradAngle", KeyKind::Double, 0,
          [fill](Record& r) { return &fill(r).gradientAngle; });
    t.Add(p + "GradOffsetX", KeyKind::Double, 0,
          [fill](Record& r) { return &fill(r).gradientOffsetX; });
    t.Add(p + "GradOffsetY", KeyKind::Double, 0,
          [fill](Record& r) { return &fill(r).gradientOffsetY; });
    for (int i = 0; i < 5; ++i) {
        t.Add(t.Numbered((p + "GradExParam%d").c_str(), i), KeyKind::UInt16, 0,
              [fill, i](Record& r) { return &fill(r).extra[i]; });
    }
    t.Add(p + "GradColorNum", KeyKind::UInt16, 2, [fill](Record& r) { return &fill(r).stopCount; });
    // Defaults for the two stops in use: 0xFFFFFF at position 0 and 0 at position 100, in line
    // with the default stop count of 2. The other six stops default to 0 for both position and
    // colour.
    static const double kPositions[2] = {0, 100};
    static const double kColours[2] = {0xFFFFFF, 0};
    for (int i = 0; i < 8; ++i) {
        t.Add(t.Numbered((p + "GradColorPos%d").c_str(), i), KeyKind::UInt16,
              i < 2 ? kPositions[i] : 0,
              [fill, i](Record& r) { return &fill(r).stopPositions[i]; });
        t.Add(t.Numbered((p + "GradColorTbl%d").c_str(), i), KeyKind::Int32,
              i < 2 ? kColours[i] : 0, [fill, i](Record& r) { return &fill(r).stopColours[i]; });
    }
    t.Add(p + "GradRepeatCnt", KeyKind::UInt16, 1,
          [fill](Record& r) { return &fill(r).repeatCount; });
}

// LetterFill and ShadowFill are plain functions so that they can be passed as the function pointer
// AddTextFillKeys takes.
TextFillRecord& LetterFill(TextDefaults& r) {
    return r.decoration.letterFill;
}
TextFillRecord& ShadowFill(TextDefaults& r) {
    return r.decoration.shadowFill;
}

const std::vector<ProfileKey<TextDefaults>>& TextKeys() {
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const std::vector<ProfileKey<TextDefaults>> keys = [] {
        using R = TextDefaults;
        KeyTable<R> t;
        t.Add("TextDirection", KeyKind::Int32, 1, [](R& r) { return &r.layout.direction; });
        t.Add("TextAlign", KeyKind::Int32, 0, [](R& r) { return &r.layout.alignment; });
        // Spellings such as TextColumSpacing and Ajust are the names looked up in the profile.
        // Renaming one would leave the values users have stored unread, and the default would be
        // taken instead.
        t.Add("TextColumSpacing", KeyKind::Int16, 0, [](R& r) { return &r.layout.columnSpacing; });
        t.Add("TextLineSpacing", KeyKind::Int16, 0, [](R& r) { return &r.layout.lineSpacing; });
        t.Add("Ajust", KeyKind::UInt16, 0, [](R& r) { return &r.layout.adjust; });
        t.Add("Zenkaku", KeyKind::UInt16, 0, [](R& r) { return &r.layout.fullWidth; });
        t.Add("ExptMinus", KeyKind::UInt16, 0, [](R& r) { return &r.layout.minusException; });
        t.Add("KanjiNum", KeyKind::UInt16, 0, [](R& r) { return &r.layout.kanjiNumerals; });
        t.Add("LineAlign", KeyKind::Int32, 0, [](R& r) { return &r.layout.lineAlignment; });
        t.Add("TextFontName", KeyKind::FaceName, 0, [](R& r) { return &r.decoration.faceName; });
        t.Add("TextFontSize", KeyKind::UInt16, 240, [](R& r) { return &r.decoration.size; });
        t.Add("TextDeco", KeyKind::UInt16, 0, [](R& r) { return &r.decoration.style; });
        t.Add("TextFontShape", KeyKind::Int32, 0, [](R& r) { return &r.decoration.widthMode; });
        t.Add("TextTyoutaiRitsu", KeyKind::UInt16, 75,
              [](R& r) { return &r.decoration.widthPercent; });
        t.Add("TextHeitaiRitsu", KeyKind::UInt16, 75,
              [](R& r) { return &r.decoration.heightPercent; });
        // The fill types are 16-bit values in the low half of their field.
        t.Add("TextDecoFill", KeyKind::UInt16, 1,
              [](R& r) { return &r.decoration.letterFill.type; });
        t.Add("TextHatch", KeyKind::Int32, 0,
              [](R& r) { return &r.decoration.letterFill.pattern; });
        t.Add("TextFaceColor", KeyKind::Int32, 0,
              [](R& r) { return &r.decoration.letterFill.colour1; });
        t.Add("TextBackColor", KeyKind::Int32, 0xFFFFFF,
              [](R& r) { return &r.decoration.letterFill.colour2; });
        // Makes names such as TextGradShape, next to the letter fill keys added by hand above.
        AddTextFillKeys(t, LetterFill, "Text");
        t.Add("TextShadow", KeyKind::UInt16, 0, [](R& r) { return &r.decoration.shadowOn; });
        t.Add("TextShadHorzOffset", KeyKind::Int16, 0,
              [](R& r) { return &r.decoration.shadowOffsetX; });
        t.Add("TextShadVertOffset", KeyKind::Int16, 0,
              [](R& r) { return &r.decoration.shadowOffsetY; });
        t.Add("TextShadFill", KeyKind::UInt16, 1,
              [](R& r) { return &r.decoration.shadowFill.type; });
        t.Add("TextShadHatch", KeyKind::Int32, 0,
              [](R& r) { return &r.decoration.shadowFill.pattern; });
        t.Add("TextShadFColor", KeyKind::Int32, 0,
              [](R& r) { return &r.decoration.shadowFill.colour1; });
        t.Add("TextShadBColor", KeyKind::Int32, 0xFFFFFF,
              [](R& r) { return &r.decoration.shadowFill.colour2; });
        // The shadow's gradient keys begin with Shadow, as in ShadowGradShape, while its other
        // keys begin with TextShad. Both forms are needed to find stored values.
        AddTextFillKeys(t, ShadowFill, "Shadow");
        t.Add("TextOutline", KeyKind::UInt16, 0, [](R& r) { return &r.decoration.outlineOn; });
        t.Add("TextWidthType", KeyKind::UInt16, 0,
              [](R& r) { return &r.decoration.outlineWidthCode; });
        t.Add("TextWidth", KeyKind::UInt16, 0, [](R& r) { return &r.decoration.outlineWidth; });
        t.Add("TextOtlColor", KeyKind::Int32, 0x7A7A7A,
              [](R& r) { return &r.decoration.outlineColour; });
        t.Add("TextOutlineEx", KeyKind::UInt16, 0,
              [](R& r) { return &r.decoration.outlines.flags; });
        t.Add("TextOutlineExLineNum", KeyKind::UInt16, 1,
              [](R& r) { return &r.decoration.outlines.layerCount; });
        t.Add("TextOutlineExJoinType", KeyKind::UInt16, 0,
              [](R& r) { return &r.decoration.outlines.joinKind; });
        t.Add("TextOutlineExReserve", KeyKind::UInt16, 0,
              [](R& r) { return &r.decoration.outlines.reserved; });
        // All ten layers are read and written, whatever the layer count key says, so layers beyond
        // the count keep their values through the profile.
        for (int i = 0; i < 10; ++i) {
            t.Add(t.Numbered("TextOutlineExWidth%d", i), KeyKind::UInt16, 0,
                  [i](R& r) { return &r.decoration.outlines.layers[i].width; });
            t.Add(t.Numbered("TextOutlineExColor%d", i), KeyKind::Int32, 0x7A7A7A,
                  [i](R& r) { return &r.decoration.outlines.layers[i].colour; });
        }
        t.Add("TextNormalSize", KeyKind::Int32, 0, [](R& r) { return &r.layout.normalSize; });
        t.Add("TextArch", KeyKind::Int32, 0, [](R& r) { return &r.layout.arch; });
        return t.keys;
    }();
    return keys;
}

// The figure fill and the figure shadow fill share their key names after the prefix, except
// that the shadow keeps its extra parameters behind the stops and has no repeat-count key.
template <typename Fill>
void AddFigureFillKeys(KeyTable<FigureDefaults>& t, Fill fill, const char* prefix,
                       const double (&defaults)[4], bool shadow) {
    using R = FigureDefaults;
    // The four defaults are, in order, the fill mode, the face colour, the back colour and the
    // colour of gradient stop 1; the other defaults are the same for both fills. Fill is any
    // callable that returns a reference to the wanted fill in the record.
    const CString p(prefix);
    t.Add(p + "FillMode", KeyKind::Int32, defaults[0], [fill](R& r) { return &fill(r).type; });
    t.Add(p + "FillHatch", KeyKind::Int32, 0, [fill](R& r) { return &fill(r).pattern; });
    t.Add(p + "FillFaceColor", KeyKind::Int32, defaults[1],
          [fill](R& r) { return &fill(r).colour1; });
    t.Add(p + "FillBackColor", KeyKind::Int32, defaults[2],
          [fill](R& r) { return &fill(r).colour2; });
    t.Add(p + "GradShape", KeyKind::Int32, 0, [fill](R& r) { return &fill(r).gradient.kind; });
    t.Add(p + "GradDibSize", KeyKind::Int32, 256,
          [fill](R& r) { return &fill(r).gradient.resolution; });
    t.Add(p + "GradAngle", KeyKind::Double, 0, [fill](R& r) { return &fill(r).gradient.angle; });
    t.Add(p + "GradOffsetX", KeyKind::Double, 0,
          [fill](R& r) { return &fill(r).gradient.centre.x; });
    t.Add(p + "GradOffsetY", KeyKind::Double, 0,
          [fill](R& r) { return &fill(r).gradient.centre.y; });
    // Held in a lambda because the five keys go in before the stops for the figure fill and after
    // them for the shadow.
    auto extras = [&] {
        for (int i = 0; i < 5; ++i) {
            t.Add(t.Numbered((p + "GradExParam%d").c_str(), i), KeyKind::UInt16, 0,
                  [fill, i](R& r) { return GradientExtra(fill(r).gradient, i); });
        }
    };
    if (!shadow) {
        extras();
    }
    t.Add(p + "GradColorNum", KeyKind::Int32, 2,
          [fill](R& r) { return &fill(r).gradient.stopCount; });
    // The shadow has keys for two stops only, so reading leaves any further stop of its fill as
    // the record had it.
    const int stops = shadow ? 2 : 8;
    for (int i = 0; i < stops; ++i) {
        // Stop 0's colour key is spelled with a lower-case t.
        const char* colourKey = i == 0 ? "GradColortbl%d" : "GradColorTbl%d";
        // Stop 0 starts at 0xFFFFFF, stop 1 takes the caller's colour and the rest take 0. For the
        // shadow this gives FigShadowGradColortbl0 the value 0xFFFFFF and FigShadowGradColorTbl1
        // the value 0x80FF.
        const double colour = i == 0 ? 0xFFFFFF : i == 1 ? defaults[3] : 0;
        t.Add(t.Numbered((p + "GradColorPos%d").c_str(), i), KeyKind::Int32, i == 1 ? 100 : 0,
              [fill, i](R& r) { return &fill(r).gradient.positions[i]; });
        t.Add(t.Numbered((p + colourKey).c_str(), i), KeyKind::Int32, colour,
              [fill, i](R& r) { return &fill(r).gradient.colours[i]; });
    }
    if (shadow) {
        extras();
    } else {
        // The key is GradRepCnt here but GradRepeatCnt for the text fills, so the two sets of
        // names can't be shared.
        t.Add(p + "GradRepCnt", KeyKind::Int32, 1,
              [fill](R& r) { return &fill(r).gradient.repeat; });
    }
}

// The figure keys in one list, split by position: WriteFigureDefaults writes those in front of the
// split, and reading takes them all.
struct FigureKeys {
    std::vector<ProfileKey<FigureDefaults>> keys;
    size_t written = 0; // the keys before this one are written; the shadow keys only read
};

const FigureKeys& FigureKeyTable() {
    static const FigureKeys table = [] {
        using R = FigureDefaults;
        KeyTable<R> t;
        t.Add("FigPenStyle", KeyKind::Int32, 1, [](R& r) { return &r.line.style; });
        t.Add("FigPenWidth", KeyKind::Double, 0, [](R& r) { return &r.line.width; });
        t.Add("FigPenColor", KeyKind::Int32, 0, [](R& r) { return &r.line.colour; });
        t.Add("FigArrowShape", KeyKind::Int32, 0, [](R& r) { return &r.arrow.shape; });
        t.Add("FigArrowPos", KeyKind::Int32, 0, [](R& r) { return &r.arrow.ends; });
        t.Add("FigArrowAngle", KeyKind::Int32, 30, [](R& r) { return &r.arrow.angle; });
        t.Add("FigArrowAnglePos", KeyKind::Int32, 1, [](R& r) { return &r.arrow.angleKind; });
        t.Add("FigArrowLength", KeyKind::Int32, 1, [](R& r) { return &r.arrow.sizeKind; });
        t.Add("FigArrowLengthVal", KeyKind::Double, 20.0, [](R& r) { return &r.arrow.size; });
        // The lambda's return type has to be spelled out as a reference; without it the lambda
        // would return a copy of the fill, not the one in the record.
        AddFigureFillKeys(
            t, [](R& r) -> FillAttr& { return r.fill; }, "Fig", {1, 0xFFFFFF, 0, 0}, false);
        t.Add("FigRoundnessX", KeyKind::Double, 0, [](R& r) { return &r.shape.point1.x; });
        t.Add("FigRoundnessY", KeyKind::Double, 0, [](R& r) { return &r.shape.point1.y; });
        t.Add("FigIsStar", KeyKind::Int32, 0, [](R& r) { return &r.shape.value; });
        t.Add("FigPolyNum", KeyKind::Int32, 5, [](R& r) { return &r.shape.count; });
        t.Add("FigPolyRatio", KeyKind::Double, 38.0, [](R& r) { return &r.shape.ratio; });
        // Taken before the shadow keys are added, so the position of a row matters: a new key that
        // should be saved belongs above this line, and one added below is only read.
        const size_t written = t.keys.size();
        AddFigureFillKeys(
            t, [](R& r) -> FillAttr& { return r.shadowFill; }, "FigShadow",
            {0, 0xFFFFFF, 0x80FF, 0x80FF}, true);
        t.Add("FigbShadow", KeyKind::Int32, 0, [](R& r) { return &r.shadowOn; });
        t.Add("FigShadowOffsetX", KeyKind::Int32, 10, [](R& r) { return &r.shadowOffsetX; });
        t.Add("FigShadowOffsetY", KeyKind::Int32, 10, [](R& r) { return &r.shadowOffsetY; });
        t.Add("FigShadowVignette", KeyKind::Int32, 0, [](R& r) { return &r.shadowVignette; });
        t.Add("FigbSnc", KeyKind::Int32, 0, [](R& r) { return &r.shadowLink; });
        return FigureKeys{t.keys, written};
    }();
    return table;
}

// With no profile every key takes its default.
template <typename Record>
void ReadKeys(CProfile* profile, const std::vector<ProfileKey<Record>>& keys, Record& record) {
    // Every key in the table assigns its member. A key missing from the profile gives the table's
    // default, not the value the record held before.
    for (const ProfileKey<Record>& key : keys) {
        void* member = key.member(record);
        // Only the integer kinds use this; a Double key such as FigPolyRatio takes key.def itself.
        const int def = static_cast<int>(static_cast<long long>(key.def));
        switch (key.kind) {
        case KeyKind::Int32: {
            const int v = profile ? profile->GetProfileInt(kSection, key.name, def) : def;
            // The bytes are copied because the member is known only by its address and may be an
            // enum or an unsigned type; writing through an int pointer would break the aliasing
            // rules.
            std::memcpy(member, &v, sizeof v);
            break;
        }
        case KeyKind::Int16:
        case KeyKind::UInt16: {
            const int v = profile ? profile->GetProfileInt(kSection, key.name, def) : def;
            // Keeps the low 16 bits, which suits signed and unsigned members alike: -5 becomes
            // 0xFFFB, which a signed member reads as -5 again, while 65541 becomes 5. Only two
            // bytes are stored, so a wider field keeps its remaining bytes.
            const auto cut = static_cast<std::uint16_t>(v);
            std::memcpy(member, &cut, sizeof cut);
            break;
        }
        case KeyKind::Double: {
            double v = key.def;
            if (profile) {
                CString fallback;
                // The profile keeps doubles as text, so the default is turned into text too: 38 is
                // passed as 38.000000 and parsed back along the same path as a stored value.
                fallback.Format("%f", key.def);
                v = crt::atof(profile->GetProfileString(kSection, key.name, fallback).c_str());
            }
            std::memcpy(member, &v, sizeof v);
            break;
        }
        case KeyKind::FaceName: {
            // The same face name serves as the fallback for a missing key and as the value when
            // there is no profile.
            const CString face =
                profile ? profile->GetProfileString(kSection, key.name, SJ("ＭＳ 明朝").c_str())
                        : SJ("ＭＳ 明朝");
            // A reference to the whole array, not a pointer, so that sizeof name below is 32.
            char(&name)[32] = *static_cast<char(*)[32]>(member);
            // Clearing first provides the terminator and leaves no remains of a longer old name
            // behind the new one.
            std::memset(name, 0, sizeof name);
            // At most 31 bytes are kept so that the last stays zero. The cut falls on a character
            // boundary, since half of a two-byte character would spoil the end of the name: of 16
            // such characters, 32 bytes, 15 fit.
            const size_t keep = PrefixAtCharacterBoundary(
                std::string_view(face.c_str(), static_cast<size_t>(face.GetLength())),
                sizeof name - 1);
            std::memcpy(name, face.c_str(), keep);
            break;
        }
        }
    }
}

// Writes the first count keys of the table, including those that still equal their defaults; count
// must not exceed the size of the table. Each value is copied out at the width its kind names, as
// the mirror image of ReadKeys.
template <typename Record>
void WriteKeys(CProfile& profile, const std::vector<ProfileKey<Record>>& keys, size_t count,
               const Record& record) {
    Record& r = const_cast<Record&>(record); // the accessors only locate members
    for (size_t i = 0; i < count; ++i) {
        const ProfileKey<Record>& key = keys[i];
        const void* member = key.member(r);
        switch (key.kind) {
        case KeyKind::Int32: {
            int v = 0;
            std::memcpy(&v, member, sizeof v);
            profile.WriteProfileInt(kSection, key.name, v);
            break;
        }
        case KeyKind::Int16: {
            // Widening from a signed type keeps the sign, so -5 is written as -5. The same bits in
            // a UInt16 key are written as 65531, and ReadKeys turns either number back into the
            // same 16 bits.
            std::int16_t v = 0;
            std::memcpy(&v, member, sizeof v);
            profile.WriteProfileInt(kSection, key.name, v);
            break;
        }
        case KeyKind::UInt16: {
            std::uint16_t v = 0;
            std::memcpy(&v, member, sizeof v);
            profile.WriteProfileInt(kSection, key.name, v);
            break;
        }
        case KeyKind::Double: {
            double v = 0.0;
            std::memcpy(&v, member, sizeof v);
            CString text;
            // Six decimals are kept, so a finer value comes back rounded: 0.12345678 is stored as
            // 0.123457.
            text.Format("%f", v);
            profile.WriteProfileString(kSection, key.name, text);
            break;
        }
        case KeyKind::FaceName: {
            // One byte longer than the field, so a name that fills all 32 bytes without a
            // terminator still ends in a zero.
            char name[33] = {};
            std::memcpy(name, member, 32);
            profile.WriteProfileString(kSection, key.name, name);
            break;
        }
        }
    }
}

void ApplyDeformationDefaults(TextDeformationBlock& block) {
    // The whole block is reset first, so nothing of its earlier contents remains beside the two
    // values set below.
    block = TextDeformationBlock{};
    block.patternIndex = 0xFFFF;
    block.amount = 100;
}

} // namespace

TextDefaults BuiltInTextDefaults() {
    TextDefaults defaults;
    // With a null profile, ReadKeys stores the table defaults, so the built-in values and the
    // fallbacks for missing keys can't drift apart.
    ReadKeys<TextDefaults>(nullptr, TextKeys(), defaults);
    // Set separately because no key in the text table covers the deformation.
    ApplyDeformationDefaults(defaults.deformation);
    return defaults;
}

FigureDefaults BuiltInFigureDefaults() {
    FigureDefaults defaults;
    ReadKeys<FigureDefaults>(nullptr, FigureKeyTable().keys, defaults);
    return defaults;
}

// The deformation has no key, so it stays as the caller passed it in. Every member that has a key
// is overwritten, if need be with its default.
void ReadTextDefaults(CProfile& profile, TextDefaults& defaults) {
    ReadKeys(&profile, TextKeys(), defaults);
}

// Reads the whole table, including the shadow keys that WriteFigureDefaults leaves out.
void ReadFigureDefaults(CProfile& profile, FigureDefaults& defaults) {
    ReadKeys(&profile, FigureKeyTable().keys, defaults);
}

void WriteTextDefaults(CProfile& profile, const TextDefaults& defaults) {
    WriteKeys(profile, TextKeys(), TextKeys().size(), defaults);
}

// Stops at the split in the table, so a changed shadow setting doesn't reach the profile and
// shadow values already stored there stay as they are.
void WriteFigureDefaults(CProfile& profile, const FigureDefaults& defaults) {
    WriteKeys(profile, FigureKeyTable().keys, FigureKeyTable().written, defaults);
}
