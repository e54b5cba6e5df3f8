#!/usr/bin/env python3
"""Generates the tile art of the ten worlds, their backdrops and the tile catalogue.

    python3 tools/art/tiles.py [assets-folder]

Writes
    assets/Sprites/Tiles/World{n}/*.svg      ground (16 edge variants), one-way floor, block,
                                             background and foreground decorations
    assets/Sprites/Backgrounds/World{n}.svg  the world's backdrop, 18 x 32 units
    assets/MapLibrary/MapLibrary_Tile.json   one palette per world

Art direction: flat shapes, rounded, a dark outline of 1/16 unit, five colours per world
(backdrop, two ground tones, accent, light tint). One unit is 64 SVG units here.
"""
import json
import math
import os
import sys

U = 64            # SVG units per world unit
LINE = U / 16     # outline width
OUTLINE = "#2A2230"

# name, backdrop, ground top, ground fill, accent, light tint, decorations (back A, B, C, front A, B)
WORLDS = [
    ("Meadow",  "#A8DDF0", "#7CC95A", "#A0704A", "#F4C542", "#FFF6D8", ("flower", "bush", "tallgrass", "tuft", "daisy")),
    ("Beach",   "#8FD8E8", "#F2D98B", "#D9A866", "#FF8A65", "#FFF3E0", ("shell", "sprout", "starfish", "tuft", "pebble")),
    ("Forest",  "#6FA58A", "#4E9A4A", "#6B4A35", "#E05A4F", "#E8F5D0", ("mushroom", "fern", "stump", "tuft", "leaf")),
    ("Desert",  "#F6C987", "#E8A95B", "#B8743F", "#4FA36B", "#FFE8C0", ("cactus", "rock", "bone", "drytuft", "pebble")),
    ("Ice",     "#BFE3F5", "#F4FBFF", "#8FBBD9", "#5B8FD9", "#E6F4FF", ("crystal", "snowpile", "pine", "shards", "pebble")),
    ("Volcano", "#5A2E3A", "#9A7E72", "#5E4B50", "#FF7A2E", "#FFB38A", ("rock", "vent", "crystal", "ember", "pebble")),
    ("Factory", "#8A95A3", "#C0C8D0", "#6C7682", "#F2B233", "#E8ECF0", ("gear", "pipe", "sign", "bolts", "wire")),
    ("Sky",     "#CDB8F0", "#FFFFFF", "#E3D8F7", "#FF9CC2", "#FFF0FA", ("cloud", "star", "flower", "puff", "tuft")),
    ("Haunted", "#3B3560", "#7D8C5A", "#6A5A70", "#F28C28", "#B8A8F0", ("grave", "pumpkin", "fence", "tuft", "candle")),
    ("Space",   "#1E2145", "#9AA0B8", "#5A5F7A", "#5FE0C8", "#C8D0FF", ("crater", "antenna", "star", "crystal", "pebble")),
]

# The light tint column is the fifth palette colour; the map-select catalogue
# (assets/Catalogues/MapSelectResourceLibrary.json) lays it faintly over the map.


