#!/usr/bin/python3
"""Draws the client's packaged sprite sheet, data/Sprites/Packaged.json: /usr/bin/python3 make_sprites.py
(needs Cairo's Python binding, Debian's python3-cairo; the game and its build need only the output).

Every picture is drawn here from shapes, gradients and outlines in one palette, with a symbol per
item, and packed into one PNG inside the sprite bundle format of Platform/Image/AssetBundle.h.
Two kinds of picture live on the sheet:
- plain shapes (Circle, Round, Ring, Glow, Star, ...), drawn white with a soft shade, because the
  templates colour them: the renderer multiplies a sprite by its image's colour;
- item pictures (rewards, boosters, chests, leagues, tabs, smileys), drawn in their own colours
  and shown with a white image colour, so one item looks the same wherever it appears. An item
  shown under several names (a reward's counter, its flight, its booster button) is one picture on
  the sheet that all its names point at.
"""
import base64
import io
import json
import math
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- the palette ----
def rgb(hexa):
    hexa = hexa.lstrip("#")
    return tuple(int(hexa[i:i + 2], 16) / 255 for i in (0, 2, 4))

INK = rgb("2A1C10")       # outlines
CREAM = rgb("FFF3D6")     # symbols
WHITE = (1, 1, 1)
GOLD, GOLD_DEEP = rgb("F2C14E"), rgb("C98A2E")
WOOD, WOOD_DARK = rgb("9A5E2C"), rgb("6B3E1A")
RED, BLUE, SKY = rgb("E0503A"), rgb("3F7FD0"), rgb("5DB4EA")
GREEN, PURPLE, PINK = rgb("3FA65A"), rgb("9B59D0"), rgb("E0566B")
ORANGE, RUBY, GREY = rgb("F28C28"), rgb("C0213A"), rgb("8A8A8A")
SUN = rgb("FFD54A")       # smiley faces
LEAGUES = {  # league code -> its metal
    "other": rgb("9A9A9A"), "bronze": rgb("C07A3A"), "silver": rgb("C9D2DA"), "gold": rgb("F2C14E"),
    "platinum": rgb("A8D8E8"), "place3": rgb("D98A4A"), "place2": rgb("DDE4EA"), "place1": rgb("FFD84A"),
    "place4": rgb("B07AD0"), "place5": rgb("6FA8D8"),
}


def shade(c, k):
    """Lighter for k > 0, darker for k < 0."""
    if k >= 0:
        return tuple(v + (1 - v) * k for v in c)
    return tuple(v * (1 + k) for v in c)


# ---- drawing helpers (a context whose unit square is the sprite, y down) ----
def fill_grad(cr, c, top=0.0, bottom=1.0, light=0.35, dark=-0.25):
    g = cairo.LinearGradient(0, top, 0, bottom)
    g.add_color_stop_rgb(0, *shade(c, light))
    g.add_color_stop_rgb(1, *shade(c, dark))
    cr.set_source(g)
    cr.fill_preserve()


def outline(cr, width=0.045, colour=INK):
    cr.set_source_rgb(*colour)
    cr.set_line_width(width)
    cr.stroke()


def disc(cr, cx, cy, r):
    cr.new_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)


def rounded(cr, x, y, w, h, r):
    cr.new_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def star_path(cr, cx, cy, outer, inner, points=5):
    cr.new_path()
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def heart_path(cr, cx, cy, s):
    cr.new_path()
    cr.move_to(cx, cy + s * 0.9)
    cr.curve_to(cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.1, cx, cy - s * 0.45)
    cr.curve_to(cx + s * 0.7, cy - s * 1.1, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9)
    cr.close_path()


def label(cr, text, cx, cy, size, colour=CREAM, ink=INK, width=None):
    """Bold text centred on (cx, cy), with a dark outline so it reads on any colour."""
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    ext = cr.text_extents(text)
    if width and ext.width > width:
        cr.set_font_size(size * width / ext.width)
        ext = cr.text_extents(text)
    cr.new_path()
    cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    cr.text_path(text)
    cr.set_source_rgb(*ink)
    cr.set_line_width(size * 0.16)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke_preserve()
    cr.set_source_rgb(*colour)
    cr.fill()


def gloss(cr, cx, cy, r):
    """A soft highlight at the top left of a round thing."""
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, 0, cx - r * 0.35, cy - r * 0.4, r * 0.7)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    disc(cr, cx, cy, r)
    cr.set_source(g)
    cr.fill()


def medal(cr, colour):
    """The round backing of a reward: a disc in the item's colour with a dark rim."""
    disc(cr, 0.5, 0.5, 0.44)
    fill_grad(cr, colour, 0.06, 0.94)
    outline(cr, 0.05)
    disc(cr, 0.5, 0.5, 0.36)
    cr.set_source_rgba(*shade(colour, 0.5), 0.6)
    cr.set_line_width(0.025)
    cr.stroke()


# ---- plain shapes, white for the templates to colour ----
def white_grad(cr):
    fill_grad(cr, WHITE, 0, 1, 0, -0.12)
    cr.new_path()


def p_circle(cr):
    disc(cr, 0.5, 0.5, 0.48)
    white_grad(cr)


def p_round(cr):
    """A rounded panel; drawn large, as panels and buttons stretch it."""
    rounded(cr, 0.01, 0.01, 0.98, 0.98, 0.16)
    white_grad(cr)


def p_glow(cr):
    """A soft light, white in the middle and fading out, for glows and shines over a picture."""
    cr.save()
    cr.translate(0.5, 0.5)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 0.5)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.rectangle(-0.5, -0.5, 1, 1)
    cr.set_source(g)
    cr.fill()
    cr.restore()


