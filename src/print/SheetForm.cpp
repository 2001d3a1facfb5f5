/*
 * Does the arithmetic of a paper form and reads and writes its archive record: label counts and
 * rectangles, conversion to tenths of a millimetre, the quarter turn and the limit checks. The
 * kind decides which entries of the item list matter: those of another type are skipped when
 * labels are counted or found and when the form is stored, yet they are still scaled, turned and
 * checked. Reading clears the form, bounds the item count, loads the entries and only then runs
 * HasSaneValues, so a refused record throws and leaves the form filled with what was read so far.
 */
#include "print/SheetForm.h"

#include "platform/base/CArchive.h"
#include "platform/base/CodePage.h"
#include "print/SheetFormLimits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Counts by entry type, not list length, because the stored count must equal the number of entries
// the storing loop really writes.
template <typename T>
int CountOf(const std::vector<SheetFormEntry>& items) {
    return static_cast<int>(std::count_if(
        items.begin(), items.end(), [](const auto& e) { return std::holds_alternative<T>(e); }));
}

// The closing 0 is an int that belongs to the record; LoadPlainDeco has to consume it or the next
// decoration would be read four bytes early.
void StorePlainDeco(CArchive& ar, const FORMDATA_DECO& deco) {
    ar << deco.shape << deco.x1 << deco.y1 << deco.x2 << deco.y2 << 0;
}

void LoadPlainDeco(CArchive& ar, FORMDATA_DECO& deco) {
    int trailer = 0;
    ar >> deco.shape >> deco.x1 >> deco.y1 >> deco.x2 >> deco.y2 >> trailer;
}

// Any unit other than millimetres and inches counts as tenths already, which agrees with
// ToTenthMillimetres leaving such a form unscaled.
double TenthMillimetresPer(int unit) {
    switch (unit) {
    case kFormUnitMillimetre:
        return 10.0;
    case kFormUnitInch:
        return 254.0;
    default:
        return 1.0;
    }
}

bool AreFormPlaces(const std::vector<double>& values, int unit) {
    return std::all_of(values.begin(), values.end(),
                       [unit](double v) { return IsFormPlace(v, unit); });
}

bool IsFormDecoration(const FORMDATA_DECO& deco, int unit) {
    return IsFormPlace(deco.x1, unit) && IsFormPlace(deco.y1, unit) && IsFormPlace(deco.x2, unit) &&
           IsFormPlace(deco.y2, unit);
}

// A label group and a free label share their size, margin, hole and decorations.
template <typename Label>
bool HasSaneLabel(const Label& label, int unit, double longerPaperSide) {
    // No hole, or one no wider than the longest paper.
    const bool saneHole = label.holeDiameter == 0.0 || IsFormPaperLength(label.holeDiameter, unit);
    return saneHole && IsLabelMargin(label.bleed, unit) &&
           IsFormLabelSide(label.labelWidth, unit, longerPaperSide) &&
           IsFormLabelSide(label.labelHeight, unit, longerPaperSide) &&
           std::all_of(label.decorations.begin(), label.decorations.end(),
                       [unit](const FORMDATA_DECO& d) { return IsFormDecoration(d, unit); });
}

} // namespace

// Needs no separate finiteness test: NaN fails the first comparison and infinity the second. For
// an inch form 393 passes (393 * 254 = 99822) and 394 does not (100076).
bool IsFormPaperLength(double value, int unit) {
    return value > 0.0 && value * TenthMillimetresPer(unit) <= kMaxFormLength;
}

bool IsFormCoordinate(double value, int unit) {
    return std::isfinite(value) && std::abs(value) * TenthMillimetresPer(unit) <= kMaxFormLength;
}

bool IsFormPlace(double value, int unit) {
    return std::isfinite(value) && std::abs(value) * TenthMillimetresPer(unit) <= kMaxFormReach;
}

bool IsFormLabelSide(double value, int unit, double longerPaperSide) {
    const double tenths = std::abs(value) * TenthMillimetresPer(unit);
    // The paper's longer side raises the limit but never lowers it: on a banner 1500 mm long a
    // label side of 15000 tenths is accepted, whatever the editor's own maximum.
    return std::isfinite(value) &&
           tenths <= std::max(kMaxUserLabelSide, longerPaperSide * TenthMillimetresPer(unit));
}

// The margin is unsigned, so only the upper end needs a test. In an inch form 826 hundredths give
// 2098.04 tenths and pass, while 827 give 2100.58 and fail.
bool IsLabelMargin(UINT hundredths, int unit) {
    return hundredths / 100.0 * TenthMillimetresPer(unit) <= kMaxLabelMargin;
}

