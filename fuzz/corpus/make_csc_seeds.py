#!/usr/bin/env python3
"""Writes the conversion seeds: inputs for each format pair of the lookup's tables, at
equal and at different sizes, small and with long rows, laid out as the csc target reads its input (the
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


# Sizes as width - 1 and height - 1, the bytes that the target takes for them: the
# small seeds, then rows long enough for the vector kernels' 16-pixel steps and
# their last overlapping step, and scaled rows that the vector gathering takes: an
# enlargement, reductions whose blocks need windows of 2, 3 and 4 registers, and
# steps of exactly 1 and 2 source pixels, which make long runs of one phase.
SMALL = ((6, 4), (12, 2))
WIDE = {"wide": ((39, 2), None), "wide_up": ((19, 2), (36, 3)),
        "wide_down2": ((49, 2), (29, 1)), "wide_down3": ((49, 2), (21, 1)),
        "wide_down4": ((70, 2), (17, 1)), "wide_run1": ((63, 1), (62, 1)),
        "wide_run2": ((64, 1), (31, 1))}


def seed(rng, s, d, src, dst, samples=600):
    # In the order the target asks: code (list flag, index) twice, width and height,
    # the scaled flag and the destination size, then the two pitch extras.
    choices = [1, CODES.index(s), 1, CODES.index(d), src[0], src[1], 1 if dst else 0]
    if dst:
        choices += list(dst)
    choices += [rng.randrange(4), rng.randrange(4)]
    return bytes(rng.randrange(256) for _ in range(samples)) + bytes(reversed(choices))


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    rng = random.Random(7)
    os.makedirs(OUT, exist_ok=True)
    for s, d in PAIRS:
        for scaled in (False, True):
            name = "%d_%d%s" % (s, d, "_scaled" if scaled else "")
            write(name, seed(rng, s, d, SMALL[0], SMALL[1] if scaled else None))
    # A generator of their own, so that the small seeds stay as they were.
    rng = random.Random(8)
    for s, d in PAIRS:
        for suffix, (src, dst) in WIDE.items():
            write("%d_%d_%s" % (s, d, suffix), seed(rng, s, d, src, dst, 960))


if __name__ == "__main__":
    main()