def shade(hex_color, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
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


def stroke(width=LINE):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (OUTLINE, width)


# ---------------------------------------------------------------- ground

EDGE_ORDER = "TBLR"


def edge_names():
    """Suffixes of the 16 ground variants: the exposed sides in the order T, B, L, R."""
    names = []
    for mask in range(16):
        sides = "".join(EDGE_ORDER[i] for i in range(4) if mask & (1 << i))
        names.append(sides)
    return names


def ground_path(sides, inset):
    """Outline of a ground cell: exposed sides pulled in by `inset`, hidden sides pushed out of
    the cell so their stroke is cut off, corners between two exposed sides rounded."""
    out = LINE * 2
    left = inset if "L" in sides else -out
    right = U - inset if "R" in sides else U + out
    top = inset if "T" in sides else -out
    bottom = U - inset if "B" in sides else U + out
    r = U * 0.22

    def rad(a, b):
        return r if (a in sides and b in sides) else 0

    tl, tr, br, bl = rad("T", "L"), rad("T", "R"), rad("B", "R"), rad("B", "L")
    d = "M %g %g " % (left, top + tl)
    if tl: d += "A %g %g 0 0 1 %g %g " % (tl, tl, left + tl, top)
    d += "L %g %g " % (right - tr, top)
    if tr: d += "A %g %g 0 0 1 %g %g " % (tr, tr, right, top + tr)
    d += "L %g %g " % (right, bottom - br)
    if br: d += "A %g %g 0 0 1 %g %g " % (br, br, right - br, bottom)
    d += "L %g %g " % (left + bl, bottom)
    if bl: d += "A %g %g 0 0 1 %g %g " % (bl, bl, left, bottom - bl)
    d += "Z"
    return d, (left, right, top, bottom, tl, tr)


def ground_tile(world, sides):
    _, _, top_tone, fill_tone, accent, light, _ = world
    body, (left, right, top, bottom, tl, tr) = ground_path(sides, LINE / 2)
    parts = ['<path d="%s" fill="%s"/>' % (body, fill_tone)]
    # Pebbles in the fill, kept clear of every edge so fill tiles join without seams.
    for (x, y, rx) in ((0.28, 0.62, 0.07), (0.70, 0.78, 0.05), (0.62, 0.42, 0.045), (0.20, 0.88, 0.04)):
        if "T" in sides and y < 0.5:
            continue
        parts.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
                     % (x * U, y * U, rx * U, rx * U * 0.7, shade(fill_tone, 0.82)))
    if "T" in sides:
        # The top band (grass, sand, snow...) with a wavy lower edge that repeats every cell.
        depth = U * 0.36
        wave = U * 0.06
        d = "M %g %g " % (left, top + tl)
        if tl: d += "A %g %g 0 0 1 %g %g " % (tl, tl, left + tl, top)
        d += "L %g %g " % (right - tr, top)
        if tr: d += "A %g %g 0 0 1 %g %g " % (tr, tr, right, top + tr)
        d += "L %g %g " % (right, depth)
        # two bumps per cell, from right to left
        x0 = right if "R" in sides else U
        d += "L %g %g " % (x0, depth)
        for k in (3, 2, 1, 0):
            xa, xb = (k + 1) * U / 4, k * U / 4
            cy = depth + (wave if k % 2 else -wave) * 1.6
            d += "Q %g %g %g %g " % ((xa + xb) / 2, cy, xb, depth)
        d += "L %g %g Z" % (left, depth)
        parts.append('<path d="%s" fill="%s"/>' % (d, top_tone))
        # a soft highlight along the top
        hl_left = left + max(tl, LINE) + LINE
        hl_right = right - max(tr, LINE) - LINE
        parts.append('<path d="M %g %g L %g %g" %s stroke="%s" fill="none" stroke-width="%g" stroke-linecap="round"/>'
                     % (hl_left, top + LINE * 1.6, hl_right, top + LINE * 1.6, "", shade(top_tone, 1.45), LINE))
    parts.append('<path d="%s" fill="none" %s/>' % (body, stroke()))
    return svg(U, U, "\n".join(parts) + "\n")


# ---------------------------------------------------------------- one-way floor and block

def floor_tile(world, kind):
    """A plank across the top of the cell; kind L, M, R or S (single)."""
    _, _, top_tone, fill_tone, accent, light, _ = world
    plank = shade(accent, 0.95)
    y0, y1 = LINE / 2 + 2, U * 0.34
    r = (y1 - y0) / 2
    out = LINE * 2
    left = LINE / 2 if kind in "LS" else -out
    right = U - LINE / 2 if kind in "RS" else U + out
    rl = r if kind in "LS" else 0
    rr = r if kind in "RS" else 0
    d = "M %g %g " % (left + rl, y0)
    d += "L %g %g " % (right - rr, y0)
    if rr: d += "A %g %g 0 0 1 %g %g " % (rr, rr, right - rr, y1)
    else: d += "L %g %g " % (right, y0) + "L %g %g " % (right, y1)
    d += "L %g %g " % (left + rl, y1)
    if rl: d += "A %g %g 0 0 1 %g %g " % (rl, rl, left + rl, y0)
    else: d += "L %g %g L %g %g " % (left, y1, left, y0)
    d += "Z"
    parts = []
    # little brackets under the plank at the ends and in the middle
    for bx in ((0.5,) if kind in "MS" else ()) + ((0.22,) if kind == "L" else ()) + ((0.78,) if kind == "R" else ()):
        parts.append('<path d="M %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                     % (bx * U - U * 0.1, y1 - 1, bx * U + U * 0.1, y1 - 1, bx * U, y1 + U * 0.16,
                        shade(plank, 0.7), stroke(LINE * 0.75)))
    parts.append('<path d="%s" fill="%s"/>' % (d, plank))
    parts.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (max(left + rl, 0) + LINE * 1.5, y0 + LINE * 1.5, min(right - rr, U) - LINE * 1.5, y0 + LINE * 1.5,
                    shade(plank, 1.4), LINE))
    parts.append('<path d="%s" fill="none" %s/>' % (d, stroke()))
    return svg(U, U, "\n".join(parts) + "\n")


