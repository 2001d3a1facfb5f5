#!/usr/bin/env python3
"""Writes the figure-part palette's shapes, data/Zelnar5V.pts, and the fuzzer's seeds for its
reader (the file itself and damaged copies) into fuzz/corpus/FigurePartFile.

The file: the magic "TavoParts" as an archive string (one length byte, then the characters), an
int32 version 1, a 32-bit count, then per shape its name (archive string, code page 932), an
int32 Bezier flag, an int32 closed flag, an int32 point count and the points as int32 x, y in a
256 x 256 box, y downwards. A Bezier shape is a start point and three points per segment, its
closing segment included when closed; a closed polygon repeats its first point."""

import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOX = 256
KAPPA = 0.5523


def clamp(v):
    return max(0, min(BOX, int(round(v))))


def pts(seq):
    return [(clamp(x), clamp(y)) for x, y in seq]


def closed_polygon(seq):
    p = pts(seq)
    return p + [p[0]]


def regular(n, r, cx=128, cy=128, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)),
             cy + r * math.sin(math.radians(start + 360 * i / n))) for i in range(n)]


def star(n, outer, inner):
    out = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 180 * i / n)
        out.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
    return out


def ellipse_curve(cx, cy, rx, ry):
    """A closed curve of four segments, starting at the top."""
    kx, ky = rx * KAPPA, ry * KAPPA
    return pts([(cx, cy - ry),
                (cx + kx, cy - ry), (cx + rx, cy - ky), (cx + rx, cy),
                (cx + rx, cy + ky), (cx + kx, cy + ry), (cx, cy + ry),
                (cx - kx, cy + ry), (cx - rx, cy + ky), (cx - rx, cy),
                (cx - rx, cy - ky), (cx - kx, cy - ry), (cx, cy - ry)])


def bumps(cx, cy, rx, ry, n, bulge):
    """A closed curve of n outward bumps between points of an ellipse: a cloud or a flower."""
    corners = [(cx + rx * math.cos(2 * math.pi * i / n - math.pi / 2),
                cy + ry * math.sin(2 * math.pi * i / n - math.pi / 2)) for i in range(n)]
    out = [corners[0]]
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        mid = (2 * math.pi * (i + 0.5) / n - math.pi / 2)
        push = (bulge * math.cos(mid), bulge * math.sin(mid))
        out += [(a[0] + (b[0] - a[0]) / 4 + push[0], a[1] + (b[1] - a[1]) / 4 + push[1]),
                (a[0] + 3 * (b[0] - a[0]) / 4 + push[0], a[1] + 3 * (b[1] - a[1]) / 4 + push[1]),
                b]
    return pts(out)


def heart():
    return pts([(128, 72),
                (128, 28), (196, 12), (226, 60),
                (250, 104), (214, 160), (128, 228),
                (42, 160), (6, 104), (30, 60),
                (60, 12), (128, 28), (128, 72)])


def round_balloon():
    """An oval speech balloon with a tail at the lower left."""
    return pts([(128, 24),
                (196, 24), (240, 60), (240, 108),
                (240, 156), (196, 192), (128, 192),
                (110, 192), (94, 190), (80, 186),
                (70, 210), (50, 232), (24, 240),
                (40, 222), (50, 200), (48, 176),
                (28, 160), (16, 134), (16, 108),
                (16, 60), (60, 24), (128, 24)])


def drop():
    return pts([(128, 16),
                (150, 70), (210, 120), (210, 168),
                (210, 214), (172, 244), (128, 244),
                (84, 244), (46, 214), (46, 168),
                (46, 120), (106, 70), (128, 16)])


def leaf():
    return pts([(20, 236),
                (40, 120), (120, 30), (236, 20),
                (226, 136), (136, 216), (20, 236)])


def crescent():
    return pts([(150, 16),
                (60, 30), (20, 128), (60, 206),
                (100, 250), (190, 250), (236, 196),
                (150, 220), (90, 160), (100, 96),
                (108, 48), (130, 26), (150, 16)])


def wave():
    out = [(8, 128)]
    for i in range(4):
        x = 8 + 60 * i
        s = -1 if i % 2 == 0 else 1
        out += [(x + 20, 128 + s * 80), (x + 40, 128 + s * 80), (x + 60, 128)]
    return pts(out)


def spiral():
    out = [(128, 128)]
    r = 12.0
    angle = 0.0
    for _ in range(8):
        a0, a1 = angle, angle + math.pi / 2
        r1 = r * 1.45
        k = 4 / 3 * math.tan(math.pi / 8)
        p0 = (128 + r * math.cos(a0), 128 + r * math.sin(a0))
        p3 = (128 + r1 * math.cos(a1), 128 + r1 * math.sin(a1))
        c1 = (p0[0] - k * r * math.sin(a0), p0[1] + k * r * math.cos(a0))
        c2 = (p3[0] + k * r1 * math.sin(a1), p3[1] - k * r1 * math.cos(a1))
        if len(out) == 1:
            out[0] = p0
        out += [c1, c2, p3]
        r, angle = r1, a1
    return pts(out)


def arc():
    return pts([(16, 200), (40, 40), (216, 40), (240, 200)])


