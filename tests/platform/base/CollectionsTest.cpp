/*
 * Exercises the pointer and object lists and the typed arrays: editing, bounds, and the bytes they
 * leave in an archive. In the archive tests StoreBytes collects what a callback writes and
 * LoadBytes runs a callback that reads such bytes back. The reading side must go through the
 * containers in the order they were stored.
 */
#include "ArchiveTestSupport.h"
#include "platform/base/CByteArray.h"
#include "platform/base/CDWordArray.h"
#include "platform/base/CObArray.h"
#include "platform/base/CObList.h"
#include "platform/base/CPtrList.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"
#include "platform/base/CUIntArray.h"
#include "platform/base/CWordArray.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Lists the items from head to tail. GetNext returns the item at pos and moves pos on; after the
// tail pos is null, which ends the loop.
std::vector<int> Values(const CPtrList& list) {
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // The cast goes through INT_PTR because a pointer can be wider than an int.
        out.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(list.GetNext(pos))));
    }
    return out;
}

// Turns a small number into a pointer value that serves only as a label; nothing may dereference
// it.
void* P(INT_PTR v) {
    return reinterpret_cast<void*>(v);
}

TEST(Collections, ListPositionsSurviveOtherInsertionsAndRemovals) {
    CPtrList list(10);
    // This position is kept through all the edits below and must go on naming the item 2.
    POSITION two = list.AddTail(P(2));
    list.AddHead(P(1));
    list.AddTail(P(4));
    // The list grows from 2 to 1 2, then 1 2 4, 1 2 3 4 and finally 0 1 2 3 4.
    list.InsertAfter(two, P(3));
    list.InsertBefore(list.GetHeadPosition(), P(0));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));

    list.RemoveAt(list.Find(P(1)));
    EXPECT_EQ(list.GetAt(two), P(2));
    EXPECT_EQ(list.RemoveHead(), P(0));
    EXPECT_EQ(list.RemoveTail(), P(4));
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
    // Indexes count from zero, so with two items left index 1 is the tail and index 2 gives a null
    // position.
    EXPECT_EQ(list.FindIndex(1), list.GetTailPosition());
    EXPECT_EQ(list.FindIndex(2), nullptr);
    // A search with a start position begins after it, so the item at the start itself is not
    // found.
    EXPECT_EQ(list.Find(P(2), two), nullptr);

    // Walking backwards from the tail.
    std::vector<int> back;
    for (POSITION pos = list.GetTailPosition(); pos;) {
        back.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(list.GetPrev(pos))));
    }
    EXPECT_EQ(back, (std::vector<int>{3, 2}));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_THROW(list.GetHead(), std::out_of_range);
}

TEST(Collections, ArraysGrowAndRefuseIndexesOutside) {
    CUIntArray a;
    a.Add(1);
    // Growing from one item to four fills the skipped indexes 1 and 2 with zero.
    a.SetAtGrow(3, 4);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[1], 0u);
    // Two copies of 9 go in at index 1, giving 1 9 9 0 0 4; removing the first item leaves the
    // five values expected below.
    a.InsertAt(1, 9, 2);
    a.RemoveAt(0);
    EXPECT_EQ(std::vector<UINT>(a.GetData(), a.GetData() + a.GetSize()),
              (std::vector<UINT>{9, 9, 0, 0, 4}));
    EXPECT_EQ(a.GetUpperBound(), 4);
    EXPECT_THROW(a.GetAt(5), std::out_of_range);
    // Index 4 exists, but two items from there would reach index 5, so the whole range is refused.
    EXPECT_THROW(a.RemoveAt(4, 2), std::out_of_range);
}

TEST(Collections, ArchiveFormsAreTheCountThenTheItems) {
    CStringArray strings;
    strings.Add("a");
    strings.Add("");
    CStringList stringList;
    stringList.AddTail("xy");
    CByteArray bytes;
    bytes.Add(0xAB);
    CWordArray words;
    words.Add(0x1234);
    CDWordArray dwords;
    dwords.Add(0x89ABCDEF);
    const std::string stored = StoreBytes([&](CArchive& ar) {
        strings.Serialize(ar);
        stringList.Serialize(ar);
        bytes.Serialize(ar);
        words.Serialize(ar);
        dwords.Serialize(ar);
    });
    // Counts are 16 bits, low byte first, and each string has a one-byte length before it. Numbers
    // are also stored low byte first: 0x1234 becomes 34 12.
    EXPECT_EQ(stored,
              Hex("0200 0161 00  0100 02") + "xy" + Hex("0100 AB  0100 3412  0100 EFCDAB89"));

    LoadBytes(stored, [](CArchive& ar) {
        CStringArray s;
        s.Add("stale");
        CStringList l;
        CByteArray b;
        CWordArray w;
        CDWordArray d;
        s.Serialize(ar);
        l.Serialize(ar);
        b.Serialize(ar);
        w.Serialize(ar);
        d.Serialize(ar);
        ASSERT_EQ(s.GetSize(), 2); // reading replaces an array's contents
        EXPECT_EQ(s[0], "a");
        EXPECT_EQ(l.GetHead(), "xy");
        EXPECT_EQ(b[0], 0xAB);
        EXPECT_EQ(w[0], 0x1234);
        EXPECT_EQ(d[0], 0x89ABCDEFu);
    });
}

TEST(Collections, ObjectArraysShareTheArchiveMapWithLists) {
    auto* shape = new CTestShape(3);
    CObArray array;
    array.Add(shape);
    CObList list;
    list.AddTail(shape);
    const std::string stored = StoreBytes([&](CArchive& ar) {
        array.Serialize(ar);
        list.Serialize(ar);
    });
    CTestShape::DeleteAll();
    // The stored data ends with the list: a count of 1, then the number 2 in place of a second
    // copy of the shape. In the archive's map the class took 1 and the shape, stored with the
    // array, took 2.
    EXPECT_EQ(stored.substr(stored.size() - 4), Hex("0100 0200"));
    LoadBytes(stored, [](CArchive& ar) {
        CObArray a;
        CObList l;
        a.Serialize(ar);
        l.Serialize(ar);
        // Compares pointers: both containers must get the one loaded object, not two equal ones.
        EXPECT_EQ(a[0], l.GetHead());
    });
    CTestShape::DeleteAll();
}

TEST(Collections, ACountBeyondTheDataEndsAtTheEndOfTheData) {
    // 4 billion announced, one present: the read stops with end of file.
    try {
        // FFFF announces that a 32-bit count follows, here 0xFFFFFFFE, and AB is the only data
        // byte.
        LoadBytes(Hex("FFFF FEFFFFFF AB"), [](CArchive& ar) {
            CByteArray b;
            b.Serialize(ar);
        });
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

} // namespace
