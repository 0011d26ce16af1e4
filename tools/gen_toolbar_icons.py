#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the main toolbar's pictures, resources/toolbar/btn01.svg .. btn53.svg.

One drawing per button number, on a 24 x 24 grid: dark outlines of equal
weight, pale fills, one accent colour per kind of command (charts blue, views
teal, time techniques orange, files and editing grey, warnings red). Run it
from the repository root after changing a picture; the SVG files are checked in.
"""
import math
import os

INK = "#2f3d5c"
PALE = "#e6ecf7"
BLUE = "#3b6fd4"
TEAL = "#1f9a8a"
ORANGE = "#e08a1e"
RED = "#c8423b"
GREEN = "#3c9a52"
PURPLE = "#7a55c4"
GOLD = "#e9b824"
W = 1.5


def el(tag, **a):
    attrs = " ".join(f'{k.rstrip("_").replace("_", "-")}="{v}"' for k, v in a.items())
    return f"<{tag} {attrs}/>"


def circle(cx, cy, r, fill="none", stroke=INK, sw=W):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw)


def line(x1, y1, x2, y2, stroke=INK, sw=W):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw,
              stroke_linecap="round")


def rect(x, y, w, h, fill=PALE, stroke=INK, rx=1.5, sw=W):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke,
              stroke_width=sw)


def path(d, fill="none", stroke=INK, sw=W):
    return el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw, stroke_linecap="round",
              stroke_linejoin="round")


def poly(points, fill="none", stroke=INK, sw=W):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return el("polygon", points=pts, fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round")


def wheel(cx=12, cy=12, r=9, rings=1, accent=BLUE, spokes=True):
    out = [circle(cx, cy, r, fill=PALE)]
    step = r / (rings + 1.2)
    for i in range(1, rings + 1):
        out.append(circle(cx, cy, r - i * step, stroke=accent if i == 1 else INK, sw=1.2))
    if spokes:
        inner = r - rings * step
        for k in range(12):
            a = math.radians(k * 30)
            out.append(line(cx + inner * math.cos(a), cy + inner * math.sin(a),
                            cx + r * math.cos(a), cy + r * math.sin(a), sw=0.8))
    return out


def badge_plus(cx=18, cy=18, color=GREEN):
    return [circle(cx, cy, 4.6, fill=color, stroke="#ffffff", sw=1.2),
            line(cx - 2.3, cy, cx + 2.3, cy, stroke="#ffffff", sw=1.6),
            line(cx, cy - 2.3, cx, cy + 2.3, stroke="#ffffff", sw=1.6)]


def arrow_head(x, y, angle, size=3.2, color=INK):
    a = math.radians(angle)
    p1 = (x, y)
    p2 = (x - size * math.cos(a - 0.5), y - size * math.sin(a - 0.5))
    p3 = (x - size * math.cos(a + 0.5), y - size * math.sin(a + 0.5))
    return poly([p1, p2, p3], fill=color, stroke=color, sw=0.8)


def document(x=5, y=3, w=13, h=18, lines=4, color=INK):
    out = [path(f"M{x} {y+1.5} q0 -1.5 1.5 -1.5 h{w-5} l4 4 v{h-4} q0 1.5 -1.5 1.5 h{-(w-1)}"
                f" q-1.5 0 -1.5 -1.5 z", fill="#ffffff"),
           path(f"M{x+w-3.5} {y} v4 h4", sw=1.0)]
    for i in range(lines):
        out.append(line(x + 3, y + 7 + i * 3, x + w - 3, y + 7 + i * 3, stroke=color, sw=1.1))
    return out


def magnifier(cx=10, cy=10, r=5.5, color=BLUE, fill=PALE):
    return [circle(cx, cy, r, fill=fill, stroke=INK, sw=1.8),
            line(cx + r * 0.72, cy + r * 0.72, cx + r * 0.72 + 6, cy + r * 0.72 + 6, stroke=color,
                 sw=3)]


def envelope():
    return [rect(3, 6, 18, 13, fill="#ffffff", rx=1.5), path("M3.8 7 L12 13.5 L20.2 7", sw=1.3),
            path("M3.8 18.2 L9.5 12.2 M20.2 18.2 L14.5 12.2", sw=1.0)]


def concentric(n):
    out = [circle(12, 12, 10, fill=PALE)]
    for i in range(1, n):
        out.append(circle(12, 12, 10 - i * (8.0 / n), stroke=BLUE if i == 1 else INK, sw=1.1))
    out.append(circle(12, 12, 1.2, fill=INK, stroke=INK, sw=0.5))
    return out


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear(cx=12, cy=12):
    pts = []
    for k in range(16):
        r = 9.5 if (k // 1) % 2 == 0 else 7.2
        a = math.radians(k * 22.5)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [poly(pts, fill=PALE), circle(cx, cy, 3, fill="#ffffff")]


def grid_triangle(x=3, y=3, n=5, cell=3.6):
    out = []
    for r in range(n):
        for c in range(r + 1):
            out.append(rect(x + c * cell, y + r * cell, cell, cell, fill="#ffffff", rx=0, sw=0.9))
    return out


def square_grid(x=3, y=3, n=5, cell=3.6):
    out = [rect(x, y, n * cell, n * cell, fill="#ffffff", rx=0.5, sw=1.2)]
    for i in range(1, n):
        out.append(line(x + i * cell, y, x + i * cell, y + n * cell, sw=0.8))
        out.append(line(x, y + i * cell, x + n * cell, y + i * cell, sw=0.8))
    return out


def calendar(x=3, y=4, w=18, h=17, accent=RED):
    out = [rect(x, y, w, h, fill="#ffffff"), rect(x, y, w, 4.5, fill=accent, stroke=INK, rx=1.5),
           line(x + 4, y - 1.5, x + 4, y + 2, sw=1.6), line(x + w - 4, y - 1.5, x + w - 4, y + 2,
                                                             sw=1.6)]
    for r in range(3):
        for c in range(4):
            out.append(rect(x + 2.2 + c * 3.6, y + 6.5 + r * 3.3, 2, 2, fill=INK, stroke="none",
                            rx=0.3, sw=0))
    return out


def pencil(x=13, y=4, color=ORANGE):
    return [path(f"M{x} {y+13} l1 -4 l8 -8 l3 3 l-8 8 z", fill=color),
            path(f"M{x+1} {y+9} l3 3", sw=1.0)]


def globe(cx=12, cy=12, r=9, fill="#d8ecf7"):
    return [circle(cx, cy, r, fill=fill), el("ellipse", cx=cx, cy=cy, rx=r * 0.45, ry=r,
                                             fill="none", stroke=INK, stroke_width=1.0),
            line(cx - r, cy, cx + r, cy, sw=1.0),
            path(f"M{cx - r * 0.87} {cy - r * 0.5} Q{cx} {cy - r * 0.3} {cx + r * 0.87} "
                 f"{cy - r * 0.5}", sw=0.9),
            path(f"M{cx - r * 0.87} {cy + r * 0.5} Q{cx} {cy + r * 0.3} {cx + r * 0.87} "
                 f"{cy + r * 0.5}", sw=0.9)]


def book(x=3, y=5, accent=BLUE):
    return [path(f"M12 {y+2} Q{x+4} {y-1} {x} {y+1} V{y+15} Q{x+4} {y+13} 12 {y+16} Z",
                 fill="#ffffff"),
            path(f"M12 {y+2} Q{21-4} {y-1} 21 {y+1} V{y+15} Q{21-4} {y+13} 12 {y+16} Z",
                 fill="#ffffff"),
            line(12, y + 2, 12, y + 16, stroke=accent, sw=1.6)]


ICONS = {}

ICONS[1] = wheel() + badge_plus()
ICONS[2] = [path("M2.5 6.5 q0 -1.5 1.5 -1.5 h5 l2 2 h8.5 q1.5 0 1.5 1.5 v10 q0 1.5 -1.5 1.5 h-15"
                 " q-1.5 0 -1.5 -1.5 z", fill=GOLD),
            path("M2.5 10 h19", sw=1.0)]
ICONS[3] = wheel(10, 12, 7.5) + [path("M17 4.5 A9.5 9.5 0 0 1 21 12", stroke=ORANGE, sw=2),
                                 arrow_head(21, 13.5, 90, color=ORANGE)]
ICONS[4] = [path("M19.5 12 A7.5 7.5 0 1 1 16.5 6", stroke=ORANGE, sw=2),
            arrow_head(18.6, 7.2, 40, color=ORANGE), circle(12, 12, 3, fill=GOLD)]
ICONS[5] = [circle(12, 12, 9.5, fill=PALE), poly(star(12, 12, 8, 3.2), fill="#ffffff",
                                                 stroke=BLUE, sw=1.2)]
ICONS[6] = [circle(9, 12, 6.5, fill=PALE), circle(15, 12, 6.5, fill="none", stroke=BLUE, sw=1.8)]
ICONS[7] = [path("M14 3.5 A8.5 8.5 0 1 0 20.5 16.5 A7 7 0 0 1 14 3.5 Z", fill=PALE),
            circle(17, 8, 2.2, fill=GOLD, sw=1.0)]
ICONS[8] = [path("M5 16 A7 7 0 0 1 19 16", fill=GOLD), line(2, 16, 22, 16, sw=1.8),
            line(12, 11, 12, 3.5, stroke=ORANGE, sw=1.8), arrow_head(12, 2.5, -90, color=ORANGE),
            line(5, 19.5, 19, 19.5, sw=1.0)]
ICONS[9] = [circle(12, 12, 9, fill="#ffffff"), path("M12 3 A9 9 0 0 1 12 21 Z", fill=INK)]
ICONS[10] = [path("M4 3.5 h13 l3 3 v13 q0 1 -1 1 h-15 q-1 0 -1 -1 v-15 q0 -1 1 -1 z",
                  fill=BLUE), rect(7, 3.5, 9, 6, fill="#ffffff", rx=0.5, sw=1.0),
             rect(6.5, 13, 11, 7.5, fill="#ffffff", rx=0.5, sw=1.0),
             line(13.5, 5, 13.5, 8, sw=1.4)]
ICONS[11] = [rect(6, 3, 12, 6, fill="#ffffff"), rect(2.5, 8.5, 19, 8.5, fill=PALE, rx=2),
             rect(6, 13.5, 12, 7.5, fill="#ffffff", rx=0.5), line(8, 16.5, 16, 16.5, sw=1.0),
             line(8, 18.8, 14, 18.8, sw=1.0), circle(18.5, 11.3, 0.9, fill=GREEN, stroke="none")]
ICONS[12] = document(3, 3, 12, 17, 3) + pencil(10, 5)
ICONS[13] = [circle(12, 12, 9, fill=RED, stroke=INK), line(8.3, 8.3, 15.7, 15.7, stroke="#ffffff",
                                                               sw=2.4),
             line(15.7, 8.3, 8.3, 15.7, stroke="#ffffff", sw=2.4)]
ICONS[14] = document(5, 3, 14, 18, 4, color=BLUE)
ICONS[15] = book()
ICONS[16] = document(3, 3, 14, 18, 0) + [
    path("M5.5 15 l2.5 -4 l2.5 2.5 l3 -6", stroke=ORANGE, sw=1.8),
    circle(18, 17, 4.3, fill="#ffffff"), path("M18 14.8 v2.4 l1.7 1", sw=1.1)]
ICONS[17] = [line(3, 3, 3, 21, sw=1.4), line(3, 21, 21, 21, sw=1.4),
             path("M4 14 C7 4 10 4 13 12 S18 20 21 8", stroke=ORANGE, sw=1.8),
             path("M4 8 C8 16 12 18 21 15", stroke=BLUE, sw=1.5)]
ICONS[18] = [circle(10, 12, 7.5, fill=GOLD), circle(14.5, 11, 7, fill=INK, stroke=INK)]
ICONS[19] = gear()
ICONS[20] = [circle(12, 12, 9.5, fill=BLUE, stroke=INK),
             path("M9 9.3 a3 3 0 1 1 4.2 2.8 q-1.2 0.6 -1.2 2 v0.8", stroke="#ffffff", sw=2),
             circle(12, 17.6, 1.1, fill="#ffffff", stroke="none")]
ICONS[21] = [rect(3, 4, 14, 16, fill="#ffffff"), line(6, 8.5, 13, 8.5, sw=1.1),
             line(6, 12, 13, 12, sw=1.1), line(6, 15.5, 11, 15.5, sw=1.1),
             circle(17.5, 16.5, 5, fill=GREEN), poly([(16, 14), (16, 19), (20, 16.5)],
                                                    fill="#ffffff", stroke="#ffffff", sw=0.6)]
ICONS[22] = [rect(8, 2.5, 12, 15, fill=PALE), rect(5.5, 4.5, 12, 15, fill=PALE),
             rect(3, 6.5, 12, 15, fill="#ffffff"), circle(9, 14, 3.8, stroke=BLUE, sw=1.2)]
ICONS[23] = wheel(11, 12, 8.5, spokes=False) + [
    poly([(9, 8), (9, 16), (15.5, 12)], fill=GREEN, stroke=INK, sw=1.0),
    path("M20.5 7 q2 5 0 10", stroke=ORANGE, sw=1.4)]
ICONS[24] = [circle(12, 12, 9.5, fill="#ffffff"), path("M12 6 v6 l4 2.5", sw=1.8)] + [
    line(12 + 8 * math.cos(math.radians(a)), 12 + 8 * math.sin(math.radians(a)),
         12 + 9.3 * math.cos(math.radians(a)), 12 + 9.3 * math.sin(math.radians(a)), sw=1.0)
    for a in range(0, 360, 30)]
ICONS[25] = envelope()
ICONS[26] = envelope() + [circle(18.5, 17.5, 4, fill=BLUE, stroke="#ffffff", sw=1.0),
                          path("M16.6 17.5 h3.6 M18.8 16 l1.5 1.5 l-1.5 1.5", stroke="#ffffff",
                               sw=1.2)]
ICONS[27] = [rect(2.5, 4, 19, 16, fill="#ffffff"), path("M4.5 18 l5 -6 l4 4.5 l2.5 -3 l4 4.5",
                                                         fill=PALE, sw=1.2),
             circle(16.5, 8.5, 2, fill=GOLD, sw=1.0)]
ICONS[28] = wheel()
ICONS[29] = wheel(9, 9, 7) + grid_triangle(12, 12, 3, 3.3)
ICONS[30] = grid_triangle(3, 3, 5, 3.6)
ICONS[31] = [circle(7, 12, 5.3, fill=PALE), circle(7, 12, 2.5, sw=1.0),
             circle(17, 12, 5.3, fill=PALE), circle(17, 12, 2.5, sw=1.0)]
ICONS[32] = concentric(2)
ICONS[33] = concentric(3)
ICONS[34] = concentric(4)
ICONS[35] = square_grid()
ICONS[36] = [path("M2.5 19 A9.5 9.5 0 0 1 21.5 19 Z", fill="#22305a"),
             line(1.5, 19.5, 22.5, 19.5, sw=1.8)] + [
    poly(star(x, y, 1.6, 0.6, 4, 0), fill="#ffffff", stroke="#ffffff", sw=0.3)
    for x, y in [(8, 14), (12, 11), (16.5, 14.5), (10, 17)]]
ICONS[37] = globe() + [path("M9 15.5 q1.5 -6 5 -2 q2 3 4 -4", stroke=RED, sw=1.6)]
ICONS[38] = book(accent=PURPLE) + [circle(7.5, 12.5, 2.3, stroke=BLUE, sw=1.1),
                                   circle(16.5, 12.5, 2.3, stroke=PURPLE, sw=1.1)]
ICONS[39] = [rect(7, 2.5, 12, 15, fill=PALE), rect(3.5, 6, 12, 15, fill="#ffffff")] + pencil(11, 5)
ICONS[40] = [rect(3, 3, 18, 18, fill="#fff4e0", rx=0.5), line(3, 3, 21, 21, sw=1.0),
             line(21, 3, 3, 21, sw=1.0), poly([(12, 3), (21, 12), (12, 21), (3, 12)],
                                              stroke=ORANGE, sw=1.3)]
ICONS[41] = magnifier()
ICONS[42] = [circle(12, 12, 9.5, fill=PALE), circle(12, 12, 6, fill="#ffffff")] + [
    line(12 + 6 * math.cos(math.radians(a)), 12 + 6 * math.sin(math.radians(a)),
         12 + 9.5 * math.cos(math.radians(a)), 12 + 9.5 * math.sin(math.radians(a)), sw=1.0)
    for a in range(0, 360, 30)] + [
    path("M9 14.5 q0 -5.5 3 -3.5 q3 -2 3 3.5", stroke=RED, sw=1.5), line(12, 11, 12, 15, stroke=RED,
                                                                         sw=1.3)]
ICONS[43] = calendar(2, 3, 15, 14) + magnifier(15.5, 15.5, 4, fill="#ffffff")
ICONS[44] = [path("M3 4 h18 l-7 8 v7 l-4 2 v-9 z", fill=TEAL)]
ICONS[45] = globe(11, 11, 8.5) + [circle(18, 18, 4.8, fill=GREEN, stroke="#ffffff", sw=1.0),
                                  path("M18 15.5 v4.6 M16 18.4 l2 2 l2 -2", stroke="#ffffff",
                                       sw=1.5)]
ICONS[46] = calendar()
ICONS[47] = [path("M7.5 16.5 A5.5 5.5 0 1 1 16.5 16.5", sw=1.8),
             circle(6.3, 18.3, 2.2, fill=PALE, sw=1.4), circle(17.7, 18.3, 2.2, fill=PALE, sw=1.4)]
ICONS[48] = concentric(5)
ICONS[49] = square_grid(3, 3, 4, 3.6) + [circle(17.5, 17.5, 4.8, fill="#ffffff")] + [
    path("M17.5 14.5 v3 h2.4", sw=1.2)]
ICONS[50] = [path("M12 2.5 a9.5 9.5 0 1 0 0 19 q2 0 1.5 -2 q-1 -2.5 1.5 -3 h3 q3.5 0 3.5 -4"
                  " q0 -10 -9.5 -10 z", fill="#f4ead6"),
             circle(7, 11, 1.7, fill=RED, stroke="none"), circle(9.5, 6.5, 1.7, fill=GOLD,
                                                                 stroke="none"),
             circle(14.5, 6, 1.7, fill=GREEN, stroke="none"),
             circle(18, 9.5, 1.7, fill=BLUE, stroke="none")]
ICONS[51] = [rect(3.5, 10, 17, 10.5, fill=RED, rx=1), rect(2.5, 7, 19, 4, fill=RED, rx=1),
             line(12, 7, 12, 20.5, stroke=GOLD, sw=2.2),
             path("M12 7 q-5 -5 -6 -1 q0 2 6 1 q6 1 6 -1 q-1 -4 -6 1", stroke=GOLD, sw=1.5)]
ICONS[52] = [rect(3, 4, 5, 17, fill=BLUE, rx=0.8), rect(9, 3, 5, 18, fill=TEAL, rx=0.8),
             path("M15.5 5.5 l4.3 -1.2 l3.2 15.5 l-4.3 1.2 z", fill=ORANGE, sw=1.3),
             line(4, 8, 7, 8, stroke="#ffffff", sw=1.0), line(10, 7, 13, 7, stroke="#ffffff",
                                                              sw=1.0)]
ICONS[53] = [circle(8, 12, 5.8, fill=GOLD), circle(8, 12, 1.3, fill=INK, stroke=INK),
             circle(17.5, 12, 4.5, fill="#cfe6f7"), line(13, 12, 22, 12, sw=1.1),
             line(17.5, 7.5, 17.5, 16.5, sw=1.1)]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "toolbar")
    os.makedirs(root, exist_ok=True)
    for n in range(1, 54):
        body = "\n".join(ICONS[n])
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" '
               f'viewBox="0 0 24 24">\n{body}\n</svg>\n')
        with open(os.path.join(root, f"btn{n:02d}.svg"), "w", newline="\n") as out:
            out.write(svg)


if __name__ == "__main__":
    main()
