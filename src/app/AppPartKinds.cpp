#include "app/AppPartKinds.h"

#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxPolyParts.h"

namespace {

// The document hands only backgrounds it made through these services.
CVxBackGround* AsBackground(CVxParts& part) {
    return dynamic_cast<CVxBackGround*>(&part);
}

} // namespace

AppPartKinds::AppPartKinds() {
    SetPartKindServices(this);
    SetEditingPartKinds(this);
    SetQRControl(&m_qrHost.Control());
}

AppPartKinds::~AppPartKinds() {
    SetQRControl(nullptr);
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
