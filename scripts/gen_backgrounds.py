#!/usr/bin/env python3
"""Writes the scrolling background layers: one model per environment and depth
(assets/models/backdrop/<Env>_<Layer>.model.json), each a ground strip exactly one tile wide with
hills, pines or cheese blocks on it, so that a layer and its copy tile without a gap."""
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "models", "backdrop")

# Tile widths: the far layer is wider (it moves slower and must still fill the view).
LAYERS = {"Far": 240.0, "Near": 160.0}

ENVS = {
    "Grass": {"ground": "#8CCB5E", "far": ["#A8D977", "#93C964"], "near": ["#7DBF4E", "#6AAE3F"],
              "trunk": "#8A5A32", "shape": "hill"},
    "Snow": {"ground": "#EEF5FB", "far": ["#D6E6F5", "#C8DCF0"], "near": ["#2F7A58", "#3A8A66"],
             "trunk": "#6E4A2E", "shape": "pine"},
    "Cheese": {"ground": "#F2C14E", "far": ["#F6D27A", "#EDB947"], "near": ["#F4C94F", "#E8AE2F"],
               "trunk": "#C98A1B", "shape": "block"},
}


def part(name, primitive, position, scale, color, rotation=(0, 0, 0)):
    return {"name": name, "primitive": primitive, "position": [round(v, 3) for v in position],
            "rotation": list(rotation), "scale": [round(v, 3) for v in scale], "color": color}


def layer(env, name, width, rng):
    spec = ENVS[env]
    parts = [part("Ground", "Cube", (0, -0.1, 0), (width, 0.2, 40), spec["ground"])]
    colors = spec["far"] if name == "Far" else spec["near"]
    count = 6 if name == "Far" else 9
    step = width / count
    for i in range(count):
        # Kept inside the tile (minus a margin) so nothing pokes past its edge into the copy.
        x = -width / 2 + step * (i + 0.5) + rng.uniform(-step * 0.2, step * 0.2)
        color = colors[i % len(colors)]
        if name == "Far" or spec["shape"] == "hill":
            w = rng.uniform(0.6, 0.9) * step * (1.4 if name == "Far" else 0.8)
            h = rng.uniform(0.35, 0.55) * w
            parts.append(part("Hill%d" % i, "Sphere", (x, 0, rng.uniform(-6, 6)), (w, h * 2, w * 0.5), color))
        elif spec["shape"] == "pine":
            h = rng.uniform(6, 10)
            parts.append(part("Trunk%d" % i, "Cylinder", (x, h * 0.1, 0), (0.8, h * 0.1, 0.8), spec["trunk"]))
            for k in range(3):
                s = h * (0.5 - k * 0.12)
                parts.append(part("Pine%d_%d" % (i, k), "Sphere", (x, h * (0.35 + k * 0.22), 0),
                                  (s, h * 0.3, s), color))
        else:
            w = rng.uniform(5, 9)
            h = rng.uniform(4, 8)
            parts.append(part("Block%d" % i, "Cube", (x, h / 2, 0), (w, h, w), color))
            parts.append(part("Hole%d" % i, "Sphere", (x + w * 0.2, h * 0.6, -w / 2), (w * 0.3, w * 0.3, 0.4),
                              spec["trunk"]))
    return {"parts": parts}


def main():
    os.makedirs(OUT, exist_ok=True)
    for env in ENVS:
        for name, width in LAYERS.items():
            rng = random.Random("%s-%s" % (env, name))
            with open(os.path.join(OUT, "%s_%s.model.json" % (env, name)), "w") as f:
                json.dump(layer(env, name, width, rng), f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
