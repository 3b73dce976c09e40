#!/usr/bin/env python3
"""Writes the spawnable object templates of "Prefabs/" and their materials.

  assets/Prefabs/<name>.json        one template per spawnable object name, plus "Flag"
  assets/Prefabs/manifest.json      the folder's order
  assets/Pickups/<name>.json        the pickups that no cell helper places (colour ball, reshape
                                    power-up, the kit's coin and speed bonus)
  assets/Gates/<name>.json          the slide gate
  assets/materials/props/*.mat.json the colours they use

Conventions the level content relies on:
- A template's origin is where it stands on the ground: a cell helper puts it at the top of the
  ground row below it (or 1.4 higher per row above). Things that float (coins, fruits, bombs,
  power-ups) are raised inside the template.
- The manifest lists the 46 spawnable names in their enum order, except that element 12 is the
  flag: a won gem is replaced by element 12 of the folder in flag weeks and in endless mode.
- Hazards read as dangerous (red, black, metal grey), pickups as good (round, glowing). Hazards
  are triggers or solid blocks; the behaviour components go on with the level world's hazards.

Standard library only; rewrites the files it owns and nothing else.
"""

import json
import math
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
PREFABS = os.path.join(ASSETS, "Prefabs")
PICKUPS = os.path.join(ASSETS, "Pickups")
GATES = os.path.join(ASSETS, "Gates")
MATERIALS = os.path.join(ASSETS, "materials", "props")

NAMES = [
    "a_Banana", "b_Orange", "c_Blueberry", "d_Watermelon", "e_Spikes", "f_Mine", "g_coin", "h_Fountain",
    "i_POW_ExtraJump", "j_Hazard_Tire", "k_Hazard_FlyBomb", "l_Hazard_RetainingWall", "m_Hazard_FlyBombstatic",
    "n_Horizontal_Saw", "o_Horizontal_Saw2", "p_Hazard_CubeBomb", "Q_hazard_Doubletire", "R_Static_Saw",
    "S_Hazard_CubeBomb_nospark", "T_POW_Comelon", "U_POW_Invulnerability", "v_Hazard_Doubletire",
    "W_Hazard_Tripleletire", "X_Hazard_VerticalSaw", "Y_props_Hydrant", "Z_Hazard_Acidpit", "ZA_Hazard_Sewer",
    "ZB_props_TreeA", "ZC_props_TreeB", "ZD_props_TreeD", "ZE_props_TreeC", "ZF_Horizontal_Saw_3",
    "ZG_hazard_DoubleCubeBomb", "ZH_Hazard_Bullet", "ZL_Hazard_Spikes", "ZM_Gem", "ZN_Hazard_Booster",
    "ZO_Hazard_Car", "ZP_Hazard_Gravity", "ZQ_Platform_Car", "ZR_Hazzard_Punch", "ZS_ButtonSwich", "ZT_Key",
    "ZU_Platform_Rotating", "ZV_Platforms_Rotating_1Hazard", "ZW_Platforms_Rotating_2Hazards",
]
FLAG = "Flag"
MANIFEST = NAMES[:12] + [FLAG] + NAMES[12:]

# name: (colour, emission or None)
PALETTE = {
    "Gold": ("#FFC83A", "#5A4200"),
    "Bomb": ("#26262B", None),
    "Fuse": ("#C8A060", None),
    "Spark": ("#FFB020", "#FF8000"),
    "Red": ("#E2352B", None),
    "DarkRed": ("#8E1A14", None),
    "Metal": ("#A3AAB4", None),
    "DarkMetal": ("#5C636C", None),
    "Rubber": ("#2E2E33", None),
    "Concrete": ("#B9B3A8", None),
    "Acid": ("#7CFF3A", "#2E7A00"),
    "Water": ("#5AC8FF", "#0A3A60"),
    "Leaf": ("#3E9E44", None),
    "LeafLight": ("#6CC24A", None),
    "LeafDark": ("#2C7A3C", None),
    "Pine": ("#2F6E4E", None),
    "Trunk": ("#7A5230", None),
    "Snow": ("#F4F8FF", None),
    "Hydrant": ("#D8322A", None),
    "Jump": ("#6CF06C", "#1E6A1E"),
    "Shield": ("#FFE45A", "#6A5A00"),
    "Cake": ("#FF9EC8", None),
    "Cream": ("#FFF4E6", None),
    "Cherry": ("#D01838", None),
    "Gem": ("#5AE8FF", "#0E5A70"),
    "Booster": ("#FF8A1E", "#6A3000"),
    "Gravity": ("#A65AFF", "#3A1070"),
    "Car": ("#2F7DE1", None),
    "Glass": ("#BFE6FF", None),
    "Glove": ("#D8322A", None),
    "Spring": ("#C0C4CC", None),
    "Button": ("#FF4A4A", "#500000"),
    "Pole": ("#6B6F78", None),
    "Platform": ("#E8D9B0", None),
    "FlagCloth": ("#FF5A3A", None),
    "White": ("#FFFFFF", None),
}


