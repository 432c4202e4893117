#!/usr/bin/env python3
"""Writes the Select Page dialog's three tree icons (16 x 16, 32-bit colour with alpha and an AND
mask) into this folder: folder.ico, page.ico and website.ico. The folder and the page are pixel
art; the web site is a globe, drawn with 4 x 4 samples per pixel for smooth edges.

    res/make_icons.py            rewrite the icons
    res/make_icons.py --png DIR  also write each icon eight times enlarged, to look at
"""
import math
import os
import struct
import sys
import zlib

SIZE = 16

FOLDER = [
    "................",
    "................",
    ".OOOOO..........",
    "ODDDDDO.........",
    "ODDDDDDOOOOOOOO.",
    "ODDDDDDDDDDDDDDO",
    "OOOOOOOOOOOOOOOO",
    "OHHHHHHHHHHHHHHO",
    "OHFFFFFFFFFFFFSO",
    "OHFFFFFFFFFFFFSO",
    "OHFFFFFFFFFFFFSO",
    "OHFFFFFFFFFFFFSO",
    "OHFFFFFFFFFFFFSO",
    "OSSSSSSSSSSSSSSO",
    "OOOOOOOOOOOOOOOO",
    "................",
]
FOLDER_COLOURS = {
    "O": (0x9C, 0x6A, 0x00),
    "D": (0xE3, 0xA8, 0x1E),
    "H": (0xFF, 0xEE, 0xA8),
    "F": (0xFF, 0xD2, 0x4D),
    "S": (0xE8, 0xB0, 0x2A),
}

PAGE = [
    "..OOOOOOOOO.....",
    "..OWWWWWWWOO....",
    "..OWWWWWWWOGO...",
    "..OWWWWWWWOGGO..",
    "..OWWWWWWWOOOOO.",
    "..OWWWWWWWWWWWO.",
    "..OWBBBBBBBBWWO.",
    "..OWWWWWWWWWWWO.",
    "..OWBBBBBBBBBWO.",
    "..OWWWWWWWWWWWO.",
    "..OWBBBBBBBWWWO.",
    "..OWWWWWWWWWWWO.",
    "..OWBBBBBBBBBWO.",
    "..OWWWWWWWWWWWO.",
    "..OWWWWWWWWWWWO.",
    "..OOOOOOOOOOOOO.",
]
PAGE_COLOURS = {
    "O": (0x55, 0x5E, 0x6B),
    "W": (0xFF, 0xFF, 0xFF),
    "G": (0xD4, 0xDA, 0xE2),
    "B": (0x4A, 0x7F, 0xC1),
}


def from_art(art, colours):
    pixels = []
    for row in art:
        assert len(row) == SIZE, row
        for ch in row:
            pixels.append((0, 0, 0, 0) if ch == "." else colours[ch] + (255,))
    assert len(pixels) == SIZE * SIZE
    return pixels


def globe():
    """A blue sphere lit from the upper left, with meridians and parallels and a dark rim."""
    samples = 4
    radius = 7.4
    centre = SIZE / 2
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples - centre) / radius
                    y = (py + (sy + 0.5) / samples - centre) / radius
                    d2 = x * x + y * y
                    if d2 > 1.0:
                        continue
                    z = math.sqrt(1.0 - d2)
                    light = max(0.0, (-0.45 * x - 0.55 * y + 0.7 * z))
                    colour = (0x10 + 0x50 * light, 0x4C + 0x78 * light, 0xA8 + 0x57 * light)
                    # Seen from a little above the equator, so that the parallels curve.
                    tilt = math.radians(20)
                    yw = -y * math.cos(tilt) + z * math.sin(tilt)
                    zw = y * math.sin(tilt) + z * math.cos(tilt)
                    latitude = math.degrees(math.asin(max(-1.0, min(1.0, yw))))
                    longitude = math.degrees(math.atan2(x, zw))
                    # About one pixel wide where the line faces the viewer.
                    width = 5.0
                    on_line = any(
                        abs(longitude - m) * math.cos(math.radians(latitude)) < width
                        for m in (-52, 0, 52)
                    ) or any(abs(latitude - p) < width for p in (-40, 0, 40))
                    if on_line:
                        colour = (0xF4, 0xFA, 0xFF)
                    if d2 > 0.84:
                        colour = (0x0E, 0x3A, 0x80)
                    r += colour[0]
                    g += colour[1]
                    b += colour[2]
                    a += 1
            n = samples * samples
            if a == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
    return pixels


def ico(pixels):
    """An icon file of one 16 x 16 image: 32-bit BGRA rows bottom up, then the AND mask."""
    xor = bytearray()
    mask = bytearray()
    for row in reversed(range(SIZE)):
        bits = 0
        for col in range(SIZE):
            red, green, blue, alpha = pixels[row * SIZE + col]
            if alpha == 0:
                red = green = blue = 0
                bits |= 1 << (15 - col)
            xor += bytes((blue, green, red, alpha))
        mask += struct.pack(">H", bits) + b"\0\0"  # rows padded to 32 bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0,
                         0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def png(pixels, scale, background=(0xF0, 0xF0, 0xF0)):
    """The icon enlarged over a window-coloured background, as a PNG file's bytes."""
    rows = bytearray()
    for y in range(SIZE * scale):
        rows.append(0)
        for x in range(SIZE * scale):
            red, green, blue, alpha = pixels[(y // scale) * SIZE + x // scale]
            mix = [round((c * alpha + bg * (255 - alpha)) / 255)
                   for c, bg in zip((red, green, blue), background)]
            rows += bytes(mix)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    side = SIZE * scale
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    icons = {
        "folder": from_art(FOLDER, FOLDER_COLOURS),
        "page": from_art(PAGE, PAGE_COLOURS),
        "website": globe(),
    }
    preview = sys.argv[2] if len(sys.argv) == 3 and sys.argv[1] == "--png" else None
    for name, pixels in icons.items():
        with open(os.path.join(here, name + ".ico"), "wb") as f:
            f.write(ico(pixels))
        if preview:
            os.makedirs(preview, exist_ok=True)
            with open(os.path.join(preview, name + ".png"), "wb") as f:
                f.write(png(pixels, 8))


if __name__ == "__main__":
    main()
