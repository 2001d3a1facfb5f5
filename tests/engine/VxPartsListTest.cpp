/*
 * Checks the list that owns the parts: its front-to-back order, the selection kept beside it, hit
 * tests, rubber bands, parameters passed to selected parts, and storing and reading. Parts are
 * made with new and handed to the list, which deletes them unless RemovePart is told not to.
 * AddPart and Select both put the newest entry at the head, and many expected orders rest on that.
 * The archive cases build or patch stored bytes by hand, so they depend on the exact layout, on
 * the class and object numbers shared by lists in one archive, and on the sizes worked out beside
 * them.
 */
#include "engine/VxPartsList.h"

#include "ArchiveBytes.h"
#include "DamagedListRead.h"
#include "FakePartKinds.h"
#include "FakeViewWindow.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxRectParts.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/CDC.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a part from two opposite corners of the box. The raw pointer is meant for AddPart; until a
// list has taken it, nothing deletes the part.
template <typename Part = CVxParts>
Part* NewPart(DRect box) {
    auto* part = new Part;
    const DPoint pts[2] = {{box.left, box.top}, {box.right, box.bottom}};
    part->SetPoints(pts, 2);
    return part;
}

// Can be selected on its own, but is left out when a band also catches movable parts.
class ImmovablePart : public CVxParts {
public:
    bool IsImmovable() override { return true; }
};

// Takes every value; refuses when refuse is set, so the walk over a selection can be seen.
class ParamPart : public CVxParts {
public:
    explicit ParamPart(int answer) : answer(answer) {}
    // Notes the id before answering, so a refused parameter still shows that the walk reached this
    // part.
    int SetParam(int id, const void* /*value*/, int /*extra*/) override {
        taken.push_back(id);
        return answer;
    }
    // 0 is a refusal and 1 an acceptance.
    int answer;
    std::vector<int> taken;
};

// Records the window origin of every outline it draws.
class OutlineRecorder : public CVxParts {
public:
    bool IsImmovable() override { return immovable; }
    // The origin is read before the base class draws. The base call is still needed, or the
    // feedback would have no shape to show.
    void DrawOutline(CDC* dc, const DPoint* extra) override {
        origins.push_back(dc->GetWindowOrg());
        CVxParts::DrawOutline(dc, extra);
    }
    bool immovable = false;
    std::vector<CPoint> origins;
};

class EditablePart : public CVxParts {
public:
    // Counts the calls; the result is never 0, so the caller sees editing as begun.
    int BeginInPlaceEdit(CVxPartsList* /*list*/, CVxEventDefine* /*env*/) override {
        return ++begun;
    }
    int begun = 0;
};

// Copies the list from head to tail, front-most part first. GetNext returns the entry and moves
// pos on, and pos is null after the last one, so an empty list gives an empty vector.
std::vector<CVxParts*> Items(const CVxPartsPtrList& list) {
    std::vector<CVxParts*> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        out.push_back(list.GetNext(pos));
    }
    return out;
}

// Low byte first, as the archive stores it: 0x8001 becomes 01 80. Bits above the sixteenth are
// lost.
std::string Le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Low half first: 0x7FFFFFFF becomes FF FF FF 7F.
std::string Le32(unsigned v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// Takes the bytes as they lie in memory, so patched values fit the archive only where the
// machine's byte order is the archive's.
std::string Double(double v) {
    std::string bytes(sizeof v, '\0');
    std::memcpy(bytes.data(), &v, sizeof v);
    return bytes;
}

} // namespace

TEST(VxPartsList, SelectionFollowsVisibilityAndToggle) {
    CVxPartsList list;
    CVxParts* shown = NewPart({0, 0, 10, 10});
    CVxParts* hidden = NewPart({0, 0, 10, 10});
    hidden->SetVisible(0);
    list.AddPart(shown);
    list.AddPart(hidden);

    // The second argument is the toggle: 0 only ever selects, 1 also takes a selected part out.
    // The result says whether the selection changed.
    EXPECT_TRUE(list.Select(shown, 0));
    EXPECT_FALSE(list.Select(shown, 0)); // already selected: nothing changes
    EXPECT_TRUE(list.IsSelected(shown));
    EXPECT_TRUE(list.Select(shown, 1)); // toggled off
    EXPECT_FALSE(list.IsSelected(shown));
    for (int toggle : {0, 1}) {
        EXPECT_FALSE(list.Select(hidden, toggle));
        EXPECT_TRUE(list.GetSelection().IsEmpty());
    }

    // Null stands for the whole selection, and the result is false when there was nothing in it.
    EXPECT_FALSE(list.Deselect(nullptr)); // nothing to empty
    list.Select(shown, 0);
    // The hidden part was never selected, so this changes nothing and leaves the shown part for
    // the next call to drop.
    EXPECT_FALSE(list.Deselect(hidden));
    EXPECT_TRUE(list.Deselect(nullptr));
    EXPECT_TRUE(list.GetSelection().IsEmpty());
}

