#include "app/AppPartKinds.h"

#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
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

CVxParts* AppPartKinds::NewShapePart(ShapePartKind kind, int variant) {
    switch (kind) {
    case ShapePartKind::line:
        return new CVxLineParts;
    case ShapePartKind::figure: {
        auto* figure = new CVxFigParts;
        figure->m_kind = variant;
        return figure;
    }
    case ShapePartKind::polyline: {
        auto* polyline = new CVxPolyParts;
        polyline->m_createMode = variant;
        return polyline;
    }
    case ShapePartKind::bezier:
        return new CVxBezierParts;
    case ShapePartKind::none:
        break;
    }
    return nullptr;
}

ShapePartInfo AppPartKinds::DescribeShapePart(CVxParts& part) {
    if (auto* figure = dynamic_cast<CVxFigParts*>(&part)) {
        return {ShapePartKind::figure, figure->m_kind};
    }
    if (auto* polyline = dynamic_cast<CVxPolyParts*>(&part)) {
        return {ShapePartKind::polyline, polyline->m_createMode};
    }
    if (dynamic_cast<CVxBezierParts*>(&part) != nullptr) {
        return {ShapePartKind::bezier, 0};
    }
    if (dynamic_cast<CVxLineParts*>(&part) != nullptr) {
        return {ShapePartKind::line, 0};
    }
    return {};
}
