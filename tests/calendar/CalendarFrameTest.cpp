// The calendar part as a frame: resizing, squaring, mirroring, its face names, and its drawing
// through the transparency render and the render cache.
#include "CellPicture.h"
#include "calendar/StockParamCalenderParts.h"
#include "calendar/VxCalendarParts.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The two points are the top left and the bottom right of the frame. UpdateDrawPoints follows
// SetPoints so that the draw points match the new frame before a test resizes, turns or draws the
// part.
std::unique_ptr<CVxCalendarParts> Framed(double l, double t, double r, double b) {
    auto part = std::make_unique<CVxCalendarParts>();
    const DPoint pts[2] = {{l, t}, {r, b}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    part->style.year = 2019;
    part->style.month = 5;
    return part;
}

// Reads the two stored points as they are, so tests can check the sides of the frame apart from
// where its corners lie.
DRect FrameOf(CVxCalendarParts& part) {
    DRect r;
    r.left = part.GetPoints()[0].x;
    r.top = part.GetPoints()[0].y;
    r.right = part.GetPoints()[1].x;
    r.bottom = part.GetPoints()[1].y;
    return r;
}

// The upright box around the four frame corners. The squaring test compares its left and top
// before and after, for a turned part as well as a straight one.
DRect CornersBox(CVxCalendarParts& part) {
    DPoint c[4];
    part.GetFrameCorners(c, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, c, 4);
    return box;
}

// Clearing the whole array and copying at most one byte less than its size keeps a zero at the
// end, even when the name is too long.
void SetFace(CalendarFace& face, const char* name) {
    std::memset(face, 0, sizeof(CalendarFace));
    std::strncpy(face, name, sizeof(CalendarFace) - 1);
}

// Snapshot 0 holds the size of the render. The answer is null when nothing has been cached or the
// snapshot is of another type, and the pointer still belongs to the part's snapshot list, so use
// it before the next draw.
const CStockParamParts* RenderSize(CVxCalendarParts& part) {
    const auto& snapshots = part.drawImage.GetSnapshots();
    return snapshots.empty() ? nullptr : dynamic_cast<const CStockParamParts*>(snapshots[0].get());
}

} // namespace

// Handle 5 moves only the bottom edge, here from 1000 to 1100. Once the part is locked, resizing,
// scaling, mirroring and squaring must all leave the frame and the flips as they were.
TEST(CalendarFrame, DraggingTheBottomEdgeKeepsTheTopAndAnsweringLockedPartsNothing) {
    auto part = Framed(0, 0, 800, 1000);
    part->ResizeByHandle(nullptr, 5, 0, 100);
    DRect r = FrameOf(*part);
    EXPECT_NEAR(r.top, 0, 1e-9);
    EXPECT_NEAR(r.bottom, 1100, 1e-9);
    EXPECT_NEAR(r.right, 800, 1e-9);
    part->SetLocked(1);
    part->ResizeByHandle(nullptr, 5, 0, 100);
    part->ScaleAbout(nullptr, 2, 2, 0, 0);
    part->Flip(nullptr, 1);
    part->RestoreStandardRatio();
    r = FrameOf(*part);
    EXPECT_NEAR(r.bottom, 1100, 1e-9);
    EXPECT_NEAR(r.right, 800, 1e-9);
    EXPECT_EQ(part->GetFlips(), 0);
}

// A frame of 3000 by 2000 becomes 2000 by 2000. The last case has no width at all, and its side
// becomes 1 instead of 0, so the frame never collapses.
TEST(CalendarFrame, TheStandardRatioIsASquareOnTheShorterSideAtTheSameTopLeft) {
    const struct {
        DRect frame;
        double angle;
        double side;
    } cases[] = {
        {{100, 200, 3100, 2200}, 0, 2000}, {{0, 0, 500, 1500}, 30, 500}, {{10, 10, 10, 400}, 0, 1}};
    for (const auto& c : cases) {
        auto part = Framed(c.frame.left, c.frame.top, c.frame.right, c.frame.bottom);
        part->SetAngle(c.angle);
        const DRect before = CornersBox(*part);
        part->RestoreStandardRatio();
        const DRect frame = FrameOf(*part);
        EXPECT_NEAR(frame.right - frame.left, c.side, 1e-6);
        EXPECT_NEAR(frame.bottom - frame.top, c.side, 1e-6);
        // The position is compared through the corner boxes and not the stored points, because a
        // part turned by 30 degrees is held by the top left of what its corners enclose.
        const DRect after = CornersBox(*part);
        EXPECT_NEAR(after.left, before.left, 1e-6);
        EXPECT_NEAR(after.top, before.top, 1e-6);
    }
}

