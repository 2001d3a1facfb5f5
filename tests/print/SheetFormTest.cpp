/*
 * Checks the paper form as data: how it is written to and read from an archive, how its labels are
 * numbered and placed, how it is converted and turned, and which values loading refuses. Most
 * archive tests build a form, turn it into bytes with StoredForm and pass those to Load, which
 * fills a second form for comparison. Byte strings put together by hand pin down the stored layout
 * and stand in for damaged input. The limits are tested on the loading side: forms beyond them can
 * still be built and stored, and the refusal comes as a CArchiveException.
 */
#include "print/SheetForm.h"

#include "FormParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CodePage.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Expected archive bytes, written out field by field.
class Bytes {
public:
    // Like the other writers it returns the object, so that a record can be written as one chain
    // in the order of its fields.
    Bytes& I32(std::int32_t v) { return Raw(static_cast<std::uint32_t>(v), 4); }
    Bytes& U16(std::uint16_t v) { return Raw(v, 2); }
    // Copies the bit pattern, so the comparison is exact to the last bit.
    Bytes& F64(double v) { return Raw(std::bit_cast<std::uint64_t>(v), 8); }
    // A single length byte and then the characters, without a terminator. This form fits just
    // short strings; an archive marks lengths from 255 up differently.
    Bytes& Str(const std::string& s) {
        m_s += static_cast<char>(s.size());
        m_s += s;
        return *this;
    }
    Bytes& Byte(int b) {
        m_s += static_cast<char>(b);
        return *this;
    }
    const std::string& str() const { return m_s; }

private:
    // Lowest byte first, whatever the machine's own order: U16(256) gives 00 01.
    Bytes& Raw(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) {
            m_s += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    std::string m_s;
};

// Takes its own copy because the memory file reads from a buffer that is not const, and that
// buffer has to outlive both file and archive. Exceptions pass through to the caller, which the
// tests of refused input depend on.
void Load(std::string bytes, CSheetForm& form) {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    form.Serialize(ar);
}

// The labels are every pairing of a column with a row, so two columns and three rows make six
// labels of one size. Shape, bleed, hole and decorations keep their defaults.
CSheetFormItem Group(double w, double h, std::vector<double> columns, std::vector<double> rows) {
    CSheetFormItem group;
    group.labelWidth = w;
    group.labelHeight = h;
    group.columnPositions = std::move(columns);
    group.rowPositions = std::move(rows);
    return group;
}

// Unit and paper size stay at the defaults of a new form, A4 in tenths of a millimetre; the test
// of turning counts on its width of 2100.
CSheetForm FixedForm(std::initializer_list<CSheetFormItem> groups) {
    CSheetForm form;
    form.kind = kFormKindFixed;
    for (const CSheetFormItem& g : groups) {
        form.items.emplace_back(g);
    }
    return form;
}

// Walks the indexes until GetLabelRect says FALSE, so it finds the labels that have a rectangle,
// which can be fewer than GetLabelCount reports.
std::vector<DRect> AllRects(const CSheetForm& form) {
    std::vector<DRect> rects;
    DRect r;
    for (int i = 0; form.GetLabelRect(i, r); ++i) {
        rects.push_back(r);
    }
    return rects;
}

void ExpectRect(const DRect& r, double l, double t, double rt, double b) {
    EXPECT_DOUBLE_EQ(r.left, l);
    EXPECT_DOUBLE_EQ(r.top, t);
    EXPECT_DOUBLE_EQ(r.right, rt);
    EXPECT_DOUBLE_EQ(r.bottom, b);
}

} // namespace

TEST(SheetForm, NewFormIsOnePlainA4LabelAndSurvivesTheArchive) {
    CSheetForm form;
    int columns = 0;
    int rows = 0;
    // A form without items still counts as one label in one column and one row, yet it has no
    // rectangle for label 0. Code that loops up to the count has to check what GetLabelRect
    // returns.
    EXPECT_EQ(form.GetLabelCount(&columns, &rows), 1);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1);
    DRect r;
    EXPECT_FALSE(form.GetLabelRect(0, r));

    CSheetForm back;
    // Differs from the stored name, so that the check below shows the value was really read and
    // not just left at its default.
    back.productName = "other";
    Load(StoredForm(form), back);
    EXPECT_EQ(back.groupName, SJ("定型"));
    EXPECT_EQ(back.productName, "A4");
    EXPECT_EQ(back.unit, kFormUnitTenthMillimetre);
    EXPECT_EQ(back.width, 2100.0);
    EXPECT_EQ(back.height, 2970.0);
    EXPECT_EQ(back.version, 256);
}