def ribbon_curve():
    """An open ribbon that loops once."""
    return pts([(8, 200),
                (80, 200), (120, 40), (180, 60),
                (240, 80), (200, 180), (140, 150),
                (90, 120), (150, 60), (248, 56)])


SHAPES = [
    # name, Bezier flag, closed flag, points
    ("星5", 0, 1, closed_polygon(star(5, 120, 48))),
    ("星6", 0, 1, closed_polygon(star(6, 120, 66))),
    ("爆発", 0, 1, closed_polygon(star(12, 124, 84))),
    ("ハート", 1, 1, heart()),
    ("円", 1, 1, ellipse_curve(128, 128, 120, 120)),
    ("楕円", 1, 1, ellipse_curve(128, 128, 124, 80)),
    ("右矢印", 0, 1, closed_polygon([(8, 88), (150, 88), (150, 32), (248, 128), (150, 224),
                                   (150, 168), (8, 168)])),
    ("左矢印", 0, 1, closed_polygon([(248, 88), (106, 88), (106, 32), (8, 128), (106, 224),
                                   (106, 168), (248, 168)])),
    ("上矢印", 0, 1, closed_polygon([(88, 248), (88, 106), (32, 106), (128, 8), (224, 106),
                                   (168, 106), (168, 248)])),
    ("両矢印", 0, 1, closed_polygon([(8, 128), (70, 48), (70, 96), (186, 96), (186, 48),
                                   (248, 128), (186, 208), (186, 160), (70, 160), (70, 208)])),
    ("山形", 0, 1, closed_polygon([(8, 24), (150, 24), (248, 128), (150, 232), (8, 232),
                                 (106, 128)])),
    ("吹き出し角", 0, 1, closed_polygon([(16, 24), (240, 24), (240, 176), (112, 176), (56, 240),
                                    (72, 176), (16, 176)])),
    ("吹き出し丸", 1, 1, round_balloon()),
    ("雲", 1, 1, bumps(128, 128, 96, 72, 9, 34)),
    ("花", 1, 1, bumps(128, 128, 70, 70, 6, 62)),
    ("リボン", 0, 1, closed_polygon([(8, 72), (56, 72), (56, 40), (200, 40), (200, 72),
                                   (248, 72), (224, 120), (248, 168), (200, 168), (200, 200),
                                   (56, 200), (56, 168), (8, 168), (32, 120)])),
    ("しずく", 1, 1, drop()),
    ("葉", 1, 1, leaf()),
    ("三日月", 1, 1, crescent()),
    ("三角形", 0, 1, closed_polygon([(128, 12), (248, 236), (8, 236)])),
    ("ひし形", 0, 1, closed_polygon([(128, 8), (248, 128), (128, 248), (8, 128)])),
    ("五角形", 0, 1, closed_polygon(regular(5, 120))),
    ("六角形", 0, 1, closed_polygon(regular(6, 120, start=0))),
    ("十字", 0, 1, closed_polygon([(88, 8), (168, 8), (168, 88), (248, 88), (248, 168),
                                 (168, 168), (168, 248), (88, 248), (88, 168), (8, 168),
                                 (8, 88), (88, 88)])),
    ("稲妻", 0, 1, closed_polygon([(150, 8), (40, 140), (116, 140), (80, 248), (216, 100),
                                 (138, 100), (196, 8)])),
    ("ジグザグ", 0, 0, pts([(8, 200), (56, 56), (104, 200), (152, 56), (200, 200), (248, 56)])),
    ("波線", 1, 0, wave()),
    ("渦巻き", 1, 0, spiral()),
    ("弧", 1, 0, arc()),
    ("リボン線", 1, 0, ribbon_curve()),
    ("かぎ線", 0, 0, pts([(16, 32), (16, 224), (240, 224)])),
]


def archive_string(text):
    data = text.encode("cp932")
    assert len(data) < 255
    return bytes([len(data)]) + data


def record(name, bezier, closed, points, count=None):
    out = archive_string(name) + struct.pack("<iii", bezier, closed,
                                             len(points) if count is None else count)
    for x, y in points:
        out += struct.pack("<ii", x, y)
    return out


def header(count):
    return archive_string("TavoParts") + struct.pack("<iI", 1, count)


def check(shape):
    name, bezier, closed, points = shape
    assert all(0 <= v <= BOX for p in points for v in p), name
    if bezier:
        assert len(points) >= 4 and (len(points) - 1) % 3 == 0, name
    if closed and not bezier:
        assert points[0] == points[-1], name
    if closed and bezier:
        assert points[0] == points[-1], name


def main():
    for shape in SHAPES:
        check(shape)
    body = b"".join(record(*s) for s in SHAPES)
    good = header(len(SHAPES)) + body
    with open(os.path.join(ROOT, "data", "Zelnar5V.pts"), "wb") as f:
        f.write(good)

    first = record(*SHAPES[0])
    seeds = {
        "shapes": good,
        "count-0": header(0),
        "count-256": header(256) + first * 256,
        "cut-in-record": header(2) + first + record(*SHAPES[3])[:20],
        "lying-point-count": header(1) + record("嘘", 0, 1, SHAPES[0][3][:3], count=0x10000000),
        "negative-point-count": header(1) + record("空", 1, 0, [], count=-5),
    }
    folder = os.path.join(ROOT, "fuzz", "corpus", "FigurePartFile")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
