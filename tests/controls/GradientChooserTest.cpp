// The gradient chooser of the fill pages: its two tables, the colour samples built from the
// current settings and matched back to them, the sample strip's scrolling, the style grid's
// layout, matching, hit test and painting, and the transfer to and from gradient records.
#include "controls/GradientChooser.h"

#include "controls/GradientTables.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Only the first stopCount entries are in use. The count must not be negative here, as it can be
// in a record without a stop list.
std::vector<int> Positions(const GradientAttr& g) {
    return {g.positions, g.positions + g.stopCount};
}

TEST(GradientTables, StyleCellsUseEightSlotsAndTheColourSetsEndAfter126Rows) {
    for (int cell = 0; cell < kGradientStyleCells; ++cell) {
        // Cells have more slots than variants: from slot 8 on the fields are zero, checked
        // together through their sum.
        for (int slot = 8; slot < kGradientStyleSlots; ++slot) {
            const GradientStyleVariant& v = GradientStyleTable[cell][slot];
            EXPECT_EQ(v.kind + v.angle + v.centreX + v.centreY + v.words[0] + v.words[1] +
                          v.words[2] + v.words[3] + v.words[4],
                      0)
                << cell << " " << slot;
        }
        // Every variant of a cell draws the same kind.
        for (int slot = 1; slot < 8; ++slot) {
            EXPECT_EQ(GradientStyleTable[cell][slot].kind, GradientStyleTable[cell][0].kind);
        }
    }
    // "8/45/50/50/1:30/50/0": flag 1, parameter A 30, parameter B 50.
    const GradientStyleVariant& v = GradientStyleTable[5][0];
    EXPECT_EQ(v.kind, 8);
    EXPECT_EQ(v.angle, 45);
    EXPECT_EQ(v.words[0], 1);
    EXPECT_EQ(v.words[1], 30);
    EXPECT_EQ(v.words[2], 50);

    for (int row = 0; row < kColourSampleRows; ++row) {
        EXPECT_GE(ColourSampleTable[row].count, 2) << row;
        // Eight colours are the most a chooser can hold: the two ends and six inner stops.
        EXPECT_LE(ColourSampleTable[row].count, 8) << row;
    }
    // The table has one row more than there are samples, and its count of 0 marks the end.
    EXPECT_EQ(ColourSampleTable[kColourSampleRows].count, 0);
    const ColourSampleRow& first = ColourSampleTable[0];
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(RGB(first.rgb[0][0], first.rgb[0][1], first.rgb[0][2]), RGB(0xFF, 0x55, 0x00));
    const ColourSampleRow& last = ColourSampleTable[125];
    EXPECT_EQ(last.count, 5);
    EXPECT_EQ(RGB(last.rgb[2][0], last.rgb[2][1], last.rgb[2][2]), RGB(0x00, 0x6A, 0x90));
    // Spot checks inside the table: a row lost or doubled before one of these would shift it and
    // fail here.
    for (const int row : {72, 87, 101, 102, 116}) {
        const ColourSampleRow& r = ColourSampleTable[row];
        EXPECT_EQ(r.count, 2) << row;
        EXPECT_EQ(RGB(r.rgb[1][0], r.rgb[1][1], r.rgb[1][2]), RGB(255, 255, 255)) << row;
    }
}