def p_ring(cr):
    disc(cr, 0.5, 0.5, 0.42)
    cr.set_source_rgb(*WHITE)
    cr.set_line_width(0.1)
    cr.stroke()


def p_star(cr):
    star_path(cr, 0.5, 0.53, 0.48, 0.2)
    white_grad(cr)


def p_star_empty(cr):
    star_path(cr, 0.5, 0.53, 0.44, 0.19)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill_preserve()
    cr.set_source_rgb(*WHITE)
    cr.set_line_width(0.06)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def p_spinner(cr):
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(0.1)
    for i in range(12):
        a = i * math.pi / 6
        cr.new_path()
        cr.move_to(0.5 + 0.24 * math.cos(a), 0.5 + 0.24 * math.sin(a))
        cr.line_to(0.5 + 0.42 * math.cos(a), 0.5 + 0.42 * math.sin(a))
        cr.set_source_rgba(1, 1, 1, 0.15 + 0.85 * i / 11)
        cr.stroke()


def p_tail(up):
    def draw(cr):
        cr.new_path()
        if up:
            cr.move_to(0.2, 1.0); cr.line_to(0.5, 0.0); cr.line_to(0.8, 1.0)
        else:
            cr.move_to(0.2, 0.0); cr.line_to(0.5, 1.0); cr.line_to(0.8, 0.0)
        cr.close_path()
        cr.set_source_rgb(*WHITE)
        cr.fill()
    return draw


def p_splash(x, y, width=160, height=90):
    """The start scene's splash, which its colour tints, pixel by pixel (the screen tests know its
    greys): a soft vertical gradient with a row of bingo balls, each with a darker ring."""
    shade = 235 - (y * 40) // height
    for i in range(5):
        cx, cy, r = 24 + i * 28, height // 2, 11
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 <= r * r:
            return 255 if d2 <= (r - 3) ** 2 else 150
    return shade


p_splash.pixels = True


# ---- items ----
def ticket_shape(cr, x, y, w, h, colour=GOLD):
    notch = h * 0.18
    cr.new_path()
    cr.move_to(x, y)
    cr.line_to(x + w, y)
    cr.line_to(x + w, y + h / 2 - notch)
    cr.arc_negative(x + w, y + h / 2, notch, -math.pi / 2, math.pi / 2)
    cr.line_to(x + w, y + h)
    cr.line_to(x, y + h)
    cr.line_to(x, y + h / 2 + notch)
    cr.arc_negative(x, y + h / 2, notch, math.pi / 2, 3 * math.pi / 2)
    cr.close_path()
    fill_grad(cr, colour, y, y + h)
    outline(cr, 0.035)
    cr.set_dash([0.03, 0.025])
    cr.move_to(x + w * 0.72, y + h * 0.1)
    cr.line_to(x + w * 0.72, y + h * 0.9)
    cr.set_source_rgb(*shade(colour, -0.45))
    cr.set_line_width(0.02)
    cr.stroke()
    cr.set_dash([])
    star_path(cr, x + w * 0.36, y + h / 2, h * 0.3, h * 0.13)
    cr.set_source_rgb(*CREAM)
    cr.fill_preserve()
    outline(cr, 0.02, shade(colour, -0.5))


def i_tickets(cr):
    cr.save()
    cr.translate(0.5, 0.5)
    cr.rotate(-0.25)
    cr.translate(-0.5, -0.5)
    ticket_shape(cr, 0.1, 0.27, 0.8, 0.46)
    cr.restore()


def i_ticket_pile(count):
    def draw(cr):
        # more tickets fanned as the pack grows; the two largest packs shine
        if count >= 5:
            g = cairo.RadialGradient(0.5, 0.5, 0, 0.5, 0.5, 0.5)
            g.add_color_stop_rgba(0, *shade(GOLD, 0.6), 0.9)
            g.add_color_stop_rgba(1, *GOLD, 0)
            cr.rectangle(0, 0, 1, 1)
            cr.set_source(g)
            cr.fill()
        spread = min(count, 6)
        for i in range(spread):
            t = (i - (spread - 1) / 2)
            cr.save()
            cr.translate(0.5, 0.62)
            cr.rotate(t * 0.22 - 0.1)
            cr.translate(-0.5, -0.62)
            ticket_shape(cr, 0.16, 0.36 - 0.02 * i, 0.68, 0.36)
            cr.restore()
        if count >= 6:
            star_path(cr, 0.82, 0.2, 0.14, 0.06)
            cr.set_source_rgb(*CREAM)
            cr.fill_preserve()
            outline(cr, 0.025)
    return draw


def i_single_daub(cr):
    medal(cr, SKY)
    disc(cr, 0.5, 0.5, 0.2)
    cr.set_source_rgb(*CREAM)
    cr.fill_preserve()
    outline(cr, 0.035)
    label(cr, "1", 0.5, 0.5, 0.26, SKY)
    gloss(cr, 0.5, 0.5, 0.44)


def i_double_daub(cr):
    medal(cr, BLUE)
    for cx, cy in ((0.4, 0.42), (0.6, 0.58)):
        disc(cr, cx, cy, 0.17)
        cr.set_source_rgb(*CREAM)
        cr.fill_preserve()
        outline(cr, 0.035)
    label(cr, "2", 0.6, 0.58, 0.2, BLUE)
    gloss(cr, 0.5, 0.5, 0.44)


def i_double_xp(cr):
    medal(cr, PURPLE)
    label(cr, "XP", 0.5, 0.45, 0.3)
    label(cr, "x2", 0.5, 0.72, 0.18, GOLD)
    gloss(cr, 0.5, 0.5, 0.44)


