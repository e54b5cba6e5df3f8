#!/usr/bin/env python3
# Generates the ball's art: 11 hamster colour variants x 6 poses, 8 ball shells, rim, gloss,
# sweat drops and the joystick images; and the three dance poses of each hamster on the
# stage-clear popup (Sprites/Hamster/Dance). Flat vector shapes, dark outline ~1/16 unit.
import os, math
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites", "Player")
INK = "#2E2320"
os.makedirs(OUT + "/Hamster", exist_ok=True)
os.makedirs(OUT + "/Ball", exist_ok=True)

HAMSTERS = [
    # fur, belly, ear inner, cheeks, patches [(cx,cy,rx,ry,color)], eye patch color or None
    dict(fur="#E9A35C", belly="#FCE6C6", ear="#F5B3A8"),                        # golden
    dict(fur="#A9A9B3", belly="#ECECF0", ear="#E8B4BC"),                        # grey
    dict(fur="#F7F4EE", belly="#FFFFFF", ear="#F7B8C4"),                        # snow white
    dict(fur="#8A5A3C", belly="#E8CBA8", ear="#D99A8A"),                        # cocoa
    dict(fur="#F2C98A", belly="#FFF4DE", ear="#F6B9A0", patches=[(64, 40, 16, 9, "#E8A862")]),  # cream with a ginger cap
    dict(fur="#F4F4F4", belly="#FFFFFF", ear="#3A3A3A", earfur="#3A3A3A", eyepatch="#3A3A3A"),  # panda
    dict(fur="#5B3A29", belly="#C99B72", ear="#C98A7A"),                        # chocolate
    dict(fur="#9FB7D1", belly="#E6EEF7", ear="#E9B9C9"),                        # silver blue
    dict(fur="#F4A6A0", belly="#FFE4DF", ear="#FFFFFF"),                        # peach
    dict(fur="#F3E3C8", belly="#FFFFFF", ear="#F5B3A8",
         patches=[(38, 58, 14, 12, "#E39A4E"), (92, 84, 13, 10, "#4A3B34")]),  # calico
    dict(fur="#9ED9C0", belly="#E8FFF5", ear="#F7C6D2"),                        # mint
]

def eyes(kind, dx, patch):
    s = ""
    if patch:
        s += f'<ellipse cx="{52+dx}" cy="62" rx="11" ry="10" fill="{patch}"/><ellipse cx="{82+dx}" cy="62" rx="11" ry="10" fill="{patch}"/>'
    if kind == "open":
        for x in (52 + dx, 82 + dx):
            s += f'<circle cx="{x}" cy="62" r="7.5" fill="{INK}"/><circle cx="{x-2.5}" cy="59" r="2.8" fill="#FFFFFF"/>'
    elif kind == "wide":
        for x in (52 + dx, 82 + dx):
            s += f'<circle cx="{x}" cy="61" r="9" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/><circle cx="{x}" cy="62" r="5" fill="{INK}"/>'
    elif kind == "closed":
        col = "#FFFFFF" if patch else INK
        for x in (52 + dx, 82 + dx):
            s += f'<path d="M{x-7} 63 Q{x} 67 {x+7} 63" fill="none" stroke="{col}" stroke-width="3.5" stroke-linecap="round"/>'
    elif kind == "happy":
        col = "#FFFFFF" if patch else INK
        for x in (52 + dx, 82 + dx):
            s += f'<path d="M{x-7} 65 Q{x} 55 {x+7} 65" fill="none" stroke="{col}" stroke-width="3.5" stroke-linecap="round"/>'
    return s

