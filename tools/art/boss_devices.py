#!/usr/bin/env python3
"""Generates the art of the boss devices and projectiles.

    python3 tools/art/boss_devices.py [assets-folder]

Writes assets/Sprites/Boss/Devices/
    ClusterBomb.svg, ClusterBomb_Web.svg        the bomb (a web-spinner's sticky one beside it)
    SpinCore.svg, SpinRing.svg                  the ring carrier's core and the halo it turns
    DroneHatch.svg, DroneHatch_Open.svg         the drone hatch, shut and open
    Drone_0.svg, Drone_1.svg                    the drone, two propeller frames
    LaserEmitter.svg, LaserBeam.svg, LaserWarn.svg   a laser's base, its beam and the warning line
    ElectricTrap.svg, ElectricTrap_On_0.svg, ElectricTrap_On_1.svg   a floor trap, off and sparking
    Sprinkler.svg, Sprinkler_Fire.svg           a sprinkler head, resting and spraying

Same style as tools/art/objects.py (one world unit is 64 SVG units). Everything that hurts wears
the warning accent of the stage hazards: black and yellow stripes and a red tip or light.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from objects import OUTLINE, U, outline, shade, svg, write  # noqa: E402
from stage_objects import TIP, WARN, stripes  # noqa: E402

STEEL = "#6C7682"
DARK = "#3E4452"


def cluster_bomb(web):
    # a round bomb with a warning band and a lit fuse; the web one is wrapped in silk
    col = "#E8E2F0" if web else DARK
    body = '<circle cx="32" cy="36" r="22" fill="%s" %s/>\n' % (col, outline())
    if web:
        for d in ("M14 28 Q32 40 50 28", "M12 40 Q32 52 52 40", "M24 16 Q30 36 22 56", "M40 16 Q34 36 42 56"):
            body += '<path d="%s" fill="none" stroke="#A99BC0" stroke-width="2.5"/>\n' % d
    else:
        body += '<clipPath id="bomb"><circle cx="32" cy="36" r="22"/></clipPath>\n'
        body += '<g clip-path="url(#bomb)">%s</g>\n' % stripes(32, 9)
        body += '<circle cx="24" cy="26" r="5" fill="%s"/>\n' % shade(col, 1.6)
    body += '<rect x="27" y="8" width="10" height="8" rx="2" fill="%s" %s/>\n' % (STEEL, outline())
    body += '<path d="M32 8 q4 -6 10 -4" fill="none" stroke="%s" stroke-width="3"/>\n' % OUTLINE
    body += '<circle cx="44" cy="4" r="4" fill="%s"/><circle cx="44" cy="4" r="2" fill="#FFF36E"/>\n' % TIP
    return svg(U, U, body)


def spin_core():
    # a spiked gear with a red eye: the carrier of a bullet ring
    pts = []
    import math
    for i in range(16):
        r = 28 if i % 2 == 0 else 19
        a = math.pi * 2 * i / 16
        pts.append("%.2f,%.2f" % (32 + r * math.cos(a), 32 + r * math.sin(a)))
    body = '<polygon points="%s" fill="#8F6BE8" %s/>\n' % (" ".join(pts), outline())
    body += '<circle cx="32" cy="32" r="12" fill="%s" %s/>\n' % (WARN, outline())
    body += '<circle cx="32" cy="32" r="6" fill="%s"/>\n' % TIP
    return svg(U, U, body)


def spin_ring():
    # a faint dashed halo, drawn 4 x 4 units around the core, that turns with the ring
    body = ('<circle cx="32" cy="32" r="28" fill="none" stroke="#B69CFF" stroke-width="3" stroke-opacity="0.55" '
            'stroke-dasharray="10 8"/>\n')
    return svg(U, U, body)


def drone_hatch(open_):
    body = '<rect x="2" y="6" width="60" height="54" rx="8" fill="%s" %s/>\n' % (STEEL, outline())
    body += stripes(50, 10).replace('width="64"', 'width="56"').replace('x="0"', 'x="4"')
    if open_:
        body += '<rect x="12" y="14" width="40" height="30" rx="6" fill="#1E1A24" %s/>\n' % outline()
        body += '<rect x="10" y="6" width="44" height="8" rx="3" fill="%s" %s/>\n' % (shade(STEEL, 0.7), outline())
    else:
        body += '<rect x="12" y="14" width="40" height="30" rx="6" fill="%s" %s/>\n' % (shade(STEEL, 1.3), outline())
        body += '<path d="M32 14 v30" stroke="%s" stroke-width="3"/>\n' % OUTLINE
    body += '<circle cx="54" cy="12" r="4" fill="%s" %s/>\n' % (TIP if open_ else "#7CC95A", outline(2))
    return svg(U, U, body)


def drone(frame):
    # a round little robot with one eye and a propeller on top
    blade = 22 if frame == 0 else 10
    body = '<rect x="%g" y="6" width="%g" height="5" rx="2.5" fill="%s" %s/>\n' % (32 - blade, blade * 2, DARK, outline(2))
    body += '<rect x="30" y="9" width="4" height="10" fill="%s"/>\n' % DARK
    body += '<ellipse cx="32" cy="38" rx="22" ry="18" fill="#F2A541" %s/>\n' % outline()
    body += '<circle cx="32" cy="36" r="9" fill="#FFFFFF" %s/>\n' % outline(2)
    body += '<circle cx="34" cy="36" r="4" fill="%s"/>\n' % OUTLINE
    body += '<path d="M16 52 l-4 8 M48 52 l4 8" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n' % OUTLINE
    return svg(U, U, body)


def laser_emitter():
    # the base a beam rises from: a metal block with a red lens on top
    body = '<rect x="6" y="24" width="52" height="36" rx="6" fill="%s" %s/>\n' % (STEEL, outline())
    body += stripes(48, 10).replace('width="64"', 'width="48"').replace('x="0"', 'x="8"')
    body += '<path d="M20 24 q12 -18 24 0 z" fill="%s" %s/>\n' % (TIP, outline())
    return svg(U, U, body)


def laser_beam():
    # a vertical beam; drawn stretched along its length, so it is plain bands from side to side
    body = '<rect x="10" y="0" width="44" height="64" fill="#FF6B6B" fill-opacity="0.45"/>\n'
    body += '<rect x="22" y="0" width="20" height="64" fill="#FFB3B3"/>\n'
    body += '<rect x="28" y="0" width="8" height="64" fill="#FFFFFF"/>\n'
    return svg(U, U, body)


def laser_warn():
    body = '<rect x="29" y="0" width="6" height="64" fill="%s" fill-opacity="0.6"/>\n' % TIP
    return svg(U, U, body)


def electric_trap(spark):
    # a plate set in the floor with two coils; switched on, sparks jump between them
    body = '<rect x="2" y="44" width="60" height="18" rx="4" fill="%s" %s/>\n' % (DARK, outline())
    body += stripes(54, 8).replace('width="64"', 'width="56"').replace('x="0"', 'x="4"')
    glow = "#FFF36E" if spark is not None else "#8FBBD9"
    for x in (10, 46):
        body += '<rect x="%g" y="28" width="8" height="18" rx="3" fill="%s" %s/>\n' % (x, glow, outline(2))
    if spark is not None:
        ys = (30, 40, 26, 42, 32) if spark == 0 else (40, 28, 42, 26, 36)
        pts = " ".join("%g,%g" % (18 + i * 7, y) for i, y in enumerate(ys))
        body += '<polyline points="%s" fill="none" stroke="#5FE0F8" stroke-width="8" stroke-opacity="0.5"/>\n' % pts
        body += '<polyline points="%s" fill="none" stroke="#FFFFFF" stroke-width="3"/>\n' % pts
    return svg(U, U, body)


def sprinkler(firing):
    # a pipe with a turning head; spraying, the head rises and sheds drops all round
    top = 14 if firing else 24
    body = '<rect x="26" y="%g" width="12" height="%g" fill="%s" %s/>\n' % (top + 8, 56 - top, STEEL, outline())
    body += '<rect x="8" y="54" width="48" height="8" rx="3" fill="%s" %s/>\n' % (DARK, outline())
    body += '<ellipse cx="32" cy="%g" rx="16" ry="9" fill="#5FA8E8" %s/>\n' % (top + 4, outline())
    body += '<circle cx="32" cy="%g" r="3.5" fill="%s"/>\n' % (top + 4, TIP)
    if firing:
        for dx, dy in ((-24, -2), (24, -2), (-16, -10), (16, -10), (0, -13)):
            body += '<circle cx="%g" cy="%g" r="3.5" fill="#BFE6FF" %s/>\n' % (32 + dx, top + 4 + dy, outline(1.5))
    return svg(U, U, body)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = "Sprites/Boss/Devices/"
    write(assets, out + "ClusterBomb.svg", cluster_bomb(False))
    write(assets, out + "ClusterBomb_Web.svg", cluster_bomb(True))
    write(assets, out + "SpinCore.svg", spin_core())
    write(assets, out + "SpinRing.svg", spin_ring())
    write(assets, out + "DroneHatch.svg", drone_hatch(False))
    write(assets, out + "DroneHatch_Open.svg", drone_hatch(True))
    for i in range(2):
        write(assets, out + "Drone_%d.svg" % i, drone(i))
    write(assets, out + "LaserEmitter.svg", laser_emitter())
    write(assets, out + "LaserBeam.svg", laser_beam())
    write(assets, out + "LaserWarn.svg", laser_warn())
    write(assets, out + "ElectricTrap.svg", electric_trap(None))
    for i in range(2):
        write(assets, out + "ElectricTrap_On_%d.svg" % i, electric_trap(i))
    write(assets, out + "Sprinkler.svg", sprinkler(False))
    write(assets, out + "Sprinkler_Fire.svg", sprinkler(True))


if __name__ == "__main__":
    main()
