#!/usr/bin/env python3
"""Writes the font and sprite-atlas bundle samples of this folder: python3 make_bundles.py. (The
client's packaged sprite sheet has its own script, data/Sprites/make_sprites.py.)

A sprite atlas is a small RGBA PNG made here with zlib and struct (flat-coloured cells with a
lighter one-pixel rim), Base64 inside the bundle's JSON; the font bundle names the packaged font
family. The format is described in Platform/Image/AssetBundle.h.
"""
import base64, json, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def atlas(name, cells, cell=32):
    """cells: [(sprite name, (r, g, b))], laid out left to right."""
    width, height = cell * len(cells), cell
    def pixel(x, y):
        r, g, b = cells[x // cell][1]
        rim = x % cell in (0, cell - 1) or y in (0, cell - 1)
        return (min(255, r + 60), min(255, g + 60), min(255, b + 60), 255) if rim else (r, g, b, 255)
    sprites = [{"name": n, "rect": [i * cell, 0, cell, cell]} for i, (n, _) in enumerate(cells)]
    bundle = {"bundle": 1, "kind": "sprites", "image": base64.b64encode(png(width, height, pixel)).decode(),
              "sprites": sprites}
    with open(os.path.join(HERE, "textures", name), "w") as out:
        json.dump(bundle, out, separators=(",", ":"))


atlas("common_textures", [("Splash", (31, 42, 77)), ("Panel", (40, 60, 110)), ("Button", (200, 120, 30)),
                          ("Ball", (220, 40, 60))])
atlas("background_textures", [("Background", (20, 30, 60))])
atlas("puzzle_textures", [("PuzzlePiece", (60, 140, 70)), ("PuzzleFrame", (90, 90, 90))])

with open(os.path.join(HERE, "fonts", "a_futurica_extra_bold"), "w") as out:
    json.dump({"bundle": 1, "kind": "fonts",
               "fonts": [{"name": "AFuturicaExtraBold", "family": "DejaVu Sans", "bold": True, "size": 32}]},
              out, indent=1)


def badge(grade, symbol, size=64):
    """An achievement badge: a disc in its grade's colour with a darker rim, and the family's mark
    in the middle (a light square, ring, cross or diamond), clear outside the disc."""
    def pixel(x, y):
        cx = cy = (size - 1) / 2
        dx, dy = x - cx, y - cy
        d2 = dx * dx + dy * dy
        if d2 > (size / 2 - 1) ** 2:
            return (0, 0, 0, 0)
        r, g, b = grade
        if d2 > (size / 2 - 5) ** 2:
            return (r * 3 // 4, g * 3 // 4, b * 3 // 4, 255)
        ax, ay, q = abs(dx), abs(dy), size / 6
        marked = {"square": ax < q and ay < q,
                  "ring": (q * 0.8) ** 2 < d2 < (q * 1.6) ** 2,
                  "cross": (ax < q / 2 and ay < q * 1.6) or (ay < q / 2 and ax < q * 1.6),
                  "diamond": ax + ay < q * 1.6,
                  # an upward chevron: the climber's rank stripe
                  "chevron": abs(dy + q * 0.8 - ax * 0.9) < q * 0.45 and ax < q * 1.5}[symbol]
        return (255, 250, 235, 255) if marked else (r, g, b, 255)
    return png(size, size, pixel)


# The 18 badges of the served achievements, named as the client asks for them.
GRADES = {"bronze": (196, 120, 58), "silver": (176, 184, 196), "gold": (232, 190, 60)}
badges = os.path.join(HERE, "images", "achievements")
os.makedirs(badges, exist_ok=True)
for family, symbol in (("bingo", "square"), ("discoverer", "ring"), ("frequenter", "cross"),
                       ("master_collector", "diamond"), ("level", "chevron")):
    for grade, colour in GRADES.items():
        with open(os.path.join(badges, "%s_%s.png" % (family, grade)), "wb") as out:
            out.write(badge(colour, symbol))
for run, colour in (("two_in_a_row", (90, 160, 220)), ("three_in_a_row", (150, 100, 210)),
                    ("four_in_a_row", (220, 90, 120))):
    with open(os.path.join(badges, run + ".png"), "wb") as out:
        out.write(badge(colour, "diamond"))


# The eight icons of the more games popup, named as its banners give them ("moor_solitaire.png").
def crossbanner(colour, size=96):
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        if edge < 4:
            return (255, 240, 200, 255)
        shade = 1.0 - 0.4 * y / size
        return (int(colour[0] * shade), int(colour[1] * shade), int(colour[2] * shade), 255)
    return png(size, size, pixel)


icons = os.path.join(HERE, "images", "crossbanner")
os.makedirs(icons, exist_ok=True)
for name, colour in (("moor_solitaire", (60, 140, 90)), ("moor_mahjong", (200, 70, 60)),
                     ("moor_slots", (220, 170, 40)), ("moor_poker", (40, 90, 170)),
                     ("moor_words", (150, 90, 200)), ("moor_puzzle", (230, 120, 40)),
                     ("moor_farm", (110, 170, 50)), ("moor_bubbles", (50, 170, 200))):
    with open(os.path.join(icons, name + ".png"), "wb") as out:
        out.write(crossbanner(colour))