// Pins the order and width of the stored fields. Nearly every field set here has a value of its
// own, so two swapped fields would change the bytes.
TEST(SheetForm, ArchiveFormOfAFixedGridIsExact) {
    CSheetForm form;
    form.groupName = "G";
    form.companyName = "C";
    form.productName = "P";
    form.sheetUse = "";
    form.sheetSurfaces = "2";
    form.kind = kFormKindFixed;
    form.typeExtra = 7;
    form.mediaTypeE = "001";
    CSheetFormItem group = Group(910.0, 550.0, {140.0, 1050.0}, {110.0});
    group.shape = 7;
    group.reserved = 5;
    group.bleed = 150;
    group.holeDiameter = 410.0;
    FORMDATA_DECO deco;
    deco.shape = 2;
    deco.reserved = {1, 2, 3, 4};
    deco.x2 = 910.0;
    deco.y2 = 550.0;
    group.decorations.push_back(deco);
    form.items.emplace_back(group);

    Bytes expected;
    expected.U16(256).Str("G").Str("C").Str("P").Str("").Str("2");
    // The second number is the kind, 1 for a fixed grid, and the last is typeExtra.
    expected.I32(2).I32(1).I32(2).I32(7);
    expected.F64(2100.0).F64(2970.0).F64(0.0).F64(0.0).I32(0).Str("001").Str("");
    expected.I32(1);
    // In a grid's group the bleed comes before the hole, as a whole number in hundredths of the
    // unit.
    expected.I32(7).F64(910.0).F64(550.0).I32(5).I32(150).F64(410.0);
    for (int i = 0; i < 7; ++i) {
        expected.F64(0.0);
    }
    // Each list of positions has a 16-bit count in front: two columns, then one row.
    expected.U16(2).F64(140.0).F64(1050.0).U16(1).F64(110.0);
    // A label's decoration keeps its four reserved bytes between shape and coordinates.
    expected.U16(1).I32(2).Byte(1).Byte(2).Byte(3).Byte(4);
    expected.F64(0.0).F64(0.0).F64(910.0).F64(550.0);
    expected.I32(0).I32(0);
    const std::string bytes = StoredForm(form);
    EXPECT_EQ(bytes, expected.str());

    CSheetForm back;
    Load(bytes, back);
    // Storing the loaded form again compares all its stored fields at once, without naming them
    // here.
    EXPECT_EQ(StoredForm(back), bytes);
}

TEST(SheetForm, ArchiveFormsOfFreeAndPlainFormsAreExact) {
    CSheetForm free;
    // Empties the strings and zeroes the numbers, including the A4 defaults, which is why the
    // expected header is nearly all zeros.
    free.Clear();
    free.kind = kFormKindFree;
    CSheetFormFreeItem label;
    label.shape = 1;
    label.labelWidth = 10.0;
    label.labelHeight = 20.0;
    label.x = 1.0;
    label.y = 2.0;
    label.bleed = 3;
    label.reserved = 9; // kept in copies only
    free.items.emplace_back(label);
    Bytes expected;
    expected.U16(256).Str("").Str("").Str("").Str("").Str("");
    expected.I32(0).I32(2).I32(0).I32(0).F64(0).F64(0).F64(0).F64(0).I32(0).Str("").Str("");
    expected.I32(1).I32(1).F64(10.0).F64(20.0).F64(1.0).F64(2.0);
    for (int i = 0; i < 8; ++i) {
        expected.F64(0.0);
    }
    // A free label has its bleed after the decorations, where a grid's group has it before the
    // hole. The 9 in reserved appears nowhere in these bytes.
    expected.U16(0).I32(3).I32(0);
    EXPECT_EQ(StoredForm(free), expected.str());

    CSheetForm plain;
    plain.Clear();
    FORMDATA_DECO deco;
    deco.shape = 2;
    deco.reserved = {9, 9, 9, 9}; // the plain form does not store these
    deco.x1 = 1.0;
    deco.y2 = 4.0;
    plain.items.emplace_back(deco);
    Bytes plainBytes;
    plainBytes.U16(256).Str("").Str("").Str("").Str("").Str("");
    plainBytes.I32(0).I32(0).I32(0).I32(0).F64(0).F64(0).F64(0).F64(0).I32(0).Str("").Str("");
    // Shape, then x1, y1, x2 and y2. With only x1 and y2 set, the places of 1 and 4 fix that
    // order.
    plainBytes.I32(1).I32(2).F64(1.0).F64(0.0).F64(0.0).F64(4.0).I32(0).I32(0);
    EXPECT_EQ(StoredForm(plain), plainBytes.str());
}