def block_tile(world):
    """A solid block of the second ground tone with a bevel, for walls and pillars."""
    _, _, top_tone, fill_tone, accent, light, _ = world
    body = shade(top_tone, 0.85)
    i = LINE / 2
    r = U * 0.16
    parts = ['<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (i, i, U - 2 * i, U - 2 * i, r, body),
             '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
             % (U * 0.2, U * 0.2, U * 0.6, U * 0.6, r * 0.6, shade(body, 1.18)),
             '<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
             % (U * 0.16, U * 0.12, U * 0.7, U * 0.12, shade(body, 1.5), LINE),
             '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" %s/>' % (i, i, U - 2 * i, U - 2 * i, r, stroke())]
    return svg(U, U, "\n".join(parts) + "\n")


# ---------------------------------------------------------------- decorations
# Each draws inside one cell, standing on its bottom edge (the ground below).

def deco(kind, world):
    _, back, top_tone, fill_tone, accent, light, _ = world
    s = stroke()
    thin = stroke(LINE * 0.8)
    g = []
    B = U - LINE  # baseline
    if kind in ("flower", "daisy"):
        h = 0.62 if kind == "flower" else 0.38
        petal = accent if kind == "flower" else "#FFFFFF"
        cx, cy = U * 0.5, B - U * h
        g.append('<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx, B, cx - U * 0.08, B - U * h * 0.5, cx, cy, OUTLINE, LINE * 2.4))
        g.append('<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx, B, cx - U * 0.08, B - U * h * 0.5, cx, cy, shade(top_tone, 0.8), LINE * 1.2))
        pr = U * (0.11 if kind == "flower" else 0.08)
        for a in range(5):
            ang = a * 2 * math.pi / 5 - math.pi / 2
            g.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>'
                     % (cx + math.cos(ang) * pr * 1.2, cy + math.sin(ang) * pr * 1.2, pr, petal, thin))
        g.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, pr * 0.8, shade(accent, 0.75) if kind == "flower" else accent, thin))
    elif kind in ("bush", "snowpile", "cloud", "puff"):
        col = {"bush": shade(top_tone, 0.85), "snowpile": "#FFFFFF", "cloud": "#FFFFFF", "puff": "#FFFFFF"}[kind]
        k = 0.6 if kind == "puff" else 1.0
        base = B if kind in ("bush", "snowpile") else B - U * 0.25
        circles = [(0.3, 0.18), (0.52, 0.24), (0.72, 0.16)]
        d = "M %g %g " % (U * (0.5 - 0.4 * k), base)
        for (x, r) in circles:
            pass
        # an outlined lump made of three arcs
        x0, x1 = U * (0.5 - 0.42 * k), U * (0.5 + 0.42 * k)
        d = "M %g %g A %g %g 0 0 1 %g %g A %g %g 0 0 1 %g %g A %g %g 0 0 1 %g %g Z" % (
            x0, base, U * 0.17 * k, U * 0.17 * k, x0 + U * 0.3 * k, base - U * 0.2 * k,
            U * 0.22 * k, U * 0.22 * k, x1 - U * 0.26 * k, base - U * 0.22 * k,
            U * 0.2 * k, U * 0.2 * k, x1, base)
        g.append('<path d="%s" fill="%s" %s/>' % (d, col, s))
        if kind == "bush":
            for (x, y) in ((0.4, 0.82), (0.6, 0.72)):
                g.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x * U, y * U, U * 0.04, accent))
    elif kind in ("tallgrass", "tuft", "drytuft", "fern", "shards", "ember", "wire"):
        col = {"tallgrass": shade(top_tone, 0.9), "tuft": shade(top_tone, 0.8), "drytuft": shade(top_tone, 0.75),
               "fern": shade(top_tone, 1.1), "shards": shade(accent, 1.4), "ember": accent, "wire": accent}[kind]
        h = {"tallgrass": 0.85, "fern": 0.8}.get(kind, 0.42)
        blades = [(-0.26, 0.7), (-0.1, 1.0), (0.08, 0.85), (0.24, 0.65)]
        for (dx, hh) in blades:
            x = U * (0.5 + dx)
            tip_x = x + dx * U * 0.5
            if kind == "wire":
                d = "M %g %g Q %g %g %g %g" % (x, B, x + U * 0.2, B - U * h * hh, tip_x, B - U * h * hh * 0.6)
                g.append('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (d, OUTLINE, LINE * 2.2))
                g.append('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (d, col, LINE))
                continue
            w = U * 0.07
            d = "M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
                x - w, B, x - w * 0.5, B - U * h * hh * 0.6, tip_x, B - U * h * hh,
                x + w * 0.5, B - U * h * hh * 0.5, x + w, B)
            g.append('<path d="%s" fill="%s" %s/>' % (d, col, thin))
    elif kind in ("rock", "pebble", "crater"):
        k = 0.55 if kind == "pebble" else 1.0
        col = {"rock": shade(fill_tone, 1.25), "pebble": shade(fill_tone, 1.35), "crater": shade(top_tone, 0.9)}[kind]
        w, h = U * 0.7 * k, U * 0.45 * k
        x0 = (U - w) / 2
        d = "M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
            x0, B, x0 - w * 0.05, B - h * 0.9, x0 + w * 0.45, B - h,
            x0 + w * 0.95, B - h * 1.05, x0 + w * 1.02, B - h * 0.3, x0 + w * 1.05, B, x0 + w, B)
        g.append('<path d="%s" fill="%s" %s/>' % (d, col, s))
        if kind == "crater":
            g.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>'
                     % (U * 0.5, B - h * 0.55, w * 0.22, h * 0.16, shade(col, 0.75), thin))
        else:
            g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                     % (x0 + w * 0.3, B - h * 0.75, x0 + w * 0.55, B - h * 0.8, shade(col, 1.4), LINE))
    elif kind == "shell":
        cx = U * 0.5
        d = "M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (cx - U * 0.3, B, cx - U * 0.3, B - U * 0.5, cx, B - U * 0.5,
                                                     cx + U * 0.3, B - U * 0.5, cx + U * 0.3, B)
        g.append('<path d="%s" fill="%s" %s/>' % (d, shade(accent, 1.3), s))
        for dx in (-0.15, 0, 0.15):
            g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                     % (cx, B - U * 0.05, cx + dx * U * 1.3, B - U * 0.4, shade(accent, 0.8), LINE * 0.8))
    elif kind == "starfish" or kind == "star":
        cx, cy = U * 0.5, (B - U * 0.22) if kind == "starfish" else U * 0.45
        ro, ri = U * 0.24, U * 0.11
        pts = []
        for a in range(10):
            ang = a * math.pi / 5 - math.pi / 2
            r = ro if a % 2 == 0 else ri
            pts.append("%g,%g" % (cx + math.cos(ang) * r, cy + math.sin(ang) * r))
        col = accent if kind == "starfish" else shade(light, 1.0)
        g.append('<polygon points="%s" fill="%s" %s/>' % (" ".join(pts), col, s))
    elif kind == "sprout":
        cx = U * 0.5
        g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx, B, cx + U * 0.05, B - U * 0.55, OUTLINE, LINE * 3))
        g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx, B, cx + U * 0.05, B - U * 0.55, shade(fill_tone, 0.8), LINE * 1.4))
        for sgn in (-1, 1):
            d = "M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
                cx + U * 0.05, B - U * 0.55, cx + sgn * U * 0.2, B - U * 0.75, cx + sgn * U * 0.42, B - U * 0.5,
                cx + sgn * U * 0.2, B - U * 0.6, cx + U * 0.05, B - U * 0.55)
            g.append('<path d="%s" fill="%s" %s/>' % (d, "#5DB85A", thin))
    elif kind == "mushroom":
        cx = U * 0.5
        g.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#F4EBDD" %s/>'
                 % (cx - U * 0.09, B - U * 0.36, U * 0.18, U * 0.36, U * 0.06, s))
        d = "M %g %g A %g %g 0 0 1 %g %g Z" % (cx - U * 0.32, B - U * 0.32, U * 0.32, U * 0.26, cx + U * 0.32, B - U * 0.32)
        g.append('<path d="%s" fill="%s" %s/>' % (d, accent, s))
        for (dx, dy, r) in ((-0.14, 0.45, 0.05), (0.1, 0.52, 0.06), (0.2, 0.4, 0.035)):
            g.append('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>' % (cx + dx * U, B - dy * U, r * U))
    elif kind == "stump":
        x0, x1 = U * 0.22, U * 0.78
        g.append('<path d="M %g %g L %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                 % (x0 - U * 0.05, B, x0, B - U * 0.4, x1, B - U * 0.4, x1 + U * 0.05, B, shade(fill_tone, 1.2), s))
        g.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>'
                 % (U * 0.5, B - U * 0.4, U * 0.28, U * 0.08, shade(fill_tone, 1.6), s))
    elif kind == "leaf":
        cx = U * 0.5
        d = "M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (cx - U * 0.25, B, cx - U * 0.2, B - U * 0.35, cx + U * 0.22, B - U * 0.3,
                                                     cx + U * 0.1, B - U * 0.05, cx - U * 0.25, B)
        g.append('<path d="%s" fill="%s" %s/>' % (d, "#E0A040", thin))
    elif kind == "cactus":
        col = accent
        cx = U * 0.5
        g.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>'
                 % (cx - U * 0.11, B - U * 0.8, U * 0.22, U * 0.8, U * 0.11, col, s))
        g.append('<path d="M %g %g L %g %g L %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>'
                 % (cx - U * 0.1, B - U * 0.35, cx - U * 0.28, B - U * 0.35, cx - U * 0.28, B - U * 0.58, OUTLINE, U * 0.16))
        g.append('<path d="M %g %g L %g %g L %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>'
                 % (cx - U * 0.1, B - U * 0.35, cx - U * 0.28, B - U * 0.35, cx - U * 0.28, B - U * 0.58, col, U * 0.16 - LINE * 2))
        g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx, B - U * 0.7, cx, B - U * 0.1, shade(col, 0.8), LINE))
    elif kind == "bone":
        cx, cy = U * 0.5, B - U * 0.1
        g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx - U * 0.22, cy, cx + U * 0.22, cy, OUTLINE, U * 0.14))
        for sx in (-1, 1):
            for sy in (-1, 1):
                g.append('<circle cx="%g" cy="%g" r="%g" fill="#F4EBDD" %s/>' % (cx + sx * U * 0.25, cy + sy * U * 0.05, U * 0.06, thin))
        g.append('<path d="M %g %g L %g %g" stroke="#F4EBDD" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx - U * 0.22, cy, cx + U * 0.22, cy, U * 0.14 - LINE * 2))
    elif kind == "crystal":
        col = shade(accent, 1.2)
        for (dx, h, w) in ((-0.16, 0.45, 0.12), (0.14, 0.35, 0.1), (0.0, 0.7, 0.14)):
            x = U * (0.5 + dx)
            g.append('<path d="M %g %g L %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                     % (x - U * w, B, x - U * w * 0.8, B - U * h * 0.75, x, B - U * h, x + U * w, B, col, thin))
            g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                     % (x - U * w * 0.3, B - U * h * 0.2, x - U * w * 0.2, B - U * h * 0.6, shade(col, 1.5), LINE * 0.8))
    elif kind == "pine":
        cx = U * 0.5
        g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (cx - U * 0.06, B - U * 0.2, U * 0.12, U * 0.2, shade(fill_tone, 0.6), thin))
        for (y, w) in ((0.2, 0.34), (0.45, 0.26), (0.68, 0.17)):
            g.append('<path d="M %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                     % (cx - U * w, B - U * y, cx, B - U * (y + 0.32), cx + U * w, B - U * y, "#FFFFFF", thin))
    elif kind == "vent":
        g.append('<path d="M %g %g L %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                 % (U * 0.2, B, U * 0.36, B - U * 0.3, U * 0.64, B - U * 0.3, U * 0.8, B, shade(fill_tone, 1.3), s))
        g.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (U * 0.5, B - U * 0.3, U * 0.14, U * 0.05, accent, thin))
        for (x, y, r) in ((0.5, 0.52, 0.09), (0.6, 0.72, 0.07), (0.48, 0.88, 0.05)):
            g.append('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.7"/>' % (U * x, B - U * y, U * r, shade(back, 1.5)))
    elif kind == "gear":
        cx, cy, r = U * 0.5, B - U * 0.34, U * 0.22
        pts = []
        for a in range(16):
            ang = a * math.pi / 8
            rr = r * (1.25 if a % 2 == 0 else 1.0)
            pts.append("%g,%g" % (cx + math.cos(ang) * rr, cy + math.sin(ang) * rr))
        g.append('<polygon points="%s" fill="%s" %s/>' % (" ".join(pts), shade(top_tone, 0.8), s))
        g.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r * 0.4, shade(fill_tone, 0.8), thin))
    elif kind == "pipe":
        g.append('<path d="M %g %g L %g %g Q %g %g %g %g L %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
                 % (U * 0.3, B, U * 0.3, B - U * 0.5, U * 0.3, B - U * 0.7, U * 0.5, B - U * 0.7, U + 2, B - U * 0.7, OUTLINE, U * 0.24))
        g.append('<path d="M %g %g L %g %g Q %g %g %g %g L %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
                 % (U * 0.3, B, U * 0.3, B - U * 0.5, U * 0.3, B - U * 0.7, U * 0.5, B - U * 0.7, U + 2, B - U * 0.7, shade(top_tone, 0.9), U * 0.24 - LINE * 2))
        g.append('<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="%s" %s/>' % (U * 0.14, B - U * 0.36, U * 0.32, U * 0.12, accent, thin))
    elif kind == "sign":
        g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (U * 0.46, B - U * 0.4, U * 0.08, U * 0.4, shade(fill_tone, 0.8), thin))
        g.append('<path d="M %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                 % (U * 0.5, B - U * 0.82, U * 0.78, B - U * 0.38, U * 0.22, B - U * 0.38, accent, s))
        g.append('<rect x="%g" y="%g" width="%g" height="%g" rx="2" fill="%s"/>' % (U * 0.475, B - U * 0.68, U * 0.05, U * 0.14, OUTLINE))
        g.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (U * 0.5, B - U * 0.47, U * 0.03, OUTLINE))
    elif kind == "bolts":
        for (x, r) in ((0.32, 0.1), (0.58, 0.08), (0.45, 0.07)):
            y = B - U * r - (U * 0.12 if x == 0.45 else 0)
            g.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (U * x, y, U * r, shade(top_tone, 0.9), thin))
            g.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (U * x, y, U * r * 0.35, OUTLINE))
    elif kind == "grave":
        d = "M %g %g L %g %g A %g %g 0 0 1 %g %g L %g %g Z" % (U * 0.26, B, U * 0.26, B - U * 0.5, U * 0.24, U * 0.24,
                                                             U * 0.74, B - U * 0.5, U * 0.74, B)
        g.append('<path d="%s" fill="%s" %s/>' % (d, shade(fill_tone, 1.55), s))
        g.append('<path d="M %g %g L %g %g M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (U * 0.5, B - U * 0.62, U * 0.5, B - U * 0.3, U * 0.4, B - U * 0.52, U * 0.6, B - U * 0.52, OUTLINE, LINE))
    elif kind == "pumpkin":
        cx, cy = U * 0.5, B - U * 0.22
        for dx in (-0.14, 0.14, 0):
            g.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (cx + dx * U, cy, U * 0.17, U * 0.21, accent, thin))
        g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                 % (cx, cy - U * 0.2, cx + U * 0.05, cy - U * 0.32, "#4E7A3A", LINE * 1.6))
        g.append('<path d="M %g %g L %g %g L %g %g Z M %g %g L %g %g L %g %g Z" fill="%s"/>'
                 % (cx - U * 0.14, cy - U * 0.02, cx - U * 0.06, cy - U * 0.02, cx - U * 0.1, cy - U * 0.1,
                    cx + U * 0.06, cy - U * 0.02, cx + U * 0.14, cy - U * 0.02, cx + U * 0.1, cy - U * 0.1, OUTLINE))
    elif kind == "fence":
        for x in (0.2, 0.5, 0.8):
            g.append('<path d="M %g %g L %g %g L %g %g L %g %g L %g %g Z" fill="%s" %s/>'
                     % (U * (x - 0.07), B, U * (x - 0.07), B - U * 0.55, U * x, B - U * 0.66, U * (x + 0.07), B - U * 0.55,
                        U * (x + 0.07), B, shade(fill_tone, 1.4), thin))
        g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (-2, B - U * 0.4, U + 4, U * 0.08, shade(fill_tone, 1.2), thin))
    elif kind == "candle":
        cx = U * 0.5
        g.append('<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="#F4EBDD" %s/>' % (cx - U * 0.08, B - U * 0.34, U * 0.16, U * 0.34, thin))
        g.append('<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>'
                 % (cx, B - U * 0.38, cx - U * 0.08, B - U * 0.46, cx, B - U * 0.6, cx + U * 0.08, B - U * 0.46, cx, B - U * 0.38, accent, thin))
    elif kind == "antenna":
        cx = U * 0.5
        g.append('<path d="M %g %g L %g %g L %g %g Z" fill="%s" %s/>' % (cx - U * 0.2, B, cx, B - U * 0.3, cx + U * 0.2, B, shade(top_tone, 0.8), s))
        g.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (cx, B - U * 0.3, cx, B - U * 0.75, OUTLINE, LINE * 1.4))
        g.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, B - U * 0.8, U * 0.08, accent, thin))
    else:
        raise ValueError(kind)
    return svg(U, U, "\n".join(g) + "\n")