// Mirroring both ways equals a half turn. After the second flip the part therefore drops both
// flips and adds 180 degrees to its 180, which comes round to 0.
TEST(CalendarFrame, AHalfTurnMirroredBothWaysFoldsAway) {
    auto part = Framed(0, 0, 100, 100);
    part->SetAngle(180.0);
    part->Flip(nullptr, 1);
    EXPECT_EQ(part->GetFlips(), 1);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 180.0);
    part->Flip(nullptr, 0);
    EXPECT_EQ(part->GetFlips(), 0);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 0.0);
    // Mirrored one way, a turn goes the other way.
    part->Flip(nullptr, 1);
    // The turn is subtracted on a mirrored part and brought back into the circle: 0 - 30 gives
    // 330.
    part->RotateBy(30.0, nullptr);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 330.0);
}

TEST(CalendarFrame, FaceNamesAndTheirSubstitution) {
    CVxCalendarParts part;
    SetFace(part.style.weekdayFace, "Week");
    SetFace(part.style.dateFace, "Date");
    SetFace(part.style.spareFace1, "Week");
    SetFace(part.style.spareFace2, "");
    SetFace(part.style6.moonAgeFace, "Date");
    // Five faces are set but only two names come back: repeats are merged, the empty name is
    // skipped, and the order is that of first appearance.
    FaceNameRequest request;
    EXPECT_EQ(part.GetParam(kParamFaceNames, &request, 0), 1);
    ASSERT_EQ(request.names.GetCount(), 2);
    EXPECT_EQ(request.names.GetHead(), CString("Week"));
    EXPECT_EQ(request.names.GetTail(), CString("Date"));

    // With a last argument of 1 SetParam only answers the question; with 0 it replaces. The
    // substitution reaches the date face, while faces with other names, the empty one and the moon
    // age face keep theirs.
    FaceSubstitutionList onlyDate(1);
    onlyDate[0].oldName = "Date";
    onlyDate[0].newName = "New";
    // Asking whether substitution is supported changes nothing.
    EXPECT_EQ(part.SetParam(kParamFaceNames, &onlyDate, 1), 1);
    EXPECT_STREQ(part.style.dateFace, "Date");
    EXPECT_EQ(part.SetParam(kParamFaceNames, &onlyDate, 0), 0);
    EXPECT_STREQ(part.style.dateFace, "New");
    EXPECT_STREQ(part.style.weekdayFace, "Week");
    EXPECT_STREQ(part.style.spareFace1, "Week");
    EXPECT_STREQ(part.style.spareFace2, "");
    EXPECT_STREQ(part.style6.moonAgeFace, "Date");

    CVxCalendarParts all;
    for (CalendarFace* face : {&all.style.weekdayFace, &all.style.dateFace, &all.style.spareFace1,
                               &all.style.spareFace2}) {
        SetFace(*face, "Old");
    }
    for (CalendarFace& face : all.style3.itemFaces) {
        SetFace(face, "Old");
    }
    // The first entry matches no face and must not be applied, so the search has to go on to the
    // second. Its new name is cut to 31 bytes, which leaves room for the closing zero.
    FaceSubstitutionList list(2);
    list[0].oldName = "Other";
    list[0].newName = "Wrong";
    list[1].oldName = "Old";
    list[1].newName = "A face name that is longer than thirty-one bytes";
    EXPECT_EQ(all.SetParam(kParamFaceNames, &list, 0), 1);
    EXPECT_EQ(std::strlen(all.style3.itemFaces[5]), 31u);
    // A parameter number the part does not answer here gives 0.
    EXPECT_EQ(part.GetParam(2, &request, 0), 0);
}

