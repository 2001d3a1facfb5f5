// The text form of a paper form: one record of key and value lines in the paper-form files.
#include "engine/LineFields.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "print/SheetForm.h"
#include "print/SheetFormLimits.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Compares the start of the line only, with its ASCII letters raised to upper case, so keys have
// to be passed in upper case. "GroupName = x" matches "GROUPNAME", but "FixedHorzPos" matches
// "FIXED" as well; callers therefore test longer keys first.
bool StartsWithKey(const CString& line, const char* key) {
    const size_t n = std::strlen(key);
    if (static_cast<size_t>(line.GetLength()) < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        char c = line.GetAt(static_cast<int>(i));
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != key[i]) {
            return false;
        }
    }
    return true;
}

bool StartsWithAnyKey(const CString& line, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (StartsWithKey(line, key)) {
            return true;
        }
    }
    return false;
}

// Everything after the first "=", trimmed.
CString ValueOf(const CString& line) {
    // Later "=" signs belong to the value: "a=b=c" gives "b=c". A line without "=" gives an empty
    // value.
    const int eq = line.Find('=');
    CString value = eq < 0 ? CString() : line.Mid(eq + 1);
    value.Trim();
    return value;
}

// The comma-separated fields of one value, read by index. The accessors do not check the index, so
// callers compare with Count() before reading a field they need.
class FieldList {
public:
    explicit FieldList(const CString& value) {
        m_count = SplitFieldsLine(m_fields, value, ",");
        for (POSITION pos = m_fields.GetHeadPosition(); pos;) {
            // The list can only be walked, so the fields are copied to a vector for access by
            // index.
            m_items.push_back(m_fields.GetNext(pos));
        }
    }
    int Count() const { return m_count; }
    const CString& Text(int i) const { return m_items[static_cast<size_t>(i)]; }
    int Int(int i) const { return crt::atoi(Text(i)); }
    double Double(int i) const { return crt::atof(Text(i)); }
    // A brace group "{n}": its first number, when the field is one.
    bool Brace(int i, double& number) const {
        const char* p = Text(i);
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        // Without a brace the caller's number stays untouched, which lets ReadBleedAndHole rely on
        // the zero it set before.
        if (*p != '{') {
            return false;
        }
        // atof stops at the first character that is no part of a number, so "{3.5}" gives 3.5
        // without cutting off the closing brace.
        number = crt::atof(p + 1);
        return true;
    }

private:
    CStringList m_fields;
    std::vector<CString> m_items;
    int m_count = 0;
};

// Bleed, hole diameter: "{hole}" as the fourth value, or bleed fourth and "{hole}" fifth. A
// bleed that cannot be held in hundredths (negative or far too large) is refused.
bool ReadBleedAndHole(const FieldList& f, UINT& bleed, double& hole) {
    // Needs at least four fields. "1,50,50,{15}" gives hole 15 and no bleed; "1,50,50,3.0,{15}"
    // gives bleed 300 and hole 15.
    hole = 0.0;
    bleed = 0;
    if (f.Brace(3, hole)) {
        return true;
    }
    const double hundredths = f.Double(3) * 100.0;
    // 4294967296 is the first value too large for a 32-bit UINT, and anything above -1 truncates
    // to 0 or more. Written as a negated test, it also refuses NaN, which fails every comparison.
    if (!(hundredths > -1.0 && hundredths < 4294967296.0)) {
        return false;
    }
    bleed = static_cast<UINT>(hundredths);
    if (f.Count() >= 5) {
        // A fifth field that is no brace group is ignored and the hole stays 0.
        f.Brace(4, hole);
    }
    return true;
}

// Reads five fields without checking; the callers have made sure that they exist.
FORMDATA_DECO DecoOf(const FieldList& f) {
    FORMDATA_DECO deco;
    deco.shape = f.Int(0);
    deco.x1 = f.Double(1);
    deco.y1 = f.Double(2);
    deco.x2 = f.Double(3);
    deco.y2 = f.Double(4);
    return deco;
}

