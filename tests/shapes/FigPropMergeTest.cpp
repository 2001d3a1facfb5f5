// One figure sheet over several shape parts: which properties the parts agree on, which values
// the sheet starts from, and that only the decided values are written back.
#include "shapes/FigPropMerge.h"

#include "ShapeTestSupport.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using E = FigPropFlags;

// Fill and shadow fill both start as type 1, a plain colour, so figures agree on everything until
// a case changes something. A kind outside the named ones is accepted too.
std::unique_ptr<CVxFigParts> Figure(int kind) {
    auto fig = PartWithPoints<CVxFigParts>({0, 0}, {1000, 500});
    fig->m_kind = kind;
    fig->m_fill.type = 1;
    fig->m_shadowFill.type = 1;
    return fig;
}

// The first point is not repeated at the end; whether the triangle is closed rests on the flag
// alone.
std::unique_ptr<CVxPolyParts> Polygon(int closed) {
    auto poly = std::make_unique<CVxPolyParts>();
    const DPoint pts[3] = {{0, 0}, {100, 0}, {50, 80}};
    poly->SetPoints(pts, 3);
    poly->m_closed = closed;
    return poly;
}

std::unique_ptr<CVxBezierParts> Curve() {
    auto curve = std::make_unique<CVxBezierParts>();
    curve->AddPoint(0, 0);
    curve->AddPoint(100, 50);
    return curve;
}

// Stops are stored in the order given, without sorting, which the case of reordered stops relies
// on. The count is set to 0 first so that stops a new gradient may hold are not kept. There may be
// no more stops than the arrays have room for.
GradientAttr Stops(std::initializer_list<std::pair<int, COLORREF>> stops) {
    GradientAttr g;
    g.stopCount = 0;
    for (const auto& [position, colour] : stops) {
        g.positions[g.stopCount] = position;
        g.colours[g.stopCount] = colour;
        ++g.stopCount;
    }
    return g;
}

// What one Gather produced: the starting values, the kinds as a bit mask, and a copy of the flags
// that outlives the merge object.
struct Gathered {
    FigPropValues values;
    int kinds = 0;
    FigPropFlags flags;
};

// The merge works on plain pointers, so the caller must keep the parts alive during the call.
Gathered GatherOver(std::vector<CVxParts*> parts) {
    CFigPropMerge merge(nullptr, std::move(parts));
    Gathered g;
    g.kinds = merge.Gather(g.values);
    g.flags = merge.flags;
    return g;
}

} // namespace