bool CSheetForm::HasSaneValues() const {
    if (kind != kFormKindPlain && !IsFixedGrid() && !IsFree()) {
        return false;
    }
    if (!IsFormPaperLength(width, unit) || !IsFormPaperLength(height, unit)) {
        return false;
    }
    // Printing moves the page by the offset in whole printer units.
    if (!IsFormCoordinate(printOffsetX, unit) || !IsFormCoordinate(printOffsetY, unit)) {
        return false;
    }
    // Taken only after both sides are known to be positive and finite, because it widens the limit
    // for every label side below.
    const double longerSide = std::max(width, height);
    return std::all_of(items.begin(), items.end(), [this, longerSide](const SheetFormEntry& e) {
        if (const auto* group = std::get_if<CSheetFormItem>(&e)) {
            return HasSaneLabel(*group, unit, longerSide) &&
                   AreFormPlaces(group->columnPositions, unit) &&
                   AreFormPlaces(group->rowPositions, unit);
        }
        if (const auto* label = std::get_if<CSheetFormFreeItem>(&e)) {
            return HasSaneLabel(*label, unit, longerSide) && IsFormPlace(label->x, unit) &&
                   IsFormPlace(label->y, unit);
        }
        // The two label types were handled above, so a decoration is the only alternative left and
        // std::get cannot throw.
        return IsFormDecoration(std::get<FORMDATA_DECO>(e), unit);
    });
}

CSheetForm::CSheetForm() : groupName(SJ("定型")), productName("A4") {}

void CSheetForm::Clear() {
    ClearItems();
    groupName.Empty();
    companyName.Empty();
    productName.Empty();
    sheetUse.Empty();
    sheetSurfaces.Empty();
    mediaTypeE.Empty();
    mediaTypeC.Empty();
    recordLines.clear();
    // Zero means millimetres and plain paper here, not the tenths and A4 class a newly constructed
    // form starts with.
    unit = kind = paperClass = typeExtra = banner = 0;
    width = height = printOffsetX = printOffsetY = 0.0;
}

// A plain form counts as one label, although GetLabelRect has no rectangle for it. In a fixed
// grid, groups of 2 columns by 5 rows and 1 column by 3 rows give 3 * 5 = 15.
int CSheetForm::GetLabelCount(int* columns, int* rows) const {
    // Counted in 64 bits: the groups a file may hold give more labels than an int counts.
    long long c = 1;
    long long r = 1;
    long long count = 1;
    if (IsFixedGrid()) {
        c = 0;
        r = 0;
        for (const SheetFormEntry& e : items) {
            if (const auto* group = std::get_if<CSheetFormItem>(&e)) {
                c += static_cast<long long>(group->columnPositions.size());
                r = std::max(r, static_cast<long long>(group->rowPositions.size()));
            }
        }
        count = c * r;
    } else if (IsFree()) {
        c = 0;
        r = CountOf<CSheetFormFreeItem>(items);
        count = r;
    }
    const auto saturated = [](long long v) {
        return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max()));
    };
    if (columns) {
        *columns = saturated(c);
        if (rows) {
            *rows = saturated(r);
        }
    }
    return saturated(count);
}

// Walks the entries in list order and takes each group's labels off the index until it falls
// inside one. With groups of 10 and 6 labels, index 12 becomes label 2 of the second group.
BOOL CSheetForm::GetLabelRect(int index, DRect& rect, int* shape) const {
    if (index < 0 || IsPlain()) {
        return FALSE;
    }
    for (const SheetFormEntry& e : items) {
        if (const auto* group = IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            // A group without columns or rows has a count of 0 and is passed over here, which
            // keeps LabelRect from dividing by zero.
            if (index < group->LabelCount()) {
                rect = group->LabelRect(index);
                if (shape) {
                    *shape = group->shape;
                }
                return TRUE;
            }
            index -= group->LabelCount();
        } else if (const auto* label = IsFree() ? std::get_if<CSheetFormFreeItem>(&e) : nullptr) {
            if (index == 0) {
                rect = label->LabelRect();
                if (shape) {
                    *shape = label->shape;
                }
                return TRUE;
            }
            --index;
        }
    }
    return FALSE;
}

