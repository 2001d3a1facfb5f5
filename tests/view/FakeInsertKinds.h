// What the insert and calendar commands ask of other subsystems, as plain fields: each sheet or
// picker answers the part prepared for it (OK) or null (Cancel), and counts its calls.
#pragma once

#include "FakeEditingKinds.h"
#include "engine/PartKindServices.h"
#include "view/InsertPartKinds.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Stands in for background parts and for the insert sheets, so that a test can run the insert and
// calendar commands without opening a dialog. Each service class registers itself in its
// constructor and clears the registration in its destructor; in between, the program's calls
// arrive here. A test sets the public fields before it sends a command, and a call hands out what
// they hold and records what it was asked. Prepared parts are handed out once, so a second command
// needs the field set again.
class FakeBackground : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new FakeBackground(*this); }
    DRect rect;
    std::string file;
};

// The background services the parts list calls: backgrounds that remember their rectangle.
class FakeBackgroundServices : public PartKindServices {
public:
    // The destructor registers null, not the object that was registered before, so two of these
    // must not live at the same time.
    FakeBackgroundServices() { SetPartKindServices(this); }
    ~FakeBackgroundServices() override { SetPartKindServices(nullptr); }
    FakeBackgroundServices(const FakeBackgroundServices&) = delete;
    FakeBackgroundServices& operator=(const FakeBackgroundServices&) = delete;

    std::unique_ptr<CVxParts> CreateBackground() override {
        return std::make_unique<FakeBackground>();
    }
    void SetBackgroundRect(CVxParts& background, const DRect& r) override {
        // The cast is unchecked: the background must be one that CreateBackground made, or a clone
        // of one.
        static_cast<FakeBackground&>(background).rect = r;
    }
    void DrawBackground(CVxParts&, CDC*, CVxEventDefine*, const RECT*, int, int) override {}
    int GetBackgroundFitKind(CVxParts&) override { return 0; }
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts&) override {
        return std::make_unique<CStockParamBackgroundParts>();
    }
    bool IsImageFrame(CVxParts&) override { return false; }
    void SetImageFrameRect(CVxParts&, const DRect&) override {}
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts&) override { return nullptr; }
    TextSetter GetTextSetter(CVxParts&) override { return TextSetter::none; }
    int SetTextParam(CVxParts&, CDC*, int, const void*, int) override { return 0; }
};

// What a readable file holds.
struct FakeFile {
    DPoint natural;
    bool metafile = false;
};

class FakeInsertKinds : public InsertPartKinds {
public:
    FakeInsertKinds() { SetInsertPartKinds(this); }
    ~FakeInsertKinds() override { SetInsertPartKinds(nullptr); }
    // Not copied, because the registration holds this object's address and the destructor of a
    // copy would clear it.
    FakeInsertKinds(const FakeInsertKinds&) = delete;
    FakeInsertKinds& operator=(const FakeInsertKinds&) = delete;

