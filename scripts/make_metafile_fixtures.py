#!/usr/bin/env python3
"""Writes the metafile player's test files into tests/fixtures/images/metafiles, from the
published record layouts of Windows metafiles and enhanced metafiles.

Good files cover the records the player knows (shapes, text in code page 932 and UTF-16,
bitmaps, clipping, mapping modes, nested saved states, world transforms); damaged ones are cut
short, state sizes and counts they do not hold, or use object indexes that do not exist."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "images", "metafiles")

RED, GREEN, BLUE, BLACK, WHITE = 0x0000FF, 0x00FF00, 0xFF0000, 0, 0xFFFFFF


def dib(w, h, pixel):
    """A packed 24-bit DIB whose pixel(x, y) gives (r, g, b), y counted from the top."""
    rows = b""
    for y in reversed(range(h)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(w)))
        rows += row + b"\0" * ((4 - len(row) % 4) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 0, 0, 0, 0)
    return header, rows


CHECKER = dib(4, 4, lambda x, y: (255, 0, 0) if (x + y) % 2 else (0, 0, 255))


# --- Windows metafiles -------------------------------------------------------------------------

def wrec(function, params=b""):
    if len(params) % 2:
        params += b"\0"
    return struct.pack("<IH", (6 + len(params)) // 2, function) + params


def h16(*values):
    return struct.pack("<%dh" % len(values), *values)


def wmf(records, objects, placeable=None, header_type=1, stated_words=None):
    body = b"".join(records) + wrec(0x0000)
    max_record = max(struct.unpack_from("<I", r)[0] for r in records) if records else 3
    words = (18 + len(body)) // 2 if stated_words is None else stated_words
    header = struct.pack("<HHHIHIH", header_type, 9, 0x300, words, objects, max_record, 0)
    out = header + body
    if placeable is not None:
        left, top, right, bottom, inch = placeable
        p = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, left, top, right, bottom, inch, 0)
        checksum = 0
        for (w,) in struct.iter_unpack("<H", p[:20]):
            checksum ^= w
        out = p + struct.pack("<H", checksum) + out
    return out


def w_pen(style, width, colour):
    return wrec(0x02FA, struct.pack("<HhhI", style, width, 0, colour))


def w_brush(style, colour, hatch=0):
    return wrec(0x02FC, struct.pack("<HIH", style, colour, hatch))


def w_font(height, face, charset, weight=400):
    face_bytes = face.encode("cp932")[:31]
    return wrec(0x02FB, h16(height, 0, 0, 0, weight) + bytes((0, 0, 0, charset, 0, 0, 0, 0)) +
                face_bytes + b"\0" * (32 - len(face_bytes)))


def w_text(x, y, text):
    return wrec(0x0521, struct.pack("<H", len(text)) + text + (b"\0" if len(text) % 2 else b"") + h16(y, x))


def w_ext_text(x, y, text, dx, rect=None):
    options = 0x0002 if rect else 0
    params = h16(y, x) + struct.pack("<HH", len(text), options)
    if rect:
        params += h16(*rect)
    params += text + (b"\0" if len(text) % 2 else b"") + h16(*dx)
    return wrec(0x0A32, params)


def w_poly(function, points):
    return wrec(function, struct.pack("<H", len(points)) + b"".join(h16(x, y) for x, y in points))


def w_region(rects):
    """A region of one scan a rectangle (each rectangle its own band)."""
    scans = b""
    for left, top, right, bottom in rects:
        scans += struct.pack("<Hhhhh", 2, top, bottom, left, right) + struct.pack("<H", 2)
    l = min(r[0] for r in rects); t = min(r[1] for r in rects)
    r_ = max(r[2] for r in rects); b = max(r[3] for r in rects)
    body = h16(0, 6) + struct.pack("<i", 0) + h16(22 + len(scans), len(rects), 1) + h16(l, t, r_, b) + scans
    return wrec(0x06FF, body)


def w_stretch_dib(x, y, w, h, packed, rop=0x00CC0020):
    header, rows = packed
    return wrec(0x0F43, struct.pack("<IH", rop, 0) + h16(4, 4, 0, 0, h, w, y, x) + header + rows)


def w_stretch_dib_from(x, y, w, h, x_src, y_src, w_src, h_src, packed):
    header, rows = packed
    return wrec(0x0F43, struct.pack("<IH", 0x00CC0020, 0) + h16(h_src, w_src, y_src, x_src, h, w, y, x) +
                header + rows)


def good_wmf_records():
    return [
        wrec(0x0103, h16(8)),                       # anisotropic mapping
        wrec(0x020B, h16(0, 0)),                    # window origin (y, x)
        wrec(0x020C, h16(1000, 1000)),              # window extent
        w_pen(0, 10, BLACK),                        # 0
        w_brush(0, RED),                            # 1
        w_brush(2, BLUE, 5),                        # 2 hatched
        w_font(-120, "ＭＳ ゴシック", 128),          # 3
        wrec(0x012D, h16(0)), wrec(0x012D, h16(1)), wrec(0x012D, h16(3)),
        wrec(0x041B, h16(400, 400, 0, 0)),          # Rectangle (b, r, t, l)
        wrec(0x012D, h16(2)),
        wrec(0x0418, h16(400, 1000, 0, 600)),       # Ellipse
        wrec(0x061C, h16(80, 80, 1000, 400, 600, 0)),  # RoundRect
        w_poly(0x0324, [(500, 450), (700, 450), (600, 600)]),
        w_poly(0x0325, [(450, 620), (550, 700), (650, 620), (750, 700)]),
        wrec(0x0538, h16(2, 3, 3) + h16(800, 450, 950, 450, 875, 550, 800, 560, 950, 560, 875, 660)),
        wrec(0x0817, h16(700, 450, 700, 950, 1000, 1000, 700, 700)),  # Arc
        wrec(0x081A, h16(1000, 1000, 1000, 700, 1000, 1000, 700, 700)),  # Pie (with Arc's box)
        wrec(0x0830, h16(1000, 700, 850, 700, 1000, 1000, 850, 850)),  # Chord
        wrec(0x0214, h16(980, 20)), wrec(0x0213, h16(980, 380)),  # MoveTo, LineTo
        wrec(0x0209, struct.pack("<I", BLUE)),      # text colour
        wrec(0x0102, h16(1)),                       # transparent background
        w_text(420, 40, "日本".encode("cp932")),
        w_ext_text(420, 200, "ab".encode("cp932"), [60, 60]),
        wrec(0x001E),                               # SaveDC
        wrec(0x0416, h16(900, 300, 700, 100)),      # IntersectClipRect (b, r, t, l)
        wrec(0x001E),                               # nested SaveDC
        wrec(0x0104, h16(7)),                       # R2_XORPEN
        wrec(0x012D, h16(1)),
        wrec(0x041B, h16(1000, 400, 600, 0)),       # clipped rectangle
        wrec(0x0127, h16(-1)), wrec(0x0127, h16(-1)),  # RestoreDC twice
        w_stretch_dib(20, 440, 120, 120, CHECKER),
        w_region([(160, 440, 260, 560)]),           # 4
        wrec(0x0228, h16(4, 1)),                    # FillRegion with the red brush
        wrec(0x061D, struct.pack("<I", 0x00F00021) + h16(60, 60, 440, 300)),  # PatBlt
        wrec(0x0626, h16(15, 4) + b"abcd"),         # escape: skipped
        wrec(0x0777, h16(1, 2, 3)),                 # unknown: skipped
        wrec(0x01F0, h16(2)),                       # DeleteObject
    ]


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# --- Enhanced metafiles ------------------------------------------------------------------------

def erec(kind, params=b""):
    params += b"\0" * ((4 - len(params) % 4) % 4)
    return struct.pack("<II", kind, 8 + len(params)) + params


def i32(*values):
    return struct.pack("<%dI" % len(values), *(v & 0xFFFFFFFF for v in values))


def emf(records, handles, frame=(0, 0, 10000, 10000), device=(1000, 1000), mm=(100, 100), stated=None):
    """The reference device has 10 pixels a millimetre, so the frame (in hundredths of a
    millimetre) spans frame / 10 of the records' units."""
    body = b"".join(records) + erec(14, i32(0, 16, 20))
    header_size = 108
    total = header_size + len(body)
    bounds = (0, 0, 99, 99)
    header = struct.pack("<II", 1, header_size) + i32(*bounds) + i32(*frame)
    header += struct.pack("<IIIIHHIIIiiii", 0x464D4520, 0x10000, total if stated is None else stated,
                          len(records) + 2, handles, 0, 0, 0, 0, device[0], device[1], mm[0], mm[1])
    header += struct.pack("<III", 0, 0, 0) + struct.pack("<ii", mm[0] * 1000, mm[1] * 1000)
    assert len(header) == header_size
    return header + body


