/*
 * Checks a group part through its whole life: taking parts out of a list, moving, scaling and
 * turning them together, drawing, cloning, archiving and giving them back. The group's box follows
 * from its children, so most edits are checked by comparing boxes before and after. Children
 * belong to their group and point back to it through parentGroup, while parts standing in a list
 * point to it through ownerList. Small fake parts record what a group passes down, and hand-built
 * archive bytes exercise both sound and damaged input.
 */
#include "engine/VxGroupParts.h"

#include "ArchiveBytes.h"
#include "DamagedListRead.h"
#include "FakePartKinds.h"
#include "FakeViewWindow.h"
#include "engine/FontList.h"
#include "engine/PartParams.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CStringList.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The caller receives a bare pointer and must hand it to a list or group, which then owns the
// part.
CVxParts* NewPart(DRect box) {
    auto* part = new CVxParts;
    const DPoint pts[2] = {{box.left, box.top}, {box.right, box.bottom}};
    part->SetPoints(pts, 2);
    return part;
}

// Corners 0 and 2 lie diagonally opposite, so for an upright part they give left, top, right and
// bottom. The 0.0 asks for no margin around the frame.
DRect BoxOf(CVxParts* part) {
    DPoint c[4];
    part->GetFrameCorners(c, 0.0);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(CVxParts* part, DRect expected) {
    const DRect r = BoxOf(part);
    EXPECT_DOUBLE_EQ(r.left, expected.left);
    EXPECT_DOUBLE_EQ(r.top, expected.top);
    EXPECT_DOUBLE_EQ(r.right, expected.right);
    EXPECT_DOUBLE_EQ(r.bottom, expected.bottom);
}

// GetNext returns the part at pos and then advances pos, so the parts come out from head to tail.
std::vector<CVxParts*> Items(const CVxPartsPtrList& list) {
    std::vector<CVxParts*> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        out.push_back(list.GetNext(pos));
    }
    return out;
}

// A group of two children spanning (0, 0) - (100, 50).
std::unique_ptr<CVxGroupParts> TwoChildGroup(CVxParts*& a, CVxParts*& b) {
    // a and b are handed out for checking only. They belong to the group and must not be used
    // after it is gone.
    auto group = std::make_unique<CVxGroupParts>();
    a = NewPart({0, 0, 40, 20});
    b = NewPart({60, 30, 100, 50});
    CVxPartsPtrList parts;
    parts.AddTail(a);
    parts.AddTail(b);
    group->AddParts(parts);
    return group;
}

// A text-like part that uses one face.
class FacePart : public CVxParts {
public:
    // The part keeps the face pointer without copying the text, so it needs a string that outlives
    // it, such as a literal.
    explicit FacePart(const char* face) : face(face) {}
    int GetParam(int id, void* value, int /*extra*/) override {
        if (id != kParamFaceNames) {
            return 0;
        }
        auto* request = static_cast<FaceNameRequest*>(value);
        // The table is noted so that a test can tell whether the group passed on the caller's
        // request or merely a list of names.
        tableSeen = request->table;
        request->names.AddTail(CString(face));
        return 1;
    }
    int SetParam(int id, const void* /*value*/, int extra) override {
        // Both the id and the extra value are recorded, because a group may pass on a different
        // extra value from the one it was given.
        sets.push_back({id, extra});
        return 1;
    }
    const char* face;
    const FontList* tableSeen = nullptr;
    std::vector<std::pair<int, int>> sets;
};

// Archive words are stored low byte first, so 0x8001 becomes the bytes 01 80.
std::string Le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// This is how an archive introduces a class on first use: the new-class tag 0xFFFF, schema number
// 0, the length of the name and the name without a terminator. The length must match the text,
// which has 13 letters here.
std::string GroupClass() {
    return Le16(0xFFFF) + Le16(0) + Le16(13) + "CVxGroupParts";
}

} // namespace