TEST(SheetForm, SmallFixedBleedReadsAsNone) {
    CSheetForm form = FixedForm({Group(1, 1, {0}, {0})});
    // 9 hundredths is less than a tenth of a unit, and a round trip turns it into 0, while larger
    // bleeds such as 150 survive. For so small a bleed, storing and loading does not give back the
    // same form.
    std::get<CSheetFormItem>(form.items[0]).bleed = 9;
    CSheetForm back;
    Load(StoredForm(form), back);
    EXPECT_EQ(std::get<CSheetFormItem>(back.items[0]).bleed, 0u);
}

TEST(SheetForm, DamagedArchivesRaiseArchiveExceptions) {
    CSheetForm form = FixedForm({Group(10, 10, {0, 20}, {0, 30})});
    const std::string bytes = StoredForm(form);
    // The cuts fall inside the two-byte version, inside the header before the item count, and one
    // byte short of the end, so both an early and a very late end of data must raise the
    // exception.
    for (size_t cut : {size_t{1}, size_t{40}, bytes.size() - 1}) {
        CSheetForm back;
        EXPECT_THROW(Load(bytes.substr(0, cut), back), CArchiveException) << cut;
    }
    // An item count far beyond any sheet is refused before anything is read for it.
    Bytes huge;
    huge.U16(256).Str("").Str("").Str("").Str("").Str("");
    huge.I32(2).I32(0).I32(0).I32(0).F64(0).F64(0).F64(0).F64(0).I32(0).Str("").Str("");
    // One count is negative and one is the largest a signed 32-bit number can hold, so a check
    // against an upper limit alone would not do.
    for (std::int32_t count : {-1, 0x7FFFFFFF}) {
        Bytes b = huge;
        b.I32(count);
        CSheetForm back;
        EXPECT_THROW(Load(b.str(), back), CArchiveException) << count;
    }
    // So is a position list longer than any grid.
    Bytes fixed;
    fixed.U16(256).Str("").Str("").Str("").Str("").Str("");
    fixed.I32(2).I32(1).I32(0).I32(0).F64(0).F64(0).F64(0).F64(0).I32(0).Str("").Str("");
    fixed.I32(1).I32(0).F64(1).F64(1).I32(0).I32(0);
    for (int i = 0; i < 8; ++i) {
        fixed.F64(0.0);
    }
    // 0xFFFF in place of a 16-bit count announces a 32-bit one. The count that follows would need
    // 8 GiB for its doubles, so it has to be refused before memory is set aside.
    fixed.U16(0xFFFF).I32(0x40000000);
    CSheetForm back;
    EXPECT_THROW(Load(fixed.str(), back), CArchiveException);
}

// The first group has 2 columns and 5 rows and takes the numbers 0 to 9; the second starts again
// at its own top left with 10. Within a group the column moves first: label 1 is the next column,
// label 2 the first of the next row.
TEST(SheetForm, LabelsAreNumberedGroupByGroupRowByRow) {
    const CSheetForm form = FixedForm(
        {Group(10, 5, {0, 10}, {0, 5, 10, 15, 20}), Group(7, 5, {30, 40, 50}, {0, 5, 10, 15, 20})});
    int columns = 0;
    int rows = 0;
    EXPECT_EQ(form.GetLabelCount(&columns, &rows), 25);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 5);
    DRect r;
    int shape = -1;
    ASSERT_TRUE(form.GetLabelRect(1, r, &shape));
    ExpectRect(r, 10, 0, 20, 5);
    ASSERT_TRUE(form.GetLabelRect(2, r));
    ExpectRect(r, 0, 5, 10, 10);
    ASSERT_TRUE(form.GetLabelRect(10, r));
    ExpectRect(r, 30, 0, 37, 5);
    EXPECT_FALSE(form.GetLabelRect(25, r));
}

TEST(SheetForm, UnevenGroupsCountMoreLabelsThanRectangles) {
    const CSheetForm form =
        FixedForm({Group(1, 1, {0, 1}, {0, 1, 2, 3}), Group(1, 1, {2, 3}, {0, 1, 2, 3, 4, 5})});
    int columns = 0;
    int rows = 0;
    // Columns are added up over the groups, 2 + 2, but rows are the largest of them, 6, which
    // gives 24. The groups really hold 2 * 4 + 2 * 6 = 20 labels.
    EXPECT_EQ(form.GetLabelCount(&columns, &rows), 24);
    EXPECT_EQ(AllRects(form).size(), 20u);
    // Filled beforehand to show that a failed call leaves the caller's rectangle as it was.
    DRect r{1, 2, 3, 4};
    EXPECT_FALSE(form.GetLabelRect(20, r));
    ExpectRect(r, 1, 2, 3, 4);
}