def i_double_payout(cr):
    medal(cr, GREEN)
    for dy in (0.12, 0.0, -0.12):
        cr.save()
        cr.translate(0.5, 0.55 + dy)
        cr.scale(1, 0.42)
        disc(cr, 0, 0, 0.22)
        cr.restore()
        fill_grad(cr, GOLD, 0.4 + dy, 0.7 + dy)
        outline(cr, 0.03)
    label(cr, "x2", 0.5, 0.42, 0.17)
    gloss(cr, 0.5, 0.5, 0.44)


def i_gift_box(cr):
    medal(cr, PINK)
    rounded(cr, 0.27, 0.45, 0.46, 0.3, 0.03)
    fill_grad(cr, CREAM, 0.45, 0.75, 0, -0.15)
    outline(cr, 0.03)
    rounded(cr, 0.24, 0.36, 0.52, 0.11, 0.02)
    fill_grad(cr, CREAM, 0.36, 0.47, 0, -0.1)
    outline(cr, 0.03)
    cr.rectangle(0.46, 0.36, 0.08, 0.39)
    cr.set_source_rgb(*RED)
    cr.fill()
    for side in (-1, 1):
        cr.new_path()
        cr.move_to(0.5, 0.36)
        cr.curve_to(0.5 + side * 0.2, 0.18, 0.5 + side * 0.22, 0.36, 0.5, 0.36)
        cr.set_source_rgb(*RED)
        cr.fill_preserve()
        outline(cr, 0.025)
    gloss(cr, 0.5, 0.5, 0.44)


def i_instant_win(cr):
    medal(cr, ORANGE)
    cr.new_path()
    for x, y in ((0.56, 0.16), (0.3, 0.54), (0.47, 0.54), (0.4, 0.85), (0.7, 0.44), (0.53, 0.44), (0.62, 0.16)):
        cr.line_to(x, y)
    cr.close_path()
    fill_grad(cr, rgb("FFF0A0"), 0.16, 0.85, 0.3, -0.1)
    outline(cr, 0.035)
    gloss(cr, 0.5, 0.5, 0.44)


def i_ruby(cr):
    pts = [(0.5, 0.9), (0.1, 0.4), (0.25, 0.16), (0.75, 0.16), (0.9, 0.4)]
    cr.new_path()
    for p in pts:
        cr.line_to(*p)
    cr.close_path()
    fill_grad(cr, RUBY, 0.16, 0.9, 0.3, -0.35)
    outline(cr, 0.04)
    cr.new_path()
    for a, b in (((0.1, 0.4), (0.9, 0.4)), ((0.35, 0.16), (0.3, 0.4)), ((0.65, 0.16), (0.7, 0.4)),
                 ((0.3, 0.4), (0.5, 0.9)), ((0.7, 0.4), (0.5, 0.9))):
        cr.move_to(*a)
        cr.line_to(*b)
    cr.set_source_rgba(1, 0.8, 0.85, 0.7)
    cr.set_line_width(0.025)
    cr.stroke()
    cr.new_path()
    cr.move_to(0.3, 0.22); cr.line_to(0.45, 0.22); cr.line_to(0.38, 0.36); cr.close_path()
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.fill()


def i_card(cr):
    """A bingo card: a cream card, its header of five letters' colours, a grid of numbers as dots."""
    rounded(cr, 0.04, 0.03, 0.92, 0.94, 0.08)
    fill_grad(cr, CREAM, 0, 1, 0.1, -0.08)
    outline(cr, 0.04)
    for column, colour in enumerate((BLUE, RED, GREEN, ORANGE, PURPLE)):
        x = 0.1 + column * 0.16
        cr.rectangle(x, 0.09, 0.15, 0.13)
        cr.set_source_rgb(*colour)
        cr.fill()
        for row in range(5):
            disc(cr, x + 0.075, 0.31 + row * 0.14, 0.045)
            cr.set_source_rgb(*(RED if (row, column) == (2, 2) else shade(INK, 0.45)))
            cr.fill()


def i_star_fly(cr):
    star_path(cr, 0.5, 0.53, 0.46, 0.2)
    fill_grad(cr, GOLD, 0.05, 0.95, 0.4, -0.2)
    outline(cr, 0.045)
    star_path(cr, 0.5, 0.53, 0.28, 0.12)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()


def i_booster(cr):
    """Boosters as a kind: a capsule with a bolt."""
    rounded(cr, 0.16, 0.26, 0.68, 0.48, 0.24)
    fill_grad(cr, SKY)
    outline(cr, 0.045)
    cr.save()
    rounded(cr, 0.16, 0.26, 0.68, 0.48, 0.24)
    cr.clip()
    cr.rectangle(0.5, 0.2, 0.4, 0.6)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill()
    cr.restore()
    cr.new_path()
    for x, y in ((0.52, 0.3), (0.38, 0.52), (0.49, 0.52), (0.44, 0.7), (0.62, 0.46), (0.51, 0.46), (0.57, 0.3)):
        cr.line_to(x, y)
    cr.close_path()
    cr.set_source_rgb(*CREAM)
    cr.fill_preserve()
    outline(cr, 0.025)