// Grouping takes the selected parts out of the list, and ungrouping puts them back exactly where
// the group stands, selected and in their old order. The three places cover both ends of the list
// and a neighbour on each side.
TEST(VxGroupParts, GroupingAndUngroupingKeepTheStackingOrder) {
    // Where the group stands in the list when it is taken apart.
    enum Place { front, between, back };
    for (Place place : {front, between, back}) {
        SCOPED_TRACE(place);
        FakeObjectListBar bar;
        CVxPartsList list;
        CVxParts* y = NewPart({0, 0, 1, 1});
        CVxParts* b = NewPart({0, 0, 1, 1});
        CVxParts* a = NewPart({0, 0, 1, 1});
        CVxParts* x = NewPart({0, 0, 1, 1});
        for (CVxParts* p : {y, b, a, x}) {
            list.AddPart(p); // front to back: x, a, b, y
        }
        list.Select(a, 0);
        list.Select(b, 0);
        auto* group = new CVxGroupParts;
        EXPECT_EQ(group->GroupSelection(list), 2);
        // The group keeps its children rearmost first, the reverse of the list's front-to-back
        // order. Ungroup has to turn this round again, or a and b would swap places.
        EXPECT_EQ(Items(group->GetChildren()), (std::vector<CVxParts*>{b, a}));
        EXPECT_EQ(a->parentGroup, group);
        EXPECT_EQ(a->ownerList, nullptr);
        EXPECT_EQ(Items(list.GetParts()), (std::vector<CVxParts*>{x, y}));
        EXPECT_TRUE(list.GetSelection().IsEmpty());
        // The object list bar hears about each part that leaves the list, but is purged just once
        // for the whole operation.
        EXPECT_EQ(bar.removed, (std::vector<CVxParts*>{b, a}));
        EXPECT_EQ(bar.purges, 1);

        std::vector<CVxParts*> expected;
        switch (place) {
        case front:
            list.AddPart(group);
            expected = {a, b, x, y};
            break;
        case between:
            // Inserting straight into the pointer list goes round AddPart, so the owner has to be
            // set by hand here and in the next case.
            list.GetParts().InsertAfter(list.GetParts().GetHeadPosition(), group);
            group->ownerList = &list;
            expected = {x, a, b, y};
            break;
        case back:
            list.GetParts().AddTail(group);
            group->ownerList = &list;
            expected = {x, y, a, b};
            break;
        }
        // The group's place is taken by its children, front one first: x, group, y becomes x, a,
        // b, y. The group pointer is dead after this call, so only the children and the list are
        // examined.
        group->Ungroup(list); // deletes the group
        EXPECT_EQ(Items(list.GetParts()), expected);
        EXPECT_TRUE(list.IsSelected(a));
        EXPECT_TRUE(list.IsSelected(b));
        EXPECT_EQ(a->parentGroup, nullptr);
        EXPECT_EQ(b->ownerList, &list);
    }
}

// Even handles are corners and odd ones are sides, numbered clockwise from the top left, and the
// opposite corner or side stays fixed. Pulling corner 4 right by 50 on a box 100 wide gives a
// factor of 1.5, so the height goes from 50 to 75 as well. A purely vertical pull on a corner
// changes nothing, and neither does a handle number of 8.
TEST(VxGroupParts, HandlesScaleTheChildrenAboutTheOppositeSide) {
    const struct {
        int handle;
        DPoint move;
        DRect box;
    } table[] = {
        // A corner handle scales both ways by the horizontal move alone.
        {4, {50, 0}, {0, 0, 150, 75}},      {4, {0, 50}, {0, 0, 100, 50}},
        {0, {-50, 0}, {-50, -25, 100, 50}}, {2, {50, 0}, {0, -25, 150, 50}},
        {6, {-50, 0}, {-50, 0, 100, 75}},   {1, {0, -25}, {0, -25, 100, 50}},
        {5, {0, 25}, {0, 0, 100, 75}},      {3, {50, 0}, {0, 0, 150, 50}},
        {7, {-50, 0}, {-50, 0, 100, 50}},   {8, {50, 50}, {0, 0, 100, 50}}, // no such handle
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.handle);
        CVxParts* a = nullptr;
        CVxParts* b = nullptr;
        auto group = TwoChildGroup(a, b);
        group->ResizeByHandle(nullptr, c.handle, c.move.x, c.move.y);
        ExpectBox(group.get(), c.box);
    }

    // Handle 4 by (50, 0) scales every child by 1.5 about the top-left corner.
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    auto group = TwoChildGroup(a, b);
    group->ResizeByHandle(nullptr, 4, 50, 0);
    ExpectBox(a, {0, 0, 60, 30});
    // The child's position scales along with its size: left 60 becomes 90 and top 30 becomes 45,
    // so the gap between the children grows too.
    ExpectBox(b, {90, 45, 150, 75});
}

// A factor is the new extent divided by the old one, which has no meaning for a width of 0. That
// axis is left alone, so pulling sideways by 30 changes nothing, while the height can still go
// from 40 to 60.
TEST(VxGroupParts, GroupsOfNoWidthOrHeightAreNotDividedByZero) {
    auto group = std::make_unique<CVxGroupParts>();
    CVxPartsPtrList parts;
    parts.AddTail(NewPart({10, 0, 10, 40})); // a vertical line: no width
    group->AddParts(parts);
    for (int handle = 0; handle < 8; ++handle) {
        group->ResizeByHandle(nullptr, handle, 30, 0);
        const DRect r = BoxOf(group.get());
        EXPECT_TRUE(std::isfinite(r.left) && std::isfinite(r.bottom)) << handle;
    }
    ExpectBox(group.get(), {10, 0, 10, 40});
    group->ResizeByHandle(nullptr, 5, 0, 20); // its height still scales
    ExpectBox(group.get(), {10, 0, 10, 60});
}