# ---------------------------------------------------------------- backdrops (18 x 32 units)

def backdrop(index, world):
    name, back, top_tone, fill_tone, accent, light, _ = world
    W, H = 18 * U, 32 * U
    far = shade(back, 0.88)
    near = shade(back, 0.78)
    glow = shade(back, 1.25)
    g = ['<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>' % (shade(back, 1.18), back),
         '<rect width="%g" height="%g" fill="url(#sky)"/>' % (W, H)]

    def hills(base, amp, count, col, phase=0.0):
        d = "M 0 %g " % H + "L 0 %g " % base
        step = W / count
        for k in range(count):
            x0 = k * step
            peak = base - amp * (0.6 + 0.4 * math.sin(k * 1.7 + phase))
            d += "Q %g %g %g %g " % (x0 + step / 2, peak, x0 + step, base)
        d += "L %g %g Z" % (W, H)
        return '<path d="%s" fill="%s"/>' % (d, col)

    def cloud(x, y, s, col):
        return ('<g fill="%s"><circle cx="%g" cy="%g" r="%g"/><circle cx="%g" cy="%g" r="%g"/>'
                '<circle cx="%g" cy="%g" r="%g"/><rect x="%g" y="%g" width="%g" height="%g" rx="%g"/></g>'
                % (col, x, y, s * 0.5, x + s * 0.6, y - s * 0.25, s * 0.6, x + s * 1.2, y, s * 0.45,
                   x - s * 0.1, y - s * 0.05, s * 1.5, s * 0.5, s * 0.25))

    def stars(n, col, seed):
        out = []
        for k in range(n):
            x = (math.sin(seed + k * 12.9898) * 43758.5453) % 1.0
            y = (math.sin(seed + k * 78.233) * 12543.1234) % 1.0
            out.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x * W, y * H * 0.7, U * (0.05 + 0.05 * (k % 3)), col))
        return "".join(out)

    if name == "Meadow":
        g += ['<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (W * 0.78, H * 0.12, U * 1.6, shade(accent, 1.3)),
              cloud(U * 2, H * 0.18, U * 2.2, glow), cloud(U * 10, H * 0.3, U * 1.6, glow),
              hills(H * 0.72, U * 3, 3, far), hills(H * 0.84, U * 2, 4, near, 2.0)]
    elif name == "Beach":
        g += ['<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (W * 0.25, H * 0.2, U * 1.8, shade(accent, 1.45)),
              '<rect x="0" y="%g" width="%g" height="%g" fill="%s"/>' % (H * 0.62, W, H * 0.38, shade(back, 0.8)),
              '<rect x="0" y="%g" width="%g" height="%g" fill="%s"/>' % (H * 0.62, W, U * 0.2, glow),
              cloud(U * 11, H * 0.14, U * 1.8, glow), hills(H * 0.9, U * 1, 3, shade(top_tone, 0.95))]
    elif name == "Forest":
        g.append(hills(H * 0.7, U * 2, 3, far))
        for k in range(7):
            x = (k + 0.3) * W / 6.5
            h = U * (7 + 3 * math.sin(k * 2.1))
            base = H * (0.82 if k % 2 else 0.76)
            col = near if k % 2 else far
            g.append('<path d="M %g %g L %g %g L %g %g Z" fill="%s"/>' % (x - U * 1.8, base, x, base - h, x + U * 1.8, base, col))
            g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x - U * 0.3, base, U * 0.6, H - base, col))
    elif name == "Desert":
        g += ['<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (W * 0.7, H * 0.16, U * 2.2, shade(back, 1.5)),
              hills(H * 0.66, U * 2.5, 2, far, 1.0), hills(H * 0.8, U * 1.5, 3, near, 0.5)]
    elif name == "Ice":
        d = "M 0 %g " % (H * 0.7)
        for k, (x, y) in enumerate(((0.15, 0.48), (0.3, 0.62), (0.5, 0.42), (0.7, 0.58), (0.88, 0.46), (1.0, 0.6))):
            d += "L %g %g " % (x * W, y * H)
        d += "L %g %g L 0 %g Z" % (W, H, H)
        g += ['<path d="%s" fill="%s"/>' % (d, far),
              '<path d="M %g %g L %g %g L %g %g Z" fill="#FFFFFF" opacity="0.8"/>' % (W * 0.45, H * 0.46, W * 0.5, H * 0.42, W * 0.55, H * 0.46),
              hills(H * 0.82, U * 1.5, 4, near), stars(30, "#FFFFFF", 3.0)]
    elif name == "Volcano":
        # the mountain, a glow at its crater and a faint lava stream down one side
        g += ['<path d="M %g %g L %g %g L %g %g L %g %g Z" fill="%s"/>' % (W * 0.05, H * 0.75, W * 0.42, H * 0.4, W * 0.58, H * 0.4, W * 0.95, H * 0.75, far),
              '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.45"/>' % (W * 0.5, H * 0.4, W * 0.12, U * 0.9, accent),
              '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" opacity="0.35"/>'
              % (W * 0.47, H * 0.41, W * 0.4, H * 0.52, W * 0.33, H * 0.66, accent, U * 0.35),
              cloud(W * 0.35, H * 0.3, U * 2, shade(back, 1.3)), hills(H * 0.82, U * 1.5, 4, near), stars(20, shade(accent, 1.3), 7.0)]
    elif name == "Factory":
        for k in range(6):
            x = k * W / 5.5
            top = H * (0.5 + 0.08 * math.sin(k * 1.9))
            g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, top, U * 2.6, H - top, far))
            if k % 2 == 0:
                g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x + U * 0.6, top - U * 3, U * 0.8, U * 3, far))
                g.append(cloud(x + U * 0.6, top - U * 3.6, U * 0.9, shade(back, 1.25)))
        g.append(hills(H * 0.86, U * 0.6, 6, near))
    elif name == "Sky":
        g += [cloud(U * 1, H * 0.2, U * 2.4, glow), cloud(U * 11, H * 0.38, U * 2, glow),
              cloud(U * 3, H * 0.58, U * 3, shade(back, 1.12)), cloud(U * 12, H * 0.8, U * 2.6, shade(back, 1.12)),
              stars(14, "#FFFFFF", 5.0)]
    elif name == "Haunted":
        g += ['<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (W * 0.72, H * 0.14, U * 1.8, shade(light, 1.2)),
              stars(26, shade(light, 1.1), 9.0), hills(H * 0.76, U * 1.5, 3, far)]
        for k, x in enumerate((0.18, 0.82)):
            bx = W * x
            g.append('<path d="M %g %g L %g %g M %g %g L %g %g M %g %g L %g %g" stroke="%s" stroke-width="%g" stroke-linecap="round" fill="none"/>'
                     % (bx, H * 0.8, bx, H * 0.55, bx, H * 0.62, bx - U * 1.5, H * 0.55, bx, H * 0.66, bx + U * 1.3, H * 0.6, near, U * 0.5))
        g.append(hills(H * 0.86, U * 1, 4, near))
    elif name == "Space":
        g += [stars(60, "#FFFFFF", 11.0),
              '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (W * 0.3, H * 0.22, U * 2.4, shade(accent, 0.6)),
              '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="%g"/>'
              % (W * 0.3, H * 0.22, U * 3.6, U * 0.8, shade(accent, 0.9), U * 0.25),
              '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (W * 0.8, H * 0.45, U * 0.8, shade(back, 1.6)),
              hills(H * 0.85, U * 1.2, 3, shade(back, 1.3))]
    return svg(W, H, "\n".join(g) + "\n")


