#!/usr/bin/env python3
"""Draws the panel's logo (Resources/QuivaraLogo.png): a lime ring with a swinging tail and the
wordmark in a geometric block face, on a transparent background. Pure Python (zlib), 4x4
supersampled; the image is 376 x 96 pixels, drawn by the panel at 188 x 48 Slate units."""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT, SAMPLES = 376, 96, 4
LIME = (200, 241, 53)
WHITE = (240, 240, 245)

# Letters on a 5 x 7 grid: each stroke is a rectangle (x0, y0, x1, y1) in grid cells.
LETTERS = {
    "Q": [(0, 0, 5, 1), (0, 0, 1, 7), (4, 0, 5, 6), (0, 6, 4, 7), (3, 5, 5, 7)],
    "U": [(0, 0, 1, 7), (4, 0, 5, 7), (0, 6, 5, 7)],
    "I": [(2, 0, 3, 7), (1, 0, 4, 1), (1, 6, 4, 7)],
    "V": [(0, 0, 1, 4), (4, 0, 5, 4), (1, 4, 2, 6), (3, 4, 4, 6), (2, 6, 3, 7)],
    "A": [(0, 1, 1, 7), (4, 1, 5, 7), (1, 0, 4, 1), (0, 3, 5, 4)],
    "R": [(0, 0, 1, 7), (0, 0, 4, 1), (4, 1, 5, 3), (0, 3, 4, 4), (2, 4, 3, 5), (3, 5, 4, 6), (4, 6, 5, 7)],
}


def ring_coverage(x, y):
    """The mark: a ring, and a tail that swings out of its lower right like a strand of hair."""
    cx, cy, outer, inner = 48.0, 48.0, 36.0, 24.0
    d = math.hypot(x - cx, y - cy)
    if inner <= d <= outer:
        return 1.0
    # Tail: a thick arc from the ring's lower right towards the bottom right.
    t_cx, t_cy, t_r = 96.0, 40.0, 42.0
    td = math.hypot(x - t_cx, y - t_cy)
    angle = math.degrees(math.atan2(y - t_cy, x - t_cx))
    if abs(td - t_r) <= 5.0 and 100.0 <= angle <= 150.0:
        return 1.0
    # Three motion dots inside the ring.
    for i, (dx, dy) in enumerate(((-8.0, 0.0), (3.0, -7.0), (7.0, 7.0))):
        if math.hypot(x - (cx + dx), y - (cy + dy)) <= 3.2 - i * 0.4:
            return 1.0
    return 0.0


def word_coverage(x, y):
    cell, gap, left, top = 5.8, 6.0, 102.0, 28.0
    for index, letter in enumerate("QUIVARA"):
        ox = left + index * (5 * cell + gap)
        if not (ox <= x < ox + 5 * cell and top <= y < top + 7 * cell):
            continue
        gx, gy = (x - ox) / cell, (y - top) / cell
        for (x0, y0, x1, y1) in LETTERS[letter]:
            if x0 <= gx < x1 and y0 <= gy < y1:
                return 1.0
    return 0.0


def render():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(HEIGHT):
        row = bytearray([0])  # filter type: none
        for px in range(WIDTH):
            mark = word = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    y = py + (sy + 0.5) * step
                    mark += ring_coverage(x, y)
                    word += word_coverage(x, y)
            mark /= SAMPLES * SAMPLES
            word /= SAMPLES * SAMPLES
            alpha = min(1.0, mark + word)
            if alpha <= 0.0:
                row += bytes((0, 0, 0, 0))
                continue
            colour = [(LIME[i] * mark + WHITE[i] * word) / (mark + word) for i in range(3)]
            row += bytes((int(colour[0] + 0.5), int(colour[1] + 0.5), int(colour[2] + 0.5), int(alpha * 255 + 0.5)))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Resources", "QuivaraLogo.png")
    write_png(target, render())
    print(target)


if __name__ == "__main__":
    main()
