#!/usr/bin/env python3
"""Writes the BMP reader's test files into tests/fixtures/images/bmp.

Every good file comes with NAME.rgb: width and height as two little-endian 32-bit values, then
the pixels top row first as red, green, blue bytes. expected.txt lists every file with the
result code the reader must give (0 good, 2 wrong format, 4 read error)."""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "images", "bmp")

PALETTE16 = [((i * 17) & 255, (i * 53) & 255, (255 - i * 16) & 255) for i in range(16)]
PALETTE256 = [(i, (i * 7) & 255, 255 - i) for i in range(256)]
MONO = [(0, 0, 0), (255, 255, 255)]


def file_header(total, off):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, off)


def info_header(w, h, bits, comp=0, clr_used=0, size_image=0):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, comp, size_image, 2835, 2835, clr_used, 0)


def pad(row):
    return row + b"\0" * ((4 - len(row) % 4) % 4)


def pack_indices(indices, bits):
    out = bytearray()
    if bits == 8:
        return bytes(indices)
    per = 8 // bits
    for i in range(0, len(indices), per):
        b = 0
        for k in range(per):
            v = indices[i + k] if i + k < len(indices) else 0
            b |= v << (8 - bits * (k + 1))
        out.append(b)
    return bytes(out)


def table_bytes(pal, quad=True):
    return b"".join(bytes((b, g, r, 0)) if quad else bytes((b, g, r)) for r, g, b in pal)


def write(name, data, code, pixels=None, size=None):
    with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
        f.write(data)
    MANIFEST.append(f"{name}.bmp {code}")
    if pixels is not None:
        w, h = size
        with open(os.path.join(OUT, name + ".rgb"), "wb") as f:
            f.write(struct.pack("<ii", w, h))
            for r, g, b in pixels:
                f.write(bytes((r, g, b)))


def palette_file(name, bits, w, h, pal, clr_used=0, old=False, gap=0):
    """Indices chosen from position; rows given top first, stored bottom first."""
    n = len(pal)
    top_rows = [[(x * 3 + y * 5) % n for x in range(w)] for y in range(h)]
    rows = b"".join(pad(pack_indices(r, bits)) for r in reversed(top_rows))
    if old:
        head = struct.pack("<IHHHH", 12, w, h, 1, bits)
        table = table_bytes(pal, quad=False)
    else:
        head = info_header(w, h, bits, 0, clr_used)
        table = table_bytes(pal[: clr_used] if clr_used else pal)
    off = 14 + len(head) + len(table) + gap
    data = file_header(off + len(rows), off) + head + table + b"\xAA" * gap + rows
    pixels = [pal[i] if (not clr_used or i < clr_used) else (0, 0, 0) for row in top_rows for i in row]
    write(name, data, 0, pixels, (w, h))


def truecolour_pixels(w, h):
    return [[((x * 40 + y) & 255, (y * 60) & 255, (x * 7 + y * 11) & 255) for x in range(w)] for y in range(h)]


