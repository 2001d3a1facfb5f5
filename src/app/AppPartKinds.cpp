#include "app/AppPartKinds.h"

#include "app/VexaroApp.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/VxCalendarParts.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxPolyParts.h"

namespace {

// The document hands only backgrounds it made through these services.
CVxBackGround* AsBackground(CVxParts& part) {
    return dynamic_cast<CVxBackGround*>(&part);
}

CScheduleDataArray* CurrentSchedule() {
    auto* app = dynamic_cast<CVexaroApp*>(AfxGetApp());
    return app != nullptr ? app->GetSchedule() : nullptr;
}

} // namespace

AppPartKinds::AppPartKinds() {
    SetPartKindServices(this);
    SetEditingPartKinds(this);
    SetCalendarScheduleSource(CurrentSchedule);
}

AppPartKinds::~AppPartKinds() {
    SetCalendarScheduleSource(nullptr);
    SetEditingPartKinds(nullptr);
    SetPartKindServices(nullptr);
}

std::unique_ptr<CVxParts> AppPartKinds::CreateBackground() {
    return std::make_unique<CVxBackGround>();
}

void AppPartKinds::SetBackgroundRect(CVxParts& background, const DRect& r) {
    if (CVxBackGround* b = AsBackground(background)) {
        b->SetRect(r.left, r.top, r.right, r.bottom);
    }
}

void AppPartKinds::DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* env,
                                  const RECT* clip, int shapeKind, int margin) {
    if (CVxBackGround* b = AsBackground(background)) {
        b->DrawBackground(dc, env, clip, shapeKind, margin);
    }
}

int AppPartKinds::GetBackgroundFitKind(CVxParts& background) {
    CVxBackGround* b = AsBackground(background);
    return b ? b->m_edgeShape : 0;
}

std::unique_ptr<CStockParamBackgroundParts> AppPartKinds::SnapshotBackground(CVxParts& background) {
    CVxBackGround* b = AsBackground(background);
    return b ? b->Snapshot() : std::make_unique<CStockParamBackgroundParts>();
}

bool AppPartKinds::RefusesPointEdit(CVxParts& part) {
    if (const auto* polygon = dynamic_cast<CVxPolyParts*>(&part)) {
        return polygon->m_figurePart != 0;
    }
    const auto* curve = dynamic_cast<CVxBezierParts*>(&part);
    return curve != nullptr && curve->m_figurePart != 0;
}

bool AppPartKinds::GetCalendarMonth(CVxParts& part, int& year, int& month) {
    const auto* calendar = dynamic_cast<CVxCalendarParts*>(&part);
    if (calendar == nullptr) {
        return false;
    }
    year = calendar->style.year;
    month = calendar->style.month;
    return true;
}
