#!/usr/bin/env python3
"""Generates the art of monsters and bullets.

    python3 tools/art/monsters.py [assets-folder]

Writes
    assets/Sprites/Monsters/Snail_Walk_{0,1,2,3}.svg, Snail_Dead.svg      the snail (faces right)
        Scorpion_{Walk_0,Walk_1,Aim,Attack,Dead}, Shooter_{Fly_0..3,Attack,Dead},
        Frog_ and RedFrog_{Sit,Jump,Dead}, Slime_{Walk_0..3,Stand,Dead,Guide},
        Mole_{Mound,Peek,Up,Dead}, Mandragora_{Tuft,Up,Scream,Wave}   the other kinds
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


# ---- the other kinds (80 x 80 canvases, 1.25 units, facing right, standing on the bottom) ----

def eye(x, y, r=7, look=2):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" %s/>\n<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n'
            % (x, y, r, outline(LINE * 0.7), x + look, y + 0.5, r * 0.48, OUTLINE))


def closed_eye(x, y):
    return '<path d="M %g %g l 8 8 M %g %g l -8 8" fill="none" %s/>\n' % (x - 4, y - 4, x + 4, y - 4, outline(LINE * 0.7))


def scorpion(pose, dead=False):
    """Sand-orange, a curled tail over its back; pose 0/1 walk, "aim" tail drawn back with a
    glowing tip, "attack" tail struck forward."""
    body, dark, light = "#E0A040", "#A86E22", "#FFD68A"
    base = 72
    p = []
    legs = (0, 1) if pose in (0, 1) else (0,)
    shift = 3 if pose == 1 else 0
    for i in range(3):
        x = 22 + i * 12
        d = shift if i % 2 else -shift
        p.append('<path d="M %g %g L %g %g" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n'
                 % (x, base - 10, x + d - 4, base - 1, OUTLINE))
    if dead:
        p.append('<ellipse cx="40" cy="%g" rx="26" ry="9" fill="%s" %s/>\n' % (base - 8, dark, outline()))
        p.append(closed_eye(58, base - 12))
        return svg(80, 80, "".join(p))
    # tail segments from the back, curling up and over
    tail = {0: [(16, 54), (8, 40), (12, 26), (24, 18)], 1: [(16, 54), (8, 40), (12, 26), (24, 18)],
            "aim": [(16, 54), (6, 40), (6, 24), (14, 12)], "attack": [(16, 54), (14, 38), (28, 26), (44, 22)]}[pose]
    for i, (x, y) in enumerate(tail):
        p.append('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (x, y, 8 - i, body, outline()))
    tx, ty = tail[-1]
    tip = "#FF5A3C" if pose == "aim" else dark
    p.append('<path d="M %g %g L %g %g L %g %g Z" fill="%s" %s/>\n' % (tx + 2, ty - 6, tx + 14, ty + 2, tx + 2, ty + 6, tip, outline(LINE * 0.8)))
    # body and claw
    p.append('<ellipse cx="38" cy="%g" rx="24" ry="13" fill="%s" %s/>\n' % (base - 14, body, outline()))
    p.append('<path d="M 26 %g Q 38 %g 50 %g" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (base - 20, base - 25, base - 20, light))
    cx = 68 + (4 if pose == "attack" else 0)
    p.append('<circle cx="%g" cy="%g" r="8" fill="%s" %s/>\n' % (cx, base - 20, body, outline()))
    p.append('<path d="M %g %g l 8 -2" %s/>\n' % (cx + 2, base - 20, outline(LINE * 0.8)))
    p.append(eye(54, base - 22, 5.5))
    return svg(80, 80, "".join(p))


def shooter(wing, attack=False, dead=False):
    """A plum-purple flying puff with bat wings and a downward muzzle; wing -1..1 flaps."""
    body, dark, light = "#8E5BD6", "#5E3A9A", "#C7A6FF"
    p = []
    if dead:
        p.append('<ellipse cx="40" cy="64" rx="22" ry="12" fill="%s" %s/>\n' % (dark, outline()))
        p.append(closed_eye(34, 60) + closed_eye(48, 60))
        return svg(80, 80, "".join(p))
    for side in (-1, 1):
        tipy = 22 - 12 * wing
        p.append('<path d="M %g 40 Q %g %g %g %g Q %g 40 %g 48 Z" fill="%s" %s/>\n'
                 % (40 + side * 14, 40 + side * 30, tipy - 6, 40 + side * 36, tipy, 40 + side * 30, 40 + side * 18, dark, outline()))
    p.append('<circle cx="40" cy="40" r="20" fill="%s" %s/>\n' % (body, outline()))
    p.append('<path d="M 28 30 Q 32 24 40 23" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>\n' % light)
    m = 9 if attack else 6
    p.append('<rect x="%g" y="54" width="%g" height="12" rx="4" fill="%s" %s/>\n' % (40 - m, 2 * m, dark, outline()))
    if attack:
        p.append('<circle cx="40" cy="66" r="4" fill="#FFE066"/>\n')
    p.append(eye(33, 38, 6, 0) + eye(47, 38, 6, 0))
    return svg(80, 80, "".join(p))


def frog(body, dark, belly, spots, pose):
    """A round frog; pose "sit", "jump" (legs stretched down) or "dead"."""
    p = []
    base = 74
    if pose == "dead":
        p.append('<ellipse cx="40" cy="%g" rx="28" ry="10" fill="%s" %s/>\n' % (base - 8, dark, outline()))
        p.append(closed_eye(30, base - 16) + closed_eye(50, base - 16))
        return svg(80, 80, "".join(p))
    lift = 10 if pose == "jump" else 0
    if pose == "jump":
        for side in (-1, 1):
            p.append('<path d="M %g %g L %g %g L %g %g" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>\n'
                     % (40 + side * 14, base - 20, 40 + side * 16, base - 6, 40 + side * 22, base - 2, dark))
    else:
        for side in (-1, 1):
            p.append('<ellipse cx="%g" cy="%g" rx="12" ry="7" fill="%s" %s/>\n' % (40 + side * 20, base - 6, dark, outline()))
    cy = base - 22 - lift
    p.append('<ellipse cx="40" cy="%g" rx="27" ry="20" fill="%s" %s/>\n' % (cy, body, outline()))
    p.append('<ellipse cx="44" cy="%g" rx="15" ry="10" fill="%s"/>\n' % (cy + 7, belly))
    for sx, sy in spots:
        p.append('<circle cx="%g" cy="%g" r="3.5" fill="%s"/>\n' % (sx, cy + sy, dark))
    for ex in (30, 52):
        p.append('<circle cx="%g" cy="%g" r="10" fill="%s" %s/>\n' % (ex, cy - 16, body, outline()))
        p.append(eye(ex, cy - 17, 6.5, 1.5))
    p.append('<path d="M 36 %g q 8 6 16 0" fill="none" %s/>\n' % (cy - 2, outline(LINE * 0.7)))
    return svg(80, 80, "".join(p))


def slime(squash, stand=False, dead=False):
    """A teal jelly dome; squash -1..1 wobbles its height."""
    body, dark, light = "#3CC7B8", "#23897F", "#B8FFF4"
    base = 74
    if dead:
        body = dark
    h = 8 if dead else (40 if stand else 32 + 4 * squash)
    w = 34 if dead else (26 if stand else 30 - 3 * squash)
    p = ['<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n'
         % (40 - w, base, 40 - w, base - h * 1.3, 40, base - h * 1.3, 40 + w, base - h * 1.3, 40 + w, base, body, outline())]
    if dead:
        p.append(closed_eye(32, base - 6) + closed_eye(48, base - 6))
        return svg(80, 80, "".join(p))
    p.append('<ellipse cx="%g" cy="%g" rx="7" ry="4" fill="%s" transform="rotate(-30 %g %g)"/>\n'
             % (40 - w * 0.5, base - h * 0.8, light, 40 - w * 0.5, base - h * 0.8))
    ey = base - h * 0.55
    p.append(eye(36, ey, 5.5, 1.5) + eye(50, ey, 5.5, 1.5))
    if stand:
        p.append('<path d="M 38 %g q 5 5 10 0" fill="none" %s/>\n' % (ey + 9, outline(LINE * 0.7)))
    return svg(80, 80, "".join(p))


def guide_icon():
    """A bouncing yellow arrow over the slime: land here."""
    body = ('<path d="M 20 4 L 44 4 L 44 26 L 56 26 L 32 50 L 8 26 L 20 26 Z" fill="#FFD23F" %s/>\n' % outline()
            + '<path d="M 26 10 L 26 28" stroke="#FFF3B8" stroke-width="4" stroke-linecap="round"/>\n')
    return svg(64, 56, body)


def mole(pose):
    """A brown mole with a pink nose; pose "mound" (buried: a dirt heap), "peek", "up", "dead"."""
    body, dark, dirt, dirt_dark = "#8A6248", "#5C3E2C", "#B98A5A", "#7E5A36"
    base = 74
    p = []
    if pose in ("peek", "up", "dead"):
        top = {"peek": 52, "up": 24, "dead": 54}[pose]
        p.append('<path d="M 18 %g L 18 %g Q 18 %g 40 %g Q 62 %g 62 %g L 62 %g Z" fill="%s" %s/>\n'
                 % (base - 8, top + 16, top, top, top, top + 16, base - 8, dark if pose == "dead" else body, outline()))
        if pose == "dead":
            p.append(closed_eye(32, top + 10) + closed_eye(48, top + 10))
        else:
            p.append('<ellipse cx="40" cy="%g" rx="13" ry="9" fill="#E8C6A6"/>\n' % (top + 20))
            p.append('<circle cx="31" cy="%g" r="3.2" fill="%s"/>\n<circle cx="49" cy="%g" r="3.2" fill="%s"/>\n'
                     % (top + 9, OUTLINE, top + 9, OUTLINE))
            p.append('<ellipse cx="40" cy="%g" rx="6" ry="4.5" fill="#FF8FA8" %s/>\n' % (top + 15, outline(LINE * 0.7)))
            if pose == "up":
                for side in (-1, 1):
                    p.append('<ellipse cx="%g" cy="%g" rx="8" ry="6" fill="#F2B8A0" %s/>\n' % (40 + side * 24, top + 30, outline(LINE * 0.8)))
    # the dirt heap in front
    hump = 14 if pose == "mound" else 8
    p.append('<path d="M 6 %g Q 10 %g 24 %g Q 40 %g 56 %g Q 70 %g 74 %g Z" fill="%s" %s/>\n'
             % (base, base - hump, base - hump - 2, base - hump - 8, base - hump - 2, base - hump, base, dirt, outline()))
    for x in (20, 38, 56):
        p.append('<circle cx="%g" cy="%g" r="2.6" fill="%s"/>\n' % (x, base - hump + 2 + (x % 3), dirt_dark))
    return svg(80, 80, "".join(p))


def mandragora(pose):
    """A root with a face under a tuft of leaves; pose "tuft" (in the ground), "up", "scream"."""
    leaf_c, leaf_d, root, root_d = "#5FBF4A", "#3E8A2E", "#F0D8A8", "#C49A62"
    base = 76
    p = []
    top = {"tuft": base - 4, "up": 40, "scream": 36}[pose]
    for a, l in ((-30, 20), (0, 26), (30, 20)):
        rad = math.radians(a - 90)
        x2, y2 = 40 + l * math.cos(rad), top - 4 + l * math.sin(rad)
        p.append('<path d="M 40 %g Q %g %g %g %g Q %g %g 40 %g Z" fill="%s" %s/>\n'
                 % (top - 2, x2 - 8, (top + y2) / 2, x2, y2, x2 + 8, (top + y2) / 2, top - 2, leaf_c, outline()))
    p.append('<path d="M 40 %g L 40 %g" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (top - 2, top - 14, leaf_d))
    if pose != "tuft":
        p.append('<path d="M 22 %g Q 22 %g 40 %g Q 58 %g 58 %g Q 56 %g 40 %g Q 24 %g 22 %g Z" fill="%s" %s/>\n'
                 % (top + 12, top, top, top, top + 12, base - 6, base - 2, base - 6, top + 12, root, outline()))
        p.append('<path d="M 30 %g q 2 4 0 8 M 50 %g q -2 4 0 8" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n'
                 % (base - 16, base - 16, root_d))
        if pose == "scream":
            p.append('<ellipse cx="40" cy="%g" rx="7" ry="9" fill="#7A2030" %s/>\n' % (top + 24, outline(LINE * 0.8)))
            p.append('<path d="M 29 %g l 6 3 M 51 %g l -6 3" %s/>\n' % (top + 10, top + 10, outline(LINE * 0.8)))
        else:
            p.append('<circle cx="33" cy="%g" r="3.2" fill="%s"/>\n<circle cx="47" cy="%g" r="3.2" fill="%s"/>\n'
                     % (top + 12, OUTLINE, top + 12, OUTLINE))
            p.append('<path d="M 36 %g q 4 3 8 0" fill="none" %s/>\n' % (top + 20, outline(LINE * 0.7)))
    p.append('<path d="M 10 %g Q 40 %g 70 %g Z" fill="#8A6A46" %s/>\n' % (base, base - 10, base, outline()))
    return svg(80, 80, "".join(p))


def scream_wave():
    """The scream's reach: pale rings, drawn at a radius of 2.5 units on 320 x 320."""
    c = 160
    body = ""
    for r, o in ((150, 0.25), (110, 0.4), (70, 0.55)):
        body += '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#FFF1C8" stroke-opacity="%g" stroke-width="10"/>\n' % (c, c, r, o)
    return svg(320, 320, body)