// Positions are added to those already there, so a long list may be spread over several lines. A
// line that would pass the limit is refused as a whole, before anything is added.
bool AppendPositions(std::vector<double>& positions, const CString& line) {
    const FieldList f(ValueOf(line));
    if (f.Count() < 1 || positions.size() + static_cast<size_t>(f.Count()) > kMaxFormPositions) {
        return false;
    }
    for (int i = 0; i < f.Count(); ++i) {
        positions.push_back(f.Double(i));
    }
    return true;
}

// Fields after the fifth are ignored.
bool AppendDeco(std::vector<FORMDATA_DECO>& decorations, const CString& line) {
    const FieldList f(ValueOf(line));
    if (f.Count() < 5 || decorations.size() >= kMaxFormDecorations) {
        return false;
    }
    decorations.push_back(DecoOf(f));
    return true;
}

// Detail lines belong to the label started last. The result is null when there is no entry yet or
// the last one is of another type, and it must not be used after form.items has grown, since the
// vector may move its entries.
template <typename T>
T* LastItem(CSheetForm& form) {
    return form.items.empty() ? nullptr : std::get_if<T>(&form.items.back());
}

// A "FIXED" or "FREE" line starts a new label: shape, width, height, then bleed and hole.
template <typename T>
bool AppendLabel(CSheetForm& form, const CString& line) {
    // The count is tested before ReadBleedAndHole, which reads the fourth field unchecked. The
    // label is built apart and moved in at the end, so a refused line leaves the form unchanged.
    const FieldList f(ValueOf(line));
    T added;
    if (f.Count() < 4 || form.items.size() >= kMaxFormItems ||
        !ReadBleedAndHole(f, added.bleed, added.holeDiameter)) {
        return false;
    }
    added.shape = f.Int(0);
    added.labelWidth = f.Double(1);
    added.labelHeight = f.Double(2);
    form.items.emplace_back(std::move(added));
    return true;
}

// What became of a line of a record: its value taken into the form, the line accepted though
// the form keeps nothing of it (a key of another version, a value out of range), or refused.
enum class LineUse { kTaken, kPassed, kRefused };

LineUse TakenOrRefused(bool taken) {
    return taken ? LineUse::kTaken : LineUse::kRefused;
}

// The keys listed are known but have nothing to fill in the form. Any other line is refused, and
// that makes the whole record incomplete.
LineUse PassedOrRefused(const CString& line, std::initializer_list<const char*> keys) {
    return StartsWithAnyKey(line, keys) ? LineUse::kPassed : LineUse::kRefused;
}

LineUse ReadPlainItem(CSheetForm& form, const CString& line) {
    if (!StartsWithKey(line, "SHEETDECO")) {
        return LineUse::kRefused;
    }
    const FieldList f(ValueOf(line));
    // On a plain sheet each decoration is an entry of its own, so the limit for items applies
    // here.
    if (f.Count() < 5 || form.items.size() >= kMaxFormItems) {
        return LineUse::kRefused;
    }
    form.items.emplace_back(DecoOf(f));
    return LineUse::kTaken;
}

LineUse ReadFixedItem(CSheetForm& form, const CString& line) {
    // Fetched before the key is known; the detail lines check it, and the "FIXED" line, which adds
    // an entry, does not use it.
    CSheetFormItem* group = LastItem<CSheetFormItem>(form);
    // "FIXED" is also the beginning of the three longer keys, so it has to be tested after them,
    // or a position line would be read as a new label.
    if (StartsWithKey(line, "FIXEDHORZPOS")) {
        return TakenOrRefused(group && AppendPositions(group->columnPositions, line));
    }
    if (StartsWithKey(line, "FIXEDVERTPOS")) {
        return TakenOrRefused(group && AppendPositions(group->rowPositions, line));
    }
    if (StartsWithKey(line, "FIXEDDECO")) {
        return TakenOrRefused(group && AppendDeco(group->decorations, line));
    }
    if (StartsWithKey(line, "FIXED")) {
        return TakenOrRefused(AppendLabel<CSheetFormItem>(form, line));
    }
    // These lines do not spoil the record, but they make ReadText keep a user sheet's original
    // lines.
    return PassedOrRefused(line, {"CDCALIBER", "RADIUS", "BACKFIXEDHORZPOS", "BACKFIXEDVERTPOS",
                                  "BACKFIXEDDECO", "BACKFIXED", "BACKCDCALIBER", "BACKRADIUS"});
}