# ---------------------------------------------------------------- catalogue

def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    palettes = []
    for index, world in enumerate(WORLDS, start=1):
        name = world[0]
        folder = os.path.join(root, "Sprites", "Tiles", "World%d" % index)
        os.makedirs(folder, exist_ok=True)
        sprites = "Sprites/Tiles/World%d/" % index
        cells = []

        def add(tile_name, svg_text, x, y, collider):
            with open(os.path.join(folder, tile_name + ".svg"), "w") as f:
                f.write(svg_text)
            cells.append({"x": x, "y": y, "name": "W%d_%s" % (index, tile_name), "sprite": sprites + tile_name,
                          "collider": collider})

        for k, sides in enumerate(edge_names()):
            add("Ground" + ("_" + sides if sides else ""), ground_tile(world, sides), k % 8, k // 8, "Grid")
        for k, kind in enumerate("LMRS"):
            add("Floor_" + kind, floor_tile(world, kind), k, 2, "None")
        add("Block", block_tile(world), 4, 2, "Grid")
        decos = world[6]
        for k, label in enumerate(("DecoBackA", "DecoBackB", "DecoBackC", "DecoFrontA", "DecoFrontB")):
            add(label, deco(decos[k], world), k, 3, "None")
        palettes.append({"label": "World %d - %s" % (index, name), "TilePalette": {"cells": cells}})

        bg_folder = os.path.join(root, "Sprites", "Backgrounds")
        os.makedirs(bg_folder, exist_ok=True)
        with open(os.path.join(bg_folder, "World%d.svg" % index), "w") as f:
            f.write(backdrop(index, world))

    lib = os.path.join(root, "MapLibrary")
    os.makedirs(lib, exist_ok=True)
    with open(os.path.join(lib, "MapLibrary_Tile.json"), "w") as f:
        json.dump({"version": 1, "tiles": palettes}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