def chest(wood, metal, opened=False, mark=None):
    def draw(cr):
        if opened:
            g = cairo.RadialGradient(0.5, 0.45, 0, 0.5, 0.45, 0.45)
            g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.95)
            g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
            cr.rectangle(0, 0, 1, 1)
            cr.set_source(g)
            cr.fill()
            # the lid thrown back
            rounded(cr, 0.14, 0.12, 0.72, 0.2, 0.06)
            fill_grad(cr, wood, 0.12, 0.32, 0.1, -0.4)
            outline(cr, 0.04)
            # the treasure
            for cx in (0.32, 0.45, 0.58, 0.7, 0.4, 0.62):
                cy = 0.47 if cx in (0.4, 0.62) else 0.52
                disc(cr, cx, cy, 0.08)
                fill_grad(cr, GOLD, cy - 0.08, cy + 0.08)
                outline(cr, 0.02)
        else:
            # the lid, rounded
            cr.new_path()
            cr.move_to(0.12, 0.45)
            cr.curve_to(0.12, 0.2, 0.88, 0.2, 0.88, 0.45)
            cr.close_path()
            fill_grad(cr, wood, 0.22, 0.45, 0.3, -0.1)
            outline(cr, 0.04)
        rounded(cr, 0.12, 0.45, 0.76, 0.38, 0.04)
        fill_grad(cr, wood, 0.45, 0.83, 0.15, -0.35)
        outline(cr, 0.04)
        # planks and metal bands
        cr.new_path()
        cr.move_to(0.14, 0.64); cr.line_to(0.86, 0.64)
        cr.set_source_rgba(*shade(wood, -0.5), 0.7)
        cr.set_line_width(0.02)
        cr.stroke()
        for x in (0.2, 0.72):
            cr.rectangle(x, 0.3 if not opened else 0.45, 0.08, 0.53 if not opened else 0.38)
            fill_grad(cr, metal, 0.3, 0.83, 0.4, -0.2)
            outline(cr, 0.02)
        cr.rectangle(0.12, 0.43, 0.76, 0.05)
        fill_grad(cr, metal, 0.43, 0.48, 0.4, -0.2)
        outline(cr, 0.02)
        # the lock, or the league's mark on it
        rounded(cr, 0.41, 0.43, 0.18, 0.2, 0.04)
        fill_grad(cr, metal, 0.43, 0.63, 0.5, -0.2)
        outline(cr, 0.03)
        if mark:
            label(cr, mark, 0.5, 0.535, 0.14, CREAM)
        else:
            disc(cr, 0.5, 0.51, 0.03)
            cr.set_source_rgb(*INK)
            cr.fill()
    return draw


def chest_body(cr):
    """A chest without its lid, for the tabs that open the lid apart: the top quarter lies under it."""
    rounded(cr, 0.05, 0.08, 0.9, 0.88, 0.06)
    fill_grad(cr, WOOD, 0.08, 0.96, 0.15, -0.35)
    outline(cr, 0.05)
    cr.new_path()
    cr.move_to(0.07, 0.62); cr.line_to(0.93, 0.62)
    cr.set_source_rgba(*shade(WOOD, -0.5), 0.7)
    cr.set_line_width(0.025)
    cr.stroke()
    for x in (0.16, 0.76):
        cr.rectangle(x, 0.08, 0.08, 0.88)
        fill_grad(cr, GOLD, 0.08, 0.96, 0.4, -0.2)
        outline(cr, 0.02)
    rounded(cr, 0.41, 0.3, 0.18, 0.28, 0.04)
    fill_grad(cr, GOLD, 0.3, 0.58, 0.5, -0.2)
    outline(cr, 0.03)
    disc(cr, 0.5, 0.42, 0.035)
    cr.set_source_rgb(*INK)
    cr.fill()


def chest_lid(cr):
    rounded(cr, 0.02, 0.08, 0.96, 0.84, 0.3)
    fill_grad(cr, shade(WOOD, 0.15), 0.08, 0.92, 0.3, -0.2)
    outline(cr, 0.1)
    for x in (0.16, 0.76):
        cr.rectangle(x, 0.1, 0.08, 0.8)
        fill_grad(cr, GOLD, 0.1, 0.9, 0.4, -0.2)


def cup(metal, mark=None):
    def draw(cr):
        for side in (-1, 1):  # handles
            cr.new_path()
            cr.arc(0.5 + side * 0.3, 0.34, 0.11, 0, 2 * math.pi)
            cr.set_source_rgb(*INK)
            cr.set_line_width(0.09)
            cr.stroke_preserve()
            cr.set_source_rgb(*metal)
            cr.set_line_width(0.045)
            cr.stroke()
        cr.new_path()
        cr.move_to(0.22, 0.14)
        cr.line_to(0.78, 0.14)
        cr.curve_to(0.78, 0.5, 0.62, 0.58, 0.56, 0.6)
        cr.line_to(0.56, 0.72)
        cr.line_to(0.7, 0.82)
        cr.line_to(0.3, 0.82)
        cr.line_to(0.44, 0.72)
        cr.line_to(0.44, 0.6)
        cr.curve_to(0.38, 0.58, 0.22, 0.5, 0.22, 0.14)
        cr.close_path()
        fill_grad(cr, metal, 0.14, 0.82, 0.45, -0.3)
        outline(cr, 0.04)
        rounded(cr, 0.26, 0.8, 0.48, 0.1, 0.02)
        fill_grad(cr, WOOD, 0.8, 0.9)
        outline(cr, 0.03)
        if mark:
            label(cr, mark, 0.5, 0.34, 0.24)
        else:
            star_path(cr, 0.5, 0.35, 0.14, 0.06)
            cr.set_source_rgb(*CREAM)
            cr.fill_preserve()
            outline(cr, 0.02)
    return draw


