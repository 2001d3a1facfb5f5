#!/usr/bin/env python3
"""Draws the outline frame shapes of pictures and writes src/images/FrameShapeTable.cpp.

Every outline is a closed chain of cubic Bezier segments in a 256 x 256 box, y downwards:
3 x segments + 1 control points, consecutive segments sharing their end point. The heart
(kind 8) is the shape every document has known; the others are drawn here. The segment
count of each kind is fixed (documents refer to the shapes by kind)."""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "images",
                   "FrameShapeTable.cpp")
C = 128.0


def polar(r, deg, cx=C, cy=C, ry=None):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + (ry if ry is not None else r) * math.sin(a))


class Path:
    def __init__(self, start):
        self.pts = [start]

    @property
    def end(self):
        return self.pts[-1]

    def curve(self, c1, c2, p):
        self.pts += [c1, c2, p]
        return self

    def line(self, p):
        # Control points on the end points: drawn as a straight segment.
        return self.curve(self.end, p, p)

    def arc(self, cx, cy, rx, ry, a0, a1):
        """One cubic for the elliptical arc from angle a0 to a1 (degrees; y downwards)."""
        t0, t1 = math.radians(a0), math.radians(a1)
        k = 4.0 / 3.0 * math.tan((t1 - t0) / 4)
        p0 = (cx + rx * math.cos(t0), cy + ry * math.sin(t0))
        p3 = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        c1 = (p0[0] - k * rx * math.sin(t0), p0[1] + k * ry * math.cos(t0))
        c2 = (p3[0] + k * rx * math.sin(t1), p3[1] - k * ry * math.cos(t1))
        self.pts[-1] = p0 if not self.pts[:-1] else self.pts[-1]
        return self.curve(c1, c2, p3)

    def arcs(self, cx, cy, rx, ry, a0, a1, n):
        for i in range(n):
            self.arc(cx, cy, rx, ry, a0 + (a1 - a0) * i / n, a0 + (a1 - a0) * (i + 1) / n)
        return self

    def bulge(self, p, amount):
        """A segment to p bowed to the left of the direction of travel by amount (negative:
        to the right); with the outline running clockwise on screen, left is outward."""
        q = self.end
        dx, dy = p[0] - q[0], p[1] - q[1]
        nx, ny = dy, -dx
        n = math.hypot(nx, ny) or 1
        nx, ny = nx / n * amount, ny / n * amount
        return self.curve((q[0] + dx / 3 + nx, q[1] + dy / 3 + ny),
                          (q[0] + 2 * dx / 3 + nx, q[1] + 2 * dy / 3 + ny), p)

    def close(self):
        # Rounding can leave the last point a hair from the first: they must be one point.
        self.pts[-1] = self.pts[0]
        return self


def smooth_closed(points, tension=1.0):
    """Catmull-Rom spline through the points as one Bezier segment per point."""
    n = len(points)
    path = Path(points[0])
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        path.curve(c1, c2, p2)
    return path.close()


def scallops(n, r0, h, start=-90.0, spread=0.22, rx=None):
    """A ring of n bumps: points on a circle of radius r0, each segment bowed out by h."""
    step = 360.0 / n
    ry = r0
    rx = rx or r0
    path = Path(polar(rx, start, ry=ry))
    for i in range(n):
        a, b = start + step * i, start + step * (i + 1)
        c1 = polar(rx + h, a + step * spread, ry=ry + h)
        c2 = polar(rx + h, b - step * spread, ry=ry + h)
        path.curve(c1, c2, polar(rx, b, ry=ry))
    return path.close()


def petals(n, inner, outer, width=0.9, start=-90.0, segs=2):
    """A flower of n petals from valleys at radius inner to tips at radius outer."""
    step = 360.0 / n
    path = Path(polar(inner, start - step / 2))
    for i in range(n):
        a = start + step * i
        v0, v1 = a - step / 2, a + step / 2
        if segs == 1:
            path.curve(polar(outer * 1.12, a - step * width * 0.55),
                       polar(outer * 1.12, a + step * width * 0.55), polar(inner, v1))
        else:
            tip = polar(outer, a)
            mid = inner + (outer - inner) * 0.6
            path.curve(polar(mid, v0 + step * 0.02), polar(outer, a - step * width * 0.42), tip)
            path.curve(polar(outer, a + step * width * 0.42), polar(mid, v1 - step * 0.02),
                       polar(inner, v1))
    return path.close()


