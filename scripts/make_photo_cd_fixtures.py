#!/usr/bin/env python3
"""Writes Photo CD image pacs for the tests and the fuzz seeds, from the layout the decoder reads:
2048-byte sectors, "PCD_IPI" at byte 2048, and the three uncompressed pictures (192 x 128 at
0x2000, 384 x 256 at 0xB800, 768 x 512 at 0x30000) as PhotoYCC 4:2:0, each pair of rows stored as
two luma rows followed by one half-width row of each chroma channel.

Every picture shows the same eight vertical colour bars (BARS, left to right). The colours stay
inside what PhotoYCC can hold, so a decoder gives them back within 2 per channel.

Files in tests/fixtures/images/pcd:
  bars.pcd       a whole pac with all three pictures
  short.pcd      cut inside the 768 x 512 picture: the two smaller ones are whole
  no_ipi.pcd     a pac whose "PCD_IPI" mark is damaged
  tiny.pcd       100 bytes, too short to hold the mark
Seeds in fuzz/corpus/PhotoCd (a resolution byte and a format byte before the file):
  base16         the pac up to the end of the 192 x 128 picture, read at resolution 1
  base16-grey    the same pac read as grey
  base4          the pac up to the end of the 384 x 256 picture, read at resolution 2
  no-ipi         the damaged pac's first sectors
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "images", "pcd")
SEEDS = os.path.join(ROOT, "fuzz", "corpus", "PhotoCd")

BARS = [(200, 200, 200), (200, 200, 0), (0, 200, 200), (0, 200, 0),
        (200, 0, 200), (200, 0, 0), (0, 0, 200), (0, 0, 0)]
PICTURES = [(0x2000, 192, 128), (0xB800, 384, 256), (0x30000, 768, 512)]
END = 0x30000 + 768 * 512 * 3 // 2


def clamp(v):
    return max(0, min(255, int(round(v))))


def to_ycc(rgb):
    """The inverse of R = L + C2', G = L - 0.194 C1' - 0.509 C2', B = L + C1' with L = 1.3584 Y,
    C1' = 2.2179 (C1 - 156), C2' = 1.8215 (C2 - 137)."""
    r, g, b = rgb
    luma = (g + 0.194 * b + 0.509 * r) / 1.703
    return (clamp(luma / 1.3584), clamp((b - luma) / 2.2179 + 156),
            clamp((r - luma) / 1.8215 + 137))


def picture(width, height):
    bar_width = width // len(BARS)
    ycc = [to_ycc(BARS[min(x // bar_width, len(BARS) - 1)]) for x in range(width)]
    luma_row = bytes(v[0] for v in ycc)
    c1_row = bytes(ycc[x][1] for x in range(0, width, 2))
    c2_row = bytes(ycc[x][2] for x in range(0, width, 2))
    return (luma_row + luma_row + c1_row + c2_row) * (height // 2)


def pac():
    data = bytearray(END)
    data[2048:2048 + 7] = b"PCD_IPI"
    for offset, width, height in PICTURES:
        pixels = picture(width, height)
        data[offset:offset + len(pixels)] = pixels
    return bytes(data)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    whole = pac()
    damaged = bytearray(whole)
    damaged[2048:2048 + 7] = b"PCD_IPX"
    base16_end = 0x2000 + 192 * 128 * 3 // 2
    base4_end = 0xB800 + 384 * 256 * 3 // 2
    write(FIXTURES, "bars.pcd", whole)
    write(FIXTURES, "short.pcd", whole[:0x30000 + 1000])
    write(FIXTURES, "no_ipi.pcd", bytes(damaged[:0x2000]))
    write(FIXTURES, "tiny.pcd", whole[:100])
    write(SEEDS, "base16", bytes([1, 11]) + whole[:base16_end])
    write(SEEDS, "base16-grey", bytes([1, 10]) + whole[:base16_end])
    write(SEEDS, "base4", bytes([2, 11]) + whole[:base4_end])
    write(SEEDS, "no-ipi", bytes([1, 11]) + bytes(damaged[:0x1000]))


if __name__ == "__main__":
    main()
