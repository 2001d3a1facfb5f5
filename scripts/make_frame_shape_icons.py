#!/usr/bin/env python3
"""Writes src/resources/FrameShapeIcons.cpp: the 55 icons (resources 300 to 354, 32 x 32) of
the frame-shape grid, one per shape kind 0 to 54, drawn from the shapes the engine cuts with.

The outlines come from the engine's own tables, so an icon always shows the cut its kind makes:
the Bezier outlines from src/images/FrameShapeTable.cpp, the regular shapes (circle, diamond,
stars, polygons, bomb) from the table in src/images/DibShape.cpp; the triangle and the square
are the two built-in polygons there. Kind 0 cuts nothing: its icon is the plain picture frame
struck through. Run from anywhere:
    python3 scripts/make_frame_shape_icons.py
"""
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "src" / "images" / "FrameShapeTable.cpp"
REGULAR = ROOT / "src" / "images" / "DibShape.cpp"
OUT = ROOT / "src" / "resources" / "FrameShapeIcons.cpp"

FIRST_ID = 300
KINDS = 55
SIZE = 32
INSET = 3  # the shape's box inside the icon
FILL = "#8fb4e3"
# The names the grid's shapes go by; from 20 on they are numbered.
NAMES = ["枠なし", "円形", "菱形", "星形", "三角形", "四角形", "五角形", "六角形", "ハート", "扇型",
         "角丸四角形", "爆弾", "クラブ", "スペード", "さくら", "葉っぱ", "水滴", "雲", "三日月", "星形２"]
LINE = "#1d3f73"


def bezier_tables():
    text = TABLE.read_text(encoding="utf-8")
    tables = {}
    for kind, body in re.findall(r"constexpr POINT kShape(\d+)\[\] = \{(.*?)\};", text, re.S):
        pts = [(int(x), int(y)) for x, y in re.findall(r"\{(-?\d+), (-?\d+)\}", body)]
        assert (len(pts) - 1) % 3 == 0, kind
        tables[int(kind)] = pts
    return tables


def regular_tables():
    text = REGULAR.read_text(encoding="utf-8")
    shapes = {}
    for kind, vertices, inner, start in re.findall(
            r"case (\d+):\s*shape = \{(\d+), (\d+), ([^}]+)\};", text):
        start = start.strip()
        angle = 0.0 if start == "0" else math.pi / int(re.fullmatch(r"pi / (\d+)", start).group(1))
        shapes[int(kind)] = (int(vertices), int(inner), angle)
    return shapes


def place(x, y):
    """A point of the 256 x 256 box in the icon."""
    span = SIZE - 2 * INSET
    return INSET + x * span / 256.0, INSET + y * span / 256.0


def fmt(p):
    return f"{p[0]:.2f},{p[1]:.2f}"


def bezier_path(pts):
    d = ["M" + fmt(place(*pts[0]))]
    for i in range(1, len(pts), 3):
        c1, c2, end = (place(*p) for p in pts[i:i + 3])
        d.append(f"C{fmt(c1)} {fmt(c2)} {fmt(end)}")
    return " ".join(d) + "Z"


def polygon_path(points):
    return "M" + " L".join(fmt(place(x, y)) for x, y in points) + "Z"


def regular_points(vertices, inner, start):
    # As the engine places them: clockwise from the top, every second vertex drawn in.
    points = []
    for k in range(vertices):
        phi = 2 * math.pi * k / vertices + start
        scale = inner / 100.0 if k % 2 == 1 else 1.0
        points.append((128 + 128 * scale * math.sin(phi), 128 - 128 * scale * math.cos(phi)))
    return points


def svg(body):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{SIZE}' height='{SIZE}'>"
            f"<rect width='{SIZE}' height='{SIZE}' fill='#fff'/>{body}</svg>")


def shape_svg(path):
    return svg(f"<path d='{path}' fill='{FILL}' stroke='{LINE}' stroke-width='1' "
               f"stroke-linejoin='round'/>")


def icon(kind, beziers, regulars):
    if kind == 0:
        a, b = place(0, 0), place(256, 256)
        return svg(f"<rect x='{a[0]:.2f}' y='{a[1]:.2f}' width='{b[0] - a[0]:.2f}' "
                   f"height='{b[1] - a[1]:.2f}' fill='none' stroke='{LINE}' "
                   f"stroke-dasharray='2 2'/>"
                   f"<path d='M{fmt(b)} L{fmt(a)}' stroke='#d02020' stroke-width='2'/>")
    if kind in regulars:
        return shape_svg(polygon_path(regular_points(*regulars[kind])))
    if kind == 4:
        return shape_svg(polygon_path([(128, 0), (256, 256), (0, 256)]))
    if kind in beziers:
        return shape_svg(bezier_path(beziers[kind]))
    return shape_svg(polygon_path([(0, 0), (256, 0), (256, 256), (0, 256)]))


def main():
    beziers = bezier_tables()
    regulars = regular_tables()
    lines = [
        "// Made by scripts/make_frame_shape_icons.py from the engine's shape tables; run it again",
        "// instead of editing this file.",
        '#include "resources/FrameShapeIcons.h"',
        "",
        '#include "platform/ui/ResourceTables.h"',
        "",
        "namespace {",
        "",
        "const BitmapResource kIcons[] = {",
    ]
    for kind in range(KINDS):
        # Laid out as the repository's formatter leaves it.
        lines.append(f"    // {kind}: {NAMES[kind] if kind < len(NAMES) else f'No.{kind}'}")
        lines.append(f"    {{{FIRST_ID + kind},")
        lines.append(f"     R\"svg({icon(kind, beziers, regulars)})svg\",")
        lines.append(f"     {SIZE}, {SIZE}}},")
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        "void RegisterFrameShapeIcons() {",
        "    for (const BitmapResource& icon : kIcons) {",
        "        RegisterBitmapResource(icon);",
        "    }",
        "}",
    ]
    OUT.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
