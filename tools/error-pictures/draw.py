#!/usr/bin/env python3
"""Draws the error dialog's pictures: its background (479 x 209, 24-bit) and its
icon (48 x 49, with a clear ground), as PNG files, with nothing but the
standard library."""

import argparse
import math
import struct
import zlib


def write_png(path, width, height, pixel, alpha=False):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


NAVY = (0, 0, 128)
WHITE = (255, 255, 255)
PALE = (226, 234, 246)
BAND = (198, 214, 238)


def background(x, y, width=479, height=209):
    """White to pale blue from top to bottom, a blue band on the left, a navy frame."""
    if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
        return NAVY
    base = mix(WHITE, PALE, y / height)
    if x < 150:
        return mix(base, BAND, 0.55 * (1 - x / 150))
    return base


def icon(x, y, size=48, height=49, samples=4):
    """A red disc with a white exclamation mark on a clear ground, smoothed by
    supersampling (the edge's coverage is its opacity)."""
    red, dark, light = (200, 40, 40), (140, 20, 20), (236, 110, 100)
    total = [0.0, 0.0, 0.0]
    covered = 0
    cx, cy, r = size / 2, height / 2, size / 2 - 1.5
    for sy in range(samples):
        for sx in range(samples):
            px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
            d = math.hypot(px - cx, py - cy)
            if d > r:
                continue
            covered += 1
            if d > r - 2:
                colour = dark
            elif abs(px - cx) < 3.2 and (cy - 15 < py < cy + 5 or cy + 9 < py < cy + 15):
                colour = WHITE
            else:
                colour = mix(light, red, min(1.0, d / r + (py - cy) / (2 * r) + 0.3))
            for i in range(3):
                total[i] += colour[i]
    if covered == 0:
        return (0, 0, 0, 0)
    return tuple(round(v / covered) for v in total) + (round(255 * covered / samples ** 2),)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="folder that takes erro-fundo.png and erro-icone.png")
    folder = parser.parse_args().out
    write_png(folder + "/erro-fundo.png", 479, 209, background)
    write_png(folder + "/erro-icone.png", 48, 49, icon, alpha=True)


if __name__ == "__main__":
    main()