def league(metal, mark):
    """A league's badge: a shield in its metal with the league's mark."""
    def draw(cr):
        cr.new_path()
        cr.move_to(0.5, 0.06)
        cr.curve_to(0.66, 0.14, 0.8, 0.14, 0.88, 0.14)
        cr.curve_to(0.88, 0.56, 0.74, 0.8, 0.5, 0.94)
        cr.curve_to(0.26, 0.8, 0.12, 0.56, 0.12, 0.14)
        cr.curve_to(0.2, 0.14, 0.34, 0.14, 0.5, 0.06)
        cr.close_path()
        fill_grad(cr, metal, 0.06, 0.94, 0.45, -0.35)
        outline(cr, 0.045)
        if mark.isdigit():
            for side in (-1, 1):  # a laurel for the top places
                for k in range(3):
                    cr.save()
                    cr.translate(0.5 + side * (0.22 - k * 0.01), 0.62 - k * 0.13)
                    cr.rotate(side * (0.5 + k * 0.15))
                    cr.scale(0.04, 0.08)
                    disc(cr, 0, 0, 1)
                    cr.restore()
                    cr.set_source_rgb(*shade(GREEN, 0.1))
                    cr.fill_preserve()
                    outline(cr, 0.012)
            label(cr, mark, 0.5, 0.47, 0.36)
        else:
            # one to four chevrons for the leagues below the top places
            for k in range(int(mark)  if mark.isdigit() else {"other": 0, "bronze": 1, "silver": 2, "gold": 3, "platinum": 4}[mark]):
                y = 0.66 - k * 0.13
                cr.new_path()
                cr.move_to(0.3, y + 0.05); cr.line_to(0.5, y - 0.05); cr.line_to(0.7, y + 0.05)
                cr.set_line_cap(cairo.LINE_CAP_ROUND)
                cr.set_line_join(cairo.LINE_JOIN_ROUND)
                cr.set_source_rgb(*INK)
                cr.set_line_width(0.1)
                cr.stroke_preserve()
                cr.set_source_rgb(*CREAM)
                cr.set_line_width(0.055)
                cr.stroke()
            if mark == "other":
                disc(cr, 0.5, 0.45, 0.1)
                cr.set_source_rgb(*CREAM)
                cr.fill_preserve()
                outline(cr, 0.03)
    return draw


def banner(metal):
    """A ribbon in the league's metal (wide), plain, as texts are written over it."""
    def draw(cr):
        for side in (-1, 1):  # the folded ends
            cr.new_path()
            x0 = 0.5 + side * 0.36
            cr.move_to(x0, 0.3); cr.line_to(0.5 + side * 0.5, 0.3); cr.line_to(0.5 + side * 0.44, 0.6)
            cr.line_to(0.5 + side * 0.5, 0.9); cr.line_to(x0, 0.9)
            cr.close_path()
            fill_grad(cr, shade(metal, -0.3), 0.3, 0.9, 0.1, -0.3)
            outline(cr, 0.03)
        rounded(cr, 0.1, 0.14, 0.8, 0.64, 0.08)
        fill_grad(cr, metal, 0.14, 0.78, 0.45, -0.25)
        outline(cr, 0.035)
        rounded(cr, 0.14, 0.22, 0.72, 0.48, 0.05)
        cr.set_source_rgba(*shade(metal, 0.6), 0.8)
        cr.set_line_width(0.015)
        cr.stroke()
        # no mark: the placement tab writes the rank and the league over the ribbon
    return draw


def i_horseshoe(cr):
    cr.new_path()
    cr.arc(0.5, 0.45, 0.3, math.pi * 0.92, math.pi * 2.08)
    cr.set_line_cap(cairo.LINE_CAP_BUTT)
    cr.set_source_rgb(*INK)
    cr.set_line_width(0.24)
    cr.stroke_preserve()
    cr.set_source_rgb(*GOLD)
    cr.set_line_width(0.16)
    cr.stroke()
    for side in (-1, 1):
        cr.rectangle(0.5 + side * 0.3 - 0.08, 0.5, 0.16, 0.36)
        fill_grad(cr, GOLD, 0.5, 0.86)
        outline(cr, 0.04)
    for a in (0.95, 1.2, 1.5, 1.8, 2.05):
        disc(cr, 0.5 + 0.3 * math.cos(a * math.pi), 0.45 + 0.3 * math.sin(a * math.pi), 0.025)
        cr.set_source_rgb(*INK)
        cr.fill()


def button(colour, glow):
    def draw(cr):
        rounded(cr, 0.04, 0.04, 0.92, 0.92, 0.22)
        fill_grad(cr, colour, 0.04, 0.96, 0.35 if glow else 0.15, -0.3)
        outline(cr, 0.05)
        if glow:
            rounded(cr, 0.12, 0.1, 0.76, 0.3, 0.12)
            cr.set_source_rgba(1, 1, 1, 0.35)
            cr.fill()
    return draw


def tab(active):
    """A tab button: the open one raised and bright with a light rim, the others low and dark."""
    def draw(cr):
        colour = GOLD_DEEP if active else rgb("5A3A20")
        top = 0.04 if active else 0.16
        cr.new_path()
        cr.move_to(0.03, 0.97)
        cr.line_to(0.03, top + 0.18)
        cr.curve_to(0.03, top, 0.05, top, 0.2, top)
        cr.line_to(0.8, top)
        cr.curve_to(0.95, top, 0.97, top, 0.97, top + 0.18)
        cr.line_to(0.97, 0.97)
        cr.close_path()
        fill_grad(cr, colour, top, 1, 0.4 if active else 0.05, -0.2)
        outline(cr, 0.04, CREAM if active else INK)
        if active:
            rounded(cr, 0.1, top + 0.08, 0.8, 0.22, 0.1)
            cr.set_source_rgba(1, 1, 1, 0.3)
            cr.fill()
    return draw