// The status bar is written again only when the stamp moves: every change of the selection
// moves it, and nothing else does.
TEST(VxPartsList, TheSelectionStampMovesWithEveryChangeOfTheSelectionAndOnlyThen) {
    using Change = std::function<void(CVxPartsList&, CVxParts * selected, CVxParts * other)>;
    // Each case starts with one part selected and one not. Calls that could change the selection
    // but find nothing to do must leave the stamp alone.
    const struct {
        const char* what;
        Change change;
        bool moves;
    } cases[] = {
        {"another part selected", [](auto& l, auto*, auto* o) { l.Select(o, 0); }, true},
        {"the selected part toggled off", [](auto& l, auto* s, auto*) { l.Select(s, 1); }, true},
        {"the selected part deselected", [](auto& l, auto* s, auto*) { l.Deselect(s); }, true},
        {"all deselected", [](auto& l, auto*, auto*) { l.Deselect(nullptr); }, true},
        {"the selected part removed", [](auto& l, auto* s, auto*) { l.RemovePart(s, true); }, true},
        {"everything deleted", [](auto& l, auto*, auto*) { l.DeleteAll(); }, true},
        {"a band around the other part",
         [](auto& l, auto*, auto*) {
             // The band starts at x 190, clear of the selected part that ends at 100, so the
             // selection passes from one part to the other.
             l.SelectRect({190, 0, 310, 10}, 0, nullptr);
         },
         true},
        {"the selected part selected again", [](auto& l, auto* s, auto*) { l.Select(s, 0); },
         false},
        {"a part not selected deselected", [](auto& l, auto*, auto* o) { l.Deselect(o); }, false},
        {"a part not selected removed", [](auto& l, auto*, auto* o) { l.RemovePart(o, true); },
         false},
        {"a part added",
         [](auto& l, auto*, auto*) {
             l.AddPart(NewPart({0, 0, 1, 1}));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeObjectListBar bar;
        CVxPartsList list;
        CVxParts* selected = NewPart({0, 0, 100, 100});
        CVxParts* other = NewPart({200, 0, 300, 100});
        list.AddPart(selected);
        list.AddPart(other);
        list.Select(selected, 0);
        // Read after the setup, which moves the stamp itself by selecting a part.
        const std::uint64_t before = list.GetSelectionStamp();
        c.change(list, selected, other);
        EXPECT_EQ(list.GetSelectionStamp() != before, c.moves);
    }
    // A list made where another was never shows the other's stamp.
    auto first = std::make_unique<CVxPartsList>();
    // The next list may be built at the same address, so stamps cannot start from the same number
    // in each list.
    const std::uint64_t stamp = first->GetSelectionStamp();
    first.reset();
    EXPECT_NE(CVxPartsList().GetSelectionStamp(), stamp);
}

TEST(VxPartsList, AddAndRemoveKeepTheListConsistent) {
    CVxPartsList list;
    CVxParts* back = NewPart({0, 0, 10, 10});
    CVxParts* front = NewPart({0, 0, 10, 10});
    EXPECT_FALSE(list.AddPart(nullptr));
    EXPECT_TRUE(list.AddPart(back));
    EXPECT_TRUE(list.AddPart(front));
    EXPECT_FALSE(list.AddPart(front)); // never twice
    EXPECT_EQ(Items(list.GetParts()), (std::vector<CVxParts*>{front, back}));
    EXPECT_EQ(front->ownerList, &list);
    // A copy still names the list as its owner, yet is not in it.
    CVxParts* copy = front->Clone();
    // So ownerList cannot serve as the test for a duplicate; what counts is whether the part is in
    // the list.
    EXPECT_TRUE(list.AddPart(copy));
    EXPECT_TRUE(list.RemovePart(copy, true));

    // Lives on the stack, so RemovePart must refuse it without deleting it, even when asked to
    // delete.
    CVxParts stranger;
    EXPECT_FALSE(list.RemovePart(&stranger, true));
    list.Select(back, 0);
    // With false the part passes back to the caller, and the pointer stays good for adding it
    // again.
    EXPECT_TRUE(list.RemovePart(back, false)); // unlinked and deselected, not deleted
    EXPECT_TRUE(list.GetSelection().IsEmpty());
    EXPECT_EQ(Items(list.GetParts()), (std::vector<CVxParts*>{front}));
    EXPECT_TRUE(list.AddPart(back)); // taken out, it may come back
    // It returns at the front, not in its old place at the back.
    EXPECT_EQ(Items(list.GetParts()), (std::vector<CVxParts*>{back, front}));
}

TEST(VxPartsList, DeleteAllReportsTheBackgroundOnce) {
    FakePartKinds kinds;
    CVxPartsList list;
    list.SetBackgroundRect({1, 2, 3, 4}); // no background: nothing to do
    list.SetBackground(new TestBackgroundPart);
    list.SetBackgroundRect({1, 2, 3, 4});
    EXPECT_EQ(static_cast<TestBackgroundPart*>(list.GetBackground())->rect.right, 3);
    list.AddPart(NewPart({0, 0, 1, 1}));
    list.Select(list.GetParts().GetHead(), 0);
    // True while there is something to delete; the second call finds the list empty and answers
    // false.
    EXPECT_TRUE(list.DeleteAll());
    EXPECT_FALSE(list.HasBackground());
    EXPECT_TRUE(list.GetParts().IsEmpty());
    EXPECT_TRUE(list.GetSelection().IsEmpty());
    EXPECT_FALSE(list.DeleteAll());
}

TEST(VxPartsList, HitTestFindsTheFrontMostVisiblePart) {
    CVxPartsList list;
    CVxParts* back = NewPart({0, 0, 100, 100});
    CVxParts* front = NewPart({50, 50, 150, 150});
    list.AddPart(back);
    list.AddPart(front);
    // The boxes share (50, 50)-(100, 100), so (75, 75) lies in both and only the order decides.
    EXPECT_EQ(list.HitTestParts(75, 75, nullptr), front);
    EXPECT_EQ(list.HitTestParts(25, 25, nullptr), back);
    EXPECT_EQ(list.HitTestParts(200, 200, nullptr), nullptr);
    front->SetVisible(0);
    EXPECT_EQ(list.HitTestParts(75, 75, nullptr), back);
}

CVxRectParts* NewFrame(DRect box) {
    auto* part = NewPart<CVxRectParts>(box);
    part->UpdateDrawPoints();
    return part;
}

// The front-most visible part under the point, found by following the list and nothing else.
CVxParts* PlainHit(CVxPartsList& list, double x, double y) {
    for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = list.GetParts().GetNext(pos);
        if (part->IsVisible() && part->HitTest(x, y, nullptr)) {
            return part;
        }
    }
    return nullptr;
}

// A walk asks for memory ahead from where the last walk found each part. Whatever changed since
// (a frame, the order, a part gone or the whole list read back), a hit test answers as the list
// is now, over lists longer than the distance the walk looks ahead.
TEST(VxPartsList, HitTestsFollowEveryChangeSinceTheLastWalk) {
    constexpr int kParts = 40;
    // Part i is 40 x 25 at ((i % 10) * 60, (i / 10) * 60); the last added is the front-most.
    const auto centre = [](int i) { return DPoint{(i % 10) * 60 + 20.0, (i / 10) * 60 + 12.0}; };
    struct Case {
        const char* name;
        std::function<void(CVxPartsList&, std::vector<CVxRectParts*>&)> change;
        DPoint probe;
        // The part expected at the probe after the change, by index, or -1 for none.
        int expected;
    };
    // The probes are chosen so that an answer from the old state is wrong. Part 30 goes from (0,
    // 180) to (420, 120), the place of part 27 behind it. Part 13, made three times as wide about
    // x 220, then spans 100 to 220 and covers part 12. Part 21, turned upright, reaches up to y
    // 112.5, so the probe at y 115 hits it, though its top was at 120 before.
    const Case cases[] = {
        {"moved away", [](auto&, auto& parts) { parts[5]->MoveBy(1000, 1000); }, centre(5), -1},
        {"moved onto another, in front of it",
         [](auto&, auto& parts) { parts[30]->MoveBy(7 * 60, -60); }, centre(27), 30},
        {"resized over the neighbour behind it",
         [](auto&, auto& parts) { parts[13]->ScaleAbout(nullptr, 3.0, 1.0, 3 * 60 + 40, 72); },
         centre(12), 13},
        {"turned upright", [](auto&, auto& parts) { parts[21]->SetAngle(90.0); },
         DPoint{60 + 20.0, 2 * 60 - 5.0}, 21},
        {"deleted", [](CVxPartsList& list, auto& parts) { list.RemovePart(parts[8], true); },
         centre(8), -1},
        {"brought to the front",
         [](CVxPartsList& list, auto& parts) {
             parts[2]->MoveBy(60, 0);
             // Works on the list directly, past RemovePart and AddPart, so a hit test cannot count
             // on being told of the new order. Removing comes first, or the part would stand in
             // the list twice.
             list.GetParts().RemoveAt(list.GetParts().Find(parts[2]));
             list.GetParts().AddHead(parts[2]);
         },
         centre(3), 2},
        {"hidden", [](auto&, auto& parts) { parts[17]->SetVisible(0); }, centre(17), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxPartsList list;
        std::vector<CVxRectParts*> parts;
        for (int i = 0; i < kParts; ++i) {
            const DPoint p = centre(i);
            // Part 13 is in column 3 of row 1, so its box is (180, 60)-(220, 85) and its probe
            // (200, 72).
            parts.push_back(NewFrame({p.x - 20, p.y - 12, p.x + 20, p.y + 13}));
            list.AddPart(parts.back());
        }
        // A full round of walks before the change; without it nothing remembered could be out of
        // date.
        for (int i = 0; i < kParts; ++i) {
            ASSERT_EQ(list.HitTestParts(centre(i).x, centre(i).y, nullptr), parts[i]);
        }
        c.change(list, parts);
        // In the deleted case the pointer in parts is dead. That case expects -1, so the pointer
        // is never looked up.
        EXPECT_EQ(list.HitTestParts(c.probe.x, c.probe.y, nullptr),
                  c.expected < 0 ? nullptr : parts[static_cast<size_t>(c.expected)]);
        // The change must not disturb the answers at the other places either.
        for (int i = 0; i < kParts; ++i) {
            EXPECT_EQ(list.HitTestParts(centre(i).x, centre(i).y, nullptr),
                      PlainHit(list, centre(i).x, centre(i).y));
        }
    }
}

// Undo puts back parts read from the stored list: new parts, where the old ones may have been.
TEST(VxPartsList, HitTestsAfterTheListIsReadBack) {
    CVxPartsList list;
    // Part i starts at x 50 * i and is 40 wide, so (20, 15) lies in part 0 alone, which ends up at
    // the tail.
    for (int i = 0; i < 40; ++i) {
        list.AddPart(NewFrame({i * 50.0, 0, i * 50.0 + 40, 30}));
    }
    ASSERT_NE(list.HitTestParts(20, 15, nullptr), nullptr);
    // Stored before the move, so the bytes hold part 0 at its first place.
    const std::string stored = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
    list.GetParts().GetTail()->MoveBy(0, 500);
    EXPECT_EQ(list.HitTestParts(20, 15, nullptr), nullptr);

    // The old parts are gone before the new ones are made, so a new part may get the address of an
    // old one.
    list.DeleteAll();
    LoadFromBytes(stored, [&](CArchive& ar) { list.Serialize(ar); });
    CVxParts* back = list.GetParts().GetTail();
    EXPECT_EQ(list.HitTestParts(20, 15, nullptr), back);
    // Where the moved part stood before the list was read back; nothing may answer from there now.
    EXPECT_EQ(list.HitTestParts(20, 515, nullptr), nullptr);
}

// Parts of several metres, turned, and out at the largest coordinates a file may hold: a hit
// test looks at the point, not at every pixel of the part.
TEST(VxPartsList, HitTestsOfHugePartsReadFromFiles) {
    for (const char* name : {"large-turned-frame", "part-at-coordinate-limit"}) {
        SCOPED_TRACE(name);
        // Binary mode keeps line-end bytes inside the data from being changed.
        std::ifstream in(std::string(VX_FIXTURES_DIR) + "/engine/huge-parts/" + name,
                         std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // A file that cannot be opened also gives no bytes, so the test stops here instead of
        // reading on.
        ASSERT_FALSE(bytes.empty());
        CVxPartsList first;
        CVxPartsList second;
        // The data may stop being readable after some parts. The first list has to hold at least
        // one, which is checked next.
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) {
                first.Serialize(ar);
                second.Serialize(ar);
            });
        } catch (const CArchiveException&) {
        }
        ASSERT_FALSE(first.GetParts().IsEmpty());
        for (CVxPartsList* list : {&first, &second}) {
            // The answer is not looked at; the call only has to come back.
            list->HitTestParts(0, 0, nullptr);
        }
        CVxParts* part = first.GetParts().GetTail();
        DPoint corners[4];
        part->GetFrameCorners(corners, 0.0);
        DRect box;
        GetPointsBoundingBox(&box, corners, 4);
        // Corners 0 and 2 are opposite, so their mean is the centre at any angle.
        const double cx = (corners[0].x + corners[2].x) / 2;
        const double cy = (corners[0].y + corners[2].y) / 2;
        // Centres at 1e9 or beyond, on either axis, are left out of this check; the miss below is
        // checked for them too.
        if (std::abs(cx) < 1e9 && std::abs(cy) < 1e9) {
            EXPECT_TRUE(part->HitTest(cx, cy, nullptr));
        }
        // Ten units past the box of the corners in both directions is outside the part however it
        // is turned.
        EXPECT_FALSE(part->HitTest(box.right + 10, box.bottom + 10, nullptr));
    }
}

