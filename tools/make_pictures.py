#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the program's splash picture and main-window background as SVG.

Both show a night sky with a zodiac ring; the splash adds the program's name
(the version is drawn over it at run time). Deterministic: the same stars
every run. Usage: tools/make_pictures.py resources/
"""
import math
import random
import sys

SIGNS = "\u2648\u2649\u264A\u264B\u264C\u264D\u264E\u264F\u2650\u2651\u2652\u2653"
# Element colours of the signs, fire, earth, air and water in turn.
ELEMENTS = ["#e0704a", "#8fbf6a", "#e8d77a", "#6fa8dc"]


def sky(width, height, seed, count):
    rnd = random.Random(seed)
    out = [
        '<defs>',
        f'<radialGradient id="sky" gradientUnits="userSpaceOnUse" cx="{0.6 * width:.0f}" '
        f'cy="{0.45 * height:.0f}" r="{0.75 * max(width, height):.0f}">',
        '<stop offset="0" stop-color="#1f3160"/>',
        '<stop offset="0.55" stop-color="#0d1733"/>',
        '<stop offset="1" stop-color="#04070f"/>',
        '</radialGradient>',
        '</defs>',
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
    ]
    for _ in range(count):
        x, y = rnd.uniform(0, width), rnd.uniform(0, height)
        r = rnd.choice([0.6, 0.8, 1.0, 1.2, 1.6])
        o = rnd.uniform(0.35, 0.95)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#ffffff" opacity="{o:.2f}"/>')
    return out


def ring(cx, cy, outer, inner, opacity, glyph_size):
    out = [f'<g opacity="{opacity}">']
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{outer}" fill="none" stroke="#c9a94b" stroke-width="2"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{inner}" fill="none" stroke="#c9a94b" stroke-width="1.5"/>')
    core = inner * 0.62
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{core}" fill="none" stroke="#8093c0" stroke-width="1"/>')
    for i in range(12):
        a = math.radians(180 + i * 30)  # Aries begins on the left, as on a chart
        x1, y1 = cx + inner * math.cos(a), cy - inner * math.sin(a)
        x2, y2 = cx + outer * math.cos(a), cy - outer * math.sin(a)
        out.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                   'stroke="#c9a94b" stroke-width="1.5"/>')
        for d in range(1, 30):
            ad = math.radians(180 + i * 30 + d)
            tick = 6 if d % 10 == 0 else 3
            xa, ya = cx + inner * math.cos(ad), cy - inner * math.sin(ad)
            xb, yb = cx + (inner + tick) * math.cos(ad), cy - (inner + tick) * math.sin(ad)
            out.append(f'<line x1="{xa:.1f}" y1="{ya:.1f}" x2="{xb:.1f}" y2="{yb:.1f}" '
                       'stroke="#c9a94b" stroke-width="0.8"/>')
        am = math.radians(180 + i * 30 + 15)
        rm = (outer + inner) / 2
        gx, gy = cx + rm * math.cos(am), cy - rm * math.sin(am)
        out.append(f'<text x="{gx:.1f}" y="{gy + glyph_size * 0.35:.1f}" font-family="DejaVu Sans" '
                   f'font-size="{glyph_size}" text-anchor="middle" '
                   f'fill="{ELEMENTS[i % 4]}">{SIGNS[i]}</text>')
    # A few aspect lines between points of an imagined chart.
    points = [12, 75, 131, 196, 244, 301, 333]
    for k, (p, q) in enumerate([(0, 2), (1, 4), (2, 5), (3, 6), (0, 4), (1, 5)]):
        a, b = math.radians(180 + points[p]), math.radians(180 + points[q])
        colour = "#d9534f" if k % 3 == 0 else "#5b8def"
        out.append(f'<line x1="{cx + core * math.cos(a):.1f}" y1="{cy - core * math.sin(a):.1f}" '
                   f'x2="{cx + core * math.cos(b):.1f}" y2="{cy - core * math.sin(b):.1f}" '
                   f'stroke="{colour}" stroke-width="1.2" opacity="0.8"/>')
    for p in points:
        a = math.radians(180 + p)
        out.append(f'<circle cx="{cx + core * math.cos(a):.1f}" cy="{cy - core * math.sin(a):.1f}" '
                   'r="3" fill="#f5e6a8"/>')
    out.append('</g>')
    return out


def svg(width, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n' + "\n".join(body) + '\n</svg>\n')


def splash():
    w, h = 800, 520
    body = sky(w, h, 7, 140)
    body += ring(575, 250, 215, 170, 1.0, 26)
    body += [
        '<text x="48" y="236" font-family="DejaVu Serif" font-size="64" font-weight="bold" '
        'fill="#f3e2a9" letter-spacing="2">Zenthra</text>',
        '<line x1="50" y1="258" x2="318" y2="258" stroke="#c9a94b" stroke-width="1.5"/>',
        '<text x="50" y="292" font-family="DejaVu Sans" font-size="20" fill="#c8d3ee">'
        'Astrology Workstation</text>',
        '<text x="50" y="482" font-family="DejaVu Sans" font-size="13" fill="#8d9bc0">'
        'Positions by the Swiss Ephemeris</text>',
    ]
    return svg(w, h, body)


def background():
    w, h = 1600, 1000
    body = sky(w, h, 11, 420)
    body += ring(1040, 520, 430, 345, 0.35, 44)
    return svg(w, h, body)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/"
    with open(folder.rstrip("/") + "/ZNinit.svg", "w", encoding="utf-8") as f:
        f.write(splash())
    with open(folder.rstrip("/") + "/ZN9Back.svg", "w", encoding="utf-8") as f:
        f.write(background())


if __name__ == "__main__":
    main()