def star(n, inner, outer, start=-90.0, round_tip=0.0, concave=0.0):
    """n points, two segments each: valley to tip and tip to valley. round_tip widens the
    tips; concave bows the sides inward."""
    step = 360.0 / n
    path = Path(polar(inner, start - step / 2))
    for i in range(n):
        a = start + step * i
        tip = polar(outer, a)
        v1 = polar(inner, a + step / 2)
        if round_tip:
            path.curve(polar((inner + outer) / 2 - concave, a - step * 0.3),
                       polar(outer + round_tip * 0.3, a - step * round_tip / 60), tip)
            path.curve(polar(outer + round_tip * 0.3, a + step * round_tip / 60),
                       polar((inner + outer) / 2 - concave, a + step * 0.3), v1)
        else:
            path.bulge(tip, -concave)
            path.bulge(v1, -concave)
    return path.close()


def rounded_rect(l, t, r, b, rad):
    path = Path((l + rad, t))
    path.line((r - rad, t)).arc(r - rad, t + rad, rad, rad, -90, 0)
    path.line((r, b - rad)).arc(r - rad, b - rad, rad, rad, 0, 90)
    path.line((l + rad, b)).arc(l + rad, b - rad, rad, rad, 90, 180)
    path.line((l, t + rad)).arc(l + rad, t + rad, rad, rad, 180, 270)
    return path.close()


def circle_intersections(c0, r0, c1, r1):
    d = math.dist(c0, c1)
    a = (r0 * r0 - r1 * r1 + d * d) / (2 * d)
    h = math.sqrt(max(r0 * r0 - a * a, 0))
    mx = c0[0] + a * (c1[0] - c0[0]) / d
    my = c0[1] + a * (c1[1] - c0[1]) / d
    return ((mx + h * (c1[1] - c0[1]) / d, my - h * (c1[0] - c0[0]) / d),
            (mx - h * (c1[1] - c0[1]) / d, my + h * (c1[0] - c0[0]) / d))


def angle_of(c, p):
    return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))


def unwrap(a0, a1, clockwise=True):
    """a1 adjusted so that going from a0 in the given screen sense reaches it."""
    if clockwise:
        while a1 <= a0:
            a1 += 360
    else:
        while a1 >= a0:
            a1 -= 360
    return a1


# --- the shapes -------------------------------------------------------------------------

def heart():
    pts = [(64, 0), (96, 0), (120, 16), (128, 48), (136, 16), (161, 0), (192, 0), (255, 0),
           (255, 48), (255, 96), (255, 160), (192, 208), (128, 255), (64, 208), (0, 160),
           (0, 96), (0, 48), (0, 0), (64, 0)]
    p = Path(pts[0])
    p.pts = list(pts)
    return p


def fan():
    cx, cy = 128, 246
    p = Path(polar(126, 208, cx, cy, ry=236))
    p.arcs(cx, cy, 126, 236, 208, 332, 3)
    p.line(polar(34, 332, cx, cy, ry=52))
    p.arc(cx, cy, 34, 52, 332, 208)
    return p.line(p.pts[0]).close()


def club():
    top, left, right = (128, 66), (66, 144), (190, 144)
    r = 60
    tl = min(circle_intersections(top, r, left, r), key=lambda q: q[0])
    tr = max(circle_intersections(top, r, right, r), key=lambda q: q[0])
    # Where the stem meets the lower lobes.
    sl = polar(r, 62, *left)
    sr = polar(r, 118, *right)
    p = Path((184, 252))
    p.line((72, 252))
    p.curve((100, 232), (112, 214), sl)
    a0 = 62
    a1 = unwrap(a0, angle_of(left, tl))
    p.arcs(left[0], left[1], r, r, a0, a1, 3)
    b0 = angle_of(top, tl)
    b1 = unwrap(b0, angle_of(top, tr))
    p.arcs(top[0], top[1], r, r, b0, b1, 4)
    c0 = angle_of(right, tr)
    c1 = unwrap(c0, 118)
    p.arcs(right[0], right[1], r, r, c0, c1, 3)
    p.curve((144, 214), (156, 232), (184, 252))
    return p.close()


def spade():
    p = Path((128, 4))
    p.curve((160, 50), (252, 88), (250, 148))
    p.curve((248, 196), (182, 214), (146, 178))
    p.curve((150, 214), (164, 238), (186, 252))
    p.line((70, 252))
    p.curve((92, 238), (106, 214), (110, 178))
    p.curve((74, 214), (8, 196), (6, 148))
    p.curve((4, 88), (96, 50), (128, 4))
    return p.close()


