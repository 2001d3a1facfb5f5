#include "app/AppPartKinds.h"

#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxPolyParts.h"
#include "text/VxTextParts.h"

namespace {

// The document hands only backgrounds it made through these services.
CVxBackGround* AsBackground(CVxParts& part) {
    return dynamic_cast<CVxBackGround*>(&part);
}

} // namespace

AppPartKinds::AppPartKinds() {
    SetPartKindServices(this);
    SetEditingPartKinds(this);
}

AppPartKinds::~AppPartKinds() {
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

PartKindServices::TextSetter AppPartKinds::GetTextSetter(CVxParts& part) {
    return dynamic_cast<CVxTextParts*>(&part) != nullptr ? TextSetter::plain : TextSetter::none;
}

int AppPartKinds::SetTextParam(CVxParts& part, CDC* dc, int id, const void* value, int /*extra*/) {
    auto* text = dynamic_cast<CVxTextParts*>(&part);
    if (text == nullptr || value == nullptr) {
        return 0;
    }
    const void* mask = id == 3 ? static_cast<const std::int32_t*>(value) + 4 : nullptr;
    return text->ApplyAttribute(dc, id, value, mask, nullptr);
}

EditingKind AppPartKinds::KindOf(CVxParts& part) {
    return dynamic_cast<CVxTextParts*>(&part) != nullptr ? EditingKind::plainText
                                                         : EditingKind::plainPart;
}

CVxParts* AppPartKinds::NewPlainTextPart() {
    return new CVxTextParts();
}