LineUse ReadFreeItem(CSheetForm& form, const CString& line) {
    CSheetFormFreeItem* label = LastItem<CSheetFormFreeItem>(form);
    // As with the fixed keys, "FREEPOS" and "FREEDECO" come before "FREE". A position given before
    // any label is refused.
    if (StartsWithKey(line, "FREEPOS")) {
        const FieldList f(ValueOf(line));
        if (!label || f.Count() < 2) {
            return LineUse::kRefused;
        }
        // A second position line for the same label replaces the first.
        label->x = f.Double(0);
        label->y = f.Double(1);
        return LineUse::kTaken;
    }
    if (StartsWithKey(line, "FREEDECO")) {
        return TakenOrRefused(label && AppendDeco(label->decorations, line));
    }
    if (StartsWithKey(line, "FREE")) {
        return TakenOrRefused(AppendLabel<CSheetFormFreeItem>(form, line));
    }
    return PassedOrRefused(line, {"CDCALIBER", "RADIUS", "BACKFREEPOS", "BACKFREEDECO", "BACKFREE",
                                  "BACKCDCALIBER", "BACKRADIUS"});
}

// What one record has given so far.
struct RecordState {
    bool group = false;
    bool company = false;
    bool product = false;
    bool surfaces = false;
    bool type = false;
    bool size = false;
    // Set at once for a plain sheet, which is complete without any item.
    bool itemsAccepted = false;
    bool itemRefused = false;
    // Every line of the record went into the form, so that writing the form gives it all back.
    bool whole = true;
    // The header keys met, one bit each by their place in kHeaderKeys.
    unsigned keysMet = 0;

    // Use, print offset and banner are optional; these six are not.
    bool HasRequired() const { return group && company && product && surfaces && type && size; }
};

// The header keys, tested in this order.
constexpr const char* kHeaderKeys[] = {
    "GROUPNAME", "COMPANYNAME", "PRODUCTNAME", "SHEETUSE",   "SHEETSURFACES", "SHEETTYPE",
    "SHEETSIZE", "PRINTOFFSET", "WIZARDNAME",  "MEDIATYPEE", "MEDIATYPEC",    "BANNER",
};
// The values are indexes into kHeaderKeys, so both lists must keep the same order. kNoHeaderKey
// comes last and thereby equals the number of keys, 12.
enum HeaderKey : int {
    kGroupName,
    kCompanyName,
    kProductName,
    kSheetUse,
    kSheetSurfaces,
    kSheetType,
    kSheetSize,
    kPrintOffset,
    kWizardName,
    kMediaTypeE,
    kMediaTypeC,
    kBanner,
    kNoHeaderKey
};

HeaderKey HeaderKeyOf(const CString& line) {
    int key = 0;
    // The bound is tested first, so the array is not read past its end; running through it leaves
    // key at kNoHeaderKey.
    while (key < kNoHeaderKey && !StartsWithKey(line, kHeaderKeys[key])) {
        ++key;
    }
    return static_cast<HeaderKey>(key);
}

