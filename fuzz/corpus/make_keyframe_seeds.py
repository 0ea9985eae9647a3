#!/usr/bin/env python3
"""Writes the key-frame seeds: the first packets of every real clip in
tests/data/keyframes (a key frame with its headers, then the first frames that are not
key frames), each cut to at most 4096 bytes; the picture headers lie at the start."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "..", "..", "tests", "data", "keyframes")
OUT = os.path.join(HERE, "keyframe")


def packets(path):
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    while pos + 4 <= len(data):
        (n,) = struct.unpack_from("<I", data, pos)
        yield data[pos + 4 : pos + 4 + n]
        pos += 4 + n


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(os.listdir(CLIPS)):
        if not name.endswith(".pkt"):
            continue
        for i, pkt in enumerate(packets(os.path.join(CLIPS, name))):
            if i >= 3:
                break
            with open(os.path.join(OUT, "%s.%d" % (name[:-4], i)), "wb") as f:
                f.write(pkt[:4096])


if __name__ == "__main__":
    main()
