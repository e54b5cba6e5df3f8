#!/usr/bin/env python3
"""Generates the art of monsters and bullets.

    python3 tools/art/monsters.py [assets-folder]

Writes
    assets/Sprites/Monsters/Snail_Walk_{0,1,2,3}.svg, Snail_Dead.svg      the snail (faces right)
    assets/Sprites/Bullets/Circle_{Pass,NonPass}.svg, Triangle_{Pass,NonPass}.svg, Poison.svg,
        Web.svg, Web_Infinity.svg, Fragment_{0,1,2}.svg, Fragment_Scorpion_{0,1}.svg,
        Target.svg                                                     (bullets point along +x)

Art direction as the tiles and the ball: flat rounded shapes, a dark outline of 1/16 unit, big
readable silhouettes. Bullets that pass through ground are drawn hollow-centred with a light
rim, the ones that stop at ground solid, so the two read apart at a glance; the slowing webs
are pale blue-white nets, poison is green. 64 SVG units are one world unit.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from objects import LINE, OUTLINE, outline, svg, write  # noqa: E402  (the shared drawing helpers)


# ---- the snail ----

SHELL = "#E9894B"
SHELL_DARK = "#B95E2C"
SHELL_LIGHT = "#FFC38F"
BODY = "#9BD46A"
BODY_DARK = "#6FA848"


def snail(stretch, dead=False):
    """A snail facing right on a 80 x 80 canvas (1.25 units), its sole on the canvas' bottom
    edge minus the outline. stretch (-1..1) lengthens the foot and shifts the shell: the crawl."""
    W = H = 80
    base = H - 8
    parts = []
    foot_len = 56 + 6 * stretch
    x0 = 12 - 2 * stretch
    # foot: a rounded slug, head end raised on the right
    head_x = x0 + foot_len
    if dead:
        # flattened, eyes closed, shell tipped over
        parts.append('<path d="M %g %g Q %g %g %g %g L %g %g Q %g %g %g %g Z" fill="%s" %s/>\n'
                     % (x0, base, x0, base - 10, x0 + 12, base - 10, head_x - 4, base - 10, head_x + 4, base - 8,
                        head_x, base, BODY_DARK, outline()))
        parts.append('<ellipse cx="%g" cy="%g" rx="22" ry="15" fill="%s" %s transform="rotate(-25 %g %g)"/>\n'
                     % (x0 + 22, base - 22, SHELL_DARK, outline(), x0 + 22, base - 22))
        parts.append('<path d="M %g %g q 4 4 8 0 M %g %g q 4 4 8 0" fill="none" %s/>\n'
                     % (head_x - 16, base - 16, head_x - 4, base - 16, outline(LINE * 0.7)))
        return svg(W, H, "".join(parts))
    parts.append('<path d="M %g %g Q %g %g %g %g L %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n'
                 % (x0, base, x0 - 2, base - 12, x0 + 10, base - 12,
                    head_x - 14, base - 12, head_x - 10, base - 34, head_x, base - 34,
                    head_x + 10, base - 34, head_x + 8, base, BODY, outline()))
    parts.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n'
                 % (x0 + 8, base - 5, head_x - 4, base - 5, BODY_DARK))
    # eye stalks with big eyes
    for dx, top in ((-5, 56), (5, 60)):
        sx = head_x + dx * 0.6
        ex, ey = head_x + dx, base - top
        parts.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n'
                     % (sx, base - 30, ex, ey + 4, OUTLINE))
        parts.append('<circle cx="%g" cy="%g" r="7" fill="#FFFFFF" %s/>\n' % (ex, ey, outline(LINE * 0.7)))
        parts.append('<circle cx="%g" cy="%g" r="3.4" fill="%s"/>\n' % (ex + 2, ey + 0.5, OUTLINE))
    # smile
    parts.append('<path d="M %g %g q 4 4 8 -1" fill="none" %s/>\n' % (head_x - 2, base - 22, outline(LINE * 0.6)))
    # shell: a round spiral riding the foot
    cx, cy, r = x0 + 24 + 2 * stretch, base - 28, 22
    parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (cx, cy, r, SHELL, outline()))
    spiral = []
    steps = 40
    for i in range(steps + 1):
        t = i / steps
        a = t * 2.6 * math.pi
        rr = 3 + t * (r - 7)
        spiral.append("%s %.1f %.1f" % ("M" if i == 0 else "L", cx + rr * math.cos(a), cy - rr * math.sin(a)))
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n'
                 % (" ".join(spiral), SHELL_DARK))
    parts.append('<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n'
                 % (cx - 14, cy - 8, cx - 10, cy - 17, cx - 1, cy - 19, SHELL_LIGHT))
    return svg(W, H, "".join(parts))


# ---- bullets (32 x 32 canvas, half a unit; pointing along +x) ----

B = 32


def circle_bullet(passing):
    c = B / 2
    if passing:
        body = '<circle cx="%g" cy="%g" r="12" fill="#FF6B8A" %s/>\n' % (c, c, outline(LINE * 0.75))
        body += '<circle cx="%g" cy="%g" r="5.5" fill="#FFE1E8"/>\n' % (c, c)
    else:
        body = '<circle cx="%g" cy="%g" r="12" fill="#7A4FD0" %s/>\n' % (c, c, outline(LINE * 0.75))
        body += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="#C9B4FF" stroke-width="3" stroke-linecap="round"/>\n' % (c - 7, c - 2, c - 6, c - 7, c - 1, c - 8)
    return svg(B, B, body)


def triangle_bullet(passing):
    pts = "28,16 7,5 10,16 7,27"
    fill, inner = ("#FFB23F", "#FFF0C8") if passing else ("#D9473F", None)
    body = '<polygon points="%s" fill="%s" %s/>\n' % (pts, fill, outline(LINE * 0.75))
    if inner:
        body += '<polygon points="21,16 12,11 13.5,16 12,21" fill="%s"/>\n' % inner
    else:
        body += '<path d="M 11 10 L 22 15" stroke="#FF9C8A" stroke-width="2.5" stroke-linecap="round"/>\n'
    return svg(B, B, body)


def poison():
    body = ('<path d="M 28 16 Q 22 6 12 7 A 9.5 9.5 0 1 0 12 25 Q 22 26 28 16 Z" fill="#7DCB3A" %s/>\n'
            % outline(LINE * 0.75))
    body += '<circle cx="11" cy="13" r="3" fill="#D8F5A8"/>\n<circle cx="16" cy="20" r="1.8" fill="#4E8A1E"/>\n'
    return svg(B, B, body)


def web(infinite):
    c = B / 2
    strands = []
    for i in range(8):
        a = i * math.pi / 4
        strands.append("M %g %g L %.1f %.1f" % (c, c, c + 13 * math.cos(a), c + 13 * math.sin(a)))
    rings = []
    for r in (5, 9.5, 13):
        pts = " ".join("%.1f,%.1f" % (c + r * math.cos(i * math.pi / 4), c + r * math.sin(i * math.pi / 4)) for i in range(8))
        rings.append(pts)
    colour = "#E8F4FF"
    body = '<circle cx="%g" cy="%g" r="14" fill="%s" fill-opacity="0.35" %s/>\n' % (
        c, c, "#8FC3FF" if infinite else "#B8D8F0", outline(LINE * 0.6))
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>\n' % (" ".join(strands), colour)
    for pts in rings:
        body += '<polygon points="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>\n' % (pts, colour)
    if infinite:
        body += '<circle cx="%g" cy="%g" r="3.5" fill="#4F8FE0" %s/>\n' % (c, c, outline(1.5))
    return svg(B, B, body)


def fragment(shape, fill):
    shapes = [
        "26,14 14,5 6,13 11,26 22,24",
        "27,17 17,6 6,11 9,22 20,27",
        "25,12 12,6 7,18 16,26",
    ]
    body = '<polygon points="%s" fill="%s" %s/>\n' % (shapes[shape], fill, outline(LINE * 0.75))
    body += '<path d="M 12 11 L 18 10" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="2.5" stroke-linecap="round"/>\n'
    return svg(B, B, body)


def scorpion_fragment(variant):
    # a curved stinger tip
    bend = 4 if variant else 0
    body = ('<path d="M 5 %g Q 14 %g 27 16 Q 15 %g 5 %g Q 9 16 5 %g Z" fill="#B0413A" %s/>\n'
            % (9 + bend, 7 + bend, 24 - bend, 23 - bend, 9 + bend, outline(LINE * 0.75)))
    body += '<path d="M 11 14 L 20 15" stroke="#F08A70" stroke-width="2.5" stroke-linecap="round"/>\n'
    return svg(B, B, body)


def target():
    c = 32
    body = '<circle cx="%g" cy="%g" r="26" fill="#FF5A6E" fill-opacity="0.25" %s/>\n' % (c, c, outline(LINE, "#C8243A"))
    body += '<circle cx="%g" cy="%g" r="14" fill="none" stroke="#C8243A" stroke-width="4"/>\n' % (c, c)
    body += '<path d="M %g 2 L %g 18 M %g 46 L %g 62 M 2 %g L 18 %g M 46 %g L 62 %g" stroke="#C8243A" stroke-width="4" stroke-linecap="round"/>\n' % ((c,) * 8)
    body += '<circle cx="%g" cy="%g" r="4" fill="#C8243A"/>\n' % (c, c)
    return svg(64, 64, body)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    m = "Sprites/Monsters/"
    for i, stretch in enumerate((0, 1, 0, -1)):
        write(assets, m + "Snail_Walk_%d.svg" % i, snail(stretch))
    write(assets, m + "Snail_Dead.svg", snail(0, dead=True))
    b = "Sprites/Bullets/"
    write(assets, b + "Circle_Pass.svg", circle_bullet(True))
    write(assets, b + "Circle_NonPass.svg", circle_bullet(False))
    write(assets, b + "Triangle_Pass.svg", triangle_bullet(True))
    write(assets, b + "Triangle_NonPass.svg", triangle_bullet(False))
    write(assets, b + "Poison.svg", poison())
    write(assets, b + "Web.svg", web(False))
    write(assets, b + "Web_Infinity.svg", web(True))
    for i in range(3):
        write(assets, b + "Fragment_%d.svg" % i, fragment(i, ("#A08070", "#8C7A6A", "#B39482")[i]))
    for i in range(2):
        write(assets, b + "Fragment_Scorpion_%d.svg" % i, scorpion_fragment(i))
    write(assets, b + "Target.svg", target())


if __name__ == "__main__":
    main()
