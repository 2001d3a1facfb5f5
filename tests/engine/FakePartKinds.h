// Part kinds of other subsystems as the engine's tests need them: a page background, a plain
// picture that older files hold and that opens as a photo part, text parts with their own
// setters, and a recorder for the main window's object list. Installed for one test's scope.
#pragma once

#include "engine/ObjectListBar.h"
#include "engine/PartKindServices.h"
#include "engine/VxParts.h"
#include "engine/VxRectParts.h"

#include <string>
#include <vector>

class TestBackgroundPart : public CVxRectParts {
    DECLARE_SERIAL(TestBackgroundPart)

public:
    DRect rect;
};

class TestPicturePart : public CVxParts {
    DECLARE_SERIAL(TestPicturePart)
};

class TestPhotoPart : public CVxParts {
    DECLARE_SERIAL(TestPhotoPart)
};

// A text part: empty without points; attributes go through its own setter.
class TestTextPart : public CVxParts {
    DECLARE_SERIAL(TestTextPart)

public:
    bool IsEmpty() override { return GetPointCount() == 0; }
    bool IsTextPart() override { return true; }
    bool art = false;
    std::vector<int> ids; // ids taken by the setter
    std::vector<bool> hadDC;
};

class FakePartKinds : public PartKindServices {
public:
    FakePartKinds() { SetPartKindServices(this); }
    ~FakePartKinds() override { SetPartKindServices(nullptr); }
    FakePartKinds(const FakePartKinds&) = delete;
    FakePartKinds& operator=(const FakePartKinds&) = delete;

    std::unique_ptr<CVxParts> CreateBackground() override {
        return std::make_unique<TestBackgroundPart>();
    }
    void SetBackgroundRect(CVxParts& background, const DRect& r) override {
        static_cast<TestBackgroundPart&>(background).rect = r;
    }
    void DrawBackground(CVxParts& /*background*/, CDC* /*dc*/, CVxEventDefine* /*env*/,
                        const RECT* /*clip*/, int /*shapeKind*/, int /*margin*/) override {}
    int GetBackgroundFitKind(CVxParts& /*background*/) override { return 0; }
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts& /*b*/) override {
        return std::make_unique<CStockParamBackgroundParts>();
    }
    bool IsImageFrame(CVxParts& /*part*/) override { return false; }
    void SetImageFrameRect(CVxParts& /*part*/, const DRect& /*r*/) override {}
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts& part) override {
        if (part.GetRuntimeClass() != RUNTIME_CLASS(TestPicturePart)) {
            return nullptr;
        }
        auto photo = std::make_unique<TestPhotoPart>();
        photo->SetPoints(part.GetPoints(), part.GetPointCount());
        return photo;
    }
    TextSetter GetTextSetter(CVxParts& part) override {
        auto* text = dynamic_cast<TestTextPart*>(&part);
        if (text == nullptr) {
            return TextSetter::none;
        }
        return text->art ? TextSetter::art : TextSetter::plain;
    }
    int SetTextParam(CVxParts& part, CDC* dc, int id, const void* /*value*/,
                     int /*extra*/) override {
        auto& text = static_cast<TestTextPart&>(part);
        text.ids.push_back(id);
        text.hadDC.push_back(dc != nullptr);
        return 1;
    }
};

class FakeObjectListBar : public ObjectListBar {
public:
    FakeObjectListBar() { SetObjectListBar(this); }
    ~FakeObjectListBar() override { SetObjectListBar(nullptr); }
    FakeObjectListBar(const FakeObjectListBar&) = delete;
    FakeObjectListBar& operator=(const FakeObjectListBar&) = delete;

    void AddToObjectList(CVxParts* part, int select, int /*redraw*/) override {
        added.push_back({part, select});
    }
    int PurgeObjectList(CVxParts* part, int purge) override {
        if (part != nullptr) {
            removed.push_back(part);
        }
        purges += purge;
        return 0;
    }
    void RefreshObjectList() override { ++refreshes; }

    struct Entry {
        CVxParts* part;
        int select;
    };
    std::vector<Entry> added;
    std::vector<CVxParts*> removed;
    int purges = 0;
    int refreshes = 0;
};
