// The application's answers about the part kinds of the other subsystems, for the engine, the
// document and the views: the page background, and the polygon and curve parts' switch against
// point editing. Image frames, photo parts and the text parts are not built yet: there is no
// such part, so every part is answered as a plain one. It also tells the views the month a
// calendar shows, and hands the calendars the schedule they draw.
#pragma once

#include "engine/PartKindServices.h"
#include "engine/VxParts.h"
#include "view/EditingPartKinds.h"

class AppPartKinds : public PartKindServices, public EditingPartKinds {
public:
    // Installs itself for both seams until it is destroyed.
    AppPartKinds();
    ~AppPartKinds() override;
    AppPartKinds(const AppPartKinds&) = delete;
    AppPartKinds& operator=(const AppPartKinds&) = delete;

    std::unique_ptr<CVxParts> CreateBackground() override;
    void SetBackgroundRect(CVxParts& background, const DRect& r) override;
    void DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* env, const RECT* clip,
                        int shapeKind, int margin) override;
    int GetBackgroundFitKind(CVxParts& background) override;
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts& background) override;
    bool IsImageFrame(CVxParts& /*part*/) override { return false; }
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts& /*part*/) override { return nullptr; }
    TextSetter GetTextSetter(CVxParts& /*part*/) override { return TextSetter::none; }
    int SetTextParam(CVxParts& /*part*/, CDC* /*dc*/, int /*id*/, const void* /*value*/,
                     int /*extra*/) override {
        return 0;
    }

    bool RefusesPointEdit(CVxParts& part) override;
    bool GetCalendarMonth(CVxParts& part, int& year, int& month) override;
    void LayoutAfterCreation(CVxParts& /*part*/, CVxEventDefine* /*env*/) override {}
};
