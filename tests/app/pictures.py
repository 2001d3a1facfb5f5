"""The pictures the app test scripts give the program and the colours they look for in its
screenshots.

    pictures.py bands PNG             writes four coloured bands, 240 x 160, the first a teal
                                      no label of the sample design shows
    pictures.py disc PNG              writes a red disc on a transparent ground, 200 x 120
    pictures.py find IMAGE KIND ...   prints "x y n": the middle of the pixels of the kind and
                                      their number, or nothing when there are 20 or fewer
    pictures.py count IMAGE KIND ...  prints that number, or 0 when there are 20 or fewer
    pictures.py box IMAGE KIND ...    prints "left top right bottom n": the box round the
                                      pixels of the kind and their number, or nothing when
                                      there are 20 or fewer
    pictures.py cursor PNG            writes the pointer's picture on the X display as it is
                                      now (scaled up four times, on white) and prints a
                                      digest of it, which tells one pointer shape from another
    pictures.py differ IMAGE OTHER [GEOMETRY]
                                      prints how many pixels of two screenshots differ, within
                                      the ImageMagick crop geometry when one is given

The kinds: teal (the bands' first), pale (that teal lifted half way to white, as a cut leaves
it outside its shape), green (the bands' last), black (a border's), dark (a shadow's),
"near R G B" (within 24 of each part of that colour) and "changed OTHER" (far from the same
pixel of a second screenshot). "near" looks at every pixel, the others at every second pixel of
every second row.
"""
import ctypes
import ctypes.util
import hashlib
import struct
import subprocess
import sys
import zlib


def write_png(path, width, height, colour_type, rows):
    """Writes 8-bit rows, each a sequence of pixels' bytes, as a PNG file."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    raw = b''.join(b'\0' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
    png += chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    with open(path, 'wb') as out:
        out.write(png)


def bands(path):
    w, h = 240, 160
    colours = [(0, 160, 220), (250, 200, 40), (200, 40, 90), (60, 180, 60)]
    row = b''.join(bytes(colours[x * 4 // w]) for x in range(w))
    write_png(path, w, h, 2, [row] * h)


def disc(path):
    w, h = 200, 120
    rows = []
    for y in range(h):
        row = b''
        for x in range(w):
            inside = (x - 100) ** 2 + (y - 60) ** 2 <= 50 ** 2
            row += bytes([255, 0, 0, 255]) if inside else bytes([0, 0, 0, 0])
        rows.append(row)
    write_png(path, w, h, 6, rows)


def load(path, crop=None):
    """A picture file's width, height and RGB bytes, through ImageMagick."""
    command = ['convert', path]
    if crop:
        command += ['-crop', crop, '+repage']
    out = subprocess.run(command + ['ppm:-'], capture_output=True, check=True).stdout
    parts = out.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]


def matcher(kind, args):
    """The test of a pixel (its RGB bytes and their index) for a kind, and the step between
    the pixels looked at."""
    if kind == 'near':
        want = [int(v) for v in args[:3]]
        return (lambda p, i: all(abs(p[i + c] - want[c]) <= 24 for c in range(3))), 1
    if kind == 'changed':
        other = load(args[0])[2]
        return (lambda p, i: sum(abs(p[i + c] - other[i + c]) for c in range(3)) > 60), 2
    ranges = {
        'teal': lambda r, g, b: r < 30 and 140 < g < 180 and b > 200,
        'pale': lambda r, g, b: 110 < r < 145 and 195 < g < 222 and b > 228,
        'green': lambda r, g, b: 45 < r < 75 and 165 < g < 195 and 45 < b < 75,
        'black': lambda r, g, b: r < 20 and g < 20 and b < 20,
        'dark': lambda r, g, b: r < 40 and g < 40 and b < 40,
    }
    test = ranges[kind]
    return (lambda p, i: test(p[i], p[i + 1], p[i + 2])), 2


def box(path, kind, args):
    """The box round the pixels of the kind (left, top, right, bottom) and their number, or
    None for 20 or fewer."""
    width, height, pixels = load(path)
    hit, step = matcher(kind, args)
    xs, ys = [], []
    for y in range(0, height, step):
        for x in range(0, width, step):
            if hit(pixels, 3 * (y * width + x)):
                xs.append(x)
                ys.append(y)
    if len(xs) <= 20:
        return None
    return min(xs), min(ys), max(xs), max(ys), len(xs)


def find(path, kind, args):
    """The middle of the pixels of the kind and their number, or None for 20 or fewer."""
    found = box(path, kind, args)
    if found is None:
        return None
    left, top, right, bottom, n = found
    return (left + right) // 2, (top + bottom) // 2, n


class CursorImage(ctypes.Structure):
    _fields_ = [('x', ctypes.c_short), ('y', ctypes.c_short),
                ('width', ctypes.c_ushort), ('height', ctypes.c_ushort),
                ('xhot', ctypes.c_ushort), ('yhot', ctypes.c_ushort),
                ('serial', ctypes.c_ulong), ('pixels', ctypes.POINTER(ctypes.c_ulong))]


def cursor(path):
    """The pointer's picture from the X server (screenshots leave the pointer out)."""
    x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
    xfixes = ctypes.CDLL(ctypes.util.find_library('Xfixes'))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('pictures: no X display')
    image = xfixes.XFixesGetCursorImage(display).contents
    w, h, scale = image.width, image.height, 4
    argb = [image.pixels[i] & 0xFFFFFFFF for i in range(w * h)]
    rows = []
    for y in range(h * scale):
        row = bytearray()
        for x in range(w * scale):
            p = argb[(y // scale) * w + x // scale]
            a = p >> 24
            # Premultiplied on white.
            row += bytes(min(255, ((p >> s) & 0xFF) + 255 - a) for s in (16, 8, 0))
        rows.append(bytes(row))
    write_png(path, w * scale, h * scale, 2, rows)
    print(hashlib.sha1(struct.pack('%dI' % len(argb), *argb)).hexdigest()[:16])


def differ(path, other, crop=None):
    a, b = load(path, crop)[2], load(other, crop)[2]
    return sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])


def main(args):
    command = args[0]
    if command == 'bands':
        bands(args[1])
    elif command == 'disc':
        disc(args[1])
    elif command == 'find':
        found = find(args[1], args[2], args[3:])
        if found:
            print(*found)
    elif command == 'box':
        found = box(args[1], args[2], args[3:])
        if found:
            print(*found)
    elif command == 'count':
        found = find(args[1], args[2], args[3:])
        print(found[2] if found else 0)
    elif command == 'cursor':
        cursor(args[1])
    elif command == 'differ':
        print(differ(args[1], args[2], args[3] if len(args) > 3 else None))
    else:
        sys.exit('pictures: unknown command ' + command)


if __name__ == '__main__':
    main(sys.argv[1:])
