// A block editor view with frames to edit, the standard tools, part kinds that make shape and
// photo parts, an object list that records what it is told, and the commands sent and asked
// about as the menus do.
#pragma once

#include "BlockViewFixture.h"
#include "CommandProbe.h"
#include "FakeEditingKinds.h"
#include "document/FigureDefaults.h"
#include "engine/ObjectListBar.h"
#include "engine/PartParams.h"
#include "engine/VxRectParts.h"
#include "platform/ui/CmdUI.h"
#include "view/EditingTools.h"

#include <string>
#include <vector>

// A shape part as the figure commands make it: its kind and the attributes it was given.
class FakeShapePart : public CVxRectParts {
public:
    FakeShapePart(ShapePartKind k, int v) : kind(k), variant(v) {}
    CVxParts* Clone() const override { return new FakeShapePart(*this); }
    int SetParam(int id, const void* value, int extra) override {
        params.push_back(id);
        if (id == kParamShape) {
            shape = *static_cast<const SectorGeometry*>(value);
        }
        return CVxRectParts::SetParam(id, value, extra);
    }

    ShapePartKind kind;
    int variant;
    std::vector<int> params;
    SectorGeometry shape;
};

// A photo part made from a pasted picture; its standard ratio is the picture's, which it has.
class FakePhotoPart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new FakePhotoPart(*this); }
    void RestoreStandardRatio() override {}
    void FitContentAspect(const void* data) override {
        fitted = *static_cast<const FitAspectRequest*>(data);
        ++fits;
    }

    FitAspectRequest fitted;
    int fits = 0;
};

class FakeShapeKinds : public FakeEditingKinds {
public:
    CVxParts* NewShapePart(ShapePartKind kind, int variant) override {
        return shapes ? new FakeShapePart(kind, variant) : nullptr;
    }
    bool MakesShapeParts() override { return shapes; }
    ShapePartInfo DescribeShapePart(CVxParts& part) override {
        if (auto* shape = dynamic_cast<FakeShapePart*>(&part)) {
            return {shape->kind, shape->variant};
        }
        return {};
    }
    bool EditPolygonStyle(int& corners, int& second, int& ratio) override {
        ++polygonDialogs;
        shownRatio = ratio;
        if (polygonAnswer) {
            corners = 7;
            second = second + 1;
            ratio = 50;
        }
        return polygonAnswer;
    }
    bool EditFigureDefaults(FigureDefaults& defaults) override {
        ++figureSheets;
        defaults.line.width = 42.0;
        return figureAnswer;
    }
    bool EditSelectedFigures(const FigureDefaults& /*defaults*/,
                             const std::vector<CVxParts*>& parts,
                             const std::function<void()>& beforeApply) override {
        ++figureSheets;
        sheetParts = parts;
        if (figureAnswer) {
            beforeApply();
        }
        return figureAnswer;
    }
    CVxParts* NewPhotoFromDib(HGLOBAL dib, int /*transparent*/) override {
        if (!photos || dib == nullptr) {
            return nullptr;
        }
        auto* photo = new FakePhotoPart;
        const DPoint pts[2] = {{0, 0}, {1, 1}};
        photo->SetPoints(pts, 2);
        return photo;
    }

    // A photo's picture replaced: a copy of the selected photo.
    CVxParts* ReplaceMediaContent(CVxParts& selected, CVxParts& /*source*/) override {
        auto* photo = dynamic_cast<FakePhotoPart*>(&selected);
        return photo != nullptr ? photo->Clone() : nullptr;
    }

    bool shapes = true;
    bool photos = true;
    int polygonDialogs = 0;
    int shownRatio = 0;
    bool polygonAnswer = true;
    int figureSheets = 0;
    bool figureAnswer = true;
    std::vector<CVxParts*> sheetParts;
};

class RecordingObjectList : public ObjectListBar {
public:
    RecordingObjectList() { SetObjectListBar(this); }
    ~RecordingObjectList() override { SetObjectListBar(nullptr); }
    RecordingObjectList(const RecordingObjectList&) = delete;
    RecordingObjectList& operator=(const RecordingObjectList&) = delete;

    void AddToObjectList(CVxParts* /*part*/, int /*select*/, int /*redraw*/) override { ++added; }
    int PurgeObjectList(CVxParts* part, int purge) override {
        // A part taken out without a purge leaves its row behind until a later purge.
        if (part != nullptr) {
            unpurged.push_back(part);
        }
        if (purge != 0) {
            unpurged.clear();
        }
        return 0;
    }
    void RefreshObjectList() override { ++refreshed; }
    void ObjectListToFront(CVxParts*) override { moves.push_back("front"); }
    void ObjectListForward(CVxParts*) override { moves.push_back("forward"); }
    void ObjectListBackward(CVxParts*) override { moves.push_back("backward"); }
    void ObjectListToBack(CVxParts*) override { moves.push_back("back"); }

    int added = 0;
    int refreshed = 0;
    std::vector<std::string> moves;
    std::vector<CVxParts*> unpurged;
};

// What an update handler said about a menu item.
class EditCommandsTest : public BlockViewTest {
protected:
    EditCommandsTest() { SetEditingToolMaker(MakeStandardEditingTools); }
    ~EditCommandsTest() override { SetEditingToolMaker(nullptr); }

    template <class Part = CVxRectParts>
    Part* AddFrame(double l, double t, double r, double b, bool selected = true) {
        auto* part = new Part;
        const DPoint pts[2] = {{l, t}, {r, b}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        Block()->AddPart(part);
        if (selected) {
            Block()->Select(part, 0);
        }
        return part;
    }
    CVxPartsList* Block() { return view->GetCurrentBlock(); }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    ItemState Update(UINT id) { return QueryCommandState(view, id); }
    bool Enabled(UINT id) { return Update(id).enabled; }
    // The parts front first.
    std::vector<CVxParts*> Order() {
        std::vector<CVxParts*> parts;
        const CVxPartsPtrList& list = Block()->GetParts();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            parts.push_back(list.GetNext(pos));
        }
        return parts;
    }
    static DPoint Min(CVxParts* part) { return part->GetPoints()[0]; }
    static DPoint Centre(CVxParts* part) {
        const DPoint* p = part->GetPoints();
        return {(p[0].x + p[1].x) / 2.0, (p[0].y + p[1].y) / 2.0};
    }
    bool Modified() { return design.document->IsModified() != 0; }

    FakeShapeKinds kinds;
    RecordingObjectList objects;
    MessageRecorder messages;
};