// Fills the field of a header line. The media and wizard names are not written back, and a
// value that is refused leaves the field as it was: the line is passed, not taken.
LineUse ReadHeaderValue(CSheetForm& form, RecordState& state, HeaderKey key, const CString& line) {
    switch (key) {
    case kGroupName:
        form.groupName = ValueOf(line);
        state.group = true;
        break;
    case kCompanyName:
        form.companyName = ValueOf(line);
        state.company = true;
        break;
    case kProductName:
        form.productName = ValueOf(line);
        state.product = true;
        break;
    case kSheetUse:
        form.sheetUse = ValueOf(line);
        break;
    case kSheetSurfaces:
        form.sheetSurfaces = ValueOf(line);
        state.surfaces = true;
        break;
    case kSheetType: {
        const FieldList f(ValueOf(line));
        if (f.Count() < 4) {
            return LineUse::kPassed;
        }
        // Items already read belong to the kind they were read for.
        if (f.Int(1) != form.kind) {
            form.ClearItems();
        }
        form.unit = f.Int(0);
        form.kind = f.Int(1);
        form.paperClass = f.Int(2);
        form.typeExtra = f.Int(3);
        state.type = true;
        // A sheet with labels still has to show an item line that is not refused.
        state.itemsAccepted = form.IsPlain();
        break;
    }
    case kSheetSize: {
        const FieldList f(ValueOf(line));
        if (f.Count() < 2) {
            return LineUse::kPassed;
        }
        // The sizes are stored even when out of range, but then state.size is false and the record
        // ends up incomplete. They are judged in the unit known at this point, so the unit of a
        // SheetType line counts here when that line came earlier.
        form.width = f.Double(0);
        form.height = f.Double(1);
        state.size =
            IsFormPaperLength(form.width, form.unit) && IsFormPaperLength(form.height, form.unit);
        break;
    }
    case kPrintOffset: {
        const FieldList f(ValueOf(line));
        if (f.Count() < 2 || f.Double(0) < 0.0 || f.Double(1) < 0.0) {
            return LineUse::kPassed;
        }
        form.printOffsetX = f.Double(0);
        form.printOffsetY = f.Double(1);
        break;
    }
    case kWizardName:
        return LineUse::kPassed;
    case kMediaTypeE:
        // Kept in the form but reported as passed, because WriteText has no line for it.
        form.mediaTypeE = ValueOf(line);
        return LineUse::kPassed;
    case kMediaTypeC:
        form.mediaTypeC = ValueOf(line);
        return LineUse::kPassed;
    case kBanner:
        form.banner = crt::atoi(ValueOf(line));
        break;
    case kNoHeaderKey:
        return LineUse::kRefused;
    }
    return LineUse::kTaken;
}

// A header line: fills its field and returns true; false for an item line. A key given twice
// keeps the last value, so the first line is lost.
bool ReadHeaderLine(CSheetForm& form, RecordState& state, const CString& line) {
    const HeaderKey key = HeaderKeyOf(line);
    if (key == kNoHeaderKey) {
        return false;
    }
    // One bit per key: SheetSize, number 6, has the bit 64.
    const unsigned bit = 1u << key;
    // ReadHeaderValue stands first in the condition because it must run for a repeated key too.
    // Either a value not fully taken or a repetition means that writing the form could not give
    // the lines back.
    if (ReadHeaderValue(form, state, key, line) != LineUse::kTaken || (state.keysMet & bit)) {
        state.whole = false;
    }
    state.keysMet |= bit;
    return true;
}

// The kind is known by now, as ReadText passes item lines on after the required header keys. A
// kind that is neither grid nor free is read as plain.
LineUse ReadItemLine(CSheetForm& form, const CString& line) {
    if (form.IsFixedGrid()) {
        return ReadFixedItem(form, line);
    }
    if (form.IsFree()) {
        return ReadFreeItem(form, line);
    }
    return ReadPlainItem(form, line);
}

bool SameLines(const CStringList& a, const CStringList& b) {
    if (a.GetCount() != b.GetCount()) {
        return false;
    }
    for (POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition(); pa && pb;) {
        if (a.GetNext(pa) != b.GetNext(pb)) {
            return false;
        }
    }
    return true;
}

// Differences finer than the third decimal are lost in writing.
std::string Fixed3(double v) {
    return crt::FormatFixed(v, 3);
}

// Gives lines such as "FixedDeco = 1,0.000,0.000,50.000,50.000". The temporary strings behind
// c_str() live until the whole call is done.
CString DecoLine(const char* key, const FORMDATA_DECO& d) {
    return FormatString("%s = %d,%s,%s,%s,%s", key, d.shape, Fixed3(d.x1).c_str(),
                        Fixed3(d.y1).c_str(), Fixed3(d.x2).c_str(), Fixed3(d.y2).c_str());
}

