// Part kinds of other subsystems as the editing tools see them: a map from a part to its kind,
// and a table fake whose inner editing, rule lines and cell selection are plain fields.
#pragma once

#include "engine/VxRectParts.h"
#include "view/EditingPartKinds.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class FakeTablePart : public CVxRectParts {
public:
    bool IsInnerEditMode(CVxEventDefine* /*env*/) override { return inner; }
    bool IsInnerDragActive() override { return innerDrag; }
    CVxParts* Clone() const override { return new FakeTablePart(*this); }

    bool inner = false;
    bool innerDrag = false;
    bool onLine = false;
    int cleared = 0;
    bool multipleCells = false;
    bool merged = false;
};

// A part that starts in-place editing when asked, as the plain text part does.
class FakeTextPart : public CVxRectParts {
public:
    int BeginInPlaceEdit(CVxPartsList* /*list*/, CVxEventDefine* /*env*/) override {
        ++edits;
        return 1;
    }
    bool IsTextPart() override { return true; }
    CVxParts* Clone() const override { return new FakeTextPart(*this); }
    int edits = 0;
};

// A decorated text as the text commands make it.
class FakeDecoratedText : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new FakeDecoratedText(*this); }
};

// A photo or metafile read from a file: its natural size is given.
class FakePicturePart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new FakePicturePart(*this); }
    void RestoreStandardRatio() override {}
    DPoint natural{0.0, 0.0};
    bool metafile = false;
};

// A calendar showing a month.
class FakeCalendarPart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new FakeCalendarPart(*this); }
    int year = 2026;
    int month = 1;
    int look = 0;
};

// A label that shows a year or a month.
class FakeLabelPart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new FakeLabelPart(*this); }
    CalendarLabel which = CalendarLabel::year;
    int value = 0;
};

class FakeEditingKinds : public EditingPartKinds {
public:
    FakeEditingKinds() { SetEditingPartKinds(this); }
    ~FakeEditingKinds() override { SetEditingPartKinds(nullptr); }
    FakeEditingKinds(const FakeEditingKinds&) = delete;
    FakeEditingKinds& operator=(const FakeEditingKinds&) = delete;

    bool RefusesPointEdit(CVxParts& part) override { return framedOnly.count(&part) != 0; }
    void LayoutAfterCreation(CVxParts& /*part*/, CVxEventDefine* /*env*/) override {}
    EditingKind KindOf(CVxParts& part) override {
        if (dynamic_cast<FakeTablePart*>(&part) != nullptr) {
            return EditingKind::table;
        }
        if (dynamic_cast<FakeTextPart*>(&part) != nullptr) {
            return EditingKind::plainText;
        }
        if (dynamic_cast<FakeDecoratedText*>(&part) != nullptr) {
            return EditingKind::decoratedText;
        }
        if (const auto* picture = dynamic_cast<FakePicturePart*>(&part)) {
            return picture->metafile ? EditingKind::metafile : EditingKind::photo;
        }
        const auto it = kinds.find(&part);
        return it != kinds.end() ? it->second : EditingKind::plainPart;
    }
    bool TableHitInnerLine(CVxParts& table, CVxEventDefine*, const DPoint&) override {
        return static_cast<FakeTablePart&>(table).onLine;
    }
    bool TableHitSideLine(CVxParts& table, CVxEventDefine*, const DPoint&) override {
        return static_cast<FakeTablePart&>(table).onLine;
    }
    void TableClearSelection(CVxParts& table) override {
        ++static_cast<FakeTablePart&>(table).cleared;
    }
    bool TableHitWhole(CVxParts& table, CVxEventDefine* env, const DPoint& p) override {
        return table.HitTest(p.x, p.y, env);
    }
    bool TableCanMerge(CVxParts& table) override {
        return static_cast<FakeTablePart&>(table).multipleCells;
    }
    bool TableHasMergedCell(CVxParts& table) override {
        return static_cast<FakeTablePart&>(table).merged;
    }
    void TableMergeCells(CVxParts& table) override {
        static_cast<FakeTablePart&>(table).merged = true;
    }
    void TableUnmergeCells(CVxParts& table) override {
        static_cast<FakeTablePart&>(table).merged = false;
    }
    // The sheet answers the prepared table (OK) or null (Cancel).
    CVxParts* NewTableFromSheet() override {
        ++tableSheets;
        return std::exchange(newTable, nullptr);
    }
    bool MakesTables() override { return tables; }
    HGLOBAL AcquireScannedPicture() override {
        ++scans;
        return std::exchange(scanned, nullptr);
    }
    bool EditNewTextSettings(CVxParts& /*part*/) override {
        ++textSheets;
        return textSheetAnswer;
    }
    CVxParts* PickIllustration() override {
        ++picks;
        return std::exchange(picked, nullptr);
    }
    bool GetNaturalSize(CVxParts& part, DPoint& size) override {
        const auto* picture = dynamic_cast<FakePicturePart*>(&part);
        if (picture == nullptr) {
            return false;
        }
        size = picture->natural;
        return true;
    }
    bool GetCalendarMonth(CVxParts& part, int& year, int& month) override {
        const auto* calendar = dynamic_cast<FakeCalendarPart*>(&part);
        if (calendar == nullptr) {
            return false;
        }
        year = calendar->year;
        month = calendar->month;
        return true;
    }
    bool SetCalendarMonth(CVxParts& part, int year, int month) override {
        auto* calendar = dynamic_cast<FakeCalendarPart*>(&part);
        if (calendar == nullptr) {
            return false;
        }
        calendar->year = year;
        calendar->month = month;
        return true;
    }
    CalendarLabel LabelKindOf(CVxParts& part) override {
        const auto* label = dynamic_cast<FakeLabelPart*>(&part);
        return label != nullptr ? label->which : CalendarLabel::none;
    }
    int GetLabelValue(CVxParts& part) override { return static_cast<FakeLabelPart&>(part).value; }
    void SetLabelValue(CVxParts& part, int value, CDC* dc) override {
        static_cast<FakeLabelPart&>(part).value = value;
        labelDcs.push_back(dc);
    }
    // The year and month dialog answers the prepared values (OK) or nothing (Cancel).
    bool AskYearAndMonth(int& year, int& month) override {
        year = askedYear;
        month = askedMonth;
        return yearMonthAnswer;
    }
    PropertyEditor PropertyEditorOf(CVxParts& part) override {
        const auto it = editors.find(&part);
        return it != editors.end() ? it->second : PropertyEditor::none;
    }
    // The editor's sheet is the test's own steps.
    void RunPropertyEditor(PropertyEditor editor, PartPropertyEdit& edit) override {
        editorsRun.push_back(editor);
        if (propertySheet) {
            propertySheet(edit);
        }
    }

    std::map<CVxParts*, EditingKind> kinds;
    // Parts edited by their frame's handles only, as a figure part is, not by their points.
    std::set<CVxParts*> framedOnly;
    int textSheets = 0;
    bool textSheetAnswer = true;
    int picks = 0;
    CVxParts* picked = nullptr;
    bool tables = true;
    int tableSheets = 0;
    CVxParts* newTable = nullptr;
    int scans = 0;
    HGLOBAL scanned = nullptr;
    std::map<CVxParts*, PropertyEditor> editors;
    std::vector<PropertyEditor> editorsRun;
    std::function<void(PartPropertyEdit&)> propertySheet;
    int askedYear = 2026;
    int askedMonth = 1;
    bool yearMonthAnswer = true;
    // The device context each label was set with.
    std::vector<CDC*> labelDcs;
};