def e_font(index, height, face, charset=128):
    face_u = face.encode("utf-16-le")[:62]
    return erec(82, i32(index, height, 0, 0, 0, 400) + bytes((0, 0, 0, charset, 0, 0, 0, 0)) +
                face_u + b"\0" * (64 - len(face_u)))


def e_text_w(x, y, text, dx=None):
    encoded = text.encode("utf-16-le")
    n = len(text)
    off_string = 8 + 16 + 12 + 40
    off_dx = off_string + len(encoded) + (len(encoded) % 4)
    params = i32(0, 0, -1, -1) + struct.pack("<Iff", 1, 1.0, 1.0)
    params += i32(x, y, n, off_string, 0, 0, 0, 0, 0, off_dx if dx else 0)
    params += encoded + b"\0" * (len(encoded) % 4)
    if dx:
        params += i32(*dx)
    return erec(84, params)


def e_text_a(x, y, text):
    off_string = 8 + 16 + 12 + 40
    params = i32(0, 0, -1, -1) + struct.pack("<Iff", 1, 1.0, 1.0)
    params += i32(x, y, len(text), off_string, 0, 0, 0, 0, 0, 0) + text
    return erec(83, params)


def e_poly(kind, points, small=False):
    fmt = "<hh" if small else "<ii"
    return erec(kind, i32(0, 0, 0, 0, len(points)) + b"".join(struct.pack(fmt, *p) for p in points))


