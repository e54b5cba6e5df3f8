#!/usr/bin/env python3
"""Generates the art of two bosses: world 7's mechanical cat and world 6's cinder golem.

    python3 tools/art/boss_cat_golem.py [assets-folder]

Writes
    assets/Sprites/Boss/BigCat_{Idle_0,Idle_1,Act,Hit,Dead}.svg     the factory's guard cat (4 x 4)
    assets/Sprites/Boss/BigGolem_{Idle_0,Idle_1,Act,Dead}.svg       the lava-veined golem (4 x 4)

Same style as tools/art/objects.py (one world unit is 64 SVG units): flat shapes, a dark outline,
rounded and friendly. Both bosses are drawn light and warm enough to stand out on their worlds'
dark backgrounds: the cat in pale steel with orange trim, the golem with glowing seams.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import OUTLINE, U, outline, shade, svg, write  # noqa: E402

STEEL = "#C9D3E0"
TRIM = "#F08A3C"
GLOW = "#FFB23E"
ROCK = "#7B6A63"


def big_cat(pose):
    # a round robot cat sitting upright: ears, a screen face with lamp eyes, a bolt on the chest
    # and a wagging cable tail; Act raises its paws, Hit squints, Dead slumps with its lamps out
    w = h = 4 * U
    body = STEEL if pose != "Dead" else shade(STEEL, 0.7)
    cx, base = 128, 246
    sit = {"Idle_0": 0, "Idle_1": 4, "Act": -6, "Hit": 6, "Dead": 40}[pose]
    s = ""
    tail = "M 196 %g q 46 -10 36 -70 q -4 -22 12 -30" % (base - 20)
    if pose == "Idle_1":
        tail = "M 196 %g q 50 -2 48 -62 q 0 -24 16 -28" % (base - 20)
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>\n' % (tail, OUTLINE)
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>\n' % (tail, TRIM)
    # body
    top = 120 + sit
    s += '<rect x="%g" y="%g" width="136" height="%g" rx="48" fill="%s" %s/>\n' % (cx - 68, top, base - top, body, outline(5))
    s += '<rect x="%g" y="%g" width="72" height="%g" rx="30" fill="%s"/>\n' % (cx - 36, top + 24, base - top - 40, shade(body, 1.08))
    s += '<path d="M %g %g l -10 20 h 12 l -6 20 l 18 -26 h -12 l 8 -14 z" fill="%s" %s/>\n' % (cx + 2, top + 36, GLOW, outline(3))
    # feet
    for fx in (cx - 44, cx + 44):
        s += '<ellipse cx="%g" cy="%g" rx="26" ry="12" fill="%s" %s/>\n' % (fx, base - 6, shade(body, 0.85), outline(4))
    # paws: at the sides, raised in Act
    for side in (-1, 1):
        px = cx + side * 74
        py = top + (10 if pose == "Act" else 70)
        s += '<circle cx="%g" cy="%g" r="17" fill="%s" %s/>\n' % (px, py, body, outline(4))
        s += '<circle cx="%g" cy="%g" r="5" fill="%s"/>\n' % (px, py + 2, TRIM)
    # head
    hy = top - 46
    for side in (-1, 1):
        s += '<path d="M %g %g L %g %g L %g %g Z" fill="%s" %s/>\n' % (
            cx + side * 62, hy + 10, cx + side * 54, hy - 52, cx + side * 18, hy - 22, body, outline(5))
        s += '<path d="M %g %g L %g %g L %g %g Z" fill="%s"/>\n' % (
            cx + side * 52, hy, cx + side * 50, hy - 36, cx + side * 28, hy - 18, TRIM)
    s += '<rect x="%g" y="%g" width="140" height="96" rx="44" fill="%s" %s/>\n' % (cx - 70, hy - 40, body, outline(5))
    s += '<rect x="%g" y="%g" width="108" height="60" rx="28" fill="#2E3446"/>\n' % (cx - 54, hy - 22)
    # antenna
    s += '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="5"/>\n' % (cx, hy - 40, cx, hy - 62, OUTLINE)
    s += '<circle cx="%g" cy="%g" r="8" fill="%s" %s/>\n' % (cx, hy - 66, GLOW if pose != "Dead" else "#6B6B6B", outline(3))
    # face
    ey = hy + 4
    for ex in (cx - 26, cx + 26):
        if pose == "Dead":
            s += '<path d="M%g %g l12 12 M%g %g l-12 12" stroke="#7E8799" stroke-width="5" stroke-linecap="round"/>\n' % (ex - 6, ey - 6, ex + 6, ey - 6)
        elif pose == "Hit":
            s += '<path d="M%g %g l12 7 l-12 7" fill="none" stroke="#7FE3FF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n' % (ex - 6 if ex < cx else ex + 6, ey - 7) if ex < cx else \
                 '<path d="M%g %g l-12 7 l12 7" fill="none" stroke="#7FE3FF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n' % (ex + 6, ey - 7)
        else:
            r = 11 if pose != "Act" else 13
            s += '<circle cx="%g" cy="%g" r="%g" fill="#7FE3FF"/>\n' % (ex, ey, r)
            s += '<rect x="%g" y="%g" width="4" height="%g" rx="2" fill="#2E3446"/>\n' % (ex - 2, ey - r + 3, 2 * r - 6)
    mouth = "M %g %g q 8 8 16 0 q 8 8 16 0" % (cx - 16, ey + 18)
    s += '<path d="%s" fill="none" stroke="#7FE3FF" stroke-width="4" stroke-linecap="round"/>\n' % mouth
    for side in (-1, 1):
        for k in (0, 1):
            s += '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (
                cx + side * 60, ey + 10 + k * 10, cx + side * 86, ey + 4 + k * 16, OUTLINE)
    return svg(w, h, s)


def big_golem(pose):
    # a squat heap of dark stone with glowing seams and huge fists; Act lifts the fists and the
    # seams blaze, Dead has crumbled to a heap with the glow gone grey
    w = h = 4 * U
    cx, base = 128, 248
    s = ""
    lit = {"Idle_0": GLOW, "Idle_1": "#FFD27A", "Act": "#FFE9A8", "Dead": "#8D8580"}[pose]
    rock = ROCK if pose != "Dead" else shade(ROCK, 0.8)
    if pose == "Dead":
        for x, y, r in ((cx - 60, base - 26, 30), (cx + 56, base - 24, 28), (cx, base - 40, 48), (cx - 20, base - 84, 26)):
            s += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (x, y, r, rock, outline(5))
        s += '<path d="M %g %g l 14 10 l 10 -8 l 16 12" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (cx - 30, base - 44, lit)
        for ex in (cx - 16, cx + 10):
            s += '<path d="M%g %g l10 10 M%g %g l-10 10" %s/>\n' % (ex - 5, base - 60, ex + 5, base - 60, outline(5))
        return svg(w, h, s)
    lift = 0 if pose != "Act" else -70
    bob = 4 if pose == "Idle_1" else 0
    # legs
    for lx in (cx - 42, cx + 42):
        s += '<rect x="%g" y="%g" width="40" height="40" rx="10" fill="%s" %s/>\n' % (lx - 20, base - 44, shade(rock, 0.85), outline(5))
    # body: a rounded boulder
    top = 78 + bob
    s += ('<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n'
          % (cx - 78, base - 40, cx - 92, top + 30, cx - 40, top, cx + 10, top - 8, cx + 70, top + 4,
             cx + 96, top + 40, cx + 80, base - 40, cx, base - 30, cx - 78, base - 40, rock, outline(5)))
    # seams
    for d in ("M %g %g l 18 22 l -8 20 l 22 18" % (cx - 50, top + 36),
              "M %g %g l -14 24 l 12 16 l -6 24" % (cx + 48, top + 30),
              "M %g %g l 10 14 l -10 12" % (cx - 6, top + 96)):
        s += '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>\n' % (d, lit)
    # head: a stone block sunk into the shoulders, glowing eyes and a grumpy brow
    hy = top + 16
    s += '<rect x="%g" y="%g" width="76" height="52" rx="14" fill="%s" %s/>\n' % (cx - 38, hy - 12, shade(rock, 1.12), outline(5))
    for ex in (cx - 17, cx + 17):
        s += '<ellipse cx="%g" cy="%g" rx="9" ry="%g" fill="%s"/>\n' % (ex, hy + 12, 7 if pose != "Act" else 9, lit)
    s += '<path d="M %g %g l 22 8 M %g %g l -22 8" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n' % (
        cx - 32, hy - 2, cx + 32, hy - 2, OUTLINE)
    s += '<path d="M %g %g h 20" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (cx - 10, hy + 30, OUTLINE)
    # arms and fists
    for side in (-1, 1):
        sx = cx + side * 80
        fy = base - 70 + lift
        s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>\n' % (
            cx + side * 62, top + 40, sx + side * 18, (top + fy) / 2, sx, fy, OUTLINE)
        s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="24" stroke-linecap="round"/>\n' % (
            cx + side * 62, top + 40, sx + side * 18, (top + fy) / 2, sx, fy, shade(rock, 0.95))
        s += '<circle cx="%g" cy="%g" r="30" fill="%s" %s/>\n' % (sx, fy, shade(rock, 1.05), outline(5))
        s += '<path d="M %g %g l 10 6 l -4 12" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (sx - 8, fy - 10, lit)
    return svg(w, h, s)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for pose in ("Idle_0", "Idle_1", "Act", "Hit", "Dead"):
        write(assets, "Sprites/Boss/BigCat_%s.svg" % pose, big_cat(pose))
    for pose in ("Idle_0", "Idle_1", "Act", "Dead"):
        write(assets, "Sprites/Boss/BigGolem_%s.svg" % pose, big_golem(pose))


if __name__ == "__main__":
    main()
