#include "engine/TurnedCornersMemo.h"

#include "engine/Geometry.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Question {
    double angle;
    DRect box;
};

// Every answer, remembered or not, is bit for bit the turn worked out afresh, whichever of the
// two entries holds it and however the entries were reordered by the questions before.
TEST(TurnedCornersMemo, AnswersAreFreshTurnsWhateverTheOrderOfQuestions) {
    const Question a{0.5, {0, 0, 40, 25}};
    const Question b{0.5, {-3, -3, 43, 28}}; // a with the handles' margin
    const Question c{1.25, {10, 10, 20, 20}};
    const Question d{0.0, {0, 0, 40, 25}};
    const std::vector<std::vector<Question>> sequences = {
        {a, a, a},
        {a, b, a, b},    // a repaint alternating with and without the margin
        {a, b, b, a, a}, // the second entry found, then the first again
        {a, b, c, a, b}, // a third question pushes out the one used less recently
        {a, b, a, c, a, b, c, d, a},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE(s);
        TurnedCornersMemo memo;
        for (size_t i = 0; i < sequences[s].size(); ++i) {
            SCOPED_TRACE(i);
            const Question& q = sequences[s][i];
            DPoint expected[4];
            RotatedRectCorners(q.angle, q.box.left, q.box.top, q.box.right, q.box.bottom, expected);
            DPoint got[4];
            memo.Corners(q.angle, q.box, got);
            EXPECT_EQ(std::memcmp(got, expected, sizeof got), 0);
        }
    }
}

} // namespace
