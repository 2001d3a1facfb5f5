#!/usr/bin/env python3
"""Writes src/controls/GradientTables.cpp: the gradient style cells of the fill pages' style grid
and the colour sets of their sample strip.

Run from the repository root: python3 scripts/make_gradient_tables.py
"""
import colorsys
import pathlib

# One line per style cell; variants as kind/angle/centre x/centre y/flag:A/B/C. The flag word
# and parameter A are the two 16-bit halves of the first parameter.
STYLES = """
0/0/0/0/0:0/0/0; 0/90/0/0/0:0/0/0; 0/180/0/0/0:0/0/0; 0/270/0/0/0:0/0/0; 0/45/0/0/0:0/0/0; 0/135/0/0/0:0/0/0; 0/225/0/0/0:0/0/0; 0/315/0/0/0:0/0/0
1/180/50/50/0:0/0/0; 1/180/50/20/0:0/0/0; 1/180/50/80/0:0/0/0; 1/180/20/50/0:0/0/0; 1/180/80/50/0:0/0/0; 1/180/0/100/0:0/0/0; 1/180/50/100/0:0/0/0; 1/180/100/100/0:0/0/0
2/180/50/50/0:0/0/0; 2/135/50/50/0:0/0/0; 2/135/0/0/0:0/0/0; 2/135/100/0/0:0/0/0; 2/135/100/100/0:0/0/0; 2/135/0/100/0:0/0/0; 2/135/50/0/0:0/0/0; 2/135/50/100/0:0/0/0
3/45/50/50/0:0/0/0; 3/225/50/50/0:0/0/0; 3/270/50/50/0:0/0/0; 3/0/50/50/0:0/0/0; 3/0/50/100/0:0/0/0; 3/0/0/100/0:0/0/0; 3/270/50/100/0:0/0/0; 3/270/0/100/0:0/0/0
6/180/50/50/0:10/50/0; 6/180/50/50/0:20/50/0; 6/180/50/50/0:30/50/0; 6/180/50/50/0:50/50/0; 6/180/50/50/0:40/20/0; 6/90/50/50/0:40/20/0; 6/135/50/50/0:30/50/0; 6/135/50/50/0:20/20/0
8/45/50/50/1:30/50/0; 8/45/50/50/1:60/30/0; 8/180/50/50/1:50/50/0; 8/180/50/50/1:50/10/0; 8/270/50/50/1:50/10/0; 8/45/50/50/1:14/50/0; 8/180/50/50/1:9/50/0; 8/180/50/50/0:10/50/0
7/180/50/50/0:20/0/0; 7/180/50/50/0:40/0/0; 7/135/50/50/0:20/0/0; 7/135/50/50/0:40/0/0; 7/180/36/50/1:40/0/0; 7/135/50/31/1:40/0/0; 7/90/50/38/1:40/0/0; 7/225/50/31/1:40/0/0
12/180/50/50/0:100/20/0; 12/180/50/50/0:100/50/0; 12/135/50/50/0:100/20/0; 12/135/50/50/0:100/50/0; 12/180/50/50/1:100/20/0; 12/180/50/50/1:100/50/0; 12/135/50/50/1:100/20/0; 12/135/50/50/1:100/50/0
5/135/50/50/0:50/0/0; 5/135/50/50/0:80/0/0; 5/180/100/100/0:50/0/0; 5/135/50/50/0:30/0/0; 5/135/50/50/1:50/0/0; 5/135/50/50/1:80/0/0; 5/180/100/100/1:50/0/0; 5/180/50/50/1:28/0/0
11/180/50/50/0:45/1/0; 11/180/50/50/0:20/1/0; 11/180/50/100/0:34/1/0; 11/180/50/100/0:19/1/0; 11/180/50/50/1:45/1/0; 11/180/50/50/1:20/1/0; 11/180/50/100/1:34/1/0; 11/180/50/100/1:19/1/0
11/180/50/50/0:50/6/0; 11/180/50/50/0:25/6/0; 11/180/50/50/0:25/11/0; 11/90/50/50/0:25/11/0; 11/180/50/50/1:50/6/0; 11/180/50/50/1:25/6/0; 11/180/50/50/1:25/11/0; 11/90/50/50/1:25/11/0
9/180/50/50/0:50/11/0; 9/90/50/50/0:31/11/0; 9/180/50/50/0:50/21/0; 9/180/50/50/0:31/6/0; 9/180/50/50/1:50/11/0; 9/90/50/50/1:31/11/0; 9/180/50/50/1:50/21/0; 9/180/50/50/1:31/6/0
11/145/50/50/0:0/26/0; 11/145/50/50/0:0/41/0; 11/145/50/50/0:20/26/0; 11/145/50/50/0:20/41/0; 11/145/50/50/1:0/26/0; 11/145/50/50/1:0/41/0; 11/145/50/50/1:20/26/0; 11/145/50/50/1:20/41/0
10/180/50/50/0:40/50/0; 10/180/50/50/0:60/50/0; 10/180/50/50/0:80/50/0; 10/180/50/50/0:20/50/0; 10/14/50/50/0:7/50/0; 10/200/100/100/0:7/50/0; 10/235/100/100/0:7/50/0; 10/120/100/100/0:7/50/0
13/180/50/50/0:43/25/0; 13/180/50/50/0:43/50/0; 13/360/50/50/0:60/15/0; 13/360/50/50/0:60/37/0; 13/180/50/50/0:90/21/0; 13/316/42/0/0:28/5/0; 13/180/50/0/0:30/14/0; 13/180/50/0/0:28/50/0
4/180/50/50/0:0/0/0; 4/180/50/50/0:0/50/0; 4/180/50/50/0:0/80/0; 4/180/50/50/0:0/100/0; 4/180/50/50/0:75/0/0; 4/180/50/50/0:75/80/0; 4/180/50/50/0:90/50/0; 4/180/50/50/0:90/100/0
"""