def sakura():
    step = 72.0
    p = Path(polar(46, -90 - step / 2))
    for i in range(5):
        a = -90 + step * i
        p.curve(polar(86, a - 34), polar(128, a - 28), polar(124, a - 10))
        p.line(polar(104, a))
        p.line(polar(124, a + 10))
        p.curve(polar(128, a + 28), polar(86, a + 34), polar(46, a + step / 2))
    return p.close()


def leaf():
    p = Path((74, 178))
    p.curve((70, 110), (130, 40), (244, 10))
    p.curve((214, 80), (200, 150), (150, 182))
    p.curve((124, 198), (96, 196), (80, 190))
    p.line((30, 246))
    p.line((14, 240))
    p.line((66, 182))
    p.curve((68, 181), (72, 180), (74, 178))
    return p.close()


def drop():
    # Six segments: the bottom is drawn as two halves.
    q = Path((128, 2))
    q.curve((150, 44), (196, 82), (222, 126))
    q.curve((248, 170), (244, 214), (208, 238))
    q.curve((188, 251), (158, 255), (128, 255))
    q.curve((98, 255), (68, 251), (48, 238))
    q.curve((12, 214), (8, 170), (34, 126))
    q.curve((60, 82), (106, 44), (128, 2))
    return q.close()


def cloud(n=11, rx=100, ry=70, h=34, seed=(0, 6, -4, 5, -6, 3, 6, -3, 4, -5, 2, -2), cy=134):
    step = 360.0 / n
    def pt(i):
        a = -90 + step * i + seed[i % len(seed)] * 0.6
        return polar(rx, a, C, cy, ry=ry), a
    p0, _ = pt(0)
    p = Path(p0)
    for i in range(n):
        (q0, a0), (q1, a1) = pt(i), pt((i + 1) % n)
        if i + 1 == n:
            a1 += 360
        bump = h * (0.75 if 30 < ((a0 + a1) / 2) % 360 < 150 else 1.0)
        c1 = polar(rx + bump, a0 + (a1 - a0) * 0.12, C, cy, ry=ry + bump)
        c2 = polar(rx + bump, a1 - (a1 - a0) * 0.12, C, cy, ry=ry + bump)
        p.curve(c1, c2, q1)
    return p.close()


def crescent():
    outer = (128, 128)
    p = Path(polar(124, 300, *outer))
    p.arcs(outer[0], outer[1], 124, 124, 300, 60, 3)
    tip_bottom, tip_top = polar(124, 60, *outer), polar(124, 300, *outer)
    ic = (206, 128)
    ir = math.dist(ic, tip_bottom)
    a0 = angle_of(ic, tip_bottom)
    a1 = unwrap(a0, angle_of(ic, tip_top))
    p.arcs(ic[0], ic[1], ir, ir, a0, a1, 3)
    return p.close()


def rounded_polygon(n, r, bulge, start=-90.0):
    step = 360.0 / n
    p = Path(polar(r, start))
    for i in range(n):
        p.bulge(polar(r, start + step * (i + 1)), bulge)
    return p.close()


def reuleaux():
    r = 126
    v = [polar(r * 0.98, -90, C, 140), polar(r * 0.98, 30, C, 140), polar(r * 0.98, 150, C, 140)]
    side = math.dist(v[0], v[1])
    p = Path(v[0])
    for i in range(3):
        a, b = v[i], v[(i + 1) % 3]
        centre = v[(i + 2) % 3]
        a0 = angle_of(centre, a)
        a1 = unwrap(a0, angle_of(centre, b))
        p.arc(centre[0], centre[1], side, side, a0, a1)
    return p.close()


def round_heart():
    q = Path((128, 58))
    # Eight segments: each side's long sweep split in two.
    q.curve((146, 22), (188, 6), (222, 22))
    q.curve((254, 38), (258, 96), (236, 134))
    q.curve((222, 158), (196, 180), (170, 204))
    q.curve((152, 220), (138, 234), (128, 250))
    q.curve((118, 234), (104, 220), (86, 204))
    q.curve((60, 180), (34, 158), (20, 134))
    q.curve((-2, 96), (2, 38), (34, 22))
    q.curve((68, 6), (110, 22), (128, 58))
    return q.close()


def concave_ring(n, r, depth, start=-90.0):
    step = 360.0 / n
    p = Path(polar(r, start))
    for i in range(n):
        a, b = start + step * i, start + step * (i + 1)
        p.curve(polar(r - depth, a + step * 0.3), polar(r - depth, b - step * 0.3), polar(r, b))
    return p.close()


