/*
 * Exercises a cell's image item, which holds either a bitmap or a metafile, through storing,
 * loading, cloning, drawing and shrinking. The metafile class is replaced by a small one of a
 * single colour, which the item creates through a settable factory. Stored bytes pass from one
 * item to a second, and the two are compared by their fields or by what they draw. Damaged input
 * is expected to end in a CArchiveException, both when bytes are missing and when no metafile can
 * be made.
 */
#include "images/CellImageItem.h"

#include "DibTestUtil.h"
#include "engine/ArchiveBytes.h"
#include "images/MetafilePicture.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

using dibtest::Flat;
using dibtest::Make24;

// The stand-in for the metafile class: one colour, stored as an int, played as a filled
// rectangle.
class TestMetafile : public CObject, public MetafilePicture {
    DECLARE_SERIAL(TestMetafile)

public:
    // Goes through a UINT in both directions so that the stored size is the same when writing and
    // reading.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<UINT>(colour);
        } else {
            UINT c = 0;
            ar >> c;
            colour = c;
        }
    }
    void Play(CDC* dc, const RECT& rect) override { dc->FillSolidRect(&rect, colour); }
    // The cast holds because the fixture's factory makes no other kind of metafile.
    int CopyFrom(const MetafilePicture& other) override {
        colour = static_cast<const TestMetafile&>(other).colour;
        return 1;
    }
    COLORREF colour = 0;
};

IMPLEMENT_SERIAL(TestMetafile, CObject, 0)

namespace {

CObject* MakeTestMetafile() {
    return new TestMetafile;
}

// A factory that fails, for the test where a stored metafile cannot be created.
CObject* MakeNothing() {
    return nullptr;
}

// The factory is shared by all items, so the fixture sets it before each test and clears it
// afterwards. A test may therefore swap it without affecting the next one.
class CellImageItemTest : public ::testing::Test {
protected:
    CellImageItemTest() { SetMetafileFactory(MakeTestMetafile); }
    ~CellImageItemTest() override { SetMetafileFactory(nullptr); }
};

// Takes the item by non-const reference because storing can change it: an item marked as a bitmap
// but without one has its type set back to kNone.
std::string Store(CCellImageItem& item) {
    return StoreToBytes([&](CArchive& ar) { item.Serialize(ar); });
}

void Load(CCellImageItem& item, const std::string& bytes) {
    LoadFromBytes(bytes, [&](CArchive& ar) { item.Serialize(ar); });
}

} // namespace

// A type without a picture behind it is written as four zero bytes. Reading those into an item
// that already has a bitmap must drop that bitmap as well as the type.
TEST_F(CellImageItemTest, BitmapWithoutPictureIsStoredEmpty) {
    CCellImageItem item;
    item.m_nType = CCellImageItem::kBitmap;
    EXPECT_EQ(Store(item), std::string(4, '\0'));
    EXPECT_EQ(item.m_nType, CCellImageItem::kNone);
    CCellImageItem back;
    back.m_nType = CCellImageItem::kBitmap;
    back.m_pBitmap = new CDIB;
    Load(back, std::string(4, '\0'));
    EXPECT_EQ(back.m_nType, CCellImageItem::kNone);
    EXPECT_EQ(back.m_pBitmap, nullptr);
}