def write_kinds(assets):
    m = "Sprites/Monsters/"
    write(assets, m + "Scorpion_Walk_0.svg", scorpion(0))
    write(assets, m + "Scorpion_Walk_1.svg", scorpion(1))
    write(assets, m + "Scorpion_Aim.svg", scorpion("aim"))
    write(assets, m + "Scorpion_Attack.svg", scorpion("attack"))
    write(assets, m + "Scorpion_Dead.svg", scorpion(0, dead=True))
    for i, w in enumerate((1, 0, -1, 0)):
        write(assets, m + "Shooter_Fly_%d.svg" % i, shooter(w))
    write(assets, m + "Shooter_Attack.svg", shooter(0, attack=True))
    write(assets, m + "Shooter_Dead.svg", shooter(0, dead=True))
    green = ("#6CC24A", "#3F8A2A", "#D8F0A8", [(22, -2), (58, 0)])
    red = ("#E0483C", "#9A2A22", "#FFD6A0", [(24, -4), (56, -2), (40, -10)])
    for name, colours in (("Frog", green), ("RedFrog", red)):
        for pose in ("sit", "jump", "dead"):
            write(assets, m + "%s_%s.svg" % (name, pose.capitalize()), frog(*colours, pose))
    for i, sq in enumerate((0, 1, 0, -1)):
        write(assets, m + "Slime_Walk_%d.svg" % i, slime(sq))
    write(assets, m + "Slime_Stand.svg", slime(0, stand=True))
    write(assets, m + "Slime_Dead.svg", slime(0, dead=True))
    write(assets, m + "Slime_Guide.svg", guide_icon())
    for pose in ("mound", "peek", "up", "dead"):
        write(assets, m + "Mole_%s.svg" % pose.capitalize(), mole(pose))
    for pose in ("tuft", "up", "scream"):
        write(assets, m + "Mandragora_%s.svg" % pose.capitalize(), mandragora(pose))
    write(assets, m + "Mandragora_Wave.svg", scream_wave())


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    m = "Sprites/Monsters/"
    for i, stretch in enumerate((0, 1, 0, -1)):
        write(assets, m + "Snail_Walk_%d.svg" % i, snail(stretch))
    write(assets, m + "Snail_Dead.svg", snail(0, dead=True))
    write_kinds(assets)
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
