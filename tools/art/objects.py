#!/usr/bin/env python3
"""Generates the art of keys, doors, portals and the screen transition.

    python3 tools/art/objects.py [assets-folder]

Writes
    assets/Sprites/Objects/Key.svg, ColorKey_{Red,Green,Blue}[_Empty].svg, KeyWeb.svg
    assets/Sprites/Objects/Door/World{n}/Door_Closed.svg, Door_Open.svg   one look per world
    assets/Sprites/Objects/Door/Symbol_{Heart,Clock,Coin}.svg, Cancel.svg, Arrow_{Idle,Exit}.svg
    assets/Sprites/Objects/Portal_{Red,Blue}.svg, Digits/{0..9}.svg, LightLayer.svg
    assets/Sprites/UI/WipeEdgeLeft.svg, WipeEdgeRight.svg, WipeEmblem.svg

Art direction as the tiles: flat rounded shapes, a dark outline of 1/16 unit, the world's palette
for its doors. Colour keys also carry a symbol per colour (heart, leaf, drop). 64 SVG units are
one world unit.
"""
import math
import os
import sys

U = 64
LINE = U / 16
OUTLINE = "#2A2230"

# World palettes (backdrop, ground top, ground fill, accent, light), as the tile art uses them.
WORLDS = [
    ("#A8DDF0", "#7CC95A", "#A0704A", "#F4C542", "#FFF6D8"),
    ("#8FD8E8", "#F2D98B", "#D9A866", "#FF8A65", "#FFF3E0"),
    ("#6FA58A", "#4E9A4A", "#6B4A35", "#E05A4F", "#E8F5D0"),
    ("#F6C987", "#E8A95B", "#B8743F", "#4FA36B", "#FFE8C0"),
    ("#BFE3F5", "#F4FBFF", "#8FBBD9", "#5B8FD9", "#E6F4FF"),
    ("#5A2E3A", "#9A7E72", "#5E4B50", "#FF7A2E", "#FFB38A"),
    ("#8A95A3", "#C0C8D0", "#6C7682", "#F2B233", "#E8ECF0"),
    ("#CDB8F0", "#FFFFFF", "#E3D8F7", "#FF9CC2", "#FFF0FA"),
    ("#3B3560", "#7D8C5A", "#6A5A70", "#F28C28", "#B8A8F0"),
    ("#1E2145", "#9AA0B8", "#5A5F7A", "#5FE0C8", "#C8D0FF"),
]

KEY_COLOURS = {"Red": ("#E5484D", "heart"), "Green": ("#3FAE5A", "leaf"), "Blue": ("#3A86DB", "drop")}
GOLD = "#F6C644"


def shade(hex_color, factor):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return "#%02X%02X%02X" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s</svg>\n'
            % (width, height, width, height, body))


def outline(width=LINE, color=OUTLINE):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (color, width)


def heart(cx, cy, s, fill, extra=""):
    return ('<path d="M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" fill="%s" %s/>\n'
            % (cx, cy + s * 0.9, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35,
               cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9, fill, extra))


def leaf(cx, cy, s, fill, extra=""):
    return ('<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n'
            '<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round" fill="none"/>\n'
            % (cx - s, cy + s, cx - s, cy - s, cx + s, cy - s, cx + s, cy + s, cx - s, cy + s, fill, extra,
               cx - s * 0.7, cy + s * 0.7, cx + s * 0.45, cy - s * 0.45, shade(fill, 0.8) if fill.startswith("#") else OUTLINE, s * 0.18))


def drop(cx, cy, s, fill, extra=""):
    return ('<path d="M %g %g Q %g %g %g %g A %g %g 0 1 1 %g %g Q %g %g %g %g Z" fill="%s" %s/>\n'
            % (cx, cy - s * 1.2, cx + s * 0.2, cy - s * 0.6, cx + s * 0.75, cy + s * 0.05, s * 0.78, s * 0.78,
               cx - s * 0.75, cy + s * 0.05, cx - s * 0.2, cy - s * 0.6, cx, cy - s * 1.2, fill, extra))


SYMBOLS = {"heart": heart, "leaf": leaf, "drop": drop}


