/*
 * Checks that CStringVector keeps its own copies of the strings, in order, and that an assigned
 * vector shares nothing with its source.
 */
#include "engine/StringVector.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

TEST(StringVector, HoldsCopiesInOrder) {
    CStringVector v;
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_EQ(v.GetFirst(), nullptr);

    char text[] = "first";
    v.Add(text);
    text[0] = 'X';
    v.Add("second");
    // A null pointer is stored as an empty string and still counts.
    v.Add(nullptr);
    EXPECT_FALSE(v.IsEmpty());
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_STREQ(v.GetFirst(), "first");
    EXPECT_EQ(v.GetAt(1), "second");
    EXPECT_EQ(v.GetAt(2), "");
    for (int bad : {-1, 3}) {
        EXPECT_THROW(v.GetAt(bad), std::out_of_range) << bad;
    }

    v.RemoveAll();
    EXPECT_TRUE(v.IsEmpty());
}

TEST(StringVector, AssignmentReplacesTheContents) {
    CStringVector a;
    a.Add("a1");
    a.Add("a2");
    CStringVector b;
    b.Add("b1");
    b = a;
    ASSERT_EQ(b.GetSize(), 2);
    EXPECT_EQ(b.GetAt(0), "a1");
    EXPECT_EQ(b.GetAt(1), "a2");
    a.Add("a3");
    EXPECT_EQ(b.GetSize(), 2) << "the copy is independent";

    // Assigning through the reference is a self-assignment, which must not clear the contents
    // before copying them.
    CStringVector& self = a;
    a = self;
    EXPECT_EQ(a.GetSize(), 3);
}
