#!/usr/bin/env python3
"""Draws the picture of the system load report's first page, "mj8.bmp": a
small house under a sun above the letters MJ8, framed, 96 x 84 pixels (one
inch by seven eighths at 96 dpi), written as a 24-bit Windows bitmap.

Usage: mj8.py OUTPUT.bmp
"""
import struct
import sys

WIDTH, HEIGHT = 96, 84

WHITE = (255, 255, 255)
FRAME = (0, 51, 102)
ROOF = (153, 27, 30)
WALL = (238, 224, 196)
DOOR = (110, 70, 40)
GLASS = (170, 210, 240)
SUN = (250, 190, 20)
GROUND = (60, 140, 60)
LETTERS = (0, 51, 153)

# 5 x 7 letter shapes, "#" marks a pixel.
GLYPHS = {
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
}


def draw():
    px = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            px[y][x] = colour

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                put(x, y, colour)

    # Sun with short rays.
    cx, cy, r = 15, 13, 6
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                put(x, y, SUN)
    for d in range(r + 2, r + 5):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            put(cx + dx * d, cy + dy * d, SUN)
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            put(cx + dx * (d - 2), cy + dy * (d - 2), SUN)

    # Roof: a triangle over the walls.
    apex_x, apex_y, base_y, half = 52, 14, 36, 30
    for y in range(apex_y, base_y + 1):
        span = half * (y - apex_y) // (base_y - apex_y)
        for x in range(apex_x - span, apex_x + span + 1):
            put(x, y, ROOF)
    rect(66, 16, 72, 28, ROOF)  # chimney
    # Walls, door, two windows with their bars.
    rect(28, 37, 77, 64, WALL)
    rect(47, 47, 57, 64, DOOR)
    for wx in (33, 62):
        rect(wx, 42, wx + 10, 52, GLASS)
        rect(wx + 4, 42, wx + 6, 52, WALL)
        rect(wx, 46, wx + 10, 48, WALL)
    rect(6, 64, 90, 66, GROUND)

    # The letters, two pixels to a dot, centred under the house.
    scale = 2
    text = "MJ8"
    width = len(text) * 5 * scale + (len(text) - 1) * scale * 2
    x0, y0 = (WIDTH - width) // 2, 68
    for i, ch in enumerate(text):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, mark in enumerate(row):
                if mark == "#":
                    rect(x0 + gx * scale, y0 + gy * scale, x0 + (gx + 1) * scale, y0 + (gy + 1) * scale, LETTERS)
        x0 += 5 * scale + scale * 2
    # The frame.
    rect(0, 0, WIDTH, 2, FRAME)
    rect(0, HEIGHT - 2, WIDTH, HEIGHT, FRAME)
    rect(0, 0, 2, HEIGHT, FRAME)
    rect(WIDTH - 2, 0, WIDTH, HEIGHT, FRAME)
    return px


def write_bmp(path, px):
    row_size = (WIDTH * 3 + 3) // 4 * 4
    image = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up
        row = bytearray()
        for r, g, b in px[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        image += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(image), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_bmp(sys.argv[1], draw())
