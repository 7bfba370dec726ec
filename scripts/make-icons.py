#!/usr/bin/env python3
"""Draws Fylo's pictures (tool bar buttons and the program icon) pixel by pixel into icons/*.png.

Each picture gets a normal PNG and a greyed "-disabled" PNG. Standard library only; run it from
anywhere: python3 scripts/make-icons.py [--sheet /tmp/sheet.png] (a zoomed contact sheet to look at).
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "icons")

# The sixteen colours of the classic palette, plus a few tints for the tool bar pictures.
PAL = {
    ".": None,
    "k": (0, 0, 0),
    "1": (128, 0, 0),  # maroon
    "2": (0, 128, 0),  # green
    "3": (128, 128, 0),  # olive
    "4": (0, 0, 128),  # navy
    "5": (128, 0, 128),  # purple
    "6": (0, 128, 128),  # teal
    "s": (192, 192, 192),  # silver
    "g": (128, 128, 128),  # grey
    "r": (255, 0, 0),
    "l": (0, 255, 0),  # lime
    "y": (255, 255, 0),
    "b": (0, 0, 255),
    "f": (255, 0, 255),
    "a": (0, 255, 255),  # aqua
    "w": (255, 255, 255),
    # tints (tool bar pictures only)
    "G": (0, 176, 0),  # medium green
    "L": (160, 232, 255),  # lens glass
    "t": (240, 200, 140),  # bare wood
    "p": (255, 150, 150),  # eraser
    "Y": (255, 255, 200),  # tool tip yellow
    "m": (150, 90, 30),  # brown
    "M": (200, 130, 60),  # light brown
    "d": (64, 64, 64),  # dark grey
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = PAL[c] if isinstance(c, str) else c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else None

    def rect(self, x0, y0, x1, y1, c):  # outline, corners inclusive
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def box(self, x0, y0, x1, y1, c):  # filled, with a black outline
        self.fill(x0, y0, x1, y1, c)
        self.rect(x0, y0, x1, y1, "k")

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):  # centre may be fractional
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(self.h):
            for x in range(self.w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if r0 * r0 < d <= r1 * r1:
                    self.set(x, y, c)

    def art(self, rows, x0=0, y0=0):  # rows of palette letters, "." is left alone
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.set(x0 + dx, y0 + dy, ch)


# A 5 x 7 bitmap font for the few letters the pictures need.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
}


def glyph(cv, ch, x0, y0, c):
    for dy, row in enumerate(GLYPHS[ch]):
        for dx, b in enumerate(row):
            if b == "#":
                cv.set(x0 + dx, y0 + dy, c)


# ---- the pictures -------------------------------------------------------------------------------


def exit_door():
    cv = Canvas(16, 16)
    cv.fill(1, 1, 8, 14, "M")
    cv.rect(1, 1, 8, 14, "k")
    cv.rect(3, 3, 6, 6, "m")  # door panels
    cv.rect(3, 9, 6, 12, "m")
    cv.set(7, 8, "y")
    cv.art([
        "...........k....",
        "...........kk...",
        "...........kGk..",
        ".....kkkkkkkGGk.",
        ".....kGGGGGGGGGk",
        ".....kGGGGGGGGGk",
        ".....kkkkkkkGGk.",
        "...........kGk..",
        "...........kk...",
        "...........k....",
    ], 0, 3)
    return cv


def floppy():
    cv = Canvas(16, 16)
    cv.art([
        "................",
        ".kkkkkkkkkkkkkk.",
        ".k44ssssssss44k.",
        ".k44sssss44s44k.",
        ".k44sssss44s44k.",
        ".k44ssssssss44k.",
        ".k444444444444k.",
        ".k444444444444k.",
        ".k4wwwwwwwwww4k.",
        ".k4wwwwwwwwww4k.",
        ".k4wggggggggw4k.",
        ".k4wwwwwwwwww4k.",
        ".k4wggggggggw4k.",
        ".k4wwwwwwwwww4k.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ])
    return cv


def plus():
    cv = Canvas(16, 16)
    cv.art([
        "................",
        "................",
        "......kkkk......",
        "......kGGk......",
        "......kGGk......",
        "......kGGk......",
        "..kkkkkGGkkkkk..",
        "..kGGGGGGGGGGk..",
        "..kGGGGGGGGGGk..",
        "..kkkkkGGkkkkk..",
        "......kGGk......",
        "......kGGk......",
        "......kGGk......",
        "......kkkk......",
        "................",
        "................",
    ])
    return cv


def pencil():
    """A pencil lying from the lower left (point) to the upper right (eraser)."""
    cv = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            a = x + y - 15  # across the pencil
            t = x - y  # along it, -13 at the point, +13 at the eraser
            if abs(a) > 2 or t < -12 or t > 12:
                continue
            if t >= 11:
                c = "k"
            elif abs(a) == 2:
                c = "k"
            elif t >= 7:
                c = "p"
            elif t >= 5:
                c = "s" if a < 1 else "g"
            elif t >= -5:
                c = "y" if a < 1 else "3"
            elif t >= -9:
                if abs(a) > (t + 11) // 2:
                    continue
                c = "t"
            else:
                if abs(a) > 1 or t < -12:
                    continue
                c = "k"
            cv.set(x, y, c)
    # close the cone: outline along the wood
    for y in range(16):
        for x in range(16):
            a, t = x + y - 15, x - y
            if -10 <= t <= -6 and cv.get(x, y) is None:
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if cv.get(nx, ny) == PAL["t"]:
                        cv.set(x, y, "k")
                        break
    return cv


def cross():
    cv = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            if not (2 <= x <= 13 and 2 <= y <= 13):
                continue
            d1, d2 = abs(x - y), abs(x + y - 15)
            if d1 <= 1 or d2 <= 1:
                cv.set(x, y, "r")
    # a dark rim around the red
    rim = []
    for y in range(16):
        for x in range(16):
            if cv.get(x, y) is None:
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if cv.get(nx, ny) == PAL["r"]:
                        rim.append((x, y))
                        break
    for x, y in rim:
        cv.set(x, y, "1")
    return cv


def group_order():
    """A over Z with an arrow down: the rows re-sorted."""
    cv = Canvas(16, 16)
    glyph(cv, "A", 1, 0, "4")
    glyph(cv, "Z", 1, 9, "4")
    cv.art([
        "..kk..",
        "..kk..",
        "..kk..",
        "..kk..",
        "..kk..",
        "..kk..",
        "..kk..",
        "..kk..",
        "kkkkkk",
        ".kkkk.",
        "..kk..",
    ], 9, 2)
    return cv


def group_list():
    """A sheet with rows, each with a coloured group mark."""
    cv = Canvas(16, 16)
    cv.fill(1, 1, 14, 14, "w")
    cv.rect(1, 1, 14, 14, "k")
    for i, c in enumerate(("r", "G", "b", "3")):
        y = 3 + 3 * i
        cv.fill(3, y, 4, y + 1, c)
        cv.fill(6, y, 12, y, "k")
        cv.fill(6, y + 1, 10, y + 1, "g")
    return cv


def magnifier(cx=6, cy=6, r=5, handle=True):
    cv = Canvas(16, 16)
    cv.disc(cx, cy, r - 0.5, "L")
    cv.ring(cx, cy, r - 0.5, r + 0.7, "k")
    # a glint on the glass
    cv.set(cx - 2, cy - 3, "w")
    cv.set(cx - 3, cy - 2, "w")
    cv.set(cx - 3, cy - 3, "w")
    if handle:
        for i in range(4):
            x = cx + 4 + i
            y = cy + 4 + i
            cv.set(x, y, "k")
            cv.set(x + 1, y, "m")
            cv.set(x, y + 1, "m")
            cv.set(x + 1, y + 1, "k")
            cv.set(x + 2, y + 1, "k")
            cv.set(x + 1, y + 2, "k")
    return cv


def find_file():
    return magnifier()


def find_group():
    cv = magnifier()
    glyph(cv, "G", 4, 3, "1")
    return cv


def find_again():
    cv = magnifier(cx=8, cy=5, r=4)
    cv.art([
        "...k....",
        "...kk...",
        "kkkkGk..",
        "kGGGGGk.",
        "kkkkGk..",
        "...kk...",
        "...k....",
    ], 0, 9)
    return cv


def hints():
    """A tool tip speech bubble."""
    cv = Canvas(16, 16)
    cv.art([
        "................",
        "..kkkkkkkkkkkk..",
        ".kYYYYYYYYYYYYk.",
        ".kYkkkkkkkkkYYk.",
        ".kYYYYYYYYYYYYk.",
        ".kYkkkkkkkYYYYk.",
        ".kYYYYYYYYYYYYk.",
        ".kYkkkkkkkkYYYk.",
        ".kYYYYYYYYYYYYk.",
        "..kkkkYkkkkkkk..",
        "....kYk.........",
        "...kYk..........",
        "..kkk...........",
        "................",
        "................",
        "................",
    ], 0, 1)
    return cv


def font_a():
    cv = Canvas(16, 16)
    cv.art([
        "................",
        "......kkkk......",
        "......kkkk......",
        ".....kkkkkk.....",
        ".....kkk.kkk....",
        ".....kk..kkk....",
        "....kkk...kkk...",
        "....kk....kkk...",
        "...kkkkkkkkkkk..",
        "...kkkkkkkkkkk..",
        "..kkk......kkk..",
        "..kkk.......kkk.",
        ".kkk........kkk.",
        "kkkkkk...kkkkkkk",
        "kkkkkk...kkkkkkk",
        "................",
    ])
    return cv


def question():
    cv = Canvas(16, 16)
    cv.art([
        "................",
        "....bbbbbbb.....",
        "...bbbbbbbbb....",
        "..bbb.....bbb...",
        "..bbb.....bbb...",
        "..........bbb...",
        ".........bbb....",
        ".......bbbb.....",
        "......bbbb......",
        "......bbb.......",
        "......bbb.......",
        "................",
        "......bbb.......",
        "......bbb.......",
        "......bbb.......",
        "................",
    ])
    return cv


def program_icon():
    """32 x 32, sixteen colours: a drawer of a card catalog with index cards standing in it."""
    cv = Canvas(32, 32)
    # cards, back to front, each a little lower and with its tab further right
    cards = [(4, 2, "r"), (6, 5, "l"), (8, 8, "b"), (10, 11, "y")]
    for i, (x0, y0, tab) in enumerate(cards):
        x1 = x0 + 19
        cv.box(x0, y0 + 3, x1, 20, "w")
        tx = x0 + 2 + 4 * i
        cv.box(tx, y0, tx + 5, y0 + 3, tab)
        cv.line(x0 + 2, y0 + 6, x1 - 3, y0 + 6, "g")
    # the drawer: top edge in perspective, front face
    cv.fill(1, 17, 30, 30, "3")
    cv.fill(1, 17, 30, 18, "y")
    cv.rect(1, 17, 30, 30, "k")
    cv.line(1, 19, 30, 19, "k")
    # label holder with a label
    cv.fill(10, 21, 21, 25, "s")
    cv.rect(10, 21, 21, 25, "k")
    cv.fill(12, 22, 19, 24, "w")
    cv.line(13, 23, 18, 23, "4")
    # handle
    cv.fill(13, 27, 18, 28, "g")
    cv.rect(12, 27, 19, 28, "k")
    # shadow line under the front
    cv.line(2, 31, 31, 31, "g")
    cv.line(31, 18, 31, 31, "g")
    return cv


def program_icon_16():
    """16 x 16 form of the program icon for small menus and window lists: three cards, the drawer."""
    cv = Canvas(16, 16)
    for i, (x0, y0, tab) in enumerate([(1, 0, "r"), (3, 2, "l"), (5, 4, "b")]):
        cv.box(x0, y0 + 2, x0 + 9, 10, "w")
        tx = x0 + 1 + 2 * i
        cv.box(tx, y0, tx + 3, y0 + 2, tab)
    cv.line(7, 8, 12, 8, "g")
    cv.box(0, 10, 15, 15, "3")
    cv.line(1, 11, 14, 11, "y")
    cv.rect(5, 12, 10, 14, "k")
    cv.line(6, 13, 9, 13, "w")
    return cv


PICTURES = {
    "BtnFileExit": exit_door,
    "BtnFileSave": floppy,
    "BtnEditAdd": plus,
    "BtnEditChange": pencil,
    "BtnEditDelete": cross,
    "BtnOptionsGrpOrder": group_order,
    "BtnEditGrpList": group_list,
    "BtnSearchFindFnm": find_file,
    "BtnSearchFindGrp": find_group,
    "BtnSearchFindAgain": find_again,
    "BtnOptionsHints": hints,
    "BtnOptionsFont": font_a,
    "BtnHelpInfo": question,
    # the group list dialog's tool bar does the same things to groups
    "GrpBtnAdd": plus,
    "GrpBtnChange": pencil,
    "GrpBtnDelete": cross,
    "GrpBtnFont": font_a,
    "fylo": program_icon,
}


def disabled(cv):
    """The greyed look of a disabled button: the dark strokes in grey with a white edge below right;
    light areas drop out."""
    out = Canvas(cv.w, cv.h)
    dark = set()
    for y in range(cv.h):
        for x in range(cv.w):
            c = cv.get(x, y)
            if c is not None and (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) < 170:
                dark.add((x, y))
    for x, y in dark:
        if (x + 1, y + 1) not in dark:
            out.set(x + 1, y + 1, "w")
    for x, y in dark:
        out.set(x, y, "g")
    return out


def write_png(path, cv, scale=1):
    w, h = cv.w * scale, cv.h * scale
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            c = cv.px[y // scale][x // scale]
            raw.extend((0, 0, 0, 0) if c is None else (c[0], c[1], c[2], 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def sheet(path, pictures, scale=6):
    """Every picture and its greyed form side by side on a button-grey ground, enlarged."""
    cell, per_row = 34, 6
    rows = (len(pictures) + per_row - 1) // per_row
    sh = Canvas(per_row * 2 * cell + 2, rows * cell + 2)
    sh.fill(0, 0, sh.w - 1, sh.h - 1, (239, 239, 239))
    for i, cv in enumerate(pictures):
        for j, pic in enumerate((cv, disabled(cv))):
            ox = 1 + ((i % per_row) * 2 + j) * cell
            oy = 1 + (i // per_row) * cell
            for y in range(pic.h):
                for x in range(pic.w):
                    c = pic.get(x, y)
                    if c is not None:
                        sh.set(ox + x, oy + y, c)
    write_png(path, sh, scale)


def main():
    os.makedirs(OUT, exist_ok=True)
    drawn = []
    for name, draw in PICTURES.items():
        cv = draw()
        write_png(os.path.join(OUT, name + ".png"), cv)
        write_png(os.path.join(OUT, name + "-disabled.png"), disabled(cv))
        drawn.append(cv)
    # The smallest size of the desktop's icon theme; the larger ones come from desktop/icons/fylo.svg.
    write_png(os.path.join(HERE, "..", "desktop", "icons", "fylo-16.png"), program_icon_16())
    if len(sys.argv) == 3 and sys.argv[1] == "--sheet":
        sheet(sys.argv[2], drawn)


if __name__ == "__main__":
    main()
