#!/usr/bin/env python3
"""Writes the conversion seeds: one input per format pair of the lookup's tables, at
equal and at different sizes, laid out as the csc target reads its input (the
FuzzedDataProvider takes integers from the end of the input, so the choices are
stored backwards after the sample bytes)."""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "csc")
CODES = [10, 11, 12, 13, 18, 20, 22, 41, 42, 43, 44, 60, 61, 62, 63, 64, 100, 123, 199,
         200, 300, 400, 401, 430, 500, 501, 502, 503, 599, 600, 603, 650, 700, 799, 800, 9]
PAIRS = [(600, 13), (700, 43), (13, 13), (43, 13), (43, 43), (200, 13), (603, 62),
         (400, 13), (500, 43), (600, 400), (600, 500), (600, 200), (600, 650), (600, 502),
         (600, 501), (700, 500), (700, 430), (700, 650), (700, 502), (700, 501), (13, 400),
         (13, 500), (13, 200), (13, 650), (13, 502), (13, 501), (13, 600), (43, 500),
         (43, 430), (43, 650), (43, 502), (43, 501), (62, 603), (13, 401), (11, 13)]


def seed(rng, s, d, scaled):
    # In the order the target asks: code (list flag, index) twice, widths and heights,
    # the scaled flag and the destination size, then the two pitch extras.
    choices = [1, CODES.index(s), 1, CODES.index(d), 6, 4, 1 if scaled else 0]
    if scaled:
        choices += [12, 2]
    choices += [rng.randrange(4), rng.randrange(4)]
    return bytes(rng.randrange(256) for _ in range(600)) + bytes(reversed(choices))


def main():
    rng = random.Random(7)
    os.makedirs(OUT, exist_ok=True)
    for s, d in PAIRS:
        for scaled in (False, True):
            name = "%d_%d%s" % (s, d, "_scaled" if scaled else "")
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(seed(rng, s, d, scaled))


if __name__ == "__main__":
    main()