TEST(SheetForm, AHugeGridCountsWithoutOverflow) {
    // 3000 groups of 1000 columns, one of them 1000 rows deep: the count passes what an int
    // holds.
    CSheetForm form;
    form.kind = kFormKindFixed;
    CSheetFormItem group;
    group.columnPositions.assign(1000, 0.0);
    group.rowPositions.assign(1, 0.0);
    form.items.assign(3000, group);
    // One deep group is enough, since the row count is the maximum over the groups. 3,000,000
    // columns times 1000 rows is 3,000,000,000, above the 2,147,483,647 an int can hold, so the
    // product must be formed in a wider type and held at the limit.
    std::get<CSheetFormItem>(form.items.front()).rowPositions.assign(1000, 0.0);
    int columns = 0;
    int rows = 0;
    EXPECT_EQ(form.GetLabelCount(&columns, &rows), std::numeric_limits<int>::max());
    EXPECT_EQ(columns, 3000000);
    EXPECT_EQ(rows, 1000);
}

TEST(SheetForm, FreeLabelsCountAsRowsAndBleedGrowsTheRectangle) {
    CSheetForm form;
    form.kind = kFormKindFree;
    CSheetFormFreeItem label;
    label.labelWidth = 100;
    label.labelHeight = 50;
    label.x = 10;
    label.y = 20;
    label.bleed = 150;
    form.items.emplace_back(label);
    // Started at -1 so that the 0 columns of a free form are seen to be written and not left over.
    int columns = -1;
    int rows = -1;
    EXPECT_EQ(form.GetLabelCount(&columns, &rows), 1);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(rows, 1);
    DRect r;
    ASSERT_TRUE(form.GetLabelRect(0, r));
    // A bleed of 150 hundredths is 1.5 units on every side: 10 - 1.5 = 8.5 on the left and 10 +
    // 100 + 1.5 = 111.5 on the right.
    ExpectRect(r, 8.5, 18.5, 111.5, 71.5);
}

TEST(SheetForm, MillimetreAndInchFormsBecomeTenthsOnce) {
    struct Case {
        int unit;
        double factor;
    };
    for (const Case c : {Case{kFormUnitMillimetre, 10}, Case{kFormUnitInch, 254}}) {
        CSheetForm form = FixedForm({Group(2, 3, {1}, {4})});
        form.unit = c.unit;
        form.width = 210;
        form.height = 297;
        form.printOffsetX = 0.5;
        auto& group = std::get<CSheetFormItem>(form.items[0]);
        group.bleed = 25;
        group.holeDiameter = 4;
        FORMDATA_DECO deco;
        deco.x2 = 1.5;
        group.decorations.push_back(deco);
        form.ToTenthMillimetres();
        // The first call also changes the unit, so the second finds tenths and must leave the
        // sizes alone. Otherwise 210 mm would become 21000 instead of 2100.
        form.ToTenthMillimetres();
        EXPECT_EQ(form.unit, kFormUnitTenthMillimetre);
        EXPECT_DOUBLE_EQ(form.width, 210 * c.factor);
        EXPECT_DOUBLE_EQ(form.printOffsetX, 0.5 * c.factor);
        const auto& g = std::get<CSheetFormItem>(form.items[0]);
        // Bleed is scaled like a length although it is stored in hundredths: 25 becomes 250 from
        // millimetres and 6350 from inches.
        EXPECT_EQ(g.bleed, static_cast<UINT>(25 * c.factor));
        EXPECT_DOUBLE_EQ(g.labelHeight, 3 * c.factor);
        EXPECT_DOUBLE_EQ(g.columnPositions[0], 1 * c.factor);
        EXPECT_DOUBLE_EQ(g.rowPositions[0], 4 * c.factor);
        EXPECT_DOUBLE_EQ(g.holeDiameter, 4 * c.factor);
        EXPECT_DOUBLE_EQ(g.decorations[0].x2, 1.5 * c.factor);
    }
}

TEST(SheetForm, TurningBackAndForthRestoresEveryLabel) {
    CSheetForm fixed = FixedForm({Group(910, 550, {140, 1050}, {110, 660, 1210})});
    CSheetForm free;
    free.kind = kFormKindFree;
    CSheetFormFreeItem label;
    label.labelWidth = 1210;
    label.labelHeight = 1180;
    label.x = 295;
    label.y = 1590;
    free.items.emplace_back(label);
    for (CSheetForm* form : {&fixed, &free}) {
        const std::vector<DRect> before = AllRects(*form);
        // TRUE turns anticlockwise and swaps the paper's sides: a point (x, y) goes to (y, 2100 -
        // x). The grid's first label, 140 across and 110 down, gets its left edge at 110 and its
        // bottom edge at 1960.
        form->Rotate(TRUE);
        EXPECT_EQ(form->width, 2970.0);
        const std::vector<DRect> turned = AllRects(*form);
        ASSERT_EQ(turned.size(), before.size());
        // Anticlockwise, the top-left label ends up at the bottom left.
        EXPECT_DOUBLE_EQ(turned[0].left, before[0].top);
        // The first label keeps number 0 although it is now at the bottom. The columns 140 and
        // 1050 become rows 1050 and 140 in that order, so after a turn positions need not ascend.
        EXPECT_DOUBLE_EQ(turned[0].bottom, 2100.0 - before[0].left);
        form->Rotate(FALSE);
        const std::vector<DRect> back = AllRects(*form);
        ASSERT_EQ(back.size(), before.size());
        for (size_t i = 0; i < back.size(); ++i) {
            ExpectRect(back[i], before[i].left, before[i].top, before[i].right, before[i].bottom);
        }
    }
}