// Stretching a turned rectangle along one axis would skew it, so a group with a turned child
// offers only its corners and scales both axes by one factor.
TEST(VxGroupParts, TurnedChildrenLeaveFourHandlesAndUniformScaling) {
    CVxEventDefine env;
    auto group = std::make_unique<CVxGroupParts>();
    auto* turned = new CVxRectParts;
    const DPoint pts[2] = {{0, 0}, {100, 50}};
    turned->SetPoints(pts, 2);
    turned->UpdateDrawPoints();
    CVxPartsPtrList parts;
    parts.AddTail(turned);
    parts.AddTail(NewPart({200, 0, 300, 50}));
    group->AddParts(parts);
    EXPECT_EQ(group->GetHandleCount(&env), 8);
    EXPECT_FALSE(group->IsRotated());

    turned->SetAngle(30);
    // The child was turned directly, without going through the group, so the group is refreshed
    // before it is asked about its state.
    group->UpdateDrawPoints();
    EXPECT_TRUE(group->IsRotated());
    EXPECT_EQ(group->GetHandleCount(&env), 4);
    const DRect before = BoxOf(group.get());
    DPoint corner;
    group->GetHandlePoint(&corner, &env, 2); // the corners only: handle 2 is the bottom right
    EXPECT_DOUBLE_EQ(corner.x, before.right);
    EXPECT_DOUBLE_EQ(corner.y, before.bottom);

    // The two factors differ on purpose. The result must use 0.5 for width and height alike, and
    // the 2.0 must have no effect.
    group->ScaleAbout(&env, 2.0, 0.5, before.left, before.top);
    const DRect after = BoxOf(group.get());
    EXPECT_NEAR(after.right - after.left, (before.right - before.left) * 0.5, 1e-9);
    EXPECT_NEAR(after.bottom - after.top, (before.bottom - before.top) * 0.5, 1e-9);
}

TEST(VxGroupParts, LockedGroupsRefuseEditsAndTheirChildrenKeepTheirLocks) {
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    auto group = TwoChildGroup(a, b);
    b->SetLocked(1);
    // The move counts as done although one child refused it. The group's box then spans the moved
    // child and the one that stayed, from (10, 5) to (100, 50), instead of shifting as a whole.
    EXPECT_EQ(group->MoveBy(10, 5), 1);
    ExpectBox(a, {10, 5, 50, 25});
    ExpectBox(b, {60, 30, 100, 50}); // locked child stays
    ExpectBox(group.get(), {10, 5, 100, 50});

    group->SetLocked(1);
    // The group's own lock stops an edit before any child is reached. Moving and turning report
    // this with 0, and the two scaling calls simply leave the box as it was.
    EXPECT_EQ(group->MoveBy(10, 5), 0);
    EXPECT_EQ(group->RotateBy(90, nullptr), 0);
    group->ResizeByHandle(nullptr, 4, 50, 0);
    group->ScaleAbout(nullptr, 2, 2, 0, 0);
    ExpectBox(group.get(), {10, 5, 100, 50});
}

TEST(VxGroupParts, RotationTurnsEveryChildAboutTheGroupCentre) {
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    auto group = TwoChildGroup(a, b);
    EXPECT_EQ(group->RotateBy(180, nullptr), 1);
    // Half a turn about (50, 25): b's box comes to (0, 0) - (40, 20).
    const DRect r = BoxOf(b);
    // A half turn about b's own centre would leave its box where it was, so this result also
    // proves that the centre of the group is the pivot.
    EXPECT_NEAR(r.left, 0, 1e-9);
    EXPECT_NEAR(r.bottom, 20, 1e-9);
}

TEST(VxGroupParts, AnEmptyGroupHasNoBoxAndIsNeverHit) {
    CVxGroupParts group;
    ExpectBox(&group, {0, 0, 0, 0});
    group.UpdateDrawPoints();
    // The point (0, 0) lies on the all-zero box, and the rectangle below encloses that box. Both
    // must still miss, because there is no child to hit.
    EXPECT_FALSE(group.HitTest(0, 0, nullptr));
    EXPECT_FALSE(group.HitTestRect({-10, -10, 10, 10}, nullptr, 0));
    MemoryCanvas canvas(20, 20);
    group.Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(255, 255, 255));
}

