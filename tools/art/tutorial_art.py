#!/usr/bin/env python3
# Generates the tutorial's art: the dialogue panel's next cursor, the tutorial arrows (blue and
# green), the apple that trails the ball in boss fights, and the guide pictures of the tutorial
# stage and boss stages (Sprites/Tutorial/Guide_N: 0 two-hand touch, 1 keys and the door,
# 2 stomping, 3 the full key counter, 4 the wrapping room, 5 springs, fans and spikes, 6 one-hand
# joystick, 7 valve switches) plus the control-choice icons. Flat shapes with
# the dark outline of the menus.
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites")
INK = "#2A2230"
PAPER = "#FFF6E2"
BALL = "#9FD8F0"
HAM = "#F2B160"
KEY = "#F6C644"
GREEN = "#6CC46A"
BLUE = "#4FA3E8"
RED = "#F0525E"


def save(folder, name, body, w, h):
    out = os.path.join(ROOT, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def ball(cx, cy, r=34):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{BALL}" fill-opacity="0.55" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="{cx}" cy="{cy + r * 0.12}" r="{r * 0.55}" fill="{HAM}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{cx - r * 0.2}" cy="{cy}" r="{r * 0.09}" fill="{INK}"/>'
            f'<circle cx="{cx + r * 0.2}" cy="{cy}" r="{r * 0.09}" fill="{INK}"/>'
            f'<path d="M{cx - r * 0.55} {cy - r * 0.45} Q{cx - r * 0.6} {cy - r * 0.75} {cx - r * 0.3} {cy - r * 0.8}" '
            f'stroke="#FFFFFF" stroke-width="5" fill="none" stroke-linecap="round"/>')


def arrow(x1, y1, x2, y2, color=INK, width=10, dash=None):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    hx, hy = x2 - 26 * math.cos(a), y2 - 26 * math.sin(a)
    l = (hx - 16 * math.sin(a), hy + 16 * math.cos(a))
    r = (hx + 16 * math.sin(a), hy - 16 * math.cos(a))
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<path d="M{x1} {y1} L{hx} {hy}" stroke="{color}" stroke-width="{width}" stroke-linecap="round" fill="none"{d}/>'
            f'<path d="M{x2} {y2} L{l[0]:.1f} {l[1]:.1f} L{r[0]:.1f} {r[1]:.1f} Z" fill="{color}" stroke="{color}" '
            f'stroke-width="4" stroke-linejoin="round"/>')


def phone(x, y, w, h):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="36" fill="#3A3246" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="{x + 16}" y="{y + 40}" width="{w - 32}" height="{h - 80}" rx="14" fill="#CFE9F7"/>')


def finger(cx, cy):
    return (f'<path d="M{cx - 18} {cy + 90} L{cx - 18} {cy + 10} Q{cx - 18} {cy - 18} {cx} {cy - 18} '
            f'Q{cx + 18} {cy - 18} {cx + 18} {cy + 10} L{cx + 18} {cy + 90} Z" fill="#F6D2B8" stroke="{INK}" '
            f'stroke-width="5" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy - 18}" r="26" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.8"/>')


