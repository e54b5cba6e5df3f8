#!/usr/bin/env python3
"""Renders the catalogues' pictures into one PNG to look at (needs rsvg-convert, librsvg2-bin).

    python3 tools/art/contact_sheet.py out.png [assets-folder]

Rows: per hamster its portrait, button, game-over and revived pictures; the balls; per world
its card, adventure card and act icon; the bosses.
"""
import base64
import os
import subprocess
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "contact_sheet.png"
ROOT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SPRITES = os.path.join(ROOT, "Sprites")
CELL, GAP, WIDTH = 128, 8, 1500


def png(path, w, h):
    data = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), path], capture_output=True, check=True).stdout
    return "data:image/png;base64," + base64.b64encode(data).decode()


rows = [["Hamster/%s/H%02d" % (kind, i) for kind in ("Illust", "Button", "Dead", "Stand")] for i in range(1, 12)]
rows.append(["Ball/Illust/B%d" % i for i in range(1, 9)])
rows += [["World/Card/World%d" % w, "World/Adventure/World%d" % w, "World/Icon/World%d" % w] for w in range(1, 11)]
bosses = sorted(f[:-4] for f in os.listdir(os.path.join(SPRITES, "Boss", "Illust")))
rows += [["Boss/Illust/" + b for b in bosses[:6]], ["Boss/Illust/" + b for b in bosses[6:]]]

images, y = [], GAP
for row in rows:
    x = GAP
    for sprite in row:
        wide = sprite.startswith("World/Card") or sprite.startswith("World/Adventure")
        w, h = (CELL * 16 // 9, CELL) if wide else (CELL, CELL)
        images.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>'
                      % (x, y, w, h, png(os.path.join(SPRITES, sprite + ".svg"), w, h)))
        x += w + GAP
    y += CELL + GAP
sheet = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#404048"/>%s</svg>'
         % (WIDTH, y, "".join(images)))
subprocess.run(["rsvg-convert", "-o", OUT], input=sheet.encode(), check=True)
print(OUT)
