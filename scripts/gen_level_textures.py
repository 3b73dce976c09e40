#!/usr/bin/env python3
"""Writes the shared platform material and its three environment textures.

  assets/PlatformsTextures/PlatformsMaterial.mat.json   the material every level platform shares
  assets/PlatformsTextures/Snow.png, Grass.png, Cheese.png

A level's root sets the material's main texture to the texture of its environment when it
starts, so every platform of the level changes together. The textures are small tiles: a light
top band over darker sides, so gaps read clearly at speed. Standard library only; the noise is
seeded, so the files come out the same every time.
"""

import json
import os
import random
import struct
import zlib

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
OUT = os.path.join(ASSETS, "PlatformsTextures")
SIZE = 64


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(v)))


def tile(top, side, speckle, seed, holes=False):
    rng = random.Random(seed)
    rows = []
    centres = [(rng.randrange(SIZE), rng.randrange(16, SIZE), rng.randrange(3, 7)) for _ in range(7)] if holes else []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            base = top if y < 14 else side
            if y == 14:
                base = tuple(c * 0.8 for c in top)
            n = rng.uniform(-speckle, speckle)
            px = [base[0] + n, base[1] + n, base[2] + n]
            for cx, cy, r in centres:
                dx = min(abs(x - cx), SIZE - abs(x - cx))
                if dx * dx + (y - cy) ** 2 <= r * r:
                    px = [c * 0.72 for c in px]
            row.append(tuple(clamp(c) for c in px))
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Snow.png"), SIZE, SIZE, tile((246, 250, 255), (178, 204, 228), 6, 1))
    write_png(os.path.join(OUT, "Grass.png"), SIZE, SIZE, tile((134, 214, 94), (122, 86, 52), 10, 2))
    write_png(os.path.join(OUT, "Cheese.png"), SIZE, SIZE,
              tile((255, 214, 92), (236, 170, 52), 6, 3, holes=True))
    material = {"shader": "Lit", "properties": {"_Color": "#FFFFFF", "_MainTex": {"asset": "PlatformsTextures/Grass"}}}
    with open(os.path.join(OUT, "PlatformsMaterial.mat.json"), "w") as f:
        json.dump(material, f)
        f.write("\n")


if __name__ == "__main__":
    main()