TEST(SheetForm, DecorationsTurnInsideTheirExtent) {
    FORMDATA_DECO deco;
    deco.x1 = 1;
    deco.y1 = 2;
    deco.x2 = 3;
    deco.y2 = 4;
    // The two sizes are the width and height of the area before the turn. The point (1, 2) goes to
    // (2, 10 - 1) and (3, 4) to (4, 10 - 3). The corners are not sorted afterwards, so y1 can be
    // greater than y2.
    deco.Rotate(TRUE, 10, 20);
    EXPECT_EQ(deco.x1, 2);
    EXPECT_EQ(deco.y1, 9);
    EXPECT_EQ(deco.x2, 4);
    EXPECT_EQ(deco.y2, 7);
    // Turning back needs the sizes swapped, because the area is now 20 wide and 10 high: (2, 9)
    // returns to (10 - 9, 2).
    deco.Rotate(FALSE, 20, 10);
    EXPECT_EQ(deco.x1, 1);
    EXPECT_EQ(deco.y1, 2);
}

TEST(SheetForm, CopiesAreDeepAndProductsCompareByMakerAndModel) {
    CSheetForm form = FixedForm({Group(1, 1, {0}, {0})});
    form.companyName = "M";
    CSheetForm copy(form);
    std::get<CSheetFormItem>(copy.items[0]).columnPositions.push_back(5);
    EXPECT_EQ(std::get<CSheetFormItem>(form.items[0]).columnPositions.size(), 1u);
    // The copy has one column more by now and still counts as the same product; layout plays no
    // part in the comparison.
    EXPECT_TRUE(form.IsSameProduct(copy));
    copy.productName = "B4";
    EXPECT_FALSE(form.IsSameProduct(copy));
}

TEST(SheetForm, PaperClassNames) {
    EXPECT_EQ(PaperClassName(2), "A4");
    EXPECT_EQ(PaperClassName(7), SJ("往復葉書"));
    // 0 and 11 share one fallback name, so the name alone does not tell which class a form has.
    EXPECT_EQ(PaperClassName(0), SJ("ﾌﾘｰ"));
    EXPECT_EQ(PaperClassName(11), SJ("ﾌﾘｰ"));
}

namespace {

// A form of kind, with one label (a fixed grid's group or a free label) of labelWidth by 60 at
// column across and 100 down with the margin bleed, or for any other kind one decoration of the
// paper; the label's decoration, or the paper's, has corner as its far corner.
CSheetForm FormWithOneItem(int kind, double labelWidth, double column, double hole, double corner,
                           UINT bleed) {
    CSheetForm form;
    form.kind = kind;
    FORMDATA_DECO deco;
    deco.x2 = corner;
    deco.y2 = 10;
    if (kind == kFormKindFixed) {
        CSheetFormItem group = Group(labelWidth, 60, {column}, {100});
        group.holeDiameter = hole;
        group.bleed = bleed;
        group.decorations.push_back(deco);
        form.items.emplace_back(std::move(group));
    } else if (kind == kFormKindFree) {
        CSheetFormFreeItem label;
        label.labelWidth = labelWidth;
        label.labelHeight = 60;
        label.x = column;
        label.y = 100;
        label.holeDiameter = hole;
        label.bleed = bleed;
        label.decorations.push_back(deco);
        form.items.emplace_back(std::move(label));
    } else {
        // Kinds that do not exist come here too, so such a form is well formed in everything but
        // its kind.
        form.items.emplace_back(deco);
    }
    return form;
}

} // namespace

