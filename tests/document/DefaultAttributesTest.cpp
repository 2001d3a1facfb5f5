/*
 * Checks how the default look of new figures and texts travels between the profile's "Settings"
 * section and the FigureDefaults and TextDefaults records. Reading is tried with no keys, with
 * awkward values and with an overlong face name. Writing is checked against the raw text of the
 * file and then by reading the records back.
 */
#include "document/DefaultAttributes.h"

#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so no test sees keys another one wrote.
// Ini returns the file's raw text, which shows the spelling and order of keys that reading through
// the profile would hide.
class DefaultAttributesTest : public ::testing::Test {
protected:
    std::string Ini() const { return TempDir::Read(dir / "Vexarin.ini"); }

    // dir must stay declared ahead of profile: members are initialised in declaration order, and
    // the profile's path is made from dir.
    TempDir dir;
    CProfile profile{dir / "Vexarin.ini"};
};

TEST_F(DefaultAttributesTest, WithoutSettingsNewPartsGetTheBuiltInLook) {
    FigureDefaults figure;
    TextDefaults text;
    ReadFigureDefaults(profile, figure);
    ReadTextDefaults(profile, text);

    EXPECT_EQ(figure.line.style, 1);
    EXPECT_EQ(figure.line.width, 0.0);
    EXPECT_EQ(figure.line.colour, 0u);
    EXPECT_EQ(figure.fill.type, 1);
    EXPECT_EQ(figure.fill.colour1, 0xFFFFFFu);
    EXPECT_EQ(figure.arrow.size, 20.0);
    EXPECT_EQ(figure.shape.count, 5);
    EXPECT_EQ(figure.shape.ratio, 38.0);
    EXPECT_EQ(figure.shadowFill.colour2, 0x80FFu);
    EXPECT_EQ(figure.shadowFill.gradient.colours[1], 0x80FFu);
    EXPECT_EQ(figure.shadowFill.gradient.repeat, 1);
    EXPECT_EQ(figure.shadowOffsetX, 10);
    EXPECT_EQ(figure.shadowOffsetY, 10);

    EXPECT_STREQ(text.decoration.faceName, SJ("ＭＳ 明朝").c_str());
    EXPECT_EQ(text.decoration.size, 240);
    EXPECT_EQ(text.decoration.letterFill.type, 1);
    EXPECT_EQ(text.decoration.letterFill.colour1, 0u);
    EXPECT_EQ(text.decoration.letterFill.stopColours[0], 0xFFFFFFu);
    EXPECT_EQ(text.decoration.letterFill.stopPositions[1], 100);
    EXPECT_EQ(text.decoration.outlines.layerCount, 1);
    EXPECT_EQ(text.decoration.outlines.layers[9].colour, 0x7A7A7Au);
    EXPECT_EQ(text.layout.direction, 1);

    // A profile without the keys gives the same records as the built-in defaults.
    const FigureDefaults builtIn = BuiltInFigureDefaults();
    // memcmp also compares padding and the bytes behind a string's terminator, so the reader has
    // to settle the whole record, not just the members that have keys.
    EXPECT_EQ(std::memcmp(&builtIn.line, &figure.line, sizeof figure.line), 0);
    EXPECT_EQ(std::memcmp(&builtIn.arrow, &figure.arrow, sizeof figure.arrow), 0);
    EXPECT_EQ(std::memcmp(&builtIn.fill, &figure.fill, sizeof figure.fill), 0);
    EXPECT_EQ(std::memcmp(&builtIn.shape, &figure.shape, sizeof figure.shape), 0);
    EXPECT_EQ(std::memcmp(&builtIn.shadowFill, &figure.shadowFill, sizeof figure.shadowFill), 0);
    const TextDefaults builtInText = BuiltInTextDefaults();
    EXPECT_EQ(std::memcmp(&builtInText.decoration, &text.decoration, sizeof text.decoration), 0);
    EXPECT_EQ(builtInText.deformation.patternIndex, 0xFFFF);
    EXPECT_EQ(builtInText.deformation.amount, 100);
}