// The bleed goes from hundredths back to units, 300 to "3.000". The hole is written in braces as
// the fifth value even when it is 0, a form that ReadBleedAndHole takes back.
CString LabelLine(const char* key, int shape, double w, double h, UINT bleed, double hole) {
    return FormatString("%s = %d,%s,%s,%s,{%s}", key, shape, Fixed3(w).c_str(), Fixed3(h).c_str(),
                        Fixed3(bleed / 100.0).c_str(), Fixed3(hole).c_str());
}

CString PositionsLine(const char* key, const std::vector<double>& positions) {
    CString line = FormatString("%s = ", key);
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) {
            line += ", ";
        }
        line += Fixed3(positions[i]).c_str();
    }
    return line;
}

} // namespace

// Reads one record and leaves pos behind it, for the next call. The result is 0 when the list is
// used up or "END" comes before any record, and 1 otherwise, whether or not the record is usable;
// complete tells that. lineCount is added to, not reset, so it can run through a whole file.
int CSheetForm::ReadText(const CStringList& lines, POSITION& pos, int& lineCount, int& complete) {
    Clear();
    complete = 0;
    if (!pos) {
        return 0;
    }
    const POSITION start = pos;
    RecordState state;
    bool started = false;
    while (pos) {
        const POSITION before = pos;
        CString line = lines.GetNext(pos);
        line.Trim();
        if (line.IsEmpty()) {
            ++lineCount;
            // Empty lines ahead of a record are skipped; after its first line an empty line ends
            // it.
            if (started) {
                break;
            }
            continue;
        }
        if (StartsWithKey(line, "END")) {
            // A record that runs into "END" ends there as at an empty line; "END" itself is
            // left for the next reading, which ends the file.
            if (!started) {
                ++lineCount;
                return 0;
            }
            // Stepping back also means that "END" is not counted now but by the call that meets it
            // again.
            pos = before;
            break;
        }
        ++lineCount;
        if (line.GetAt(0) == ';') {
            // A comment line has no place in the form, so the original lines are needed to
            // preserve it.
            state.whole = false;
            continue;
        }
        started = true;
        if (ReadHeaderLine(*this, state, line)) {
            continue;
        }
        if (!state.HasRequired()) {
            // Items before the header are not read.
            state.whole = false;
            continue;
        }
        const LineUse use = ReadItemLine(*this, line);
        // A passed line counts as accepted too; one refused line, on the other hand, outweighs all
        // the others.
        state.itemsAccepted |= use != LineUse::kRefused;
        state.itemRefused |= use == LineUse::kRefused;
        state.whole &= use == LineUse::kTaken;
    }
    // A record with a line the reader refused is not taken at all: what follows the line would
    // go to the wrong label.
    complete =
        state.HasRequired() && state.itemsAccepted && !state.itemRefused && HasSaneValues() ? 1 : 0;
    // The lines are kept for user sheets alone, since WriteText writes no others, and just when
    // the form could not reproduce them.
    if (complete && !state.whole && IsUserSheet()) {
        recordLines = FormRecordLines(lines, start, pos);
    }
    return 1;
}

// Takes the lines from start up to but not including end; a null end stands for the end of the
// list, where GetNext arrives by itself.
std::vector<CString> FormRecordLines(const CStringList& lines, POSITION start, POSITION end) {
    std::vector<CString> taken;
    for (POSITION pos = start; pos != end;) {
        taken.push_back(lines.GetNext(pos));
    }
    // Takes a copy, because Trim changes the string and the kept lines must stay as they were.
    const auto blank = [](CString line) { return line.Trim().IsEmpty(); };
    // The empty line that ended the record goes, and so do those ahead of it; a writer has to
    // separate records itself.
    while (!taken.empty() && blank(taken.back())) {
        taken.pop_back();
    }
    const auto first = std::find_if_not(taken.begin(), taken.end(), blank);
    taken.erase(taken.begin(), first);
    return taken;
}