def shield():
    p = Path((40, 14))
    p.line((216, 14))
    p.curve((230, 14), (242, 26), (242, 40))
    p.curve((242, 110), (236, 160), (196, 200))
    p.curve((172, 224), (150, 238), (128, 252))
    p.curve((106, 238), (84, 224), (60, 200))
    p.curve((20, 160), (14, 110), (14, 40))
    p.curve((14, 26), (26, 14), (40, 14))
    return p.close()


def oval_bubble():
    cx, cy, rx, ry = 128, 112, 124, 96
    p = Path(polar(rx, 100, cx, cy, ry=ry))
    p.arcs(cx, cy, rx, ry, 100, 100 + 320, 4)
    # The tail leaves the oval at the lower left and points down and left.
    p.line((44, 252))
    p.line(p.pts[0])
    return p.close()


def speech_bubble():
    l, t, r, b, rad = 6, 8, 250, 190, 36
    p = Path((l + rad, t))
    p.line(((l + r) / 2, t)).line((r - rad, t)).arc(r - rad, t + rad, rad, rad, -90, 0)
    p.line((r, b - rad)).arc(r - rad, b - rad, rad, rad, 0, 90)
    p.line((110, b))
    p.curve((100, 214), (84, 236), (52, 252))
    p.curve((64, 232), (70, 212), (66, b))
    p.line((l + rad, b)).arc(l + rad, b - rad, rad, rad, 90, 180)
    p.line((l, t + rad)).arc(l + rad, t + rad, rad, rad, 180, 270)
    return p.close()


def house():
    # Five segments: the left eave returns to the ridge.
    q = Path((128, 6))
    q.line((250, 110))
    q.line((220, 250))
    q.line((36, 250))
    q.line((6, 110))
    q.line((128, 6))
    return q.close()


def clover():
    p = Path(polar(30, -45))
    for i in range(4):
        a = -90 + 90 * i
        # Each leaf is a small heart pointing inward: two lobes meeting in a dent.
        p.curve(polar(96, a - 52), polar(140, a - 34), polar(100, a))
        p.curve(polar(140, a + 34), polar(96, a + 52), polar(30, a + 45))
    return p.close()


def pick():
    p = Path((12, 36))
    p.curve((60, -6), (196, -6), (244, 36))
    p.curve((256, 110), (184, 206), (128, 252))
    p.curve((72, 206), (0, 110), (12, 36))
    return p.close()


def wavy_flag():
    p = Path((6, 40))
    p.curve((50, 0), (86, 0), (128, 40))
    p.curve((170, 80), (206, 80), (250, 40))
    p.line((250, 216))
    p.curve((206, 256), (170, 256), (128, 216))
    p.curve((86, 176), (50, 176), (6, 216))
    return p.line((6, 40)).close()


def ticket_shape():
    l, t, r, b, c = 4, 36, 252, 220, 26
    p = Path((l + c, t))
    p.line((r - c, t))
    p.arc(r, t, c, c, 180, 90)
    p.line((r, 104))
    p.arc(r, 128, 24, 24, 270, 90)
    p.pts[-1] = (r, 152)
    p.line((r, b - c))
    p.arc(r, b, c, c, 270, 180)
    p.line((l + c, b))
    p.arc(l, b, c, c, 0, -90)
    p.line((l, t + c))
    p.arc(l, t, c, c, 90, 0)
    return p.close()


def apple():
    p = Path((128, 50))
    p.curve((152, 26), (214, 20), (240, 72))
    p.curve((262, 120), (240, 196), (198, 234))
    p.curve((176, 254), (150, 252), (128, 244))
    p.curve((106, 252), (80, 254), (58, 234))
    p.curve((16, 196), (-6, 120), (16, 72))
    p.curve((42, 20), (104, 26), (128, 50))
    return p.close()


def trefoil():
    p = Path(polar(24, 30))
    for i in range(3):
        a = 90 + 120 * i
        p.curve(polar(120, a - 45), polar(150, a - 20), polar(128, a))
        p.curve(polar(150, a + 20), polar(120, a + 45), polar(24, a + 60))
    return p.close()