def ground(x, y, w, h=40, top="#8CCB5E", body="#B98552"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="{body}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="14" rx="7" fill="{top}" stroke="{INK}" stroke-width="5"/>')


def key(cx, cy, s=1.0):
    return (f'<g transform="translate({cx} {cy}) scale({s})">'
            f'<circle cx="-14" cy="0" r="14" fill="{KEY}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="-14" cy="0" r="5" fill="{INK}"/>'
            f'<path d="M0 -5 L30 -5 L30 10 L23 10 L23 5 L16 5 L16 10 L9 10 L9 5 L0 5 Z" fill="{KEY}" stroke="{INK}" '
            f'stroke-width="5" stroke-linejoin="round"/></g>')


W, H = 640, 400
BG = f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="40" fill="{PAPER}" stroke="{INK}" stroke-width="6"/>'

# 0: two hands, the left half of the screen rolls left, the right half right.
save("Tutorial", "Guide_0", BG + phone(200, 30, 240, 340) +
     f'<rect x="216" y="70" width="104" height="260" fill="{BLUE}" opacity="0.35"/>'
     f'<rect x="320" y="70" width="104" height="260" fill="{GREEN}" opacity="0.35"/>'
     f'<path d="M320 70 L320 330" stroke="{INK}" stroke-width="4" stroke-dasharray="12 10"/>' +
     ball(320, 200, 30) + finger(268, 250) + finger(372, 250) +
     arrow(150, 200, 40, 200, BLUE) + arrow(490, 200, 600, 200, GREEN), W, H)
# 6: one hand, a joystick under the finger, drag left or right.
save("Tutorial", "Guide_6", BG + phone(200, 30, 240, 340) + ball(320, 130, 30) +
     f'<circle cx="320" cy="250" r="58" fill="#FFFFFF" fill-opacity="0.6" stroke="{INK}" stroke-width="5"/>'
     f'<circle cx="350" cy="250" r="26" fill="{BLUE}" stroke="{INK}" stroke-width="5"/>' + finger(350, 262) +
     arrow(180, 250, 60, 250, BLUE) + arrow(460, 250, 580, 250, BLUE), W, H)
# 4: the room wraps at its sides and from the bottom to the top.
save("Tutorial", "Guide_4", BG +
     f'<rect x="170" y="30" width="300" height="340" rx="12" fill="#DDF1FB" stroke="{INK}" stroke-width="6" stroke-dasharray="18 12"/>' +
     ground(170, 250, 110) + ground(360, 250, 110) + ball(440, 210, 28) + ball(200, 210, 28) +
     arrow(480, 210, 600, 210, RED, dash="4 16") + arrow(40, 210, 160, 210, RED, dash="4 16") +
     ball(320, 90, 26) + arrow(320, 300, 320, 380, RED, dash="4 16") + arrow(320, 20, 320, 60, RED), W, H)
# 2: stomping: drop onto a monster from above to win its key.
save("Tutorial", "Guide_2", BG + ground(40, 320, 560) + ball(260, 100, 34) + arrow(260, 150, 260, 220, RED) +
     f'<path d="M200 320 Q200 240 270 240 Q330 240 330 300 L330 320 Z" fill="#9C7BD1" stroke="{INK}" stroke-width="6"/>'
     f'<circle cx="300" cy="220" r="10" fill="{INK}"/><circle cx="250" cy="220" r="10" fill="{INK}"/>'
     f'<path d="M236 208 L262 232 M262 208 L236 232" stroke="#FFFFFF" stroke-width="0"/>' +
     key(450, 200, 1.6) + arrow(350, 240, 400, 210, KEY) +
     f'<path d="M170 230 L150 215 M175 255 L145 258 M350 180 L372 165" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>', W, H)

# 1: keys go to the key door.
save("Tutorial", "Guide_1", BG + ground(40, 320, 560) + key(110, 200, 1.5) + key(200, 240, 1.2) +
     f'<rect x="450" y="150" width="120" height="170" rx="50" fill="#C98A4B" stroke="{INK}" stroke-width="6"/>'
     f'<rect x="478" y="190" width="64" height="130" rx="30" fill="#7A4E2A" stroke="{INK}" stroke-width="5"/>'
     f'<circle cx="510" cy="250" r="10" fill="{KEY}" stroke="{INK}" stroke-width="4"/>' +
     ball(320, 286, 32) + arrow(250, 240, 430, 240, KEY, dash="4 16"), W, H)
# 3: the key counter blinks when the ball is full.
save("Tutorial", "Guide_3", BG +
     f'<rect x="150" y="120" width="340" height="150" rx="40" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>' +
     key(215, 195, 1.5) + key(320, 195, 1.5) + key(425, 195, 1.5) +
     f'<path d="M120 110 L95 85 M320 100 L320 62 M520 110 L545 85 M120 280 L95 305 M520 280 L545 305" stroke="{KEY}" stroke-width="10" stroke-linecap="round"/>', W, H)
# 5: springs and fans throw the ball up; spikes hurt.
save("Tutorial", "Guide_5", BG + ground(40, 320, 560) +
     f'<rect x="90" y="290" width="90" height="30" rx="8" fill="#F08A3C" stroke="{INK}" stroke-width="5"/>'
     f'<path d="M100 290 L120 270 L140 290 L160 270 L170 290" stroke="{INK}" stroke-width="5" fill="none"/>' +
     ball(135, 150, 30) + arrow(135, 260, 135, 195, GREEN) +
     f'<rect x="270" y="280" width="100" height="40" rx="10" fill="#A7B7C4" stroke="{INK}" stroke-width="5"/>'
     f'<path d="M290 260 Q300 200 290 140 M320 260 Q330 190 320 120 M350 260 Q360 200 350 140" stroke="#8FD3F0" stroke-width="8" fill="none" stroke-linecap="round"/>'
     f'<path d="M430 320 L450 270 L470 320 L490 270 L510 320 L530 270 L550 320 Z" fill="#D8D2DC" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
     f'<path d="M450 220 L530 220 M450 250 L530 190" stroke="{RED}" stroke-width="0"/>'
     f'<circle cx="490" cy="200" r="38" fill="none" stroke="{RED}" stroke-width="9"/>'
     f'<path d="M463 227 L517 173" stroke="{RED}" stroke-width="9" stroke-linecap="round"/>', W, H)
# 7: every valve switch pressed fires the water cannon at the boss.
save("Tutorial", "Guide_7", BG + ground(40, 320, 560) +
     f'<rect x="80" y="290" width="70" height="30" rx="8" fill="#4FA3E8" stroke="{INK}" stroke-width="5"/>'
     f'<rect x="200" y="290" width="70" height="30" rx="8" fill="#4FA3E8" stroke="{INK}" stroke-width="5"/>'
     + arrow(115, 220, 115, 280, GREEN) + arrow(235, 220, 235, 280, GREEN) +
     f'<rect x="330" y="230" width="100" height="60" rx="14" fill="#A7B7C4" stroke="{INK}" stroke-width="6"/>'
     f'<rect x="420" y="240" width="60" height="30" rx="8" fill="#A7B7C4" stroke="{INK}" stroke-width="5"/>'
     f'<path d="M490 255 Q540 200 590 150" stroke="#8FD3F0" stroke-width="16" fill="none" stroke-linecap="round"/>', W, H)

# The control choice: one hand, two hands.
ICON = f'<rect x="4" y="4" width="232" height="232" rx="44" fill="{PAPER}" stroke="{INK}" stroke-width="6"/>'
save("Tutorial", "OneHand", ICON + phone(70, 20, 100, 200).replace('rx="36"', 'rx="20"') + finger(120, 150), 240, 240)
save("Tutorial", "TwoHand", ICON + phone(70, 20, 100, 200).replace('rx="36"', 'rx="20"') + finger(96, 150) + finger(146, 150), 240, 240)

# The dialogue panel's next cursor: a small down triangle.
save("UI", "DialogueNext", f'<path d="M10 16 L54 16 L32 52 Z" fill="#F08A3C" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>', 64, 64)

# Tutorial arrows placed in maps: a fat arrow pointing down, blue and green.
for name, fill, light in (("Blue", BLUE, "#BFE1FF"), ("Green", GREEN, "#D4F5C8")):
    save("Objects", "TutorialArrow_" + name,
         f'<path d="M22 6 L42 6 L42 32 L56 32 L32 58 L8 32 L22 32 Z" fill="{fill}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
         f'<path d="M28 12 L28 30" stroke="{light}" stroke-width="4" stroke-linecap="round"/>', 64, 64)

# The apple, the water cannon's ammunition, trailing the ball.
save("Objects", "Apple",
     f'<path d="M32 18 C22 10 6 14 8 34 C10 52 24 60 32 56 C40 60 54 52 56 34 C58 14 42 10 32 18 Z" fill="{RED}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
     f'<path d="M32 18 L34 6" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
     f'<path d="M35 10 Q44 2 50 8 Q44 14 35 10 Z" fill="{GREEN}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
     f'<path d="M16 30 Q16 22 24 20" stroke="#FFC2C6" stroke-width="4" fill="none" stroke-linecap="round"/>', 64, 64)
