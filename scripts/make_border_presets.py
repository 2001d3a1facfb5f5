#!/usr/bin/env python3
"""Writes data/Border.dat: the outline presets shipped beside the program, which a user starts
from until they register presets of their own.

The file is the archive the program reads: the tag "MVZNBoder" as an archive string, version 1,
the preset count, then per preset its name (its index), the single-outline flag and width kind
(low and high 16 bits), the single-outline width, the 88-byte ring list (flags, ring count,
join, reserved, ten rings of width in per mille of the letter size and a colour) and the link
flag. Everything little-endian."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Border.dat")


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


WHITE = rgb(255, 255, 255)
BLACK = rgb(0, 0, 0)

# Single outlines: (width kind 1..5).
SINGLE = [2, 4]

# The ring widths below are doubled when written: thinner rings vanish at the sizes text is set.
SCALE = 2

# Ring lists, innermost first: (join 0 round / 1 square / 2 bevel, [(width, colour), ...]).
RINGS = [
    (0, [(40, WHITE), (20, BLACK)]),
    (0, [(30, rgb(255, 236, 64)), (30, rgb(255, 150, 30)), (30, rgb(220, 40, 30))]),
    (0, [(30, WHITE), (40, rgb(70, 160, 230))]),
    (0, [(40, WHITE), (30, rgb(240, 110, 160))]),
    (0, [(30, rgb(190, 230, 80)), (30, rgb(40, 130, 60))]),
    (1, [(25, WHITE), (25, rgb(230, 190, 60)), (15, rgb(110, 70, 30))]),
    (0, [(30, rgb(220, 200, 250)), (30, rgb(120, 70, 170))]),
    (0, [(20, WHITE), (30, rgb(60, 220, 230)), (30, rgb(30, 60, 180))]),
    (0, [(20, rgb(230, 40, 40)), (20, rgb(250, 150, 40)), (20, rgb(250, 230, 60)),
         (20, rgb(70, 180, 80)), (20, rgb(60, 110, 220))]),
    (2, [(20, WHITE), (15, BLACK), (20, WHITE), (15, BLACK)]),
]


def archive_string(text):
    data = text.encode("ascii")
    assert len(data) < 255
    return bytes([len(data)]) + data


def ring_list(flags, join, rings):
    out = struct.pack("<HHHH", flags, max(1, len(rings)), join, 0)
    for i in range(10):
        width, colour = rings[i] if i < len(rings) else (0, rgb(122, 122, 122))
        width *= SCALE
        out += struct.pack("<hHI", width, 0, colour)
    assert len(out) == 88
    return out


def preset(index, on, kind, flags, join, rings):
    return (archive_string(str(index)) + struct.pack("<ii", on | (kind << 16), 0) +
            ring_list(flags, join, rings) + struct.pack("<i", 0))


def main():
    presets = [(1, kind, 0, 0, []) for kind in SINGLE]
    presets += [(0, 0, 1, join, rings) for join, rings in RINGS]
    body = b"".join(preset(i, *p) for i, p in enumerate(presets))
    data = archive_string("MVZNBoder") + struct.pack("<ii", 1, len(presets)) + body
    with open(OUT, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