def hamster(h, pose):
    fur, belly, ear = h["fur"], h["belly"], h["ear"]
    earfur = h.get("earfur", fur)
    dx = 5 if pose.startswith("run") else 0
    feet = {"idle": [(46, 112), (84, 112)], "run0": [(38, 110), (88, 113)], "run1": [(50, 113), (80, 109)],
            "fall": [(44, 108), (86, 108)], "cheer": [(46, 112), (84, 112)],
            "dance_0": [(40, 112), (86, 110)], "dance_1": [(38, 112), (90, 112)], "dance_2": [(42, 110), (88, 112)]}
    p = "idle" if pose.startswith("idle") else ("run0" if pose == "run_0" else ("run1" if pose == "run_1" else pose))
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">']
    for fx, fy in feet[p]:
        s.append(f'<ellipse cx="{fx}" cy="{fy}" rx="11" ry="7" fill="{belly}" stroke="{INK}" stroke-width="6"/>')
    # ears
    for ex in (40, 88):
        s.append(f'<circle cx="{ex+dx//2}" cy="36" r="13" fill="{earfur}" stroke="{INK}" stroke-width="6"/>')
        s.append(f'<circle cx="{ex+dx//2}" cy="36" r="6.5" fill="{ear}"/>')
    # body
    s.append(f'<ellipse cx="64" cy="72" rx="45" ry="40" fill="{fur}" stroke="{INK}" stroke-width="6"/>')
    for (cx, cy, rx, ry, col) in h.get("patches", []):
        s.append(f'<ellipse cx="{cx+dx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{col}"/>')
    s.append(f'<ellipse cx="{66+dx}" cy="88" rx="27" ry="20" fill="{belly}"/>')
    # cheeks
    s.append(f'<ellipse cx="{40+dx}" cy="76" rx="7" ry="4.5" fill="#F08A8A" opacity="0.75"/>')
    s.append(f'<ellipse cx="{94+dx}" cy="76" rx="7" ry="4.5" fill="#F08A8A" opacity="0.75"/>')
    kind = {"idle_0": "open", "idle_1": "closed", "run_0": "open", "run_1": "open", "fall": "wide", "cheer": "happy",
            "dance_0": "happy", "dance_1": "open", "dance_2": "happy"}[pose]
    s.append(eyes(kind, dx, h.get("eyepatch")))
    # nose and mouth
    s.append(f'<ellipse cx="{67+dx}" cy="73" rx="4.5" ry="3.2" fill="#E2626A"/>')
    if pose == "fall":
        s.append(f'<ellipse cx="{67+dx}" cy="83" rx="5" ry="6" fill="{INK}"/>')
    elif pose == "cheer" or pose.startswith("dance"):
        s.append(f'<path d="M{58+dx} 79 Q{67+dx} 92 {76+dx} 79 Z" fill="#C9414F" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    else:
        s.append(f'<path d="M{61+dx} 78 Q{64+dx} 82 {67+dx} 78 Q{70+dx} 82 {73+dx} 78" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    # paws: one up, both up, the other up for the dance
    dance_paws = {"dance_0": [(22, 40), (100, 90)], "dance_1": [(12, 58), (116, 58)], "dance_2": [(28, 90), (106, 40)]}
    if pose in dance_paws:
        for px, py in dance_paws[pose]:
            s.append(f'<ellipse cx="{px}" cy="{py}" rx="8" ry="6.5" fill="{belly}" stroke="{INK}" stroke-width="5"/>')
    elif pose in ("fall", "cheer"):
        for px in (24, 104):
            s.append(f'<ellipse cx="{px}" cy="54" rx="8" ry="6.5" fill="{belly}" stroke="{INK}" stroke-width="5"/>')
    elif pose.startswith("run"):
        s.append(f'<ellipse cx="{96+dx}" cy="90" rx="8" ry="6.5" fill="{belly}" stroke="{INK}" stroke-width="5"/>')
        s.append(f'<ellipse cx="{70+dx}" cy="96" rx="8" ry="6.5" fill="{belly}" stroke="{INK}" stroke-width="5"/>')
    else:
        for px in (42, 90):
            s.append(f'<ellipse cx="{px}" cy="92" rx="8" ry="6.5" fill="{belly}" stroke="{INK}" stroke-width="5"/>')
    s.append('</svg>')
    return "\n".join(s) + "\n"

for i, h in enumerate(HAMSTERS, start=1):
    for pose in ("idle_0", "idle_1", "run_0", "run_1", "fall", "cheer"):
        with open(f"{OUT}/Hamster/h{i:02d}_{pose}.svg", "w") as f:
            f.write(hamster(h, pose))
DANCE = os.path.join(OUT, "..", "Hamster", "Dance")
os.makedirs(DANCE, exist_ok=True)
for i, h in enumerate(HAMSTERS, start=1):
    for k in range(3):
        with open(f"{DANCE}/H{i:02d}_{k}.svg", "w") as f:
            f.write(hamster(h, f"dance_{k}"))

def star(cx, cy, r, col, op):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{col}" fill-opacity="{op}" stroke="{INK}" stroke-width="2" stroke-opacity="0.5" stroke-linejoin="round"/>'

def heart(cx, cy, r, col, op):
    return (f'<path d="M{cx} {cy+r*0.9} C{cx-r*1.6} {cy-r*0.2} {cx-r*0.6} {cy-r*1.3} {cx} {cy-r*0.35} '
            f'C{cx+r*0.6} {cy-r*1.3} {cx+r*1.6} {cy-r*0.2} {cx} {cy+r*0.9} Z" fill="{col}" fill-opacity="{op}"/>')

def shell(fill, fill_op, pattern):
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">',
         f'<circle cx="64" cy="64" r="58" fill="{fill}" fill-opacity="{fill_op}"/>',
         pattern,
         f'<circle cx="64" cy="64" r="58" fill="none" stroke="{INK}" stroke-width="6"/>',
         '</svg>']
    return "\n".join(s) + "\n"

BALLS = []
# 1 clear: a soft seam line
BALLS.append(shell("#BFE6FF", 0.28, '<circle cx="64" cy="64" r="58" fill="none" stroke="#7CC3EE" stroke-opacity="0.7" stroke-width="3" stroke-dasharray="10 26"/>'))
# 2 hearts
BALLS.append(shell("#FFC6DA", 0.32, "".join(heart(x, y, 7, "#F2609A", 0.75) for x, y in
             [(30, 34), (64, 20), (98, 36), (20, 70), (108, 72), (36, 104), (92, 104), (64, 112)])))
# 3 leaves: green leaves with a midrib, all inside the ball
def leaf(cx, cy, angle):
    return (f'<g transform="rotate({angle} {cx} {cy})"><ellipse cx="{cx}" cy="{cy}" rx="7" ry="15" fill="#5DB04A" fill-opacity="0.7"/>'
            f'<path d="M{cx} {cy-13} L{cx} {cy+13}" stroke="#3E8A33" stroke-opacity="0.8" stroke-width="2"/></g>')
BALLS.append(shell("#CBEFB8", 0.30, "".join(leaf(x, y, a) for x, y, a in
             [(34, 34, -40), (78, 22, 20), (104, 54, 60), (22, 76, -10), (58, 104, 35), (96, 94, -30)])))
# 4 stars
BALLS.append(shell("#FFF0A8", 0.34, "".join(star(x, y, 9, "#F5C21B", 0.9) for x, y in
             [(30, 30), (96, 28), (18, 76), (110, 78), (44, 110), (86, 108)])))
# 5 beach: segments
segs = ""
R = 56
for k in range(6):
    a0, a1 = k * math.pi / 3, (k + 1) * math.pi / 3
    col = "#F2545B" if k % 2 == 0 else "#FFFFFF"
    segs += (f'<path d="M64 64 L{64+R*math.cos(a0):.1f} {64+R*math.sin(a0):.1f} '
             f'A{R} {R} 0 0 1 {64+R*math.cos(a1):.1f} {64+R*math.sin(a1):.1f} Z" fill="{col}" fill-opacity="0.45"/>')
BALLS.append(shell("#FFFFFF", 0.10, segs + '<circle cx="64" cy="64" r="9" fill="#2F7DE1" fill-opacity="0.8"/>'))
# 6 bubble dots
BALLS.append(shell("#D9C2FF", 0.32, "".join(
    f'<circle cx="{x}" cy="{y}" r="{r}" fill="#8E5CE0" fill-opacity="0.6"/>' for x, y, r in
    [(28, 30, 8), (62, 18, 5), (98, 30, 9), (16, 66, 5), (110, 64, 6), (34, 100, 9), (70, 110, 6), (100, 98, 8)])))
# 7 flame swirl
BALLS.append(shell("#FFD3A6", 0.30, "".join(
    f'<path d="M{x} {y} q10 -14 0 -28 q16 10 14 26 q-4 10 -14 2 z" fill="#F57A1F" fill-opacity="0.7"/>' for x, y in
    [(26, 50), (60, 36), (94, 52), (40, 100), (82, 104)])))
# 8 galaxy
BALLS.append(shell("#27306B", 0.45, "".join(star(x, y, r, "#FFFFFF", 0.9) for x, y, r in
             [(30, 32, 5), (88, 24, 4), (104, 70, 6), (20, 84, 4), (58, 108, 5), (96, 104, 3), (54, 20, 3)]) +
             '<ellipse cx="64" cy="64" rx="56" ry="14" fill="#9A7CFF" fill-opacity="0.25" transform="rotate(-25 64 64)"/>'))
for i, b in enumerate(BALLS, start=1):
    with open(f"{OUT}/Ball/b{i}_shell.svg", "w") as f:
        f.write(b)

# Rim: white glow that takes the boost / buff / debuff tint.
with open(f"{OUT}/Ball/rim.svg", "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            '<circle cx="64" cy="64" r="52" fill="#FFFFFF" fill-opacity="0.10" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="9"/>\n</svg>\n')
# Gloss: fixed highlights in front of everything.
with open(f"{OUT}/Ball/gloss.svg", "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            '<path d="M28 46 A42 42 0 0 1 52 22" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="8" stroke-linecap="round"/>\n'
            '<circle cx="62" cy="18" r="4" fill="#FFFFFF" fill-opacity="0.85"/>\n'
            '<path d="M96 98 A42 42 0 0 1 82 108" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"/>\n</svg>\n')

def drop(cx, cy, r):
    return (f'<path d="M{cx} {cy-r*1.9} Q{cx+r*1.1} {cy-r*0.4} {cx+r} {cy+r*0.2} A{r} {r} 0 0 1 {cx-r} {cy+r*0.2} '
            f'Q{cx-r*1.1} {cy-r*0.4} {cx} {cy-r*1.9} Z" fill="#7FD0FF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="{cx-r*0.35}" cy="{cy-r*0.1}" rx="{r*0.25}" ry="{r*0.4}" fill="#FFFFFF" fill-opacity="0.8"/>')
for k, drops in enumerate([[(40, 50, 12), (86, 34, 9)], [(44, 64, 12), (88, 46, 9), (70, 90, 6)]]):
    with open(f"{OUT}/sweat_{k}.svg", "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n' +
                "".join(drop(*d) for d in drops) + '\n</svg>\n')

with open(f"{OUT}/joystick_ring.svg", "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            '<circle cx="64" cy="64" r="58" fill="#FFFFFF" fill-opacity="0.18" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="6"/>\n'
            '<path d="M18 64 l12 -10 v20 z M110 64 l-12 -10 v20 z" fill="#FFFFFF" fill-opacity="0.85"/>\n</svg>\n')
with open(f"{OUT}/joystick_knob.svg", "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<circle cx="64" cy="64" r="56" fill="#FFE7B8" stroke="{INK}" stroke-width="8"/>\n'
            '<circle cx="50" cy="48" r="14" fill="#FFFFFF" fill-opacity="0.7"/>\n</svg>\n')
print("ok")
