#!/usr/bin/env python3
# SPDX-License-Identifier: AGPL-3.0-or-later
"""Writes the chime the print dialog plays when it opens:

  resources/sparkle.wav

Our own sound, synthesized here: three bell-like notes rising an octave
(E6, B6, E7), each a sine with a quiet second partial and an exponential
decay, the next starting 70 ms after the one before. 0.6 s, 22 050 Hz,
16-bit mono PCM, peak at half scale.

Run from the repository root: python3 tools/gen_sparkle_wav.py
"""

import math
import struct
import wave

RATE = 22050
LENGTH = 0.6
NOTES = [(1318.5, 0.00), (1975.5, 0.07), (2637.0, 0.14)]  # Hz, start (s)


def sample(t):
    value = 0.0
    for frequency, start in NOTES:
        if t < start:
            continue
        u = t - start
        envelope = math.exp(-u * 9.0) * min(1.0, u / 0.004)
        value += envelope * (math.sin(2 * math.pi * frequency * u)
                             + 0.25 * math.sin(2 * math.pi * 2.76 * frequency * u))
    return value


def main():
    count = int(RATE * LENGTH)
    values = [sample(n / RATE) for n in range(count)]
    # Fade the last 20 ms to silence so the end never clicks.
    fade = int(RATE * 0.02)
    for i in range(fade):
        values[count - fade + i] *= 1 - i / fade
    peak = max(abs(v) for v in values) or 1.0
    frames = b"".join(struct.pack("<h", int(round(v / peak * 16383))) for v in values)
    with wave.open("resources/sparkle.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