def key_shape(body, shine, symbol=None, empty=False):
    """A key lying flat: round bow on the left, shaft and two teeth to the right."""
    bow_cx, bow_cy, bow_r = 22, 22, 15
    if empty:
        line = 'stroke="%s" stroke-width="%g" stroke-opacity="0.8" stroke-linejoin="round" fill="#FFFFFF" fill-opacity="0.35"' % (body, LINE * 0.75)
    else:
        line = 'fill="%s" %s' % (body, outline())
    parts = []
    # shaft and teeth, drawn in the key's own frame (bow on the left, pointing right)
    parts.append('<path d="M 30 27 L 58 27 Q 61 27 61 30 L 61 34 Q 61 37 58 37 L 56 37 L 56 45 Q 56 47 54 47 L 50 47 Q 48 47 48 45 L 48 37 L 44 37 L 44 42 Q 44 44 42 44 L 39 44 Q 37 44 37 42 L 37 37 L 30 37 Z" %s/>\n' % line)
    parts.append('<circle cx="%g" cy="32" r="%g" %s/>\n' % (18, bow_r, line))
    if not empty:
        parts.append('<circle cx="18" cy="32" r="6.5" fill="%s" %s/>\n' % (shade(body, 0.7), outline(LINE * 0.75)))
        parts.append('<path d="M 9 26 Q 12 20 18 19" stroke="%s" stroke-width="3.5" fill="none" stroke-linecap="round"/>\n' % shine)
        parts.append('<path d="M 34 30 L 54 30" stroke="%s" stroke-width="3" fill="none" stroke-linecap="round"/>\n' % shine)
    if symbol:
        # the symbol sits on the bow
        cx, cy = 18, 32
        if empty:
            parts.append(SYMBOLS[symbol](cx, cy, 7.5, "none", 'stroke="%s" stroke-width="2.5"' % body))
        else:
            parts.append('<circle cx="%g" cy="%g" r="10.5" fill="#FFFFFF" %s/>\n' % (cx, cy, outline(LINE * 0.6)))
            parts.append(SYMBOLS[symbol](cx, cy, 6.5, body, outline(1.5)))
    del bow_cx, bow_cy
    return "".join(parts)


