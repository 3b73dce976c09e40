#!/usr/bin/env python3
"""A contact sheet of the animal models, for reviewing what gen_animals.py writes.

Ray-casts each template's primitive parts (orthographic, one warm light) into a PNG, eight
animals a row. Standard library only, so it runs where the game does not build.

  python3 scripts/preview_animals.py                      # every animal, from the side
  python3 scripts/preview_animals.py --view front --blink --names Pig,Duck --out /tmp/pd.png
"""

import argparse
import json
import math
import os
import struct
import zlib

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
VIEWS = {"side": (10, 90, 0), "front": (15, -35, 0), "back": (15, 145, 0)}


def euler(e):
    """Rotation matrix of Euler angles in degrees, applied z, then x, then y."""
    x, y, z = [math.radians(a) for a in e]
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return mat_mul(ry, mat_mul(rx, rz))


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(a, v):
    return [a[i][0] * v[0] + a[i][1] * v[1] + a[i][2] * v[2] for i in range(3)]


def transpose(a):
    return [[a[j][i] for j in range(3)] for i in range(3)]


def colour(c):
    if isinstance(c, list):
        return c[:3]
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def load_parts(name, blink=False):
    """(primitive, position, rotation matrix, scale, colour) of every part of one template."""
    with open(os.path.join(ASSETS, "CharacterPrefabs", "Character_%s.json" % name)) as f:
        template = json.load(f)
    out = []
    for child in template["children"]:
        pos = child["transform"]["position"]
        for comp in child["components"]:
            fields = comp["fields"]
            with open(os.path.join(ASSETS, fields["mesh"]["asset"] + ".model.json")) as f:
                mesh = json.load(f)
            with open(os.path.join(ASSETS, fields["material"]["asset"] + ".mat.json")) as f:
                base = colour(json.load(f)["properties"]["_Color"])
            shut = {}
            for shape in mesh.get("blendShapes", []):
                if shape["name"] == "Blink" and blink:
                    shut = shape["parts"]
            for p in mesh["parts"]:
                pp, sc = p["position"], p["scale"]
                if p["name"] in shut:
                    pp = shut[p["name"]].get("position", pp)
                    sc = shut[p["name"]].get("scale", sc)
                col = colour(p["color"]) if "color" in p else base
                out.append((p["primitive"], [pos[i] + pp[i] for i in range(3)], euler(p.get("rotation", [0, 0, 0])), sc, col))
    return out


def sphere_hit(o, d, c=(0, 0, 0)):
    oc = [o[i] - c[i] for i in range(3)]
    a = sum(x * x for x in d)
    b = sum(oc[i] * d[i] for i in range(3))
    disc = b * b - a * (sum(x * x for x in oc) - 0.25)
    if disc < 0:
        return None
    t = (-b - math.sqrt(disc)) / a
    return (t, [oc[i] + d[i] * t for i in range(3)]) if t > 0 else None


def hit(prim, o, d):
    """Nearest hit (t, local normal) of a ray with a unit primitive, or None."""
    if prim == "Sphere":
        return sphere_hit(o, d)
    if prim == "Cube":
        tmin, tmax, n = -1e9, 1e9, None
        for i in range(3):
            if abs(d[i]) < 1e-12:
                if abs(o[i]) > 0.5:
                    return None
                continue
            t1, t2, s = (-0.5 - o[i]) / d[i], (0.5 - o[i]) / d[i], -1
            if t1 > t2:
                t1, t2, s = t2, t1, 1
            if t1 > tmin:
                tmin, n = t1, [0, 0, 0]
                n[i] = s
            tmax = min(tmax, t2)
        return (tmin, n) if n is not None and tmin <= tmax and tmax >= 0 else None
    best = None
    half = 1.0 if prim == "Cylinder" else 0.5
    a = d[0] ** 2 + d[2] ** 2
    if a > 1e-12:
        b = o[0] * d[0] + o[2] * d[2]
        disc = b * b - a * (o[0] ** 2 + o[2] ** 2 - 0.25)
        if disc >= 0:
            t = (-b - math.sqrt(disc)) / a
            if t > 0 and abs(o[1] + d[1] * t) <= half:
                best = (t, [o[0] + d[0] * t, 0, o[2] + d[2] * t])
    for end in (-1, 1):
        if prim == "Cylinder":
            if abs(d[1]) > 1e-12:
                t = (end - o[1]) / d[1]
                x, z = o[0] + d[0] * t, o[2] + d[2] * t
                if t > 0 and x * x + z * z <= 0.25 and (best is None or t < best[0]):
                    best = (t, [0, end, 0])
        else:
            h = sphere_hit(o, d, (0, end * 0.5, 0))
            if h and (best is None or h[0] < best[0]):
                best = h
    return best