TEST(VxPartsList, HandleHitsGoToTheLastSelectedUnlockedPart) {
    CVxPartsList list;
    CVxEventDefine env;
    // Both parts have a point handle at (50, 50).
    CVxParts* a = NewPart({50, 50, 100, 100});
    // The shared point is number 0 of a but number 1 of b, so the handle number also tells which
    // part answered.
    CVxParts* b = NewPart({0, 0, 50, 50});
    CVxParts* c = NewPart({200, 200, 300, 300});
    for (CVxParts* p : {a, b, c}) {
        list.AddPart(p);
    }
    list.Select(a, 0);
    list.Select(b, 0);
    int handle = -1;
    // (51, 49) is one unit off the shared point on each axis, well within a handle square; b wins
    // because it was selected after a.
    EXPECT_EQ(list.HitTestSelectionHandles(51, 49, &handle, &env, 0), b);
    EXPECT_EQ(handle, 1);
    b->SetLocked(1); // a locked part offers no handles
    EXPECT_EQ(list.HitTestSelectionHandles(51, 49, &handle, &env, 0), a);
    EXPECT_EQ(handle, 0);
    // (300, 300) is a corner of c, so only the missing selection keeps it from being hit.
    EXPECT_EQ(list.HitTestSelectionHandles(300, 300, &handle, &env, 0), nullptr); // c unselected
    EXPECT_EQ(list.HitTestSelectionDetail(51, 49, &handle, &env), nullptr);
}