# ---- smileys ----
def smiley(kind):
    def eyes(cr, y=0.42, r=0.055, dx=0.16):
        for side in (-1, 1):
            disc(cr, 0.5 + side * dx, y, r)
            cr.set_source_rgb(*INK)
            cr.fill()

    def mouth(cr, y0, bend, width=0.2, fill=False):
        cr.new_path()
        cr.move_to(0.5 - width, y0)
        cr.curve_to(0.5 - width / 2, y0 + bend, 0.5 + width / 2, y0 + bend, 0.5 + width, y0)
        if fill:
            cr.close_path()
            cr.set_source_rgb(*rgb("7A2A1A"))
            cr.fill_preserve()
        cr.set_source_rgb(*INK)
        cr.set_line_width(0.05)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()

    def cheeks(cr, alpha=0.5):
        for side in (-1, 1):
            disc(cr, 0.5 + side * 0.27, 0.58, 0.07)
            cr.set_source_rgba(0.95, 0.35, 0.4, alpha)
            cr.fill()

    def tears(cr, long=False):
        for side in (-1, 1):
            cr.new_path()
            x = 0.5 + side * 0.18
            cr.move_to(x, 0.48)
            cr.curve_to(x - 0.06, 0.6, x - 0.04, 0.7 if long else 0.62, x, 0.7 if long else 0.62)
            cr.curve_to(x + 0.04, 0.7 if long else 0.62, x + 0.06, 0.6, x, 0.48)
            cr.set_source_rgb(*SKY)
            cr.fill_preserve()
            outline(cr, 0.015)

    def head(cr, colour=SUN):
        disc(cr, 0.5, 0.5, 0.44)
        fill_grad(cr, colour, 0.06, 0.94, 0.3, -0.15)
        outline(cr, 0.045)

    def draw(cr):
        if kind in ("(heart)",):
            heart_path(cr, 0.5, 0.52, 0.36)
            fill_grad(cr, RED, 0.15, 0.9)
            outline(cr, 0.045)
            return
        if kind == "(star)":
            i_star_fly(cr)
            return
        if kind == "(crown)":
            cr.new_path()
            for x, y in ((0.12, 0.78), (0.12, 0.3), (0.32, 0.5), (0.5, 0.2), (0.68, 0.5), (0.88, 0.3), (0.88, 0.78)):
                cr.line_to(x, y)
            cr.close_path()
            fill_grad(cr, GOLD, 0.2, 0.78)
            outline(cr, 0.045)
            for x in (0.3, 0.5, 0.7):
                disc(cr, x, 0.66, 0.05)
                cr.set_source_rgb(*RUBY)
                cr.fill()
            return
        if kind == "(bingo)":
            disc(cr, 0.5, 0.5, 0.44)
            fill_grad(cr, RED, 0.06, 0.94)
            outline(cr, 0.045)
            disc(cr, 0.5, 0.5, 0.26)
            cr.set_source_rgb(*CREAM)
            cr.fill()
            label(cr, "B", 0.5, 0.5, 0.32, RED, INK)
            gloss(cr, 0.5, 0.5, 0.44)
            return
        if kind == "(message)":
            rounded(cr, 0.08, 0.14, 0.84, 0.56, 0.14)
            cr.move_to(0.3, 0.68); cr.line_to(0.22, 0.9); cr.line_to(0.48, 0.7)
            fill_grad(cr, WHITE, 0.14, 0.9, 0, -0.1)
            outline(cr, 0.045)
            for x in (0.32, 0.5, 0.68):
                disc(cr, x, 0.42, 0.05)
                cr.set_source_rgb(*BLUE)
                cr.fill()
            return
        if kind == "(eyes)":
            for cx in (0.3, 0.7):
                cr.save(); cr.translate(cx, 0.5); cr.scale(0.18, 0.3); disc(cr, 0, 0, 1); cr.restore()
                cr.set_source_rgb(*WHITE)
                cr.fill_preserve()
                outline(cr, 0.04)
                disc(cr, cx + 0.05, 0.5, 0.08)
                cr.set_source_rgb(*INK)
                cr.fill()
            return
        if kind in ("+1", "(bravo)"):
            # a fist with the thumb up; two hands meeting for applause
            hands = ((0.5, 0.66, 0, 1.4),) if kind == "+1" else ((0.36, 0.55, -0.35, 1), (0.64, 0.55, 0.35, 1))
            for cx, cy, tilt, size in hands:
                cr.save()
                cr.translate(cx, cy)
                cr.rotate(tilt)
                cr.scale(size, size)
                rounded(cr, -0.2, -0.12, 0.4, 0.36, 0.1)
                fill_grad(cr, SUN, -0.12, 0.24)
                outline(cr, 0.04)
                rounded(cr, -0.08, -0.42, 0.16, 0.34, 0.08)
                fill_grad(cr, SUN, -0.42, -0.08)
                outline(cr, 0.04)
                cr.restore()
            if kind == "(bravo)":
                for a in (-0.6, 0, 0.6):
                    cr.new_path()
                    cr.move_to(0.5 + 0.3 * math.sin(a), 0.2 - 0.1 * math.cos(a))
                    cr.line_to(0.5 + 0.4 * math.sin(a), 0.1 - 0.08 * math.cos(a))
                    cr.set_source_rgb(*ORANGE)
                    cr.set_line_width(0.04)
                    cr.stroke()
            return
        if kind == "(dance)":
            cr.new_path()
            cr.move_to(0.4, 0.72); cr.line_to(0.4, 0.2); cr.line_to(0.8, 0.12); cr.line_to(0.8, 0.62)
            cr.set_source_rgb(*INK)
            cr.set_line_width(0.06)
            cr.stroke()
            for cx, cy in ((0.3, 0.74), (0.7, 0.64)):
                cr.save(); cr.translate(cx, cy); cr.scale(0.12, 0.09); disc(cr, 0, 0, 1); cr.restore()
                cr.set_source_rgb(*PURPLE)
                cr.fill_preserve()
                outline(cr, 0.03)
            cr.rectangle(0.4, 0.18, 0.4, 0.08)
            cr.set_source_rgb(*INK)
            cr.fill()
            return
        head(cr, {"(mad)": rgb("F07A4A"), "(smiling_imp)": PURPLE}.get(kind, SUN))
        if kind == ":)":
            eyes(cr); mouth(cr, 0.6, 0.14)
        elif kind == "XD":
            for side in (-1, 1):
                cr.new_path()
                cr.move_to(0.5 + side * 0.1, 0.34); cr.line_to(0.5 + side * 0.22, 0.41); cr.line_to(0.5 + side * 0.1, 0.48)
                cr.set_source_rgb(*INK); cr.set_line_width(0.05); cr.stroke()
            mouth(cr, 0.56, 0.24, 0.22, fill=True)
        elif kind == "(rofl)":
            cr.save(); cr.translate(0.5, 0.5); cr.rotate(-0.5); cr.translate(-0.5, -0.5)
            for side in (-1, 1):
                cr.new_path()
                cr.move_to(0.5 + side * 0.1, 0.36); cr.line_to(0.5 + side * 0.22, 0.42); cr.line_to(0.5 + side * 0.1, 0.48)
                cr.set_source_rgb(*INK); cr.set_line_width(0.05); cr.stroke()
            mouth(cr, 0.56, 0.22, 0.22, fill=True)
            cr.restore()
            tears(cr)
        elif kind == ":(":
            eyes(cr); mouth(cr, 0.7, -0.14)
        elif kind == "(heart_eyes)":
            for side in (-1, 1):
                heart_path(cr, 0.5 + side * 0.16, 0.42, 0.09)
                cr.set_source_rgb(*RED); cr.fill()
            mouth(cr, 0.6, 0.16)
        elif kind == ":p":
            eyes(cr); mouth(cr, 0.6, 0.06)
            cr.save(); cr.translate(0.56, 0.68); cr.scale(0.09, 0.11); disc(cr, 0, 0, 1); cr.restore()
            cr.set_source_rgb(*rgb("F07080")); cr.fill_preserve(); outline(cr, 0.03)
        elif kind == ";)":
            disc(cr, 0.34, 0.42, 0.055); cr.set_source_rgb(*INK); cr.fill()
            cr.new_path(); cr.move_to(0.58, 0.43); cr.line_to(0.74, 0.43)
            cr.set_source_rgb(*INK); cr.set_line_width(0.05); cr.stroke()
            mouth(cr, 0.6, 0.14)
        elif kind == "(sob)":
            eyes(cr, r=0.045); mouth(cr, 0.74, -0.16); tears(cr, long=True)
        elif kind == "(blush)":
            for side in (-1, 1):
                cr.new_path()
                cr.arc(0.5 + side * 0.16, 0.44, 0.06, math.pi, 2 * math.pi)
                cr.set_source_rgb(*INK); cr.set_line_width(0.045); cr.stroke()
            cheeks(cr, 0.6); mouth(cr, 0.6, 0.12)
        elif kind == "(sunglases)":
            for side in (-1, 1):
                rounded(cr, 0.5 + side * 0.17 - 0.14, 0.34, 0.28, 0.16, 0.06)
                cr.set_source_rgb(*INK); cr.fill()
            cr.rectangle(0.2, 0.36, 0.6, 0.03); cr.fill()
            mouth(cr, 0.62, 0.12)
        elif kind == "(flushed)":
            for side in (-1, 1):
                disc(cr, 0.5 + side * 0.16, 0.42, 0.09); cr.set_source_rgb(*WHITE); cr.fill_preserve(); outline(cr, 0.03)
                disc(cr, 0.5 + side * 0.16, 0.42, 0.04); cr.set_source_rgb(*INK); cr.fill()
            cheeks(cr, 0.7)
            disc(cr, 0.5, 0.68, 0.05); cr.set_source_rgb(*INK); cr.fill()
        elif kind == "(mad)":
            for side in (-1, 1):
                cr.new_path(); cr.move_to(0.5 + side * 0.06, 0.36); cr.line_to(0.5 + side * 0.26, 0.28)
                cr.set_source_rgb(*INK); cr.set_line_width(0.05); cr.stroke()
            eyes(cr, y=0.45); mouth(cr, 0.72, -0.12)
        elif kind == "(triumph)":
            eyes(cr, y=0.44); mouth(cr, 0.66, -0.04, 0.14)
            for side in (-1, 1):
                for k in range(3):
                    disc(cr, 0.5 + side * (0.3 + 0.06 * k), 0.72 + 0.04 * k, 0.05 - 0.01 * k)
                    cr.set_source_rgba(1, 1, 1, 0.9); cr.fill_preserve(); outline(cr, 0.015)
        elif kind == "(smiling_imp)":
            for side in (-1, 1):
                cr.new_path(); cr.move_to(0.5 + side * 0.18, 0.12); cr.line_to(0.5 + side * 0.36, 0.02)
                cr.line_to(0.5 + side * 0.34, 0.24); cr.close_path()
                cr.set_source_rgb(*shade(PURPLE, -0.2)); cr.fill_preserve(); outline(cr, 0.03)
                cr.new_path(); cr.move_to(0.5 + side * 0.06, 0.36); cr.line_to(0.5 + side * 0.24, 0.3)
                cr.set_source_rgb(*INK); cr.set_line_width(0.045); cr.stroke()
            eyes(cr, y=0.44); mouth(cr, 0.6, 0.14)
    return draw


