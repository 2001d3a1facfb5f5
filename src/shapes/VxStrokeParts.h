// What the line and the figure parts share: a frame part drawn with a line and arrowheads and
// a drop shadow behind it, the attribute exchange for them and their archive forms. The base
// has no run-time class of its own: the archive and the object list know only the two kinds.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/VxRectParts.h"

class CVxStrokeParts : public CVxRectParts {
public:
    // The line (20).
    int GetParam(int id, void* value, int extra) override;
    // The line's colour through a colour map (13), the line (20), the arrowheads (30) and the
    // shadow fill (65).
    int SetParam(int id, const void* value, int extra) override;

    LineAttr m_line;
    ArrowAttr m_arrow;
    int m_shadow = 0;
    FillAttr m_shadowFill;
    int m_shadowX = 10;
    int m_shadowY = 10;
    int m_shadowSoft = 0;
    int m_shadowLink = 0;

protected:
    explicit CVxStrokeParts(const FillAttr& shadowFill) : m_shadowFill(shadowFill) {}
    CVxStrokeParts(const CVxStrokeParts& other) = default;

    // The line and the arrowheads, written or read.
    void SerializeStroke(CArchive& ar);
    // The shadow fields, at the end of both archive forms.
    void SerializeShadowFields(CArchive& ar);
};