    CVxParts* NewDecoratedText(CVexaroDoc& /*doc*/, int layoutFrame) override {
        layoutFrames.push_back(layoutFrame);
        return new FakeDecoratedText;
    }
    // Files named in the map are read as those pictures; any other cannot be read.
    CVxParts* CreatePartFromFile(const CString& path, int transparent) override {
        // Kept before the lookup, so it is also set when the file cannot be read.
        lastTransparent = transparent;
        const auto it = files.find(path.c_str());
        if (it == files.end()) {
            return nullptr;
        }
        auto* part = new FakePicturePart;
        part->natural = it->second.natural;
        part->metafile = it->second.metafile;
        // The points are the same unit box for every file; what differs from file to file is
        // natural and metafile.
        const DPoint pts[2] = {{0, 0}, {1, 1}};
        part->SetPoints(pts, 2);
        return part;
    }
    bool LoadBackgroundFile(CVxParts& background, const CString& path, bool fresh) override {
        // Recorded before the file is looked up, so loads holds the failed reads too, in the order
        // asked.
        loads.emplace_back(path.c_str(), fresh);
        if (files.find(path.c_str()) == files.end()) {
            return false;
        }
        static_cast<FakeBackground&>(background).file = path.c_str();
        return true;
    }
    bool EditBackgroundDetails(CVxParts* current, int /*labelValue*/, CVxParts*& result) override {
        ++backgroundSheets;
        shownBackground = current;
        // The exchange empties the field as it hands the part out, so the same pointer is not
        // given twice. result is set whatever detailsAnswer says, and is null when nothing was
        // prepared.
        result = std::exchange(newBackground, nullptr);
        return detailsAnswer;
    }
    bool EditFrameDetails(CVxParts* current, CVxParts*& result) override {
        ++frameSheets;
        shownFrame = current;
        // With keepFrame the sheet gives back the very frame it was shown, and newFrame stays
        // prepared for a later call.
        result = keepFrame ? current : std::exchange(newFrame, nullptr);
        return detailsAnswer;
    }
    bool AskReplaceFit(int& fit) override {
        ++replaceDialogs;
        // Written even when replaceAnswer is false, so a caller has to go by the returned value.
        fit = replaceFit;
        return replaceAnswer;
    }
    CVxParts* PickStamp() override { return std::exchange(stamp, nullptr); }
    FigurePaletteAnswer PickFigurePart(FigurePaletteShape& shape) override {
        shape.kind = 1;
        return paletteAnswer;
    }
    CVxParts* NewFigurePart(const FigurePaletteShape& /*shape*/) override {
        return std::exchange(figurePart, nullptr);
    }
    CVxParts* NewBarcodeFromSheet(CDC* dc) override {
        measuredWithDC = dc != nullptr;
        // The barcode, numbering and QR code sheets share dataPart, so one prepared part serves
        // whichever is asked first. The QR code sheet leaves measuredWithDC as an earlier call set
        // it.
        return std::exchange(dataPart, nullptr);
    }
    CVxParts* NewNumberingFromSheet(CDC* dc, int /*sheetLabels*/) override {
        measuredWithDC = dc != nullptr;
        return std::exchange(dataPart, nullptr);
    }
    CVxParts* NewQRCodeFromSheet(CDC* /*dc*/) override { return std::exchange(dataPart, nullptr); }

    int OpenCalendarSheet() override { return calendarCount; }
    CalendarStart GetSheetCalendarStart() override { return sheetStart; }
    CVxParts* NewCalendarFromSheet(const CalendarStart& start) override {
        auto* calendar = new FakeCalendarPart;
        calendar->year = start.year;
        calendar->month = start.month;
        return calendar;
    }
    CVxParts* NewCalendarLabel(CVexaroDoc& /*doc*/, CalendarLabel which,
                               CVxEventDefine* /*env*/) override {
        if (!labelAnswer) {
            return nullptr;
        }
        auto* label = new FakeLabelPart;
        label->which = which;
        // Only the width can be chosen by a test: at 300 the label runs from (0, 0) to (300, 150).
        const DPoint pts[2] = {{0, 0}, {labelWidth, 150}};
        label->SetPoints(pts, 2);
        label->UpdateDrawPoints();
        return label;
    }
    bool CopyCalendarAttributes(CVxParts& target, CVxParts& source) override {
        // Both parts must be FakeCalendarPart objects, as the casts are unchecked.
        static_cast<FakeCalendarPart&>(target).look = static_cast<FakeCalendarPart&>(source).look;
        return true;
    }

    std::vector<int> layoutFrames;
    std::map<std::string, FakeFile> files;
    int lastTransparent = -1;
    std::vector<std::pair<std::string, bool>> loads;
    // One answer for both the background sheet and the frame sheet.
    bool detailsAnswer = true;
    int backgroundSheets = 0;
    CVxParts* shownBackground = nullptr;
    CVxParts* newBackground = nullptr;
    int frameSheets = 0;
    CVxParts* shownFrame = nullptr;
    CVxParts* newFrame = nullptr;
    bool keepFrame = false;
    int replaceDialogs = 0;
    int replaceFit = 2;
    bool replaceAnswer = true;
    CVxParts* stamp = nullptr;
    CVxParts* figurePart = nullptr;
    // Starts as cancelled while the yes-or-no answers start as true, so a test that wants a figure
    // sets this along with figurePart.
    FigurePaletteAnswer paletteAnswer = FigurePaletteAnswer::cancelled;
    CVxParts* dataPart = nullptr;
    bool measuredWithDC = false;
    int calendarCount = 0;
    CalendarStart sheetStart{0, 2026, 1, 1};
    bool labelAnswer = true;
    double labelWidth = 300.0;
};