# ---- the sheet: (names, width, height, drawing) ----
BOOSTERS = {  # reward code -> its picture; every name a reward goes by points at it
    "tickets": i_tickets, "single_daub": i_single_daub, "double_daub": i_double_daub,
    "double_xp": i_double_xp, "double_payout": i_double_payout, "gift_box": i_gift_box,
    "instant_win": i_instant_win,
}
ALIASES = {
    "tickets": ["Reward_tickets", "ticket_win", "ticket"],
    "single_daub": ["Reward_single_daub", "single_daub", "BoosterSingleDaub", "DaubFly"],
    "double_daub": ["Reward_double_daub", "double_daub", "BoosterDoubleDaub"],
    "double_xp": ["Reward_double_xp", "double_xp", "DoubleXpFly"],
    "double_payout": ["Reward_double_payout", "double_payout", "DoublePayoutFly"],
    "gift_box": ["Reward_gift_box", "gift_box", "GiftBoxFly"],
    "instant_win": ["Reward_instant_win", "instant_win", "BoosterInstantWin", "InstantFly"],
}
SMILES = [":)", "XD", "(rofl)", ":(", "(heart_eyes)", ":p", ";)", "(sob)", "(blush)", "(sunglases)",
          "(flushed)", "(mad)", "(triumph)", "(smiling_imp)", "(bravo)", "+1", "(message)", "(star)",
          "(dance)", "(heart)", "(eyes)", "(crown)", "(bingo)"]
