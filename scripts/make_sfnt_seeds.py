#!/usr/bin/env python3
"""Writes the seeds of the font-table reader's fuzz target: small TrueType faces that FreeType
opens, built table by table (head, hhea, maxp, OS/2, hmtx, cmap, loca, glyf, name, post) with two
glyphs, an empty .notdef and a square drawn for "A".

Seeds in fuzz/corpus/SfntTables:
  square.ttf     one face with every table above
  no-os2.ttf     the same face without its OS/2 table (the values come from hhea alone)
  two-faces.ttc  a collection of two faces, the second one bold, sharing no tables
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SEEDS = os.path.join(ROOT, "fuzz", "corpus", "SfntTables")

UNITS_PER_EM = 1000


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def head():
    return struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                       UNITS_PER_EM, 0, 0, 100, 0, 900, 700, 0, 8, 2, 0, 0)


def hhea():
    return struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 880, -120, 0, 1000, 100, 100, 900,
                       1, 0, 0, 0, 0, 0, 0, 0, 2)


def maxp():
    return struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, 2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)


def os2(weight):
    panose = bytes([2, 11, 5, 0, 0, 0, 0, 0, 0, 0])
    return (struct.pack(">HhHHHhhhhhhhhhhh", 4, 1000, weight, 5, 0, 650, 700, 0, 140, 650,
                        700, 0, 480, 50, 250, 0) + panose +
            struct.pack(">IIII4sHHHhhhHHIIhhHHH", 0, 0, 0, 0, b"VXSD", 0x40, 0x41, 0x41, 880,
                        -120, 0, 900, 150, 1, 0, 700, 700, 0, 0x20, 0))


def hmtx():
    return struct.pack(">HhHh", 500, 0, 1000, 100)


def cmap():
    # Format 4 mapping "A" to glyph 1 and ending with the 0xFFFF segment.
    segments = [(0x41, 0x41, 1 - 0x41), (0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * count, 0, 2 * count, 4, 1, 0)
    sub += b"".join(struct.pack(">H", end) for _, end, _ in segments) + b"\0\0"
    sub += b"".join(struct.pack(">H", start) for start, _, _ in segments)
    sub += b"".join(struct.pack(">h", delta) for _, _, delta in segments)
    sub += b"\0\0" * count
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def glyf():
    xs, ys = [100, 100, 900, 900], [0, 700, 700, 0]
    square = struct.pack(">hhhhhH", 1, 100, 0, 900, 700, 3) + b"\0\0" + bytes([1] * 4)
    previous_x = previous_y = 0
    for x, y in zip(xs, ys):
        square += struct.pack(">h", x - previous_x)
        previous_x = x
    for x, y in zip(xs, ys):
        square += struct.pack(">h", y - previous_y)
        previous_y = y
    return square + b"\0" * (-len(square) % 4)


def loca(glyph_size):
    return struct.pack(">HHH", 0, 0, glyph_size // 2)


def name(family):
    text = family.encode("utf-16-be")
    records = [(1, len(text)), (2, 14), (4, len(text))]
    strings = text + "Regular".encode("utf-16-be") + text
    data = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    offset = 0
    for name_id, length in records:
        data += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, length, offset)
        offset += length
    return data + strings


def post():
    return struct.pack(">IihhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)


def tables(family, weight, with_os2):
    glyphs = glyf()
    found = {
        b"head": head(),
        b"hhea": hhea(),
        b"maxp": maxp(),
        b"hmtx": hmtx(),
        b"cmap": cmap(),
        b"loca": loca(len(glyphs)),
        b"glyf": glyphs,
        b"name": name(family),
        b"post": post(),
    }
    if with_os2:
        found[b"OS/2"] = os2(weight)
    return dict(sorted(found.items()))


def faces(table_sets, collection):
    """The file of one face, or of a collection holding each face with its own tables."""
    header_size = 12 + 4 * len(table_sets) if collection else 0
    directories = [12 + 16 * len(t) for t in table_sets]
    offset = header_size + sum(directories)
    out_directories, out_tables = [], b""
    for found in table_sets:
        directory = struct.pack(">IHHHH", 0x00010000, len(found), 0, 0, 0)
        for tag, data in found.items():
            directory += struct.pack(">4sIII", tag, checksum(data), offset + len(out_tables),
                                     len(data))
            out_tables += data + b"\0" * (-len(data) % 4)
        out_directories.append(directory)
    if not collection:
        return out_directories[0] + out_tables
    header = struct.pack(">4sII", b"ttcf", 0x00010000, len(table_sets))
    start = header_size
    for directory in out_directories:
        header += struct.pack(">I", start)
        start += len(directory)
    return header + b"".join(out_directories) + out_tables


def main():
    os.makedirs(SEEDS, exist_ok=True)
    seeds = {
        "square.ttf": faces([tables("VX Square", 400, True)], False),
        "no-os2.ttf": faces([tables("VX Square", 400, False)], False),
        "two-faces.ttc": faces([tables("VX Square", 400, True),
                                tables("VX Square Bold", 700, True)], True),
    }
    for name_, data in seeds.items():
        with open(os.path.join(SEEDS, name_), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