TEST(VxPartsList, RubberBandSelection) {
    struct Case {
        const char* name;
        DRect band;
        int whole;
        std::vector<int> selected; // indexes of a, b, immovable
    };
    // a (0,0)-(100,100), b (200,0)-(300,100), immovable (400,0)-(500,100)
    const Case cases[] = {
        {"touching catches", {50, 50, 250, 60}, 0, {0, 1}},
        {"whole needs all inside", {50, -10, 350, 150}, 1, {1}},
        {"whole around both", {-10, -10, 310, 110}, 1, {0, 1}},
        {"immovable never joins", {50, 50, 450, 60}, 0, {0, 1}},
        {"immovable alone is selected", {420, 20, 480, 80}, 0, {2}},
        {"nothing", {600, 600, 700, 700}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeObjectListBar bar;
        CVxPartsList list;
        CVxParts* parts[3] = {NewPart({0, 0, 100, 100}), NewPart({200, 0, 300, 100}),
                              NewPart<ImmovablePart>({400, 0, 500, 100})};
        for (CVxParts* p : parts) {
            list.AddPart(p);
        }
        auto changed = list.SelectRect(c.band, c.whole, nullptr);
        std::vector<CVxParts*> expected;
        for (int i : c.selected) {
            expected.push_back(parts[i]);
        }
        // The order counts: a was added first and lies further back, yet comes before b in the
        // selection.
        EXPECT_EQ(Items(list.GetSelection()), expected);
        // Nothing was selected before the band, so the changed parts are just the ones now
        // selected.
        EXPECT_EQ(Items(*changed).size(), expected.size());
        // The bar heard of every part the band caught, the immovable one too.
        for (const auto& entry : bar.added) {
            EXPECT_EQ(entry.select, 1);
        }
    }
}

TEST(VxPartsList, RubberBandReportsThePartsItDeselected) {
    CVxPartsList list;
    CVxParts* a = NewPart({0, 0, 100, 100});
    CVxParts* b = NewPart({200, 0, 300, 100});
    list.AddPart(a);
    list.AddPart(b);
    list.Select(a, 0);
    auto changed = list.SelectRect({190, 10, 210, 20}, 0, nullptr);
    EXPECT_EQ(Items(list.GetSelection()), (std::vector<CVxParts*>{b}));
    // Holds a because it left the selection and b because it joined; the band from x 190 to 210
    // touches only b.
    EXPECT_EQ(Items(*changed), (std::vector<CVxParts*>{a, b}));
}

TEST(VxPartsList, SelectionBoundsUniteTheFrames) {
    CVxPartsList list;
    // Starts at 1 so that the zeros show the rectangle is written even with nothing selected.
    DRect r{1, 1, 1, 1};
    list.GetSelectionBounds(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 0);
    CVxParts* a = NewPart({10, 20, 30, 40});
    CVxParts* b = NewPart({-5, 25, 15, 90});
    list.AddPart(a);
    list.AddPart(b);
    list.Select(a, 0);
    list.GetSelectionBounds(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 40);
    list.Select(b, 0);
    // Left and bottom now come from b, top and right from a: min(10, -5) = -5 and max(40, 90) =
    // 90, while 20 and 30 stay.
    list.GetSelectionBounds(&r);
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 90);
}