void CSheetForm::ToTenthMillimetres() {
    int factor = 0;
    if (unit == kFormUnitMillimetre) {
        factor = 10;
    } else if (unit == kFormUnitInch) {
        factor = 254;
    } else {
        return;
    }
    width *= factor;
    height *= factor;
    printOffsetX *= factor;
    printOffsetY *= factor;
    // Any kind other than fixed or free is treated as plain throughout, and is now written down as
    // such.
    if (IsPlain()) {
        kind = kFormKindPlain;
    }
    for (SheetFormEntry& e : items) {
        // Entries scale their margins too, so a margin remains hundredths of the form's unit after
        // the unit changes.
        std::visit([&](auto& item) { item.Scale(factor); }, e);
    }
    unit = kFormUnitTenthMillimetre;
}

void CSheetForm::Rotate(BOOL anticlockwise) {
    // The entries compute their new places from the paper as it was before the turn, so both sides
    // are kept before the swap.
    const double paperWidth = width;
    const double paperHeight = height;
    std::swap(width, height);
    for (SheetFormEntry& e : items) {
        std::visit([&](auto& item) { item.Rotate(anticlockwise, paperWidth, paperHeight); }, e);
    }
}

// Only maker and product name decide; forms that differ in group, size or layout still compare as
// the same product.
BOOL CSheetForm::IsSameProduct(const CSheetForm& other) const {
    return companyName == other.companyName && productName == other.productName;
}

// Both halves must name the fields in the same order and with the same types, as the record
// carries no field tags.
void CSheetForm::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << version << groupName << companyName << productName << sheetUse << sheetSurfaces;
        ar << unit << kind << paperClass << typeExtra;
        ar << width << height << printOffsetX << printOffsetY << banner;
        ar << mediaTypeE << mediaTypeC;
        // This choice must match the filter in the loop below, or a reader would take the wrong
        // number of entries and lose its place.
        if (IsFixedGrid()) {
            ar << CountOf<CSheetFormItem>(items);
        } else if (IsFree()) {
            ar << CountOf<CSheetFormFreeItem>(items);
        } else {
            ar << CountOf<FORMDATA_DECO>(items);
        }
        for (const SheetFormEntry& e : items) {
            if (const auto* group = IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
                group->Store(ar);
            } else if (const auto* label =
                           IsFree() ? std::get_if<CSheetFormFreeItem>(&e) : nullptr) {
                label->Store(ar);
            } else if (const auto* deco = IsPlain() ? std::get_if<FORMDATA_DECO>(&e) : nullptr) {
                StorePlainDeco(ar, *deco);
            }
        }
        ar << 0;
        return;
    }
    // Items are appended while reading, so entries left from an earlier form would mix with the
    // new ones.
    Clear();
    WORD storedVersion = 0;
    ar >> storedVersion >> groupName >> companyName >> productName >> sheetUse >> sheetSurfaces;
    ar >> unit >> kind >> paperClass >> typeExtra;
    ar >> width >> height >> printOffsetX >> printOffsetY >> banner;
    ar >> mediaTypeE >> mediaTypeC;
    int count = 0;
    ar >> count;
    // Checked before the first entry is added, so a damaged count cannot drive the loop.
    if (count < 0 || count > kMaxFormItems) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    for (int i = 0; i < count; ++i) {
        if (IsFixedGrid()) {
            CSheetFormItem group;
            group.Load(ar);
            items.emplace_back(std::move(group));
        } else if (IsFree()) {
            CSheetFormFreeItem label;
            label.Load(ar);
            items.emplace_back(std::move(label));
        } else {
            // An unknown kind also lands here and is read as decorations; HasSaneValues refuses it
            // once the record is through.
            FORMDATA_DECO deco;
            LoadPlainDeco(ar, deco);
            items.emplace_back(deco);
        }
    }
    int trailer = 0;
    ar >> trailer;
    // A paper of no size, of no number or beyond any printer would wrap the printer's 16-bit
    // paper fields and every pixel size made from it.
    if (!HasSaneValues()) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // The stored version is read but not kept: whatever it was, the form now holds the current
    // layout and is stored again as 256.
    version = 256;
}

CString PaperClassName(int paperClass) {
    static const char* const kNames[] = {"A3",   "A4",       "A5", "B4",  "B5",
                                         "葉書", "往復葉書", "A2", "ﾚﾀｰ", "ﾘｰｶﾞﾙ"};
    // Classes count from 1, so class 2, the default of a new form, is kNames[1], "A4".
    if (paperClass >= 1 && paperClass <= 10) {
        return SJ(kNames[paperClass - 1]);
    }
    if (paperClass == kPaperClassA1) {
        return "A1";
    }
    return SJ("ﾌﾘｰ");
}
