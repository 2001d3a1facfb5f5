// The stop list of the colour-stop editor and the slider rows of the gradient settings
// dialog: track geometry, hit tests, the colour at a place, new, moved and evenly spaced
// stops, lists that cannot be edited, and how each slider maps to the gradient.
#include "controls/GradientStops.h"

#include "controls/GradientSliders.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Exercises the stop list through a gradient running from black to white, then the slider rows
// through free functions working on a bare gradient. The stop tests mostly start from one helper
// whose track is 200 pixels wide, so one percent is two pixels and the expected values can be
// worked out by hand. An index names an inner stop by the order in which it was made, not by its
// place on the track, and the expected lists follow that order. The slider tests store a position
// and load it back, checking the stored number in between.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

GradientStops Plain(const CRect& track = CRect(10, 0, 210, 12)) {
    GradientAttr gradient;
    gradient.colours[0] = kBlack;
    gradient.colours[1] = kWhite;
    GradientStops stops;
    stops.SetGradient(gradient);
    stops.SetTrack(track);
    return stops;
}

// Lists the inner stops in the order they were made, so the result need not rise from left to
// right.
std::vector<int> Positions(const GradientStops& stops) {
    std::vector<int> out;
    for (int i = 0; i < stops.InnerCount(); ++i) {
        out.push_back(stops.Position(i));
    }
    return out;
}

// The places are 10, 23, 36, 49, 62 and 75. A new stop takes the colour already shown there, so
// the ramp stays a straight line from black to white.
TEST(GradientStops, SevenNewStopsMakeSixAndEachTakesTheColourShownThere) {
    GradientStops stops = Plain();
    for (int i = 0; i < 6; ++i) {
        const int percent = 10 + 13 * i;
        // Must be read before the stop is added, or the comparison would check the new stop
        // against itself.
        const COLORREF shown = stops.ColorAt(percent);
        ASSERT_EQ(stops.AddStop(percent), i);
        EXPECT_EQ(stops.Colour(i), shown) << "the bar keeps its look";
        // Every other place shows what it showed before, give or take the rounding.
        const int probe = percent + 5;
        // On the plain ramp place 15 shows 15 * 255 / 100 = 38. Each added stop rounds its colour,
        // hence the tolerance of 3.
        EXPECT_NEAR(GetRValue(stops.ColorAt(probe)), probe * 255 / 100, 3) << probe;
    }
    // Place 95 is free, so only the count can refuse it: six inner stops are the limit.
    EXPECT_EQ(stops.AddStop(95), -1);
    EXPECT_EQ(stops.InnerCount(), 6);
}

// Inner stops are clamped to 1..99, while StopX also accepts 0 and 100, the places of the two
// ends.
TEST(GradientStops, PositionsOnTheTrackStayBetweenOneAndNinetyNine) {
    for (const CRect& track : {CRect(10, 0, 210, 12), CRect(10, 0, 70, 12)}) {
        const GradientStops stops = Plain(track);
        EXPECT_EQ(stops.PositionFromX(-500), 1) << track.Width();
        EXPECT_EQ(stops.PositionFromX(track.left), 1) << track.Width();
        EXPECT_EQ(stops.PositionFromX(track.right + 500), 99) << track.Width();
        // Under 100 pixels a percent is less than a pixel and still counts.
        EXPECT_EQ(stops.PositionFromX(track.left + track.Width() / 2), 50) << track.Width();
        EXPECT_EQ(stops.StopX(0), track.left);
        EXPECT_EQ(stops.StopX(100), track.right);
    }
    const GradientStops stops = Plain();
    // 25 percent of 200 pixels is 50, plus the track's left edge at 10. The marker reaches 6
    // pixels to either side.
    EXPECT_EQ(stops.StopX(25), 60);
    EXPECT_EQ(stops.MarkerRect(25), CRect(60 - 6, 0, 60 + 6, 12));
}

// The stops at 50 and 52 have their centres at x = 110 and 114, so their markers overlap. At 114,
// the second one's own centre, the first one made still wins.
TEST(GradientStops, HitsFindInnerStopsFirstThenTheEnds) {
    GradientStops stops = Plain();
    stops.AddStop(50);
    stops.AddStop(52);
    EXPECT_EQ(stops.HitInner(CPoint(110, 5)), 0);
    EXPECT_EQ(stops.HitInner(CPoint(114, 5)), 0) << "inside the first one's marker";
    EXPECT_EQ(stops.HitInner(CPoint(150, 5)), -1);
    EXPECT_EQ(stops.HitEnd(CPoint(11, 5)), GradientStops::kStart);
    EXPECT_EQ(stops.HitEnd(CPoint(209, 5)), GradientStops::kEnd);
    EXPECT_EQ(stops.HitEnd(CPoint(150, 5)), GradientStops::kNoEnd);
}

// The step is 100 / (count + 1), cut to a whole number before it is multiplied: five stops give
// 16, so the last lands on 80, not 83. Made at 80, 20 and 50, the stops keep their indexes and go
// to 75, 25 and 50. Of two at 40, the later one goes to 33 and the earlier to 66.
TEST(GradientStops, EvenSpacingRanksByPositionTheLaterMadeFirstAtOnePlace) {
    struct Case {
        std::vector<int> made;
        std::vector<int> spaced;
    };
    const Case cases[] = {
        {{70}, {50}},
        {{80, 20, 50}, {75, 25, 50}},
        {{90, 10, 30, 50, 70}, {80, 16, 32, 48, 64}},
        {{40, 40}, {66, 33}},
    };
    for (const Case& c : cases) {
        GradientStops stops = Plain();
        for (const int p : c.made) {
            stops.AddStop(p);
        }
        stops.SpaceEvenly();
        EXPECT_EQ(Positions(stops), c.spaced) << c.made.size();
    }
}