def mat(name):
    return {"asset": "materials/props/" + name}


def renderer(primitive, material):
    return {"type": "MeshRenderer", "fields": {"primitive": primitive, "material": mat(material)}}


def part(name, primitive, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=None):
    t = {"position": list(pos), "scale": list(scale)}
    if rot:
        t["rotation"] = list(rot)
    o = {"name": name, "transform": t, "components": [renderer(primitive, material)]}
    if children:
        o["children"] = children
    return o


def box(size, centre=(0, 0, 0), trigger=True):
    return {"type": "BoxCollider", "fields": {"isTrigger": trigger, "size": list(size), "center": list(centre)}}


def sphere(radius, centre=(0, 0, 0), trigger=True):
    return {"type": "SphereCollider", "fields": {"isTrigger": trigger, "radius": radius, "center": list(centre)}}


# Rotations as the engine composes Euler angles (z first, then x, then y), for models that must
# stand upright under a component that turns its object at start.
def _axis(angle, x, y, z):
    h = math.radians(angle) / 2
    return (x * math.sin(h), y * math.sin(h), z * math.sin(h), math.cos(h))


def _mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def euler(x, y, z):
    return _mul(_mul(_axis(y, 0, 1, 0), _axis(x, 1, 0, 0)), _axis(z, 0, 0, 1))


def inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def rotate(q, v):
    r = _mul(_mul(q, (v[0], v[1], v[2], 0)), inverse(q))
    return [round(c, 5) for c in r[:3]]


def quat(q):
    return {"x": round(q[0], 6), "y": round(q[1], 6), "z": round(q[2], 6), "w": round(q[3], 6)}


def upright(name, start_euler, children, radius, height, extra=None):
    """A pickup turned to start_euler by its own component at start: its model and trigger are
    authored turned back, so that they stand upright in the world."""
    back = inverse(euler(*start_euler))
    model = {"name": "Model", "transform": {"rotation": quat(back)}, "children": children}
    comps = [sphere(radius, rotate(back, (0, height, 0)))] + (extra or [])
    return obj(name, components=comps, children=[model])


