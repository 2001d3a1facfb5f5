#!/usr/bin/env python3
"""Writes src/resources/MoonBitmaps.cpp: the thirty pictures of the moon's phase that calendars
draw beside a day's moon age, one for each whole day of age 0 to 29, as 256 x 256 SVG bitmap
resources (lit part yellow, dark part grey, on black, which the calendar draws transparent).

Each picture shows the phase in the middle of its day of age. Run from the repository root:
    python3 scripts/make_moon_bitmaps.py
"""
import math
import pathlib

SIZE = 256
CENTRE = SIZE / 2
RADIUS = 118
LUNATION = 29.530589
LIT = "#f4d23c"
DARK = "#5a5a5a"

# Resource number of the picture of each whole day of age.
IDS = [7832, 7805, 7806, 7807, 7822, 7823, 7830, 7808, 7809, 7810,
       7833, 7811, 7834, 7812, 7825, 7813, 7814, 7815, 7816, 7817,
       7818, 7819, 7826, 7820, 7827, 7828, 7821, 7829, 7831, 7835]


def lit_path(age):
    """The lit part: the bright limb's half disc closed by the terminator, a half ellipse."""
    theta = 2 * math.pi * (age % LUNATION) / LUNATION
    waxing = theta < math.pi
    offset = math.cos(theta) if waxing else -math.cos(theta)
    rx = abs(offset) * RADIUS
    top = f"{CENTRE:.1f},{CENTRE - RADIUS:.1f}"
    bottom = f"{CENTRE:.1f},{CENTRE + RADIUS:.1f}"
    # y points down: sweep 1 turns clockwise on the screen.
    limb_sweep = 1 if waxing else 0
    # The terminator runs from the bottom back to the top, through x = centre + offset * r.
    terminator_sweep = 0 if offset > 0 else 1
    return (f"M{top} A{RADIUS},{RADIUS} 0 0 {limb_sweep} {bottom} "
            f"A{rx:.2f},{RADIUS} 0 0 {terminator_sweep} {top} Z")


def svg(age):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'shape-rendering="crispEdges">'
            f'<rect width="{SIZE}" height="{SIZE}" fill="#000"/>'
            f'<circle cx="{CENTRE:.0f}" cy="{CENTRE:.0f}" r="{RADIUS}" fill="{DARK}"/>'
            f'<path d="{lit_path(age)}" fill="{LIT}"/></svg>')


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    lines = [
        "// Made by scripts/make_moon_bitmaps.py; run it again instead of editing this file.",
        '#include "resources/MoonBitmaps.h"',
        "",
        '#include "platform/ui/ResourceTables.h"',
        "",
        "namespace {",
        "",
        "const BitmapResource kMoonBitmaps[] = {",
    ]
    for day, resource in enumerate(IDS):
        lines.append(f"    // age {day}")
        lines.append(f"    {{{resource},")
        lines.append(f'     R"svg({svg(day + 0.5)})svg",')
        lines.append(f"     {SIZE}, {SIZE}}},")
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        "void RegisterMoonBitmaps() {",
        "    for (const BitmapResource& bitmap : kMoonBitmaps) {",
        "        RegisterBitmapResource(bitmap);",
        "    }",
        "}",
        "",
    ]
    (root / "src/resources/MoonBitmaps.cpp").write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
