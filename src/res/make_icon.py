#!/usr/bin/env python3
"""Draws the program's icon: one 32 x 32 image in 256 colours (a document with a red minus badge
on a blue tile), written as uninstall.ico, and as the
icon resource 50 (icon50.bin) with its group directory (mainicon.grp) for the resource script. Run it again only to change the picture."""
import struct
import sys

W = H = 32
palette = [(0, 0, 0)] * 256
colours = {}


def colour(rgb):
    if rgb not in colours:
        colours[rgb] = len(colours)
        palette[colours[rgb]] = rgb
    return colours[rgb]


pixels = [[None] * W for _ in range(H)]  # None: transparent


def inside_rounded(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


for y in range(H):
    for x in range(W):
        if inside_rounded(x, y, 1, 1, 30, 30, 5):
            shade = 150 + (30 - y) * 3
            pixels[y][x] = (20, 70, min(255, shade))
        if inside_rounded(x, y, 2, 2, 29, 29, 4) and y < 6:
            pixels[y][x] = (60, 120, 230)
# the document, with a folded corner and text lines
for y in range(6, 27):
    for x in range(8, 22):
        if x - 8 + (26 - y) < 0:
            continue
        if x >= 18 and y <= 9 and (x - 18) > (y - 6):
            continue
        edge = x in (8, 21) or y in (6, 26) or (x >= 18 and y <= 9 and x - 18 == y - 6)
        pixels[y][x] = (90, 90, 110) if edge else (250, 250, 250)
for y in (11, 14, 17, 20):
    for x in range(11, 19 if y != 20 else 15):
        pixels[y][x] = (150, 160, 190)
# the red badge with a white minus
for y in range(H):
    for x in range(W):
        d = (x - 22.5) ** 2 + (y - 22.5) ** 2
        if d <= 7.5 ** 2:
            pixels[y][x] = (120, 20, 20) if d > 6.5 ** 2 else (220, 40, 40)
        if 19 <= x <= 26 and 22 <= y <= 23:
            pixels[y][x] = (255, 255, 255)

index = [[colour(p) if p else 0 for p in row] for row in pixels]
header = struct.pack("<IiiHHIIiiII", 40, W, H * 2, 1, 8, 0, 0, 0, 0, 256, 0)
pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
xor = b"".join(bytes(index[H - 1 - y]) for y in range(H))
and_rows = []
for y in range(H):
    row = pixels[H - 1 - y]
    bits = 0
    for x in range(W):
        bits = (bits << 1) | (1 if row[x] is None else 0)
    and_rows.append(struct.pack(">I", bits))
image = header + pal + xor + b"".join(and_rows)
icondir = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", W, H, 0, 0, 1, 8, len(image), 6 + 16)
with open("uninstall.ico", "wb") as f:
    f.write(icondir + entry + image)
# The same image as the resource script takes it: icon resource 50 and its group directory.
with open("icon50.bin", "wb") as f:
    f.write(image)
with open("mainicon.grp", "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHIH", W, H, 0, 0, 1, 8, len(image), 50))
