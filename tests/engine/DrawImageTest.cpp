/*
 * Checks when a part's cached rendering may be used again. A helper builds a part with a filled
 * cache; the tests then change one property at a time and ask whether the cache still matches. The
 * match depends on the part's state, the requested size and a record belonging to the kind of
 * part, which a caller's predicate judges. Cloning, clearing and storing from an empty screen must
 * leave no cache behind.
 */
#include "engine/DrawImage.h"

#include "engine/Screen.h"
#include "engine/VxRectParts.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for the record a kind of part keeps with its rendering; the value lets a test
// recognise it later.
class FlaggedRecord : public CStockParam {
public:
    explicit FlaggedRecord(int v) : value(v) {}
    int value;
};

std::unique_ptr<CVxRectParts> CachedFrame(const CScreen& render) {
    auto part = std::make_unique<CVxRectParts>();
    const DPoint pts[2] = {{0, 0}, {100, 50}};
    part->SetPoints(pts, 2);
    // Unturned: moving a turned frame goes through a turn and back, which rounds.
    part->UpdateDrawPoints();
    // Transparency and blur are set before the rendering is stored, since the cache is compared
    // with the state at that moment; set afterwards, they would make it stale at once.
    part->transparency = 44;
    part->edgeBlur = 8;
    EXPECT_TRUE(
        part->drawImage.StoreRender(render, *part, 200, 100, std::make_unique<FlaggedRecord>(7)));
    return part;
}

} // namespace

TEST(DrawImage, OnlyAMovedPartIsDrawnAgainFromTheCache) {
    CScreen render;
    const int size[2] = {4, 2};
    ASSERT_EQ(render.Create(size, 1), 1);
    // The cast gives null for a null pointer or another record type, and both count as a mismatch.
    const auto kindIs7 = [](const CStockParam* p) {
        const auto* r = dynamic_cast<const FlaggedRecord*>(p);
        return r != nullptr && r->value == 7;
    };
    // Moving is the one change that keeps the match, as the pixels stay the same. The zoom row
    // leaves the part alone and asks for a width of 400 where 200 was stored.
    const struct {
        const char* change;
        std::function<void(CVxRectParts&)> apply;
        int width;
        bool matches;
    } cases[] = {
        {"nothing", [](CVxRectParts&) {}, 200, true},
        {"moved", [](CVxRectParts& p) { p.MoveBy(1000.5, -20); }, 200, true},
        {"resized", [](CVxRectParts& p) { p.ResizeByHandle(nullptr, 4, 10, 0); }, 200, false},
        {"transparency", [](CVxRectParts& p) { p.transparency = 55; }, 200, false},
        {"blur", [](CVxRectParts& p) { p.edgeBlur = 0; }, 200, false},
        {"angle", [](CVxRectParts& p) { p.SetAngle(31); }, 200, false},
        {"flips", [](CVxRectParts& p) { p.Flip(nullptr, 1); }, 200, false},
        {"zoom", [](CVxRectParts&) {}, 400, false},
    };
    for (const auto& c : cases) {
        // Each row gets a new part, so changes do not add up from one row to the next.
        auto part = CachedFrame(render);
        ASSERT_NE(part->drawImage.GetImage(), nullptr);
        EXPECT_EQ(part->drawImage.GetSnapshots().size(), 3u);
        c.apply(*part);
        EXPECT_EQ(part->drawImage.Matches(*part, c.width, 100, kindIs7), c.matches) << c.change;
    }
    // The part and size are exactly as stored, so only the predicate's answer can cause the
    // mismatch.
    auto part = CachedFrame(render);
    EXPECT_FALSE(part->drawImage.Matches(*part, 200, 100, [](const CStockParam*) { return false; }))
        << "the kind's own record differs";
}

TEST(DrawImage, ClonesAndClearedCachesHoldNothing) {
    CScreen render;
    const int size[2] = {2, 2};
    ASSERT_EQ(render.Create(size, 0), 1);
    auto part = CachedFrame(render);
    // A clone copies the part but not its rendering, so it has to be drawn once before it has a
    // cache of its own.
    std::unique_ptr<CVxParts> clone(part->Clone());
    EXPECT_EQ(clone->drawImage.GetImage(), nullptr);
    EXPECT_TRUE(clone->drawImage.GetSnapshots().empty());

    part->drawImage.ClearRenderCache();
    EXPECT_EQ(part->drawImage.GetImage(), nullptr);
    EXPECT_FALSE(part->drawImage.Matches(*part, 200, 100));
    // Clearing a cache that is already empty must be allowed.
    part->drawImage.ClearRenderCache();

    // A screen on which Create was not called has no picture to keep: storing reports false and
    // leaves no snapshots.
    CScreen empty;
    EXPECT_FALSE(part->drawImage.StoreRender(empty, *part, 1, 1, nullptr));
    EXPECT_TRUE(part->drawImage.GetSnapshots().empty());
}

// The first argument says whether the part is being printed, the second whether a print job is
// running. Only drawing that is not printing during a job is not kept.
TEST(DrawImage, RendersAreKeptWhenPrintingOrOutsideAPrintJob) {
    EXPECT_TRUE(CDrawImage::ShouldStore(true, true));
    EXPECT_TRUE(CDrawImage::ShouldStore(false, false));
    EXPECT_FALSE(CDrawImage::ShouldStore(false, true));
}