// Without transparency the fill reaches the canvas at full strength and no image is left behind in
// drawImage.
TEST(CalendarFrame, OpaqueCalendarsAreDrawnStraightWithoutACache) {
    MemoryCanvas canvas(300, 300);
    auto part = Framed(0, 0, 300, 300);
    part->fill.type = 1;
    part->fill.colour1 = RGB(0, 0, 200);
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(150, 5), RGB(0, 0, 200));
    EXPECT_EQ(part->drawImage.GetImage(), nullptr);
}

TEST(CalendarFrame, ATransparentCalendarIsBlendedAndItsRenderKeptUntilItChanges) {
    MemoryCanvas canvas(2000, 1000);
    // The black ground makes the blend easy to read: half of 255 over 0 is about 128, and the
    // tolerance of 8 absorbs rounding.
    canvas.Clear(RGB(0, 0, 0));
    auto part = Framed(0, 0, 2000, 1000);
    part->fill.type = 1;
    part->fill.colour1 = RGB(255, 255, 255);
    part->transparency = 50;
    part->Draw(&canvas.dc, nullptr);
    // Half of the white background over black.
    const COLORREF blended = canvas.At(1000, 50);
    EXPECT_NEAR(GetRValue(blended), 128, 8);
    // 2000 x 1000 pixels on the screen render at half size.
    const CStockParamParts* size = RenderSize(*part);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->width, 1000);
    EXPECT_EQ(size->height, 500);
    // Snapshot 0 is the size and snapshot 2 the calendar's own key, which the checks below read by
    // these indexes.
    ASSERT_EQ(part->drawImage.GetSnapshots().size(), 3u);

    // Moved, the part is drawn from its cache.
    const CScreen* kept = part->drawImage.GetImage();
    // A move changes neither the size nor the content, so the very same image pointer must come
    // back.
    part->MoveBy(-20, 0);
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(part->drawImage.GetImage(), kept);

    // Another month renders anew.
    part->style.month = 6;
    part->Draw(&canvas.dc, nullptr);
    // The key is read back because a different pointer would prove little: a new image may be
    // given the address of the one just freed.
    const auto* key =
        dynamic_cast<const CStockParamCalenderParts*>(part->drawImage.GetSnapshots()[2].get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->style.month, 6);

    // So does a new picture of the date cells.
    part->style.dateBackKind = 5;
    // The first draw puts the blue picture into the cache, so only a key that includes the picture
    // can notice that the green one has replaced it.
    part->SetDateCellImage(CellPicture(RGB(0, 0, 200)).get());
    part->Draw(&canvas.dc, nullptr);
    part->SetDateCellImage(CellPicture(RGB(0, 200, 0)).get());
    part->Draw(&canvas.dc, nullptr);
    key = dynamic_cast<const CStockParamCalenderParts*>(part->drawImage.GetSnapshots()[2].get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->dateCellImage, part->GetDateCellImage());
}

TEST(CalendarFrame, RendersForTheScreenAreNotKeptWhileAPrintRuns) {
    MemoryCanvas canvas(200, 200);
    auto part = Framed(0, 0, 200, 200);
    // An edge blur below 4 is no blur, not a failure.
    part->edgeBlur = 2;
    // The flag is shared by the whole process. It has to be cleared again here, or later tests in
    // the same run would find their renders not kept.
    SetPrintJobRunning(TRUE);
    part->Draw(&canvas.dc, nullptr);
    SetPrintJobRunning(FALSE);
    EXPECT_EQ(part->drawImage.GetImage(), nullptr);
    // The same unchanged part now keeps its image, which shows that the running print alone
    // prevented it before.
    part->Draw(&canvas.dc, nullptr);
    EXPECT_NE(part->drawImage.GetImage(), nullptr);
}