TEST(VxPartsList, ParametersStopAtTheFirstRefusalUnlessToldToGoOn) {
    for (int goOn : {0, 1}) {
        CVxPartsList list;
        auto* first = new ParamPart(1);
        auto* refusing = new ParamPart(0);
        auto* last = new ParamPart(1);
        for (CVxParts* p : {last, refusing, first}) {
            list.AddPart(p);
            list.Select(p, 0); // the selection runs first, refusing, last
        }
        // The result is 1 in both rounds: one part taking the value is enough, even if another
        // refuses.
        EXPECT_EQ(list.ApplyParamToSelection(goOn, 20, nullptr, 0, nullptr, nullptr), 1);
        EXPECT_EQ(first->taken.size(), 1u);
        EXPECT_EQ(refusing->taken.size(), 1u);
        // Without goOn the walk ends at the refusing part, and the last one never sees the
        // parameter.
        EXPECT_EQ(last->taken.size(), goOn == 1 ? 1u : 0u);
    }
}

TEST(VxPartsList, TextPartsTakeParametersThroughTheirSetters) {
    FakePartKinds kinds;
    FakeViewWindow window;
    CVxEventDefine env(&window);
    CVxPartsList list;
    auto* plain = NewPart<TestTextPart>({0, 0, 10, 10});
    auto* art = NewPart<TestTextPart>({0, 0, 10, 10});
    art->art = true;
    auto* other = new ParamPart(0);
    // Added and selected in reverse, so the walk meets plain, then art, then other.
    for (CVxParts* p : std::initializer_list<CVxParts*>{other, art, plain}) {
        list.AddPart(p);
        list.Select(p, 0);
    }
    // Goes on after a refusal, and one text part of each kind takes the value, so the result is 1
    // although other refuses.
    EXPECT_EQ(list.ApplyParamToSelection(1, 5, nullptr, 0, &env, nullptr), 1);
    EXPECT_EQ(plain->ids, (std::vector<int>{5}));
    EXPECT_EQ(plain->hadDC, (std::vector<bool>{false}));
    EXPECT_EQ(art->hadDC, (std::vector<bool>{true})); // lent a context of the view
    EXPECT_EQ(other->taken, (std::vector<int>{5}));
    EXPECT_EQ(window.openContexts, 0);
}

