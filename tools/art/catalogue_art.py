#!/usr/bin/env python3
"""Generates the pictures the resource catalogues (assets/Catalogues/) name.

    python3 tools/art/catalogue_art.py [assets-folder]

Writes
    Sprites/Hamster/{Illust,Button,Dead,Stand}/H01..H11.svg   portrait, selection button,
                                                             game-over and revived pictures
    Sprites/Ball/Illust/B1..B8.svg                           ball selection picture
    Sprites/World/{Card,Adventure,Icon}/World1..10.svg       stage-selection cards and act icon
    Sprites/Boss/Illust/Boss_*.svg                           the eleven bosses

The hamsters and balls are drawn from the in-game art of tools/art/player_art.py (run that
first), so the menus show the same colours; the worlds take the five-colour palettes of
tools/art/tiles.py. Flat shapes, rounded, dark outline.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiles import WORLDS, shade  # noqa: E402  (palettes: name, backdrop, top, fill, accent, light)

INK = "#2E2320"
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SPRITES = os.path.join(ROOT, "Sprites")


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def write(folder, name, text):
    path = os.path.join(SPRITES, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".svg"), "w") as f:
        f.write(text)


def inner(path):
    """The shapes of a 128 x 128 sprite, without its <svg> element."""
    with open(path) as f:
        text = f.read()
    return re.sub(r"</?svg[^>]*>", "", text).strip()


def place(body, x, y, scale, rotate=0):
    """A 128-unit sprite body centred at (x, y)."""
    r = ' rotate(%g 64 64)' % rotate if rotate else ""
    return '<g transform="translate(%g %g) scale(%g)%s">%s</g>' % (x - 64 * scale, y - 64 * scale, scale, r, body)


def card(w, h, fill, radius=28, stroke=8):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (stroke / 2, stroke / 2, w - stroke, h - stroke, radius, fill, INK, stroke))


def star(cx, cy, r, fill, points=5, inner_ratio=0.45, stroke=3):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + k * math.pi / points
        rr = r if k % 2 == 0 else r * inner_ratio
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
            % (" ".join(pts), fill, INK, stroke))


# ---------------------------------------------------------------- hamsters and balls

def hamster_pictures():
    folder = os.path.join(SPRITES, "Player", "Hamster")
    for i in range(1, 12):
        pose = lambda p: inner(os.path.join(folder, "h%02d_%s.svg" % (i, p)))  # noqa: E731
        fur = re.search(r'rx="45" ry="40" fill="(#[0-9A-Fa-f]{6})"', pose("idle_0")).group(1)
        back = shade(fur, 1.55)
        name = "H%02d" % i
        # Portrait: the hamster large on a card of its own fur tone.
        write("Hamster/Illust", name, svg(256, 256, "\n".join([
            card(256, 256, back, 40),
            '<circle cx="128" cy="140" r="92" fill="#FFFFFF" fill-opacity="0.45"/>',
            '<ellipse cx="128" cy="226" rx="70" ry="12" fill="%s" fill-opacity="0.25"/>' % INK,
            place(pose("idle_0"), 128, 136, 1.55)])))
        # Button: round badge with the hamster inside it (no clipping: every loader draws it alike).
        write("Hamster/Button", name, svg(160, 160, "\n".join([
            '<circle cx="80" cy="80" r="74" fill="%s" stroke="%s" stroke-width="7"/>' % (back, INK),
            place(pose("idle_0"), 80, 84, 1.0)])))
        # Game over: lying on its side, eyes shut, dizzy stars circling.
        dizzy = "".join(star(128 + 58 * math.cos(a), 70 + 16 * math.sin(a), 13, "#FFD54A")
                        for a in (math.pi * 0.9, math.pi * 1.5, math.pi * 2.1))
        write("Hamster/Dead", name, svg(256, 256, "\n".join([
            card(256, 256, "#B8BCCB", 40),
            '<ellipse cx="128" cy="206" rx="96" ry="16" fill="%s" fill-opacity="0.3"/>' % INK,
            '<ellipse cx="128" cy="70" rx="58" ry="16" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-dasharray="10 10"/>',
            place(pose("idle_1"), 128, 150, 1.4, rotate=-90),
            dizzy])))
        # Revived: cheering, a burst of light behind. The rays stop short of the card's rounded
        # corners rather than being clipped (no clipping: every loader draws it alike).
        rays = "".join('<path d="M128 128 L%.1f %.1f L%.1f %.1f Z" fill="#FFF3B0"/>' % (
            128 + 116 * math.cos(a - 0.2), 128 + 116 * math.sin(a - 0.2), 128 + 116 * math.cos(a + 0.2),
            128 + 116 * math.sin(a + 0.2)) for a in [k * math.pi / 6 for k in range(12)])
        write("Hamster/Stand", name, svg(256, 256, "\n".join([
            card(256, 256, "#FFD98A", 40), rays, card(256, 256, "none", 40),
            place(pose("cheer"), 128, 140, 1.5),
            star(44, 52, 16, "#FFFFFF"), star(212, 60, 12, "#FFFFFF"), star(204, 200, 10, "#FFFFFF")])))


def ball_pictures():
    folder = os.path.join(SPRITES, "Player", "Ball")
    gloss = inner(os.path.join(folder, "gloss.svg"))
    tones = ["#D7EEFF", "#FFE0EA", "#E2F6D6", "#FFF6CF", "#FFE3E3", "#EDE2FF", "#FFE6CC", "#D6D9F2"]
    for i in range(1, 9):
        shell = inner(os.path.join(folder, "b%d_shell.svg" % i))
        write("Ball/Illust", "B%d" % i, svg(256, 256, "\n".join([
            card(256, 256, tones[i - 1], 40),
            '<ellipse cx="128" cy="222" rx="74" ry="12" fill="%s" fill-opacity="0.25"/>' % INK,
            place(shell, 128, 124, 1.55),
            place(gloss, 128, 124, 1.55)])))


# ---------------------------------------------------------------- worlds

def motif(kind, cx, cy, s, accent, light):
    """A world's emblem, about 2s across."""
    o = 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (INK, max(3, s / 8))
    if kind == "flower":
        petals = "".join('<circle cx="%.1f" cy="%.1f" r="%g" fill="#FFFFFF" %s/>' % (
            cx + s * 0.5 * math.cos(a), cy + s * 0.5 * math.sin(a), s * 0.38, o) for a in [k * math.pi * 2 / 5 for k in range(5)])
        return petals + '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, s * 0.32, accent, o)
    if kind == "shell":
        ribs = "".join('<path d="M%g %g L%.1f %.1f" %s fill="none"/>' % (cx, cy + s * 0.7, cx + s * 0.8 * math.cos(a),
                        cy + s * 0.7 - s * 1.2 * math.sin(a), o) for a in (0.6, 1.1, 1.57, 2.04, 2.54))
        return ('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" %s/>' % (
            cx - s, cy + s * 0.3, cx, cy - s * 1.4, cx + s, cy + s * 0.3, cx, cy + s * 1.1, cx - s, cy + s * 0.3, accent, o)) + ribs
    if kind == "leaf":
        return ('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" %s/><path d="M%g %g L%g %g" fill="none" %s/>' % (
            cx, cy + s, cx - s * 1.1, cy, cx, cy - s, cx + s * 1.1, cy, cx, cy + s, "#5DB04A", o, cx, cy + s * 1.2, cx, cy - s * 0.6, o))
    if kind == "cactus":
        return ('<path d="M%g %g V%g a%g %g 0 0 1 %g 0 V%g Z" fill="%s" %s/>' % (
            cx - s * 0.3, cy + s, cy - s * 0.7, s * 0.3, s * 0.3, s * 0.6, cy + s, accent, o) +
            '<path d="M%g %g h%g V%g" fill="none" %s/>' % (cx - s * 0.3, cy + s * 0.1, -s * 0.4, cy - s * 0.4, o) +
            '<path d="M%g %g h%g V%g" fill="none" %s/>' % (cx + s * 0.3, cy + s * 0.3, s * 0.4, cy - s * 0.2, o))
    if kind == "snow":
        arms = "".join('<path d="M%g %g L%.1f %.1f" fill="none" stroke="#FFFFFF" stroke-width="%g" stroke-linecap="round"/>' % (
            cx, cy, cx + s * math.cos(a), cy + s * math.sin(a), s * 0.18) for a in [k * math.pi / 3 for k in range(6)])
        return ('<g>%s</g>' % "".join('<path d="M%g %g L%.1f %.1f" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
            cx, cy, cx + s * math.cos(a), cy + s * math.sin(a), INK, s * 0.34) for a in [k * math.pi / 3 for k in range(6)]) + arms)
    if kind == "flame":
        return ('<path d="M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" fill="%s" %s/>' % (
            cx, cy + s, cx - s * 1.2, cy + s * 0.6, cx - s * 0.4, cy - s * 0.4, cx, cy - s * 1.1,
            cx + s * 0.5, cy - s * 0.3, cx + s * 1.2, cy + s * 0.5, cx, cy + s, accent, o) +
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFE08A"/>' % (cx, cy + s * 0.45, s * 0.3, s * 0.4))
    if kind == "gear":
        teeth = "".join('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s transform="rotate(%g %g %g)"/>' % (
            cx - s * 0.22, cy - s * 1.05, s * 0.44, s * 0.5, s * 0.08, accent, o, k * 45, cx, cy) for k in range(8))
        return teeth + '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/><circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (
            cx, cy, s * 0.72, accent, o, cx, cy, s * 0.28, light, o)
    if kind == "crystal":
        return ('<path d="M%g %g L%g %g L%g %g L%g %g L%g %g Z" fill="%s" %s/><path d="M%g %g L%g %g L%g %g" fill="none" %s/>' % (
            cx, cy - s * 1.1, cx + s * 0.6, cy - s * 0.3, cx + s * 0.35, cy + s, cx - s * 0.35, cy + s, cx - s * 0.6, cy - s * 0.3,
            accent, o, cx - s * 0.6, cy - s * 0.3, cx, cy - s * 0.1, cx + s * 0.6, cy - s * 0.3, o))
    if kind == "ghost":
        return ('<path d="M%g %g V%g a%g %g 0 0 1 %g 0 V%g l%g %g l%g %g l%g %g l%g %g Z" fill="#FFFFFF" %s/>' % (
            cx - s * 0.8, cy + s, cy - s * 0.2, s * 0.8, s * 0.8, s * 1.6, cy + s, -s * 0.4, -s * 0.3, -s * 0.4, s * 0.3,
            -s * 0.4, -s * 0.3, -s * 0.4, s * 0.3, o) +
            '<circle cx="%g" cy="%g" r="%g" fill="%s"/><circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
            cx - s * 0.3, cy - s * 0.1, s * 0.14, INK, cx + s * 0.3, cy - s * 0.1, s * 0.14, INK))
    if kind == "apple":
        return ('<path d="M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" fill="%s" %s/>' % (
            cx, cy - s * 0.5, cx - s * 1.3, cy - s * 1.0, cx - s * 1.0, cy + s * 1.2, cx, cy + s * 0.9,
            cx + s * 1.0, cy + s * 1.2, cx + s * 1.3, cy - s * 1.0, cx, cy - s * 0.5, "#E8505B", o) +
            '<path d="M%g %g q%g %g %g %g" fill="none" %s/>' % (cx, cy - s * 0.5, s * 0.1, -s * 0.4, s * 0.4, -s * 0.6, o) +
            star(cx + s * 0.9, cy - s * 0.9, s * 0.35, "#FFF6A0", stroke=max(2, s / 10)))
    return ""


