"""Draws the emitter pictures of the radiator calculator as 24-bit BMP files.

python3 refdata/pictures/draw.py <out-dir>

Simple line drawings made for this program: a column radiator, a tube
radiator, a wall radiator, cast-iron baseboard and fin-tube baseboard, each
with its measured dimensions marked. Python standard library only; the output
is deterministic.
"""
import os
import struct
import sys

W, H = 240, 160
BG = (255, 255, 255)
INK = (40, 40, 40)
IRON = (150, 150, 160)
FIN = (190, 120, 60)
MARK = (200, 30, 30)


class Canvas:
    def __init__(self):
        self.px = [[BG] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        if fill:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.dot(x, y, fill)
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def arrow_h(self, x0, x1, y):
        self.line(x0, y, x1, y, MARK)
        for d in range(4):
            self.dot(x0 + d, y - d, MARK); self.dot(x0 + d, y + d, MARK)
            self.dot(x1 - d, y - d, MARK); self.dot(x1 - d, y + d, MARK)

    def arrow_v(self, x, y0, y1):
        self.line(x, y0, x, y1, MARK)
        for d in range(4):
            self.dot(x - d, y0 + d, MARK); self.dot(x + d, y0 + d, MARK)
            self.dot(x - d, y1 - d, MARK); self.dot(x + d, y1 - d, MARK)

    def save(self, path):
        row = W * 3
        pad = (4 - row % 4) % 4
        size = 54 + (row + pad) * H
        with open(path, "wb") as f:
            f.write(b"BM" + struct.pack("<IHHI", size, 0, 0, 54))
            f.write(struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, (row + pad) * H, 2835, 2835, 0, 0))
            for y in range(H - 1, -1, -1):
                f.write(b"".join(bytes((b, g, r)) for (r, g, b) in self.px[y]) + b"\0" * pad)


def sections(c, count, width, tubes, tube_w):
    x = 30
    for _ in range(count):
        for t in range(tubes):
            tx = x + t * (tube_w + 2)
            c.rect(tx, 30, tx + tube_w, 130, INK, IRON)
        c.rect(x - 1, 26, x + width, 32, INK, IRON)
        c.rect(x - 1, 128, x + width, 134, INK, IRON)
        x += width + 4
    c.rect(20, 134, 26, 145, INK, IRON)
    c.rect(x - 8, 134, x - 2, 145, INK, IRON)
    c.arrow_v(14, 26, 145)
    c.arrow_h(30, x - 5, 152)


def column():
    c = Canvas()
    sections(c, 7, 20, 2, 8)
    return c


def tube():
    c = Canvas()
    sections(c, 9, 16, 4, 2)
    return c


def wall():
    c = Canvas()
    c.rect(40, 30, 200, 120, INK, IRON)
    for x in range(52, 200, 14):
        c.line(x, 36, x, 114, INK)
    c.line(40, 75, 200, 75, INK)
    c.arrow_h(40, 200, 132)
    c.arrow_v(26, 30, 120)
    c.rect(208, 30, 216, 120, INK, IRON)  # its thickness, seen from the end
    c.arrow_h(206, 218, 22)
    return c


def castbase():
    c = Canvas()
    c.rect(10, 70, 230, 118, INK, IRON)
    for x in range(18, 230, 8):
        c.line(x, 74, x, 114, INK)
    c.line(10, 118, 230, 118, INK)
    c.line(0, 119, W - 1, 119, INK)  # the floor
    c.arrow_h(10, 230, 134)
    return c


def finbase():
    c = Canvas()
    c.rect(10, 78, 230, 118, INK, (235, 235, 235))  # the cover
    c.line(0, 119, W - 1, 119, INK)
    c.line(10, 100, 230, 100, FIN)  # the copper tube
    c.line(10, 101, 230, 101, FIN)
    for x in range(14, 228, 4):
        c.line(x, 90, x, 111, FIN)
    for x in range(20, 228, 10):  # the cover's outlet louvres
        c.line(x, 81, x + 5, 81, INK)
    c.arrow_h(10, 230, 134)
    return c


def main(out):
    os.makedirs(out, exist_ok=True)
    for name, draw in (("col.bmp", column), ("tuberadiator.bmp", tube), ("wallradiator.bmp", wall),
                       ("castbase.bmp", castbase), ("finbase.bmp", finbase)):
        draw().save(os.path.join(out, name))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