def file24(name, w, h, old=False, gap=0, clr_used=0):
    top = truecolour_pixels(w, h)
    rows = b"".join(pad(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in reversed(top))
    head = struct.pack("<IHHHH", 12, w, h, 1, 24) if old else info_header(w, h, 24, 0, clr_used)
    off = 14 + len(head) + gap
    data = file_header(off + len(rows), off) + head + b"\x55" * gap + rows
    write(name, data, 0, [p for row in top for p in row], (w, h))


def file16(name, w, h, masks=None):
    """555 without masks, or the masks given (565 when red is 0xF800)."""
    top = [[(x * 2 + y * 9) & 0xFFFF for x in range(w)] for y in range(h)]
    top[0][0] = 0xFFFF
    rows = b"".join(pad(b"".join(struct.pack("<H", v) for v in row)) for row in reversed(top))
    comp = 3 if masks else 0
    head = info_header(w, h, 16, comp)
    extra = struct.pack("<III", *masks) if masks else b""
    off = 14 + 40 + len(extra)
    data = file_header(off + len(rows), off) + head + extra + rows

    def rgb(v):
        if masks and masks[0] == 0xF800:
            return (((v >> 11) & 31) * 8 & 255, ((v >> 5) & (masks[1] >> 5)) * 4 & 255, (v & masks[2]) * 8 & 255)
        gm = (masks[1] >> 5) if masks else 0x1F
        bm = masks[2] if masks else 0x1F
        return (((v >> 10) & 31) * 8 & 255, ((v >> 5) & gm) * 8 & 255, (v & bm) * 8 & 255)

    write(name, data, 0, [rgb(v) for row in top for v in row], (w, h))


def file32(name, w, h, fields=False):
    top = truecolour_pixels(w, h)
    rows = b"".join(b"".join(bytes((b, g, r, 0x7F)) for r, g, b in row) for row in reversed(top))
    head = info_header(w, h, 32, 3 if fields else 0)
    extra = struct.pack("<III", 0xFF0000, 0xFF00, 0xFF) if fields else b""
    off = 14 + 40 + len(extra)
    write(name, file_header(off + len(rows), off) + head + extra + rows, 0,
          [p for row in top for p in row], (w, h))


def rle_file(name, bits, w, h, stream, pal, expected_top, code=0):
    comp = 1 if bits == 8 else 2
    head = info_header(w, h, bits, comp, 0, len(stream))
    table = table_bytes(pal)
    off = 14 + 40 + len(table)
    data = file_header(off + len(stream), off) + head + table + stream
    pixels = None
    if expected_top is not None:
        pixels = [pal[i] for row in expected_top for i in row]
    write(name, data, code, pixels, (w, h) if pixels else None)


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        os.remove(os.path.join(OUT, f))

    # Good files of every depth and header kind.
    palette_file("pal1", 1, 9, 3, MONO)
    palette_file("pal4", 4, 5, 3, PALETTE16)
    palette_file("pal8", 8, 7, 4, PALETTE256)
    palette_file("pal8-clrused16", 8, 6, 2, PALETTE16 + [(0, 0, 0)] * 240, clr_used=16)
    palette_file("pal8-gap", 8, 3, 3, PALETTE256, gap=37)
    palette_file("os2-pal8", 8, 4, 2, PALETTE256, old=True)
    palette_file("os2-pal1", 1, 3, 2, MONO, old=True)
    file24("rgb24", 3, 3)
    file24("rgb24-gap", 5, 2, gap=6)
    file24("rgb24-with-table", 2, 2, clr_used=4)
    file24("os2-rgb24", 3, 2, old=True)
    file16("rgb16-555", 3, 2)
    file16("rgb16-565", 3, 2, (0xF800, 0x07E0, 0x001F))
    file16("rgb16-555-fields", 5, 2, (0x7C00, 0x03E0, 0x001F))
    file32("rgb32", 3, 2)
    file32("rgb32-fields", 2, 3, fields=True)

    # Run-length files. RLE8: encoded run, end of line, absolute run of 3 (odd: one padding
    # byte), delta, end of bitmap.
    rle8 = bytes([3, 5, 1, 6, 0, 0, 0, 3, 7, 8, 9, 0, 0, 0, 0, 2, 2, 0, 1, 4, 0, 1])
    rle_file("rle8", 8, 4, 3, rle8, PALETTE256,
             [[0, 0, 4, 0], [7, 8, 9, 0], [5, 5, 5, 6]])
    # RLE4: 3 pixels of 0x12 and 1 of 0x34 give 1 2 1 3; absolute run of 5 nibbles.
    rle4 = bytes([3, 0x12, 1, 0x34, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0x00, 0, 1])
    rle_file("rle4", 4, 5, 2, rle4, PALETTE16, [[10, 11, 12, 13, 14], [1, 2, 1, 3, 0]])
    # Runs past the row end and deltas past the top are dropped, not written outside.
    wild = bytes([20, 7, 0, 2, 200, 0, 5, 1, 0, 2, 0, 9, 5, 3, 0, 1])
    rle_file("rle8-outside", 8, 3, 2, wild, PALETTE256, [[0, 0, 0], [7, 7, 7]])

    # Malformed files.
    good = open(os.path.join(OUT, "rgb24.bmp"), "rb").read()
    write("not-bmp", b"PK" + good[2:], 2)
    write("truncated-file-header", good[:10], 4)
    write("truncated-info-header", good[:30], 4)
    write("truncated-pixels", good[:-5], 4)
    for size in (108, 124, 64, 0):
        head = struct.pack("<IiiHH", size, 2, 2, 1, 24) + b"\0" * (size - 12 if size > 12 else 28)
        write(f"header{size}", file_header(200, 14 + max(size, 40)) + head + b"\0" * 64, 2)
    write("top-down", file_header(70, 54) + info_header(2, -2, 24) + b"\0" * 16, 2)
    write("compression-jpeg", file_header(70, 54) + info_header(2, 2, 24, 4) + b"\0" * 16, 2)
    write("rle8-on-24bit", file_header(70, 54) + info_header(2, 2, 24, 1) + b"\0" * 16, 2)
    write("zero-width", file_header(70, 54) + info_header(0, 2, 24) + b"\0" * 16, 2)
    write("bits-7", file_header(70, 54) + info_header(2, 2, 7) + b"\0" * 16, 2)
    write("huge", file_header(70, 54) + info_header(0x7FFFFFFF, 0x7FFFFFFF, 24) + b"\0" * 16, 2)
    write("huge-width", file_header(70, 54) + info_header(0x40000000, 1, 32) + b"\0" * 16, 2)
    write("offbits-beyond-end", file_header(70, 0x7FFF0000) + info_header(2, 2, 24) + b"\0" * 16, 4)
    write("fields-unknown-red", file_header(90, 66) + info_header(2, 2, 16, 3)
          + struct.pack("<III", 0xFF0000, 0xFF00, 0xFF) + b"\0" * 8, 4)
    head = info_header(2, 2, 8, 1)
    table = table_bytes(PALETTE256)
    write("rle8-no-end", file_header(0, 0) + head + table + bytes([2, 1, 0, 0, 2, 1]), 4)
    write("rle8-short-absolute", file_header(0, 0) + head + table + bytes([0, 9, 1, 2]), 4)
    write("rle8-short-delta", file_header(0, 0) + head + table + bytes([0, 2, 1]), 4)
    lying = bytearray(open(os.path.join(OUT, "pal8.bmp"), "rb").read())
    struct.pack_into("<I", lying, 14 + 32, 0xFFFFFFFF)
    write("pal8-clrused-lying", bytes(lying), 0)
    # The lying count reads the 256 entries that are there; the picture is the same as pal8.
    os.link(os.path.join(OUT, "pal8.rgb"), os.path.join(OUT, "pal8-clrused-lying.rgb"))

    with open(os.path.join(OUT, "expected.txt"), "w") as f:
        f.write("\n".join(sorted(MANIFEST)) + "\n")


MANIFEST = []
if __name__ == "__main__":
    sys.exit(main())