MOTIFS = ["flower", "shell", "leaf", "cactus", "snow", "flame", "gear", "crystal", "ghost", "apple"]


def hills(w, h, top, fill, base, inset=4, radius=32):
    """Rolling ground along the card's bottom: a top tone over its fill. Its lower edge follows
    the card's rounded corners (no clipping: every loader draws it alike)."""
    def ridge(y, colour):
        left, right, bottom = inset, w - inset, h - inset
        return ('<path d="M%g %g Q%g %g %g %g T%g %g V%g Q%g %g %g %g H%g Q%g %g %g %g Z" %s/>'
                % (left, y, w * 0.25, y - h * 0.22, w * 0.5, y, right, y - h * 0.05, bottom - radius,
                   right, bottom, right - radius, bottom, left + radius, left, bottom, left, bottom - radius,
                   o(colour)))
    return ridge(base, top) + ridge(base + h * 0.12, fill)


def number_badge(cx, cy, r, n, fill):
    """A round badge with the world number in the game's own digit shapes (no font needed)."""
    digits = str(n)
    scale = r * 1.1 / 64
    width = 34 * scale
    body = '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="6"/>' % (cx, cy, r, fill, INK)
    for k, d in enumerate(digits):
        x = cx - width * len(digits) / 2 + width * k - 3 * scale
        shape = inner(os.path.join(SPRITES, "Objects", "Digits", d + ".svg"))
        body += '<g transform="translate(%g %g) scale(%g)">%s</g>' % (x, cy - 32 * scale, scale, shape)
    return body