TEST(SheetForm, SizesBeyondAnyPrinterAndKindsNoneKnowsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row takes a form that would load and changes little, mostly a single value, so that a
    // refusal can be put down to it. Sizes are judged after conversion to tenths of a millimetre,
    // with 100000, ten metres, still allowed: 400 inches times 254 is 101600 and is refused. A
    // value that is no number fails every comparison, so the checks must be written to refuse it.
    struct Case {
        const char* name;
        int unit;
        double width;
        double height;
        double labelWidth;
        double column;
        bool taken;
        // Fields from here on have defaults, which lets a row stop at the last one it needs; new
        // fields belong at the end. A hole may be as wide as ten metres but not negative.
        double hole = 0;
        // Unlike sizes, corners of decorations may be negative, as the one at -20 mm shows.
        double corner = 10;
        int kind = kFormKindFixed;
        // Offsets may point either way, so the limit has to hold for the amount without its sign.
        double offsetX = 0;
        double offsetY = 0;
        // In hundredths of the unit. The largest accepted is 210000 in a form in tenths, which is
        // 2100 tenths or 210 mm; 210001 is refused. A longer paper does not raise this: ten metres
        // of margin are refused on a banner of that length too.
        UINT bleed = 0;
    } cases[] = {
        {"A4 in tenths", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, true},
        {"banner of 4000 mm", kFormUnitMillimetre, 210, 4000, 80, 10, true},
        {"ten metres exactly", kFormUnitTenthMillimetre, 2100, 100000, 800, 100, true},
        {"paper of no number", kFormUnitTenthMillimetre, nan, 2970, 800, 100, false},
        {"paper of 1e300", kFormUnitTenthMillimetre, 2100, 1e300, 800, 100, false},
        {"infinite paper", kFormUnitMillimetre, inf, 297, 80, 10, false},
        {"paper of no size", kFormUnitTenthMillimetre, 0, 2970, 800, 100, false},
        {"negative paper", kFormUnitTenthMillimetre, 2100, -2970, 800, 100, false},
        {"400 inches", kFormUnitInch, 8.27, 400, 3, 0.5, false},
        {"label of no number", kFormUnitTenthMillimetre, 2100, 2970, nan, 100, false},
        {"column at 1e300", kFormUnitTenthMillimetre, 2100, 2970, 800, 1e300, false},
        {"a CD's hole", kFormUnitMillimetre, 210, 297, 116, 10, true, 41},
        {"hole of ten metres", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, true, 100000},
        {"hole of 1.83e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 1.83e64},
        {"hole of 400 inches", kFormUnitInch, 8.27, 11.69, 3, 0.5, false, 400},
        {"negative hole", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, -10},
        {"hole of no number", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, nan},
        {"free label's hole of 1.83e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false,
         1.83e64, 10, kFormKindFree},
        {"decoration corner at 1e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0,
         1e64},
        {"decoration corner of no number", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0,
         nan},
        {"free label's decoration at 1e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false,
         0, 1e64, kFormKindFree},
        {"paper decoration at -20 mm", kFormUnitMillimetre, 210, 297, 80, 10, true, 0, -20,
         kFormKindPlain},
        {"paper decoration at 1e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0, 1e64,
         kFormKindPlain},
        {"print offset of 2.5 mm", kFormUnitMillimetre, 210, 297, 80, 10, true, 0, 10,
         kFormKindFixed, 2.5, 2.5},
        {"print offset of -20 mm", kFormUnitMillimetre, 210, 297, 80, 10, true, 0, 10,
         kFormKindFixed, -20, 0},
        {"print offset of ten metres", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, true, 0, 10,
         kFormKindFixed, 0, 100000},
        {"print offset of 1e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0, 10,
         kFormKindFixed, 1e64, 0},
        {"print offset of 1.06e270 down", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0,
         10, kFormKindFixed, 0, 1.06e270},
        {"print offset of -1e64", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0, 10,
         kFormKindPlain, -1e64, 0},
        {"print offset of no number", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0, 10,
         kFormKindFree, nan, 0},
        {"infinite print offset", kFormUnitMillimetre, 210, 297, 80, 10, false, 0, 10,
         kFormKindFixed, 0, -inf},
        {"print offset of 400 inches", kFormUnitInch, 8.27, 11.69, 3, 0.5, false, 0, 1,
         kFormKindFixed, 400, 0},
        {"margin of 3 mm", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, true, 0, 10,
         kFormKindFixed, 0, 0, 3000},
        {"margin as wide as a label sheet", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, true, 0,
         10, kFormKindFixed, 0, 0, 210000},
        {"margin wider than a label sheet", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false,
         0, 10, kFormKindFixed, 0, 0, 210001},
        {"margin of 200 mm on a banner", kFormUnitMillimetre, 210, 10000, 80, 10, true, 0, 10,
         kFormKindFixed, 0, 0, 20000},
        {"margin of ten metres on a banner", kFormUnitMillimetre, 210, 10000, 80, 10, false, 0, 10,
         kFormKindFixed, 0, 0, 1000000},
        {"margin of 400 mm on A4", kFormUnitMillimetre, 210, 297, 80, 10, false, 0, 10,
         kFormKindFixed, 0, 0, 40000},
        {"margin of 4294967295 hundredths", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false,
         0, 10, kFormKindFixed, 0, 0, 4294967295u},
        {"free label's margin wider than a label sheet", kFormUnitTenthMillimetre, 2100, 2970, 800,
         100, false, 0, 10, kFormKindFree, 0, 0, 210001},
        {"kind -301989887", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0, 10,
         -301989887},
        {"kind 3", kFormUnitTenthMillimetre, 2100, 2970, 800, 100, false, 0, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetForm form =
            FormWithOneItem(c.kind, c.labelWidth, c.column, c.hole, c.corner, c.bleed);
        form.unit = c.unit;
        form.width = c.width;
        form.height = c.height;
        form.printOffsetX = c.offsetX;
        form.printOffsetY = c.offsetY;
        const std::string bytes = StoredForm(form);
        CSheetForm back;
        if (c.taken) {
            // A failed ASSERT leaves the whole test, so the remaining rows are not tried; the
            // trace above names the row concerned.
            ASSERT_NO_THROW(Load(bytes, back));
            EXPECT_EQ(back.height, c.height);
            EXPECT_EQ(back.printOffsetX, c.offsetX);
            EXPECT_EQ(back.printOffsetY, c.offsetY);
        } else {
            EXPECT_THROW(Load(bytes, back), CArchiveException);
        }
    }
}

// A label may lie across the paper either way (forms are turned for printing) and may be as long
// as the user sheet editor makes one whatever the paper, or as long as a banner's paper; no longer.
TEST(SheetForm, LabelsLongerThanTheEditorsAndTheirPaperAreRefused) {
    // The editor's largest label is 1030 by 1456 mm, so a side of 14560 tenths passes on A4 and
    // 14561 does not. For inches, 11.5 gives 2921 tenths and passes, while 57.4 gives about 14580
    // and fails. Negative sizes are measured by their amount: -3000 is taken, -14561 refused.
    struct Case {
        const char* name;
        int kind;
        int unit;
        double width;
        double height;
        double labelWidth;
        double labelHeight;
        bool taken;
    } cases[] = {
        {"A4 label sheet", kFormKindFixed, kFormUnitTenthMillimetre, 2100, 2970, 1160, 1160, true},
        {"label as large as the paper", kFormKindFixed, kFormUnitTenthMillimetre, 2100, 2970, 2100,
         2970, true},
        {"label across the paper", kFormKindFixed, kFormUnitTenthMillimetre, 2100, 2970, 2970, 2100,
         true},
        {"label 0.1 mm taller than the paper", kFormKindFixed, kFormUnitTenthMillimetre, 2100, 2970,
         1000, 2971, true},
        {"label 400 mm wide on A4", kFormKindFixed, kFormUnitMillimetre, 210, 297, 400, 50, true},
        {"the editor's largest label on A4", kFormKindFixed, kFormUnitMillimetre, 210, 297, 1030,
         1456, true},
        {"the editor's largest label turned on A4", kFormKindFixed, kFormUnitTenthMillimetre, 2100,
         2970, 14560, 10300, true},
        {"label 0.1 mm taller than the editor's on A4", kFormKindFixed, kFormUnitTenthMillimetre,
         2100, 2970, 10300, 14561, false},
        {"label 0.1 mm wider than the editor's tallest on A4", kFormKindFixed, kFormUnitMillimetre,
         210, 297, 1456.1, 50, false},
        {"ten-metre label on A4", kFormKindFixed, kFormUnitTenthMillimetre, 2100, 2970, 100000,
         100000, false},
        {"ten-metre label on a ten-metre banner", kFormKindFixed, kFormUnitMillimetre, 210, 10000,
         200, 10000, true},
        {"label 0.1 mm longer than its ten-metre banner", kFormKindFixed, kFormUnitMillimetre, 210,
         10000, 200, 10000.1, false},
        {"label turned inside out past a small paper", kFormKindFixed, kFormUnitTenthMillimetre,
         2100, 2970, -3000, 1000, true},
        {"label of negative size past the editor's", kFormKindFixed, kFormUnitTenthMillimetre, 2100,
         2970, -14561, 1000, false},
        {"inch label longer than its letter paper", kFormKindFixed, kFormUnitInch, 8.5, 11, 4, 11.5,
         true},
        {"inch label longer than the editor's", kFormKindFixed, kFormUnitInch, 8.5, 11, 4, 57.4,
         false},
        {"free label on a postcard", kFormKindFree, kFormUnitMillimetre, 100, 148, 90, 140, true},
        {"the editor's largest free label on a postcard", kFormKindFree, kFormUnitMillimetre, 100,
         148, 1030, 1456, true},
        {"free label of ten metres on a postcard", kFormKindFree, kFormUnitMillimetre, 100, 148,
         10000, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetForm form;
        form.kind = c.kind;
        form.unit = c.unit;
        form.width = c.width;
        form.height = c.height;
        if (c.kind == kFormKindFixed) {
            // Placed at 0 and without bleed, so the rectangle's width below is exactly the stored
            // label width.
            form.items.emplace_back(Group(c.labelWidth, c.labelHeight, {0}, {0}));
        } else {
            CSheetFormFreeItem label;
            label.labelWidth = c.labelWidth;
            label.labelHeight = c.labelHeight;
            form.items.emplace_back(std::move(label));
        }
        const std::string bytes = StoredForm(form);
        CSheetForm back;
        if (c.taken) {
            ASSERT_NO_THROW(Load(bytes, back));
            DRect rect;
            ASSERT_TRUE(back.GetLabelRect(0, rect));
            // Holds for the width of -3000 as well: the rectangle stays inside out, with its right
            // edge left of its left edge.
            EXPECT_EQ(rect.right - rect.left, c.labelWidth);
        } else {
            EXPECT_THROW(Load(bytes, back), CArchiveException);
        }
    }
}

// The editor places the last of 32 rows 136675 mm down (top margin 1453, rows 1456 high and
// 2906 apart), and a form turned sideways measures that from the other edge; places as far
// either way are taken, farther ones are not.
TEST(SheetForm, PlacesReachAsFarAsTheEditorPutsLabels) {
    // 1453 + 31 * 4362 = 136675. Adding the label's own height of 1456 gives the farthest place
    // accepted, 138131 mm or 1381310 tenths, in either direction.
    constexpr double kLastRow = 1453.0 + 31 * (1456.0 + 2906.0);
    struct Case {
        const char* name;
        int kind;
        int unit;
        double x;
        double y;
        bool taken;
    } cases[] = {
        {"grid's last row as far as the editor puts it", kFormKindFixed, kFormUnitMillimetre, 0,
         kLastRow, true},
        {"its far edge", kFormKindFixed, kFormUnitMillimetre, 0, kLastRow + 1456.0, true},
        {"0.1 mm beyond", kFormKindFixed, kFormUnitMillimetre, 0, kLastRow + 1456.1, false},
        {"turned to the other side, in tenths", kFormKindFixed, kFormUnitTenthMillimetre,
         -(kLastRow + 1456.0) * 10, 0, true},
        {"0.1 mm beyond on the other side", kFormKindFixed, kFormUnitTenthMillimetre,
         -(kLastRow + 1456.0) * 10 - 1, 0, false},
        {"a free label as far", kFormKindFree, kFormUnitMillimetre, kLastRow + 1456.0, 0, true},
        {"a free label beyond", kFormKindFree, kFormUnitMillimetre, 0, kLastRow + 1457.0, false},
        {"a paper decoration as far", kFormKindPlain, kFormUnitMillimetre, kLastRow + 1456.0, 0,
         true},
        {"a paper decoration beyond", kFormKindPlain, kFormUnitMillimetre, kLastRow + 1457.0, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetForm form;
        form.kind = c.kind;
        form.unit = c.unit;
        // A4 in the row's own unit, so that only the place decides the outcome.
        form.width = c.unit == kFormUnitMillimetre ? 210 : 2100;
        form.height = c.unit == kFormUnitMillimetre ? 297 : 2970;
        if (c.kind == kFormKindFixed) {
            // The place under test is the second entry of its list, so checking just the first
            // column and row would not be enough. Where x or y is 0 the list holds 0 twice, which
            // is accepted.
            form.items.emplace_back(Group(50, 50, {0, c.x}, {0, c.y}));
        } else if (c.kind == kFormKindFree) {
            CSheetFormFreeItem label;
            label.labelWidth = label.labelHeight = 50;
            label.x = c.x;
            label.y = c.y;
            form.items.emplace_back(std::move(label));
        } else {
            // Both corners are the same point, so the decoration has no extent and its place alone
            // is judged.
            form.items.emplace_back(Deco(0, c.x, c.y, c.x, c.y));
        }
        const std::string bytes = StoredForm(form);
        CSheetForm back;
        if (c.taken) {
            ASSERT_NO_THROW(Load(bytes, back));
            // Compares bytes to show that far places are kept unchanged and not pulled back to the
            // limit.
            EXPECT_EQ(StoredForm(back), bytes);
        } else {
            EXPECT_THROW(Load(bytes, back), CArchiveException);
        }
    }
}

TEST(SheetForm, TheA1UserSheetNamesItsPaper) {
    EXPECT_EQ(PaperClassName(kPaperClassA1), CString("A1"));
    EXPECT_EQ(PaperClassName(8), CString("A2"));
    // 14 falls back to the same name as 0 and 11, although 8 has a name of its own.
    EXPECT_EQ(PaperClassName(14), SJ("ﾌﾘｰ"));
}