PLACE_MARK = {"place1": "1", "place2": "2", "place3": "3", "place4": "4", "place5": "5"}


def sheet():
    entries = [
        (["Splash"], 160, 90, p_splash),
        (["Circle"], 64, 64, p_circle),
        (["Round"], 160, 160, p_round),
        (["Ring"], 64, 64, p_ring),
        (["Glow"], 64, 64, p_glow),
        (["Star"], 64, 64, p_star),
        (["StarEmpty"], 64, 64, p_star_empty),
        (["Spinner"], 64, 64, p_spinner),
        (["HintTailUp"], 48, 16, p_tail(True)),
        (["HintTailDown"], 48, 16, p_tail(False)),
        (["ruby", "RubyFly"], 64, 64, i_ruby),
        (["StarFly"], 64, 64, i_star_fly),
        (["booster"], 64, 64, i_booster),
        (["Card"], 60, 76, i_card),
        (["Horseshoe"], 64, 64, i_horseshoe),
        (["Chest", "chest"], 96, 80, chest(WOOD, GOLD)),
        (["chestOpen"], 96, 80, chest(WOOD, GOLD, opened=True)),
        (["ChestBody"], 96, 64, chest_body),
        (["ChestLid"], 104, 16, chest_lid),
        (["ArrowActive"], 48, 72, button(GOLD_DEEP, True)),
        (["ArrowInactive"], 48, 72, button(GREY, False)),
        (["ButtonInactive"], 96, 40, button(GREY, False)),
        (["ShopTabActive"], 192, 40, tab(True)),
        (["ShopTabInactive"], 192, 40, tab(False)),
    ]
    for code, draw in BOOSTERS.items():
        entries.append((ALIASES[code], 64, 64, draw))
    for n in range(1, 7):
        entries.append((["ShopTickets/%d" % n], 96, 72, i_ticket_pile(n)))
    for code in ("other", "bronze", "silver", "gold", "platinum", "place3", "place2", "place1"):
        metal, mark = LEAGUES[code], PLACE_MARK.get(code)
        wood = rgb("7A2E2A") if mark else (rgb("6E6E6E") if code == "other" else WOOD)
        entries.append((["Chest_" + code, "chest_" + code], 96, 80, chest(wood, metal, mark=mark)))
        entries.append((["chest_open_" + code], 96, 80, chest(wood, metal, opened=True, mark=mark)))
        entries.append((["Banner_" + code], 128, 48, banner(metal)))
        entries.append((["League_" + code], 64, 64, league(metal, mark or code)))
    for code in ("bronze", "silver", "gold", "platinum", "place5", "place4", "place3", "place2", "place1"):
        entries.append((["cup_" + code], 64, 64, cup(LEAGUES[code], PLACE_MARK.get(code))))
    for code in SMILES:
        entries.append((["Smiles/" + code], 48, 48, smiley(code)))
    return entries


def pack(entries, width=1024, gap=2):
    """Shelves, tallest first: returns the sheet's height and each entry's place."""
    order = sorted(range(len(entries)), key=lambda i: (-entries[i][2], -entries[i][1]))
    x = y = shelf = 0
    places = [None] * len(entries)
    for i in order:
        _, w, h, _ = entries[i]
        if x + w > width:
            x, y, shelf = 0, y + shelf + gap, 0
        places[i] = (x, y)
        x += w + gap
        shelf = max(shelf, h)
    return y + shelf, places


def main():
    entries = sheet()
    height, places = pack(entries)
    width = max(x + e[1] for e, (x, _) in zip(entries, places))
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    sprites = []
    for (names, w, h, draw), (x, y) in zip(entries, places):
        for name in names:
            sprites.append({"name": name, "rect": [x, y, w, h]})
        if getattr(draw, "pixels", False):  # grey, opaque, one value a pixel
            surface.flush()
            data, stride = surface.get_data(), surface.get_stride()
            for py in range(h):
                for px in range(w):
                    grey = draw(px, py, w, h)
                    at = (y + py) * stride + (x + px) * 4
                    data[at:at + 4] = bytes((grey, grey, grey, 255))
            surface.mark_dirty()
            continue
        cr = cairo.Context(surface)
        cr.rectangle(x, y, w, h)
        cr.clip()
        cr.translate(x, y)
        cr.scale(w, h)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        draw(cr)
    png = io.BytesIO()
    surface.write_to_png(png)
    sprites.sort(key=lambda s: s["name"])
    bundle = {"bundle": 1, "kind": "sprites", "image": base64.b64encode(png.getvalue()).decode(),
              "sprites": sprites}
    with open(os.path.join(HERE, "Packaged.json"), "w") as out:
        json.dump(bundle, out, separators=(",", ":"))
    print("%d sprites, %d pictures, sheet %dx%d, %d PNG bytes" %
          (len(sprites), len(entries), width, height, len(png.getvalue())))


if __name__ == "__main__":
    main()
