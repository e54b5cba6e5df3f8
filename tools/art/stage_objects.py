#!/usr/bin/env python3
"""Generates the art of launchers, mushrooms and hazards.

    python3 tools/art/stage_objects.py [assets-folder]

Writes
    assets/Sprites/Objects/Launcher.svg, Launcher_Pressed.svg      spring pad
    assets/Sprites/Objects/Mushroom.svg, Mushroom_Night.svg         world 8's launcher, two skins
    assets/Sprites/Objects/ColorBlock_{Red,Green,Blue}[_Empty].svg     solid / passable look
    assets/Sprites/Objects/ColorSwitch_{Red,Green,Blue}[_Pressed].svg  raised / pressed look
    assets/Sprites/Objects/MovingPlatform.svg, MovingSpike.svg        moving floor (3 x 0.5), moving spike ball
    assets/Sprites/Objects/Fan.svg, FanAir.svg                        fan and its air column (drawn stretched)
    assets/Sprites/Objects/TurretBase.svg, TurretBarrel.svg            bullet turret (the barrel turns)
    assets/Sprites/Objects/ElectricTurret.svg, ElectricTurret_Charge.svg, ElectricBeam_{0,1,2}.svg
    assets/Sprites/Objects/Thorns.svg, Spike_Up.svg, Spike_Down.svg hazards
    assets/Sprites/Objects/PoisonDrip.svg, PoisonDrip_Fire.svg, PoisonDrop.svg   poison drip (hangs from a ceiling) and its drop
    assets/Sprites/Objects/TentacleSegment.svg, TentacleWeight.svg    trailing rope of segments and its swinging weight

Same style as tools/art/objects.py (one world unit is 64 SVG units). Hazards carry the warning
accent: black and yellow stripes on their base and a red tip. Colour blocks and switches carry
their colour's symbol (heart, leaf, drop) as the colour keys do.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import KEY_COLOURS, OUTLINE, SYMBOLS, U, outline, shade, svg, write  # noqa: E402

WARN = "#F6C644"
TIP = "#E5484D"


def launcher(pressed):
    # A red pad on a coiled spring, on a grey base; pressed, the coil is squashed.
    top = 30 if pressed else 14
    body = '<rect x="6" y="52" width="52" height="12" rx="3" fill="#8A8F9C" %s/>\n' % outline()
    coil_top, coil_bottom = top + 10, 52
    n = 4
    step = (coil_bottom - coil_top) / n
    pts = []
    for i in range(n + 1):
        pts.append("%g,%g" % (14 if i % 2 == 0 else 50, coil_top + i * step))
    body += '<polyline points="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>\n' % (
        " ".join(pts), OUTLINE)
    body += '<polyline points="%s" fill="none" stroke="#D8DCE4" stroke-width="2.5" stroke-linejoin="round"/>\n' % " ".join(pts)
    body += '<rect x="2" y="%g" width="60" height="12" rx="5" fill="#E5484D" %s/>\n' % (top, outline())
    body += '<rect x="8" y="%g" width="30" height="3" rx="1.5" fill="%s"/>\n' % (top + 2.5, shade("#E5484D", 1.5))
    # an up arrow on the pad
    body += '<path d="M32 %g l6 6 h-12 z" fill="#FFFFFF"/>\n' % (top + 3)
    return svg(U, U, body)


def mushroom(cap, spots, stem):
    body = '<path d="M22 40 h20 l3 22 h-26 z" fill="%s" %s/>\n' % (stem, outline())
    body += '<path d="M4 40 C4 14 60 14 60 40 Q32 46 4 40 z" fill="%s" %s/>\n' % (cap, outline())
    for cx, cy, r in ((20, 28, 5), (40, 24, 6), (52, 35, 3.5), (12, 37, 3)):
        body += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n' % (cx, cy, r, spots)
    body += '<circle cx="27" cy="52" r="2" fill="%s"/><circle cx="37" cy="52" r="2" fill="%s"/>\n' % (OUTLINE, OUTLINE)
    return svg(U, U, body)


def color_block(col, sym, empty):
    if empty:
        # a dashed outline and a faint symbol: the block's place while it lets the ball through
        body = ('<rect x="4" y="4" width="56" height="56" rx="8" fill="%s" fill-opacity="0.18" stroke="%s" '
                'stroke-width="4" stroke-dasharray="8 6"/>\n' % (col, col))
        body += SYMBOLS[sym](32, 32, 12, col, 'fill-opacity="0.45"')
        return svg(U, U, body)
    body = '<rect x="2" y="2" width="60" height="60" rx="8" fill="%s" %s/>\n' % (col, outline())
    body += '<rect x="8" y="7" width="48" height="6" rx="3" fill="%s"/>\n' % shade(col, 1.45)
    body += '<rect x="8" y="50" width="48" height="6" rx="3" fill="%s"/>\n' % shade(col, 0.7)
    body += SYMBOLS[sym](32, 32, 13, "#FFFFFF", outline(3))
    return svg(U, U, body)


def color_switch(col, sym, pressed):
    # a button on a grey plate at the cell's bottom; pressed, the button sinks into the plate
    top = 50 if pressed else 36
    body = '<rect x="14" y="%g" width="36" height="%g" rx="6" fill="%s" %s/>\n' % (top, 58 - top, col, outline())
    if not pressed:
        body += SYMBOLS[sym](32, top + 8, 6, "#FFFFFF")
    body += '<rect x="4" y="54" width="56" height="10" rx="3" fill="#8A8F9C" %s/>\n' % outline()
    return svg(U, U, body)


def moving_platform():
    body = '<rect x="2" y="2" width="188" height="28" rx="8" fill="#C98A4B" %s/>\n' % outline()
    body += '<rect x="8" y="6" width="176" height="5" rx="2.5" fill="%s"/>\n' % shade("#C98A4B", 1.4)
    for x in (40, 96, 152):
        body += '<path d="M%g 16 l-8 -6 v12 z M%g 16 l8 -6 v12 z" fill="%s"/>\n' % (x - 6, x + 6, OUTLINE)
    return svg(3 * U, U / 2, body)


def moving_spike():
    import math
    pts = []
    for i in range(16):
        r = 30 if i % 2 == 0 else 18
        a = math.pi * 2 * i / 16
        pts.append("%g,%g" % (32 + r * math.cos(a), 32 + r * math.sin(a)))
    body = '<polygon points="%s" fill="#C8CCD6" %s/>\n' % (" ".join(pts), outline())
    body += '<circle cx="32" cy="32" r="14" fill="%s" %s/>\n' % (WARN, outline())
    body += '<path d="M24 24 l16 16 M40 24 l-16 16" stroke="%s" stroke-width="4"/>\n' % OUTLINE
    body += ''.join('<circle cx="%g" cy="%g" r="3" fill="%s"/>' % (
        32 + 27 * math.cos(math.pi * 2 * i / 8), 32 + 27 * math.sin(math.pi * 2 * i / 8), TIP) for i in range(8)) + "\n"
    return svg(U, U, body)


def fan():
    body = '<rect x="4" y="40" width="56" height="22" rx="4" fill="#6C7682" %s/>\n' % outline()
    body += '<rect x="8" y="30" width="48" height="12" rx="3" fill="#A8B0BC" %s/>\n' % outline()
    for x in (16, 26, 38, 48):
        body += '<path d="M%g 32 v8" stroke="%s" stroke-width="3"/>\n' % (x, OUTLINE)
    body += '<circle cx="32" cy="51" r="6" fill="#D8DCE4" %s/>\n' % outline(3)
    return svg(U, U, body)


def fan_air():
    body = '<rect x="0" y="0" width="64" height="64" fill="#E6F4FF" fill-opacity="0.25"/>\n'
    for x, y in ((14, 8), (30, 30), (46, 14), (22, 46), (40, 52)):
        body += ('<path d="M%g %g q4 6 0 12" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="3" fill="none" '
                 'stroke-linecap="round"/>\n' % (x, y))
    return svg(U, U, body)


def turret_base():
    body = '<path d="M8 60 v-18 a24 24 0 0 1 48 0 v18 z" fill="#6C7682" %s/>\n' % outline()
    body += stripes(52, 8)
    return svg(U, U, body)


def turret_barrel():
    # pointing right (0 degrees); the warning tip marks the muzzle
    body = '<rect x="28" y="24" width="32" height="16" rx="4" fill="#4A505C" %s/>\n' % outline()
    body += '<rect x="52" y="24" width="8" height="16" rx="2" fill="%s"/>\n' % TIP
    body += '<circle cx="32" cy="32" r="12" fill="#8A8F9C" %s/>\n' % outline()
    return svg(U, U, body)


def electric_turret(charged):
    # a box with a coil facing right (the beam's way); charged, the coil glows
    body = '<rect x="4" y="8" width="40" height="48" rx="6" fill="#5A5F7A" %s/>\n' % outline()
    body += stripes(44, 12).replace('width="64"', 'width="40"').replace('x="0"', 'x="4"')
    glow = "#FFF36E" if charged else "#8FBBD9"
    body += '<rect x="40" y="20" width="20" height="24" rx="4" fill="%s" %s/>\n' % (glow, outline())
    body += '<path d="M22 14 l-6 14 h8 l-6 14" stroke="%s" stroke-width="4" fill="none" stroke-linejoin="round"/>\n' % WARN
    return svg(U, U, body)


def electric_beam(phase):
    ys = [(0, 32), (16, 32 + (8 if phase == 0 else -8)), (32, 32 + (-6 if phase == 1 else 6)),
          (48, 32 + (8 if phase == 2 else -4)), (64, 32)]
    pts = " ".join("%g,%g" % p for p in ys)
    body = '<polyline points="%s" fill="none" stroke="#5FE0F8" stroke-width="9" stroke-opacity="0.5" stroke-linejoin="round"/>\n' % pts
    body += '<polyline points="%s" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>\n' % pts
    return svg(U, U, body)


def stripes(y, h):
    # black and yellow warning band across the cell
    body = '<rect x="0" y="%g" width="64" height="%g" fill="%s" %s/>\n' % (y, h, WARN, outline())
    body += '<clipPath id="band"><rect x="0" y="%g" width="64" height="%g"/></clipPath>\n' % (y, h)
    body += '<g clip-path="url(#band)">'
    for x in range(-16, 72, 16):
        body += '<path d="M%g %g l8 0 l-%g %g l-8 0 z" fill="%s"/>' % (x + h, y, h, h, OUTLINE)
    body += '</g>\n'
    return body


def spikes(tip_y, base_y, count=3):
    w = 64 / count
    body = ""
    for i in range(count):
        x = i * w
        body += '<path d="M%g %g L%g %g L%g %g z" fill="#C8CCD6" %s/>\n' % (
            x + 2, base_y, x + w / 2, tip_y, x + w - 2, base_y, outline())
        body += '<path d="M%g %g L%g %g L%g %g z" fill="%s"/>\n' % (
            x + w / 2 - 4, tip_y + 9, x + w / 2, tip_y, x + w / 2 + 4, tip_y + 9, TIP)
    return body


POISON = "#8BD346"


def poison_drip(swollen):
    # a cracked pipe mouth under the ceiling, warning band on top, green poison gathering below
    body = stripes(0, 10)
    body += '<path d="M14 10 h36 v10 a6 6 0 0 1 -6 6 h-24 a6 6 0 0 1 -6 -6 z" fill="#6C7682" %s/>\n' % outline()
    body += '<rect x="22" y="24" width="20" height="8" rx="3" fill="#4A505C" %s/>\n' % outline()
    r = 11 if swollen else 7
    cy = 32 + r + (6 if swollen else 2)
    body += '<path d="M27 30 Q32 %g %g %g A%g %g 0 1 0 %g %g Q32 %g 37 30 z" fill="%s" %s/>\n' % (
        cy - r, 32 - r * 0.7, cy - r * 0.7, r, r, 32 + r * 0.7, cy - r * 0.7, cy - r, POISON, outline())
    body += '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" fill-opacity="0.7"/>\n' % (32 - r * 0.4, cy - r * 0.3, r * 0.25)
    # a warning-red dot on the pipe: this one hurts
    body += '<circle cx="32" cy="17" r="3.5" fill="%s"/>\n' % TIP
    return svg(U, U, body)


def poison_drop():
    # a falling drop drawn along its flight (pointing right); the game turns it downwards
    w, h = 0.8 * U, 0.6 * U
    body = '<path d="M4 %g Q%g 4 %g 6 A%g %g 0 1 1 %g %g Q%g %g 4 %g z" fill="%s" %s/>\n' % (
        h / 2, w * 0.45, w * 0.62, h / 2 - 6, h / 2 - 6, w * 0.62, h - 6, w * 0.45, h - 4, h / 2, POISON, outline())
    body += '<circle cx="%g" cy="%g" r="4" fill="#FFFFFF" fill-opacity="0.75"/>\n' % (w * 0.72, h * 0.35)
    return svg(w, h, body)


def tentacle_segment():
    # one rounded link of the rope, drawn along +x, a warm rope brown with a lighter twist
    w, h = U / 2, U / 2
    body = '<rect x="2" y="8" width="%g" height="16" rx="8" fill="#B07A45" %s/>\n' % (w - 4, outline())
    body += '<path d="M9 12 l6 8 M17 12 l6 8" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n' % shade("#B07A45", 1.4)
    return svg(w, h, body)


def tentacle_weight():
    # a round weight on a ring with a brass band; it swings but does not hurt, so no warning colours
    body = '<circle cx="32" cy="8" r="6" fill="none" stroke="%s" stroke-width="5"/>\n' % OUTLINE
    body += '<circle cx="32" cy="8" r="6" fill="none" stroke="#D8DCE4" stroke-width="2"/>\n'
    body += '<circle cx="32" cy="38" r="22" fill="#5A5F7A" %s/>\n' % outline()
    body += '<path d="M11 34 h42 v8 h-42 z" fill="#E3B778"/>\n'
    body += '<circle cx="24" cy="28" r="5" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    return svg(U, U, body)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    objects = "Sprites/Objects/"
    write(assets, objects + "Launcher.svg", launcher(False))
    write(assets, objects + "Launcher_Pressed.svg", launcher(True))
    write(assets, objects + "Mushroom.svg", mushroom("#E5484D", "#FFF6E8", "#F4E6C8"))
    write(assets, objects + "Mushroom_Night.svg", mushroom("#8F6BE8", "#FFE36E", "#D8CCF0"))
    for name, (col, sym) in KEY_COLOURS.items():
        write(assets, objects + "ColorBlock_%s.svg" % name, color_block(col, sym, False))
        write(assets, objects + "ColorBlock_%s_Empty.svg" % name, color_block(col, sym, True))
        write(assets, objects + "ColorSwitch_%s.svg" % name, color_switch(col, sym, False))
        write(assets, objects + "ColorSwitch_%s_Pressed.svg" % name, color_switch(col, sym, True))
    write(assets, objects + "MovingPlatform.svg", moving_platform())
    write(assets, objects + "MovingSpike.svg", moving_spike())
    write(assets, objects + "Fan.svg", fan())
    write(assets, objects + "FanAir.svg", fan_air())
    write(assets, objects + "TurretBase.svg", turret_base())
    write(assets, objects + "TurretBarrel.svg", turret_barrel())
    write(assets, objects + "ElectricTurret.svg", electric_turret(False))
    write(assets, objects + "ElectricTurret_Charge.svg", electric_turret(True))
    for i in range(3):
        write(assets, objects + "ElectricBeam_%d.svg" % i, electric_beam(i))
    write(assets, objects + "Thorns.svg", svg(U, U, spikes(8, 52) + stripes(52, 12)))
    write(assets, objects + "Spike_Up.svg", svg(U, U, spikes(8, 52) + stripes(52, 12)))
    write(assets, objects + "Spike_Down.svg", svg(U, U, spikes(40, 52) + stripes(52, 12)))
    write(assets, objects + "PoisonDrip.svg", poison_drip(False))
    write(assets, objects + "PoisonDrip_Fire.svg", poison_drip(True))
    write(assets, objects + "PoisonDrop.svg", poison_drop())
    write(assets, objects + "TentacleSegment.svg", tentacle_segment())
    write(assets, objects + "TentacleWeight.svg", tentacle_weight())


if __name__ == "__main__":
    main()