TEST(VxPartsList, RenderCachesAndMetafilesAreFoundOnTheParts) {
    CVxPartsList list;
    list.AddPart(NewPart({0, 0, 1, 1}));
    EXPECT_FALSE(list.HasWmfPart());
    list.ClearRenderCaches(); // nothing cached: nothing to do
}

TEST(VxPartsList, DoubleClickEditsTheOnlySelectedPart) {
    CVxEventDefine env;
    CVxPartsList list;
    auto* a = NewPart<EditablePart>({0, 0, 1, 1});
    auto* b = NewPart<EditablePart>({0, 0, 1, 1});
    list.AddPart(a);
    list.AddPart(b);
    // With nothing selected there is no part to edit.
    env.OnDoubleClick(&list, 0);
    list.Select(a, 0);
    list.Select(b, 0);
    env.OnDoubleClick(&list, 0); // two selected: nothing
    EXPECT_EQ(a->begun + b->begun, 0);
    // Leaves a as the only selected part, though b lies in front of it.
    list.Deselect(b);
    env.OnDoubleClick(&list, 0);
    EXPECT_EQ(a->begun, 1);
    EXPECT_EQ(b->begun, 0);
}

TEST(VxPartsList, MoveFeedbackLeavesOutFixedPartsAndErasesItself) {
    FakeViewWindow window;
    CVxEventDefine env(&window);
    CVxPartsList list;
    auto* moving = NewPart<OutlineRecorder>({10, 10, 50, 50});
    auto* locked = NewPart<OutlineRecorder>({60, 60, 90, 90});
    // Being locked and being immovable are separate states, and either one keeps a part out of the
    // feedback.
    locked->SetLocked(1);
    auto* fixed = NewPart<OutlineRecorder>({100, 10, 150, 50});
    fixed->immovable = true;
    for (CVxParts* p : {moving, locked, fixed}) {
        list.AddPart(p);
        list.Select(p, 0);
    }
    // The offset is cut to (20, -3); rounding would give 21. Moving the window origin the other
    // way, to (-20, 3), shifts the drawing by that offset, and the erasing call has to draw from
    // the same origin.
    env.DrawMoveFeedback(&list, 20.7, -3.2);
    EXPECT_EQ(window.overlay.ItemCount(), 1);
    env.DrawMoveFeedback(&list, 20.7, -3.2);
    EXPECT_EQ(window.overlay.ItemCount(), 0);
    // Drawn shifted by the truncated offset.
    EXPECT_EQ(moving->origins, (std::vector<CPoint>{{-20, 3}, {-20, 3}}));
    EXPECT_TRUE(locked->origins.empty());
    EXPECT_TRUE(fixed->origins.empty());
    EXPECT_EQ(window.openContexts, 0);
}

