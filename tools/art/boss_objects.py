#!/usr/bin/env python3
"""Generates the art of the boss arenas' devices and of the practice boss.

    python3 tools/art/boss_objects.py [assets-folder]

Writes
    assets/Sprites/Boss/ValveSwitch.svg, ValveSwitch_Pressed.svg     valve on its pipe; pressed, sunk
    assets/Sprites/Boss/WaterCannon.svg, WaterCannon_Fire.svg        cannon (2 x 2), recoiled on firing
    assets/Sprites/Boss/WaterJet_{0,1}.svg                           the shot's water column (drawn stretched)
    assets/Sprites/Boss/Apple.svg                                    the boss's apple (ammunition)
    assets/Sprites/Boss/Practice_{Idle_0,Idle_1,Act,Hit,Dead}.svg     the practice boss (3 x 3)
    assets/Sprites/Boss/BigSlime_{Idle_0,Idle_1,Act,Dead}.svg         world 1's boss (4 x 4), the slime's teal

Same style as tools/art/objects.py (one world unit is 64 SVG units): flat shapes, a dark outline,
rounded and friendly. The switch's valve wheel carries a water drop, the cannon's mark.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import OUTLINE, U, outline, shade, svg, write  # noqa: E402

STEEL = "#8A8F9C"
BRASS = "#E0A43A"
WATER = "#4FB3F0"
APPLE = "#E5484D"


def drop(cx, cy, s, fill):
    return ('<path d="M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" fill="%s"/>\n'
            % (cx, cy - s, cx + s * 0.9, cy - s * 0.1, cx + s * 0.8, cy + s * 0.9, cx, cy + s * 0.9,
               cx - s * 0.8, cy + s * 0.9, cx - s * 0.9, cy - s * 0.1, cx, cy - s, fill))


def valve_switch(pressed):
    # a brass valve wheel on a short pipe over a grey plate; pressed, the pipe sinks in
    top = 30 if pressed else 12
    body = '<rect x="26" y="%g" width="12" height="%g" fill="%s" %s/>\n' % (top + 14, 56 - top - 14, STEEL, outline())
    body += '<ellipse cx="32" cy="%g" rx="22" ry="9" fill="%s" %s/>\n' % (top + 10, BRASS, outline())
    body += '<ellipse cx="32" cy="%g" rx="13" ry="4.5" fill="%s"/>\n' % (top + 10, shade(BRASS, 0.7))
    for dx in (-16, 0, 16):
        body += '<rect x="%g" y="%g" width="4" height="8" rx="2" fill="%s"/>\n' % (30 + dx, top + 6, shade(BRASS, 1.4))
    body += drop(32, top + 9, 4.5, "#FFFFFF")
    body += '<rect x="4" y="54" width="56" height="10" rx="3" fill="%s" %s/>\n' % (STEEL, outline())
    if pressed:
        body += '<rect x="10" y="57" width="44" height="3" rx="1.5" fill="%s"/>\n' % WATER
    return svg(U, U, body)


def water_cannon(fire):
    # a blue barrel pointing up on a wheeled brass carriage (2 x 2 units); firing, it recoils
    w = h = 2 * U
    dy = 8 if fire else 0
    body = '<rect x="10" y="92" width="108" height="26" rx="8" fill="%s" %s/>\n' % (BRASS, outline())
    for cx in (28, 100):
        body += '<circle cx="%g" cy="116" r="11" fill="%s" %s/>\n' % (cx, STEEL, outline())
        body += '<circle cx="%g" cy="116" r="4" fill="%s"/>\n' % (cx, OUTLINE)
    body += '<path d="M40 %g L46 %g H82 L88 %g Z" fill="#3A86DB" %s/>\n' % (96 + dy, 20 + dy, 96 + dy, outline())
    body += '<rect x="38" y="%g" width="52" height="14" rx="6" fill="%s" %s/>\n' % (12 + dy, shade("#3A86DB", 0.75), outline())
    body += '<rect x="52" y="%g" width="6" height="60" rx="3" fill="%s"/>\n' % (30 + dy, shade("#3A86DB", 1.5))
    body += drop(64, 66 + dy, 9, "#FFFFFF")
    if fire:
        for cx, cy, r in ((44, 10, 6), (84, 8, 7), (64, 4, 5)):
            body += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>\n' % (cx, cy, r, WATER, outline(2))
    return svg(w, h, body)


def apple(scale=1.0):
    body = ('<path d="M32 16 C14 8 4 24 8 40 C12 56 26 62 32 56 C38 62 52 56 56 40 C60 24 50 8 32 16 Z" '
            'fill="%s" %s/>\n' % (APPLE, outline()))
    body += '<path d="M16 26 C18 20 24 18 28 20" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
    body += '<path d="M32 17 C32 10 34 6 38 4" fill="none" %s/>\n' % outline(4)
    body += '<path d="M36 10 C42 2 54 4 56 8 C50 14 42 14 36 10 Z" fill="#3FAE5A" %s/>\n' % outline(2.5)
    return svg(U, U, body)


def water_jet(frame):
    # a column of water (1 x 4 units, drawn stretched): light core, wavy edges
    w, h = U, 4 * U
    wave = 6 if frame else -6
    body = ('<path d="M14 %g Q%g %g 14 %g Q%g %g 14 0 H50 Q%g %g 50 %g Q%g %g 50 %g Z" fill="%s" fill-opacity="0.9" %s/>\n'
            % (h, 14 + wave, h * 0.75, h / 2, 14 - wave, h / 4, 50 + wave, h / 4, h / 2, 50 - wave, h * 0.75, h,
               WATER, outline(3)))
    body += '<rect x="26" y="0" width="12" height="%g" rx="6" fill="#DFF3FF" fill-opacity="0.9"/>\n' % h
    return svg(w, h, body)


def practice(pose):
    # a big round training dummy on a spring: a padded sack with a target on its belly, stubby
    # arms, big friendly eyes (3 x 3 units)
    w = h = 3 * U
    sack = "#D9A066"
    squash = {"Idle_0": (0, 0), "Idle_1": (4, -4), "Act": (-6, 8), "Hit": (10, -10), "Dead": (14, -26)}[pose]
    sx, sy = squash
    top = 26 - sy
    body = '<rect x="84" y="150" width="24" height="30" rx="6" fill="%s" %s/>\n' % (STEEL, outline())
    body += '<path d="M70 176 h52 l6 12 h-64 z" fill="%s" %s/>\n' % (shade(STEEL, 0.8), outline())
    body += '<ellipse cx="96" cy="%g" rx="%g" ry="%g" fill="%s" %s/>\n' % ((top + 156) / 2, 66 + sx, (156 - top) / 2, sack, outline())
    body += '<path d="M52 %g q44 14 88 0" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="6 6"/>\n' % (
        top + 30, shade(sack, 0.7))
    cy = (top + 156) / 2 + 22
    for r, col in ((26, "#FFFFFF"), (19, "#E5484D"), (12, "#FFFFFF"), (6, "#E5484D")):
        body += '<circle cx="96" cy="%g" r="%g" fill="%s" %s/>\n' % (cy, r, col, outline(3) if r == 26 else "")
    arm = -18 if pose == "Act" else 12
    for side in (-1, 1):
        x0 = 96 + side * (62 + sx)
        body += '<path d="M%g %g q%g %g %g %g" fill="none" %s/>\n' % (x0, cy - 10, side * 14, arm, side * 22, arm * 2, outline(12))
        body += '<path d="M%g %g q%g %g %g %g" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n' % (
            x0, cy - 10, side * 14, arm, side * 22, arm * 2, sack)
    ey = top + 34
    if pose in ("Hit", "Dead"):
        for ex in (72, 120):
            body += '<path d="M%g %g l12 12 M%g %g l-12 12" %s/>\n' % (ex - 6, ey - 6, ex + 6, ey - 6, outline(5))
    else:
        for ex in (72, 120):
            body += '<circle cx="%g" cy="%g" r="11" fill="#FFFFFF" %s/>\n' % (ex, ey, outline(3))
            body += '<circle cx="%g" cy="%g" r="6" fill="%s"/>\n' % (ex + 2, ey + 1, OUTLINE)
            body += '<circle cx="%g" cy="%g" r="2" fill="#FFFFFF"/>\n' % (ex + 4, ey - 2)
    mouth = 'M86 %g q10 %g 20 0' % (ey + 18, 10 if pose != "Act" else 14)
    body += '<path d="%s" fill="%s" %s/>\n' % (mouth, "#7A2E3A" if pose == "Act" else "none", outline(4))
    body += '<ellipse cx="62" cy="%g" rx="8" ry="4" fill="#F08A8A" fill-opacity="0.7"/>\n' % (ey + 16)
    body += '<ellipse cx="130" cy="%g" rx="8" ry="4" fill="#F08A8A" fill-opacity="0.7"/>\n' % (ey + 16)
    return svg(w, h, body)


def big_slime(pose):
    # the meadow slime grown huge, teal like its small cousins, with a little gold crown; Act
    # swells up before a ring of shots
    w = h = 4 * U
    body, dark, light = "#3CC7B8", "#23897F", "#B8FFF4"
    if pose == "Dead":
        body = dark
    base = 244
    half, height = {"Idle_0": (104, 150), "Idle_1": (110, 140), "Act": (96, 176), "Dead": (122, 60)}[pose]
    cx = 128
    top = base - height
    s = '<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n' % (
        cx - half, base, cx - half, top - 20, cx, top - 20, cx + half, top - 20, cx + half, base, body, outline(5))
    s += '<path d="M %g %g q %g 14 %g 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (
        cx - half + 16, base - 10, half - 16, 2 * half - 32, dark)
    # drips along the bottom
    for dx in (-60, -10, 45):
        s += '<ellipse cx="%g" cy="%g" rx="9" ry="13" fill="%s" %s/>\n' % (cx + dx, base - 2, body, outline(3))
    if pose != "Dead":
        s += '<ellipse cx="%g" cy="%g" rx="22" ry="12" fill="%s" transform="rotate(-30 %g %g)"/>\n' % (
            cx - half * 0.5, top + 24, light, cx - half * 0.5, top + 24)
        ey = top + height * 0.42
        for ex in (cx - 30, cx + 30):
            s += '<circle cx="%g" cy="%g" r="17" fill="#FFFFFF" %s/>\n' % (ex, ey, outline(4))
            s += '<circle cx="%g" cy="%g" r="9" fill="%s"/>\n' % (ex + 3, ey + 2, OUTLINE)
            s += '<circle cx="%g" cy="%g" r="3.5" fill="#FFFFFF"/>\n' % (ex + 6, ey - 2)
        mouth_h = 20 if pose == "Act" else 9
        s += '<path d="M %g %g q 16 %g 32 0" fill="%s" %s/>\n' % (cx - 16, ey + 30, mouth_h, "#7A2E3A" if pose == "Act" else "none", outline(4))
    else:
        for ex in (cx - 30, cx + 30):
            s += '<path d="M%g %g l14 14 M%g %g l-14 14" %s/>\n' % (ex - 7, base - 44, ex + 7, base - 44, outline(5))
    crown_y = top - 14 if pose != "Dead" else base - 70
    s += ('<path d="M %g %g l 6 -26 l 14 16 l 12 -24 l 12 24 l 14 -16 l 6 26 z" fill="#F6C644" %s/>\n'
          % (cx - 32, crown_y, outline(4)))
    s += '<circle cx="%g" cy="%g" r="5" fill="#E5484D"/>\n' % (cx, crown_y - 8)
    return svg(w, h, s)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Sprites/Boss/ValveSwitch.svg", valve_switch(False))
    write(assets, "Sprites/Boss/ValveSwitch_Pressed.svg", valve_switch(True))
    write(assets, "Sprites/Boss/WaterCannon.svg", water_cannon(False))
    write(assets, "Sprites/Boss/WaterCannon_Fire.svg", water_cannon(True))
    write(assets, "Sprites/Boss/Apple.svg", apple())
    for f in (0, 1):
        write(assets, "Sprites/Boss/WaterJet_%d.svg" % f, water_jet(f))
    for pose in ("Idle_0", "Idle_1", "Act", "Hit", "Dead"):
        write(assets, "Sprites/Boss/Practice_%s.svg" % pose, practice(pose))
    for pose in ("Idle_0", "Idle_1", "Act", "Dead"):
        write(assets, "Sprites/Boss/BigSlime_%s.svg" % pose, big_slime(pose))


if __name__ == "__main__":
    main()