def obj(name, components=None, children=None, tag=None, layer=None, pos=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if pos:
        o["transform"] = {"position": list(pos)}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def spikes(count, spacing, height=0.55):
    out = [part("Base", "Cube", "DarkMetal", (0, 0.05, 0), (count * spacing, 0.1, 2.2))]
    x0 = -(count - 1) * spacing / 2
    for i in range(count):
        for z in (-0.6, 0.6):
            out.append(part("Spike%d" % i, "Cube", "Metal", (x0 + i * spacing, height / 2, z), (0.3, height, 0.3),
                            rot=(0, 45, 0), children=[
                                part("Tip", "Cube", "Red", (0, 0.45, 0), (0.6, 0.2, 0.6))]))
    return out


def fruit(name, source, height=0.8):
    with open(os.path.join(ASSETS, "Fruits", source + ".json")) as f:
        o = json.load(f)
    o["name"] = name
    for c in o.get("components", []):
        if c["type"] in ("SphereCollider", "BoxCollider"):
            c["fields"]["center"] = [0, height, 0]
    for child in o.get("children", []):
        t = child.setdefault("transform", {})
        p = t.get("position", [0, 0, 0])
        t["position"] = [p[0], p[1] + height, p[2]]
    return o


def saw(name, radius, standing, with_stand=True):
    rot = (90, 0, 0) if standing else (0, 0, 0)
    y = radius + 0.15 if standing else 0.6
    # The visible blade spins in a child about its own axle; the kill box on "Blade" stays still.
    spin = ({"type": "LevitationController", "fields": {"rotation": True, "y": 360, "rotationSpeed": 1}}
            if standing else {"type": "Rotate"})
    blade = {
        "name": "Blade",
        "transform": {"position": [0, y, 0], "rotation": list(rot)},
        "components": [box((radius * 2, 0.25, radius * 2))],
        "children": [{"name": "Spinner", "components": [spin], "children": [
            part("Disc", "Cylinder", "Metal", (0, 0, 0), (radius * 2, 0.05, radius * 2)),
            part("Hub", "Cylinder", "DarkMetal", (0, 0, 0), (0.3, 0.08, 0.3))]
            + [part("Tooth%d" % k, "Cube", "Metal", (0, 0, 0), (radius * 2.15, 0.04, 0.16), rot=(0, k * 30, 0))
               for k in range(6)]}],
    }
    children = [blade]
    if with_stand:
        children.insert(0, part("Stand", "Cube", "Red", (0, y / 2, 0), (0.25, y, 0.25)))
    return obj(name, tag="Metal", children=children)


def tire(name, count):
    parts = []
    for i in range(count):
        parts.append(part("Tire%d" % i, "Cylinder", "Rubber", (0, 0.2 + i * 0.4, 0), (1.1, 0.2, 1.1),
                          children=[part("Rim", "Cylinder", "DarkMetal", (0, 0, 0), (0.45, 1.05, 0.45))]))
    return obj(name, tag="Metal", components=[box((1.1, count * 0.4, 1.1), (0, count * 0.2, 0), trigger=False)],
               children=parts)


def cube_bomb(name, count, spark=True):
    parts = []
    for i in range(count):
        y = 0.4 + i * 0.8
        kids = [part("Band", "Cube", "Bomb", (0, 0, 0), (1.02, 0.2, 1.02))]
        if spark and i == count - 1:
            kids.append(part("Fuse", "Cylinder", "Fuse", (0, 0.55, 0), (0.08, 0.15, 0.08),
                             children=[part("Spark", "Sphere", "Spark", (0, 1.2, 0), (1.8, 1.2, 1.8))]))
        parts.append(part("Crate%d" % i, "Cube", "Red", (0, y, 0), (0.8, 0.8, 0.8), children=kids))
    return obj(name, tag="Brick", components=[box((0.8, count * 0.8, 0.8), (0, count * 0.4, 0))], children=parts)


def bomb(name, spiky):
    kids = [part("Fuse", "Cylinder", "Fuse", (0, 0.5, 0), (0.1, 0.15, 0.1)),
            part("Spark", "Sphere", "Spark", (0, 0.68, 0), (0.18, 0.18, 0.18))]
    if spiky:
        for k, r in enumerate([(0, 0, 0), (0, 0, 90), (90, 0, 0)]):
            kids.append(part("Spikes%d" % k, "Cube", "DarkMetal", (0, 0, 0), (1.2, 0.12, 0.12), rot=r))
    return obj(name, tag="Metal", components=[sphere(0.45, (0, 0.5, 0))],
               children=[part("Ball", "Sphere", "Bomb", (0, 0.5, 0), (0.9, 0.9, 0.9), children=kids)])


def tree(name, foliage, snow):
    kids = [part("Trunk", "Cylinder", "Trunk", (0, 0.6, 0), (0.3, 0.6, 0.3))]
    for k, (y, s) in enumerate(foliage):
        kids.append(part("Leaves%d" % k, "Sphere", snow[k % len(snow)], (0, y, 0), (s, s * 0.9, s)))
    return obj(name, children=kids)


def templates():
    t = {}
    t["a_Banana"] = fruit("a_Banana", "Banana")
    t["b_Orange"] = fruit("b_Orange", "Orange")
    t["c_Blueberry"] = fruit("c_Blueberry", "Blueberry")
    t["d_Watermelon"] = fruit("d_Watermelon", "Watermelon")
    # The spikes' own start scales the object by (1.5, 1.5, 2) and the "Spikes" part between 0.3
    # (sunk) and 1.5 (raised) in height: the model is authored at the inverse, raised.
    t["e_Spikes"] = obj("e_Spikes", tag="Metal", components=[
        box((1.3 / 1.5, 0.6 / 1.5, 2.2 / 2), (0, 0.3 / 1.5, 0)),
        {"type": "SpikesController", "fields": {"spikes": {"ref": "e_Spikes/Spikes"}}}], children=[
        {"name": "Spikes", "children": [{"name": "Model", "transform": {"scale": [1 / 1.5, 1 / 2.25, 1 / 2]},
                                         "children": spikes(3, 0.45)}]}])
    t["f_Mine"] = obj("f_Mine", tag="Metal", components=[sphere(0.5, (0, 0.2, 0))], children=[
        part("Shell", "Cylinder", "DarkMetal", (0, 0.1, 0), (0.9, 0.1, 0.9)),
        part("Dome", "Sphere", "Bomb", (0, 0.2, 0), (0.6, 0.3, 0.6)),
        part("Light", "Sphere", "Button", (0, 0.36, 0), (0.16, 0.16, 0.16))])
    t["g_coin"] = obj("g_coin", components=[sphere(0.45, (0, 0.8, 0))], children=[
        part("Disc", "Cylinder", "Gold", (0, 0.8, 0), (0.7, 0.06, 0.7), rot=(90, 0, 0),
             children=[part("Star", "Cube", "Spark", (0, 0, 0), (0.3, 1.3, 0.3), rot=(0, 45, 0))])])
    t["h_Fountain"] = obj("h_Fountain", components=[box((1.2, 1.2, 2), (0, 0.6, 0))], children=[
        part("Basin", "Cylinder", "Concrete", (0, 0.15, 0), (1.2, 0.15, 1.2)),
        part("Jet", "Cylinder", "Water", (0, 0.8, 0), (0.35, 0.6, 0.35))])
    t["i_POW_ExtraJump"] = obj("i_POW_ExtraJump", components=[sphere(0.5, (0, 1.0, 0))], children=[
        part("Orb", "Sphere", "Jump", (0, 1.0, 0), (0.7, 0.7, 0.7),
             children=[part("Arrow", "Cube", "White", (0, 0.1, -0.5), (0.2, 0.5, 0.05)),
                       part("Head", "Cube", "White", (0, 0.35, -0.5), (0.4, 0.4, 0.05), rot=(0, 0, 45))])])
    t["j_Hazard_Tire"] = tire("j_Hazard_Tire", 1)
    t["k_Hazard_FlyBomb"] = bomb("k_Hazard_FlyBomb", False)
    t["l_Hazard_RetainingWall"] = obj(
        "l_Hazard_RetainingWall", tag="Concrete", components=[box((1.0, 2.0, 3.0), (0, 1.0, 0), trigger=False)],
        children=[part("Wall", "Cube", "Concrete", (0, 1.0, 0), (1.0, 2.0, 3.0),
                       children=[part("Stripe", "Cube", "Red", (0, 0.35, 0), (1.02, 0.1, 1.02))])])
    t["m_Hazard_FlyBombstatic"] = bomb("m_Hazard_FlyBombstatic", True)
    t["n_Horizontal_Saw"] = saw("n_Horizontal_Saw", 0.6, False)
    t["o_Horizontal_Saw2"] = saw("o_Horizontal_Saw2", 0.8, False)
    t["p_Hazard_CubeBomb"] = cube_bomb("p_Hazard_CubeBomb", 1)
    t["Q_hazard_Doubletire"] = tire("Q_hazard_Doubletire", 2)
    t["R_Static_Saw"] = saw("R_Static_Saw", 0.7, True)
    t["S_Hazard_CubeBomb_nospark"] = cube_bomb("S_Hazard_CubeBomb_nospark", 1, spark=False)
    t["T_POW_Comelon"] = obj("T_POW_Comelon", components=[sphere(0.5, (0, 0.9, 0))], children=[
        part("Cake", "Cylinder", "Cake", (0, 0.8, 0), (0.8, 0.2, 0.8),
             children=[part("Cream", "Cylinder", "Cream", (0, 1.1, 0), (1.02, 0.3, 1.02)),
                       part("Cherry", "Sphere", "Cherry", (0, 2.0, 0), (0.3, 1.5, 0.3))])])
    t["U_POW_Invulnerability"] = obj("U_POW_Invulnerability", components=[sphere(0.5, (0, 1.0, 0))], children=[
        part("Orb", "Sphere", "Shield", (0, 1.0, 0), (0.75, 0.75, 0.75),
             children=[part("Ring", "Cylinder", "Gold", (0, 0, 0), (1.25, 0.04, 1.25), rot=(90, 0, 0))])])
    t["v_Hazard_Doubletire"] = tire("v_Hazard_Doubletire", 2)
    t["W_Hazard_Tripleletire"] = tire("W_Hazard_Tripleletire", 3)
    t["X_Hazard_VerticalSaw"] = saw("X_Hazard_VerticalSaw", 0.9, True)
    t["Y_props_Hydrant"] = obj("Y_props_Hydrant", children=[
        part("Body", "Cylinder", "Hydrant", (0, 0.4, 0), (0.35, 0.4, 0.35)),
        part("Cap", "Sphere", "Hydrant", (0, 0.8, 0), (0.38, 0.25, 0.38)),
        part("Nozzles", "Cylinder", "Hydrant", (0, 0.55, 0), (0.12, 0.3, 0.12), rot=(0, 0, 90))])
    # The pit hazards fill a two-cell gap of the ground: origin on its first cell, at the top.
    t["Z_Hazard_Acidpit"] = obj("Z_Hazard_Acidpit", tag="Metal", components=[box((2.6, 1.0, 6.0), (0.7, -2.0, 0))],
                                children=[part("Acid", "Cube", "Acid", (0.7, -2.2, 0), (2.6, 0.4, 6.0)),
                                          part("Bubble0", "Sphere", "Acid", (0.2, -1.95, 0.5), (0.4, 0.3, 0.4)),
                                          part("Bubble1", "Sphere", "Acid", (1.2, -1.95, -0.8), (0.3, 0.25, 0.3))])
    t["ZA_Hazard_Sewer"] = obj("ZA_Hazard_Sewer", components=[box((1.2, 0.4, 1.2), (0, 0.2, 0))], children=[
        part("Lid", "Cylinder", "DarkMetal", (0, 0.03, 0), (1.1, 0.03, 1.1)),
        part("Fumes", "Sphere", "Acid", (0, 0.5, 0), (0.7, 0.5, 0.7))])
    t["ZB_props_TreeA"] = tree("ZB_props_TreeA", [(1.5, 1.3), (2.3, 0.9)], ["Leaf", "LeafLight"])
    t["ZC_props_TreeB"] = tree("ZC_props_TreeB", [(1.4, 1.0), (2.0, 0.8), (2.5, 0.5)], ["Pine", "Snow", "Pine"])
    t["ZD_props_TreeD"] = tree("ZD_props_TreeD", [(1.7, 1.6)], ["LeafDark"])
    t["ZE_props_TreeC"] = tree("ZE_props_TreeC", [(1.3, 1.1), (1.9, 1.0), (2.4, 0.7)], ["LeafLight", "Leaf", "LeafDark"])
    t["ZF_Horizontal_Saw_3"] = saw("ZF_Horizontal_Saw_3", 1.0, False)
    t["ZG_hazard_DoubleCubeBomb"] = cube_bomb("ZG_hazard_DoubleCubeBomb", 2)
    t["ZH_Hazard_Bullet"] = obj("ZH_Hazard_Bullet", tag="Metal", components=[box((1.0, 0.5, 0.5), (0, 0.5, 0))],
                                children=[part("Shell", "Capsule", "DarkMetal", (0, 0.5, 0), (0.45, 0.5, 0.45),
                                               rot=(0, 0, 90)),
                                          part("Tip", "Sphere", "Red", (-0.45, 0.5, 0), (0.35, 0.35, 0.35))])
    t["ZL_Hazard_Spikes"] = obj("ZL_Hazard_Spikes", tag="Metal", components=[box((2.6, 1.0, 6.0), (0.7, -2.0, 0))],
                                children=[{"name": "Pit", "transform": {"position": [0.7, -2.5, 0]},
                                           "children": spikes(5, 0.5, 0.8)}])
    t["ZN_Hazard_Booster"] = obj("ZN_Hazard_Booster", components=[box((1.4, 1.0, 2.0), (0, 0.5, 0))], children=[
        part("Pad", "Cube", "DarkMetal", (0, 0.04, 0), (1.4, 0.08, 2.0)),
        part("Arrow0", "Cube", "Booster", (-0.2, 0.1, 0), (0.5, 0.06, 0.5), rot=(0, 45, 0)),
        part("Arrow1", "Cube", "Booster", (0.35, 0.1, 0), (0.5, 0.06, 0.5), rot=(0, 45, 0))])
    t["ZO_Hazard_Car"] = obj("ZO_Hazard_Car", tag="RedMetal",
                             components=[box((2.4, 1.1, 1.3), (0, 0.75, 0), trigger=False)], children=[
        part("Body", "Cube", "Car", (0, 0.6, 0), (2.4, 0.6, 1.3)),
        part("Cabin", "Cube", "Glass", (-0.1, 1.1, 0), (1.2, 0.45, 1.1))]
        + [part("Wheel%d" % k, "Cylinder", "Rubber", (x, 0.3, z), (0.55, 0.12, 0.55), rot=(90, 0, 0))
           for k, (x, z) in enumerate([(-0.8, -0.6), (0.8, -0.6), (-0.8, 0.6), (0.8, 0.6)])])
    # On the "Switch" layer: an invulnerable herd smashes what it touches, but must not smash the
    # gate that turns gravity back.
    t["ZP_Hazard_Gravity"] = obj("ZP_Hazard_Gravity", layer="Switch", components=[box((1.0, 4.0, 6.0), (0, 2.0, 0))], children=[
        part("PostNear", "Cylinder", "Gravity", (0, 1.5, -2.2), (0.25, 1.5, 0.25)),
        part("PostFar", "Cylinder", "Gravity", (0, 1.5, 2.2), (0.25, 1.5, 0.25)),
        part("Bar", "Cube", "Gravity", (0, 3.0, 0), (0.25, 0.25, 4.6))])
    # Held still until the herd reaches it, then it drives on with the herd (slower than the world
    # scrolls past), so the herd rides it a little longer.
    t["ZQ_Platform_Car"] = obj("ZQ_Platform_Car", components=[
        box((4.2, 3.0, 3.0), (0, 1.2, 0)),
        {"type": "MovingObject", "fields": {"Speed": 2, "Direction": [1, 0, 0],
                                            "DirectionCanBeChangedBySpawner": False}},
        {"type": "PlatformActivator"}], children=[
        obj("Deck", layer="Ground", pos=(0, -0.25, 0), components=[box((4.2, 0.5, 3.0), trigger=False)],
            children=[part("Top", "Cube", "Platform", (0, 0, 0), (4.2, 0.5, 3.0))]),
        part("WheelL", "Cylinder", "Rubber", (-1.4, -0.6, -1.2), (0.6, 0.12, 0.6), rot=(90, 0, 0)),
        part("WheelR", "Cylinder", "Rubber", (1.4, -0.6, -1.2), (0.6, 0.12, 0.6), rot=(90, 0, 0))])
    # The glove rests at the post and punches 1.5 across towards the track every 2.5 s; the arm
    # behind it is scaled by 100 (200 to 1200 in z) by the punch's own start, so its model is
    # authored at the inverse: a unit cylinder along z from the post, 1.5 long at full stretch.
    arm_len = 1.5
    t["ZR_Hazzard_Punch"] = obj("ZR_Hazzard_Punch", components=[
        {"type": "PunchController", "fields": {"punch": {"ref": "ZR_Hazzard_Punch/Arm/Punch"},
                                               "strech": {"ref": "ZR_Hazzard_Punch/Arm/strech"},
                                               "endPosition": arm_len}}], children=[
        part("Post", "Cube", "DarkMetal", (0, 0.8, -3.3), (0.4, 1.6, 0.4)),
        obj("Arm", pos=(0, 0.8, -3.0), children=[
            obj("strech", children=[part("Spring", "Cylinder", "Spring", (0, 0, 0.5 * arm_len / 1200),
                                         (0.002, 0.5 * arm_len / 1200, 0.002), rot=(90, 0, 0))]),
            obj("Punch", components=[box((1.0, 1.0, 1.0))],
                children=[part("Glove", "Sphere", "Glove", (0, 0, 0), (0.8, 0.7, 0.8))])])])
    # The leader presses the button; the barrier beside the track swings up out of the way (it
    # never blocks the track, pressed or not). Markers give the off and on poses.
    sw = "ZS_ButtonSwich"
    t[sw] = obj(sw, layer="Switch", components=[
        box((1.2, 2.0, 6.0), (0, 1.0, 0)),
        {"type": "Switch", "fields": {
            "switch3dModel": {"ref": sw + "/Button"}, "switchPositionOff": {"ref": sw + "/ButtonOff"},
            "switchPositionOn": {"ref": sw + "/ButtonOn"},
            "actuators3dModel": [{"ref": sw + "/Barrier"}], "actuatorsPositionOff": [{"ref": sw + "/BarrierOff"}],
            "actuatorsPositionOn": [{"ref": sw + "/BarrierOn"}], "timeForActuatorsGoOffOn": [0.6],
            "delayForActuatorsGoOffOn": [0], "timeForActuatorsGoOnOff": [0.6], "delayForActuatorsGoOnOff": [0]}}],
        children=[
        part("Base", "Cylinder", "DarkMetal", (0, 0.08, 0), (1.1, 0.08, 1.1)),
        obj("Button", pos=(0, 0.2, 0), children=[part("Cap", "Cylinder", "Button", (0, 0, 0), (0.7, 0.08, 0.7))]),
        obj("ButtonOff", pos=(0, 0.2, 0)),
        obj("ButtonOn", pos=(0, 0.1, 0)),
        part("BarrierPost", "Cube", "Pole", (1.2, 0.6, 3.2), (0.3, 1.2, 0.3)),
        obj("Barrier", pos=(1.2, 1.2, 3.2), children=[
            part("Arm", "Cube", "Button", (-1.5, 0, 0), (3.0, 0.15, 0.15))]),
        obj("BarrierOff", pos=(1.2, 1.2, 3.2)),
        {"name": "BarrierOn", "transform": {"position": [1.2, 1.2, 3.2], "rotation": [0, 0, -80]}}])
    t["ZT_Key"] = obj("ZT_Key", components=[sphere(0.45, (0, 1.0, 0))], children=[
        part("Ring", "Cylinder", "Gold", (-0.25, 1.0, 0), (0.4, 0.05, 0.4), rot=(90, 0, 0)),
        part("Shaft", "Cube", "Gold", (0.15, 1.0, 0), (0.6, 0.1, 0.1)),
        part("Bit", "Cube", "Gold", (0.35, 0.9, 0), (0.1, 0.2, 0.1))])

    # Two decks circle the centre at 20 degrees per second (the wheel turns about the world z
    # axis); each deck turns back as fast about its own, so it stays level.
    def rotating(name, hazards):
        kids = [part("Centre", "Cylinder", "Pole", (0, 0, 0.8), (0.4, 0.1, 0.4), rot=(90, 0, 0))]
        level = {"type": "LevitationController", "fields": {"rotation": True, "z": -20, "rotationSpeed": 1,
                                                            "worldRotation": True}}
        for k, x in enumerate((-2.5, 2.5)):
            deck_kids = [part("Top", "Cube", "Platform", (0, 0, 0), (2.8, 0.4, 3.0))]
            if k < hazards:
                deck_kids.append(part("Spikes", "Cube", "Red", (0, 0.45, 1.2), (0.4, 0.5, 0.4), rot=(0, 45, 0)))
            deck = obj("Platform%d" % k, layer="Ground", pos=(x, 0, 0),
                       components=[box((2.8, 0.4, 3.0), trigger=False), level], children=deck_kids)
            kids.append(deck)
        return obj(name, components=[{"type": "PlatformsAround", "fields": {"center": {"ref": name + "/Centre"}}}],
                   children=kids)

    t["ZU_Platform_Rotating"] = rotating("ZU_Platform_Rotating", 0)
    t["ZV_Platforms_Rotating_1Hazard"] = rotating("ZV_Platforms_Rotating_1Hazard", 1)
    t["ZW_Platforms_Rotating_2Hazards"] = rotating("ZW_Platforms_Rotating_2Hazards", 2)
    # The flag moves itself at the run speed: it stands free in the level in place of a gem.
    t[FLAG] = upright(FLAG, (0, -90, 90), [
        part("Pole", "Cylinder", "Pole", (0, 0.8, 0), (0.08, 0.8, 0.08)),
        part("Cloth", "Cube", "FlagCloth", (0.35, 1.35, 0), (0.6, 0.4, 0.04))], 0.6, 0.8, [
        {"type": "MovingObject", "fields": {"Speed": 10}},
        {"type": "PoolableObject"},
        {"type": "OutOfBoundsRecycle"},
        {"type": "FlagItem", "fields": {"speed": {"ref": FLAG}}}])
    # The gem's own start scales it by 30: the template is authored at 1/30.
    g = 1.0 / 30
    t["ZM_Gem"] = obj("ZM_Gem", components=[box((0.8 * g, 0.8 * g, 0.8 * g), (0, 1.0 * g, 0))], children=[
        part("Crystal", "Cube", "Gem", (0, 1.0 * g, 0), (0.5 * g, 0.5 * g, 0.5 * g), rot=(45, 0, 45))])
    return t


def gates():
    """The gates outside "Prefabs/": the slide gate, whose plate sinks under the herd and whose
    gate, beside the track, rises 10 units a moment later."""
    return {"SlideGate": obj("SlideGate", components=[
        box((1.6, 1.0, 3.0), (0, 0.5, 0)),
        {"type": "SlideGate", "fields": {"switchGate": {"ref": "SlideGate/Gate"}, "timeMove": 0.5}}], children=[
        part("Plate", "Cube", "Button", (0, 0.05, 0), (1.4, 0.1, 2.6)),
        obj("Gate", pos=(3.0, 0, 3.4), children=[part("Door", "Cube", "Concrete", (0, 1.0, 0), (0.4, 2.0, 1.6))])])}


def pickups():
    """The pickups outside "Prefabs/"."""
    p = {}
    ball = upright("ColorBall", (0, -40, 90), [
        part("Sphere", "Sphere", "Gravity", (0, 1.0, 0), (0.7, 0.7, 0.7),
             children=[part("Band", "Cylinder", "White", (0, 0, 0), (1.04, 0.08, 1.04))])], 0.5, 1.0, [
        {"type": "MovingObject", "fields": {"Speed": 10}},
        {"type": "PoolableObject"},
        {"type": "OutOfBoundsRecycle"},
        {"type": "ColorBallScript", "fields": {"sphere": {"ref": "ColorBall/Model/Sphere"},
                                               "speed": {"ref": "ColorBall"}}}])
    p["ColorBall"] = ball
    p["PUP_Reshape"] = obj("PUP_Reshape", components=[sphere(0.5, (0, 1.0, 0)), {"type": "Pow_03"}], children=[
        part("Orb", "Sphere", "Booster", (0, 1.0, 0), (0.7, 0.7, 0.7),
             children=[part("RingA", "Cylinder", "White", (0, 0, 0), (1.2, 0.04, 1.2), rot=(0, 0, 90)),
                       part("RingB", "Cylinder", "White", (0, 0, 0), (1.2, 0.04, 1.2), rot=(90, 0, 0))])])
    p["Coin"] = obj("Coin", components=[sphere(0.45, (0, 0.8, 0)), {"type": "Coin", "fields": {"PointsToAdd": 10}}],
                    children=[part("Disc", "Cylinder", "Gold", (0, 0.8, 0), (0.6, 0.06, 0.6), rot=(90, 0, 0))])
    p["SpeedBonus"] = obj("SpeedBonus", components=[
        sphere(0.5, (0, 1.0, 0)), {"type": "SpeedBonus", "fields": {"SpeedFactor": 2, "EffectDuration": 5}}],
        children=[part("Orb", "Sphere", "Booster", (0, 1.0, 0), (0.6, 0.6, 0.6),
                       children=[part("Arrow", "Cube", "White", (0.1, 0, -0.5), (0.5, 0.2, 0.05),
                                      rot=(0, 0, 0))])])
    return p


# Behaviour components by template: (child path or "" for the root, component).
BEHAVIOURS = {
    "g_coin": [("", {"type": "CollectItem", "fields": {"itemType": 0}})],
    "i_POW_ExtraJump": [("", {"type": "Pow_01", "fields": {"extraJumps": 2, "durationSeconds": 4}})],
    "T_POW_Comelon": [("", {"type": "CakePow", "fields": {"amountCharacters": 3, "delay": 1}})],
    "U_POW_Invulnerability": [("", {"type": "Pow_02", "fields": {"durationSeconds": 4}})],
    "ZM_Gem": [("", "GemScript")],
    "e_Spikes": [("", "KillPlayer")],
    "f_Mine": [("", "Trigger_Oneshot")],
    "h_Fountain": [("", {"type": "Hazzard_fountain", "fields": {"force": 20}})],
    "j_Hazard_Tire": [("", "SimpleHazzardBlock")],
    "k_Hazard_FlyBomb": [("", "KillPlayer")],
    "l_Hazard_RetainingWall": [("", "SimpleHazzardBlock")],
    "m_Hazard_FlyBombstatic": [("", "KillPlayer")],
    "n_Horizontal_Saw": [("Blade", "KillPlayer")],
    "o_Horizontal_Saw2": [("Blade", "KillPlayer")],
    "p_Hazard_CubeBomb": [("", "KillPlayer")],
    "Q_hazard_Doubletire": [("", "SimpleHazzardBlock")],
    "R_Static_Saw": [("Blade", "KillPlayer")],
    "S_Hazard_CubeBomb_nospark": [("", "KillPlayer")],
    "v_Hazard_Doubletire": [("", "SimpleHazzardBlock")],
    "W_Hazard_Tripleletire": [("", "SimpleHazzardBlock")],
    "X_Hazard_VerticalSaw": [("Blade", "KillPlayer")],
    "Z_Hazard_Acidpit": [("", "KillPlayer")],
    "ZA_Hazard_Sewer": [("", "KillsPlayerOnTouch")],
    "ZF_Horizontal_Saw_3": [("Blade", "KillPlayer")],
    "ZG_hazard_DoubleCubeBomb": [("", "KillPlayer")],
    # Its height is drawn from [min, max): 0 keeps it where its helper puts it.
    "ZH_Hazard_Bullet": [("", "KillPlayer"), ("", {"type": "BulletController",
                                                    "fields": {"minHeight": 0, "maxHeight": 0}})],
    "ZL_Hazard_Spikes": [("", "KillPlayer")],
    "ZN_Hazard_Booster": [("", {"type": "BoosterHazard", "fields": {"maxSpeed": 20}})],
    "ZO_Hazard_Car": [("", "CarHazard")],
    "ZP_Hazard_Gravity": [("", "GravityTest")],
    "ZR_Hazzard_Punch": [("Arm/Punch", "KillPlayer")],
    "ZT_Key": [("", "KeyScript")],
}


def add_behaviours(t):
    for name, items in BEHAVIOURS.items():
        for path, comp in items:
            target = t[name]
            for step in [p for p in path.split("/") if p]:
                target = next(c for c in target["children"] if c["name"] == step)
            target.setdefault("components", []).append(comp if isinstance(comp, dict) else {"type": comp})


def main():
    os.makedirs(PREFABS, exist_ok=True)
    os.makedirs(MATERIALS, exist_ok=True)
    for name, (colour, emission) in PALETTE.items():
        props = {"_Color": colour}
        if emission:
            props["_EmissionColor"] = emission
        with open(os.path.join(MATERIALS, name + ".mat.json"), "w") as f:
            json.dump({"shader": "Lit", "properties": props}, f)
            f.write("\n")
    t = templates()
    add_behaviours(t)
    assert sorted(t) == sorted(MANIFEST), set(MANIFEST) ^ set(t)
    for name, o in t.items():
        with open(os.path.join(PREFABS, name + ".json"), "w") as f:
            json.dump(o, f, indent=1)
            f.write("\n")
    with open(os.path.join(PREFABS, "manifest.json"), "w") as f:
        json.dump(MANIFEST, f, indent=1)
        f.write("\n")
    for folder, extra in ((PICKUPS, pickups()), (GATES, gates())):
        os.makedirs(folder, exist_ok=True)
        for name, o in extra.items():
            with open(os.path.join(folder, name + ".json"), "w") as f:
                json.dump(o, f, indent=1)
                f.write("\n")
        with open(os.path.join(folder, "manifest.json"), "w") as f:
            json.dump(list(extra), f, indent=1)
            f.write("\n")
    # The loose fruits a colour change drops fall away by themselves.
    for name in ("Loose_Watermelon", "Loose_Blueberry", "Loose_Strawberry"):
        path = os.path.join(ASSETS, "Fruits", name + ".json")
        with open(path) as f:
            o = json.load(f)
        comps = o.setdefault("components", [])
        if not any(c["type"] == "LooseFruit" for c in comps):
            comps.append({"type": "LooseFruit"})
        with open(path, "w") as f:
            json.dump(o, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