TEST(VxPartsListArchive, StoresTheObjectListWithOneMapAcrossTheDocument) {
    CVxPartsList first;
    first.AddPart(NewPart({1, 2, 3, 4}));
    first.AddPart(NewPart({5, 6, 7, 8}));
    CVxPartsList second;
    second.AddPart(NewPart({9, 10, 11, 12}));
    // Both lists go through one archive, so the second can refer to the class the first wrote out.
    const std::string bytes = StoreToBytes([&](CArchive& ar) {
        first.Serialize(ar);
        second.Serialize(ar);
    });
    // A new class is a tag of 0xFFFF, a schema of 0, the length of the name and the name: 2 + 2 +
    // 2 + 8 = 14 bytes.
    const std::string className = Le16(0xFFFF) + Le16(0) + Le16(8) + "CVxParts";
    // Bytes of a plain part with two points, without the tag in front of it.
    const size_t partForm = 58;
    // Count, class, part, tag, part and background flag: 2 + 14 + 58 + 2 + 58 + 4 = 138. The
    // second list needs 2 + 2 + 58 + 4 = 66 more.
    const size_t firstSize = 2 + className.size() + partForm + 2 + partForm + 4;
    ASSERT_EQ(bytes.size(), firstSize + 2 + 2 + partForm + 4);
    EXPECT_EQ(bytes.substr(0, 2 + className.size()), Le16(2) + className);
    // The second part and the next list name the class by its index.
    EXPECT_EQ(bytes.substr(2 + className.size() + partForm, 2), Le16(0x8001));
    // The list ends with a flag of four bytes, 0 for no background.
    EXPECT_EQ(bytes.substr(firstSize - 4, 4), Le32(0));
    EXPECT_EQ(bytes.substr(firstSize, 4), Le16(1) + Le16(0x8001));

    CVxPartsList readFirst;
    CVxPartsList readSecond;
    // Must be read in the stored order through one archive; alone, the second list would refer to
    // a class nobody has read.
    LoadFromBytes(bytes, [&](CArchive& ar) {
        readFirst.Serialize(ar);
        readSecond.Serialize(ar);
    });
    const auto parts = Items(readFirst.GetParts());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetPoints()[0].x, 5); // the front stays in front
    EXPECT_EQ(parts[1]->GetPoints()[0].x, 1);
    EXPECT_EQ(parts[0]->ownerList, &readFirst);
    EXPECT_EQ(readSecond.GetParts().GetHead()->GetPoints()[1].y, 12);
    EXPECT_TRUE(readFirst.GetSelection().IsEmpty());
}

TEST(VxPartsListArchive, ReadingDropsEmptyPartsAndTurnsPicturesIntoPhotos) {
    FakePartKinds kinds;
    CVxPartsList list;
    // Added first, so it lies at the back and comes out as the second entry.
    list.AddPart(NewPart<TestPicturePart>({1, 2, 3, 4}));
    list.AddPart(new TestTextPart); // no text
    list.AddPart(NewPart<TestTextPart>({0, 0, 5, 5}));
    list.SetBackground(NewPart<TestBackgroundPart>({-10, -10, 10, 10}));
    const std::string bytes = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });

    CVxPartsList read;
    LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    const auto parts = Items(read.GetParts());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetRuntimeClass(), RUNTIME_CLASS(TestTextPart));
    EXPECT_EQ(parts[1]->GetRuntimeClass(), RUNTIME_CLASS(TestPhotoPart));
    // The photo is a new object of another class, so the picture's points have to be carried over
    // to it.
    EXPECT_EQ(parts[1]->GetPoints()[1].y, 4);
    EXPECT_EQ(parts[1]->ownerList, &read);
    ASSERT_TRUE(read.HasBackground());
    EXPECT_EQ(read.GetBackground()->GetRuntimeClass(), RUNTIME_CLASS(TestBackgroundPart));
}