TEST(GradientChooser, SamplesKeepTheTemplateAndSpreadTheirColoursEvenly) {
    GradientAttr templ;
    templ.kind = 8;
    templ.angle = 45;
    templ.parameterA = 30;
    // Anything but 1, to show that the repeat count is the one setting here that the samples do
    // not take over.
    templ.repeat = 4;
    const std::vector<GradientAttr> samples = CGradientChooser::MakeColourSamples(templ);
    ASSERT_EQ(samples.size(), 126u);
    EXPECT_EQ(samples[0].kind, 8);
    EXPECT_EQ(samples[0].angle, 45);
    EXPECT_EQ(samples[0].parameterA, 30);
    EXPECT_EQ(samples[0].repeat, 1);
    EXPECT_EQ(Positions(samples[2]), (std::vector<int>{0, 50, 100}));
    // Seven colours leave six gaps, and the position 100 * i / 6 is cut to a whole number: 16.67
    // becomes 16 and 66.67 becomes 66.
    EXPECT_EQ(Positions(samples[4]), (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(samples[4].colours[6], RGB(0, 0, 255));
}

// The chooser's state becomes a two-stop gradient of the colours.
void TwoStops(CGradientChooser& chooser, COLORREF start, COLORREF end) {
    // Zero inner stops is a valid list; -1 would mean that no list is known.
    chooser.m_nInner = 0;
    chooser.m_startColour = start;
    chooser.m_endColour = end;
}

TEST(GradientChooser, ASampleMatchesOnlyWhenEveryStopOccursInItWithItsColour) {
    CGradientChooser chooser;
    TwoStops(chooser, kRed, kBlue);
    GradientAttr redToBlue;
    redToBlue.colours[0] = kRed;
    redToBlue.colours[1] = kBlue;
    GradientAttr blueToRed = redToBlue;
    // Has the same two colours at exchanged positions, so a match that compared colours without
    // their positions would wrongly take it.
    std::swap(blueToRed.colours[0], blueToRed.colours[1]);
    chooser.m_samples = {blueToRed, redToBlue};
    chooser.MatchColourSample();
    EXPECT_EQ(chooser.m_nHighlighted, 1);

    chooser.m_samples = {blueToRed};
    chooser.MatchColourSample();
    // No sample fits, and the highlight from the match before is cleared.
    EXPECT_EQ(chooser.m_nHighlighted, -1);
    // Fewer samples than the strip shows: the strip starts at the first.
    chooser.m_samples = {blueToRed, redToBlue};
    // A start that two samples cannot fill, to be brought back to 0.
    chooser.m_nFirstSample = 5;
    chooser.MatchColourSample();
    EXPECT_EQ(chooser.m_nFirstSample, 0);
}

TEST(GradientChooser, The126SamplesScrollInSixteenRowsAndTheLastShowsTheEnd) {
    CGradientChooser chooser;
    TwoStops(chooser, kRed, kBlue);
    chooser.BuildColourSamples();
    chooser.InitColourSampleScroll();
    // 126 samples in rows of six make 21 rows, of which the strip shows two, so the last scroll
    // position is 21 - 2 = 19.
    EXPECT_EQ(chooser.m_nSampleScrollMax, 19);
    EXPECT_TRUE(chooser.ScrollColourSamples(SB_BOTTOM, 0));
    // Position 19 starts at sample 19 * 6 = 114, and the twelve shown from there end exactly with
    // the last one, 125.
    EXPECT_EQ(chooser.m_nFirstSample, 114);
    EXPECT_FALSE(chooser.ScrollColourSamples(SB_LINEDOWN, 0)) << "clamped at the end";
    EXPECT_TRUE(chooser.ScrollColourSamples(SB_PAGEUP, 0));
    // A page is the two visible rows: 19 - 2 = 17.
    EXPECT_EQ(chooser.m_nSampleScroll, 17);

    // The last set matched scrolls the strip to the last position.
    chooser.ScrollColourSamples(SB_TOP, 0);
    chooser.SetFillSettings(chooser.m_samples[125], FALSE);
    chooser.MatchColourSample();
    EXPECT_EQ(chooser.m_nHighlighted, 125);
    // Sample 125 lies in row 20, but the strip cannot start later than row 19, where that row is
    // the lower of the two.
    EXPECT_EQ(chooser.m_nSampleScroll, 19);
    EXPECT_EQ(chooser.m_nFirstSample, 114);
}

TEST(GradientChooser, RecordsMoveToAndFromTheStateLeavingUnsetValuesAlone) {
    CGradientChooser chooser;
    chooser.m_nKind = 5;
    chooser.m_strAngle = "";
    chooser.m_strCentreX = "25";
    chooser.m_strCentreY = "75";
    // Two values are packed in one: the flags in the low word and parameter A in the high word.
    // They come out below as waveFlags 1 and parameterA 30.
    chooser.m_nParamA = 1 | (30 << 16);
    // Inner stops are kept apart from the end colours. The record gets them in one list, with the
    // ends added at 0 and 100 around the stop at 40.
    chooser.m_nInner = 1;
    chooser.m_startColour = kRed;
    chooser.m_innerPositions[0] = 40;
    chooser.m_innerColours[0] = RGB(0, 255, 0);
    chooser.m_endColour = kBlue;
    chooser.m_strRepeat = "3";
    GradientAttr out;
    chooser.GetFillSettings(out);
    EXPECT_EQ(out.kind, 5);
    EXPECT_EQ(out.angle, -1.0) << "an empty angle is passed on as -1";
    EXPECT_EQ(out.centre.x, 25.0);
    EXPECT_EQ(out.waveFlags, 1);
    EXPECT_EQ(out.parameterA, 30);
    EXPECT_EQ(Positions(out), (std::vector<int>{0, 40, 100}));
    EXPECT_EQ(out.colours[2], kBlue);
    EXPECT_EQ(out.repeat, 3);

    CGradientChooser back;
    // Given a value beforehand, because only then can it be seen that the unset angle does not
    // overwrite it.
    back.m_strAngle = "90";
    back.SetFillSettings(out, TRUE);
    EXPECT_EQ(back.m_strAngle, CString("90")) << "an angle of -1 leaves the text";
    EXPECT_EQ(back.m_strCentreY, CString("75"));
    EXPECT_EQ(back.m_nInner, 1);
    EXPECT_EQ(back.m_innerColours[0], RGB(0, 255, 0));
    EXPECT_EQ(back.m_strRepeat, CString("3"));

    // Without a stop list, and with counts the six inner slots cannot hold, the stops stay.
    for (const int count : {-1, 0, 1, 9, 100000}) {
        GradientAttr odd = out;
        odd.stopCount = count;
        // Changed so that a record taken by mistake would show as a blue start colour.
        odd.colours[0] = kBlue;
        back.SetFillSettings(odd, TRUE);
        EXPECT_EQ(back.m_nInner, 1) << count;
        EXPECT_EQ(back.m_startColour, kRed) << count;
    }
    chooser.m_nInner = -1;
    // An unknown stop list is passed on as -1, the same value that SetFillSettings leaves alone.
    EXPECT_EQ(chooser.GetFillSettings(out).stopCount, -1);
}

TEST(GradientChooser, TheCellOfTheSettingsIsFoundByKindAndParametersOverTheVariants) {
    // The value a is packed like m_nParamA, and row and column are -1 where no cell is to be
    // found.
    struct Case {
        int kind;
        int a;
        int b;
        int lastVariant;
        int row;
        int column;
    };
    // Cells count along rows of six, so cell 15 is row 2, column 3. The third case repeats the
    // second, whose values belong to variant 1, with the search limited to variant 0. The last
    // misses by one in parameter A, which shows that the values must be equal and not merely near.
    const Case cases[] = {
        {8, 1 | (30 << 16), 50, 11, 0, 5},  // cell 5, variant 0
        {8, 1 | (60 << 16), 30, 11, 0, 5},  // cell 5, variant 1
        {8, 1 | (60 << 16), 30, 0, -1, -1}, // the calendar tries variant 0 only
        {4, 90 << 16, 100, 11, 2, 3},       // cell 15, variant 7
        {4, 91 << 16, 100, 11, -1, -1},
    };
    for (const Case& c : cases) {
        GradientChooserSettings settings;
        // The highest variant tried: 0 stops after the first one of each cell, 11 goes past the
        // eight that are filled.
        settings.lastVariantMatched = c.lastVariant;
        CGradientChooser chooser(settings);
        chooser.m_nKind = c.kind;
        chooser.m_nParamA = c.a;
        chooser.m_nParamB = c.b;
        // The angle is left unset in each case, as the match goes by the kind and the two
        // parameters.
        chooser.MatchStyleCell();
        EXPECT_EQ(chooser.m_nSelRow, c.row) << c.kind << " " << (c.a >> 16);
        EXPECT_EQ(chooser.m_nSelColumn, c.column) << c.kind << " " << (c.a >> 16);
    }
}

TEST(GradientChooser, TheGridHasSixteenCellsAndItsLastTwoPlacesAreNeitherDrawnNorHit) {
    CGradientChooser chooser;
    TwoStops(chooser, kRed, kBlue);
    chooser.LayoutStyleGrid(CRect(0, 0, 310, 170));
    // x = 310 / 31 = 10, side 40; four rows would fit, so the pitch is 170 / 4.
    EXPECT_EQ(chooser.m_nRowPitch, 42);
    // The cells are 40 wide and 10 apart, so columns repeat every 50.
    EXPECT_EQ(chooser.m_cells[0], CRect(4, 1, 44, 41));
    // Cell 7 is column 1 of row 1: x = 4 + 50 = 54 and y = 1 + 42 = 43.
    EXPECT_EQ(chooser.m_cells[7], CRect(54, 43, 94, 83));
    EXPECT_EQ(chooser.m_nGridHeight, 3 * 42 + 2);
    EXPECT_EQ(chooser.HitStyleCell(CPoint(20, 20)), 0);
    // Cell 15 covers x 154 to 194 and y 85 to 125. The places after it begin at 204 and 254, so
    // the next two points lie where cells 16 and 17 would be.
    EXPECT_EQ(chooser.HitStyleCell(CPoint(170, 100)), 15);
    EXPECT_EQ(chooser.HitStyleCell(CPoint(220, 100)), -1) << "place 16";
    EXPECT_EQ(chooser.HitStyleCell(CPoint(270, 100)), -1) << "place 17";
    // Cell 0 ends at 44 and cell 1 begins at 54.
    EXPECT_EQ(chooser.HitStyleCell(CPoint(48, 20)), -1) << "between the cells";

    // Wider than the grid's 310 so that a strip remains beside it. The green tells pixels never
    // painted from the white that the grid lays under its cells.
    MemoryCanvas canvas(330, 170);
    canvas.Clear(RGB(0, 128, 0));
    chooser.PaintStyleGrid(canvas.dc);
    EXPECT_NE(canvas.At(170, 100), RGB(255, 255, 255)) << "cell 15 drawn";
    EXPECT_EQ(canvas.At(220, 100), RGB(255, 255, 255)) << "place 16 left white";
    EXPECT_EQ(canvas.At(270, 100), RGB(255, 255, 255)) << "place 17 left white";
    EXPECT_EQ(canvas.At(320, 100), RGB(0, 128, 0)) << "nothing drawn outside the grid";

    // A grid too low for a row still lays out without dividing by nothing.
    chooser.LayoutStyleGrid(CRect(0, 0, 310, 20));
    EXPECT_GT(chooser.m_nRowPitch, 0);
}

TEST(GradientChooser, ChoosingACellTakesItsFirstVariant) {
    CGradientChooser chooser;
    TwoStops(chooser, kRed, kBlue);
    // 14 = 2 * 6 + 2, hence row 2 and column 2.
    chooser.ChooseStyleCell(14);
    EXPECT_EQ(chooser.m_nSelRow, 2);
    EXPECT_EQ(chooser.m_nSelColumn, 2);
    EXPECT_EQ(chooser.m_nKind, 13);
    EXPECT_EQ(chooser.m_strAngle, CString("180"));
    // The low word is zero: this variant sets parameter A to 43 and no flag.
    EXPECT_EQ(chooser.m_nParamA, 43 << 16);
    EXPECT_EQ(chooser.m_nParamB, 25);
    EXPECT_EQ(chooser.m_samples.size(), 126u) << "the samples follow the new style";
    EXPECT_EQ(chooser.m_samples[0].kind, 13);
}

TEST(GradientChooser, TheRepeatCountTakesOnlyOneToTen) {
    CGradientChooser chooser;
    EXPECT_FALSE(chooser.TakeRepeatText("0"));
    EXPECT_FALSE(chooser.TakeRepeatText("11"));
    EXPECT_FALSE(chooser.TakeRepeatText(""));
    // Refused text, the empty one included, leaves the count as it was.
    EXPECT_EQ(chooser.m_strRepeat, CString("1"));
    EXPECT_TRUE(chooser.TakeRepeatText("10"));
    EXPECT_EQ(chooser.m_strRepeat, CString("10"));
}

TEST(GradientChooser, TheDetailsDialogLearnsOfInnerStopsByThePagesRule) {
    GradientAttr two;
    GradientAttr three;
    three.stopCount = 3;
    CGradientChooser byCount;
    // By default the record decides: more than two stops means that there are inner ones.
    EXPECT_FALSE(byCount.InnerStopsFlag(two));
    EXPECT_TRUE(byCount.InnerStopsFlag(three));
    GradientChooserSettings settings;
    // Under this rule the chooser's own inner count decides and the record passed in is not
    // consulted: three stops give FALSE, and the two-stop record gives TRUE once m_nInner is 2.
    settings.innerStops = GradientChooserSettings::kInnerCountNotZero;
    CGradientChooser byInner(settings);
    EXPECT_FALSE(byInner.InnerStopsFlag(three)) << "no stop list known";
    byInner.m_nInner = 2;
    EXPECT_TRUE(byInner.InnerStopsFlag(two));
}

} // namespace