def world_pictures():
    # The shade laid over a locked world's card: the cards' own rounded outline, in white to be
    # tinted by the Image's colour.
    write("World", "CardShade", svg(480, 270, '<rect x="4" y="4" width="472" height="262" rx="32" fill="#FFFFFF"/>'))
    for n, (name, backdrop, top, fill, accent, light, _deco) in enumerate(WORLDS, start=1):
        kind = MOTIFS[n - 1]
        w, h = 480, 270
        # Everything stays inside the card's rounded corners by its own shape, not by clipping.
        scene = (card(w, h, backdrop, 32) +
                 '<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.7"/>' % (w * 0.8, h * 0.28, 38, light) +
                 hills(w, h, top, fill, h * 0.72))
        write("World/Card", "World%d" % n, svg(w, h, "\n".join([
            scene,
            motif(kind, w * 0.5, h * 0.42, 56, accent, light),
            card(w, h, "none", 32),
            number_badge(58, 58, 36, n, light)])))
        # Adventure: the same land at dusk, a winding trail and the run's clock.
        dusk = shade(backdrop, 0.55)
        trail = '<path d="M30 %g C140 %g 200 %g 300 %g S420 %g 460 %g" fill="none" stroke="%s" stroke-width="10" stroke-dasharray="4 18" stroke-linecap="round"/>' % (
            h * 0.92, h * 0.6, h * 0.95, h * 0.78, h * 0.6, h * 0.7, light)
        clock = ('<circle cx="%g" cy="%g" r="44" fill="%s" stroke="%s" stroke-width="6"/>' % (w * 0.5, h * 0.4, light, INK) +
                 '<path d="M%g %g V%g H%g" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                 % (w * 0.5, h * 0.4 - 28, h * 0.4, w * 0.5 + 20, INK))
        scene = (card(w, h, dusk, 32) +
                 "".join(star(x, y, 7, light, stroke=2) for x, y in ((70, 120), (150, 40), (330, 60), (420, 110), (250, 24))) +
                 hills(w, h, shade(top, 0.7), shade(fill, 0.7), h * 0.72) + trail)
        write("World/Adventure", "World%d" % n, svg(w, h, "\n".join([
            scene, clock,
            motif(kind, w * 0.5 + 40, h * 0.4 + 34, 20, accent, light),
            card(w, h, "none", 32),
            number_badge(58, 58, 36, n, accent)])))
        write("World/Icon", "World%d" % n, svg(128, 128, "\n".join([
            '<circle cx="64" cy="64" r="58" fill="%s" stroke="%s" stroke-width="7"/>' % (backdrop, INK),
            '<path d="M10 84 Q64 64 118 84 A58 58 0 0 1 10 84 Z" fill="%s"/>' % top,
            motif(kind, 64, 58, 30, accent, light),
            '<circle cx="64" cy="64" r="58" fill="none" stroke="%s" stroke-width="7"/>' % INK])))


# ---------------------------------------------------------------- bosses

def eyes(cx, cy, gap, r, angry=True):
    s = ""
    for x in (cx - gap, cx + gap):
        s += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" stroke="%s" stroke-width="5"/>' % (x, cy, r, INK)
        s += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x + (2 if x < cx else -2), cy + 2, r * 0.5, INK)
        s += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>' % (x - r * 0.15, cy - r * 0.2, r * 0.17)
    if angry:
        s += ('<path d="M%g %g L%g %g M%g %g L%g %g" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
              % (cx - gap - r, cy - r * 1.5, cx - gap + r * 0.8, cy - r * 1.0, cx + gap + r, cy - r * 1.5,
                 cx + gap - r * 0.8, cy - r * 1.0, INK))
    return s


