/*
 * Checks the part that shows a metafile: loading, proportions, turning, drawing, storing and
 * cloning. Most tests build a part from two corner points and a fixture file, change it, and then
 * read its points or the pixels of a small canvas. Drawing has two routes, and drawImage tells
 * them apart: an opaque part is played straight onto the canvas and caches nothing, while a
 * transparent one is rendered to an image that is kept. The last test only saves pictures for a
 * person to look at.
 */
#include "engine/Screen.h"
#include "images/VxImageParts.h"
#include "images/VxWmfParts.h"
#include "images/WMF.h"
#include "platform/base/CRuntimeClass.h"
#include "resources/ShellResources.h"
#include "shapes/ShapeTestSupport.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name) {
    return std::string(VX_FIXTURES_DIR) + "/images/metafiles/" + name;
}

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A failed load is recorded but the part is still returned, because ASSERT cannot be used in a
// function that returns a value.
std::unique_ptr<CVxWmfParts> MetafilePart(const char* file, DPoint a, DPoint b) {
    auto part = PartWithPoints<CVxWmfParts>(a, b);
    EXPECT_EQ(part->LoadFile(Fixture(file).c_str()), 1) << file;
    return part;
}

} // namespace

// The objects are made from a class name alone, so the casts prove that each name is registered
// and yields the right type; an unknown name giving null would fail as well.
TEST(WmfPart, IsMadeByItsClassNameAndTheHolderToo) {
    std::unique_ptr<CObject> part(CRuntimeClass::CreateObject("CVxWmfParts"));
    EXPECT_NE(dynamic_cast<CVxWmfParts*>(part.get()), nullptr);
    std::unique_ptr<CObject> holder(CRuntimeClass::CreateObject("CWMF"));
    EXPECT_NE(dynamic_cast<MetafilePicture*>(holder.get()), nullptr);
}

TEST(WmfPart, CannotBeFlippedNorHaveItsStandardRatioRestored) {
    auto part = MetafilePart("offset.wmf", {0, 0}, {100, 100});
    CVxImageParts image;
    EXPECT_FALSE(part->CanFlip());
    EXPECT_FALSE(part->CanRestoreRatio());
    EXPECT_TRUE(image.CanFlip());
    EXPECT_TRUE(image.CanRestoreRatio());
    // Flip is called although CanFlip says no: the part must ignore the request itself and not
    // rely on callers asking first.
    part->Flip(nullptr, 1);
    EXPECT_EQ(part->GetFlips(), 0);
    EXPECT_FALSE(part->IsEmpty());
    EXPECT_TRUE(CVxWmfParts().IsEmpty());
}

TEST(WmfPart, FailedLoadKeepsTheFallbackBoundsAndTellsTheUser) {
    // Comes before the load because the failure message is compared word for word.
    RegisterShellResources();
    MessageRecorder messages;
    auto part = PartWithPoints<CVxWmfParts>({0, 0}, {10, 10});
    EXPECT_EQ(part->LoadFile(Fixture("type2.wmf").c_str()), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"イメージの取り込みに失敗しました。"});
    ASSERT_NE(part->GetMetafile(), nullptr);
    // After a failed load there is still a metafile object with a usable size, 2540 units at 254
    // per inch, or 10 inches. Code that sizes the part therefore has no null or zero to handle.
    EXPECT_EQ(part->GetMetafile()->m_nWidth, 2540);
    EXPECT_EQ(part->GetMetafile()->m_wUnitsPerInch, 254);
    // Null means no maximum, so the width is taken over in full, from x 0 to 2540.
    part->SizeFromImage(nullptr);
    EXPECT_EQ(part->GetPoints()[1].x, 2540.0);
}

TEST(WmfPart, GeometryFollowsTheMetafilesProportions) {
    // offset.wmf is 100 x 50.
    struct Case {
        const char* name;
        // Measured from the first point, which lies at (10, 10), and not from the origin.
        DPoint corner;
        DPoint expect;
    };
    const Case cases[] = {
        {"too tall: the height follows", {100, 100}, {100, 50}},
        {"too wide: the width follows", {300, 40}, {80, 40}},
    };
    for (const Case& c : cases) {
        auto part = MetafilePart("offset.wmf", {10, 10}, {10 + c.corner.x, 10 + c.corner.y});
        // The box shrinks on one side until it has the ratio 2 to 1 and never grows: 100 x 100
        // keeps its width and becomes 100 x 50, while 300 x 40 keeps its height and becomes 80 x
        // 40.
        part->RestoreStandardRatio();
        EXPECT_DOUBLE_EQ(part->GetPoints()[0].x, 10.0) << c.name << ": not moved";
        EXPECT_DOUBLE_EQ(part->GetPoints()[1].x - 10.0, c.expect.x) << c.name;
        EXPECT_DOUBLE_EQ(part->GetPoints()[1].y - 10.0, c.expect.y) << c.name;
    }
    auto part = MetafilePart("offset.wmf", {0, 0}, {1, 1});
    const double maximum[2] = {40, 40};
    // The metafile's size counts here, not the part's 1 x 1 box: 100 x 50 is scaled by 0.4 to fit
    // into 40 x 40, giving 40 x 20.
    part->SizeFromImage(maximum);
    EXPECT_DOUBLE_EQ(part->GetPoints()[1].x, 40.0);
    EXPECT_DOUBLE_EQ(part->GetPoints()[1].y, 20.0);
    EXPECT_EQ(part->GetParam(1, nullptr, 0), 1);
    EXPECT_EQ(part->SetParam(2, nullptr, 0), 0);
}