TEST(VxGroupParts, ClonesAreDeepCopies) {
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    auto group = TwoChildGroup(a, b);
    group->SetLocked(1);
    group->noPrint = 1;
    group->transparency = 40;
    std::unique_ptr<CVxParts> copy(group->Clone());
    // The clone takes over the group's lock and its noPrint flag.
    auto* clone = static_cast<CVxGroupParts*>(copy.get());
    EXPECT_EQ(clone->IsLocked(), 1);
    EXPECT_EQ(clone->noPrint, 1);
    EXPECT_EQ(clone->transparency, 0); // the base is not copied
    const auto children = Items(clone->GetChildren());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_NE(children[0], a);
    // Copied children must point to the clone. A pointer back to the original would dangle once
    // that group was deleted.
    EXPECT_EQ(children[0]->parentGroup, clone);
    // Moving a child of the clone while the original stays put shows that the two groups share no
    // parts.
    children[0]->MoveBy(500, 0);
    ExpectBox(a, {0, 0, 40, 20});
}

// A group has no face of its own; it asks its children and merges the answers. Three parts name a
// face, two of them the same one, so two names remain in the order first met.
TEST(VxGroupParts, FaceNamesAreGatheredOnceAndPassedOn) {
    auto group = std::make_unique<CVxGroupParts>();
    auto* gothic = new FacePart("Gothic");
    CVxPartsPtrList parts;
    parts.AddTail(gothic);
    parts.AddTail(new FacePart("Gothic"));
    parts.AddTail(new FacePart("Mincho"));
    parts.AddTail(NewPart({0, 0, 1, 1})); // uses no face
    group->AddParts(parts);

    FontList table;
    FaceNameRequest request;
    request.table = &table;
    EXPECT_EQ(group->GetParam(kParamFaceNames, &request, 0), 1);
    ASSERT_EQ(request.names.GetCount(), 2);
    EXPECT_EQ(request.names.GetHead(), CString("Gothic"));
    EXPECT_EQ(request.names.GetTail(), CString("Mincho"));
    EXPECT_EQ(gothic->tableSeen, &table) << "the face-name table reaches the children";

    FaceSubstitutionList substitutions{{CString("Gothic"), 0, CString("Mincho"), 1}};
    EXPECT_EQ(group->SetParam(kParamFaceNames, &substitutions, 7), 1);
    // The caller's extra value 7 stops at the group, and the child receives 0.
    EXPECT_EQ(gothic->sets, (std::vector<std::pair<int, int>>{{kParamFaceNames, 0}}));
    LineAttr line;
    // Other ids are refused with 0 and not passed down, which is why the child's record still
    // holds a single entry at the end.
    EXPECT_EQ(group->SetParam(kParamLine, &line, 0), 0);
    EXPECT_EQ(group->GetParam(kParamLine, &line, 0), 0);
    EXPECT_TRUE(gothic->sets.size() == 1);
}

// Each feedback call toggles its outline in the overlay, so a second call with the same arguments
// removes it. The second round runs in reverse order, which shows that the outlines do not depend
// on the order of drawing.
TEST(VxGroupParts, FeedbackDrawnTwiceErasesItself) {
    FakeViewWindow window;
    CVxEventDefine env(&window);
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    auto group = TwoChildGroup(a, b);
    group->DrawHandleDragFeedback(&env, 4, 20, 0);
    group->DrawScaleFeedback(&env, 2, 1.5, 0, 0);
    group->DrawRotateFeedback(&env, 30);
    EXPECT_EQ(window.overlay.ItemCount(), 3);
    group->DrawRotateFeedback(&env, 30);
    group->DrawScaleFeedback(&env, 2, 1.5, 0, 0);
    group->DrawHandleDragFeedback(&env, 4, 20, 0);
    EXPECT_EQ(window.overlay.ItemCount(), 0);
    group->Invalidate(&env, TRUE);
    // The group invalidates one rectangle for itself and not one per child.
    EXPECT_EQ(window.invalidated.size(), 1u);
    EXPECT_EQ(window.openContexts, 0);
}