TEST_F(CellImageItemTest, BitmapsAndMetafilesRoundTripAndCloneIntoTheirOwnCopies) {
    CCellImageItem bitmap;
    bitmap.m_pBitmap = new CDIB;
    dibtest::Attach(*bitmap.m_pBitmap, Make24(2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)}));
    bitmap.m_nType = CCellImageItem::kBitmap;
    CCellImageItem bitmapBack;
    Load(bitmapBack, Store(bitmap));
    ASSERT_EQ(bitmapBack.m_nType, CCellImageItem::kBitmap);
    EXPECT_EQ(bitmapBack.m_pBitmap->GetPixel(1, 0), RGB(4, 5, 6));
    // A loaded bitmap starts with a use count of 0.
    EXPECT_EQ(bitmapBack.m_pBitmap->m_nUseCount, 0);

    CCellImageItem metafile;
    auto* mark = new TestMetafile;
    mark->colour = RGB(0, 200, 0);
    metafile.m_pMetafile = mark;
    metafile.m_nType = CCellImageItem::kMetafile;
    CCellImageItem metafileBack;
    Load(metafileBack, Store(metafile));
    ASSERT_EQ(metafileBack.m_nType, CCellImageItem::kMetafile);
    EXPECT_EQ(static_cast<TestMetafile*>(metafileBack.m_pMetafile)->colour, RGB(0, 200, 0));

    // Each source has one kind of picture, so the pointer of the other kind is null in the copy,
    // and the checks below accept that. A picture that is present must be a separate object.
    for (CCellImageItem* source : {&bitmap, &metafile}) {
        std::unique_ptr<CCellImageItem> copy(source->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_nType, source->m_nType);
        EXPECT_TRUE(copy->m_pBitmap == nullptr || copy->m_pBitmap != source->m_pBitmap);
        EXPECT_TRUE(copy->m_pMetafile == nullptr || copy->m_pMetafile != source->m_pMetafile);
        MemoryCanvas original(20, 10);
        MemoryCanvas copied(20, 10);
        // The rectangle leaves a margin of 2 pixels. (10, 5) lies inside and must be painted,
        // while (1, 1) lies outside and must stay white, so two blank canvases cannot pass as
        // equal.
        const RECT r{2, 2, 18, 8};
        source->Draw(&original.dc, r);
        copy->Draw(&copied.dc, r);
        EXPECT_TRUE(original.Image() == copied.Image());
        EXPECT_NE(copied.At(10, 5), RGB(255, 255, 255));
        EXPECT_EQ(copied.At(1, 1), RGB(255, 255, 255));
    }
}

TEST_F(CellImageItemTest, MetafileThatCannotBeMadeIsReportedAsDamage) {
    CCellImageItem metafile;
    auto* mark = new TestMetafile;
    metafile.m_pMetafile = mark;
    metafile.m_nType = CCellImageItem::kMetafile;
    const std::string bytes = Store(metafile);
    // Swapped after storing, so the bytes are sound and it is the creation during loading that
    // fails.
    SetMetafileFactory(MakeNothing);
    CCellImageItem back;
    EXPECT_THROW(Load(back, bytes), CArchiveException);
    EXPECT_EQ(back.m_nType, CCellImageItem::kNone);
}

TEST_F(CellImageItemTest, LimitImageSizeFitsLargeBitmapsInsideTheLimit) {
    struct Case {
        const char* name;
        int width, height, type;
        int expectWidth, expectHeight;
    };
    // A bitmap is shrunk when both sides exceed the limit and the type is still 0. The longer side
    // becomes 512 and the other follows in proportion: 600 * 512 / 2000 = 153.6, rounded to 154.
    // The 600 by 400 bitmap keeps its size though 600 is above 512, because its height is within
    // the limit.
    const Case cases[] = {
        {"both sides too large", 1024, 768, 0, 512, 384},
        {"wide", 2000, 600, 0, 512, 154},
        {"one side within the limit", 600, 400, 0, 600, 400},
        {"type already set", 1024, 768, 1, 1024, 768},
    };
    for (const Case& c : cases) {
        CCellImageItem item;
        item.m_pBitmap = new CDIB;
        dibtest::Attach(*item.m_pBitmap, Make24(c.width, c.height, Flat(c.width * c.height, 0)));
        item.m_nType = c.type;
        item.LimitImageSize(512);
        EXPECT_EQ(item.m_pBitmap->GetWidth(), c.expectWidth) << c.name;
        EXPECT_EQ(item.m_pBitmap->GetHeight(), c.expectHeight) << c.name;
    }
}

// Tries every length from 0 to one byte short of the whole, with a new item each time, so no field
// may be read without noticing that the data ended.
TEST_F(CellImageItemTest, EveryCutOfAStoredPictureRaisesTheArchiveException) {
    CCellImageItem bitmap;
    bitmap.m_pBitmap = new CDIB;
    dibtest::Attach(*bitmap.m_pBitmap, Make24(3, 3, Flat(9, RGB(5, 6, 7))));
    bitmap.m_nType = CCellImageItem::kBitmap;
    const std::string bytes = Store(bitmap);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CCellImageItem back;
        EXPECT_THROW(Load(back, bytes.substr(0, cut)), CArchiveException) << cut;
    }
}