def stamp():
    l, t, r, b = 4, 4, 252, 252
    n = 4
    p = Path((l, t))
    corners = [(l, t), (r, t), (r, b), (l, b)]
    for s in range(4):
        a, z = corners[s], corners[(s + 1) % 4]
        for i in range(n):
            q1 = (a[0] + (z[0] - a[0]) * (i + 1) / n, a[1] + (z[1] - a[1]) * (i + 1) / n)
            p.bulge(q1, -16)
    return p.close()


def ribbon():
    # Fourteen segments: the band's top and bottom arches drawn in two halves each.
    q = Path((6, 70))
    q.line((40, 70))
    q.curve((62, 57), (94, 50), (128, 50))
    q.curve((162, 50), (194, 57), (216, 70))
    q.line((250, 70))
    q.line((230, 110))
    q.line((250, 150))
    q.line((216, 150))
    q.line((216, 190))
    q.curve((194, 177), (162, 170), (128, 170))
    q.curve((94, 170), (62, 177), (40, 190))
    q.line((40, 150))
    q.line((6, 150))
    q.line((26, 110))
    q.line((6, 70))
    return q.close()


def cat():
    p = Path((64, 74))
    p.line((44, 16))
    p.curve((42, 8), (48, 4), (56, 10))
    p.line((100, 54))
    p.curve((118, 48), (138, 48), (156, 54))
    p.line((200, 10))
    p.curve((208, 4), (214, 8), (212, 16))
    p.line((192, 74))
    p.curve((216, 94), (236, 116), (244, 142))
    p.curve((252, 176), (236, 216), (184, 244))
    p.curve((164, 250), (146, 252), (128, 252))
    p.curve((110, 252), (92, 250), (72, 244))
    p.curve((20, 216), (4, 176), (12, 142))
    p.curve((20, 116), (40, 94), (64, 74))
    return p.close()


def wavy_circle(n=16, r=112, amp=12, waves=8):
    pts = [polar(r + amp * math.cos(math.radians(360.0 * i / n * waves)), -90 + 360.0 * i / n)
           for i in range(n)]
    return smooth_closed(pts)


def rounded_star5():
    n, outer, inner = 5, 128, 56
    step = 72.0
    p = Path(polar(outer, -90))
    for i in range(n):
        a = -90 + step * i
        v = polar(inner, a + step / 2)
        tip2 = polar(outer, a + step)
        # Lines stop short of the inner corner, which is rounded.
        t = 0.8
        s0 = (p.end[0] + (v[0] - p.end[0]) * t, p.end[1] + (v[1] - p.end[1]) * t)
        s1 = (tip2[0] + (v[0] - tip2[0]) * t, tip2[1] + (v[1] - tip2[1]) * t)
        p.line(s0)
        p.curve(v, v, s1)
        p.line(tip2)
    return p.close()


def pointed_petals5():
    step = 72.0
    p = Path(polar(58, -90 - step / 2))
    for i in range(5):
        a = -90 + step * i
        p.curve(polar(100, a - 34), polar(124, a - 24), polar(124, a - 8))
        p.curve(polar(128, a - 2), polar(128, a + 2), polar(124, a + 8))
        p.curve(polar(124, a + 24), polar(100, a + 34), polar(58, a + step / 2))
    return p.close()


def squircle():
    # Eight segments: four bulging sides and four softly rounded corners.
    q = Path((60, 8))
    q.curve((104, 2), (152, 2), (196, 8))
    q.curve((232, 12), (244, 24), (248, 60))
    q.curve((254, 104), (254, 152), (248, 196))
    q.curve((244, 232), (232, 244), (196, 248))
    q.curve((152, 254), (104, 254), (60, 248))
    q.curve((24, 244), (12, 232), (8, 196))
    q.curve((2, 152), (2, 104), (8, 60))
    q.curve((12, 24), (24, 12), (60, 8))
    return q.close()


def egg():
    cx = 128
    q = [(cx, 4), (206, 44), (242, 150), (cx, 252), (14, 150), (50, 44)]
    return smooth_closed(q, tension=1.15)