TEST_F(DefaultAttributesTest, StoredValuesLandInTheirMembers) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"FigShadowGradExParam3", "77"}, // the fourth extra parameter of the shadow gradient
        {"TextFontSize", "70000"},       // cut to 16 bits
        {"FigPolyRatio", "star"},        // no number
        {"FigGradColortbl0", "255"},     // stop 0 of the fill is spelled with a lower-case t
        {"FigGradColorTbl5", "4660"},
        {"FigPenWidth", "2.5"},
        {"TextFontName", "Verylongfacenamethatdoesnotfitinto"},
        {"TextShadHorzOffset", "-5"},
    };
    for (const Case& c : cases) {
        // Values go in as plain strings, so the reader meets text such as "star" unconverted.
        profile.WriteProfileString("Settings", c.key, c.value);
    }
    FigureDefaults figure;
    TextDefaults text;
    ReadFigureDefaults(profile, figure);
    ReadTextDefaults(profile, text);

    EXPECT_EQ(figure.shadowFill.gradient.carried[0], 77);
    // 70000 - 65536 = 4464 is what remains in 16 bits.
    EXPECT_EQ(text.decoration.size, 4464);
    // Text that is no number reads as 0, not as the built-in ratio of 38, which applies when the
    // key is absent.
    EXPECT_EQ(figure.shape.ratio, 0.0);
    EXPECT_EQ(figure.fill.gradient.colours[0], 255u);
    EXPECT_EQ(figure.fill.gradient.colours[5], 4660u);
    EXPECT_EQ(figure.line.width, 2.5);
    // The first 31 of 34 characters are kept, which with the terminator makes 32 bytes.
    EXPECT_STREQ(text.decoration.faceName, "Verylongfacenamethatdoesnotfiti");
    EXPECT_EQ(text.decoration.shadowOffsetX, -5);
}

TEST_F(DefaultAttributesTest, ALongJapaneseFaceNameIsCutBetweenCharacters) {
    // Two single bytes then fifteen double-byte characters: 32 bytes, one too many.
    CString face = "AB";
    for (int i = 0; i < 15; ++i) {
        face += SJ("ゴ");
    }
    profile.WriteProfileString("Settings", "TextFontName", face);
    TextDefaults text;
    ReadTextDefaults(profile, text);
    // A plain cut at 31 bytes would keep the first half of the fifteenth double-byte character.
    // The cut falls back to 30: the 2 single bytes and 14 whole characters of 2 bytes.
    EXPECT_EQ(CString(text.decoration.faceName), face.Left(30));
}

TEST_F(DefaultAttributesTest, WritingKeepsSignsAndLeavesTheShadowKeysAlone) {
    TextDefaults text = BuiltInTextDefaults();
    // Negative, changed and largest 16-bit values are used so that a lost sign or a skipped member
    // shows up in the text or in the comparison at the end.
    text.decoration.shadowOffsetX = -5;
    text.layout.columnSpacing = -20;
    text.decoration.outlines.layers[2].width = 35;
    text.decoration.style = 0xFFFF;
    WriteTextDefaults(profile, text);
    FigureDefaults figure = BuiltInFigureDefaults();
    figure.arrow.size = 12.25;
    WriteFigureDefaults(profile, figure);

    const std::string ini = Ini();
    EXPECT_NE(ini.find("TextShadHorzOffset=-5"), std::string::npos);
    EXPECT_NE(ini.find("TextColumSpacing=-20"), std::string::npos);
    EXPECT_NE(ini.find("TextDeco=65535"), std::string::npos); // unsigned 16-bit members
    // Fractions are written with six decimals. 12.25 is exact in binary, so the value read back
    // can be compared for equality.
    EXPECT_NE(ini.find("FigArrowLengthVal=12.250000"), std::string::npos);
    EXPECT_NE(ini.find("FigGradColortbl0="), std::string::npos);
    EXPECT_NE(ini.find("FigPolyRatio="), std::string::npos);
    // Reading takes the shadow keys, as FigShadowGradExParam3 shows above, but writing must not
    // create them.
    EXPECT_EQ(ini.find("FigShadow"), std::string::npos);
    EXPECT_EQ(ini.find("FigbShadow"), std::string::npos);
    // The keys are written in table order.
    EXPECT_LT(ini.find("TextDirection="), ini.find("TextArch="));
    EXPECT_LT(ini.find("FigPenStyle="), ini.find("FigPolyRatio="));

    TextDefaults back;
    ReadTextDefaults(profile, back);
    // The whole record has to survive the trip, including the -5 offset, the layer width of 35 and
    // the style of 65535.
    EXPECT_EQ(std::memcmp(&back.decoration, &text.decoration, sizeof text.decoration), 0);
    EXPECT_EQ(std::memcmp(&back.layout, &text.layout, sizeof text.layout), 0);
    FigureDefaults figureBack;
    ReadFigureDefaults(profile, figureBack);
    EXPECT_EQ(figureBack.arrow.size, 12.25);
}

} // namespace
