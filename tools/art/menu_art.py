#!/usr/bin/env python3
# Generates the title, intro and main-menu art: the meadow backdrops (title and the five menu
# tabs), the title logo (letters as rounded strokes, the "O" a hamster in its ball), the big
# title hamster, the intro's team mark, tab and top-bar icons (the options gear among them), the "new" marker and the
# tutorial's pointer. Flat shapes, dark outlines, the meadow palette of world 1.
import math, os, random, re
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites")
OUT = os.path.join(ROOT, "Menu")
INK = "#2A2230"
SKY, GRASS, SOIL, GOLD, LIGHT = "#A8DDF0", "#7CC95A", "#A0704A", "#F4C542", "#FFF6D8"
os.makedirs(OUT, exist_ok=True)

def save(name, w, h, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

def shade(hex_, k):
    r, g, b = (int(hex_[i:i + 2], 16) for i in (1, 3, 5))
    f = (lambda c: min(255, int(c * k))) if k <= 1 else (lambda c: min(255, int(c + (255 - c) * (k - 1))))
    return "#%02X%02X%02X" % (f(r), f(g), f(b))

def hills(w, h, y, amp, color, seed, n=4):
    rnd = random.Random(seed)
    step = w / n
    d = f"M0 {h} L0 {y:.0f}"
    for i in range(n):
        x0, x1 = i * step, (i + 1) * step
        d += f" Q{x0 + step / 2:.0f} {y - amp * (0.6 + 0.8 * rnd.random()):.0f} {x1:.0f} {y:.0f}"
    return f'<path d="{d} L{w} {h} Z" fill="{color}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'

def cloud(x, y, s, color="#FFFFFF"):
    return (f'<g fill="{color}" stroke="{INK}" stroke-width="7"><rect x="{x - 90 * s:.0f}" y="{y - 10 * s:.0f}" width="{180 * s:.0f}" '
            f'height="{60 * s:.0f}" rx="{30 * s:.0f}"/><circle cx="{x - 30 * s:.0f}" cy="{y:.0f}" r="{48 * s:.0f}"/>'
            f'<circle cx="{x + 35 * s:.0f}" cy="{y + 5 * s:.0f}" r="{38 * s:.0f}"/></g>'
            f'<rect x="{x - 86 * s:.0f}" y="{y - 6 * s:.0f}" width="{172 * s:.0f}" height="{52 * s:.0f}" rx="{26 * s:.0f}" fill="{color}"/>'
            f'<circle cx="{x - 30 * s:.0f}" cy="{y:.0f}" r="{44 * s:.0f}" fill="{color}"/>')

def flower(x, y, s, petal):
    g = [f'<path d="M{x} {y} L{x} {y + 60 * s:.0f}" stroke="{INK}" stroke-width="{14 * s:.0f}" stroke-linecap="round"/>',
         f'<path d="M{x} {y} L{x} {y + 60 * s:.0f}" stroke="#5FAE45" stroke-width="{6 * s:.0f}" stroke-linecap="round"/>']
    for k in range(5):
        a = k * 2 * math.pi / 5
        g.append(f'<circle cx="{x + 16 * s * math.cos(a):.1f}" cy="{y + 16 * s * math.sin(a):.1f}" r="{12 * s:.1f}" fill="{petal}" stroke="{INK}" stroke-width="{5 * s:.1f}"/>')
    g.append(f'<circle cx="{x}" cy="{y}" r="{10 * s:.1f}" fill="{GOLD}" stroke="{INK}" stroke-width="{5 * s:.1f}"/>')
    return "".join(g)

def backdrop(name, sky, near, far, petals, seed, sun=True, extra=""):
    W, H = 1080, 1920
    rnd = random.Random(seed)
    g = [f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{shade(sky, 1.25)}"/>'
         f'<stop offset="1" stop-color="{sky}"/></linearGradient></defs>', f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    if sun:
        g.append(f'<circle cx="860" cy="820" r="150" fill="{LIGHT}" opacity="0.55"/><circle cx="860" cy="820" r="105" fill="{GOLD}" stroke="{INK}" stroke-width="8"/>')
    g += [cloud(200, 640, 0.9), cloud(760, 560, 0.7), cloud(250, 1000, 0.6)]
    g.append(hills(W, H, 1350, 160, far, seed, 3))
    g.append(hills(W, H, 1560, 120, near, seed + 1, 4))
    g.append(f'<rect x="0" y="1760" width="{W}" height="160" fill="{SOIL}" stroke="{INK}" stroke-width="8"/>')
    g.append(f'<path d="M0 1770 Q270 1730 540 1770 Q810 1810 1080 1770 L1080 1790 L0 1790 Z" fill="{GRASS}"/>')
    for i in range(7):
        g.append(flower(60 + i * 160 + rnd.randint(-30, 30), 1560 + rnd.randint(-20, 120), 1.2 + rnd.random() * 0.5, petals[i % len(petals)]))
    g.append(extra)
    save(name, W, H, "\n".join(g))

# --- hamster in ball -----------------------------------------------------------------------
def hamster_body(pose="cheer"):
    svg = open(os.path.join(ROOT, "Player", "Hamster", f"h01_{pose}.svg")).read()
    return re.sub(r"^.*?<svg[^>]*>|</svg>\s*$", "", svg, flags=re.S)

def ball_with_hamster(cx, cy, r, pose="cheer"):
    k = r * 1.5 / 128
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#DDF4FF" fill-opacity="0.55" stroke="{INK}" stroke-width="{max(6, r / 10):.0f}"/>'
            f'<g transform="translate({cx - 64 * k:.1f} {cy - 60 * k:.1f}) scale({k:.3f})">{hamster_body(pose)}</g>'
            f'<path d="M{cx - r * 0.62:.0f} {cy - r * 0.35:.0f} A{r * 0.72:.0f} {r * 0.72:.0f} 0 0 1 {cx - r * 0.1:.0f} {cy - r * 0.78:.0f}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="{r / 9:.0f}" stroke-linecap="round" opacity="0.9"/>')

# --- logo letters as rounded strokes, in a 60 x 100 box ------------------------------------
LETTERS = {
    "H": ["M0 0 L0 100", "M60 0 L60 100", "M0 50 L60 50"],
    "A": ["M0 100 L30 0 L60 100", "M13 64 L47 64"],
    "M": ["M0 100 L0 0 L30 56 L60 0 L60 100"],
    "R": ["M0 100 L0 0 L32 0 Q60 0 60 26 Q60 52 32 52 L0 52", "M30 52 L60 100"],
    "L": ["M0 0 L0 100 L52 100"],
}

def word(text, x, y, size, fill, tilt=4):
    s = size / 100
    out, cx = [], x
    for i, ch in enumerate(text):
        if ch == "O":
            out.append(ball_with_hamster(cx + 48 * s, y + 50 * s, 62 * s))
            cx += 110 * s
            continue
        rot = tilt if i % 2 else -tilt
        tf = f'translate({cx:.1f} {y:.1f}) rotate({rot} {30 * s:.1f} {50 * s:.1f}) scale({s:.3f})'
        paths = LETTERS[ch]
        body = "".join(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="40" stroke-linecap="round" stroke-linejoin="round"/>' for d in paths)
        body += "".join(f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>' for d in paths)
        body += "".join(f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.55" transform="translate(-4 -5)"/>' for d in paths[:1])
        out.append(f'<g transform="{tf}">{body}</g>')
        cx += (62 if ch != "L" else 56) * s + 34 * s
    return "".join(out)

def logo():
    W, H = 1000, 380
    banner = (f'<path d="M70 250 Q500 330 930 250 L900 330 Q500 400 100 330 Z" fill="#E8774A" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'
              f'<path d="M120 282 Q500 352 880 282" fill="none" stroke="{LIGHT}" stroke-width="8" stroke-dasharray="4 22" stroke-linecap="round"/>')
    save("TitleLogo", W, H, banner + word("HAMROLL", 64, 70, 128, GOLD))

def title_hamster():
    save("TitleHamster", 520, 520, f'<ellipse cx="260" cy="488" rx="170" ry="22" fill="{INK}" opacity="0.22"/>' + ball_with_hamster(260, 250, 230))

def team_mark():
    g = [f'<circle cx="200" cy="200" r="180" fill="{GOLD}" stroke="{INK}" stroke-width="12"/>',
         f'<circle cx="200" cy="200" r="140" fill="{LIGHT}" stroke="{INK}" stroke-width="8"/>']
    # a sunflower seed with a paw print: the team's mark
    g.append(f'<path d="M200 90 Q290 190 200 320 Q110 190 200 90 Z" fill="#4A3B34" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>')
    g.append(f'<path d="M200 120 Q250 190 200 290" fill="none" stroke="#F2EBD9" stroke-width="14" stroke-linecap="round"/>')
    for (x, y, r) in ((168, 170, 11), (232, 170, 11), (150, 205, 10), (250, 205, 10)):
        g.append(f'<circle cx="{x}" cy="{y + 40}" r="{r}" fill="#F5B3A8" stroke="{INK}" stroke-width="5"/>')
    g.append(f'<ellipse cx="200" cy="268" rx="30" ry="24" fill="#F5B3A8" stroke="{INK}" stroke-width="6"/>')
    save("TeamMark", 400, 400, "".join(g))

# --- icons (128 x 128) ---------------------------------------------------------------------
def icon(name, body):
    save(name, 128, 128, body)

def icons():
    icon("Coin", f'<circle cx="64" cy="64" r="52" fill="{GOLD}" stroke="{INK}" stroke-width="8"/><circle cx="64" cy="64" r="34" fill="none" stroke="#D9A21E" stroke-width="8"/>'
                 f'<path d="M56 44 L56 84 M72 44 L72 84" stroke="#D9A21E" stroke-width="9" stroke-linecap="round"/>')
    icon("Trophy", f'<path d="M34 20 L94 20 L90 62 Q64 88 38 62 Z" fill="{GOLD}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
                   f'<path d="M34 30 Q12 30 16 50 Q20 66 40 64 M94 30 Q116 30 112 50 Q108 66 88 64" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                   f'<rect x="54" y="78" width="20" height="20" fill="#D9A21E" stroke="{INK}" stroke-width="7"/><rect x="36" y="96" width="56" height="16" rx="6" fill="{SOIL}" stroke="{INK}" stroke-width="7"/>')
    icon("TabHamster", f'<circle cx="38" cy="40" r="16" fill="#E9A35C" stroke="{INK}" stroke-width="7"/><circle cx="90" cy="40" r="16" fill="#E9A35C" stroke="{INK}" stroke-width="7"/>'
                       f'<ellipse cx="64" cy="70" rx="48" ry="42" fill="#E9A35C" stroke="{INK}" stroke-width="8"/><ellipse cx="64" cy="86" rx="28" ry="22" fill="#FCE6C6"/>'
                       f'<circle cx="46" cy="64" r="7" fill="{INK}"/><circle cx="82" cy="64" r="7" fill="{INK}"/><circle cx="64" cy="78" r="5" fill="#E8774A"/>')
    icon("TabShop", f'<path d="M24 44 L104 44 L96 112 L32 112 Z" fill="#E8774A" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
                    f'<path d="M44 44 Q44 14 64 14 Q84 14 84 44" fill="none" stroke="{INK}" stroke-width="8"/><path d="M50 74 Q64 90 78 74" fill="none" stroke="{LIGHT}" stroke-width="8" stroke-linecap="round"/>')
    icon("TabWorld", f'<circle cx="64" cy="64" r="50" fill="{SKY}" stroke="{INK}" stroke-width="8"/><path d="M18 78 Q40 52 62 70 Q86 90 110 70 L104 92 Q64 130 24 96 Z" fill="{GRASS}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                     f'<path d="M70 20 L70 58" stroke="{INK}" stroke-width="7" stroke-linecap="round"/><path d="M70 22 L96 30 L70 40 Z" fill="#E8774A" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    icon("TabRanking", f'<path d="M16 40 L40 64 L64 24 L88 64 L112 40 L102 100 L26 100 Z" fill="{GOLD}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
                       f'<circle cx="64" cy="76" r="9" fill="#E8774A" stroke="{INK}" stroke-width="5"/>')
    icon("New", f'<circle cx="64" cy="64" r="50" fill="#E8474A" stroke="{INK}" stroke-width="8"/><path d="M64 34 L64 70" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/><circle cx="64" cy="92" r="8" fill="#FFFFFF"/>')
    icon("Pointer", f'<path d="M50 16 Q64 10 66 26 L68 60 L96 64 Q112 68 108 86 L100 112 L52 112 L24 76 Q20 64 34 66 L48 76 L46 28 Q46 20 50 16 Z" '
                    f'fill="#FFFFFF" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>')
    icon("Lock", f'<path d="M40 58 L40 40 Q40 16 64 16 Q88 16 88 40 L88 58" fill="none" stroke="{INK}" stroke-width="10"/><rect x="26" y="56" width="76" height="58" rx="14" fill="{GOLD}" stroke="{INK}" stroke-width="8"/><circle cx="64" cy="84" r="8" fill="{INK}"/>')

def gear():
    # Eight rounded teeth around a wheel with a hole: the options button of the top bar.
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = 64 + 44 * math.cos(a), 64 + 44 * math.sin(a)
        teeth.append(f'<rect x="{x - 13:.1f}" y="{y - 13:.1f}" width="26" height="26" rx="7" fill="#9AA7B8" stroke="{INK}" stroke-width="7" '
                     f'transform="rotate({i * 45} {x:.1f} {y:.1f})"/>')
    icon("Gear", "".join(teeth) + f'<circle cx="64" cy="64" r="40" fill="#9AA7B8" stroke="{INK}" stroke-width="8"/>'
                 f'<circle cx="64" cy="64" r="15" fill="{LIGHT}" stroke="{INK}" stroke-width="7"/>')

def card_hills(W, H, y, amp, color, seed, n, inset=12, r=40):
    # hills that end in the card's rounded bottom corners
    rnd = random.Random(seed)
    step = (W - 2 * inset) / n
    d = f"M{inset} {y:.0f}"
    for i in range(n):
        x1 = inset + (i + 1) * step
        d += f" Q{x1 - step / 2:.0f} {y - amp * (0.6 + 0.8 * rnd.random()):.0f} {x1:.0f} {y:.0f}"
    d += f" L{W - inset} {H - inset - r} Q{W - inset} {H - inset} {W - inset - r} {H - inset} L{inset + r} {H - inset} Q{inset} {H - inset} {inset} {H - inset - r} Z"
    return f'<path d="{d}" fill="{color}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'

def world_card():
    W, H = 800, 440
    g = [f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="48" fill="{SKY}"/>',
         cloud(220, 120, 0.6), cloud(600, 90, 0.45),
         card_hills(W, H, 300, 70, "#9BD57A", 3, 3), card_hills(W, H, 360, 50, GRASS, 4, 4),
         flower(120, 330, 0.9, "#FFFFFF"), flower(680, 345, 0.8, "#F7B8C4"),
         ball_with_hamster(540, 250, 95, "idle_0"),
         f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="48" fill="none" stroke="{INK}" stroke-width="12"/>']
    save("WorldCard1", W, H, "".join(g))

backdrop("TitleBackdrop", SKY, GRASS, "#9BD57A", ["#FFFFFF", "#F7B8C4", GOLD], 11)
backdrop("MenuStage", SKY, GRASS, "#9BD57A", ["#FFFFFF", GOLD], 21)
backdrop("MenuAdventure", "#F6C987", "#E8A95B", "#F2D98B", ["#FFFFFF", "#E8774A"], 22)
backdrop("MenuHamster", "#CFEBD8", GRASS, "#B5E39B", ["#F7B8C4", "#FFFFFF"], 23, sun=False)
backdrop("MenuShop", "#FFD9C2", "#9BD57A", "#F4C7A8", [GOLD, "#FFFFFF"], 24)
backdrop("MenuRanking", "#CDB8F0", "#9BD57A", "#E3D8F7", [GOLD, "#FF9CC2"], 25, sun=False)
logo()
title_hamster()
team_mark()
icons()
gear()
world_card()
