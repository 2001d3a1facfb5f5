#!/usr/bin/env python3
"""Writes the shipped materials into data/Frame, data/Stamp, data/illust and data/bg: for each
kind an index file and albums of generated pictures (frames and stamps as PNG with alpha,
illustrations as PNG and Windows metafile clip art, backgrounds as BMP, JPEG and PNG), then
asks the make_materials tool (built from tools/materials) to write each album's "Thumbs.hv3"
through the program's own picture loaders and to turn the JPEG backgrounds into JPEG.

The albums cover one-, two- and three-level index lines, a folder written with '\\', an album
of more than 20 pictures, metafiles, a package entry without data, an entry stored with a
folder part, and a listed picture that is not on the disk.

Usage: make_materials.py <path of the make_materials tool>"""
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_metafile_fixtures as mf  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
RULE = ";" + "=" * 51 + ";"
TITLE = ";    ゼルナーインデックスファイル" + " " * 19 + ";"
BLANK = ";" + " " * 51 + ";"


def png_rgba(width, height, pixel):
    """pixel(x, y) gives (r, g, b, a), y from the top."""
    raw = b""
    for y in range(height):
        raw += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def bmp24(width, height, pixel):
    header, rows = mf.dib(width, height, pixel)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255)


def frame_png(kind, hue):
    """A frame of 240 x 180 whose inside is transparent."""
    w, h = 240, 180
    colour = hsv(hue, 0.6, 0.85)

    def pixel(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if kind == "round":
            cx, cy = (w - 1) / 2, (h - 1) / 2
            d = math.hypot((x - cx) / (w / 2), (y - cy) / (h / 2))
            inside = d < 0.8
            band = 0.8 <= d < 1.0
            if inside:
                return (0, 0, 0, 0)
            if band:
                shade = 1 - abs(d - 0.9) * 4
                return tuple(int(c * (0.6 + 0.4 * shade)) for c in colour) + (255,)
            return (0, 0, 0, 0)
        if edge >= 18:
            return (0, 0, 0, 0)
        stripe = (x // 6 + y // 6) % 2 if kind == "deco" else 0
        light = 1.0 - edge / 30 - 0.2 * stripe
        return tuple(int(c * light) for c in colour) + (255,)

    return png_rgba(w, h, pixel)


def star_png(points, hue, size=96):
    colour = hsv(hue, 0.8, 0.95)
    c = (size - 1) / 2

    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        a = math.atan2(dy, dx)
        edge = 0.55 + 0.4 * abs(math.cos(a * points / 2))
        if r > edge:
            return (0, 0, 0, 0)
        alpha = 255 if r < edge - 0.05 else int(255 * (edge - r) / 0.05)
        shade = 1 - 0.4 * r
        return tuple(int(v * shade) for v in colour) + (alpha,)

    return png_rgba(size, size, pixel)


def flower_png(index):
    """A small picture of its own for each index: petals around a centre."""
    size = 100
    hue = (index * 0.137) % 1.0
    petals = 4 + index % 5
    petal = hsv(hue, 0.55, 0.95)
    centre = hsv((hue + 0.5) % 1.0, 0.8, 0.8)
    c = (size - 1) / 2

    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        a = math.atan2(dy, dx)
        if r < 0.22:
            return centre + (255,)
        if r < 0.5 + 0.45 * abs(math.cos(a * petals / 2)):
            return petal + (255,)
        return (0, 0, 0, 0)

    return png_rgba(size, size, pixel)


def clipart_wmf(index):
    """Clip art as a Windows metafile: a background disc, a house or a tree, a sun."""
    colours = [0x3070D0, 0x30A040, 0xD04050, 0xE0A020]
    records = [mf.wrec(0x020B, mf.h16(0, 0)), mf.wrec(0x020C, mf.h16(1000, 1000)),
               mf.w_pen(0, 20, 0x202020), mf.w_brush(0, 0xF0E8D8)]
    records += [mf.wrec(0x012D, mf.h16(0)), mf.wrec(0x012D, mf.h16(1)),
                mf.wrec(0x0418, mf.h16(950, 950, 50, 50))]
    records += [mf.w_brush(0, colours[index % 4]), mf.wrec(0x012D, mf.h16(2))]
    if index % 2 == 0:
        records.append(mf.w_poly(0x0324, [(250, 550), (500, 250), (750, 550)]))
        records += [mf.w_brush(0, 0xFFFFFF), mf.wrec(0x012D, mf.h16(3)),
                    mf.wrec(0x041B, mf.h16(800, 700, 550, 300))]
    else:
        records.append(mf.w_poly(0x0324, [(500, 150), (300, 600), (700, 600)]))
        records += [mf.w_brush(0, 0x305070), mf.wrec(0x012D, mf.h16(3)),
                    mf.wrec(0x041B, mf.h16(800, 560, 600, 440))]
    records += [mf.w_brush(0, 0x20C0F0), mf.wrec(0x012D, mf.h16(4)),
                mf.wrec(0x0418, mf.h16(300 + 30 * index, 900, 130 + 30 * index, 730))]
    return mf.wmf(records, 5, placeable=(0, 0, 1000, 1000, 1000))


def background_pixel(kind, hue):
    def pixel(x, y):
        if kind == "sky":
            t = y / 150
            return hsv(hue, 0.5 - 0.4 * t, 0.95)
        if kind == "check":
            on = (x // 20 + y // 20) % 2
            return hsv(hue, 0.3 if on else 0.15, 0.95)
        return hsv((hue + 0.1 * math.sin(x / 15) * math.cos(y / 15)) % 1.0, 0.4, 0.9)
    return pixel


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_index(folder, name, lines):
    text = "\r\n".join([RULE, TITLE, BLANK, RULE] + lines) + "\r\n"
    write(os.path.join(folder, name), text.encode("cp932"))


def package(tool, album, entries, file_name="Thumbs.hv3"):
    """entries: (source file or None, stored name); None stores an entry without data."""
    listing = "".join("%s\t%s\n" % (src or "", name) for src, name in entries)
    subprocess.run([tool, "package", os.path.join(album, file_name)], input=listing.encode("utf-8"),
                   check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    for kind in ("Frame", "Stamp", "illust", "bg"):
        shutil.rmtree(os.path.join(DATA, kind), ignore_errors=True)

    # Frames: a three-level group (its folder written with '\') and a two-level album.
    frame = os.path.join(DATA, "Frame")
    albums = {"simple/square": [("square", h) for h in (0.0, 0.3, 0.6)],
              "simple/round": [("round", h) for h in (0.1, 0.5, 0.8)],
              "deco": [("deco", h) for h in (0.05, 0.35, 0.65, 0.9)]}
    for folder, pictures in albums.items():
        album = os.path.join(frame, folder)
        entries = []
        for i, (kind, hue) in enumerate(pictures):
            name = "frame%02d.png" % (i + 1)
            write(os.path.join(album, name), frame_png(kind, hue))
            entries.append((os.path.join(album, name), name))
        package(tool, album, entries)
    write_index(frame, "Frame.idx", ["枠,シンプル,四角,simple\\square,1", "枠,シンプル,丸,simple/round,1",
                                     "枠,飾り,,deco,1"])

    # Stamps: two one-level albums.
    stamp = os.path.join(DATA, "Stamp")
    for folder, first in (("stars", 0), ("shapes", 6)):
        album = os.path.join(stamp, folder)
        entries = []
        for i in range(6):
            name = "stamp%02d.png" % (first + i + 1)
            write(os.path.join(album, name), star_png(3 + (first + i) % 6, ((first + i) * 0.17) % 1.0))
            entries.append((os.path.join(album, name), name))
        package(tool, album, entries)
    write_index(stamp, "Stamp.idx", ["星,,,stars,1", "かたち,,,shapes,1"])

    # Illustrations: an album of 24 pictures, clip art as metafiles on disc 2, and an album with
    # an entry without data, an entry stored with a folder part and a picture not on the disk.
    illust = os.path.join(DATA, "illust")
    album = os.path.join(illust, "season", "spring")
    entries = []
    for i in range(24):
        name = "flower%02d.png" % (i + 1)
        write(os.path.join(album, name), flower_png(i))
        entries.append((os.path.join(album, name), name))
    package(tool, album, entries)
    album = os.path.join(illust, "clipart")
    entries = []
    for i in range(6):
        name = "clip%02d.wmf" % (i + 1)
        write(os.path.join(album, name), clipart_wmf(i))
        entries.append((os.path.join(album, name), name))
    package(tool, album, entries)
    album = os.path.join(illust, "season", "winter")
    for i in range(3):
        write(os.path.join(album, "snow%02d.png" % (i + 1)), star_png(6, 0.55 + 0.05 * i))
    write(os.path.join(illust, "season", "winter-missing.png"), star_png(6, 0.7))
    package(tool, album, [(os.path.join(album, "snow01.png"), "snow01.png"),
                          (None, "snow-nodata.png"),
                          (os.path.join(album, "snow02.png"), "extra\\snow02.png"),
                          (os.path.join(album, "snow03.png"), "snow03.png"),
                          (os.path.join(illust, "season", "winter-missing.png"), "snow04.png")])
    os.remove(os.path.join(illust, "season", "winter-missing.png"))
    write_index(illust, "Illust.idx", ["イラスト,季節,春,season/spring,1", "イラスト,季節,冬,season\\winter,1",
                                       "イラスト,クリップアート,,clipart,2", "動物,,,animals,1"])
    album = os.path.join(illust, "animals")
    entries = []
    for i in range(4):
        name = "animal%02d.wmf" % (i + 1)
        write(os.path.join(album, name), clipart_wmf(i + 1))
        entries.append((os.path.join(album, name), name))
    package(tool, album, entries)

    # Backgrounds: bitmaps, JPEG photographs and PNG patterns.
    bg = os.path.join(DATA, "bg")
    album = os.path.join(bg, "photo")
    entries = []
    for i, (kind, hue) in enumerate((("sky", 0.58), ("sky", 0.08), ("wave", 0.3))):
        source = os.path.join(album, "photo%02d.bmp" % (i + 1))
        write(source, bmp24(200, 150, background_pixel(kind, hue)))
        name = "photo%02d.jpg" % (i + 1)
        subprocess.run([tool, "jpeg", source, os.path.join(album, name)], check=True)
        os.remove(source)
        entries.append((os.path.join(album, name), name))
    package(tool, album, entries)
    album = os.path.join(bg, "pattern")
    entries = []
    for i, hue in enumerate((0.0, 0.45)):
        name = "check%02d.bmp" % (i + 1)
        write(os.path.join(album, name), bmp24(160, 120, background_pixel("check", hue)))
        entries.append((os.path.join(album, name), name))
    for i, hue in enumerate((0.7, 0.15)):
        name = "wave%02d.png" % (i + 1)
        write(os.path.join(album, name),
              png_rgba(160, 120, lambda x, y, h=hue: background_pixel("wave", h)(x, y) + (255,)))
        entries.append((os.path.join(album, name), name))
    package(tool, album, entries)
    write_index(bg, "BG.idx", ["背景,写真,,photo,1", "背景,模様,,pattern,1"])


if __name__ == "__main__":
    main()