def grin(cx, cy, w, teeth=True):
    s = '<path d="M%g %g Q%g %g %g %g Z" fill="#7A2230" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
        cx - w, cy, cx, cy + w * 0.9, cx + w, cy, INK)
    if teeth:
        s += '<path d="M%g %g l%g %g l%g %g Z M%g %g l%g %g l%g %g Z" fill="#FFFFFF"/>' % (
            cx - w * 0.6, cy + 1, w * 0.2, w * 0.3, w * 0.2, -w * 0.3, cx + w * 0.2, cy + 1, w * 0.2, w * 0.3, w * 0.2, -w * 0.3)
    return s


def o(fill, width=6):
    return 'fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (fill, INK, width)


def boss_pictures():
    B = {}
    B["BigSlime"] = ('<path d="M40 220 Q30 110 128 80 Q226 110 216 220 Z" %s/>' % o("#8ED46A") +
                     '<ellipse cx="96" cy="120" rx="18" ry="10" fill="#FFFFFF" fill-opacity="0.5"/>' +
                     '<path d="M88 82 L96 50 L116 70 L128 44 L140 70 L160 50 L168 82 Z" %s/>' % o("#F4C542") +
                     eyes(128, 148, 30, 15) + grin(128, 182, 26))
    B["BigFrog"] = ('<ellipse cx="128" cy="160" rx="96" ry="68" %s/>' % o("#5FBF6A") +
                    '<circle cx="82" cy="96" r="30" %s/><circle cx="174" cy="96" r="30" %s/>' % (o("#5FBF6A"), o("#5FBF6A")) +
                    eyes(128, 94, 46, 16, angry=False) +
                    '<ellipse cx="128" cy="204" rx="104" ry="22" %s/>' % o("#FF8A65") +
                    '<path d="M60 190 v28 M128 184 v42 M196 190 v28" stroke="#FFFFFF" stroke-width="12"/>' +
                    '<path d="M78 150 Q128 188 178 150" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % INK)
    legs = "".join('<path d="M%g 140 Q%g %g %g %g" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (
        128 + side * 40, 128 + side * (90 + k * 6), 60 + k * 36, 128 + side * (112 - k * 4), 110 + k * 36, INK)
        for side in (-1, 1) for k in range(4))
    B["BigSpider"] = (legs + '<circle cx="128" cy="140" r="64" %s/>' % o("#6B4A8C") +
                      '<path d="M104 180 Q128 160 152 180" fill="none" stroke="#E05A4F" stroke-width="8" stroke-linecap="round"/>' +
                      eyes(128, 126, 24, 13) +
                      '<circle cx="100" cy="100" r="6" fill="#FFFFFF"/><circle cx="156" cy="100" r="6" fill="#FFFFFF"/>')
    B["BigScorpion"] = ('<path d="M168 170 Q230 160 220 100 Q214 56 180 60" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % INK +
                        '<path d="M168 170 Q230 160 220 100 Q214 56 180 60" fill="none" stroke="#E8A95B" stroke-width="18" stroke-linecap="round"/>' +
                        '<path d="M180 48 L160 64 L184 72 Z" %s/>' % o("#4FA36B") +
                        '<ellipse cx="120" cy="170" rx="76" ry="46" %s/>' % o("#E8A95B") +
                        '<circle cx="40" cy="112" r="26" %s/><circle cx="200" cy="200" r="0"/>' % o("#D98C3F") +
                        '<path d="M30 98 L52 112" stroke="%s" stroke-width="6"/>' % INK +
                        '<path d="M60 150 L40 130" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % INK +
                        eyes(116, 156, 22, 12) + grin(116, 184, 20))
    B["BigYeti"] = ('<path d="M44 226 Q30 70 128 56 Q226 70 212 226 Z" %s/>' % o("#F4FBFF") +
                    '<ellipse cx="128" cy="128" rx="56" ry="44" %s/>' % o("#8FBBD9") +
                    eyes(128, 118, 24, 13) + grin(128, 146, 22) +
                    '<path d="M60 110 l-10 -20 M196 110 l10 -20" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK +
                    '<ellipse cx="60" cy="190" rx="22" ry="30" %s/><ellipse cx="196" cy="190" rx="22" ry="30" %s/>' % (o("#F4FBFF"), o("#F4FBFF")))
    B["BigGolem"] = ('<rect x="52" y="70" width="152" height="150" rx="30" %s/>' % o("#7A6660") +
                     '<path d="M80 100 L100 130 L90 160 M176 96 L160 140 L184 170 M120 190 L136 210" fill="none" stroke="#FF7A2E" stroke-width="7" stroke-linecap="round"/>' +
                     '<circle cx="36" cy="150" r="28" %s/><circle cx="220" cy="150" r="28" %s/>' % (o("#7A6660"), o("#7A6660")) +
                     '<rect x="86" y="40" width="84" height="50" rx="18" %s/>' % o("#9A7E72") +
                     '<rect x="96" y="56" width="26" height="14" rx="6" fill="#FFB020"/><rect x="134" y="56" width="26" height="14" rx="6" fill="#FFB020"/>')
    B["BigCat"] = ('<path d="M56 92 L64 36 L108 70 Z M200 92 L192 36 L148 70 Z" %s/>' % o("#C0C8D0") +
                   '<rect x="44" y="64" width="168" height="150" rx="50" %s/>' % o("#C0C8D0") +
                   '<rect x="70" y="96" width="116" height="52" rx="22" fill="#2E3440" stroke="%s" stroke-width="6"/>' % INK +
                   '<circle cx="100" cy="122" r="11" fill="#5FE0C8"/><circle cx="156" cy="122" r="11" fill="#5FE0C8"/>' +
                   '<path d="M112 176 q16 12 32 0" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK +
                   "".join('<circle cx="%g" cy="%g" r="6" %s/>' % (x, y, o("#F2B233", 4)) for x, y in ((64, 84), (192, 84), (64, 196), (192, 196))) +
                   '<path d="M40 160 h-26 M40 174 h-22 M216 160 h26 M216 174 h22" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK)
    B["BigMole"] = ('<ellipse cx="128" cy="150" rx="88" ry="80" %s/>' % o("#6B4A3A") +
                    '<ellipse cx="128" cy="170" rx="56" ry="46" fill="#C99B72"/>' +
                    '<rect x="62" y="96" width="132" height="34" rx="17" fill="#4A3B34" stroke="%s" stroke-width="5"/>' % INK +
                    '<circle cx="98" cy="112" r="20" %s/><circle cx="158" cy="112" r="20" %s/>' % (o("#9FD8F0"), o("#9FD8F0")) +
                    '<ellipse cx="128" cy="146" rx="16" ry="11" fill="#F28C9A" stroke="%s" stroke-width="5"/>' % INK +
                    grin(128, 168, 18) +
                    "".join('<path d="M%g 206 l-14 24 M%g 206 l0 26 M%g 206 l14 24" stroke="#FFF4DE" stroke-width="8" stroke-linecap="round"/>'
                            % (x, x, x) for x in (60, 196)) +
                    '<path d="M84 40 L172 40 L160 70 L96 70 Z" %s/>' % o("#C8A0F0"))
    B["BigBat"] = ('<path d="M110 120 Q60 60 10 90 Q30 120 20 160 Q60 140 80 170 Q96 140 110 150 Z" %s/>' % o("#5A4A80") +
                   '<path d="M146 120 Q196 60 246 90 Q226 120 236 160 Q196 140 176 170 Q160 140 146 150 Z" %s/>' % o("#5A4A80") +
                   '<path d="M92 90 L100 50 L120 80 Z M164 90 L156 50 L136 80 Z" %s/>' % o("#3B3560") +
                   '<circle cx="128" cy="130" r="50" %s/>' % o("#3B3560") +
                   eyes(128, 122, 20, 12) +
                   '<path d="M108 152 l6 12 l6 -12 M136 152 l6 12 l6 -12" %s/>' % o("#FFFFFF", 3) +
                   '<path d="M80 190 Q128 220 176 190" fill="none" stroke="#F28C28" stroke-width="8" stroke-linecap="round"/>')
    B["Tree"] = ('<circle cx="80" cy="80" r="50" %s/><circle cx="176" cy="80" r="50" %s/><circle cx="128" cy="50" r="48" %s/>'
                 % (o("#4E9A4A"), o("#4E9A4A"), o("#5DB04A")) +
                 '<path d="M84 230 Q96 150 92 110 H164 Q160 150 172 230 Z" %s/>' % o("#8A5A3C") +
                 '<path d="M84 230 q-30 0 -40 10 M172 230 q30 0 40 10" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % INK +
                 eyes(128, 146, 20, 12) + grin(128, 180, 20) +
                 '<path d="M104 196 q24 30 48 0" fill="none" stroke="#E3D8F7" stroke-width="6" stroke-linecap="round"/>' +
                 "".join(motif("apple", x, y, 11, "#E8505B", "#FFF") for x, y in ((62, 74), (194, 78), (128, 34))))
    B["Snowman"] = ('<circle cx="128" cy="184" r="58" %s/>' % o("#F4FBFF") +
                    '<circle cx="128" cy="104" r="44" %s/>' % o("#F4FBFF") +
                    '<rect x="92" y="30" width="72" height="40" rx="6" %s/><rect x="78" y="62" width="100" height="12" rx="6" %s/>'
                    % (o("#3A3A4A"), o("#3A3A4A")) +
                    eyes(128, 100, 16, 10) +
                    '<path d="M128 114 L160 122 L128 124 Z" %s/>' % o("#FF8A3D", 4) +
                    "".join('<circle cx="128" cy="%g" r="7" fill="%s"/>' % (y, INK) for y in (160, 184, 208)) +
                    '<path d="M72 160 L30 130 M184 160 L226 130" stroke="#8A5A3C" stroke-width="9" stroke-linecap="round"/>' +
                    # the red hat band, rosy cheeks and the scarf it wears in the arena
                    '<rect x="94" y="52" width="68" height="10" fill="#D9434B"/>' +
                    '<ellipse cx="102" cy="118" rx="7" ry="4.5" fill="#F08A8A" opacity="0.75"/>'
                    '<ellipse cx="156" cy="118" rx="7" ry="4.5" fill="#F08A8A" opacity="0.75"/>' +
                    '<path d="M146 146 L160 188 L142 192 L132 150 Z" %s/>' % o("#D9434B", 5) +
                    '<path d="M86 136 Q128 156 170 136 L172 150 Q128 170 84 150 Z" %s/>' % o("#D9434B", 5))
    for name, body in B.items():
        write("Boss/Illust", "Boss_" + name, svg(256, 256, body))


def main():
    hamster_pictures()
    ball_pictures()
    world_pictures()
    boss_pictures()


if __name__ == "__main__":
    main()