def e_region_data(rects):
    data = struct.pack("<IIII", 32, 1, len(rects), 16 * len(rects)) + i32(0, 0, 0, 0)
    return data + b"".join(i32(*r) for r in rects)


def e_stretch_dibits(x, y, w, h, packed):
    header, rows = packed
    off_bmi = 80
    off_bits = off_bmi + len(header)
    params = i32(0, 0, 0, 0, x, y, 0, 0, 4, 4) + struct.pack("<IIIIII", off_bmi, len(header), off_bits,
                                                              len(rows), 0, 0x00CC0020) + i32(w, h)
    return erec(81, params + header + rows)


def e_dib_brush(index, packed):
    header, rows = packed
    params = struct.pack("<IIIIII", index, 0, 32, len(header), 32 + len(header), len(rows))
    return erec(94, params + header + rows)


def good_emf_records():
    # 30 degrees about (875, 700).
    c, s_, cx, cy = 0.8660254, 0.5, 875.0, 700.0
    xform_turn = struct.pack("<6f", c, s_, -s_, c, cx - (c * cx - s_ * cy), cy - (s_ * cx + c * cy))
    return [
        erec(17, i32(8)),                                # anisotropic
        erec(9, i32(1000, 1000)), erec(11, i32(1000, 1000)),  # window and viewport extents
        erec(38, i32(1, 0, 8, 0, BLACK)),                # CreatePen 1
        erec(39, i32(2, 0, RED, 0)),                     # CreateBrushIndirect 2
        erec(39, i32(3, 2, GREEN, 4)),                   # hatched 3
        erec(95, i32(4, 0, 0, 0, 0, 0x00010000 | 0x200, 20, 0, BLUE, 0, 0)),  # ExtCreatePen 4
        e_dib_brush(5, CHECKER),                         # DIB pattern brush 5
        e_font(6, -100, "ＭＳ 明朝"),                      # 6
        erec(37, i32(1)), erec(37, i32(2)), erec(37, i32(6)),
        erec(43, i32(0, 0, 400, 400)),                   # Rectangle
        erec(37, i32(3)),
        erec(42, i32(600, 0, 1000, 400)),                # Ellipse
        erec(37, i32(5)),
        erec(44, i32(0, 600, 400, 1000, 80, 80)),        # RoundRect with the DIB brush
        erec(37, i32(4)),
        e_poly(87, [(450, 450), (550, 550), (650, 450)], small=True),   # Polyline16
        e_poly(2, [(450, 600), (500, 500), (600, 700), (650, 600)]),   # PolyBezier
        erec(27, i32(700, 450)), e_poly(88, [(750, 400), (850, 500), (900, 450)], small=True),
        erec(91, i32(0, 0, 0, 0, 2, 6, 3, 3) + b"".join(struct.pack("<hh", *p) for p in
             [(450, 800), (550, 800), (500, 900), (600, 800), (700, 800), (650, 900)])),
        erec(24, i32(BLUE)), erec(18, i32(1)),
        e_text_w(420, 20, "日本語", [90, 90, 90]),
        e_text_a(420, 150, "Aa".encode("cp932")),
        erec(33),                                        # SaveDC
        erec(75, struct.pack("<II", 32 + 16, 5) + e_region_data([(700, 600, 1000, 1000)])),
        erec(33),                                        # nested
        erec(36, xform_turn + struct.pack("<I", 2)),     # ModifyWorldTransform, left multiply
        erec(37, i32(2)),
        erec(43, i32(800, 650, 950, 750)),
        erec(34, i32(-1)), erec(34, i32(-1)),
        erec(59), erec(27, i32(50, 450)), erec(54, i32(350, 450)), erec(54, i32(200, 550)),
        erec(61), erec(60), erec(37, i32(2)), erec(62, i32(0, 0, 0, 0)),  # path filled
        e_stretch_dibits(20, 560, 100, 30, CHECKER),
        erec(70, struct.pack("<I", 4) + b"note"),       # comment: skipped
        erec(999, i32(1, 2, 3)),                         # unknown: skipped
        erec(40, i32(3)),
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    good = good_wmf_records()
    write("shapes.wmf", wmf(good, 8, placeable=(0, 0, 1000, 1000, 1000)))
    write("offset.wmf", wmf([wrec(0x020B, h16(100, 200)), wrec(0x020C, h16(50, 100)),
                              w_brush(0, RED), wrec(0x012D, h16(0)),
                              wrec(0x041B, h16(150, 300, 100, 200))], 1,
                             placeable=(200, 100, 300, 150, 100)))
    write("noplaceable.wmf", wmf([wrec(0x020C, h16(254, 254)), w_brush(0, RED), wrec(0x012D, h16(0)),
                                  wrec(0x041B, h16(254, 254, 0, 0))], 1))
    write("type2.wmf", wmf(good, 8, placeable=(0, 0, 1000, 1000, 1000), header_type=2))
    full = wmf(good, 8, placeable=(0, 0, 1000, 1000, 1000))
    write("truncated.wmf", full[:len(full) // 2])
    write("lying_size.wmf", wmf(good, 8, placeable=(0, 0, 1000, 1000, 1000), stated_words=0x7FFFFFFF))
    write("huge_count.wmf", wmf([wrec(0x020C, h16(100, 100)),
                                 wrec(0x0324, struct.pack("<H", 0xFFFF) + h16(1, 2, 3, 4)),
                                 wrec(0x0538, h16(0x7FFF, 0x7FFF)),
                                 wrec(0x0A32, h16(0, 0) + struct.pack("<HH", 0xFFFF, 0) + b"ab"),
                                 w_stretch_dib_from(0, 0, 100, 100, 0, 0, 32767, 32767, CHECKER),
                                 struct.pack("<IH", 0x7FFFFFFF, 0x041B) + h16(1, 2, 3, 4)], 1,
                                placeable=(0, 0, 100, 100, 1440)))
    write("bad_index.wmf", wmf([wrec(0x020C, h16(100, 100)), w_brush(0, RED), wrec(0x012D, h16(0)),
                                w_brush(0, RED),
                                wrec(0x012D, h16(900)), wrec(0x01F0, h16(-1)),
                                wrec(0x012C, h16(7)), wrec(0x0228, h16(0, 1)),
                                wrec(0x0127, h16(-40)), wrec(0x0127, h16(5)),
                                wrec(0x041B, h16(90, 90, 10, 10))], 1,
                               placeable=(0, 0, 100, 100, 1440)))
    # A palette takes slot 0 without being an object the player draws with: selecting it
    # leaves the red brush of slot 1 selected.
    write("palette_slot.wmf", wmf([wrec(0x020C, h16(100, 100)),
                                   wrec(0x00F7, struct.pack("<HH", 0x300, 1) + bytes((0, 0, 0, 0))),
                                   w_brush(0, RED), wrec(0x012D, h16(1)), wrec(0x012D, h16(0)),
                                   wrec(0x041B, h16(90, 90, 10, 10))], 2,
                                  placeable=(0, 0, 100, 100, 1440)))
    egood = good_emf_records()
    write("shapes.emf", emf(egood, 8))
    write("emf_named.wmf", emf(egood, 8))
    efull = emf(egood, 8)
    write("truncated.emf", efull[:len(efull) // 2])
    write("lying_size.emf", emf(egood, 8, stated=0x7FFFFFF0))
    write("huge_count.emf", emf([erec(3, i32(0, 0, 0, 0, 0x7FFFFFFF, 1, 2)),
                                 erec(8, i32(0, 0, 0, 0, 0x40000000, 0x7FFFFFFF, 3)),
                                 erec(84, i32(0, 0, 0, 0, 1, 0, 0, 0, 0, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0)),
                                 erec(75, struct.pack("<II", 0x7FFFFFFF, 5)),
                                 erec(95, i32(1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x7FFFFFFF)),
                                 erec(81, i32(0, 0, 0, 0, 0, 0, 0, 0, 4, 4) + struct.pack("<IIIIII", 80, 40, 120, 0x7FFFFFFF, 0, 0xCC0020) + i32(4, 4)),
                                 struct.pack("<II", 43, 0x7FFFFFF0) + i32(0, 0, 10, 10)], 2))
    write("bad_index.emf", emf([erec(39, i32(5000, 0, RED, 0)), erec(39, i32(1, 0, RED, 0)),
                                erec(37, i32(0x7FFFFFF)), erec(37, i32(0x80000063)),
                                erec(40, i32(0xFFFFFFFF)), erec(40, i32(1)), erec(40, i32(1)),
                                erec(34, i32(-100)), erec(34, i32(100)),
                                erec(43, i32(10, 10, 90, 90))], 2))
    write("deep_save.emf", emf([erec(33)] * 2000 + [erec(34, i32(-1))] * 10 +
                               [erec(43, i32(10, 10, 90, 90))], 1))
    # A red square of 100 units of which the clip keeps the left half.
    write("clip.emf", emf([erec(39, i32(1, 0, RED, 0)), erec(37, i32(1)), erec(37, i32(0x80000008)),
                           erec(75, struct.pack("<II", 32 + 16, 5) + e_region_data([(0, 0, 50, 100)])),
                           erec(43, i32(0, 0, 100, 100))], 2, frame=(0, 0, 1000, 1000)))
    # A red half square moved right by the world transform.
    write("world.emf", emf([erec(39, i32(1, 0, RED, 0)), erec(37, i32(1)), erec(37, i32(0x80000008)),
                            erec(35, struct.pack("<6f", 1, 0, 0, 1, 50, 0)),
                            erec(43, i32(0, 0, 50, 100))], 2, frame=(0, 0, 1000, 1000)))
    # Text in both encodings, blue on the white square.
    write("text.emf", emf([e_font(1, -40, "ＭＳ ゴシック"), erec(37, i32(1)), erec(24, i32(BLUE)),
                           erec(18, i32(1)), e_text_w(0, 0, "日本"),
                           e_text_a(0, 50, "日本".encode("cp932"))], 2, frame=(0, 0, 1000, 1000)))
    # Saved states: a clip set inside a nested save is gone once both are restored.
    write("savedc.wmf", wmf([wrec(0x020C, h16(100, 100)), w_brush(0, RED), wrec(0x012D, h16(0)),
                             w_pen(5, 0, 0), wrec(0x012D, h16(1)),
                             wrec(0x001E), wrec(0x001E), wrec(0x0416, h16(10, 10, 0, 0)),
                             wrec(0x0127, h16(-1)), wrec(0x0127, h16(-1)),
                             wrec(0x041B, h16(100, 100, 0, 0))], 2,
                            placeable=(0, 0, 100, 100, 1440)))
    # A frame whose width does not fit in 32 bits.
    write("far_frame.emf", emf([erec(43, i32(0, 0, 10, 10))], 1,
                               frame=(-2147482648, 0, 1766670672, 1000)))
    write("bad_signature.emf", emf(egood, 8)[:40] + b"XXXX" + emf(egood, 8)[44:])
    # A pattern blit in black far off the picture, whose right and bottom edges do not fit in
    # 32 bits.
    write("far_blit.emf", emf([erec(37, i32(0x80000004)),
                               erec(76, i32(0, 0, 0, 0, 2000000000, 2000000000, 2000000000,
                                            2000000000, 0x00F00021, 0, 0) +
                                    struct.pack("<6f", 1, 0, 0, 1, 0, 0) + i32(0, 0, 0, 0, 0, 0))],
                              1, frame=(0, 0, 1000, 1000)))


if __name__ == "__main__":
    main()
