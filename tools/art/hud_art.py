#!/usr/bin/env python3
# Generates the in-game status art: the HP heart in its three looks (own HP, the ball's bonus
# HP, lost HP), the key icon and the clock icon. Flat shapes with the dark outline of the menus.
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites", "UI")
INK = "#2A2230"
os.makedirs(OUT, exist_ok=True)

def save(name, body, w=96, h=96):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

HEART = "M48 84 C20 62 8 48 8 32 C8 18 19 10 30 10 C38 10 44 14 48 21 C52 14 58 10 66 10 C77 10 88 18 88 32 C88 48 76 62 48 84 Z"

def heart(fill, shine):
    body = f'<path d="{HEART}" fill="{fill}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    if shine:
        body += f'\n<path d="M22 30 C22 23 27 19 33 19" fill="none" stroke="{shine}" stroke-width="7" stroke-linecap="round"/>'
    return body

save("HeartOn", heart("#F0525E", "#FFB3B8"))
save("HeartSpecial", heart("#F4C542", "#FFF1B0") +
     f'\n<path d="M48 34 L52 44 L62 45 L54 51 L57 61 L48 55 L39 61 L42 51 L34 45 L44 44 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
save("HeartEmpty", heart("#6B6270", None))
save("KeyIcon", f'<circle cx="30" cy="48" r="18" fill="#F4C542" stroke="{INK}" stroke-width="7"/>'
     f'\n<circle cx="30" cy="48" r="6" fill="{INK}"/>'
     f'\n<path d="M46 44 L86 44 L86 56 L78 56 L78 64 L70 64 L70 56 L46 56 Z" fill="#F4C542" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
save("ClockIcon", f'<circle cx="48" cy="50" r="36" fill="#FFF6D8" stroke="{INK}" stroke-width="7"/>'
     f'\n<path d="M48 28 L48 50 L64 58" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
     f'\n<rect x="40" y="4" width="16" height="10" rx="3" fill="{INK}"/>')

STAR = "M48 6 L60 34 L90 36 L67 56 L74 86 L48 70 L22 86 L29 56 L6 36 L36 34 Z"
save("StarOn", f'<path d="{STAR}" fill="#F4C542" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
     f'\n<path d="M36 40 L44 38" stroke="#FFF1B0" stroke-width="6" stroke-linecap="round"/>')
save("StarOff", f'<path d="{STAR}" fill="#8C8292" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')

# The boss gauge: one segment per point of the boss's gauge, whole, cracking and spent, on a
# dark rounded rail; and the introduction's stripe.
SEG = "M14 8 L126 8 Q136 8 134 18 L126 54 Q124 62 114 62 L6 62 Q-4 62 -2 52 L6 16 Q8 8 14 8 Z"
def segment(fill, shine, crack=False):
    body = f'<g transform="translate(10 0)"><path d="{SEG}" fill="{fill}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    if shine:
        body += f'\n<path d="M22 20 L96 20" stroke="{shine}" stroke-width="7" stroke-linecap="round"/>'
    if crack:
        body += f'\n<path d="M70 10 L60 30 L76 38 L62 60" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    return body + '</g>'
save("BossGaugeFull", segment("#E8574F", "#FFB0A0"), 156, 70)
save("BossGaugeCrack", segment("#F4C542", "#FFF1B0", True), 156, 70)
save("BossGaugeEmpty", segment("#4A4250", None), 156, 70)
save("BossGaugeRail", f'<rect x="4" y="4" width="88" height="88" rx="30" fill="#2A2230" stroke="#F4C542" stroke-width="6"/>')
save("BossBand", f'<rect x="0" y="8" width="96" height="80" fill="#2A2230"/>'
     f'\n<rect x="0" y="8" width="96" height="8" fill="#F4C542"/><rect x="0" y="80" width="96" height="8" fill="#F4C542"/>')

# The double-coin badge of the clear popup's ad button: a coin with "x2".
save("CoinX2", f'<circle cx="40" cy="50" r="32" fill="#F4C542" stroke="{INK}" stroke-width="6"/>'
     f'\n<circle cx="40" cy="50" r="20" fill="none" stroke="#C98F1B" stroke-width="5"/>'
     f'\n<path d="M74 40 L88 58 M88 40 L74 58" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
     f'\n<path d="M96 34 Q112 30 112 42 Q112 50 96 64 L114 64" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>', 124, 96)

# The seed counter's "+" (the ad offer) and the rays behind our own full-screen ad.
save("IconPlus", f'<circle cx="48" cy="48" r="40" fill="#86CF55" stroke="{INK}" stroke-width="7"/>'
     f'\n<path d="M48 28 L48 68 M28 48 L68 48" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>')
import math
rays = []
for i in range(12):
    a0, a1 = math.radians(i * 30 - 7), math.radians(i * 30 + 7)
    rays.append(f'<path d="M200 200 L{200 + 200 * math.cos(a0):.1f} {200 + 200 * math.sin(a0):.1f} '
                f'L{200 + 200 * math.cos(a1):.1f} {200 + 200 * math.sin(a1):.1f} Z" fill="#FFF3D0"/>')
save("AdRays", "\n".join(rays) + '\n<circle cx="200" cy="200" r="70" fill="#FFF3D0"/>', 400, 400)
