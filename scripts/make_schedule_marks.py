#!/usr/bin/env python3
"""Writes the schedule marks into data/Schedule: simple illustrations as Windows metafiles (a
placeable header over a 1000 x 1000 window) and their package "Schedule.hv3", whose thumbnails
the make_materials tool (built from tools/materials) makes through the program's own metafile
player. The first entry stands for "no mark": choosing it clears a date's illustration.

Usage: make_schedule_marks.py <path of the make_materials tool>"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_materials as mm  # noqa: E402
import make_metafile_fixtures as mf  # noqa: E402

FOLDER = os.path.join(mm.DATA, "Schedule")

RED, ORANGE, YELLOW, GREEN = 0x2020E0, 0x2090F0, 0x20D0F0, 0x30A040
BLUE, NAVY, PINK, BROWN, GREY = 0xD08030, 0x803020, 0xB070F0, 0x305080, 0x909090
INK, WHITE = 0x202020, 0xFFFFFF


def ellipse(left, top, right, bottom):
    return mf.wrec(0x0418, mf.h16(bottom, right, top, left))


def rectangle(left, top, right, bottom):
    return mf.wrec(0x041B, mf.h16(bottom, right, top, left))


def polygon(points):
    return mf.w_poly(0x0324, points)


def star_points(cx, cy, outer, inner, points=5):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points - math.pi / 2
        out.append((int(cx + r * math.cos(a)), int(cy + r * math.sin(a))))
    return out


def picture(shapes):
    """shapes: (fill colour, drawing record); each shape has a pen and a brush of its own."""
    records = [mf.wrec(0x020B, mf.h16(0, 0)), mf.wrec(0x020C, mf.h16(1000, 1000))]
    for slot, (fill, shape) in enumerate(shapes):
        records += [mf.w_pen(0, 24, INK), mf.wrec(0x012D, mf.h16(2 * slot)),
                    mf.w_brush(0, fill), mf.wrec(0x012D, mf.h16(2 * slot + 1)), shape]
    return mf.wmf(records, 2 * len(shapes), placeable=(0, 0, 1000, 1000, 1000))


def heart():
    points = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((int(500 + 26 * x), int(470 - 26 * y)))
    return points


MARKS = [
    ("nomark.wmf", [(WHITE, rectangle(150, 150, 850, 850)),
                    (RED, polygon([(180, 240), (240, 180), (820, 760), (760, 820)]))]),
    ("star.wmf", [(YELLOW, polygon(star_points(500, 530, 430, 180)))]),
    ("heart.wmf", [(PINK, polygon(heart()))]),
    ("circle.wmf", [(RED, ellipse(120, 120, 880, 880))]),
    ("ring.wmf", [(BLUE, ellipse(100, 100, 900, 900)), (WHITE, ellipse(280, 280, 720, 720))]),
    ("triangle.wmf", [(GREEN, polygon([(500, 100), (900, 850), (100, 850)]))]),
    ("square.wmf", [(ORANGE, rectangle(150, 150, 850, 850))]),
    ("diamond.wmf", [(BLUE, polygon([(500, 80), (880, 500), (500, 920), (120, 500)]))]),
    ("check.wmf", [(GREEN, polygon([(100, 520), (230, 390), (400, 560), (780, 150), (910, 280),
                                    (400, 820)]))]),
    ("cross.wmf", [(RED, polygon([(150, 260), (260, 150), (500, 390), (740, 150), (850, 260),
                                  (610, 500), (850, 740), (740, 850), (500, 610), (260, 850),
                                  (150, 740), (390, 500)]))]),
    ("sun.wmf", [(ORANGE, polygon(star_points(500, 500, 460, 330, 12))),
                 (YELLOW, ellipse(260, 260, 740, 740))]),
    ("moon.wmf", [(YELLOW, ellipse(120, 120, 880, 880)), (WHITE, ellipse(330, 60, 960, 690))]),
    ("cloud.wmf", [(GREY, ellipse(100, 420, 480, 800)), (GREY, ellipse(300, 220, 740, 660)),
                   (GREY, ellipse(520, 400, 900, 780)), (GREY, rectangle(290, 560, 710, 800))]),
    ("umbrella.wmf", [(BLUE, polygon([(80, 520), (200, 280), (500, 120), (800, 280), (920, 520)])),
                      (BROWN, rectangle(470, 520, 530, 860)),
                      (BROWN, rectangle(330, 820, 530, 880))]),
    ("flag.wmf", [(BROWN, rectangle(180, 80, 240, 920)),
                  (RED, polygon([(240, 100), (860, 280), (240, 480)]))]),
    ("bell.wmf", [(YELLOW, polygon([(500, 120), (700, 260), (740, 640), (860, 760), (140, 760),
                                    (260, 640), (300, 260)])),
                  (ORANGE, ellipse(430, 740, 570, 880))]),
    ("note.wmf", [(NAVY, ellipse(160, 640, 460, 880)), (NAVY, rectangle(400, 120, 460, 760)),
                  (NAVY, polygon([(460, 120), (820, 260), (820, 380), (460, 240)]))]),
    ("house.wmf", [(RED, polygon([(500, 100), (900, 460), (100, 460)])),
                   (YELLOW, rectangle(200, 460, 800, 880)),
                   (BROWN, rectangle(420, 620, 580, 880))]),
    ("tree.wmf", [(GREEN, polygon([(500, 80), (860, 700), (140, 700)])),
                  (BROWN, rectangle(440, 700, 560, 920))]),
    ("cake.wmf", [(PINK, rectangle(160, 460, 840, 860)), (WHITE, rectangle(160, 400, 840, 520)),
                  (RED, ellipse(440, 260, 560, 380))]),
    ("gift.wmf", [(RED, rectangle(150, 380, 850, 880)), (YELLOW, rectangle(450, 380, 550, 880)),
                  (YELLOW, ellipse(330, 220, 520, 380)), (YELLOW, ellipse(480, 220, 670, 380))]),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    entries = []
    for name, shapes in MARKS:
        path = os.path.join(FOLDER, name)
        mm.write(path, picture(shapes))
        entries.append((path, name))
    mm.package(sys.argv[1], FOLDER, entries, "Schedule.hv3")


if __name__ == "__main__":
    main()
