#include "shapes/ShapeShadow.h"

#include "platform/base/CArchive.h"
#include "platform/base/HeldFileVersion.h"

#include <algorithm>

FillAttr DefaultShadowFill() {
    FillAttr fill;
    fill.type = 1;
    return fill;
}

namespace {

constexpr int kMaxShadowPercent = 1000;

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
    // The offsets are percentages of the part's size (the shadow page sets -50..50); beyond ten
    // times the size a shadow widens the painted area past what any device holds.
    s.x = std::clamp(s.x, -kMaxShadowPercent, kMaxShadowPercent);
    s.y = std::clamp(s.y, -kMaxShadowPercent, kMaxShadowPercent);
    ReadFillAttr(ar, s.fill);
    ar >> s.soft >> s.link;
}