TEST(VxGroupPartsArchive, StoresOnlyTheChildrenAndReadsBackUnlocked) {
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    auto group = TwoChildGroup(a, b);
    group->SetLocked(1);
    group->noPrint = 1;
    b->SetLocked(1);
    const std::string bytes = StoreToBytes([&](CArchive& ar) { ar << group.get(); });
    const std::string partClass = Le16(0xFFFF) + Le16(0) + Le16(8) + "CVxParts";
    // After the group's class come a two-byte child count, the part class, 58 bytes for the first
    // child, a two-byte reference to the class already named, and 58 bytes for the second: 19 + 2
    // + 14 + 58 + 2 + 58 = 153. The group's own lock and noPrint flag have no room in this.
    ASSERT_EQ(bytes.size(), GroupClass().size() + 2 + partClass.size() + 58 + 2 + 58);
    EXPECT_EQ(bytes.substr(0, GroupClass().size() + 2 + partClass.size()),
              GroupClass() + Le16(2) + partClass);

    CObject* object = nullptr;
    // Reading asks for the base class, and the class name in the stream decides that a group is
    // created.
    LoadFromBytes(bytes, [&](CArchive& ar) { object = ar.ReadObject(RUNTIME_CLASS(CVxParts)); });
    std::unique_ptr<CVxGroupParts> read(static_cast<CVxGroupParts*>(object));
    ASSERT_EQ(read->GetRuntimeClass(), RUNTIME_CLASS(CVxGroupParts));
    EXPECT_EQ(read->IsLocked(), 0);
    EXPECT_EQ(read->noPrint, 0);
    const auto children = Items(read->GetChildren());
    ASSERT_EQ(children.size(), 2u);
    // A child's lock travels with the child's own data, whereas the group comes back unlocked. The
    // parent pointer is not in the stream's count of bytes and is set again while reading.
    EXPECT_EQ(children[1]->IsLocked(), 1);
    EXPECT_EQ(children[1]->parentGroup, read.get());
    ExpectBox(read.get(), {0, 0, 100, 50});
}

TEST(VxGroupPartsArchive, DamagedGroupsInAListRaiseAndLeaveTheListAsItWas) {
    std::string nested = Le16(1) + GroupClass();
    for (int i = 0; i < 100; ++i) {
        // 0x8001 is a reference to class 1 of the stream, so each round adds one more group
        // holding a single child. The closing zero makes the innermost group empty, so the bytes
        // are well formed and only the depth of 101 groups can be the reason for refusing them.
        nested += Le16(1) + Le16(0x8001); // another group inside
    }
    nested += Le16(0);
    const struct {
        const char* name;
        std::string bytes;
        int cause;
    } cases[] = {
        // The group (object 2) names itself as its child.
        {"group inside itself", Le16(1) + GroupClass() + Le16(1) + Le16(2),
         CArchiveException::badIndex},
        {"groups nested beyond any design", nested, CArchiveException::genericException},
        {"child cut short",
         Le16(1) + GroupClass() + Le16(1) + Le16(0xFFFF) + Le16(0) + Le16(8) + "CVxParts" +
             std::string(10, '\0'),
         CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must fail with its own cause: an index that cannot be used, nesting that goes
        // too deep, or a child that has only 10 of its 58 bytes.
        ExpectDamagedListRead(c.bytes, c.cause);
    }
}

namespace {

// A part that notes the draw options it was handed.
class OptionsProbe : public CVxParts {
public:
    // The pointer itself is kept, so a test can tell the caller's options from an equal copy made
    // on the way.
    void Draw(CDC* /*dc*/, const PartDrawOptions* options) override { seen = options; }
    const PartDrawOptions* seen = nullptr;
};

// The new group owns the child, and the caller owns the group. Nested calls therefore pass
// ownership outwards, and one smart pointer on the outermost group is enough.
CVxGroupParts* GroupOf(CVxParts* child) {
    auto* group = new CVxGroupParts;
    CVxPartsPtrList parts;
    parts.AddTail(child);
    group->AddParts(parts);
    return group;
}

} // namespace

TEST(VxGroupParts, TheTopGroupIsTheOutermostAndGroupsHandTheirDrawOptionsOn) {
    auto* leaf = new OptionsProbe;
    CVxGroupParts* inner = GroupOf(leaf);
    CVxGroupParts* middle = GroupOf(inner);
    std::unique_ptr<CVxGroupParts> outer(GroupOf(middle));
    // The search climbs through all three levels instead of stopping at the direct parent. The
    // outermost group stands in no other group and so answers with null.
    EXPECT_EQ(leaf->GetTopGroup(), outer.get());
    EXPECT_EQ(inner->GetTopGroup(), outer.get());
    EXPECT_EQ(outer->GetTopGroup(), nullptr);

    MemoryCanvas canvas(4, 4);
    PartDrawOptions options;
    options.imageFillXor = 1;
    outer->Draw(&canvas.dc, &options);
    // The options cross three groups on the way to the leaf and must arrive as the same object.
    EXPECT_EQ(leaf->seen, &options);
}