// The group name is the sole mark of a user's own sheet, so a change to it would stop the sheet
// from being written.
bool CSheetForm::IsUserSheet() const {
    return groupName == SJ("ﾕｰｻﾞｰｼｰﾄ");
}

// Appends the record and returns the number of lines added. An unchanged sheet gets its original
// lines back, with comments and passed keys; a changed one is written anew from its fields.
int CSheetForm::WriteRecord(CStringList& lines) const {
    CStringList written;
    const int count = WriteText(written);
    if (count > 0 && !recordLines.empty()) {
        // The record read again gives the form as it was read: when the writer gives both
        // alike, the user has not changed the sheet since.
        CStringList record;
        for (const CString& line : recordLines) {
            record.AddTail(line);
        }
        CSheetForm asRead;
        POSITION pos = record.GetHeadPosition();
        int lineCount = 0;
        int complete = 0;
        asRead.ReadText(record, pos, lineCount, complete);
        CStringList writtenAsRead;
        asRead.WriteText(writtenAsRead);
        // The comparison is between written texts, so a change below the third decimal counts as
        // none.
        if (complete && SameLines(written, writtenAsRead)) {
            for (const CString& line : recordLines) {
                lines.AddTail(line);
            }
            return static_cast<int>(recordLines.size());
        }
    }
    for (POSITION pos = written.GetHeadPosition(); pos;) {
        lines.AddTail(written.GetNext(pos));
    }
    return count;
}

// Appends to the list and returns how many lines were added, 0 for a sheet that is not the user's.
// No empty line follows the record, though ReadText needs one before the next.
int CSheetForm::WriteText(CStringList& lines) const {
    if (!IsUserSheet()) {
        return 0;
    }
    const INT_PTR before = lines.GetCount();
    lines.AddTail("GroupName = " + groupName);
    lines.AddTail("CompanyName = " + companyName);
    lines.AddTail("ProductName = " + productName);
    lines.AddTail("SheetUse = " + sheetUse);
    lines.AddTail("SheetSurfaces = " + sheetSurfaces);
    // Comes before SheetSize and the items, because reading those depends on the unit and kind
    // given here.
    lines.AddTail(FormatString("SheetType = %d,%d,%d,%d", unit, kind, paperClass, typeExtra));
    lines.AddTail(FormatString("SheetSize = %s,%s", Fixed3(width).c_str(), Fixed3(height).c_str()));
    lines.AddTail(FormatString("PrintOffset = %s,%s", Fixed3(printOffsetX).c_str(),
                               Fixed3(printOffsetY).c_str()));
    lines.AddTail(FormatString("Banner = %d", banner));
    for (const SheetFormEntry& e : items) {
        if (const auto* group = IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            lines.AddTail(LabelLine("Fixed", group->shape, group->labelWidth, group->labelHeight,
                                    group->bleed, group->holeDiameter));
            // A list without positions gets no line, as AppendPositions refuses one without
            // fields.
            if (!group->columnPositions.empty()) {
                lines.AddTail(PositionsLine("FixedHorzPos", group->columnPositions));
            }
            if (!group->rowPositions.empty()) {
                lines.AddTail(PositionsLine("FixedVertPos", group->rowPositions));
            }
            for (const FORMDATA_DECO& deco : group->decorations) {
                lines.AddTail(DecoLine("FixedDeco", deco));
            }
        } else if (const auto* label = IsFree() ? std::get_if<CSheetFormFreeItem>(&e) : nullptr) {
            lines.AddTail(LabelLine("Free", label->shape, label->labelWidth, label->labelHeight,
                                    label->bleed, label->holeDiameter));
            lines.AddTail(FormatString("FreePos = %s,%s", Fixed3(label->x).c_str(),
                                       Fixed3(label->y).c_str()));
            for (const FORMDATA_DECO& deco : label->decorations) {
                lines.AddTail(DecoLine("FreeDeco", deco));
            }
        } else if (const auto* deco = IsPlain() ? std::get_if<FORMDATA_DECO>(&e) : nullptr) {
            lines.AddTail(DecoLine("SheetDeco", *deco));
        }
    }
    return static_cast<int>(lines.GetCount() - before);
}