def door(world, opened):
    _, top, fill, accent, light = WORLDS[world - 1]
    w, h = 96, 128
    frame = shade(fill, 0.75)
    leaf_col = shade(accent, 0.92)
    b = []
    # stone arch frame
    b.append('<path d="M 8 126 L 8 44 Q 8 6 48 6 Q 88 6 88 44 L 88 126 Z" fill="%s" %s/>\n' % (frame, outline()))
    # stones on the arch
    for ang in range(200, 341, 35):
        a = math.radians(ang)
        x1, y1 = 48 + 34 * math.cos(a), 44 + 34 * math.sin(a)
        x2, y2 = 48 + 40 * math.cos(a), 44 + 40 * math.sin(a)
        b.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n' % (x1, y1, x2, y2, shade(frame, 0.75)))
    if not opened:
        b.append('<path d="M 18 124 L 18 48 Q 18 18 48 18 Q 78 18 78 48 L 78 124 Z" fill="%s" %s/>\n' % (leaf_col, outline()))
        for x in (33, 48, 63):
            b.append('<path d="M %g 30 L %g 120" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n' % (x, x, shade(leaf_col, 0.8)))
        b.append('<rect x="24" y="52" width="48" height="6" rx="3" fill="%s"/>\n' % shade(leaf_col, 0.72))
        b.append('<rect x="24" y="96" width="48" height="6" rx="3" fill="%s"/>\n' % shade(leaf_col, 0.72))
        # keyhole plate
        b.append('<rect x="56" y="66" width="16" height="26" rx="6" fill="%s" %s/>\n' % (GOLD, outline(LINE * 0.75)))
        b.append('<circle cx="64" cy="75" r="3.2" fill="%s"/><path d="M 64 76 L 64 85" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (OUTLINE, OUTLINE))
        b.append('<path d="M 26 40 Q 30 26 44 23" stroke="%s" stroke-width="3" fill="none" stroke-linecap="round"/>\n' % shade(leaf_col, 1.35))
    else:
        b.append('<defs><linearGradient id="glow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                 '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n' % (shade(light, 0.95), shade(accent, 1.3)))
        b.append('<path d="M 18 124 L 18 48 Q 18 18 48 18 Q 78 18 78 48 L 78 124 Z" fill="url(#glow)" %s/>\n' % outline())
        # the leaf swung open towards the viewer on the left hinge
        b.append('<path d="M 18 124 L 18 46 Q 18 26 30 22 L 30 120 Z" fill="%s" %s/>\n' % (shade(leaf_col, 0.8), outline()))
        for i, (x, y, r) in enumerate(((40, 60, 3), (56, 44, 2.2), (60, 80, 2.6), (44, 96, 2))):
            b.append('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" opacity="0.85"/>\n' % (x, y, r))
    # ground step
    b.append('<rect x="2" y="118" width="92" height="8" rx="4" fill="%s" %s/>\n' % (shade(top, 0.85), outline()))
    return svg(w, h, "".join(b))


def symbol_heart():
    return svg(U, U, heart(32, 34, 17, "#FF5C7A", outline()) +
               '<path d="M 20 24 Q 22 18 28 18" stroke="#FFC2CF" stroke-width="4" fill="none" stroke-linecap="round"/>\n')


def symbol_clock():
    b = '<circle cx="32" cy="34" r="24" fill="#FFFFFF" %s/>\n' % outline()
    b += '<rect x="26" y="3" width="12" height="8" rx="3" fill="#7FD3F5" %s/>\n' % outline(LINE * 0.75)
    for i in range(12):
        a = math.radians(i * 30)
        b += '<circle cx="%g" cy="%g" r="1.8" fill="%s"/>\n' % (32 + 18 * math.cos(a), 34 + 18 * math.sin(a), OUTLINE)
    b += '<path d="M 32 34 L 32 20 M 32 34 L 42 40" stroke="%s" stroke-width="4" stroke-linecap="round" fill="none"/>\n' % OUTLINE
    b += '<circle cx="32" cy="34" r="3" fill="#FF7A2E"/>\n'
    return svg(U, U, b)


def star_path(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(-90 + i * 180 / n)
        pts.append("%g %g" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join(pts) + " Z"


def symbol_coin():
    b = '<circle cx="32" cy="32" r="25" fill="%s" %s/>\n' % (GOLD, outline())
    b += '<circle cx="32" cy="32" r="18" fill="none" stroke="%s" stroke-width="3"/>\n' % shade(GOLD, 0.78)
    b += '<path d="%s" fill="#FFF3B0" %s/>\n' % (star_path(32, 33, 11, 5), outline(2))
    return svg(U, U, b)


def cancel():
    b = '<circle cx="32" cy="32" r="26" fill="#E5484D" %s/>\n' % outline()
    b += '<path d="M 21 21 L 43 43 M 43 21 L 21 43" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>\n'
    return svg(U, U, b)


def arrow(exit_look):
    if exit_look:
        b = '<circle cx="32" cy="30" r="27" fill="#B8F5A8" opacity="0.55"/>\n'
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            b += '<path d="M %g %g L %g %g" stroke="#FFF6B0" stroke-width="4" stroke-linecap="round"/>\n' % (
                32 + 22 * math.cos(a), 30 + 22 * math.sin(a), 32 + 30 * math.cos(a), 30 + 30 * math.sin(a))
        col = "#5BD35B"
    else:
        b = ""
        col = "#FFD54A"
    b += '<path d="M 22 8 L 42 8 L 42 30 L 54 30 L 32 56 L 10 30 L 22 30 Z" fill="%s" %s/>\n' % (col, outline())
    b += '<path d="M 27 13 L 27 30" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>\n' % shade(col, 1.45)
    return svg(U, U, b)


def portal(col):
    b = '<ellipse cx="32" cy="32" rx="28" ry="28" fill="%s" %s/>\n' % (shade(col, 0.55), outline())
    for i, r in enumerate((22, 15, 8)):
        b += '<circle cx="32" cy="32" r="%g" fill="%s"/>\n' % (r, shade(col, 0.75 + i * 0.35))
    # swirl arms, so the rotation reads
    for i in range(3):
        a = i * 120
        b += ('<path d="M 32 32 Q %g %g %g %g" stroke="#FFFFFF" stroke-width="3.5" fill="none" stroke-linecap="round" opacity="0.8" transform="rotate(%g 32 32)"/>\n'
              % (44, 24, 52, 36, a))
    b += '<circle cx="32" cy="32" r="4" fill="#FFFFFF"/>\n'
    return svg(U, U, b)


def web():
    b = ""
    cx = cy = 32
    spokes = 8
    for i in range(spokes):
        a = math.radians(i * 360 / spokes + 11)
        b += '<path d="M %g %g L %g %g" stroke="#F4F4FA" stroke-width="2.4" stroke-linecap="round" fill="none"/>\n' % (cx, cy, cx + 30 * math.cos(a), cy + 30 * math.sin(a))
    for r in (8, 15, 22, 29):
        pts = []
        for i in range(spokes + 1):
            a = math.radians(i * 360 / spokes + 11)
            pts.append("%g %g" % (cx + r * math.cos(a), cy + r * math.sin(a)))
        b += '<path d="M %s" stroke="#F4F4FA" stroke-width="2" fill="none" opacity="0.9"/>\n' % " L ".join(pts)
    return svg(U, U, '<g stroke-opacity="1"><circle cx="32" cy="32" r="30" fill="#FFFFFF" opacity="0.12"/>\n' + b + '</g>\n')


# Digits as strokes in a 40 x 64 box: a dark outline stroke under a white one.
DIGITS = {
    "0": "M 20 8 Q 6 8 6 32 Q 6 56 20 56 Q 34 56 34 32 Q 34 8 20 8 Z",
    "1": "M 12 16 L 22 8 L 22 56",
    "2": "M 8 18 Q 10 8 20 8 Q 32 8 32 20 Q 32 30 8 56 L 33 56",
    "3": "M 8 14 Q 12 8 20 8 Q 32 8 32 19 Q 32 30 18 31 Q 33 32 33 44 Q 33 56 20 56 Q 11 56 7 49",
    "4": "M 26 56 L 26 8 L 6 40 L 35 40",
    "5": "M 31 8 L 10 8 L 8 29 Q 13 25 20 25 Q 33 25 33 40 Q 33 56 19 56 Q 10 56 7 50",
    "6": "M 30 12 Q 26 8 20 8 Q 7 8 7 34 Q 7 56 20 56 Q 33 56 33 42 Q 33 29 21 29 Q 11 29 7 38",
    "7": "M 7 8 L 33 8 L 16 56",
    "8": "M 20 31 Q 8 30 8 19 Q 8 8 20 8 Q 32 8 32 19 Q 32 30 20 31 Q 7 32 7 44 Q 7 56 20 56 Q 33 56 33 44 Q 33 32 20 31 Z",
    "9": "M 32 26 Q 28 35 19 35 Q 7 35 7 21 Q 7 8 20 8 Q 33 8 33 28 Q 33 56 19 56 Q 13 56 10 52",
}


def digit(d):
    p = DIGITS[d]
    b = '<path d="%s" stroke="%s" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n' % (p, OUTLINE)
    b += '<path d="%s" stroke="#FFF6C8" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n' % p
    return svg(40, 64, b)


PANEL = "#332A4D"


def wipe_edge(right):
    w, h, step = 120, 1920, 160
    r = step / 2
    if right:
        d = "M 0 0 L 0 %g " % h
        d2 = ""
        for i in range(int(h / step)):
            y0 = h - i * step
            d += "A %g %g 0 0 0 0 %g " % (r, r, y0 - step)
        d += "Z"
        body = '<path d="%s" fill="%s"/>\n' % (d, PANEL)
        for i in range(int(h / step)):
            body += '<circle cx="%g" cy="%g" r="10" fill="#F4C542" opacity="0.9"/>\n' % (r * 0.55, i * step + r)
        del d2
    else:
        d = "M %g 0 L %g %g " % (w, w, h)
        for i in range(int(h / step)):
            y0 = h - i * step
            d += "A %g %g 0 0 1 %g %g " % (r, r, w, y0 - step)
        d += "Z"
        body = '<path d="%s" fill="%s"/>\n' % (d, PANEL)
        for i in range(int(h / step)):
            body += '<circle cx="%g" cy="%g" r="10" fill="#F4C542" opacity="0.9"/>\n' % (w - r * 0.55, i * step + r)
    return svg(w, h, body)


def wipe_emblem():
    b = '<circle cx="210" cy="210" r="180" fill="#FFFFFF" opacity="0.16"/>\n'
    b += '<circle cx="210" cy="210" r="150" fill="#FFFFFF" opacity="0.22" stroke="#FFFFFF" stroke-width="10" stroke-opacity="0.6"/>\n'
    # a round hamster face
    b += '<circle cx="140" cy="130" r="34" fill="#F2B98B" %s/>\n' % outline(10)
    b += '<circle cx="280" cy="130" r="34" fill="#F2B98B" %s/>\n' % outline(10)
    b += '<circle cx="140" cy="130" r="16" fill="#F78FA7"/><circle cx="280" cy="130" r="16" fill="#F78FA7"/>\n'
    b += '<ellipse cx="210" cy="225" rx="118" ry="104" fill="#F2B98B" %s/>\n' % outline(10)
    b += '<ellipse cx="210" cy="262" rx="70" ry="52" fill="#FFF1E0"/>\n'
    b += '<circle cx="168" cy="210" r="17" fill="%s"/><circle cx="252" cy="210" r="17" fill="%s"/>\n' % (OUTLINE, OUTLINE)
    b += '<circle cx="174" cy="203" r="6" fill="#FFFFFF"/><circle cx="258" cy="203" r="6" fill="#FFFFFF"/>\n'
    b += '<ellipse cx="210" cy="240" rx="11" ry="8" fill="#E9707F"/>\n'
    b += '<path d="M 210 248 Q 200 266 188 260 M 210 248 Q 220 266 232 260" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>\n' % OUTLINE
    b += '<circle cx="142" cy="250" r="16" fill="#F78FA7" opacity="0.6"/><circle cx="278" cy="250" r="16" fill="#F78FA7" opacity="0.6"/>\n'
    b += '<path d="M 110 110 Q 150 60 210 60" stroke="#FFFFFF" stroke-width="16" fill="none" stroke-linecap="round" opacity="0.7"/>\n'
    return svg(420, 420, b)


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    objects = "Sprites/Objects/"
    write(assets, objects + "Key.svg", svg(U, U, key_shape(GOLD, "#FFF3B0")))
    for name, (col, sym) in KEY_COLOURS.items():
        write(assets, objects + "ColorKey_%s.svg" % name, svg(U, U, key_shape(col, shade(col, 1.5), sym)))
        write(assets, objects + "ColorKey_%s_Empty.svg" % name, svg(U, U, key_shape(col, col, sym, empty=True)))
    write(assets, objects + "KeyWeb.svg", web())
    for world in range(1, 11):
        write(assets, objects + "Door/World%d/Door_Closed.svg" % world, door(world, False))
        write(assets, objects + "Door/World%d/Door_Open.svg" % world, door(world, True))
    write(assets, objects + "Door/Symbol_Heart.svg", symbol_heart())
    write(assets, objects + "Door/Symbol_Clock.svg", symbol_clock())
    write(assets, objects + "Door/Symbol_Coin.svg", symbol_coin())
    write(assets, objects + "Door/Cancel.svg", cancel())
    write(assets, objects + "Door/Arrow_Idle.svg", arrow(False))
    write(assets, objects + "Door/Arrow_Exit.svg", arrow(True))
    write(assets, objects + "Portal_Red.svg", portal("#FF5A6E"))
    write(assets, objects + "Portal_Blue.svg", portal("#4FA3FF"))
    for d in DIGITS:
        write(assets, objects + "Digits/%s.svg" % d, digit(d))
    write(assets, objects + "LightLayer.svg", svg(8, 8, '<rect width="8" height="8" fill="#FFFFFF"/>\n'))
    write(assets, "Sprites/UI/WipeEdgeRight.svg", wipe_edge(True))
    write(assets, "Sprites/UI/WipeEdgeLeft.svg", wipe_edge(False))
    write(assets, "Sprites/UI/WipeEmblem.svg", wipe_emblem())


if __name__ == "__main__":
    main()
