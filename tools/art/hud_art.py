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
