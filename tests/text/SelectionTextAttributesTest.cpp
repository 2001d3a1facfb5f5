// The face, size and letter colour the selected decorated texts share, as the text bar shows
// them: locked texts and other parts take no part, and a gradient's colour is that of its
// stop at 0.
#include "text/SelectionTextAttributes.h"

#include "engine/VxPartsList.h"
#include "shapes/VxLineParts.h"
#include "text/VexaTextParts.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// One decorated text to be selected. Of the fill types used here, 1 is a solid colour, 3 a
// gradient and 4 a picture; for a gradient, colour is that of the stop at 0.
struct Text {
    const char* face = "Face A";
    int size = 120;
    int fillType = 1;
    COLORREF colour = kRed;
    bool locked = false;
};

// Keeps the stops in the order given, without sorting by position, so a test can put the stop at 0
// anywhere. The record has room for eight.
TextFillRecord Gradient(std::vector<std::pair<int, COLORREF>> stops) {
    TextFillRecord fill;
    fill.type = 3;
    fill.stopCount = static_cast<std::uint16_t>(stops.size());
    for (size_t i = 0; i < stops.size(); ++i) {
        fill.stopPositions[i] = static_cast<std::uint16_t>(stops[i].first);
        fill.stopColours[i] = stops[i].second;
    }
    return fill;
}

// Builds a list in which every given text is selected, with the first of them scanned first.
struct Selection {
    explicit Selection(const std::vector<Text>& texts) {
        // Selecting puts a part at the head: select in reverse to scan in the given order.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            // Handed to the list by AddPart and not deleted here.
            auto* part = new CVexaTextParts;
            std::strcpy(part->m_decoration.faceName, it->face);
            part->m_decoration.size = static_cast<std::uint16_t>(it->size);
            part->m_decoration.style = 5;
            // The stop at 0 comes second, after a blue one at 30, and colour1 below is blue too.
            // Code that took the first stop or colour1 for a gradient would therefore see blue
            // instead of the text's colour.
            part->m_decoration.letterFill =
                it->fillType == 3 ? Gradient({{30, kBlue}, {0, it->colour}, {100, kBlue}})
                                  : TextFillRecord{};
            part->m_decoration.letterFill.type = it->fillType;
            part->m_decoration.letterFill.colour1 = it->fillType == 3 ? kBlue : it->colour;
            list.AddPart(part);
            list.Select(part, 0);
            // Locked only after it was selected, so leaving a locked text out falls to Collect and
            // not to the selecting.
            part->SetLocked(it->locked ? 1 : 0);
        }
    }
    CVxPartsList list;
};

TEST(SelectionTextAttributes, EachFlagSaysWhetherEveryUnlockedTextAgrees) {
    // The three numbers are the expected flags, 1 when the texts agree; shown is the letter colour
    // expected in the collected block.
    struct Case {
        const char* what;
        std::vector<Text> texts;
        int face, size, colour;
        COLORREF shown;
    };
    const Text base;
    Text otherFace = base, otherSize = base, blue = base, lockedBlue = base;
    otherFace.face = "Face B";
    otherSize.size = 105;
    blue.colour = kBlue;
    lockedBlue = blue;
    lockedBlue.locked = true;
    Text redStop = base, blueStop = base, picture = base;
    redStop.fillType = 3;
    blueStop.fillType = 3;
    blueStop.colour = kBlue;
    picture.fillType = 4;
    // Blue in colour1 would make a picture between two red texts count as a different colour, were
    // it not passed over.
    picture.colour = kBlue;
    const Case cases[] = {
        {"all alike", {base, base, base}, 1, 1, 1, kRed},
        {"another face", {base, otherFace}, 0, 1, 1, kRed},
        {"another size", {base, base, otherSize}, 1, 0, 1, kRed},
        {"another colour", {base, blue}, 1, 1, 0, kRed},
        {"a locked text is left out", {base, lockedBlue}, 1, 1, 1, kRed},
        {"a red stop at 0 equals solid red", {base, redStop}, 1, 1, 1, kRed},
        {"a blue stop at 0 differs from red", {base, blueStop}, 1, 1, 0, kRed},
        {"a picture fill has no colour", {base, picture, base}, 1, 1, 1, kRed},
        {"after a picture fill the next text's colour stands",
         {picture, blue, blue},
         1,
         1,
         1,
         kBlue},
    };
    for (const Case& c : cases) {
        // Every case gets its own list and its own attributes, so no flag carries over from the
        // case before.
        Selection selection(c.texts);
        SelectionTextAttributes attributes(nullptr, &selection.list);
        TextDecorationBlock block;
        attributes.Collect(block);
        EXPECT_EQ(attributes.m_sameFace, c.face) << c.what;
        EXPECT_EQ(attributes.m_sameSize, c.size) << c.what;
        EXPECT_EQ(attributes.m_sameColour, c.colour) << c.what;
        // Where colours differ, the block still holds the first text's: red, then blue gives flag
        // 0 and red.
        EXPECT_EQ(block.letterFill.colour1, c.shown) << c.what;
    }
}

// With only a line selected, Collect must leave the block as it was and still end with all three
// flags at 1, since no text disagrees.
TEST(SelectionTextAttributes, OnlyDecoratedTextsAreCollected) {
    Selection selection({});
    auto* line = new CVxLineParts;
    selection.list.AddPart(line);
    selection.list.Select(line, 0);
    SelectionTextAttributes attributes(nullptr, &selection.list);
    attributes.SetAll(0);
    TextDecorationBlock block;
    // A marker that any write to the face name would replace.
    std::strcpy(block.faceName, "Untouched");
    attributes.Collect(block);
    EXPECT_STREQ(block.faceName, "Untouched");
    EXPECT_EQ(attributes.m_sameFace + attributes.m_sameSize + attributes.m_sameColour, 3);
}

TEST(SelectionTextAttributes, StopColourIsTheFirstAtThePositionWithinTheStopCount) {
    // Two stops share position 0; the earlier one, red, must win.
    TextFillRecord fill = Gradient({{0, kRed}, {0, kBlue}, {100, kBlue}});
    EXPECT_EQ(SelectionTextAttributes::FindStopColour(0, fill), kRed);
    // Only a stop exactly at the position counts. Nothing is blended between 0 and 100, and all
    // bits set stands for no colour found.
    EXPECT_EQ(SelectionTextAttributes::FindStopColour(50, fill), static_cast<COLORREF>(-1));
    // The red and blue stops are still in the arrays, but a count of 0 must hide them.
    fill.stopCount = 0;
    EXPECT_EQ(SelectionTextAttributes::FindStopColour(0, fill), static_cast<COLORREF>(-1));
    fill.stopCount = 200; // damaged: never read past the eight stops
    fill.stopPositions[7] = 77;
    // Index 7 is the last of the eight stops, so the search must reach the end of the array and
    // still find it.
    fill.stopColours[7] = kBlue;
    EXPECT_EQ(SelectionTextAttributes::FindStopColour(77, fill), kBlue);
}

} // namespace