def render(parts, view, size=170, extent=1.5, center=(0, 0.32, -0.1)):
    cam = euler(view)
    fwd, right, up = mat_vec(cam, [0, 0, 1]), mat_vec(cam, [1, 0, 0]), mat_vec(cam, [0, 1, 0])
    light = [-0.4, 0.8, -0.45]
    n = math.sqrt(sum(x * x for x in light))
    light = [x / n for x in light]
    img = [[(0.93, 0.95, 0.98)] * size for _ in range(size)]
    depth = [[1e9] * size for _ in range(size)]
    for prim, pos, rot, sc, col in parts:
        rt = transpose(rot)

        def to_local(v):
            return [x / s if abs(s) > 1e-9 else 0 for x, s in zip(mat_vec(rt, v), sc)]

        reach = max(abs(x) for x in sc) * 1.1
        rel = [pos[i] - center[i] for i in range(3)]
        cx = sum(rel[i] * right[i] for i in range(3))
        cy = sum(rel[i] * up[i] for i in range(3))
        x0 = int((cx - reach + extent / 2) / extent * size) - 1
        x1 = int((cx + reach + extent / 2) / extent * size) + 2
        y0 = int((extent / 2 - cy - reach) / extent * size) - 1
        y1 = int((extent / 2 - cy + reach) / extent * size) + 2
        d = to_local(fwd)
        for py in range(max(0, y0), min(size, y1)):
            for px in range(max(0, x0), min(size, x1)):
                sx = (px + 0.5) / size * extent - extent / 2
                sy = extent / 2 - (py + 0.5) / size * extent
                origin = [center[i] + right[i] * sx + up[i] * sy - fwd[i] * 5 - pos[i] for i in range(3)]
                h = hit(prim, to_local(origin), d)
                if not h or h[0] >= depth[py][px]:
                    continue
                depth[py][px] = h[0]
                nw = mat_vec(rot, [h[1][i] / sc[i] if abs(sc[i]) > 1e-9 else 0 for i in range(3)])
                nn = math.sqrt(sum(x * x for x in nw)) or 1
                lit = max(0, sum(nw[i] / nn * light[i] for i in range(3)))
                img[py][px] = tuple(min(1, c * (0.45 + 0.6 * lit)) for c in col)
    return img


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(int(c * 255) for px in r for c in px) for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--view", choices=sorted(VIEWS), default="side")
    parser.add_argument("--names", help="comma-separated animal names (default: the whole roster)")
    parser.add_argument("--blink", action="store_true", help="show the eyelids shut")
    parser.add_argument("--out", default="animals.png")
    parser.add_argument("--size", type=int, default=170, help="pixels per animal")
    args = parser.parse_args()
    if args.names:
        names = args.names.split(",")
    else:
        with open(os.path.join(ASSETS, "CharacterSO", "manifest.json")) as f:
            names = json.load(f)
    cols, size = 8, args.size
    tiles = [render(load_parts(n, args.blink), VIEWS[args.view], size) for n in names]
    rows = (len(tiles) + cols - 1) // cols
    sheet = [[(1, 1, 1)] * (cols * size) for _ in range(rows * size)]
    for i, tile in enumerate(tiles):
        r, c = divmod(i, cols)
        for y in range(size):
            sheet[r * size + y][c * size:(c + 1) * size] = tile[y]
    write_png(args.out, sheet)
    print("wrote %s (%d animals)" % (args.out, len(tiles)))


if __name__ == "__main__":
    main()
