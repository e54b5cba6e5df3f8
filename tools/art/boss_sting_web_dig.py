#!/usr/bin/env python3
"""Generates the art of the bosses of worlds 3, 4 and 8.

    python3 tools/art/boss_sting_web_dig.py [assets-folder]

Writes
    assets/Sprites/Boss/BigSpider_{Idle_0,Idle_1,Act,Dead}.svg      world 3's spider (5 x 4), plum with a red grin
    assets/Sprites/Boss/BigSpider_Thread.svg                        the thread it hangs from (drawn stretched)
    assets/Sprites/Boss/BigScorpion_{Idle_0,Idle_1,Act,Dead}.svg    world 4's scorpion body (5 x 4), rust red
    assets/Sprites/Boss/BigScorpion_Tail.svg, _Tail_Glow.svg        its stinger (2 x 2), glowing with poison
    assets/Sprites/Boss/BigMole_{Idle_0,Idle_1,Act,Dig,Dead}.svg    world 8's mole (4 x 4) in miner's goggles
    assets/Sprites/Boss/BigMole_Hole.svg                            the dirt ring over each of its dens

Same style as tools/art/boss_objects.py (one world unit is 64 SVG units): flat shapes, a dark
outline, big eyes, and colours that stand off each world's backdrop.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import OUTLINE, U, outline, shade, svg, write  # noqa: E402


def eyes(cx, cy, gap, r, look=(3, 2), closed=False):
    s = ""
    for ex in (cx - gap, cx + gap):
        if closed:
            s += '<path d="M%g %g l%g %g M%g %g l%g %g" %s/>\n' % (ex - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2,
                                                             ex + r * 0.6, cy - r * 0.6, -r * 1.2, r * 1.2, outline(5))
            continue
        s += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" %s/>\n' % (ex, cy, r, outline(4))
        s += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n' % (ex + look[0], cy + look[1], r * 0.55, OUTLINE)
        s += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>\n' % (ex + look[0] + r * 0.25, cy + look[1] - r * 0.25, r * 0.2)
    return s


def mouth(cx, cy, w, open_):
    if open_:
        return '<path d="M%g %g q%g %g %g 0 z" fill="#7A2E3A" %s/>\n' % (cx - w, cy, w, w * 1.1, 2 * w, outline(4))
    return '<path d="M%g %g q%g %g %g 0" fill="none" %s/>\n' % (cx - w, cy, w, w * 0.5, 2 * w, outline(4))


# ---- world 3: spider ----
SPIDER, SPIDER_DARK, SPIDER_MARK = "#7B4FA8", "#4E2F70", "#F2C94C"


def big_spider(pose):
    w, h = 5 * U, 4 * U
    cx, cy = 160, 120
    body = SPIDER_DARK if pose == "Dead" else SPIDER
    lift = {"Idle_0": 0, "Idle_1": 8, "Act": -26, "Dead": 30}[pose]
    s = ""
    # four legs a side, bent at the knee
    for k, (kx, ky) in enumerate(((70, 40), (88, 20), (98, 8), (106, 0))):
        for side in (-1, 1):
            hip = (cx + side * 44, cy + 8 + k * 10)
            knee = (cx + side * (kx + 30), cy - ky + lift - 20 + k * 8)
            foot = (cx + side * (kx + 50), cy + 100 - k * 6 + (lift if pose == "Dead" else 0))
            s += '<path d="M%g %g L%g %g L%g %g" fill="none" stroke="%s" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>\n' % (
                hip + knee + foot + (OUTLINE,))
            s += '<path d="M%g %g L%g %g L%g %g" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n' % (
                hip + knee + foot + (shade(body, 0.8),))
    s += '<ellipse cx="%g" cy="%g" rx="64" ry="58" fill="%s" %s/>\n' % (cx, cy - 4, body, outline(5))
    # an hourglass mark on the back and a shine
    s += '<path d="M%g %g l14 -18 h-28 z M%g %g l14 18 h-28 z" fill="%s"/>\n' % (cx, cy - 40, cx, cy - 40, SPIDER_MARK)
    s += '<ellipse cx="%g" cy="%g" rx="18" ry="9" fill="%s" transform="rotate(-30 %g %g)"/>\n' % (
        cx - 34, cy - 30, shade(body, 1.5), cx - 34, cy - 30)
    if pose == "Dead":
        s += eyes(cx, cy + 4, 24, 13, closed=True)
    else:
        s += eyes(cx, cy + 2, 24, 15 if pose != "Act" else 17)
        # four little eyes above
        for ex in (-44, -14, 14, 44):
            s += '<circle cx="%g" cy="%g" r="5" fill="#FFFFFF" %s/>\n' % (cx + ex * 0.6, cy - 20 - abs(ex) * 0.1, outline(2))
        s += mouth(cx, cy + 30, 16, pose == "Act")
        # fangs
        for fx in (-10, 10):
            s += '<path d="M%g %g l%g 14 l%g -12 z" fill="#FFF4DE" %s/>\n' % (cx + fx - 5, cy + 30, 5, 5, outline(2))
    s += '<ellipse cx="%g" cy="%g" rx="10" ry="6" fill="#F08A8A" fill-opacity="0.7"/>\n' % (cx - 46, cy + 22)
    s += '<ellipse cx="%g" cy="%g" rx="10" ry="6" fill="#F08A8A" fill-opacity="0.7"/>\n' % (cx + 46, cy + 22)
    return svg(w, h, s)


def spider_thread():
    return svg(16, 3 * U, '<rect x="6" y="0" width="4" height="%g" rx="2" fill="#F4F0FF" fill-opacity="0.85"/>\n' % (3 * U))


# ---- world 4: scorpion ----
SCORPION, SCORPION_DARK, STING = "#C9532E", "#8A3420", "#5BC26A"


def big_scorpion(pose):
    w, h = 5 * U, 4 * U
    cx, cy = 160, 170
    body = SCORPION_DARK if pose == "Dead" else SCORPION
    claw = {"Idle_0": 0, "Idle_1": -6, "Act": -30, "Dead": 20}[pose]
    s = ""
    # legs
    for k in range(3):
        for side in (-1, 1):
            x0 = cx + side * (20 + k * 22)
            s += '<path d="M%g %g q%g 20 %g 44" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>\n' % (
                x0, cy + 20, side * 18, side * 26, OUTLINE)
            s += '<path d="M%g %g q%g 20 %g 44" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>\n' % (
                x0, cy + 20, side * 18, side * 26, shade(body, 0.8))
    # the tail's root, curling up behind (the stinger itself is its own sprite)
    s += '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>\n' % (
        cx + 40, cy, cx + 80, cy - 40, cx + 20, cy - 80, OUTLINE)
    s += '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="24" stroke-linecap="round"/>\n' % (
        cx + 40, cy, cx + 80, cy - 40, cx + 20, cy - 80, body)
    for t in (0.3, 0.6):
        s += '<circle cx="%g" cy="%g" r="4" fill="%s"/>\n' % (cx + 40 + (cx + 20 - cx - 40) * t + 30 * t * (1 - t) * 4,
                                                             cy - 80 * t, shade(body, 1.4))
    # arms and pincers
    for side in (-1, 1):
        ax, ay = cx + side * 100, cy - 40 + claw
        s += '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>\n' % (
            cx + side * 40, cy + 10, cx + side * 90, cy + 20, ax, ay + 26, OUTLINE)
        s += '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>\n' % (
            cx + side * 40, cy + 10, cx + side * 90, cy + 20, ax, ay + 26, body)
        gap = 16 if pose == "Act" else 6
        s += '<path d="M%g %g q%g -44 %g -8 q%g -6 %g %g z" fill="%s" %s/>\n' % (
            ax - 22, ay + 22, side * 6 + 4, 44, -10, -34, gap - 8, body, outline(4))
        s += '<path d="M%g %g l%g -4" %s/>\n' % (ax - 14, ay + 4 - gap / 2, 22, outline(4))
    s += '<ellipse cx="%g" cy="%g" rx="66" ry="40" fill="%s" %s/>\n' % (cx, cy, body, outline(5))
    for k in (-1, 0, 1):
        s += '<path d="M%g %g q30 -8 60 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n' % (
            cx - 30 + k * 4, cy + 14 + k * 10, shade(body, 0.75))
    s += '<ellipse cx="%g" cy="%g" rx="20" ry="8" fill="%s" transform="rotate(-15 %g %g)"/>\n' % (
        cx - 30, cy - 22, shade(body, 1.5), cx - 30, cy - 22)
    if pose == "Dead":
        s += eyes(cx, cy - 8, 22, 12, closed=True)
    else:
        s += eyes(cx, cy - 10, 22, 14 if pose != "Act" else 16, look=(0, 3))
        s += '<path d="M%g %g l16 8 M%g %g l-16 8" %s/>\n' % (cx - 38, cy - 34, cx + 38, cy - 34, outline(5))  # stern brows
        s += mouth(cx, cy + 12, 14, pose == "Act")
    return svg(w, h, s)


def scorpion_tail(glow):
    # the last segments and the stinger, pointing forward-down from the top of the tail
    s = '<path d="M70 110 Q110 70 80 36" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round"/>\n' % OUTLINE
    s += '<path d="M70 110 Q110 70 80 36" fill="none" stroke="%s" stroke-width="20" stroke-linecap="round"/>\n' % SCORPION
    if glow:
        s += '<circle cx="64" cy="34" r="30" fill="%s" fill-opacity="0.35"/>\n' % STING
    s += '<path d="M88 44 Q70 6 34 20 Q56 30 58 52 Z" fill="%s" %s/>\n' % (shade(STING, 1.3) if glow else STING, outline(4))
    s += '<circle cx="40" cy="22" r="4" fill="#FFFFFF"/>\n'
    return svg(2 * U, 2 * U, s)


# ---- world 8: mole ----
MOLE, MOLE_DARK, SNOUT, GOGGLE = "#7A5240", "#4E3328", "#F28C9A", "#9FD8F0"


def big_mole(pose):
    w = h = 4 * U
    cx = 128
    if pose == "Dig":
        # only the top of the head and the digging paws show above the dirt
        s = '<ellipse cx="128" cy="210" rx="70" ry="34" fill="%s" %s/>\n' % (MOLE, outline(5))
        s += '<rect x="80" y="186" width="96" height="22" rx="11" fill="#4A3B34" %s/>\n' % outline(4)
        for gx in (104, 152):
            s += '<circle cx="%g" cy="197" r="12" fill="%s" %s/>\n' % (gx, GOGGLE, outline(3))
        for px in (60, 196):
            s += '<ellipse cx="%g" cy="226" rx="22" ry="12" fill="#FFD9C2" %s/>\n' % (px, outline(4))
        s += '<path d="M20 244 Q128 200 236 244 Z" fill="#8A6A4A" %s/>\n' % outline(4)
        return svg(w, h, s)
    body = MOLE_DARK if pose == "Dead" else MOLE
    top = {"Idle_0": 40, "Idle_1": 46, "Act": 30, "Dead": 90}[pose]
    s = '<path d="M%g 250 Q%g %g %g %g Q%g %g %g 250 Z" fill="%s" %s/>\n' % (
        cx - 96, cx - 100, top, cx, top, cx + 100, top, cx + 96, body, outline(5))
    s += '<ellipse cx="%g" cy="200" rx="60" ry="44" fill="#C99B72"/>\n' % cx
    ey = top + 52
    # miner's goggles on a strap, a gem lamp on the brow
    s += '<rect x="%g" y="%g" width="150" height="36" rx="18" fill="#4A3B34" %s/>\n' % (cx - 75, ey - 18, outline(4))
    if pose == "Dead":
        s += eyes(cx, ey, 32, 14, closed=True)
    else:
        for gx in (cx - 32, cx + 32):
            s += '<circle cx="%g" cy="%g" r="22" fill="%s" %s/>\n' % (gx, ey, GOGGLE, outline(4))
            s += '<circle cx="%g" cy="%g" r="9" fill="%s"/>\n' % (gx + 3, ey + 3, OUTLINE)
            s += '<circle cx="%g" cy="%g" r="4" fill="#FFFFFF"/>\n' % (gx + 7, ey - 2)
        s += '<path d="M%g %g l10 -16 l10 16 l-10 10 z" fill="#5FE0C8" %s/>\n' % (cx - 10, ey - 30, outline(3))
    s += '<ellipse cx="%g" cy="%g" rx="20" ry="13" fill="%s" %s/>\n' % (cx, ey + 40, SNOUT, outline(4))
    s += mouth(cx, ey + 64, 20, pose == "Act")
    if pose != "Dead":
        for side in (-1, 1):  # whiskers
            for k in (-1, 1):
                s += '<path d="M%g %g l%g %g" %s/>\n' % (cx + side * 24, ey + 40 + k * 4, side * 34, k * 8, outline(3))
    # big digging paws
    for side in (-1, 1):
        px = cx + side * 84
        py = 196 if pose != "Act" else 150
        s += '<ellipse cx="%g" cy="%g" rx="28" ry="22" fill="#FFD9C2" %s/>\n' % (px, py, outline(4))
        for k in (-1, 0, 1):
            s += '<path d="M%g %g l%g 14" stroke="#FFF4DE" stroke-width="7" stroke-linecap="round"/>\n' % (
                px + k * 12, py + 14, side * 4)
    return svg(w, h, s)


def mole_hole():
    s = '<ellipse cx="96" cy="62" rx="90" ry="26" fill="#8A6A4A" %s/>\n' % outline(4)
    s += '<ellipse cx="96" cy="60" rx="58" ry="14" fill="#2E221C"/>\n'
    for x, y, r in ((24, 56, 9), (160, 52, 11), (60, 78, 7), (136, 80, 8)):
        s += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (x, y, r, shade("#8A6A4A", 0.8), outline(2))
    return svg(3 * U, 1.5 * U, s)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for pose in ("Idle_0", "Idle_1", "Act", "Dead"):
        write(assets, "Sprites/Boss/BigSpider_%s.svg" % pose, big_spider(pose))
        write(assets, "Sprites/Boss/BigScorpion_%s.svg" % pose, big_scorpion(pose))
    for pose in ("Idle_0", "Idle_1", "Act", "Dig", "Dead"):
        write(assets, "Sprites/Boss/BigMole_%s.svg" % pose, big_mole(pose))
    write(assets, "Sprites/Boss/BigSpider_Thread.svg", spider_thread())
    write(assets, "Sprites/Boss/BigScorpion_Tail.svg", scorpion_tail(False))
    write(assets, "Sprites/Boss/BigScorpion_Tail_Glow.svg", scorpion_tail(True))
    write(assets, "Sprites/Boss/BigMole_Hole.svg", mole_hole())


if __name__ == "__main__":
    main()