TEST(WmfPart, LockedPartDoesNotTurn) {
    auto part = MetafilePart("offset.wmf", {0, 0}, {100, 50});
    part->RotateBy(30.0, nullptr);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 30.0);
    part->SetLocked(1);
    // A refused turn returns 0 and leaves the angle at 30, not 60.
    EXPECT_EQ(part->RotateBy(30.0, nullptr), 0);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 30.0);
}

TEST(WmfPart, OpaquePartPlaysStraightTurnedByTheWorldTransform) {
    // A red frame 80 x 20 about (50, 50): upright it covers y 40..60, turned a quarter it covers
    // x 40..60.
    auto part = MetafilePart("offset.wmf", {10, 40}, {90, 60});
    MemoryCanvas upright(100, 100);
    part->Draw(&upright.dc, nullptr);
    EXPECT_EQ(upright.At(15, 50), kRed);
    EXPECT_EQ(upright.At(50, 15), kWhite);
    EXPECT_EQ(part->drawImage.GetImage(), nullptr) << "nothing cached";

    part->SetAngle(90.0);
    MemoryCanvas turned(100, 100);
    part->Draw(&turned.dc, nullptr);
    EXPECT_EQ(turned.At(50, 15), kRed);
    EXPECT_EQ(turned.At(15, 50), kWhite);
    // A world transform needs the advanced graphics mode, so Draw has to put the mode back or
    // later drawing on the same context would be affected.
    EXPECT_EQ(turned.dc.GetGraphicsMode(), GM_COMPATIBLE);
}

TEST(WmfPart, TransparentPartGoesThroughTheBandedRender) {
    auto part = MetafilePart("offset.wmf", {10, 10}, {90, 90});
    part->transparency = 50;
    MemoryCanvas canvas(100, 100);
    part->Draw(&canvas.dc, nullptr);
    const COLORREF mid = canvas.At(50, 50);
    // Half of red over white leaves red at 255, since both have it in full, and brings green to
    // about 127. The range from 100 to 160 allows for rounding but excludes an opaque or an
    // unpainted pixel.
    EXPECT_EQ(GetRValue(mid), 255);
    EXPECT_GT(GetGValue(mid), 100);
    EXPECT_LT(GetGValue(mid), 160);
    EXPECT_NE(part->drawImage.GetImage(), nullptr) << "the render is cached";
}

TEST(WmfPart, StoredPartReadsBackAndClonesCopyTheMetafile) {
    auto part = MetafilePart("shapes.emf", {5, 6}, {105, 106});
    part->SetAngle(30.0);
    const std::string bytes = StorePart(*part);
    auto loaded = LoadPart<CVxWmfParts>(bytes, 0x510);
    ASSERT_NE(loaded->GetMetafile(), nullptr);
    EXPECT_EQ(loaded->GetMetafile()->m_nKind, CWMF::kEnhanced);
    EXPECT_DOUBLE_EQ(loaded->GetAngle(), 30.0);
    // Storing the loaded part again and comparing all the bytes also covers the fields that are
    // not checked one by one.
    EXPECT_EQ(StorePart(*loaded), bytes);

    std::unique_ptr<CVxParts> clone(part->Clone());
    auto* copy = dynamic_cast<CVxWmfParts*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetMetafile(), nullptr);
    // The clone needs a metafile of its own; with a shared one, changing or destroying either part
    // would touch the other.
    EXPECT_NE(copy->GetMetafile(), part->GetMetafile());
    EXPECT_EQ(StorePart(*copy), bytes);
}

TEST(WmfPart, GoldenPicturesForReview) {
    // The authored metafiles at two sizes, turned 30 degrees in a part, and half transparent.
    for (const char* file : {"shapes.wmf", "shapes.emf"}) {
        CWMF metafile;
        ASSERT_EQ(metafile.LoadFile(Fixture(file).c_str()), kWmfOk);
        for (int size : {120, 400}) {
            MemoryCanvas canvas(size, size);
            metafile.Play(&canvas.dc, RECT{0, 0, size, size});
            SaveForReview(canvas.Image(), std::string(file) + "_" + std::to_string(size) + ".png");
        }
        auto part = MetafilePart(file, {50, 50}, {350, 350});
        part->SetAngle(30.0);
        MemoryCanvas turned(400, 400);
        part->Draw(&turned.dc, nullptr);
        SaveForReview(turned.Image(), std::string(file) + "_turned.png");
        part->transparency = 50;
        MemoryCanvas faded(400, 400);
        // A green ground makes the transparency visible in the saved picture. The part is still
        // turned by 30 degrees here.
        faded.Clear(RGB(0, 128, 0));
        part->Draw(&faded.dc, nullptr);
        SaveForReview(faded.Image(), std::string(file) + "_transparent.png");
    }
}
