/*
 * Exchanges the line, arrowhead and shadow records by numeric id and moves them through an
 * archive. Values cross as untyped pointers, so the id alone decides which record the caller's
 * pointer must address.
 */
#include "shapes/VxStrokeParts.h"

#include "platform/base/CArchive.h"
#include "shapes/ShapeShadow.h"

int CVxStrokeParts::GetParam(int id, void* value, int /*extra*/) {
    if (id == 20) {
        *static_cast<LineAttr*>(value) = m_line;
        return 1;
    }
    // The arrowheads and the shadow fill can be set by id but are not fetched here.
    return 0;
}

int CVxStrokeParts::SetParam(int id, const void* value, int /*extra*/) {
    switch (id) {
    case 13:
        m_line.colour = MapColour(static_cast<const ColourMap*>(value), m_line.colour);
        return 1;
    case 20:
        m_line = *static_cast<const LineAttr*>(value);
        return 1;
    case 30:
        m_arrow = *static_cast<const ArrowAttr*>(value);
        return 1;
    case 65:
        m_shadowFill = *static_cast<const FillAttr*>(value);
        return 1;
    default:
        return 0;
    }
}

void CVxStrokeParts::SerializeStroke(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteLineAttr(ar, m_line);
        WriteArrowAttr(ar, m_arrow);
    } else {
        // Reads follow the order of the storing branch, line first.
        ReadLineAttr(ar, m_line);
        ReadArrowAttr(ar, m_arrow);
    }
}

void CVxStrokeParts::SerializeShadowFields(CArchive& ar) {
    SerializeShadow(ar, {m_shadow, m_shadowX, m_shadowY, m_shadowFill, m_shadowSoft, m_shadowLink});
}
