#!/usr/bin/env python3
# Generates the pet shop and hamster tab art: the four run items (master key, almond, nut,
# vitamin), the capsule machine with its capsule (closed and open), the carousel arrows and the
# gauge icons (heart, key, paw) with their empty backs, the silhouettes the capsule shows. Flat shapes, dark outlines, the meadow
# palette of the menu art.
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites")
OUT = os.path.join(ROOT, "Shop")
INK = "#2A2230"
GOLD, RED, GREEN, BLUE, LIGHT, BROWN = "#F4C542", "#E5554F", "#7CC95A", "#5AA8E0", "#FFF6D8", "#A0704A"
os.makedirs(OUT, exist_ok=True)

def save(name, w, h, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

S = f'stroke="{INK}" stroke-width="8" stroke-linejoin="round"'

# Run items, 160 x 160.
save("Item0", 160, 160,  # master key: a golden key with a star bow
     f'<path d="M80 20 L92 46 L120 48 L98 66 L106 94 L80 78 L54 94 L62 66 L40 48 L68 46 Z" fill="{GOLD}" {S}/>'
     f'<rect x="72" y="84" width="16" height="60" rx="6" fill="{GOLD}" {S}/>'
     f'<path d="M88 112 L108 112 M88 130 L102 130" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>')
save("Item1", 160, 160,  # almond
     f'<path d="M80 18 C128 44 132 112 80 146 C28 112 32 44 80 18 Z" fill="#C98A4E" {S}/>'
     f'<path d="M80 34 C70 70 70 110 80 134" stroke="#8E5A2C" stroke-width="6" fill="none" stroke-linecap="round"/>'
     f'<path d="M62 60 C58 80 60 100 66 116 M98 60 C102 80 100 100 94 116" stroke="#8E5A2C" stroke-width="5" fill="none" stroke-linecap="round"/>')
save("Item2", 160, 160,  # nut: an acorn
     f'<path d="M36 74 C36 120 60 148 80 148 C100 148 124 120 124 74 Z" fill="#D9A05E" {S}/>'
     f'<path d="M26 76 C26 42 52 30 80 30 C108 30 134 42 134 76 Z" fill="{BROWN}" {S}/>'
     f'<path d="M80 30 L84 12" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
     f'<path d="M44 56 L116 56 M40 66 L120 66" stroke="#7A5230" stroke-width="4"/>')
save("Item3", 160, 160,  # vitamin: a two-tone capsule
     f'<g transform="rotate(-35 80 80)"><rect x="50" y="14" width="60" height="132" rx="30" fill="{LIGHT}" {S}/>'
     f'<path d="M54 80 L54 44 A26 26 0 0 1 106 44 L106 80 Z" fill="{RED}"/>'
     f'<rect x="50" y="14" width="60" height="132" rx="30" fill="none" {S}/>'
     f'<path d="M50 80 L110 80" stroke="{INK}" stroke-width="6"/>'
     f'<rect x="64" y="30" width="10" height="30" rx="5" fill="#FFFFFF" opacity="0.7"/></g>')

# Silhouettes of what the capsule holds (the portraits are framed, so they make no shape).
save("ShadowHamster", 220, 220, '<circle cx="62" cy="56" r="30"/><circle cx="158" cy="56" r="30"/><ellipse cx="110" cy="128" rx="86" ry="78"/>'
                                '<ellipse cx="70" cy="200" rx="26" ry="14"/><ellipse cx="150" cy="200" rx="26" ry="14"/>')
save("ShadowBall", 220, 220, '<circle cx="110" cy="110" r="96"/>')

# Capsule machine, 600 x 760: a glass dome of capsules on a red stand with a crank.
balls = "".join(f'<circle cx="{x}" cy="{y}" r="46" fill="{c}" {S}/><path d="M{x - 46} {y} L{x + 46} {y}" stroke="{INK}" stroke-width="5"/>'
                for x, y, c in [(190, 300, RED), (300, 320, BLUE), (410, 300, GREEN), (245, 220, GOLD), (355, 215, "#C07AE0"),
                                (300, 140, RED), (170, 370, GOLD), (430, 372, BLUE)])
save("Machine", 600, 760,
     f'<rect x="120" y="420" width="360" height="300" rx="36" fill="{RED}" {S}/>'
     f'<rect x="90" y="700" width="420" height="50" rx="20" fill="#B8403B" {S}/>'
     f'<circle cx="300" cy="250" r="200" fill="#DDF3FB" opacity="0.9" {S}/>{balls}'
     f'<path d="M150 160 A170 170 0 0 1 240 86" stroke="#FFFFFF" stroke-width="18" fill="none" stroke-linecap="round" opacity="0.8"/>'
     f'<circle cx="300" cy="530" r="56" fill="{GOLD}" {S}/><rect x="286" y="486" width="28" height="88" rx="12" fill="{LIGHT}" {S}/>'
     f'<rect x="230" y="610" width="140" height="70" rx="16" fill="{INK}"/>')
capsule = lambda top: (f'<path d="M20 150 A130 130 0 0 0 280 150 Z" fill="{LIGHT}" {S}/>'
                       f'<path d="M20 {150 - top} A130 130 0 0 1 280 {150 - top} Z" fill="{RED}" {S}/>'
                       f'<path d="M60 {110 - top} A90 90 0 0 1 130 {50 - top}" stroke="#FFFFFF" stroke-width="14" fill="none" stroke-linecap="round" opacity="0.8"/>')
save("Capsule", 300, 300, capsule(0))
save("CapsuleOpen", 300, 300,
     f'<g fill="{GOLD}" opacity="0.85">' + "".join(f'<path d="M150 150 L{150 + 150 * dx} {150 + 150 * dy} L{150 + 150 * ex} {150 + 150 * ey} Z"/>'
                                                   for dx, dy, ex, ey in [(-0.2, -1, 0.2, -1), (0.8, -0.6, 1, -0.2), (-0.8, -0.6, -1, -0.2), (1, 0.4, 0.8, 0.7), (-1, 0.4, -0.8, 0.7)])
     + f'</g><g transform="translate(0 60)">{capsule(120)}</g>')
save("Arrow", 120, 160, f'<path d="M30 20 L100 80 L30 140 Z" fill="{GOLD}" {S}/>')
save("ArrowLeft", 120, 160, f'<path d="M90 20 L20 80 L90 140 Z" fill="{GOLD}" {S}/>')
save("GaugeBack", 96, 96, f'<circle cx="48" cy="48" r="38" fill="#E9DCC4" stroke="#B9A27E" stroke-width="6"/>')
save("GaugeHP", 96, 96, f'<path d="M48 80 C14 58 10 34 26 22 C38 14 48 22 48 32 C48 22 58 14 70 22 C86 34 82 58 48 80 Z" fill="{RED}" {S}/>')
save("GaugeKey", 96, 96, f'<circle cx="48" cy="30" r="18" fill="{GOLD}" {S}/><rect x="40" y="44" width="16" height="42" rx="6" fill="{GOLD}" {S}/>'
                         f'<path d="M56 66 L70 66 M56 78 L66 78" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
save("GaugeSpeed", 96, 96, f'<ellipse cx="48" cy="60" rx="22" ry="18" fill="{BLUE}" {S}/>'
                           + "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{BLUE}" {S}/>' for x, y in [(24, 34), (40, 22), (58, 22), (74, 34)]))
