#include "shapes/ShapeShadow.h"

#include "platform/base/CArchive.h"
#include "platform/base/HeldFileVersion.h"

FillAttr DefaultShadowFill() {
    FillAttr fill;
    fill.type = 1;
    return fill;
}

namespace {

// What a shadow of an older file looks like: off, 10 % down and right, a solid black fill whose
// gradient carries the colours of that time.
void SetOldFileDefaults(ShapeShadowFields s) {
    s.on = 0;
    s.x = 10;
    s.y = 10;
    s.soft = 0;
    s.link = 0;
    const std::int32_t repeat = s.fill.gradient.repeat;
    s.fill = FillAttr{};
    s.fill.type = 1;
    s.fill.gradient.colours[0] = 0xFFFFFF;
    s.fill.gradient.colours[1] = 0x0080FF;
    s.fill.gradient.repeat = repeat;
}

} // namespace

void SerializeShadow(CArchive& ar, ShapeShadowFields s) {
    if (ar.IsStoring()) {
        ar << s.on << s.x << s.y;
        WriteFillAttr(ar, s.fill);
        ar << s.soft << s.link;
        return;
    }
    if (GetHeldFileVersion() <= kLastVersionWithoutShadow) {
        SetOldFileDefaults(s);
        return;
    }
    ar >> s.on >> s.x >> s.y;
    ReadFillAttr(ar, s.fill);
    ar >> s.soft >> s.link;
}