TEST(FigPropMerge, FlagsAndValuesOfMixedSelections) {
    // make fills an empty list with parts and check sees only what was gathered from them.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::unique_ptr<CVxParts>>&)> make;
        std::function<void(const Gathered&)> check;
    };
    const Case cases[] = {
        {"two rectangles of one fill colour, widths differ",
         [](auto& parts) {
             // Widths of 5 and 6 with one colour: the width flag must drop while the fill flags
             // stay.
             for (int i = 0; i < 2; ++i) {
                 auto fig = Figure(CVxFigParts::kRectangle);
                 fig->m_fill.colour1 = RGB(10, 20, 30);
                 fig->m_line.width = 5.0 + i;
                 parts.push_back(std::move(fig));
             }
         },
         [](const Gathered& g) {
             EXPECT_EQ(g.kinds, kKindRectangle);
             EXPECT_FALSE(g.flags.Has(E::kLineWidth));
             EXPECT_TRUE(g.flags.Has(E::kFill));
             // The fill flags lie in a block that starts at kFill, so adding kFillColour reaches
             // the entry for the colour alone.
             EXPECT_TRUE(g.flags.Has(E::kFill + FigPropFlags::kFillColour));
             EXPECT_EQ(g.values.fill.colour1, RGB(10, 20, 30));
             EXPECT_EQ(g.flags.FillKindsMet(), FigPropFlags::kMetColour);
         }},
        {"a line and a closed polygon",
         [](auto& parts) {
             auto line = PartWithPoints<CVxLineParts>({0, 0}, {100, 0});
             line->m_arrow.ends = 2;
             parts.push_back(std::move(line));
             auto poly = Polygon(1);
             poly->m_fill.type = 1;
             poly->m_fill.colour1 = RGB(0, 200, 0);
             parts.push_back(std::move(poly));
         },
         [](const Gathered& g) {
             // The mask holds one bit for each kind that was met.
             EXPECT_EQ(g.kinds, kKindLine | kKindPolyline);
             // Each value comes from a part that has such a property: the line comes first but has
             // no fill to give.
             EXPECT_EQ(g.values.arrow.ends, 2) << "the line supplies the arrows";
             EXPECT_EQ(g.values.fill.colour1, RGB(0, 200, 0)) << "the polygon the fill";
             EXPECT_EQ(g.values.closed, 1);
         }},
        {"a fan and an arc",
         [](auto& parts) {
             parts.push_back(Figure(CVxFigParts::kFan));
             parts.push_back(Figure(CVxFigParts::kArc));
         },
         [](const Gathered& g) {
             EXPECT_EQ(g.kinds, kKindFan | kKindArc);
             // Two different sector kinds cannot be shown as one, and -1 stands for undecided.
             EXPECT_EQ(g.values.sectorKind, -1);
         }},
        {"two gradients with the same stops in another order",
         [](auto& parts) {
             for (int i = 0; i < 2; ++i) {
                 auto fig = Figure(CVxFigParts::kEllipse);
                 fig->m_fill.type = 3;
                 // The second figure lists the stop at 40 first and the one at 0 last, so
                 // comparing the arrays entry by entry would wrongly find a difference.
                 fig->m_fill.gradient =
                     i == 0 ? Stops({{0, RGB(255, 0, 0)}, {40, RGB(0, 255, 0)}, {100, 0}})
                            : Stops({{40, RGB(0, 255, 0)}, {100, 0}, {0, RGB(255, 0, 0)}});
                 parts.push_back(std::move(fig));
             }
         },
         [](const Gathered& g) {
             EXPECT_TRUE(g.flags.Has(E::kFill + FigPropFlags::kFillStops));
             // The start colour is looked up by position, not taken from the first entry.
             EXPECT_EQ(g.values.fill.colour1, RGB(255, 0, 0)) << "the stop at 0";
             EXPECT_EQ(g.flags.FillKindsMet(), FigPropFlags::kMetGradient);
         }},
        {"a line without a line and a red line",
         [](auto& parts) {
             auto none = PartWithPoints<CVxLineParts>({0, 0}, {100, 0});
             // Style 0 draws no line, so the blue set next must neither be compared with the red
             // nor supplied as the value, though this part comes first.
             none->m_line.style = 0;
             none->m_line.colour = RGB(0, 0, 255);
             parts.push_back(std::move(none));
             auto red = PartWithPoints<CVxLineParts>({0, 0}, {100, 0});
             red->m_line.colour = RGB(255, 0, 0);
             parts.push_back(std::move(red));
         },
         [](const Gathered& g) {
             EXPECT_TRUE(g.flags.Has(E::kLineColour));
             EXPECT_EQ(g.values.line.colour, RGB(255, 0, 0));
             // The styles themselves still differ.
             EXPECT_FALSE(g.flags.Has(E::kLineStyle));
         }},
        {"a locked part neither gives nor is compared",
         [](auto& parts) {
             // The locked figure comes first and differs in both kind and width, so any use of it
             // would show as a rectangle bit, as 99 or as a lost width flag.
             auto locked = Figure(CVxFigParts::kRectangle);
             locked->m_line.width = 99.0;
             locked->SetLocked(1);
             parts.push_back(std::move(locked));
             auto open = Figure(CVxFigParts::kRoundRect);
             open->m_line.width = 3.0;
             parts.push_back(std::move(open));
             parts.push_back(Figure(CVxFigParts::kRoundRect));
             // The list holds base pointers; the cast is valid because Figure has just made this
             // part.
             static_cast<CVxFigParts&>(*parts.back()).m_line.width = 3.0;
         },
         [](const Gathered& g) {
             EXPECT_EQ(g.kinds, kKindRoundRect);
             EXPECT_EQ(g.values.line.width, 3.0);
             EXPECT_TRUE(g.flags.Has(E::kLineWidth));
         }},
        {"shadows that differ in blur only",
         [](auto& parts) {
             for (int i = 0; i < 2; ++i) {
                 auto fig = Figure(CVxFigParts::kRectangle);
                 fig->m_shadow = 1;
                 // Blur is 0 for the first and 4 for the second; all else about the shadows is
                 // equal.
                 fig->m_shadowSoft = 4 * i;
                 parts.push_back(std::move(fig));
             }
             parts.push_back(Curve()); // a curve keeps no shadow and is not compared
         },
         [](const Gathered& g) {
             EXPECT_TRUE(g.flags.Has(E::kShadowOn));
             EXPECT_TRUE(g.flags.Has(E::kShadowOffsets));
             EXPECT_FALSE(g.flags.Has(E::kShadowBlur));
             EXPECT_EQ(g.values.shadowOn, 1);
             // This entry is a mask of the fill kinds met in the shadows, so it is compared as a
             // number. Both shadow fills are of type 1, which leaves the colour bit alone.
             EXPECT_EQ(g.flags.entry[E::kShadowKindsMet], FigPropFlags::kMetColour);
         }},
        {"nothing shape-like", [](auto& parts) { parts.push_back(Figure(7)); },
         [](const Gathered& g) {
             // Kind 7 matches none of the kinds the sheet knows, so no bit is set and the sector
             // kind stays undecided.
             EXPECT_EQ(g.kinds, 0);
             EXPECT_EQ(g.values.sectorKind, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owns the parts until the check is done; the list passed on holds only borrowed pointers.
        std::vector<std::unique_ptr<CVxParts>> owned;
        c.make(owned);
        std::vector<CVxParts*> parts;
        for (auto& p : owned) {
            parts.push_back(p.get());
        }
        c.check(GatherOver(parts));
    }
}

// The fan and the arc differ in width, blur and shadow offset, so those start undecided and must
// survive Apply, while the values on which they agree are overwritten in both.
TEST(FigPropMerge, ApplyWritesOnlyDecidedValues) {
    auto fan = Figure(CVxFigParts::kFan);
    auto arc = Figure(CVxFigParts::kArc);
    auto locked = Figure(CVxFigParts::kRectangle);
    locked->SetLocked(1);
    fan->m_line.width = 4.0;
    arc->m_line.width = 8.0;
    fan->m_shadowSoft = 8;
    arc->m_shadowSoft = 16;
    fan->m_shadowX = 20;
    arc->m_shadowX = 30;
    CFigPropMerge merge(nullptr, {fan.get(), arc.get(), locked.get()});
    FigPropValues values;
    merge.Gather(values);
    ASSERT_EQ(values.sectorKind, -1);
    // The line colour is left alone in both parts above, so it is decided and the new one is
    // written. The widths of 4 and 8 are not.
    values.line.colour = RGB(1, 2, 3);
    values.blur = -1; // the shadow page's undecided blur
    values.shadowOn = 1;
    values.shadowFill.colour1 = RGB(9, 9, 9);
    ASSERT_TRUE(merge.Apply(values));
    for (CVxFigParts* part : {fan.get(), arc.get()}) {
        EXPECT_EQ(part->m_line.colour, RGB(1, 2, 3));
        EXPECT_EQ(part->m_shadow, 1);
        EXPECT_EQ(part->m_shadowFill.colour1, RGB(9, 9, 9));
    }
    EXPECT_EQ(fan->m_kind, CVxFigParts::kFan) << "an undecided sector kind keeps both";
    EXPECT_EQ(arc->m_kind, CVxFigParts::kArc);
    EXPECT_EQ(fan->m_line.width, 4.0);
    EXPECT_EQ(arc->m_line.width, 8.0);
    EXPECT_EQ(fan->m_shadowSoft, 8) << "differing blurs stay";
    EXPECT_EQ(arc->m_shadowSoft, 16);
    EXPECT_EQ(fan->m_shadowX, 20) << "differing offsets stay";
    EXPECT_EQ(arc->m_shadowX, 30);
    EXPECT_NE(locked->m_line.colour, RGB(1, 2, 3)) << "a locked part takes nothing";

    // A decided blur but flagged -1 is never written either.
    merge.flags.entry[E::kShadowBlur] = 1;
    // Flag and value both guard the blur: the flag is now on, but the value is still -1, so the
    // fan keeps 8.
    merge.Apply(values);
    EXPECT_EQ(fan->m_shadowSoft, 8);
}

// Gather does report the curve as a kind of its own, yet Apply passes over the shadow values for
// it.
TEST(FigPropMerge, CurvesKeepNoShadow) {
    auto curve = Curve();
    CFigPropMerge merge(nullptr, {curve.get()});
    FigPropValues values;
    EXPECT_EQ(merge.Gather(values), kKindCurve);
    values.shadowOn = 1;
    values.shadowX = 30;
    merge.Apply(values);
    EXPECT_EQ(curve->m_shadow, 0);
    // 10 is the offset the curve was created with; a write would have left 30.
    EXPECT_EQ(curve->m_shadowX, 10);
}

// A picture has one owner. The first part that can be filled takes the item handed to Apply and
// the others get items of their own, so no two parts ever delete the same one.
TEST(FigPropMerge, AFillPictureGivesEveryPartItsOwnReference) {
    auto a = Figure(CVxFigParts::kRectangle);
    auto b = Figure(CVxFigParts::kEllipse);
    auto poly = Polygon(1);
    auto line = PartWithPoints<CVxLineParts>({0, 0}, {10, 0});
    auto picture = std::make_unique<CVxImageItem>();
    HGLOBAL dib = dibtest::Make24(2, 2, std::vector<COLORREF>(4, RGB(200, 0, 0)));
    ASSERT_TRUE(picture->AttachDib(dib));
    CFigPropMerge merge(nullptr, {a.get(), b.get(), poly.get(), line.get()});
    FigPropValues values;
    merge.Gather(values);
    values.fill.type = 4;
    // The four parts need not agree on their fill, so the flag is set by hand, as if the user had
    // decided it; an undecided fill would not be written.
    merge.flags.entry[E::kFill] = 1;
    ASSERT_TRUE(merge.Apply(values, picture.get()));
    // The pointer is given up only after Apply, since the rectangle now owns the item and keeping
    // both owners would free it twice.
    CVxImageItem* item = picture.release(); // the first part took it
    EXPECT_EQ(a->GetFillImage(), item);
    ASSERT_NE(b->GetFillImage(), nullptr);
    ASSERT_NE(poly->GetFillImage(), nullptr);
    EXPECT_NE(b->GetFillImage(), item);
    EXPECT_NE(poly->GetFillImage(), b->GetFillImage());
    EXPECT_EQ(b->m_fill.type, 4);
    EXPECT_EQ(poly->m_fill.type, 4);

    // Without a picture a part that has none keeps the fill it had.
    auto plain = Figure(CVxFigParts::kRectangle);
    // Type 4 is asked for with no picture given, and this figure has none to fall back on, so it
    // stays at type 1.
    CFigPropMerge second(nullptr, {plain.get()});
    second.Gather(values);
    values.fill.type = 4;
    second.Apply(values);
    EXPECT_EQ(plain->m_fill.type, 1);

    // Leaving the picture kind lets go of the picture.
    values.fill.type = 1;
    // Gather is not called here, so Apply works with the flags as the constructor left them, and
    // those let the fill through.
    CFigPropMerge third(nullptr, {b.get()});
    third.Apply(values);
    EXPECT_EQ(b->GetFillImage(), nullptr);
}

TEST(FigPropMerge, TheFillRuleKeepsUndecidedEndsOfAGradient) {
    FillAttr part;
    part.type = 3;
    part.gradient = Stops({{0, RGB(1, 1, 1)}, {100, RGB(2, 2, 2)}});
    // A copy, so the two fills differ only in what is changed below.
    FillAttr next = part;
    next.gradient = Stops({{0, RGB(5, 5, 5)}, {100, RGB(6, 6, 6)}});
    // The end colour now has two candidates, 7,7,7 here and 6,6,6 in the stop at 100. The checks
    // show that this one wins.
    next.colour2 = RGB(7, 7, 7);
    next.gradient.parameterA = 33;
    FigPropFlags flags;
    flags.Reset();
    // After Reset the other entries count as decided, as the end colour and the parameter being
    // written show. Only the start colour is withdrawn.
    flags.entry[E::kFill + FigPropFlags::kFillColour] = 0;
    ApplyFillRule(part, next, flags, E::kFill);
    EXPECT_EQ(part.gradient.colours[0], RGB(1, 1, 1)) << "the start colour was undecided";
    EXPECT_EQ(part.gradient.colours[1], RGB(7, 7, 7)) << "the end takes the pattern colour";
    EXPECT_EQ(part.gradient.parameterA, 33);
}