CELLS = 16
SLOTS = 18
ROWS = 126


def styles():
    cells = []
    for line in STYLES.strip().splitlines():
        variants = []
        for text in line.split(";"):
            kind, angle, cx, cy, a, b, c = text.strip().split("/")
            flag, param_a = a.split(":")
            # Parameter B is 32 bits wide (its high word the first reserved one), C 16 bits.
            variants.append([int(kind), int(angle), int(cx), int(cy), int(flag), int(param_a),
                             int(b) & 0xFFFF, int(b) >> 16, int(c)])
        assert len(variants) == 8
        cells.append(variants)
    assert len(cells) == CELLS
    return cells


def hexes(text):
    return [text[i:i + 6] for i in range(0, len(text), 6)] if " " not in text else text.split()


def rgb_hex(r, g, b):
    return "%02X%02X%02X" % (round(r), round(g), round(b))


def wheel(first_max, first_min, count):
    """count colours of one brightness and depth round the hue circle, from yellow on in
    steps of 24 degrees towards red."""
    out = []
    for i in range(count):
        hue = (60 - 24 * i) % 360
        h, s, v = hue / 360.0, 1.0 - first_min / first_max, first_max / 255.0
        r, g, b = colorsys.hsv_to_rgb(h, s, v)
        out.append(rgb_hex(r * 255, g * 255, b * 255))
    return out


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return rgb_hex(r * 255, g * 255, b * 255)


def authored(row):
    """The sets not fixed by the stored designs: ramps, rainbows and metals of 2..8 colours."""
    if 5 <= row <= 8:
        return [
            "FFD200 FF8A00 C80000",                    # sunset
            "00204A 0066B3 6FD3FF FFFFFF",             # sea
            "0B3D0B 2E8B2E A8E063",                    # forest
            "7A5A00 FFE28A B8860B FFF4C2 8B6508",      # gold
        ][row - 5].split()
    if 65 <= row <= 71:
        return [
            "000000 FFFFFF",
            "FFFFFF 000000",
            "404040 E0E0E0 404040",
            "6E6E6E F5F5F5 8C8C8C DCDCDC",             # silver
            "5A3A1A D9A066 5A3A1A",                    # bronze
            "B87333 FFD1A8 B87333 FFD1A8",             # copper
            "1A1A1A 7F7F7F FFFFFF 7F7F7F 1A1A1A",
        ][row - 65].split()
    if 117 <= row <= 124:
        # Deep tones running to black.
        return [hsv(row * 45, 0.9, 0.85), "000000"]
    # Rows 10..63: sets of 2..8 colours, hues spread from a starting hue that moves on.
    count = 2 + (row - 10) % 7
    start = (row * 37) % 360
    spread = 30 + (row % 4) * 40
    sat = (0.55, 0.75, 0.95)[row % 3]
    val = (1.0, 0.85)[row % 2]
    return [hsv(start + spread * i / max(1, count - 1), sat, val) for i in range(count)]


def colour_rows():
    quoted = {
        0: "FF5500 990000 FF0000 0E0E0E",
        1: "00E9FF 007FFF 0000FF 000000",
        2: "00FFE9 00FF6A 0E0E0E",
        3: "7F00FF FF00FF FF0094 000000",
        4: "0000FF 00FF00 00FFFF FFFF00 FF0000 FF00FF 0000FF",
        9: "363636 FFFFFF 000000 404040 F2F2F2 404040 E6E6E6 363636",
        64: "53DDFF BBFFA4",
        125: "CC8928 FFFFFF 006A90 009FD9 FFFFFF",
    }
    # Pale tints, each running to white; the first two are fixed by the stored designs.
    tints = ["FAFCCE", "FCEACE"] + [hsv(20 + 24 * i, 0.18, 0.99) for i in range(13)]
    rows = []
    for row in range(ROWS):
        if row in quoted:
            colours = quoted[row].split()
        elif 72 <= row <= 86:
            colours = [tints[row - 72], "FFFFFF"]
        elif 87 <= row <= 101:
            colours = [wheel(0xD6, 0x5B, 15)[row - 87], "FFFFFF"]
        elif 102 <= row <= 116:
            colours = [wheel(0xBF, 0x3F, 15)[row - 102], "FFFFFF"]
        else:
            colours = authored(row)
        assert 2 <= len(colours) <= 8, row
        rows.append(colours)
    assert rows[87][0] == "D6D65B" and rows[101][0] == "A5D65B", (rows[87], rows[101])
    assert rows[102][0] == "BFBF3F" and rows[116][0] == "8CBF3F", (rows[102], rows[116])
    return rows


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = []
    out.append("// Written by scripts/make_gradient_tables.py; change the script and run it again.")
    out.append('#include "controls/GradientTables.h"')
    out.append("")
    out.append("// clang-format off")
    out.append("const GradientStyleVariant GradientStyleTable[kGradientStyleCells][kGradientStyleSlots] = {")
    for cell in styles():
        out.append("    {")
        for v in cell:
            out.append("        {%d, %d, %d, %d, {%d, %d, %d, %d, %d}}," % tuple(v))
        out.append("    },")
    out.append("};")
    out.append("")
    out.append("const ColourSampleRow ColourSampleTable[kColourSampleRows + 1] = {")
    for colours in colour_rows():
        triples = ", ".join("{0x%s, 0x%s, 0x%s}" % (c[0:2], c[2:4], c[4:6]) for c in colours)
        out.append("    {%d, {%s}}," % (len(colours), triples))
    out.append("    {0, {}},")
    out.append("};")
    out.append("// clang-format on")
    (root / "src/controls/GradientTables.cpp").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