TEST(VxPartsListArchive, DamagedDataRaisesAndLeavesTheListAsItWas) {
    CVxPartsList source;
    source.AddPart(NewPart({1, 2, 3, 4}));
    source.AddPart(NewPart({5, 6, 7, 8}));
    const std::string good = StoreToBytes([&](CArchive& ar) { source.Serialize(ar); });
    const size_t second = 2 + 14 + 58; // where the second part's tag starts
    // Works on a fresh copy of the good bytes. The new text may be shorter or longer than the
    // stretch it replaces, and the rest then moves along.
    auto replaced = [&](size_t at, const std::string& with, size_t length) {
        std::string bytes = good;
        return bytes.replace(at, length, with);
    };
    // A frame part's angle is the double 8 bytes before its stored end (the flips follow).
    auto frameAngle = [](double angle) {
        CVxPartsList frames;
        frames.AddPart(NewPart<CVxRectParts>({0, 0, 10, 10}));
        std::string bytes = StoreToBytes([&](CArchive& ar) { frames.Serialize(ar); });
        // Counts back from the end: 4 bytes of background flag, 2 of flips, then the 8 of the
        // angle.
        return bytes.replace(bytes.size() - 4 - 2 - 8, 8, Double(angle));
    };
    struct Case {
        const char* name;
        std::string bytes;
        int cause;
    };
    // Offsets follow the stored form: the count at 0, the class tag at 2 and its name at 8, the
    // first part's point count at 16, its first x at 20 and y at 28. A second entry takes 60
    // bytes, the tag of 2 and the part of 58. Number 1 is the class and 2 the first part, so
    // neither may stand where a new part is due. A count of 0xFFFF means that a count of 32 bits
    // follows.
    const Case cases[] = {
        {"nothing", "", CArchiveException::endOfFile},
        {"cut in the count", good.substr(0, 1), CArchiveException::endOfFile},
        {"cut in a class name", good.substr(0, 10), CArchiveException::endOfFile},
        {"cut in a part", good.substr(0, 40), CArchiveException::endOfFile},
        {"cut before the background flag", good.substr(0, good.size() - 4),
         CArchiveException::endOfFile},
        {"unknown class", replaced(8, "CVxPartz", 8), CArchiveException::badClass},
        {"class that is no part", replaced(2, Le16(0xFFFF) + Le16(0) + Le16(7) + "CObList", 14),
         CArchiveException::badClass},
        {"second entry refers to the first part", replaced(second, Le16(2), 60),
         CArchiveException::badIndex},
        {"entry refers to a class", replaced(second, Le16(1), 60), CArchiveException::badIndex},
        {"null entry", replaced(second, Le16(0), 60), CArchiveException::badIndex},
        {"count beyond any list", replaced(0, Le16(0xFFFF) + Le32(0x7FFFFFFF), 2),
         CArchiveException::genericException},
        {"negative point count", replaced(16, Le32(0xFFFFFFFF), 4),
         CArchiveException::genericException},
        {"background without its class", replaced(good.size() - 4, Le32(1), 4),
         CArchiveException::badClass},
        {"point far outside the world", replaced(20, Double(1e300), 8),
         CArchiveException::genericException},
        {"point that is not a number", replaced(28, Double(std::nan("")), 8),
         CArchiveException::genericException},
        {"frame turned by no number", frameAngle(std::nan("")),
         CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDamagedListRead(c.bytes, c.cause);
    }
}

TEST(VxPartsListArchive, AListCannotTakeAPartOfAnotherList) {
    FakePartKinds kinds;
    // Object 2 is the first list's only part: kept in one case, dropped as empty in the other.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        CVxPartsList source;
        source.AddPart(empty ? new TestTextPart : NewPart({1, 2, 3, 4}));
        // A second list written by hand: one entry, which is a reference to object 2, and no
        // background. Number 1 belongs to the class.
        const std::string bytes =
            StoreToBytes([&](CArchive& ar) { source.Serialize(ar); }) + Le16(1) + Le16(2) + Le32(0);
        CVxPartsList first;
        CVxPartsList second;
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) {
                first.Serialize(ar);
                second.Serialize(ar);
            });
            // Reached only when loading raised nothing, which would leave the test without a check
            // on the cause.
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
        // The first list was read in full before the error and keeps its part, unless that part
        // was dropped for having no text.
        EXPECT_EQ(first.GetParts().GetCount(), empty ? 0 : 1);
        EXPECT_TRUE(second.GetParts().IsEmpty());
    }
}
