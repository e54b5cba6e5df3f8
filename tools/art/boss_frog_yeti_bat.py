#!/usr/bin/env python3
"""Generates the art and the animations of three bosses: world 2's frog, world 5's yeti and
world 9's bat.

    python3 tools/art/boss_frog_yeti_bat.py [assets-folder]

Writes
    assets/Sprites/Boss/BigFrog_{Idle_0,Idle_1,Act,Hit,Dead}.svg    the beach frog in its lifeguard cap (5 x 5)
    assets/Sprites/Boss/BigYeti_{Idle_0,Idle_1,Act,Hit,Dead}.svg    the ice cave's yeti, shaggy white (5 x 5)
    assets/Sprites/Boss/BigBat_{Idle_0,Idle_1,Act,Hit,Dead}.svg     the manor's bat, near black with red wings (5 x 5)
    assets/Animations/Boss/Big{Frog,Yeti,Bat}.json                   their animations (act 0, no beats)

Same style as tools/art/boss_objects.py (one world unit is 64 SVG units): flat shapes, a dark
outline, big friendly eyes. Idle breathes between two frames, Act shows the shot coming, Hit
squeezes the eyes shut, Dead lies flat with crossed eyes.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import OUTLINE, U, outline, svg, write  # noqa: E402

SIZE = 5 * U
POSES = ("Idle_0", "Idle_1", "Act", "Hit", "Dead")


def eye(cx, cy, r, pose, look=(3, 2)):
    if pose == "Hit":
        return '<path d="M %g %g l %g %g l %g %g" fill="none" %s/>\n' % (
            cx - r * 0.7, cy - r * 0.5, r * 0.7, r * 0.5, -r * 0.7, r * 0.5, outline(5))
    if pose == "Dead":
        return '<path d="M %g %g l %g %g M %g %g l %g %g" %s/>\n' % (
            cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2, cx + r * 0.6, cy - r * 0.6, -r * 1.2, r * 1.2, outline(5))
    s = '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" %s/>\n' % (cx, cy, r, outline(4))
    s += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n' % (cx + look[0], cy + look[1], r * 0.52, OUTLINE)
    s += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>\n' % (cx + look[0] + r * 0.2, cy + look[1] - r * 0.25, r * 0.18)
    return s


def frog(pose):
    body, dark, belly, cap = "#5FBF6A", "#3B8A45", "#F6E7A8", "#E5484D"
    cx, base = 160, 300
    squash = {"Idle_0": (0, 0), "Idle_1": (8, -8), "Act": (-6, 18), "Hit": (10, -14), "Dead": (30, -70)}[pose]
    half, height = 128 + squash[0], 150 + squash[1]
    top = base - height
    s = ''
    # back legs folded at the sides
    for sx in (-1, 1):
        s += '<ellipse cx="%g" cy="%g" rx="44" ry="30" fill="%s" %s/>\n' % (cx + sx * (half - 20), base - 22, body, outline(5))
        s += '<path d="M %g %g q %g 10 %g 0" fill="none" %s/>\n' % (cx + sx * (half - 50), base - 2, sx * 20, sx * 40, outline(4))
    s += '<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n' % (
        cx - half, base, cx - half, top, cx, top, cx + half, top, cx + half, base, body, outline(6))
    s += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>\n' % (cx, base - height * 0.28, half * 0.62, height * 0.26, belly)
    for dx, dy in ((-70, 30), (60, 18), (-20, 10)):  # spots
        s += '<circle cx="%g" cy="%g" r="9" fill="%s"/>\n' % (cx + dx, top + dy + 30, dark)
    ey = top + 6
    for sx in (-1, 1):
        ex = cx + sx * 62
        s += '<circle cx="%g" cy="%g" r="36" fill="%s" %s/>\n' % (ex, ey, body, outline(6))
        s += eye(ex, ey - 2, 22, pose, (sx * -3 + 3, 3))
    # lifeguard cap between the eyes, whistle on a cord
    if pose != "Dead":
        s += '<path d="M %g %g q 30 -34 60 0 z" fill="%s" %s/>\n' % (cx - 30, top + 22, cap, outline(4))
        s += '<path d="M %g %g h 44" %s/>\n' % (cx - 4, top + 22, outline(5))
    mouth_y = top + height * 0.42
    if pose == "Act":
        s += '<ellipse cx="%g" cy="%g" rx="58" ry="30" fill="#7A2E3A" %s/>\n' % (cx, mouth_y + 10, outline(5))
        s += '<ellipse cx="%g" cy="%g" rx="28" ry="12" fill="#FF8FA3"/>\n' % (cx, mouth_y + 26)
        for sx in (-1, 1):  # puffed cheeks
            s += '<circle cx="%g" cy="%g" r="24" fill="#FF9E80" opacity="0.7"/>\n' % (cx + sx * 92, mouth_y)
    elif pose == "Hit":
        s += '<path d="M %g %g q 30 -16 60 0" fill="none" %s/>\n' % (cx - 30, mouth_y + 10, outline(6))
    else:
        s += '<path d="M %g %g Q %g %g %g %g" fill="none" %s/>\n' % (cx - 78, mouth_y, cx, mouth_y + 36, cx + 78, mouth_y, outline(6))
        for sx in (-1, 1):
            s += '<circle cx="%g" cy="%g" r="14" fill="#FF9E80" opacity="0.6"/>\n' % (cx + sx * 96, mouth_y + 6)
    if pose != "Dead":
        s += '<circle cx="%g" cy="%g" r="9" fill="#F6C644" %s/>\n' % (cx + 40, mouth_y + 56, outline(3))
        s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="#FFFFFF" stroke-width="4"/>\n' % (
            cx - 40, mouth_y + 40, cx, mouth_y + 62, cx + 34, mouth_y + 56)
    return svg(SIZE, SIZE, s)


def yeti(pose):
    fur, shade_fur, face, horn = "#F2F7FF", "#B9CCE8", "#7FB3E6", "#D9C9A3"
    cx, base = 160, 310
    lift = {"Idle_0": 0, "Idle_1": 6, "Act": -10, "Hit": 4, "Dead": 0}[pose]
    s = ''
    if pose == "Dead":
        s += '<ellipse cx="%g" cy="%g" rx="140" ry="60" fill="%s" %s/>\n' % (cx, base - 58, fur, outline(6))
        s += '<ellipse cx="%g" cy="%g" rx="70" ry="34" fill="%s" %s/>\n' % (cx, base - 74, face, outline(5))
        for sx in (-1, 1):
            s += eye(cx + sx * 30, base - 80, 14, pose)
        s += '<path d="M %g %g l 20 -40 l 10 36" fill="%s" %s/>\n' % (cx - 110, base - 90, horn, outline(4))
        return svg(SIZE, SIZE, s)
    top = 40 + lift
    # arms: hanging at rest, raised over the head when it calls the icicles down
    for sx in (-1, 1):
        if pose == "Act":
            s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="50" stroke-linecap="round"/>\n' % (
                cx + sx * 90, top + 130, cx + sx * 150, top + 80, cx + sx * 130, top + 10, OUTLINE)
            s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="38" stroke-linecap="round"/>\n' % (
                cx + sx * 90, top + 130, cx + sx * 150, top + 80, cx + sx * 130, top + 10, fur)
        else:
            s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="50" stroke-linecap="round"/>\n' % (
                cx + sx * 96, top + 110, cx + sx * 150, top + 170, cx + sx * 130, base - 40, OUTLINE)
            s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="38" stroke-linecap="round"/>\n' % (
                cx + sx * 96, top + 110, cx + sx * 150, top + 170, cx + sx * 130, base - 40, fur)
    # shaggy body: a rounded mound with a zigzag hem
    hem = " ".join("L %g %g" % (cx - 110 + 22 * k, base - (0 if k % 2 == 0 else 16)) for k in range(11))
    s += '<path d="M %g %g Q %g %g %g %g Q %g %g %g %g %s Z" fill="%s" %s/>\n' % (
        cx - 110, base, cx - 130, top + 40, cx, top, cx + 130, top + 40, cx + 110, base, hem, fur, outline(6))
    s += '<path d="M %g %g q 30 20 60 0 M %g %g q 30 20 60 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (
        cx - 80, top + 200, cx + 20, top + 215, shade_fur)
    for sx in (-1, 1):  # little horns
        s += '<path d="M %g %g q %g -40 %g -50 q %g 26 %g 46 z" fill="%s" %s/>\n' % (
            cx + sx * 58, top + 22, sx * 10, sx * 30, sx * -6, sx * -18, horn, outline(4))
    fy = top + 92
    s += '<path d="M %g %g Q %g %g %g %g Q %g %g %g %g Z" fill="%s" %s/>\n' % (
        cx - 70, fy, cx - 72, fy - 58, cx, fy - 58, cx + 72, fy - 58, cx + 70, fy, face, outline(5))
    s += '<path d="M %g %g Q %g %g %g %g" fill="%s" %s/>\n' % (cx - 70, fy, cx, fy + 60, cx + 70, fy, face, outline(5))
    for sx in (-1, 1):
        s += eye(cx + sx * 30, fy - 22, 17, pose, (0, 3))
        s += '<path d="M %g %g l %g %g" %s/>\n' % (cx + sx * 48, fy - 50, sx * -28, 8, outline(6))  # bushy brows
    if pose == "Act":
        s += '<ellipse cx="%g" cy="%g" rx="34" ry="22" fill="#3B2A4A" %s/>\n' % (cx, fy + 18, outline(4))
        s += '<path d="M %g %g l 8 12 l 8 -12 M %g %g l 8 12 l 8 -12" fill="#FFFFFF"/>\n' % (cx - 22, fy + 2, cx + 6, fy + 2)
    elif pose == "Hit":
        s += '<path d="M %g %g q 20 -12 40 0" fill="none" %s/>\n' % (cx - 20, fy + 20, outline(5))
    else:
        s += '<path d="M %g %g Q %g %g %g %g" fill="#FFFFFF" %s/>\n' % (cx - 30, fy + 10, cx, fy + 34, cx + 30, fy + 10, outline(4))
        s += '<path d="M %g %g l 8 10 l 8 -10" fill="#FFFFFF" %s/>\n' % (cx - 18, fy + 12, outline(2))
    for sx in (-1, 1):  # frosty cheeks
        s += '<circle cx="%g" cy="%g" r="10" fill="#FFB3C7" opacity="0.7"/>\n' % (cx + sx * 54, fy + 6)
    return svg(SIZE, SIZE, s)


def bat(pose):
    body, wing, inner, eyes = "#2B2238", "#1C1626", "#C23B4E", "#FFD34D"
    cx, cy = 160, 150
    s = ''
    if pose == "Dead":
        s += '<ellipse cx="%g" cy="%g" rx="110" ry="48" fill="%s" %s/>\n' % (cx, 262, wing, outline(6))
        s += '<circle cx="%g" cy="%g" r="62" fill="%s" %s/>\n' % (cx, 236, body, outline(6))
        for sx in (-1, 1):
            s += '<path d="M %g %g l %g -54 l %g 36 z" fill="%s" %s/>\n' % (cx + sx * 26, 196, sx * 18, sx * 16, body, outline(4))
            s += eye(cx + sx * 24, 232, 13, pose)
        return svg(SIZE, SIZE, s)
    # wings: up on Idle_0, down on Idle_1, spread wide on Act, hugged on Hit
    tip_y, spread = {"Idle_0": (30, 150), "Idle_1": (150, 150), "Act": (60, 158), "Hit": (120, 100)}[pose]
    for sx in (-1, 1):
        x0 = cx + sx * 40
        tip = cx + sx * spread
        p = ("M %g %g Q %g %g %g %g L %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
            x0, cy - 30, cx + sx * spread * 0.6, tip_y - 20, tip, tip_y,
            tip - sx * 6, tip_y + 60,
            cx + sx * spread * 0.8, tip_y + 40, cx + sx * spread * 0.7, tip_y + 90,
            cx + sx * spread * 0.5, tip_y + 60, cx + sx * spread * 0.38, tip_y + 110,
            cx + sx * spread * 0.25, cy + 10, x0, cy + 40))
        s += '<path d="%s" fill="%s" %s/>\n' % (p, wing, outline(6))
        s += '<path d="M %g %g Q %g %g %g %g" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>\n' % (
            x0, cy, cx + sx * spread * 0.55, tip_y + 30, tip - sx * 4, tip_y + 52, inner)
    # round furry body with ears
    for sx in (-1, 1):
        s += '<path d="M %g %g l %g -70 l %g 50 z" fill="%s" %s/>\n' % (cx + sx * 30, cy - 50, sx * 24, sx * 22, body, outline(5))
        s += '<path d="M %g %g l %g -44 l %g 34 z" fill="%s"/>\n' % (cx + sx * 38, cy - 56, sx * 12, sx * 10, inner)
    s += '<ellipse cx="%g" cy="%g" rx="78" ry="84" fill="%s" %s/>\n' % (cx, cy + 10, body, outline(6))
    s += '<ellipse cx="%g" cy="%g" rx="46" ry="40" fill="%s"/>\n' % (cx, cy + 52, inner)
    # feet gripping the chandelier bar above
    for sx in (-1, 1):
        s += '<path d="M %g %g l %g 22" %s/>\n' % (cx + sx * 24, cy + 88, sx * 6, outline(6))
    for sx in (-1, 1):
        if pose == "Hit":
            s += eye(cx + sx * 30, cy - 10, 18, pose)
        else:
            s += '<ellipse cx="%g" cy="%g" rx="20" ry="18" fill="%s" %s/>\n' % (cx + sx * 30, cy - 10, eyes, outline(4))
            s += '<ellipse cx="%g" cy="%g" rx="6" ry="12" fill="%s"/>\n' % (cx + sx * 30 + 2, cy - 8, OUTLINE)
            s += '<circle cx="%g" cy="%g" r="3.5" fill="#FFFFFF"/>\n' % (cx + sx * 30 + 6, cy - 16)
    my = cy + 30
    if pose == "Act":
        s += '<ellipse cx="%g" cy="%g" rx="30" ry="20" fill="#7A2E3A" %s/>\n' % (cx, my + 4, outline(4))
    else:
        s += '<path d="M %g %g Q %g %g %g %g" fill="none" %s/>\n' % (cx - 26, my, cx, my + 16, cx + 26, my, outline(5))
    for sx in (-1, 1):  # fangs
        s += '<path d="M %g %g l %g 14 l %g -12 z" fill="#FFFFFF" %s/>\n' % (cx + sx * 14 - 6, my + 4, 6, 6, outline(2))
    return svg(SIZE, SIZE, s)


# ---- animations ----

def key(t, v):
    return {"time": t, "value": v}


def xy(x, y):
    return {"x": x, "y": y}


def sprite_track(name, keys):
    return {"property": "sprite", "target": "Body/Art", "keys": [key(t, "Sprites/Boss/%s_%s" % (name, p)) for t, p in keys]}


def body_track(prop, keys, interp="smooth"):
    return {"property": prop, "target": "Body", "interpolation": interp, "keys": [key(t, xy(*v)) for t, v in keys]}


def controller(name, idle, appear, act, hit, dead):
    """The shared state machine of these bosses: Idle, Appear, Act0, Hit and Dead, with the
    triggers and the bool every boss script uses."""
    def clip(length, loop, tracks):
        return {"length": length, "loop": loop, "tracks": tracks}
    return {
        "version": 1,
        "parameters": [
            {"name": "act", "type": "trigger"},
            {"name": "actIndex", "type": "int", "default": 0},
            {"name": "idle", "type": "trigger"},
            {"name": "appearAction", "type": "trigger"},
            {"name": "hit", "type": "trigger"},
            {"name": "dead", "type": "bool", "default": False},
        ],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": "Idle"},
            {"name": "Appear", "clip": "Appear", "transitions": [{"to": "Idle", "exitTime": 1.0}]},
            {"name": "Act0", "clip": "Act0"},
            {"name": "Hit", "clip": "Hit", "transitions": [{"to": "Dead", "conditions": [{"param": "dead"}]},
                                                          {"to": "Idle", "exitTime": 1.0}]},
            {"name": "Dead", "clip": "Dead"},
        ],
        "anyState": [
            {"to": "Hit", "conditions": [{"param": "hit"}], "canTransitionToSelf": True},
            {"to": "Appear", "conditions": [{"param": "appearAction"}], "canTransitionToSelf": False},
            {"to": "Act0", "conditions": [{"param": "act"}, {"param": "actIndex", "equals": 0}], "canTransitionToSelf": True},
            {"to": "Idle", "conditions": [{"param": "idle"}], "canTransitionToSelf": False},
        ],
        "clips": {
            "Idle": clip(1.2, True, idle),
            "Appear": clip(1.4, False, appear),
            "Act0": clip(0.4, False, act),
            "Hit": clip(0.6, False, hit),
            "Dead": clip(0.8, False, dead),
        },
    }


def animation(name, bob, drop_in):
    """`bob`: how the idle breathes ("squash" or "hover"); `drop_in`: where the appearance starts."""
    idle = [sprite_track(name, [(0, "Idle_0"), (0.6, "Idle_1")])]
    if bob == "hover":
        idle.append(body_track("position", [(0, (0, 0)), (0.6, (0, -0.25)), (1.2, (0, 0))], "inOutSine"))
    else:
        idle.append(body_track("scale", [(0, (1, 1)), (0.6, (1.04, 0.95)), (1.2, (1, 1))], "inOutSine"))
    appear = [sprite_track(name, [(0, "Act"), (1.0, "Idle_0")]),
              body_track("position", [(0, drop_in), (0.5, (0, 0))], "outBack"),
              body_track("scale", [(0, (0.8, 1.2)), (0.5, (1.25, 0.8)), (0.9, (0.95, 1.08)), (1.4, (1, 1))], "outBack")]
    act = [sprite_track(name, [(0, "Act")]),
           body_track("scale", [(0, (1.12, 0.88)), (0.25, (0.94, 1.1)), (0.4, (1, 1.04))], "outBack")]
    hit = [sprite_track(name, [(0, "Hit"), (0.45, "Idle_0")]),
           body_track("position", [(0, (0.2, 0)), (0.1, (-0.2, 0)), (0.2, (0.12, 0)), (0.3, (0, 0))]),
           body_track("scale", [(0, (1.15, 0.85)), (0.3, (0.96, 1.04)), (0.6, (1, 1))])]
    dead = [sprite_track(name, [(0, "Dead")]),
            body_track("scale", [(0, (1.2, 0.8)), (0.2, (0.95, 1.05)), (0.8, (1.05, 0.95))])]
    return controller(name, idle, appear, act, hit, dead)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for name, draw, bob, drop_in in (("BigFrog", frog, "squash", (0, 3)),
                                     ("BigYeti", yeti, "squash", (0, 3)),
                                     ("BigBat", bat, "hover", (0, -3))):
        for pose in POSES:
            write(assets, "Sprites/Boss/%s_%s.svg" % (name, pose), draw(pose))
        write(assets, "Animations/Boss/%s.json" % name, json.dumps(animation(name, bob, drop_in), indent=1) + "\n")


if __name__ == "__main__":
    main()