TEST(GradientStops, TwoStopsAtOnePlaceStillGiveColoursAroundThem) {
    GradientStops stops = Plain();
    stops.AddStop(40);
    stops.AddStop(60);
    stops.SetColour(0, RGB(255, 0, 0));
    stops.SetColour(1, RGB(0, 0, 255));
    stops.MoveStop(1, 40);
    EXPECT_TRUE(stops.SharesPosition(1));
    // With both stops ignored only the ends count: 40 percent of 255 is 102 in each channel.
    EXPECT_EQ(stops.ColorAt(40), kBlack + RGB(102, 102, 102)) << "both left out at their place";
    // Between the start and the two, the one made later counts.
    EXPECT_EQ(stops.ColorAt(20), RGB(0, 0, 127));
    EXPECT_EQ(stops.ColorAt(0), kBlack);
    EXPECT_EQ(stops.ColorAt(100), kWhite);
}

// stopCount includes both ends, so with at most six inner stops 8 is the largest usable count and
// 9 is already too many. A refused list reports an inner count of -1, which differs from 0, a
// valid list with ends only.
TEST(GradientStops, ListsWithoutUsableStopsCannotBeEdited) {
    for (const int count : {-1, 0, 1, 9, 1000}) {
        GradientAttr gradient;
        gradient.stopCount = count;
        GradientStops stops;
        stops.SetGradient(gradient);
        EXPECT_EQ(stops.InnerCount(), -1) << count;
        EXPECT_FALSE(stops.IsValid()) << count;
        EXPECT_EQ(stops.AddStop(50), -1) << count;
    }
    GradientAttr mixed;
    mixed.colours[1] = static_cast<COLORREF>(-1);
    GradientStops stops;
    stops.SetGradient(mixed);
    EXPECT_FALSE(stops.IsValid()) << "an end without a colour";

    // The list read back: the inner stops in the order made, the end at 100.
    GradientStops edited = Plain();
    edited.AddStop(70);
    edited.AddStop(30);
    const GradientAttr out = edited.GetGradient();
    EXPECT_EQ(out.stopCount, 4);
    // Positions come back unsorted, 70 before 30, with the end stop always last.
    EXPECT_EQ(std::vector<int>(out.positions, out.positions + 4),
              (std::vector<int>{0, 70, 30, 100}));
    EXPECT_EQ(out.colours[3], kWhite);
}

TEST(GradientSliders, RowsByKindAndTheirMappings) {
    EXPECT_EQ(GradientSliderCodes(0), (std::vector<int>{10, 11, 20}));
    EXPECT_EQ(GradientSliderCodes(4), (std::vector<int>{40, 41}));
    EXPECT_EQ(GradientSliderCodes(13), (std::vector<int>{10, 11, 20, 30, 80}));
    EXPECT_TRUE(GradientSliderCodes(14).empty());
    EXPECT_TRUE(GradientHasSharpBorders(8));
    EXPECT_FALSE(GradientHasSharpBorders(13));

    // Row 50 depends on the kind: kind 12 has a coarse scale up to 10 and stores ten times the
    // position, 7 as 70, while kinds 6 and 8 store the position itself.
    for (const int kind : {6, 8, 12}) {
        const GradientSliderRow* aspect = FindGradientSliderRow(50, kind);
        GradientAttr g;
        g.kind = kind;
        StoreGradientSlider(g, 50, 7);
        if (kind == 12) {
            EXPECT_EQ(aspect->maximum, 10);
            EXPECT_EQ(aspect->ticks, 1);
            EXPECT_EQ(g.parameterB, 70);
        } else {
            EXPECT_EQ(aspect->maximum, 100) << kind;
            EXPECT_EQ(g.parameterB, 7) << kind;
        }
        EXPECT_EQ(LoadGradientSlider(g, 50), 7) << kind;
    }
    struct Case {
        int code;
        int position;
        int stored;
    };
    // Code 30 runs backwards, storing 100 - 20 = 80. Code 60 stores 3 as 30, code 70 stores 4 as
    // 20, and code 41 stores the position unchanged.
    for (const Case c : {Case{30, 20, 80}, Case{60, 3, 30}, Case{70, 4, 20}, Case{41, 60, 60}}) {
        GradientAttr g;
        StoreGradientSlider(g, c.code, c.position);
        // Codes 30 and 41 write parameterA, the other two parameterB. A wrong field would show
        // here even if loading gave the position back.
        EXPECT_EQ(c.code == 30 || c.code == 41 ? g.parameterA : g.parameterB, c.stored) << c.code;
        EXPECT_EQ(LoadGradientSlider(g, c.code), c.position) << c.code;
    }
    GradientAttr turned;
    turned.angle = 44.9;
    turned.centre.x = 12.7;
    // Fractions are cut off, not rounded: 44.9 loads as 44.
    EXPECT_EQ(LoadGradientSlider(turned, 20), 44);
    EXPECT_EQ(LoadGradientSlider(turned, 10), 12);
}

} // namespace
