/*
 * Gives the object list a name and an icon number for a part. GetPartKind handles lines, figures
 * and polylines itself, because a figure's or polyline's answer depends on its own fields, and
 * looks the rest up in kNamedKinds. Its class tests go through IsPartOfClassNamed, which climbs
 * the chain of run-time base classes.
 */
#include "app/ObjectListKinds.h"

#include "engine/VxParts.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/base/CodePage.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxPolyParts.h"

#include <cstring>

namespace {

ObjectListKind Kind(const char* utf8Name, int icon) {
    return {SJ(utf8Name), icon};
}

ObjectListKind FigureKind(const CVxParts* part) {
    const auto* figure = dynamic_cast<const CVxFigParts*>(part);
    switch (figure ? figure->m_kind : -1) {
    case CVxFigParts::kRectangle:
    case CVxFigParts::kRoundRect:
        return Kind("四角形", 2);
    case CVxFigParts::kPolygon:
        return Kind("多角形", 3);
    case CVxFigParts::kEllipse:
        return Kind("円形", 4);
    case CVxFigParts::kFan:
    case CVxFigParts::kBow:
    case CVxFigParts::kArc:
        return Kind("扇形", 5);
    default:
        return Kind("", 0);
    }
}

// The rows after the figures and polylines, in the table's order.
struct NamedKind {
    const char* className;
    const char* name;
    int icon;
};
// Scanned from the top, so a derived class goes above its base: a year label is also a
// CVexaTextParts and would show as text with icon 8 if that row came first.
constexpr NamedKind kNamedKinds[] = {
    {"CVxBezierParts", "図形部品", 7},     {"CVexaPhotoParts", "イメージ", 9},
    {"CVxImageFrameParts", "枠", 20},      {"CVxImageParts", "イメージ", 9},
    {"CVxWmfParts", "メタファイル", 9},    {"CVxCalendarParts", "カレンダー", 12},
    {"CVexaYearParts", "年", 12},          {"CVexaMonthParts", "月", 12},
    {"CVexaTextParts", "文字", 8},         {"CVxGroupParts", "グループ", 14},
    {"CVxBackGround", "背景", 15},         {"CVxQRcodeParts", "QRｺｰﾄﾞ", 16},
    {"CVxHyouParts", "表罫線", 17},        {"CVxBarcodeParts", "ﾊﾞｰｺｰﾄﾞ", 18},
    {"CVxNumberingParts", "ﾅﾝﾊﾞﾘﾝｸﾞ", 19},
};

} // namespace

ObjectListKind GetPartKind(CVxParts* part) {
    if (!part) {
        return Kind("???", 0);
    }
    if (IsPartOfClassNamed(part, "CVxLineParts")) {
        return Kind("直線", 1);
    }
    if (IsPartOfClassNamed(part, "CVxFigParts")) {
        return FigureKind(part);
    }
    if (IsPartOfClassNamed(part, "CVxPolyParts")) {
        const auto* poly = dynamic_cast<const CVxPolyParts*>(part);
        return poly && poly->m_figurePart ? Kind("図形部品", 7) : Kind("連続直線", 6);
    }
    for (const NamedKind& k : kNamedKinds) {
        if (IsPartOfClassNamed(part, k.className)) {
            return Kind(k.name, k.icon);
        }
    }
    return Kind("???", 0);
}

// A null part has no class to start from, so the loop is skipped and the answer is false.
bool IsPartOfClassNamed(const CVxParts* part, const char* className) {
    for (const CRuntimeClass* c = part ? part->GetRuntimeClass() : nullptr; c;
         c = c->m_pBaseClass) {
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, className) == 0) {
            return true;
        }
    }
    return false;
}
