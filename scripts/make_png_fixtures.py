#!/usr/bin/env python3
"""Writes the PNG loader's test files into tests/fixtures/images/png: small pictures of the
kinds a PNG can be (palette with transparency, grey with alpha, RGBA, 16 bits, key colours,
interlaced) and two damaged files. Each picture is 3 x 2; the tests know the pixels below."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "images", "png")

# The true-colour pixels, top row first, as (r, g, b, a).
RGBA = [[(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0)],
        [(10, 20, 30, 255), (200, 100, 50, 64), (255, 255, 255, 255)]]
PALETTE = [(255, 0, 0), (0, 128, 0), (0, 0, 255)]
INDICES = [[0, 1, 2], [2, 1, 0]]
GREY = [[0, 100, 255], [50, 150, 200]]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour_type, rows, extra=b"", interlace=0):
    """rows: raw scanline bytes without the filter byte, top row first (or, interlaced, the
    passes' scanlines in order)."""
    raw = b"".join(b"\0" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def pack_bits(values, depth):
    out, acc, n = bytearray(), 0, 0
    for v in values:
        acc = (acc << depth) | v
        n += depth
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def adam7(pixel_rows, bytes_per_pixel):
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    height, width = len(pixel_rows), len(pixel_rows[0])
    rows = []
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            line = b"".join(pixel_rows[y][x] for x in range(x0, width, dx))
            if line:
                rows.append(line)
    return rows


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    plte = chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    write("palette-trns.png", png(3, 2, 8, 3, [bytes(r) for r in INDICES], plte + chunk(b"tRNS", bytes([0, 128]))))
    write("palette-2bit.png", png(3, 2, 2, 3, [pack_bits(r, 2) for r in INDICES], plte))
    write("grey-alpha.png", png(3, 2, 8, 4, [b"".join(bytes((g, 255 - g)) for g in r) for r in GREY]))
    write("grey1-trns.png", png(3, 2, 1, 0, [pack_bits([1, 0, 1], 1), pack_bits([0, 1, 0], 1)],
                                chunk(b"tRNS", struct.pack(">H", 1))))
    write("rgba.png", png(3, 2, 8, 6, [b"".join(bytes(p) for p in r) for r in RGBA]))
    write("rgb16.png", png(3, 2, 16, 2, [b"".join(struct.pack(">HHH", p[0] * 257, p[1] * 257, p[2] * 257) for p in r)
                                         for r in RGBA]))
    write("rgba16.png", png(3, 2, 16, 6, [b"".join(struct.pack(">HHHH", *(v * 257 for v in p)) for p in r)
                                          for r in RGBA]))
    write("rgb-trns.png", png(3, 2, 8, 2, [b"".join(bytes(p[:3]) for p in r) for r in RGBA],
                              chunk(b"tRNS", struct.pack(">HHH", 10, 20, 30))))
    big = [[bytes(((x * 30) & 255, (y * 40) & 255, (x * y) & 255)) for x in range(9)] for y in range(7)]
    write("interlaced.png", png(9, 7, 8, 2, adam7(big, 3), interlace=1))
    good = open(os.path.join(OUT, "rgba.png"), "rb").read()
    write("truncated.png", good[: len(good) - 20])
    damaged = bytearray(good)
    damaged[40] ^= 0xFF
    write("bad-crc.png", bytes(damaged))


if __name__ == "__main__":
    main()
