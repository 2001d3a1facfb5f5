// The text form of a paper form: one record of key and value lines in the paper-form files.
#include "engine/LineFields.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "print/SheetForm.h"
#include "print/SheetFormLimits.h"

#include <cstring>
#include <string>

namespace {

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
    const int eq = line.Find('=');
    CString value = eq < 0 ? CString() : line.Mid(eq + 1);
    value.Trim();
    return value;
}

class FieldList {
public:
    explicit FieldList(const CString& value) {
        m_count = SplitFieldsLine(m_fields, value, ",");
        for (POSITION pos = m_fields.GetHeadPosition(); pos;) {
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
        if (*p != '{') {
            return false;
        }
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
    hole = 0.0;
    bleed = 0;
    if (f.Brace(3, hole)) {
        return true;
    }
    const double hundredths = f.Double(3) * 100.0;
    if (!(hundredths > -1.0 && hundredths < 4294967296.0)) {
        return false;
    }
    bleed = static_cast<UINT>(hundredths);
    if (f.Count() >= 5) {
        f.Brace(4, hole);
    }
    return true;
}

FORMDATA_DECO DecoOf(const FieldList& f) {
    FORMDATA_DECO deco;
    deco.shape = f.Int(0);
    deco.x1 = f.Double(1);
    deco.y1 = f.Double(2);
    deco.x2 = f.Double(3);
    deco.y2 = f.Double(4);
    return deco;
}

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

bool AppendDeco(std::vector<FORMDATA_DECO>& decorations, const CString& line) {
    const FieldList f(ValueOf(line));
    if (f.Count() < 5 || decorations.size() >= kMaxFormDecorations) {
        return false;
    }
    decorations.push_back(DecoOf(f));
    return true;
}

template <typename T>
T* LastItem(CSheetForm& form) {
    return form.items.empty() ? nullptr : std::get_if<T>(&form.items.back());
}

// A "FIXED" or "FREE" line starts a new label: shape, width, height, then bleed and hole.
template <typename T>
bool AppendLabel(CSheetForm& form, const CString& line) {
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

bool ReadPlainItem(CSheetForm& form, const CString& line) {
    if (!StartsWithKey(line, "SHEETDECO")) {
        return false;
    }
    const FieldList f(ValueOf(line));
    if (f.Count() < 5 || form.items.size() >= kMaxFormItems) {
        return false;
    }
    form.items.emplace_back(DecoOf(f));
    return true;
}

bool ReadFixedItem(CSheetForm& form, const CString& line) {
    CSheetFormItem* group = LastItem<CSheetFormItem>(form);
    if (StartsWithKey(line, "FIXEDHORZPOS")) {
        return group && AppendPositions(group->columnPositions, line);
    }
    if (StartsWithKey(line, "FIXEDVERTPOS")) {
        return group && AppendPositions(group->rowPositions, line);
    }
    if (StartsWithKey(line, "FIXEDDECO")) {
        return group && AppendDeco(group->decorations, line);
    }
    if (StartsWithKey(line, "FIXED")) {
        return AppendLabel<CSheetFormItem>(form, line);
    }
    return StartsWithAnyKey(line, {"CDCALIBER", "RADIUS", "BACKFIXEDHORZPOS", "BACKFIXEDVERTPOS",
                                   "BACKFIXEDDECO", "BACKFIXED", "BACKCDCALIBER", "BACKRADIUS"});
}

bool ReadFreeItem(CSheetForm& form, const CString& line) {
    CSheetFormFreeItem* label = LastItem<CSheetFormFreeItem>(form);
    if (StartsWithKey(line, "FREEPOS")) {
        const FieldList f(ValueOf(line));
        if (!label || f.Count() < 2) {
            return false;
        }
        label->x = f.Double(0);
        label->y = f.Double(1);
        return true;
    }
    if (StartsWithKey(line, "FREEDECO")) {
        return label && AppendDeco(label->decorations, line);
    }
    if (StartsWithKey(line, "FREE")) {
        return AppendLabel<CSheetFormFreeItem>(form, line);
    }
    return StartsWithAnyKey(line, {"CDCALIBER", "RADIUS", "BACKFREEPOS", "BACKFREEDECO", "BACKFREE",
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
    bool itemsAccepted = false;

    bool HasRequired() const { return group && company && product && surfaces && type && size; }
};

// A header line: fills its field and returns true; false for an item line.
bool ReadHeaderLine(CSheetForm& form, RecordState& state, const CString& line) {
    if (StartsWithKey(line, "GROUPNAME")) {
        form.groupName = ValueOf(line);
        state.group = true;
    } else if (StartsWithKey(line, "COMPANYNAME")) {
        form.companyName = ValueOf(line);
        state.company = true;
    } else if (StartsWithKey(line, "PRODUCTNAME")) {
        form.productName = ValueOf(line);
        state.product = true;
    } else if (StartsWithKey(line, "SHEETUSE")) {
        form.sheetUse = ValueOf(line);
    } else if (StartsWithKey(line, "SHEETSURFACES")) {
        form.sheetSurfaces = ValueOf(line);
        state.surfaces = true;
    } else if (StartsWithKey(line, "SHEETTYPE")) {
        const FieldList f(ValueOf(line));
        if (f.Count() >= 4) {
            // Items already read belong to the kind they were read for.
            if (f.Int(1) != form.kind) {
                form.ClearItems();
            }
            form.unit = f.Int(0);
            form.kind = f.Int(1);
            form.paperClass = f.Int(2);
            form.typeExtra = f.Int(3);
            state.type = true;
            state.itemsAccepted = form.IsPlain();
        }
    } else if (StartsWithKey(line, "SHEETSIZE")) {
        const FieldList f(ValueOf(line));
        if (f.Count() >= 2) {
            form.width = f.Double(0);
            form.height = f.Double(1);
            state.size = IsFormPaperLength(form.width, form.unit) &&
                         IsFormPaperLength(form.height, form.unit);
        }
    } else if (StartsWithKey(line, "PRINTOFFSET")) {
        const FieldList f(ValueOf(line));
        if (f.Count() >= 2 && f.Double(0) >= 0.0 && f.Double(1) >= 0.0) {
            form.printOffsetX = f.Double(0);
            form.printOffsetY = f.Double(1);
        }
    } else if (StartsWithKey(line, "WIZARDNAME")) {
    } else if (StartsWithKey(line, "MEDIATYPEE")) {
        form.mediaTypeE = ValueOf(line);
    } else if (StartsWithKey(line, "MEDIATYPEC")) {
        form.mediaTypeC = ValueOf(line);
    } else if (StartsWithKey(line, "BANNER")) {
        form.banner = crt::atoi(ValueOf(line));
    } else {
        return false;
    }
    return true;
}

bool ReadItemLine(CSheetForm& form, const CString& line) {
    if (form.IsFixedGrid()) {
        return ReadFixedItem(form, line);
    }
    if (form.IsFree()) {
        return ReadFreeItem(form, line);
    }
    return ReadPlainItem(form, line);
}

std::string Fixed3(double v) {
    return crt::FormatFixed(v, 3);
}

CString DecoLine(const char* key, const FORMDATA_DECO& d) {
    return FormatString("%s = %d,%s,%s,%s,%s", key, d.shape, Fixed3(d.x1).c_str(),
                        Fixed3(d.y1).c_str(), Fixed3(d.x2).c_str(), Fixed3(d.y2).c_str());
}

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

int CSheetForm::ReadText(const CStringList& lines, POSITION& pos, int& lineCount, int& complete) {
    Clear();
    complete = 0;
    if (!pos) {
        return 0;
    }
    RecordState state;
    bool started = false;
    while (pos) {
        CString line = lines.GetNext(pos);
        ++lineCount;
        line.Trim();
        if (line.IsEmpty()) {
            if (started) {
                break;
            }
            continue;
        }
        if (line.GetAt(0) == ';') {
            continue;
        }
        if (StartsWithKey(line, "END")) {
            return 0;
        }
        started = true;
        if (ReadHeaderLine(*this, state, line) || !state.HasRequired()) {
            continue;
        }
        state.itemsAccepted = ReadItemLine(*this, line);
    }
    complete = state.HasRequired() && state.itemsAccepted && HasSaneValues() ? 1 : 0;
    return 1;
}

int CSheetForm::WriteText(CStringList& lines) const {
    if (groupName != SJ("ﾕｰｻﾞｰｼｰﾄ")) {
        return 0;
    }
    const INT_PTR before = lines.GetCount();
    lines.AddTail("GroupName = " + groupName);
    lines.AddTail("CompanyName = " + companyName);
    lines.AddTail("ProductName = " + productName);
    lines.AddTail("SheetUse = " + sheetUse);
    lines.AddTail("SheetSurfaces = " + sheetSurfaces);
    lines.AddTail(FormatString("SheetType = %d,%d,%d,%d", unit, kind, paperClass, typeExtra));
    lines.AddTail(FormatString("SheetSize = %s,%s", Fixed3(width).c_str(), Fixed3(height).c_str()));
    lines.AddTail(FormatString("PrintOffset = %s,%s", Fixed3(printOffsetX).c_str(),
                               Fixed3(printOffsetY).c_str()));
    lines.AddTail(FormatString("Banner = %d", banner));
    for (const SheetFormEntry& e : items) {
        if (const auto* group = IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            lines.AddTail(LabelLine("Fixed", group->shape, group->labelWidth, group->labelHeight,
                                    group->bleed, group->holeDiameter));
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
