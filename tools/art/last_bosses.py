#!/usr/bin/env python3
"""Generates the art of the orchard's old tree and of the ice world's bonus snowman.

    python3 tools/art/last_bosses.py [assets-folder]

Writes
    assets/Sprites/Boss/Tree_{Idle_0,Idle_1,Shake,Stems,Dead}.svg        world 10's tree on its clod (7 x 8)
    assets/Sprites/Boss/Snowman_{Idle_0,Idle_1,Aim,Cheer,Spin,Dead}.svg  the snowman (4 x 5)

Same style as tools/art/objects.py (one world unit is 64 SVG units): flat shapes, a dark outline,
rounded and friendly. The tree wears a beard of roots and carries its apples in the crown; the
snowman has coal buttons, a carrot nose, a red scarf and a tall hat.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import OUTLINE, U, outline, shade, svg, write  # noqa: E402

BARK = "#8A5A34"
LEAF = "#4FA845"
APPLE = "#E5484D"
SNOW = "#F4F8FF"
SNOW_SHADE = "#C9D8EE"
SCARF = "#D8434B"
COAL = "#2E2A33"
CARROT = "#F08A2A"


def eye(cx, cy, r, look=(3, 2), angry=False, closed=False, glow=False):
    if closed:
        return '<path d="M %g %g q %g %g %g 0" fill="none" %s/>\n' % (cx - r, cy, r, r * 0.8, 2 * r, outline(5))
    s = '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (cx, cy, r, "#FFF6B0" if glow else "#FFFFFF", outline(4))
    s += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n' % (cx + look[0], cy + look[1], r * 0.5, OUTLINE)
    s += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>\n' % (cx + look[0] + r * 0.2, cy + look[1] - r * 0.25, r * 0.18)
    if angry:
        side = 1 if cx > 224 else -1
        s += '<path d="M %g %g L %g %g" %s/>\n' % (cx - r * 1.1 * side, cy - r * 1.5, cx + r * 1.1 * side, cy - r * 0.9,
                                                      outline(8))
    return s


def tree(pose):
    w, h = 7 * U, 8 * U  # 448 x 512: the tree over its floating clod of earth
    cx = 224
    dead = pose == "Dead"
    bark = shade(BARK, 0.75) if dead else BARK
    leaf = "#8C8A5A" if dead else LEAF
    sway = {"Idle_0": 0, "Idle_1": 8, "Shake": -16, "Stems": 0, "Dead": 0}[pose]
    # the clod it grows from, floating in the sky
    s = ('<path d="M 60 432 Q 224 410 388 432 Q 380 470 300 490 Q 240 512 200 496 Q 120 484 60 432 Z" fill="%s" %s/>\n'
         % ("#6E5A4A" if not dead else "#5E5048", outline(6)))
    s += '<path d="M 62 432 Q 224 412 386 432 Q 224 448 62 432 Z" fill="%s"/>\n' % ("#6BBF59" if not dead else "#8C8A5A")
    for gx, gy in ((130, 462), (250, 478), (320, 455)):
        s += '<circle cx="%g" cy="%g" r="7" fill="%s"/>\n' % (gx, gy, shade("#6E5A4A", 0.75))
    # roots spreading on the clod
    for dx, lx in ((-70, -130), (-30, -70), (30, 70), (70, 130)):
        s += '<path d="M %g 400 Q %g 430 %g 440" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>\n' % (
            cx + dx, cx + (dx + lx) / 2, cx + lx, shade(bark, 0.8))
    # trunk
    s += ('<path d="M %g 440 C %g 360 %g 300 %g 210 L %g 210 C %g 300 %g 360 %g 440 Z" fill="%s" %s/>\n'
          % (cx - 110, cx - 70, cx - 90, cx - 80, cx + 80, cx + 90, cx + 70, cx + 110, bark, outline(6)))
    for bx in (-50, 0, 48):
        s += '<path d="M %g 250 q 10 60 -4 130" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (
            cx + bx, shade(bark, 0.7))
    # branch arms (raised while the stems fire)
    up = -70 if pose == "Stems" else (-30 if pose == "Shake" else 0)
    for side in (-1, 1):
        s += ('<path d="M %g 280 Q %g %g %g %g" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>\n'
              % (cx + side * 70, cx + side * 150, 280 + up, cx + side * 200, 230 + up, bark))
        s += '<path d="M %g 280 Q %g %g %g %g" fill="none" %s/>\n' % (
            cx + side * 70, cx + side * 150, 280 + up, cx + side * 200, 230 + up, outline(4))
    # crown: overlapping leaf clouds
    blobs = [(-120, 170, 78), (120, 170, 78), (-60, 120, 86), (60, 120, 86), (0, 100, 92), (0, 185, 88)]
    if dead:
        blobs = [(-90, 170, 55), (80, 165, 50), (0, 140, 60)]
    for bx, by, r in blobs:
        s += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (cx + bx + sway, by, r, leaf, outline(6))
    for bx, by, r in blobs:
        s += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n' % (cx + bx + sway - r * 0.3, by - r * 0.35, r * 0.35,
                                                                shade(leaf, 1.18))
    if not dead:
        for ax, ay in ((-120, 195), (-40, 90), (50, 150), (130, 140), (-10, 205), (90, 90)):
            s += '<circle cx="%g" cy="%g" r="16" fill="%s" %s/>\n' % (cx + ax + sway, ay, APPLE, outline(4))
            s += '<path d="M %g %g l 4 -10" %s/>\n' % (cx + ax + sway, ay - 15, outline(4))
            s += '<circle cx="%g" cy="%g" r="4" fill="#FFFFFF" opacity="0.8"/>\n' % (cx + ax + sway - 6, ay - 5)
    # face in the trunk
    ey = 280
    if dead:
        for ex in (cx - 38, cx + 38):
            s += '<path d="M%g %g l20 20 M%g %g l-20 20" %s/>\n' % (ex - 10, ey - 10, ex + 10, ey - 10, outline(7))
    else:
        for ex in (cx - 38, cx + 38):
            s += eye(ex, ey, 20, look=(0, 4) if pose != "Stems" else (0, 6), angry=pose == "Stems",
                     closed=pose == "Shake", glow=pose == "Stems")
        s += '<path d="M %g %g q 20 -14 40 0" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>\n' % (
            cx - 58, ey - 36, shade(bark, 0.55))
        s += '<path d="M %g %g q 20 -14 40 0" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>\n' % (
            cx + 18, ey - 36, shade(bark, 0.55))
    # mouth and root beard
    mouth_open = pose in ("Shake", "Stems")
    s += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#4A2A1A" %s/>\n' % (cx, 335, 26, 18 if mouth_open else 7, outline(4))
    for k in range(7):
        bx = cx - 60 + k * 20
        s += '<path d="M %g 345 q %g 40 %g %g" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>\n' % (
            bx, (k - 3) * 4, (k - 3) * 6, 50 + 10 * (k % 2), shade(bark, 1.25))
    return svg(w, h, s)


def snowman(pose):
    w, h = 4 * U, 5 * U  # 256 x 320
    cx = 128
    dead = pose == "Dead"
    if dead:
        s = '<ellipse cx="%g" cy="292" rx="110" ry="24" fill="%s" %s/>\n' % (cx, SNOW_SHADE, outline(5))
        s += '<ellipse cx="%g" cy="280" rx="70" ry="30" fill="%s" %s/>\n' % (cx, SNOW, outline(5))
        s += '<path d="M %g 262 l 36 6 l -36 8 z" fill="%s" %s/>\n' % (cx + 4, CARROT, outline(3))
        for bx in (-40, 40):
            s += '<circle cx="%g" cy="286" r="7" fill="%s"/>\n' % (cx + bx, COAL)
        s += '<rect x="%g" y="236" width="60" height="34" rx="4" fill="%s" transform="rotate(-24 %g 253)" %s/>\n' % (
            cx - 110, COAL, cx - 80, outline(4))
        return svg(w, h, s)
    tilt = {"Idle_0": 0, "Idle_1": 3, "Aim": -4, "Cheer": 0, "Spin": 12}[pose]
    s = '<g transform="rotate(%g %g 300)">\n' % (tilt, cx)
    # stick arms behind the body
    arms = {"Idle_0": ((-1, 200, 215), (1, 200, 215)), "Idle_1": ((-1, 200, 210), (1, 200, 220)),
            "Aim": ((-1, 200, 220), (1, 170, 150)), "Cheer": ((-1, 120, 110), (1, 120, 110)),
            "Spin": ((-1, 180, 180), (1, 230, 240))}[pose]
    for side, ty, _ in arms:
        s += ('<path d="M %g 200 L %g %g" fill="none" stroke="#6B4428" stroke-width="9" stroke-linecap="round"/>\n'
              % (cx + side * 50, cx + side * 120, ty))
        s += '<path d="M %g %g l %g -16 M %g %g l %g 4" stroke="#6B4428" stroke-width="6" stroke-linecap="round"/>\n' % (
            cx + side * 105, ty + (200 - ty) * 0.2, side * 14, cx + side * 105, ty + (200 - ty) * 0.2, side * 18)
    # body and head
    s += '<circle cx="%g" cy="240" r="76" fill="%s" %s/>\n' % (cx, SNOW, outline(6))
    s += '<path d="M %g 300 a 76 40 0 0 0 120 -20" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>\n' % (
        cx - 60, SNOW_SHADE)
    for by in (200, 238, 276):
        s += '<circle cx="%g" cy="%g" r="9" fill="%s"/>\n' % (cx, by, COAL)
        s += '<circle cx="%g" cy="%g" r="3" fill="#FFFFFF" opacity="0.6"/>\n' % (cx - 3, by - 3)
    s += '<circle cx="%g" cy="122" r="56" fill="%s" %s/>\n' % (cx, SNOW, outline(6))
    # scarf
    s += '<path d="M %g 166 Q %g 182 %g 166 L %g 180 Q %g 198 %g 180 Z" fill="%s" %s/>\n' % (
        cx - 52, cx, cx + 52, cx + 50, cx, cx - 50, SCARF, outline(4))
    s += '<path d="M %g 176 l 14 52 l 18 -6 l -8 -46 z" fill="%s" %s/>\n' % (cx + 22, SCARF, outline(4))
    # face
    look = {"Aim": (6, 0), "Spin": (-4, -2)}.get(pose, (2, 2))
    for ex in (cx - 20, cx + 20):
        if pose == "Cheer":
            s += '<path d="M %g 114 q 9 -12 18 0" fill="none" %s/>\n' % (ex - 9, outline(5))
        else:
            s += '<circle cx="%g" cy="112" r="8" fill="%s"/>\n' % (ex + look[0], COAL)
            s += '<circle cx="%g" cy="109" r="2.5" fill="#FFFFFF"/>\n' % (ex + look[0] + 2)
    s += '<path d="M %g 126 l 44 8 l -44 8 z" fill="%s" %s/>\n' % (cx - 2, CARROT, outline(3))
    smile = 14 if pose in ("Cheer", "Spin") else 8
    for k in range(5):
        a = math.pi * (0.15 + 0.7 * k / 4)
        s += '<circle cx="%g" cy="%g" r="3.5" fill="%s"/>\n' % (cx - math.cos(a) * 26, 148 + math.sin(a) * smile - smile * 0.5,
                                                                 COAL)
    s += '<ellipse cx="%g" cy="116" rx="9" ry="5" fill="#F7A8B8" opacity="0.7"/>\n' % (cx - 38)
    s += '<ellipse cx="%g" cy="116" rx="9" ry="5" fill="#F7A8B8" opacity="0.7"/>\n' % (cx + 38)
    # top hat with a holly sprig
    s += '<rect x="%g" y="60" width="100" height="14" rx="5" fill="%s" %s/>\n' % (cx - 50, COAL, outline(4))
    s += '<rect x="%g" y="10" width="64" height="56" rx="4" fill="%s" %s/>\n' % (cx - 32, COAL, outline(4))
    s += '<rect x="%g" y="48" width="64" height="10" fill="%s"/>\n' % (cx - 32, SCARF)
    s += '<circle cx="%g" cy="53" r="6" fill="%s"/>\n' % (cx + 20, "#3E8E3A")
    s += '</g>\n'
    if pose == "Spin":
        for k in range(3):
            s += '<path d="M %g %g q 60 -20 120 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.7"/>\n' % (
                cx - 120 + k * 20, 180 + k * 40, SNOW_SHADE)
    return svg(w, h, s)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for pose in ("Idle_0", "Idle_1", "Shake", "Stems", "Dead"):
        write(assets, "Sprites/Boss/Tree_%s.svg" % pose, tree(pose))
    for pose in ("Idle_0", "Idle_1", "Aim", "Cheer", "Spin", "Dead"):
        write(assets, "Sprites/Boss/Snowman_%s.svg" % pose, snowman(pose))


if __name__ == "__main__":
    main()