SHAPES = [
    # (kind, name, segments, builder)
    (8, "ハート", 6, heart),
    (9, "扇型", 6, fan),
    (10, "角丸四角形", 8, lambda: rounded_rect(4, 30, 252, 226, 44)),
    (12, "クラブ", 13, club),
    (13, "スペード", 7, spade),
    (14, "さくら", 20, sakura),
    (15, "葉っぱ", 7, leaf),
    (16, "水滴", 6, drop),
    (17, "雲", 11, cloud),
    (18, "三日月", 6, crescent),
    (20, "scalloped circle", 16, lambda: scallops(16, 112, 22)),
    (21, "eight-petal flower", 16, lambda: petals(8, 62, 126, width=0.95)),
    (22, "ten-point burst", 20, lambda: star(10, 92, 128, concave=6)),
    (23, "five-petal flower", 10, lambda: petals(5, 66, 126, width=1.05)),
    (24, "six-point soft star", 12, lambda: star(6, 70, 128, round_tip=20, concave=4)),
    (25, "rounded pentagon", 5, lambda: rounded_polygon(5, 128, 26)),
    (26, "egg", 6, egg),
    (27, "cushion", 8, squircle),
    (28, "twelve scallops", 12, lambda: scallops(12, 106, 30)),
    (29, "speech bubble", 12, speech_bubble),
    (30, "wide oval", 8, lambda: Path(polar(126, 0, ry=98)).arcs(C, C, 126, 98, 0, 360, 8).close()),
    (31, "rounded triangle", 3, reuleaux),
    (32, "round heart", 8, round_heart),
    (33, "twelve-point medallion", 12, lambda: concave_ring(12, 128, 24)),
    (34, "circle", 4, lambda: Path(polar(127, 0)).arcs(C, C, 127, 127, 0, 360, 4).close()),
    (35, "shield", 7, shield),
    (36, "oval speech bubble", 6, oval_bubble),
    (37, "house", 5, house),
    (38, "four-leaf clover", 8, clover),
    (39, "plectrum", 3, pick),
    (40, "eight-point star", 16, lambda: star(8, 70, 128, round_tip=16, concave=3)),
    (41, "puffy cloud", 12, lambda: cloud(12, 106, 76, 28, (0, 5, -3, 4, -5, 2, 6, -4, 3, -2, 4, -3), 130)),
    (42, "eleven-petal flower", 11, lambda: petals(11, 92, 118, width=0.9, segs=1)),
    (43, "waving flag", 6, wavy_flag),
    (44, "ticket", 10, ticket_shape),
    (45, "apple", 6, apple),
    (46, "daisy", 16, lambda: petals(16, 84, 116, width=0.9, segs=1)),
    (47, "trefoil", 6, trefoil),
    (48, "postage stamp", 16, stamp),
    (49, "ribbon banner", 14, ribbon),
    (50, "cat", 13, cat),
    (51, "nine-lobed flower", 18, lambda: petals(9, 78, 126, width=1.1)),
    (52, "wavy circle", 16, wavy_circle),
    (53, "rounded five-point star", 15, rounded_star5),
    (54, "pointed five-petal flower", 15, pointed_petals5),
]


def main():
    rows = []
    for kind, name, segs, build in SHAPES:
        path = build()
        pts = [(max(0, min(255, int(round(x)))), max(0, min(255, int(round(y))))) for x, y in path.pts]
        assert len(pts) == 3 * segs + 1, (kind, name, len(pts), 3 * segs + 1)
        assert pts[0] == pts[-1], (kind, name)
        rows.append((kind, name, segs, pts))

    out = []
    out.append("// Generated by scripts/make_frame_shapes.py; edit the script, not this file.")
    out.append("//")
    out.append("// The outline frame shapes: per kind, 3 x segments + 1 control points of a closed chain of")
    out.append("// cubic Bezier segments in a 256 x 256 box, y downwards. A segment whose inner control points")
    out.append("// lie on its end points is a straight line.")
    out.append('#include "images/FrameShapeTable.h"')
    out.append("")
    out.append("namespace {")
    out.append("")
    for kind, name, segs, pts in rows:
        out.append(f"// {kind}: {name}")
        out.append(f"constexpr POINT kShape{kind}[] = {{")
        out.append(f"    {{{pts[0][0]}, {pts[0][1]}}},")
        for i in range(segs):
            seg = pts[1 + 3 * i: 4 + 3 * i]
            out.append("    " + " ".join(f"{{{x}, {y}}}," for x, y in seg))
        out.append("};")
        out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("const FrameOutline kFrameOutlines[] = {")
    for kind, name, segs, pts in rows:
        out.append(f"    {{{kind}, {segs}, kShape{kind}}},")
    out.append("};")
    out.append("")
    out.append("const FrameOutline* FindFrameOutline(int kind) {")
    out.append("    for (const FrameOutline& outline : kFrameOutlines) {")
    out.append("        if (outline.kind == kind) {")
    out.append("            return &outline;")
    out.append("        }")
    out.append("    }")
    out.append("    return nullptr;")
    out.append("}")
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
