// The application's shape parts for the figure commands: each kind and variant asked for comes
// back as the same kind and variant when the part is described.
#include "app/AppPartKinds.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(AppShapeKinds, EveryShapeAskedForDescribesItselfTheSame) {
    AppPartKinds kinds;
    const ShapePartInfo cases[] = {
        {ShapePartKind::line, 0},   {ShapePartKind::figure, 1},   {ShapePartKind::figure, 2},
        {ShapePartKind::figure, 6}, {ShapePartKind::polyline, 0}, {ShapePartKind::polyline, 1},
        {ShapePartKind::bezier, 0},
    };
    for (const ShapePartInfo& c : cases) {
        std::unique_ptr<CVxParts> part(kinds.NewShapePart(c.kind, c.variant));
        ASSERT_NE(part, nullptr) << static_cast<int>(c.kind);
        const ShapePartInfo info = ShapePartOf(part.get());
        EXPECT_EQ(info.kind, c.kind) << static_cast<int>(c.kind) << " " << c.variant;
        EXPECT_EQ(info.variant, c.variant) << static_cast<int>(c.kind) << " " << c.variant;
    }
    EXPECT_EQ(kinds.NewShapePart(ShapePartKind::none, 0), nullptr);
    CVxParts plain;
    EXPECT_EQ(ShapePartOf(&plain).kind, ShapePartKind::none);
}

} // namespace
