#!/usr/bin/env python3
"""Writes the herd's 66 animal models from the species table below.

For every animal name it writes
  assets/CharacterPrefabs/Character_<Name>.json   the template: Body, Head and leg objects
  assets/materials/animals/<Name>.mat.json         its body colour (glow and blink ready)
and for every species (colour variants share one)
  assets/models/animals/<Species>_<Part>.model.json

Conventions, so that the member template, the animator and the eye blink can rely on them:
- The model faces -z (the member's look pivot turns it to face the run) and its left is +x.
- Its origin is the member's pivot: the feet stand at y = -h, where h is the pivot height the
  herd member gives the animal by its name (PIVOT_HEIGHTS), or DEFAULT_PIVOT for names the
  table does not know. The member then shows every animal standing on its collider's floor.
- Body, Head and the legs (LegFL, LegFR, LegBL, LegBR; two-legged animals use the front pair)
  are direct children of the root, so the "Animal" animator controller can move them. Each leg
  object sits at the hip and its mesh hangs below it. Body is the first renderer: it is the one
  that glows.
- Mesh parts without a colour take the renderer's material: the animal's body colour. Colour
  variants (GreenDuck, WTiger, BlueFrog, ...) share the species' meshes and differ only there.
- The Head mesh has white eyes with dark pupils and an eyelid over each; its blend shape
  "Blink" closes the lids (weight 0 open, 100 shut).

Run it from anywhere: python3 scripts/gen_animals.py. It only uses the standard library, and it
rewrites the files it owns (it never deletes others).
"""

import json
import math
import os
import sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

# The herd member raises its "pivot" child to these heights by the text the model's object name
# contains, in this order, a later match replacing an earlier one.
PIVOT_HEIGHTS = [
    ("Bear", 0.09), ("Bee", 0.28), ("Canary", 0.13), ("Blue", 0.03), ("Buffalo", 0.12), ("Bull", 0.09),
    ("Cheetah", 0.07), ("Cow", 0.14), ("Crocodile", 0.09), ("CubeZilla", 0.24), ("Duck", 0.15),
    ("Fish", 0.09), ("Flemish", 0.12), ("Fox", 0.13), ("Frog", 0.06), ("Gorilla", 0.33), ("Hen", 0.1),
    ("Hippo", 0.11), ("Horse", 0.15), ("KillerWhale", 0.17), ("Lion", 0.09), ("Lioness", 0.04),
    ("Deer", 0.18), ("MaleDeer", 0.3), ("Monkey", 0.11), ("Mouse", 0.18), ("Octopus", 0.15), ("Owl", 0.09),
    ("Penguin", 0.04), ("Pig", 0.03), ("Pug", 0.05), ("Raccoon", 0.11), ("Rhino", 0.18), ("Cat", 0.07),
    ("Cock", 0.22), ("Skunk", 0.1), ("Shark", 0.17), ("Toucan", 0.09), ("Zebra", 0.2), ("Platypus", 0.21),
    ("Rabbit", 0.1), ("Ram", 0.12), ("Sheep", 0.15), ("Tiger", 0.1), ("Beaver", 0.02),
]
# The pivot height of the member template ("PlayerZooCharacter/pivot"), kept by other animals.
DEFAULT_PIVOT = 0.1


def pivot_height(name):
    model_name = "Character_" + name + "(Clone)"
    height = DEFAULT_PIVOT
    for text, y in PIVOT_HEIGHTS:
        if text in model_name:
            height = y
    return height


# --- colours ---------------------------------------------------------------------------------

WHITE = "#FFFFFF"
PUPIL = "#1E1E26"
DARK = "#2A2A30"
BLACK = "#1C1C22"
HOOF = "#3B2E28"
PINK = "#F29BB0"
NOSE = "#3A2E2E"
HORN = "#EDE3C8"
BEAK = "#F5A623"
TEETH = "#FFFDF5"

# --- parts -----------------------------------------------------------------------------------


def r3(v):
    return [round(float(x), 4) for x in v]


def part(name, primitive, pos, scale, color=None, rot=None):
    p = {"name": name, "primitive": primitive, "position": r3(pos)}
    if rot is not None and any(abs(a) > 1e-9 for a in rot):
        p["rotation"] = r3(rot)
    p["scale"] = r3(scale)
    if color is not None:
        p["color"] = color
    return p


def S(name, pos, size, color=None, rot=None):
    """A sphere (ellipsoid) of the given full size."""
    return part(name, "Sphere", pos, size, color, rot)


def B(name, pos, size, color=None, rot=None):
    """A box of the given full size."""
    return part(name, "Cube", pos, size, color, rot)


def C(name, pos, dia, length, color=None, rot=None):
    """A cylinder of the given diameter (or (dx, dz)) and length along its own y."""
    dx, dz = (dia, dia) if not isinstance(dia, (list, tuple)) else dia
    return part(name, "Cylinder", pos, (dx, length / 2.0, dz), color, rot)


def K(name, pos, dia, length, color=None, rot=None):
    """A capsule of the given diameter (or (dx, dz)) and overall length along its own y."""
    dx, dz = (dia, dia) if not isinstance(dia, (list, tuple)) else dia
    return part(name, "Capsule", pos, (dx, max(length, max(dx, dz)) / 2.0, dz), color, rot)


def limb(name, base, direction, length, dia, color=None, primitive="Capsule"):
    """A capsule (or cylinder) from a base point along a direction: tails, necks, horns."""
    n = math.sqrt(sum(x * x for x in direction))
    d = [x / n for x in direction]
    phi = -math.degrees(math.asin(max(-1.0, min(1.0, d[0]))))
    theta = math.degrees(math.atan2(d[2], d[1]))
    center = [base[i] + d[i] * length / 2.0 for i in range(3)]
    make = K if primitive == "Capsule" else C
    return make(name, center, dia, length, color, rot=(theta, 0, phi))


def tip_of(base, direction, length):
    n = math.sqrt(sum(x * x for x in direction))
    return [base[i] + direction[i] / n * length for i in range(3)]


def mirror(parts):
    """Each part ending in L gets a twin ending in R on the other side (x and the y/z turns flip)."""
    out = []
    for p in parts:
        out.append(p)
        if p["name"].endswith("L"):
            q = json.loads(json.dumps(p))
            q["name"] = p["name"][:-1] + "R"
            q["position"][0] = -q["position"][0]
            if "rotation" in q:
                q["rotation"] = [q["rotation"][0], -q["rotation"][1], -q["rotation"][2]]
            out.append(q)
    return out


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def on_surface(center, size, direction, inset=0.0):
    """The point of an ellipsoid's surface in a direction, moved inwards by inset."""
    a = [size[0] / 2.0, size[1] / 2.0, size[2] / 2.0]
    n = math.sqrt(sum(d * d for d in direction))
    d = [x / n for x in direction]
    t = 1.0 / math.sqrt(sum((d[i] / a[i]) ** 2 for i in range(3)))
    return [center[i] + d[i] * (t - inset) for i in range(3)]


def bands(prefix, size, zs, color, thickness=0.045, center=(0, 0, 0), grow=0.012):
    """Stripes around an ellipsoid body: thin slices of it, a little larger, at the given z."""
    out = []
    for i, z in enumerate(zs):
        k = math.sqrt(max(0.0, 1 - (z / (size[2] / 2.0)) ** 2))
        out.append(S("%s%d" % (prefix, i), (center[0], center[1], center[2] + z),
                     (size[0] * k + grow, size[1] * k + grow, thickness), color))
    return out


def spots(prefix, size, directions, spot, color, center=(0, 0, 0)):
    """Flat patches on an ellipsoid's surface."""
    out = []
    for i, d in enumerate(directions):
        out.append(S("%s%d" % (prefix, i), on_surface(center, size, d, inset=min(spot) * 0.3), spot, color))
    return out


def eyes(center, size, direction, r, lid=None, pupil_dir=None):
    """White eyes with dark pupils on an ellipsoid head, mirrored, and their lids.
    Returns (parts, blink targets)."""
    eye = on_surface(center, size, direction, inset=r * 0.35)
    pd = pupil_dir or (direction[0] * 0.45, direction[1] * 0.2, direction[2])
    n = math.sqrt(sum(x * x for x in pd))
    pd = [x / n for x in pd]
    pupil = [eye[i] + pd[i] * r * 0.62 for i in range(3)]
    parts = mirror([
        S("EyeL", eye, (2 * r, 2 * r, 2 * r), WHITE),
        S("PupilL", pupil, (r, r, r), PUPIL),
        S("LidL", add(eye, (0, r * 0.9, 0)), (1.25 * r, 0.3 * r, 1.25 * r), lid),
    ])
    blink = {}
    for side, sx in (("L", 1), ("R", -1)):
        blink["Lid" + side] = {"position": r3((eye[0] * sx, eye[1], eye[2])), "scale": r3((2.4 * r, 2.4 * r, 2.4 * r))}
    return parts, blink


def leg(length, dia, color=None, foot=None, foot_h=0.06, foot_size=None, name="Leg"):
    """A leg hanging from its hip (the origin) down to the ground at -length."""
    parts = [C(name, (0, -length / 2.0, 0), dia, length, color)]
    if foot is not None:
        fs = foot_size or (dia * 1.12, foot_h, dia * 1.12)
        if isinstance(fs, (list, tuple)) and len(fs) == 3 and fs[0] != fs[2]:
            parts.append(S("Foot", (0, -length + fs[1] / 2.0, -fs[2] * 0.25), fs, foot))
        else:
            parts.append(C("Foot", (0, -length + foot_h / 2.0, 0), fs[0], foot_h, foot))
    return parts


def bird_leg(length, color=BEAK):
    """A thin bird leg with a three-toed foot."""
    return [
        C("Leg", (0, -length / 2.0, 0), 0.05, length, color),
        B("ToeM", (0, -length + 0.015, -0.06), (0.035, 0.03, 0.13), color),
        B("ToeL", (0.04, -length + 0.015, -0.045), (0.03, 0.03, 0.11), color, rot=(0, -30, 0)),
        B("ToeR", (-0.04, -length + 0.015, -0.045), (0.03, 0.03, 0.11), color, rot=(0, 30, 0)),
    ]


def quad_legs(x, zf, zb, hip, mesh_front="Leg", mesh_back=None):
    mb = mesh_back or mesh_front
    return [
        ("LegFL", (x, hip, zf), mesh_front), ("LegFR", (-x, hip, zf), mesh_front),
        ("LegBL", (x, hip, zb), mb), ("LegBR", (-x, hip, zb), mb),
    ]


def biped_legs(x, z, hip, mesh="Leg"):
    return [("LegFL", (x, hip, z), mesh), ("LegFR", (-x, hip, z), mesh)]


def species(body_pos, body, head_pos, head, blink, legs, leg_meshes):
    return {"body_pos": body_pos, "body": body, "head_pos": head_pos, "head": head, "blink": blink,
            "legs": legs, "leg_meshes": leg_meshes}


# --- the species -------------------------------------------------------------------------------
# Coordinates: y from the ground up (the generator moves everything down by the pivot height),
# head towards -z. Body and head parts are relative to the Body and Head objects.


def generic_quad(bl=0.78, bh=0.42, bw=0.46, hip=0.34, leg_d=0.14, hs=(0.4, 0.38, 0.42), head_off=(0, 0.06, -0.12),
                 leg_color=None, hoof=None, eye_r=0.055, eye_dir=(0.5, 0.45, -1), lid=None, head_color=None):
    """A four-legged body and head that most mammals start from."""
    body = [S("Body", (0, 0, 0), (bw, bh, bl))]
    head = [S("Head", head_off, hs, head_color)]
    eye_parts, blink = eyes(head_off, hs, eye_dir, eye_r, lid=lid if lid is not None else head_color)
    head += eye_parts
    legs = quad_legs(bw * 0.3, -bl * 0.3, bl * 0.3, hip)
    meshes = {"Leg": leg(hip, leg_d, leg_color, foot=hoof)}
    return body, head, blink, legs, meshes


def pig():
    body, head, blink, legs, meshes = generic_quad(bl=0.72, bh=0.46, bw=0.5, hip=0.28, leg_d=0.13,
                                                   hs=(0.42, 0.4, 0.4))
    head += [
        C("Snout", (0, 0.02, -0.33), (0.2, 0.16), 0.1, PINK, rot=(90, 0, 0)),
        S("NostrilL", (0.04, 0.02, -0.385), (0.04, 0.05, 0.02), NOSE),
    ]
    head += mirror([S("EarL", (0.15, 0.27, -0.1), (0.14, 0.06, 0.16), PINK, rot=(20, 0, -35))])
    head = mirror_named(head, "NostrilL")
    body += [
        K("Tail1", (0, 0.12, 0.37), 0.05, 0.12, PINK, rot=(-40, 0, 0)),
        S("Tail2", (0, 0.18, 0.42), (0.08, 0.08, 0.05), PINK),
    ]
    return species((0, 0.45, 0), body, (0, 0.58, -0.34), head, blink, legs, meshes)


def mirror_named(parts, name):
    """mirror() for one named part that was added to a list already mirrored."""
    out = []
    for p in parts:
        out.append(p)
        if p["name"] == name:
            q = json.loads(json.dumps(p))
            q["name"] = name[:-1] + "R"
            q["position"][0] = -q["position"][0]
            if "rotation" in q:
                q["rotation"] = [q["rotation"][0], -q["rotation"][1], -q["rotation"][2]]
            out.append(q)
    return out


def wool(body_size, color, count=9):
    """Puffs of wool around a body."""
    bw, bh, bl = body_size
    puffs = []
    i = 0
    for z in (-bl * 0.3, 0, bl * 0.3):
        for x, y in ((bw * 0.32, bh * 0.15), (-bw * 0.32, bh * 0.15), (0, bh * 0.38)):
            puffs.append(S("Wool%d" % i, (x, y, z), (bw * 0.55, bh * 0.55, bl * 0.42), color))
            i += 1
    return puffs[:count]


def sheep_like(face, horns):
    body = [S("Body", (0, 0, 0), (0.52, 0.44, 0.74))] + wool((0.52, 0.44, 0.74), None)
    hs = (0.3, 0.34, 0.38)
    off = (0, 0.04, -0.12)
    head = [S("Head", off, hs, face), S("Muzzle", (0, -0.06, -0.27), (0.2, 0.16, 0.16), face)]
    eye_parts, blink = eyes(off, hs, (0.6, 0.4, -0.9), 0.05, lid=face)
    head += eye_parts
    head += mirror([S("EarL", (0.19, 0.06, -0.06), (0.16, 0.06, 0.09), face, rot=(0, 0, -20))])
    head += [S("Tuft", (0, 0.2, -0.1), (0.22, 0.12, 0.2), None)]
    if horns:
        # A curl of shrinking beads from the crown, back, down and forward past the cheek.
        curl = []
        for i, a in enumerate((100, 40, -20, -80, -140, -190)):
            ang = math.radians(a)
            size = 0.13 - i * 0.013
            curl.append(S("Horn%dL" % i, (0.17 + i * 0.012, 0.04 + 0.11 * math.sin(ang), 0.03 + 0.11 * math.cos(ang)),
                          (size, size, size), "#B89A6A"))
        head += mirror(curl)
    legs = quad_legs(0.15, -0.22, 0.22, 0.3)
    meshes = {"Leg": leg(0.3, 0.11, face, foot=HOOF)}
    body += [S("Tail", (0, 0.1, 0.39), (0.12, 0.12, 0.1), None)]
    return species((0, 0.5, 0), body, (0, 0.7, -0.38), head, blink, legs, meshes)


def sheep():
    return sheep_like("#3E3838", horns=False)


def ram():
    return sheep_like("#D8C5A4", horns=True)


def skunk():
    body = [S("Body", (0, 0, 0), (0.42, 0.38, 0.7)),
            B("Stripe", (0, 0.17, 0), (0.1, 0.06, 0.66), WHITE)]
    body += [limb("Tail", (0, 0.04, 0.28), (0, 1, 0.3), 0.6, (0.22, 0.22)),
             limb("TailStripe", (0, 0.08, 0.24), (0, 1, 0.3), 0.56, (0.1, 0.2), WHITE)]
    hs = (0.34, 0.32, 0.36)
    off = (0, 0.05, -0.1)
    head = [S("Head", off, hs), B("Blaze", (0, 0.13, -0.16), (0.06, 0.04, 0.2), WHITE, rot=(20, 0, 0)),
            S("Nose", (0, -0.0, -0.3), (0.06, 0.05, 0.05), PINK)]
    eye_parts, blink = eyes(off, hs, (0.5, 0.35, -1), 0.05)
    head += eye_parts
    head += mirror([S("EarL", (0.12, 0.2, -0.05), (0.09, 0.1, 0.05))])
    legs = quad_legs(0.13, -0.2, 0.2, 0.26)
    meshes = {"Leg": leg(0.26, 0.1)}
    return species((0, 0.42, 0), body, (0, 0.52, -0.34), head, blink, legs, meshes)


def rabbit():
    body = [S("Body", (0, 0, 0), (0.44, 0.46, 0.6)), S("Belly", (0, -0.04, -0.1), (0.32, 0.34, 0.36), "#FFF8F0"),
            S("Tail", (0, 0.05, 0.31), (0.16, 0.16, 0.14), WHITE)]
    hs = (0.34, 0.32, 0.34)
    off = (0, 0.04, -0.08)
    head = [S("Head", off, hs), S("Nose", (0, 0.0, -0.25), (0.06, 0.05, 0.04), PINK),
            S("Cheeks", (0, -0.04, -0.2), (0.18, 0.1, 0.1), "#FFF8F0")]
    eye_parts, blink = eyes(off, hs, (0.55, 0.3, -0.9), 0.055)
    head += eye_parts
    head += mirror([K("EarL", (0.07, 0.33, 0.03), (0.1, 0.05), 0.42, None, rot=(12, 0, -10)),
                    K("EarInL", (0.07, 0.33, 0.01), (0.06, 0.02), 0.34, PINK, rot=(12, 0, -10))])
    legs = quad_legs(0.13, -0.16, 0.16, 0.22)
    meshes = {"Leg": leg(0.22, 0.11, foot=None)}
    return species((0, 0.4, 0), body, (0, 0.58, -0.28), head, blink, legs, meshes)


def mouse():
    body = [S("Body", (0, 0, 0), (0.36, 0.34, 0.52)), S("Belly", (0, -0.05, -0.06), (0.26, 0.22, 0.34), "#E6E2E8")]
    body += [limb("Tail", (0, -0.04, 0.22), (0, -0.15, 1), 0.36, 0.04, PINK),
             limb("TailTip", tip_of((0, -0.04, 0.22), (0, -0.15, 1), 0.33), (0, 0.8, 1), 0.2, 0.035, PINK)]
    hs = (0.3, 0.28, 0.36)
    off = (0, 0.02, -0.1)
    head = [S("Head", off, hs), S("Nose", (0, -0.0, -0.29), (0.05, 0.05, 0.05), PINK)]
    eye_parts, blink = eyes(off, hs, (0.5, 0.35, -1), 0.045)
    head += eye_parts
    head += mirror([S("EarL", (0.14, 0.17, 0.0), (0.22, 0.22, 0.04), None, rot=(0, -20, -15)),
                    S("EarInL", (0.145, 0.17, -0.015), (0.16, 0.16, 0.02), PINK, rot=(0, -20, -15))])
    legs = quad_legs(0.1, -0.14, 0.14, 0.2)
    meshes = {"Leg": leg(0.2, 0.08, PINK)}
    return species((0, 0.34, 0), body, (0, 0.46, -0.28), head, blink, legs, meshes)


def bird(body_size=(0.42, 0.5, 0.5), body_y=0.45, head_size=0.34, head_pos=(0, 0.78, -0.1), beak=BEAK,
         beak_shape="cone", leg_len=0.24, leg_color=BEAK, wing_color=None, tail=None, eye_r=0.05,
         head_color=None, belly=None):
    """An upright bird: egg body, round head, beak, folded wings and two thin legs."""
    bw, bh, bl = body_size
    body = [S("Body", (0, 0, 0), body_size, rot=(-10, 0, 0))]
    if belly:
        body.append(S("Belly", (0, -0.03, -bl * 0.18), (bw * 0.78, bh * 0.8, bl * 0.7), belly))
    body += mirror([S("WingL", (bw * 0.46, 0.02, 0.03), (0.1, bh * 0.72, bl * 0.78), wing_color, rot=(-15, 0, 0))])
    if tail:
        body += tail
    hs = (head_size, head_size, head_size)
    off = (0, 0.05, -0.04)
    head = [S("Head", off, hs, head_color)]
    eye_parts, blink = eyes(off, hs, (0.6, 0.3, -0.8), eye_r, lid=head_color)
    head += eye_parts
    if beak_shape == "cone":
        head += [S("Beak", (0, 0.02, -0.04 - head_size * 0.55), (0.1, 0.08, 0.16), beak, rot=(10, 0, 0))]
    elif beak_shape == "flat":
        head += [S("Beak", (0, -0.0, -0.04 - head_size * 0.55), (0.18, 0.06, 0.22), beak)]
    elif beak_shape == "hook":
        head += [S("Beak", (0, 0.0, -0.04 - head_size * 0.5), (0.1, 0.12, 0.14), beak),
                 S("BeakTip", (0, -0.06, -0.04 - head_size * 0.58), (0.06, 0.08, 0.06), beak)]
    legs = biped_legs(bw * 0.22, 0.02, leg_len)
    meshes = {"Leg": bird_leg(leg_len, leg_color)}
    return species((0, body_y, 0), body, head_pos, head, blink, legs, meshes)


def canary():
    tail = [S("Tail", (0, -0.05, 0.24), (0.14, 0.06, 0.22), None, rot=(30, 0, 0))]
    return bird(body_size=(0.36, 0.42, 0.42), body_y=0.4, head_size=0.32, head_pos=(0, 0.68, -0.08),
                beak="#F08A24", tail=tail, leg_len=0.2, leg_color="#E08A6A")


def hen():
    tail = [S("Tail", (0, 0.14, 0.26), (0.12, 0.26, 0.2), None, rot=(-30, 0, 0))]
    sp = bird(body_size=(0.46, 0.46, 0.56), body_y=0.42, head_size=0.3, head_pos=(0, 0.7, -0.16), tail=tail,
              leg_len=0.2)
    sp["head"] += [S("Comb", (0, 0.22, -0.06), (0.05, 0.1, 0.14), "#E8352E"),
                   S("Wattle", (0, -0.1, -0.18), (0.05, 0.1, 0.06), "#E8352E")]
    return sp


def cock():
    tail = [S("Tail1", (0, 0.22, 0.28), (0.08, 0.42, 0.2), "#1F5E4A", rot=(-35, 0, 0)),
            S("Tail2", (0, 0.16, 0.34), (0.07, 0.34, 0.16), "#2B2B55", rot=(-60, 0, 0)),
            S("Tail3", (0, 0.28, 0.2), (0.06, 0.34, 0.14), "#1F5E4A", rot=(-10, 0, 0))]
    sp = bird(body_size=(0.44, 0.5, 0.52), body_y=0.46, head_size=0.3, head_pos=(0, 0.78, -0.16), tail=tail,
              leg_len=0.24, wing_color="#8A3A22")
    sp["head"] += [S("Comb1", (0, 0.22, -0.12), (0.05, 0.14, 0.1), "#E8352E"),
                   S("Comb2", (0, 0.24, -0.03), (0.05, 0.16, 0.1), "#E8352E"),
                   S("Comb3", (0, 0.2, 0.05), (0.05, 0.12, 0.09), "#E8352E"),
                   S("Wattle", (0, -0.12, -0.18), (0.05, 0.12, 0.06), "#E8352E")]
    return sp


def duck():
    tail = [S("Tail", (0, 0.08, 0.3), (0.16, 0.1, 0.16), None, rot=(-35, 0, 0))]
    body_size = (0.44, 0.4, 0.62)
    sp = bird(body_size=body_size, body_y=0.38, head_size=0.3, head_pos=(0, 0.7, -0.2), beak="#F29A1F",
              beak_shape="flat", tail=tail, leg_len=0.18, leg_color="#F29A1F")
    sp["body"][0]["rotation"] = [0, 0, 0]
    sp["body"].append(K("Neck", (0, 0.2, -0.2), 0.16, 0.3, None, rot=(15, 0, 0)))
    return sp


def owl():
    body_size = (0.5, 0.6, 0.46)
    sp = bird(body_size=body_size, body_y=0.44, head_size=0.44, head_pos=(0, 0.8, -0.02), beak="#E0A030",
              beak_shape="hook", belly="#E6CFA4", leg_len=0.16, leg_color="#E0A030", eye_r=0.085,
              wing_color="#7A5030")
    sp["head"] += mirror([S("TuftL", (0.15, 0.24, -0.02), (0.08, 0.16, 0.06), None, rot=(0, 0, -25)),
                          S("FaceL", (0.09, 0.06, -0.19), (0.2, 0.22, 0.08), "#E6CFA4")])
    return sp


def flemish():
    """A flamingo: pink, long legs and neck."""
    tail = [S("Tail", (0, 0.04, 0.26), (0.12, 0.08, 0.18), None, rot=(-20, 0, 0))]
    sp = bird(body_size=(0.34, 0.3, 0.52), body_y=0.56, head_size=0.22, head_pos=(0, 0.94, -0.28), beak="#F5E6DA",
              beak_shape="hook", tail=tail, leg_len=0.44, leg_color="#E86A8A", eye_r=0.04)
    sp["body"][0]["rotation"] = [0, 0, 0]
    sp["body"] += [K("Neck1", (0, 0.18, -0.2), 0.08, 0.3, None, rot=(25, 0, 0)),
                   K("Neck2", (0, 0.32, -0.26), 0.08, 0.2, None, rot=(-20, 0, 0))]
    sp["head"] += [S("BeakTip2", (0, -0.09, -0.2), (0.06, 0.06, 0.06), DARK)]
    return sp


def eagle():
    tail = [S("Tail", (0, -0.08, 0.28), (0.2, 0.06, 0.26), WHITE, rot=(25, 0, 0))]
    return bird(body_size=(0.46, 0.56, 0.52), body_y=0.46, head_size=0.3, head_pos=(0, 0.82, -0.12),
                beak="#F2C12E", beak_shape="hook", tail=tail, leg_len=0.2, leg_color="#F2C12E",
                head_color=WHITE)


def toucan():
    tail = [S("Tail", (0, -0.1, 0.26), (0.14, 0.06, 0.26), None, rot=(30, 0, 0))]
    sp = bird(body_size=(0.38, 0.48, 0.44), body_y=0.42, head_size=0.3, head_pos=(0, 0.76, -0.06), beak="#F58A1F",
              beak_shape="none", tail=tail, leg_len=0.2, leg_color="#5A7FC8", belly=WHITE)
    sp["head"] += [S("Bill", (0, 0.0, -0.3), (0.14, 0.18, 0.36), "#F58A1F"),
                   S("BillTip", (0, -0.01, -0.47), (0.08, 0.1, 0.08), "#D93A2A"),
                   S("Throat", (0, -0.07, -0.1), (0.22, 0.14, 0.2), WHITE)]
    return sp


def parrot():
    """Red, Blue and Green: macaws with a long tail and banded wings."""
    tail = [S("Tail", (0, -0.16, 0.3), (0.12, 0.06, 0.5), None, rot=(40, 0, 0)),
            S("TailTip", (0, -0.32, 0.48), (0.08, 0.05, 0.22), "#2F6FD8", rot=(50, 0, 0))]
    sp = bird(body_size=(0.38, 0.5, 0.4), body_y=0.44, head_size=0.32, head_pos=(0, 0.8, -0.06), beak="#E8E4DA",
              beak_shape="hook", tail=tail, leg_len=0.18, leg_color="#6A6A72", wing_color=None)
    sp["body"] += mirror([S("BandL", (0.2, -0.06, 0.08), (0.06, 0.22, 0.3), "#F2C12E", rot=(-15, 0, 0))])
    sp["head"] += mirror([S("FaceL", (0.1, 0.04, -0.14), (0.12, 0.14, 0.08), WHITE)])
    return sp


def penguin():
    sp = bird(body_size=(0.5, 0.68, 0.44), body_y=0.42, head_size=0.34, head_pos=(0, 0.84, -0.02), beak="#F5A623",
              beak_shape="cone", leg_len=0.08, leg_color="#F5A623", belly=WHITE)
    sp["body"][0]["rotation"] = [0, 0, 0]
    sp["head"] += [S("Face", (0, 0.02, -0.13), (0.24, 0.22, 0.12), WHITE)]
    sp["legs"] = biped_legs(0.12, -0.02, 0.08)
    sp["leg_meshes"] = {"Leg": [C("Leg", (0, -0.04, 0), 0.08, 0.08, "#F5A623"),
                                S("Foot", (0, -0.07, -0.06), (0.14, 0.04, 0.2), "#F5A623")]}
    return sp


def bee():
    body = [S("Body", (0, 0, 0), (0.4, 0.38, 0.56)),
            S("Sting", (0, -0.02, 0.3), (0.06, 0.06, 0.1), BLACK)]
    body += bands("Stripe", (0.4, 0.38, 0.56), (-0.02, 0.14), BLACK, thickness=0.07)
    body += mirror([S("WingL", (0.16, 0.22, 0.04), (0.3, 0.03, 0.2), "#E6F4FF", rot=(0, 20, 20))])
    hs = (0.32, 0.3, 0.3)
    off = (0, 0.02, -0.08)
    head = [S("Head", off, hs, BLACK)]
    eye_parts, blink = eyes(off, hs, (0.55, 0.3, -0.9), 0.06, lid=BLACK)
    head += eye_parts
    head += mirror([C("AntennaL", (0.06, 0.22, -0.1), 0.025, 0.18, BLACK, rot=(-20, 0, -20)),
                    S("AntennaTipL", (0.09, 0.31, -0.14), (0.05, 0.05, 0.05), BLACK)])
    legs = quad_legs(0.1, -0.08, 0.1, 0.12)
    meshes = {"Leg": leg(0.12, 0.04, BLACK)}
    return species((0, 0.36, 0), body, (0, 0.42, -0.3), head, blink, legs, meshes)


def fish():
    body = [S("Body", (0, 0, 0), (0.3, 0.42, 0.62)),
            S("Belly", (0, -0.08, -0.04), (0.24, 0.26, 0.46), "#FFE0B0"),
            S("TailFin", (0, 0.04, 0.38), (0.04, 0.34, 0.24), "#FFC27A", rot=(0, 0, 0)),
            S("TopFin", (0, 0.22, 0.02), (0.04, 0.14, 0.28), "#FFC27A", rot=(-20, 0, 0))]
    hs = (0.3, 0.36, 0.3)
    off = (0, 0.02, -0.04)
    head = [S("Head", off, hs), S("Mouth", (0, -0.04, -0.19), (0.08, 0.06, 0.04), "#E0554A")]
    eye_parts, blink = eyes(off, hs, (0.9, 0.35, -0.6), 0.06, pupil_dir=(0.8, 0.05, -0.6))
    head += eye_parts
    legs = [("LegFL", (0.14, 0.2, -0.06), "Fin"), ("LegFR", (-0.14, 0.2, -0.06), "Fin")]
    meshes = {"Fin": [S("Fin", (0.03, -0.08, 0.02), (0.04, 0.16, 0.12), "#FFC27A", rot=(20, 0, -20))]}
    # It swims a hand above the ground, its lower fins brushing it.
    return species((0, 0.3, 0.08), body, (0, 0.32, -0.2), head, blink, legs, meshes)


def sea_mammal(length, height, dorsal=False, belly_color=WHITE, fluke=None, patches=None, teeth=False,
               head_color=None):
    """Whale, KillerWhale, Shark: a long rounded body with a tail fluke, flippers as the legs."""
    body = [S("Body", (0, 0, 0), (0.44, height, length)),
            S("Belly", (0, -height * 0.2, -length * 0.05), (0.38, height * 0.66, length * 0.8), belly_color),
            K("Tail", (0, 0.02, length * 0.5), (0.16, 0.2), 0.3, None, rot=(80, 0, 0))]
    body += mirror([S("FlukeL", (0.14, 0.1, length * 0.62), (0.26, 0.04, 0.14), fluke, rot=(0, -25, 10))])
    if dorsal:
        body.append(S("Dorsal", (0, height * 0.52, 0.02), (0.05, height * 0.56, 0.22), None, rot=(-25, 0, 0)))
    if patches:
        body += patches
    hs = (0.42, height * 0.8, 0.34)
    off = (0, 0, -0.06)
    head = [S("Head", off, hs, head_color)]
    eye_parts, blink = eyes(off, hs, (0.9, 0.25, -0.7), 0.055, pupil_dir=(0.8, 0.05, -0.6), lid=head_color)
    head += eye_parts
    if teeth:
        head += [B("Mouth", (0, -0.1, -0.2), (0.2, 0.03, 0.06), DARK),
                 B("Teeth", (0, -0.08, -0.21), (0.18, 0.025, 0.05), TEETH)]
    else:
        head += [B("Mouth", (0, -0.08, -0.22), (0.16, 0.02, 0.03), DARK)]
    legs = [("LegFL", (0.2, 0.36, -0.08), "Fin"), ("LegFR", (-0.2, 0.36, -0.08), "Fin")]
    meshes = {"Fin": [S("Fin", (0.08, -0.08, 0.04), (0.08, 0.22, 0.14), fluke, rot=(20, 0, -45))]}
    # It rests on its belly.
    y = height / 2.0 + 0.02
    legs = [(n, (p[0], y - 0.06, p[2]), m) for n, p, m in legs]
    return species((0, y, 0.1), body, (0, y + 0.02, -length * 0.42 + 0.1), head, blink, legs, meshes)


def whale():
    return sea_mammal(0.86, 0.5, belly_color="#DCE8F2")


def killer_whale():
    patches = mirror([S("PatchL", (0.16, 0.08, -0.26), (0.14, 0.1, 0.16), WHITE)])
    sp = sea_mammal(0.84, 0.48, dorsal=True, belly_color=WHITE, patches=patches)
    sp["head"] += mirror([S("SpotL", (0.17, 0.08, -0.1), (0.1, 0.08, 0.14), WHITE)])
    return sp


def shark():
    sp = sea_mammal(0.9, 0.42, dorsal=True, belly_color="#F2F4F6", teeth=True)
    # A pointed snout, a tall fin and an upright tail instead of flukes.
    for p in sp["head"]:
        if p["name"] == "Head":
            p["scale"] = [0.36, 0.3, 0.46]
            p["position"] = [0, 0.02, -0.12]
    sp["head"].append(S("Snout", (0, 0.04, -0.32), (0.2, 0.16, 0.16), None))
    sp["body"] = [p for p in sp["body"] if not p["name"].startswith("Fluke") and p["name"] != "Dorsal"]
    sp["body"] += [B("Dorsal", (0, 0.26, 0.0), (0.04, 0.24, 0.2), None, rot=(-35, 0, 0)),
                   B("TailUp", (0, 0.14, 0.56), (0.04, 0.3, 0.14), None, rot=(-40, 0, 0)),
                   B("TailDown", (0, -0.06, 0.54), (0.04, 0.18, 0.12), None, rot=(40, 0, 0))]
    return sp


def seal():
    body = [S("Body", (0, 0, 0), (0.44, 0.5, 0.72), rot=(20, 0, 0)),
            S("Belly", (0, -0.04, -0.14), (0.34, 0.38, 0.46), "#C8CCD2", rot=(20, 0, 0))]
    body += mirror([S("FlipperBL", (0.12, -0.22, 0.36), (0.2, 0.05, 0.16), None, rot=(0, -30, 0))])
    hs = (0.34, 0.32, 0.34)
    off = (0, 0.04, -0.06)
    head = [S("Head", off, hs), S("Muzzle", (0, -0.03, -0.2), (0.18, 0.12, 0.12), "#C8CCD2"),
            S("Nose", (0, 0.01, -0.26), (0.06, 0.04, 0.04), NOSE)]
    eye_parts, blink = eyes(off, hs, (0.55, 0.35, -0.9), 0.06)
    head += eye_parts
    legs = [("LegFL", (0.2, 0.24, -0.14), "Flipper"), ("LegFR", (-0.2, 0.24, -0.14), "Flipper")]
    meshes = {"Flipper": [S("Flipper", (0.05, -0.12, -0.02), (0.08, 0.24, 0.14), None, rot=(0, 0, -20))]}
    return species((0, 0.3, 0.06), body, (0, 0.6, -0.26), head, blink, legs, meshes)


def cow():
    body, head, blink, legs, meshes = generic_quad(bl=0.8, bh=0.44, bw=0.48, hip=0.34, leg_d=0.13,
                                                   hs=(0.34, 0.34, 0.4), hoof=HOOF)
    body += spots("Spot", (0.48, 0.44, 0.8), ((1, 0.3, 0.3), (-1, 0.1, -0.4), (0.3, 1, -0.5), (-0.6, 0.5, 0.6)),
                  (0.2, 0.2, 0.22), BLACK)
    body += [S("Udder", (0, -0.2, 0.16), (0.16, 0.1, 0.14), PINK),
             K("Tail", (0, 0.0, 0.42), 0.04, 0.36, None, rot=(20, 0, 0)),
             S("TailTip", (0, -0.16, 0.46), (0.07, 0.1, 0.07), BLACK)]
    head += [S("Muzzle", (0, -0.05, -0.3), (0.26, 0.18, 0.16), PINK),
             S("NostrilL", (0.05, -0.03, -0.38), (0.04, 0.04, 0.02), NOSE)]
    head = mirror_named(head, "NostrilL")
    head += mirror([S("EarL", (0.2, 0.1, -0.06), (0.16, 0.06, 0.09), None, rot=(0, 0, -20)),
                    K("HornL", (0.12, 0.23, -0.06), 0.05, 0.14, HORN, rot=(0, 0, -40))])
    return species((0, 0.5, 0), body, (0, 0.7, -0.38), head, blink, legs, meshes)


def bull():
    body, head, blink, legs, meshes = generic_quad(bl=0.82, bh=0.48, bw=0.52, hip=0.32, leg_d=0.15,
                                                   hs=(0.38, 0.36, 0.4), hoof=HOOF)
    body += [S("Hump", (0, 0.16, -0.2), (0.4, 0.3, 0.36)),
             K("Tail", (0, 0.0, 0.44), 0.04, 0.36, None, rot=(20, 0, 0)),
             S("TailTip", (0, -0.16, 0.48), (0.07, 0.1, 0.07), BLACK)]
    head += [S("Muzzle", (0, -0.06, -0.3), (0.28, 0.18, 0.16), "#C9A58A"),
             C("Ring", (0, -0.12, -0.38), 0.1, 0.02, "#E8C040", rot=(90, 0, 0))]
    head += mirror([K("HornL", (0.24, 0.18, -0.08), 0.07, 0.3, WHITE, rot=(0, 0, -65)),
                    K("HornTipL", (0.36, 0.28, -0.08), 0.05, 0.12, WHITE, rot=(0, 0, -10)),
                    S("EarL", (0.2, 0.06, -0.02), (0.14, 0.06, 0.08), None, rot=(0, 0, -20))])
    return species((0, 0.5, 0), body, (0, 0.66, -0.4), head, blink, legs, meshes)


def buffalo():
    body, head, blink, legs, meshes = generic_quad(bl=0.82, bh=0.46, bw=0.5, hip=0.32, leg_d=0.15,
                                                   hs=(0.36, 0.36, 0.38), hoof=HOOF)
    body += [S("Shag", (0, 0.12, -0.2), (0.56, 0.5, 0.44), "#3A281D"),
             K("Tail", (0, 0.0, 0.42), 0.04, 0.3, None, rot=(20, 0, 0))]
    head += [S("Beard", (0, -0.16, -0.18), (0.2, 0.2, 0.16), "#3A281D"),
             S("Muzzle", (0, -0.06, -0.3), (0.22, 0.16, 0.12), DARK)]
    head += mirror([K("HornL", (0.22, 0.14, -0.1), 0.08, 0.3, "#5A5A60", rot=(0, 0, -80)),
                    K("HornTipL", (0.36, 0.22, -0.12), 0.06, 0.16, "#5A5A60", rot=(-20, 0, -20))])
    return species((0, 0.5, 0), body, (0, 0.62, -0.42), head, blink, legs, meshes)


def horse(mane_color="#3A2A20", stripes=False):
    body, head, blink, legs, meshes = generic_quad(bl=0.8, bh=0.4, bw=0.4, hip=0.4, leg_d=0.11,
                                                   hs=(0.26, 0.28, 0.46), head_off=(0, 0.02, -0.14), hoof=HOOF,
                                                   eye_dir=(0.8, 0.5, -0.6), eye_r=0.045)
    body += [K("Neck", (0, 0.2, -0.32), (0.2, 0.24), 0.4, None, rot=(-35, 0, 0)),
             K("Mane", (0, 0.32, -0.27), (0.06, 0.12), 0.36, mane_color, rot=(-35, 0, 0)),
             K("Tail", (0, 0.02, 0.46), (0.09, 0.12), 0.42, mane_color, rot=(25, 0, 0))]
    head += [S("Muzzle", (0, -0.05, -0.36), (0.22, 0.18, 0.16), None),
             S("NostrilL", (0.05, -0.05, -0.43), (0.04, 0.04, 0.02), NOSE),
             S("Forelock", (0, 0.14, -0.06), (0.1, 0.08, 0.16), mane_color)]
    head = mirror_named(head, "NostrilL")
    head += mirror([S("EarL", (0.08, 0.18, 0.02), (0.06, 0.14, 0.06), None, rot=(0, 0, -10))])
    if stripes:
        body += bands("Stripe", (0.4, 0.4, 0.8), (-0.26, -0.13, 0.0, 0.13, 0.26), BLACK)
        head += bands("HStripe", (0.26, 0.28, 0.46), (0.1, 0.0), BLACK, thickness=0.035, center=(0, 0.02, -0.14))
    return species((0, 0.56, 0), body, (0, 0.82, -0.36), head, blink, legs, meshes)


def zebra():
    return horse(mane_color=BLACK, stripes=True)


def cat_like(ear_h=0.14, tail_up=True, muzzle="#FFF4E8", stripes=None, spot_color=None, bl=0.7, hip=0.3,
             leg_d=0.1, mane=None, tuft=None):
    """Cats big and small: slim body, round head, pointed ears, long tail."""
    body = [S("Body", (0, 0, 0), (0.38, 0.36, bl))]
    tail_base, tail_dir = (0, 0.06, bl * 0.46), ((0, 1, 0.45) if tail_up else (0, -0.45, 1))
    body += [limb("Tail", tail_base, tail_dir, 0.42, 0.07)]
    if tuft:
        body += [S("Tuft", tip_of(tail_base, tail_dir, 0.42), (0.1, 0.12, 0.1), tuft)]
    if stripes:
        body += bands("Stripe", (0.38, 0.36, bl), [z * bl / 0.7 for z in (-0.2, -0.07, 0.06, 0.19)], stripes)
    if spot_color:
        body += spots("Spot", (0.38, 0.36, bl),
                      ((1, 0.4, -0.5), (-1, 0.3, -0.2), (1, 0.1, 0.4), (-1, 0.5, 0.6), (0.2, 1, -0.1),
                       (-0.3, 1, 0.5), (0.7, 0.8, 0.7), (-0.8, 0.2, -0.7), (0.5, 1, -0.6), (-0.5, 0.9, 0.1)),
                      (0.07, 0.07, 0.07), spot_color)
    hs = (0.36, 0.32, 0.32)
    off = (0, 0.04, -0.08)
    head = [S("Head", off, hs), S("Muzzle", (0, -0.03, -0.22), (0.2, 0.12, 0.1), muzzle),
            S("Nose", (0, 0.01, -0.27), (0.05, 0.035, 0.03), PINK if mane is None else NOSE)]
    eye_parts, blink = eyes(off, hs, (0.5, 0.4, -1), 0.05)
    head += eye_parts
    # Diamonds half sunk into the head read as pointed ears.
    e = ear_h * 0.85
    head += mirror([B("EarL", (0.1, 0.16, -0.05), (e, e, 0.04), None, rot=(0, 0, 30)),
                    B("EarInL", (0.1, 0.16, -0.072), (e * 0.6, e * 0.6, 0.02), PINK, rot=(0, 0, 30))])
    if stripes:
        head += [B("HStripe", (0, 0.19, -0.1), (0.05, 0.03, 0.16), stripes)]
    if mane:
        head.insert(0, S("Mane", (0, 0.02, 0.02), (0.58, 0.56, 0.34), mane))
    legs = quad_legs(0.12, -bl * 0.3, bl * 0.3, hip)
    meshes = {"Leg": leg(hip, leg_d, foot=muzzle if muzzle != "#FFF4E8" else None)}
    return species((0, hip + 0.14, 0), body, (0, hip + 0.34, -bl * 0.46), head, blink, legs, meshes)


def cat():
    return cat_like()


def tiger():
    return cat_like(ear_h=0.1, tail_up=False, muzzle=WHITE, stripes=BLACK, bl=0.78, hip=0.32, leg_d=0.12)


def cheetah():
    return cat_like(ear_h=0.08, tail_up=False, muzzle="#FFF4E0", spot_color=BLACK, bl=0.8, hip=0.36, leg_d=0.09)


def lioness():
    return cat_like(ear_h=0.08, tail_up=False, muzzle="#F4E2C0", bl=0.78, hip=0.34, leg_d=0.12, tuft="#7A4A1C")


def lion():
    return cat_like(ear_h=0.08, tail_up=False, muzzle="#F4E2C0", bl=0.78, hip=0.34, leg_d=0.12, mane="#9A4E1C",
                    tuft="#7A4A1C")


def dog_like(snout_len=0.14, ear="up", tail="bushy", muzzle="#EAE6E0", bl=0.72, hip=0.3, leg_d=0.11,
             mask=None, curly=False, ringed=None, leg_color=None):
    """Dogs, wolves, foxes and raccoons: a snout, ears up or floppy, and a tail."""
    body = [S("Body", (0, 0, 0), (0.4, 0.38, bl))]
    if tail == "bushy":
        body += [S("Tail", (0, 0.04, bl * 0.62), (0.16, 0.16, 0.38), None, rot=(-25, 0, 0)),
                 S("TailTip", (0, 0.12, bl * 0.8), (0.11, 0.11, 0.12), muzzle)]
    elif tail == "ringed":
        for i in range(4):
            body.append(S("Tail%d" % i, (0, 0.04 + i * 0.04, bl * 0.5 + 0.07 + i * 0.09), (0.15, 0.15, 0.12),
                          ringed if i % 2 else None))
    elif tail == "curly":
        body += [C("Tail", (0, 0.2, bl * 0.46), 0.12, 0.04, None, rot=(0, 0, 90))]
    hs = (0.34, 0.32, 0.32)
    off = (0, 0.04, -0.06)
    head = [S("Head", off, hs), S("Snout", (0, -0.03, -0.2 - snout_len * 0.3), (0.18, 0.14, 0.12 + snout_len), muzzle),
            S("Nose", (0, 0.01, -0.25 - snout_len * 0.8), (0.07, 0.06, 0.05), NOSE)]
    if mask:
        head += mirror([S("MaskL", (0.09, 0.08, -0.16), (0.14, 0.09, 0.08), mask)])
    eye_parts, blink = eyes(off, hs, (0.5, 0.4, -1), 0.05)
    head += eye_parts
    if ear == "up":
        head += mirror([B("EarL", (0.1, 0.17, -0.01), (0.12, 0.12, 0.05), None, rot=(0, 0, 32)),
                        B("EarInL", (0.1, 0.17, -0.037), (0.07, 0.07, 0.02), muzzle, rot=(0, 0, 32))])
    elif ear == "round":
        head += mirror([S("EarL", (0.12, 0.18, 0.0), (0.12, 0.12, 0.05), None)])
    else:
        head += mirror([S("EarL", (0.16, 0.06, 0.0), (0.06, 0.18, 0.12), mask or None, rot=(0, 0, 15))])
    if curly:
        head += [S("Wrinkle", (0, 0.1, -0.16), (0.16, 0.04, 0.06), mask or DARK)]
    legs = quad_legs(0.12, -bl * 0.3, bl * 0.3, hip)
    meshes = {"Leg": leg(hip, leg_d, leg_color)}
    return species((0, hip + 0.13, 0), body, (0, hip + 0.33, -bl * 0.45), head, blink, legs, meshes)


def wolf():
    return dog_like(snout_len=0.16, ear="up", tail="bushy", muzzle="#DCDDE2", bl=0.76, hip=0.34)


def fire_fox():
    """A red panda: rusty red, white face marks, dark legs and a ringed tail."""
    sp = dog_like(snout_len=0.06, ear="up", tail="ringed", muzzle=WHITE, bl=0.68, hip=0.26, leg_d=0.12,
                  ringed="#7A2E14", leg_color="#3A2420")
    sp["head"] += mirror([S("CheekL", (0.1, -0.02, -0.15), (0.1, 0.08, 0.08), WHITE)])
    return sp


def raccoon():
    return dog_like(snout_len=0.08, ear="up", tail="ringed", muzzle="#E6E4E0", bl=0.66, hip=0.26, leg_d=0.1,
                    mask=BLACK, ringed=BLACK, leg_color=DARK)


def pug():
    return dog_like(snout_len=0.0, ear="floppy", tail="curly", muzzle="#3A2F2A", bl=0.62, hip=0.24, leg_d=0.11,
                    mask="#3A2F2A", curly=True)


def bear():
    body = [S("Body", (0, 0, 0), (0.54, 0.5, 0.76))]
    body += [S("Tail", (0, 0.08, 0.38), (0.1, 0.1, 0.08), None)]
    hs = (0.38, 0.36, 0.36)
    off = (0, 0.04, -0.06)
    head = [S("Head", off, hs), S("Muzzle", (0, -0.04, -0.22), (0.18, 0.14, 0.14), "#D8B48A"),
            S("Nose", (0, 0.01, -0.29), (0.08, 0.06, 0.05), NOSE)]
    eye_parts, blink = eyes(off, hs, (0.5, 0.45, -1), 0.045)
    head += eye_parts
    head += mirror([S("EarL", (0.14, 0.2, 0.0), (0.12, 0.12, 0.06), None),
                    S("EarInL", (0.14, 0.2, -0.02), (0.07, 0.07, 0.03), "#D8B48A")])
    legs = quad_legs(0.16, -0.24, 0.24, 0.3)
    meshes = {"Leg": leg(0.3, 0.16)}
    return species((0, 0.5, 0), body, (0, 0.7, -0.36), head, blink, legs, meshes)


def polar_bear():
    sp = bear()
    for p in sp["head"]:
        if p["name"] in ("Muzzle", "EarInL", "EarInR"):
            p["color"] = "#E8E2D4"
    return sp


def hippo():
    body = [S("Body", (0, 0, 0), (0.56, 0.48, 0.8))]
    body += [K("Tail", (0, 0.0, 0.42), 0.05, 0.12, None, rot=(40, 0, 0))]
    hs = (0.4, 0.34, 0.36)
    off = (0, 0.06, -0.04)
    head = [S("Head", off, hs), S("Muzzle", (0, -0.04, -0.22), (0.42, 0.26, 0.24), None),
            S("MouthLine", (0, -0.1, -0.3), (0.34, 0.03, 0.1), "#C86A8A"),
            S("NostrilL", (0.08, 0.06, -0.32), (0.05, 0.04, 0.03), NOSE)]
    head = mirror_named(head, "NostrilL")
    eye_parts, blink = eyes(off, hs, (0.5, 0.7, -0.7), 0.05)
    head += eye_parts
    head += mirror([S("EarL", (0.13, 0.22, 0.08), (0.08, 0.08, 0.05), None),
                    B("ToothL", (0.1, -0.11, -0.34), (0.04, 0.05, 0.03), TEETH)])
    legs = quad_legs(0.17, -0.24, 0.24, 0.26)
    meshes = {"Leg": leg(0.26, 0.16)}
    return species((0, 0.46, 0), body, (0, 0.56, -0.42), head, blink, legs, meshes)


def rhino():
    body = [S("Body", (0, 0, 0), (0.54, 0.48, 0.82))]
    body += [K("Tail", (0, 0.02, 0.42), 0.04, 0.2, None, rot=(30, 0, 0)),
             S("Shoulder", (0, 0.1, -0.22), (0.5, 0.4, 0.36))]
    hs = (0.34, 0.32, 0.46)
    off = (0, 0.02, -0.14)
    head = [S("Head", off, hs)]
    eye_parts, blink = eyes(off, hs, (0.9, 0.35, -0.5), 0.04, pupil_dir=(0.8, 0.05, -0.6))
    head += eye_parts
    head += [limb("Horn1", (0, 0.06, -0.31), (0, 1, 0.3), 0.26, (0.11, 0.13), HORN),
             limb("Horn2", (0, 0.14, -0.17), (0, 1, 0.2), 0.14, 0.08, HORN)]
    head += mirror([B("EarL", (0.1, 0.18, 0.02), (0.06, 0.12, 0.05), None, rot=(0, 0, -20))])
    legs = quad_legs(0.16, -0.26, 0.26, 0.3)
    meshes = {"Leg": leg(0.3, 0.15, foot="#7A7F86")}
    return species((0, 0.5, 0), body, (0, 0.62, -0.42), head, blink, legs, meshes)


def elephant():
    body = [S("Body", (0, 0, 0), (0.58, 0.54, 0.8)),
            K("Tail", (0, 0.0, 0.42), 0.04, 0.22, None, rot=(20, 0, 0))]
    hs = (0.42, 0.42, 0.38)
    off = (0, 0.06, -0.06)
    head = [S("Head", off, hs)]
    eye_parts, blink = eyes(off, hs, (0.55, 0.35, -0.9), 0.045)
    head += eye_parts
    head += [K("Trunk1", (0, -0.08, -0.26), 0.12, 0.24, None, rot=(20, 0, 0)),
             K("Trunk2", (0, -0.24, -0.3), 0.1, 0.2, None, rot=(-10, 0, 0))]
    head += mirror([S("EarL", (0.24, 0.06, 0.04), (0.06, 0.36, 0.32), None, rot=(0, 30, 0)),
                    S("EarInL", (0.23, 0.06, 0.02), (0.03, 0.28, 0.24), "#E8B4B8", rot=(0, 30, 0)),
                    K("TuskL", (0.09, -0.14, -0.22), 0.045, 0.18, TEETH, rot=(60, 0, 0))])
    legs = quad_legs(0.17, -0.24, 0.24, 0.3)
    meshes = {"Leg": leg(0.3, 0.17, foot="#CFCFC8", foot_h=0.05)}
    return species((0, 0.52, 0), body, (0, 0.74, -0.38), head, blink, legs, meshes)


def deer(antlers):
    body, head, blink, legs, meshes = generic_quad(bl=0.7, bh=0.36, bw=0.36, hip=0.42, leg_d=0.09,
                                                   hs=(0.26, 0.28, 0.36), head_off=(0, 0.02, -0.08), hoof=HOOF,
                                                   eye_r=0.048)
    body += [K("Neck", (0, 0.2, -0.28), 0.16, 0.34, None, rot=(-30, 0, 0)),
             S("Tail", (0, 0.08, 0.36), (0.1, 0.12, 0.08), WHITE)]
    body += spots("Spot", (0.36, 0.36, 0.7), ((0.5, 1, -0.3), (-0.5, 1, 0.0), (0.4, 1, 0.4), (-0.6, 0.8, -0.5),
                                              (0.0, 1, 0.6), (0.8, 0.6, 0.1), (-0.8, 0.6, 0.3)),
                  (0.05, 0.04, 0.05), "#F4E6D0")
    head += [S("Muzzle", (0, -0.04, -0.25), (0.14, 0.12, 0.14), "#E8D4B8"),
             S("Nose", (0, -0.02, -0.32), (0.06, 0.05, 0.04), NOSE)]
    head += mirror([S("EarL", (0.14, 0.14, 0.02), (0.14, 0.06, 0.08), None, rot=(0, 0, -30))])
    if antlers:
        head += mirror([
            C("AntlerL", (0.08, 0.28, 0.0), 0.04, 0.28, "#D9C3A0", rot=(0, 0, -25)),
            C("AntlerBranchL", (0.16, 0.38, -0.04), 0.035, 0.16, "#D9C3A0", rot=(-30, 0, -60)),
            C("AntlerTopL", (0.15, 0.45, 0.02), 0.03, 0.14, "#D9C3A0", rot=(20, 0, -10)),
        ])
    return species((0, 0.6, 0), body, (0, 0.86, -0.32), head, blink, legs, meshes)


def monkey():
    body = [S("Body", (0, 0, 0), (0.38, 0.42, 0.5), rot=(20, 0, 0)),
            S("Belly", (0, -0.02, -0.12), (0.26, 0.3, 0.28), "#F0C89A"),
            limb("Tail", (0, -0.08, 0.2), (0, 0.35, 1), 0.36, 0.05),
            C("TailCurl", add(tip_of((0, -0.08, 0.2), (0, 0.35, 1), 0.36), (0, 0.05, 0)), 0.12, 0.04, None,
              rot=(0, 0, 90))]
    hs = (0.34, 0.32, 0.3)
    off = (0, 0.04, -0.04)
    head = [S("Head", off, hs), S("Face", (0, 0.01, -0.14), (0.26, 0.24, 0.12), "#F0C89A"),
            S("Muzzle", (0, -0.06, -0.19), (0.16, 0.1, 0.08), "#F0C89A")]
    eye_parts, blink = eyes((0, 0.03, -0.07), (0.3, 0.28, 0.26), (0.45, 0.3, -1), 0.045, lid="#F0C89A")
    head += eye_parts
    head += mirror([S("EarL", (0.19, 0.04, 0.0), (0.06, 0.12, 0.1), "#F0C89A")])
    legs = quad_legs(0.12, -0.12, 0.14, 0.26, "Arm", "Leg")
    meshes = {"Arm": leg(0.34, 0.08, foot="#F0C89A", foot_h=0.04), "Leg": leg(0.26, 0.09, foot="#F0C89A", foot_h=0.04)}
    legs[0] = ("LegFL", (0.13, 0.34, -0.14), "Arm")
    legs[1] = ("LegFR", (-0.13, 0.34, -0.14), "Arm")
    return species((0, 0.44, 0), body, (0, 0.72, -0.18), head, blink, legs, meshes)


def gorilla():
    body = [S("Body", (0, 0, 0), (0.56, 0.6, 0.56), rot=(25, 0, 0)),
            S("Chest", (0, 0.06, -0.22), (0.38, 0.36, 0.2), "#7A7A84", rot=(25, 0, 0))]
    hs = (0.32, 0.34, 0.3)
    off = (0, 0.04, -0.04)
    head = [S("Head", off, hs), S("Crest", (0, 0.16, 0.02), (0.22, 0.14, 0.2), None),
            S("Face", (0, -0.0, -0.12), (0.24, 0.24, 0.12), "#6B6B73"),
            S("Muzzle", (0, -0.07, -0.17), (0.18, 0.1, 0.08), "#55555C")]
    eye_parts, blink = eyes((0, 0.03, -0.06), (0.26, 0.26, 0.24), (0.45, 0.25, -1), 0.04, lid="#6B6B73")
    head += eye_parts
    legs = [("LegFL", (0.26, 0.62, -0.24), "Arm"), ("LegFR", (-0.26, 0.62, -0.24), "Arm"),
            ("LegBL", (0.14, 0.26, 0.12), "Leg"), ("LegBR", (-0.14, 0.26, 0.12), "Leg")]
    meshes = {"Arm": leg(0.62, 0.15, foot="#55555C", foot_h=0.06), "Leg": leg(0.26, 0.14, foot="#55555C", foot_h=0.05)}
    return species((0, 0.5, 0.04), body, (0, 0.84, -0.16), head, blink, legs, meshes)


def frog():
    body = [S("Body", (0, 0, 0), (0.5, 0.34, 0.5), rot=(15, 0, 0)),
            S("Belly", (0, -0.06, -0.08), (0.4, 0.24, 0.36), "#F2EFC8")]
    hs = (0.46, 0.26, 0.34)
    off = (0, 0.02, -0.06)
    head = [S("Head", off, hs), B("Mouth", (0, -0.04, -0.22), (0.3, 0.02, 0.04), "#2A3A2A")]
    # Big eyes on top of the head.
    r = 0.08
    eye_c = (0.13, 0.14, -0.08)
    head += mirror([S("EyeBumpL", (eye_c[0], eye_c[1] - 0.02, eye_c[2]), (0.2, 0.18, 0.18), None)])
    eye_parts, blink = eyes(eye_c, (0.001, 0.001, 0.001), (0, 0, -1), r, pupil_dir=(0.2, 0.1, -1))
    # The generic placement would sit on the head; put the eyes on their bumps instead.
    eye_parts = [e for e in eye_parts]
    for p in eye_parts:
        sx = 1 if p["name"].endswith("L") else -1
        if p["name"].startswith("Eye"):
            p["position"] = r3((eye_c[0] * sx, eye_c[1] + 0.02, eye_c[2] - 0.02))
        elif p["name"].startswith("Pupil"):
            p["position"] = r3((eye_c[0] * sx + 0.01 * sx, eye_c[1] + 0.03, eye_c[2] - 0.02 - r * 0.62))
        else:
            p["position"] = r3((eye_c[0] * sx, eye_c[1] + 0.02 + r * 0.9, eye_c[2] - 0.02))
    for side, sx in (("L", 1), ("R", -1)):
        blink["Lid" + side]["position"] = r3((eye_c[0] * sx, eye_c[1] + 0.02, eye_c[2] - 0.02))
    head += eye_parts
    legs = [("LegFL", (0.16, 0.18, -0.16), "Front"), ("LegFR", (-0.16, 0.18, -0.16), "Front"),
            ("LegBL", (0.2, 0.18, 0.14), "Back"), ("LegBR", (-0.2, 0.18, 0.14), "Back")]
    meshes = {"Front": leg(0.18, 0.07, foot=None) + [S("Foot", (0, -0.17, -0.04), (0.12, 0.03, 0.12))],
              "Back": [S("Thigh", (0.04, -0.06, 0.02), (0.14, 0.16, 0.26), None, rot=(-30, 0, 0)),
                       C("Shin", (0.04, -0.12, -0.02), 0.06, 0.14, None),
                       S("Foot", (0.04, -0.17, -0.08), (0.16, 0.03, 0.18), None)]}
    return species((0, 0.3, 0.02), body, (0, 0.36, -0.2), head, blink, legs, meshes)


def turtle():
    skin = "#A8C97F"
    body = [S("Body", (0, 0, 0), (0.6, 0.44, 0.72)),
            C("Rim", (0, -0.1, 0), (0.64, 0.76), 0.06, "#C9B46A"),
            S("Plate1", (0, 0.2, -0.08), (0.2, 0.05, 0.2), "#3A6A2A"),
            S("Plate2", (0.14, 0.15, 0.12), (0.16, 0.05, 0.16), "#3A6A2A", rot=(0, 0, -25)),
            S("Plate3", (-0.14, 0.15, 0.12), (0.16, 0.05, 0.16), "#3A6A2A", rot=(0, 0, 25)),
            S("Underside", (0, -0.14, 0), (0.5, 0.12, 0.62), "#E6D9A0"),
            S("Tail", (0, -0.1, 0.38), (0.08, 0.06, 0.12), skin)]
    hs = (0.24, 0.22, 0.28)
    off = (0, 0.04, -0.1)
    head = [S("Head", off, hs, skin), K("Neck", (0, -0.02, 0.04), 0.14, 0.18, skin, rot=(70, 0, 0)),
            B("Mouth", (0, -0.02, -0.23), (0.12, 0.015, 0.03), "#4A5A3A")]
    eye_parts, blink = eyes(off, hs, (0.6, 0.4, -0.9), 0.04, lid=skin)
    head += eye_parts
    legs = quad_legs(0.2, -0.2, 0.2, 0.18)
    meshes = {"Leg": leg(0.18, 0.12, skin)}
    return species((0, 0.34, 0.02), body, (0, 0.34, -0.42), head, blink, legs, meshes)


def crocodile():
    body = [S("Body", (0, 0, 0), (0.42, 0.28, 0.82)),
            S("Belly", (0, -0.06, 0), (0.34, 0.16, 0.7), "#C8D48A"),
            K("Tail", (0, -0.02, 0.58), (0.2, 0.14), 0.56, None, rot=(85, 0, 0))]
    for i, z in enumerate((-0.24, -0.08, 0.08, 0.24, 0.4, 0.56)):
        body.append(B("Ridge%d" % i, (0, 0.13 if z < 0.35 else 0.05, z), (0.08, 0.08, 0.06), "#3A5A2A", rot=(45, 0, 0)))
    hs = (0.3, 0.2, 0.3)
    off = (0, 0.04, 0.0)
    head = [S("Head", off, hs), S("Jaw", (0, -0.01, -0.24), (0.24, 0.12, 0.42), None),
            B("Teeth", (0, -0.04, -0.26), (0.23, 0.03, 0.36), TEETH),
            S("NostrilL", (0.04, 0.05, -0.42), (0.04, 0.03, 0.03), NOSE)]
    head = mirror_named(head, "NostrilL")
    eye_parts, blink = eyes(off, hs, (0.45, 0.9, -0.3), 0.05, pupil_dir=(0.3, 0.3, -1))
    head += eye_parts
    legs = quad_legs(0.2, -0.22, 0.24, 0.16)
    meshes = {"Leg": leg(0.16, 0.1, foot=None) + [S("Foot", (0.02, -0.15, -0.04), (0.12, 0.03, 0.14), None)]}
    return species((0, 0.28, 0.06), body, (0, 0.3, -0.44), head, blink, legs, meshes)


def octopus():
    body = [S("Mantle", (0, 0.16, 0.06), (0.5, 0.56, 0.5), rot=(20, 0, 0))]
    body.insert(0, S("Body", (0, -0.06, 0), (0.46, 0.24, 0.46)))
    for i, a in enumerate((45, 135, 225, 315)):
        x, z = 0.2 * math.sin(math.radians(a)), 0.2 * math.cos(math.radians(a))
        tilt = (-60 * math.cos(math.radians(a)), 0, 60 * math.sin(math.radians(a)))
        body.append(K("Tentacle%d" % i, (x, -0.14, z), 0.08, 0.26, None, rot=tilt))
    hs = (0.34, 0.26, 0.22)
    off = (0, 0.0, -0.02)
    head = [S("Head", off, hs), S("Mouth", (0, -0.06, -0.12), (0.06, 0.05, 0.04), "#5A2A4A")]
    eye_parts, blink = eyes(off, hs, (0.6, 0.3, -0.9), 0.07)
    head += eye_parts
    legs = quad_legs(0.12, -0.14, 0.12, 0.22, "Tentacle")
    meshes = {"Tentacle": [K("Tentacle", (0, -0.11, -0.03), 0.09, 0.26, None, rot=(-10, 0, 0)),
                           S("Curl", (0, -0.2, -0.1), (0.08, 0.05, 0.1), None)]}
    return species((0, 0.38, 0.02), body, (0, 0.44, -0.22), head, blink, legs, meshes)


def beaver():
    body = [S("Body", (0, 0, 0), (0.44, 0.42, 0.62)),
            S("Belly", (0, -0.04, -0.06), (0.32, 0.3, 0.4), "#C8A07A"),
            S("Tail", (0, -0.12, 0.44), (0.26, 0.06, 0.36), "#4A3A33", rot=(-10, 0, 0))]
    for i, (x, z) in enumerate(((0.05, 0.36), (-0.05, 0.42), (0.04, 0.5))):
        body.append(B("Scale%d" % i, (x, -0.09, z), (0.06, 0.01, 0.04), "#3A2E28", rot=(-10, 0, 0)))
    hs = (0.32, 0.3, 0.32)
    off = (0, 0.04, -0.06)
    head = [S("Head", off, hs), S("Muzzle", (0, -0.03, -0.2), (0.2, 0.14, 0.12), "#C8A07A"),
            S("Nose", (0, 0.02, -0.26), (0.07, 0.05, 0.04), NOSE),
            B("Teeth", (0, -0.1, -0.24), (0.08, 0.07, 0.02), TEETH)]
    eye_parts, blink = eyes(off, hs, (0.55, 0.4, -0.9), 0.045)
    head += eye_parts
    head += mirror([S("EarL", (0.13, 0.15, 0.02), (0.07, 0.07, 0.04), None)])
    legs = quad_legs(0.14, -0.18, 0.18, 0.2)
    meshes = {"Leg": leg(0.2, 0.11, foot=DARK, foot_h=0.03)}
    return species((0, 0.38, 0), body, (0, 0.5, -0.34), head, blink, legs, meshes)


def platypus():
    body = [S("Body", (0, 0, 0), (0.44, 0.3, 0.66)),
            S("Tail", (0, -0.02, 0.4), (0.3, 0.06, 0.32), "#5A3A24")]
    hs = (0.3, 0.24, 0.28)
    off = (0, 0.02, -0.04)
    head = [S("Head", off, hs), S("Bill", (0, -0.02, -0.24), (0.24, 0.06, 0.28), "#3A3A40")]
    eye_parts, blink = eyes(off, hs, (0.55, 0.5, -0.8), 0.04)
    head += eye_parts
    legs = quad_legs(0.18, -0.18, 0.18, 0.16)
    meshes = {"Leg": leg(0.16, 0.08, foot=None) + [S("Foot", (0, -0.15, -0.04), (0.14, 0.03, 0.14), "#3A3A40")]}
    return species((0, 0.28, 0), body, (0, 0.34, -0.34), head, blink, legs, meshes)


def guinea_pig():
    body = [S("Body", (0, 0, 0), (0.42, 0.36, 0.6)),
            S("Patch", (0.06, 0.1, 0.12), (0.34, 0.26, 0.32), WHITE),
            S("Patch2", (-0.1, 0.06, -0.14), (0.24, 0.24, 0.2), "#6A4224")]
    hs = (0.3, 0.28, 0.3)
    off = (0, 0.02, -0.06)
    head = [S("Head", off, hs), S("Blaze", (0, 0.06, -0.17), (0.08, 0.14, 0.06), WHITE),
            S("Nose", (0, -0.02, -0.21), (0.05, 0.04, 0.03), PINK)]
    eye_parts, blink = eyes(off, hs, (0.6, 0.35, -0.85), 0.045)
    head += eye_parts
    head += mirror([S("EarL", (0.12, 0.14, 0.0), (0.08, 0.04, 0.08), PINK, rot=(0, 0, -30))])
    legs = quad_legs(0.13, -0.16, 0.16, 0.14)
    meshes = {"Leg": leg(0.14, 0.08, PINK)}
    return species((0, 0.3, 0), body, (0, 0.36, -0.3), head, blink, legs, meshes)


def cube_zilla():
    """A blocky monster on two legs: box body and head, back plates, a long tail."""
    body = [B("Body", (0, 0, 0), (0.42, 0.46, 0.4), rot=(-12, 0, 0)),
            B("Belly", (0, -0.02, -0.18), (0.3, 0.36, 0.06), "#D8E08A", rot=(-12, 0, 0)),
            B("Tail1", (0, -0.14, 0.3), (0.26, 0.22, 0.26), None, rot=(10, 0, 0)),
            B("Tail2", (0, -0.2, 0.5), (0.16, 0.14, 0.22), None, rot=(15, 0, 0))]
    for i, (y, z) in enumerate(((0.24, -0.02), (0.18, 0.14), (0.02, 0.32), (-0.1, 0.5))):
        body.append(B("Plate%d" % i, (0, y + 0.04, z + 0.04), (0.05, 0.12, 0.12), "#F2F2E0", rot=(45, 0, 0)))
    body += mirror([B("ArmL", (0.24, 0.02, -0.12), (0.08, 0.2, 0.08), None, rot=(-40, 0, 0)),
                    B("ClawL", (0.24, -0.06, -0.22), (0.06, 0.06, 0.06), "#F2F2E0")])
    hs = (0.32, 0.3, 0.34)
    off = (0, 0.04, -0.06)
    head = [B("Head", off, hs), B("Jaw", (0, -0.1, -0.14), (0.28, 0.08, 0.26), None),
            B("Teeth", (0, -0.07, -0.26), (0.24, 0.03, 0.02), TEETH)]
    eye_parts, blink = eyes(off, (0.32, 0.3, 0.34), (0.5, 0.5, -1), 0.05)
    # A box head: put the eyes on its front face.
    for p in eye_parts:
        sx = 1 if p["name"].endswith("L") else -1
        base = {"Eye": 0.0, "Pupil": -0.03, "Lid": 0.0}
        for k, dz in base.items():
            if p["name"].startswith(k):
                y = 0.1 + (0.045 if k == "Lid" else 0)
                p["position"] = r3((0.08 * sx, y, -0.23 + dz))
    for side, sx in (("L", 1), ("R", -1)):
        blink["Lid" + side]["position"] = r3((0.08 * sx, 0.1, -0.23))
    head += eye_parts
    legs = biped_legs(0.14, 0.06, 0.3, "Leg")
    meshes = {"Leg": [B("Leg", (0, -0.15, 0), (0.14, 0.3, 0.16), None),
                      B("Foot", (0, -0.27, -0.05), (0.16, 0.06, 0.24), None)]}
    return species((0, 0.5, 0.0), body, (0, 0.8, -0.16), head, blink, legs, meshes)


# Species by animal name, with the body colour of each name.
ANIMALS = {
    # Farm
    "Pig": (pig, "#F4A6B8"),
    "Ram": (ram, "#EFE6D0"),
    "Canary": (canary, "#F7D432"),
    "Skunk": (skunk, "#2E2E38"),
    "Sheep": (sheep, "#FAF7EE"),
    "Rabbit": (rabbit, "#D8C8B4"),
    "Mouse": (mouse, "#A9A9B6"),
    "Hen": (hen, "#F3E6C8"),
    "GuineaPig": (guinea_pig, "#C88A4A"),
    "Fish": (fish, "#FF9A2E"),
    "Duck": (duck, "#F7F4EA"),
    "Cow": (cow, "#F5F5F0"),
    "Cock": (cock, "#C1502E"),
    "Cat": (cat, "#E89A4C"),
    "Bull": (bull, "#5B3A29"),
    "BHorse": (horse, "#7A4A28"),
    "Bee": (bee, "#F7C530"),
    "GreenDuck": (duck, "#4FAE5A"),
    "RussianCat": (cat, "#8E9BAA"),
    "BlackPug": (pug, "#2F2A2A"),
    "WHorse": (horse, "#F2F0EB"),
    # Wild
    "Rhino": (rhino, "#9A9FA8"),
    "Zebra": (zebra, "#F8F8F4"),
    "Wolf": (wolf, "#8A8F99"),
    "Raccoon": (raccoon, "#8C8680"),
    "Owl": (owl, "#9C6B3F"),
    "OTiger": (tiger, "#F08A24"),
    "OCheetah": (cheetah, "#E9B44C"),
    "Monkey": (monkey, "#8B5A2B"),
    "Lioness": (lioness, "#D9A55B"),
    "Lion": (lion, "#E0AE5E"),
    "Flemish": (flemish, "#F59AB5"),
    "Deer": (lambda: deer(False), "#B8774A"),
    "Buffalo": (buffalo, "#5A4030"),
    "Beaver": (beaver, "#8A5A34"),
    "Bear": (bear, "#8B5A2B"),
    "MaleDeer": (lambda: deer(True), "#A8683E"),
    "RedFrog": (frog, "#E0443A"),
    "Green": (parrot, "#3DAA4A"),
    # Exotic
    "PolarBear": (polar_bear, "#F3F1EA"),
    "Whale": (whale, "#3E6DB5"),
    "Turtle": (turtle, "#4E8A3C"),
    "Toucan": (toucan, "#23232A"),
    "POctopus": (octopus, "#9B4FC8"),
    "Hippo": (hippo, "#8E7F96"),
    "Frog": (frog, "#5DBB4A"),
    "FireFox": (fire_fox, "#C8522A"),
    "Eagle": (eagle, "#4A3424"),
    "Crocodile": (crocodile, "#4E7A3A"),
    "Blue": (parrot, "#2F6FD8"),
    "WTiger": (tiger, "#F4F1EA"),
    "BrownEagle": (eagle, "#9A6A3A"),
    "YellowToucan": (toucan, "#F2C12E"),
    "Red": (parrot, "#E0382F"),
    "Seal": (seal, "#8C939B"),
    "BlueFrog": (frog, "#3A7BD5"),
    "WCheetah": (cheetah, "#F2EEE4"),
    "Shark": (shark, "#7D8C9A"),
    "KillerWhale": (killer_whale, "#1F1F26"),
    # Exclusive
    "Platypus": (platypus, "#7A5234"),
    "Penguin": (penguin, "#26262E"),
    "Gorilla": (gorilla, "#3A3A40"),
    "Elephant": (elephant, "#9AA0AA"),
    "OOctopus": (octopus, "#F07A2A"),
    "CubeZilla": (cube_zilla, "#5FAF4A"),
    "Pug": (pug, "#E3C18F"),
}

# The species name of each builder (the stem of its model files).
SPECIES_NAMES = {
    pig: "Pig", ram: "Ram", canary: "Canary", skunk: "Skunk", sheep: "Sheep", rabbit: "Rabbit", mouse: "Mouse",
    hen: "Hen", guinea_pig: "GuineaPig", fish: "Fish", duck: "Duck", cow: "Cow", cock: "Cock", cat: "Cat",
    bull: "Bull", horse: "Horse", bee: "Bee", pug: "Pug", rhino: "Rhino", zebra: "Zebra", wolf: "Wolf",
    raccoon: "Raccoon", owl: "Owl", tiger: "Tiger", cheetah: "Cheetah", monkey: "Monkey", lioness: "Lioness",
    lion: "Lion", flemish: "Flamingo", buffalo: "Buffalo", beaver: "Beaver", bear: "Bear", frog: "Frog",
    parrot: "Parrot", polar_bear: "PolarBear", whale: "Whale", turtle: "Turtle", toucan: "Toucan",
    octopus: "Octopus", hippo: "Hippo", fire_fox: "RedPanda", eagle: "Eagle", crocodile: "Crocodile",
    seal: "Seal", shark: "Shark", killer_whale: "KillerWhale", platypus: "Platypus", penguin: "Penguin",
    gorilla: "Gorilla", elephant: "Elephant", cube_zilla: "CubeZilla",
}


def species_name(name, builder):
    if builder in SPECIES_NAMES:
        return SPECIES_NAMES[builder]
    return {"Deer": "Deer", "MaleDeer": "Stag"}[name]


# --- writing ---------------------------------------------------------------------------------


def write_model(path, data):
    # One part per line keeps the model files short and their diffs readable.
    lines = ['{"parts": [']
    for i, p in enumerate(data["parts"]):
        lines.append("  " + json.dumps(p) + ("," if i + 1 < len(data["parts"]) else ""))
    if "blendShapes" in data:
        lines.append('], "blendShapes": [')
        for i, s in enumerate(data["blendShapes"]):
            lines.append("  " + json.dumps(s) + ("," if i + 1 < len(data["blendShapes"]) else ""))
    lines.append("]}")
    write_text(path, "\n".join(lines) + "\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def check_model(label, parts):
    names = [p["name"] for p in parts]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise SystemExit("%s: parts named twice: %s" % (label, ", ".join(dup)))


def renderer(mesh, material):
    return {"type": "MeshRenderer", "fields": {"mesh": {"asset": mesh}, "material": {"asset": material}}}


def build():
    written = 0
    models = {}
    for name, (builder, colour) in ANIMALS.items():
        sp = builder()
        stem = species_name(name, builder)
        h = pivot_height(name)

        def down(p):
            return r3((p[0], p[1] - h, p[2]))

        mesh_files = {
            "Body": {"parts": sp["body"]},
            "Head": {"parts": sp["head"], "blendShapes": [{"name": "Blink", "parts": sp["blink"]}]},
        }
        for key, parts in sp["leg_meshes"].items():
            mesh_files[key] = {"parts": parts}
        for key, data in mesh_files.items():
            label = "%s_%s" % (stem, key)
            check_model(label, data["parts"])
            text = json.dumps(data, sort_keys=True)
            if label in models and models[label] != text:
                raise SystemExit("%s: two animals build different meshes under one species name" % label)
            models[label] = text

        material = "materials/animals/" + name
        children = [
            {"name": "Body", "transform": {"position": down(sp["body_pos"])},
             "components": [renderer("models/animals/%s_Body" % stem, material)]},
            {"name": "Head", "transform": {"position": down(sp["head_pos"])},
             "components": [renderer("models/animals/%s_Head" % stem, material)]},
        ]
        for leg_name, hip, mesh_key in sp["legs"]:
            children.append({"name": leg_name, "transform": {"position": down(hip)},
                             "components": [renderer("models/animals/%s_%s" % (stem, mesh_key), material)]})
        lines = ['{', '  "name": "Character_%s",' % name, '  "children": [']
        lines += ["    " + json.dumps(c) + ("," if i + 1 < len(children) else "") for i, c in enumerate(children)]
        lines += ["  ]", "}"]
        write_text(os.path.join(ASSETS, "CharacterPrefabs", "Character_%s.json" % name), "\n".join(lines) + "\n")
        write_text(os.path.join(ASSETS, "materials", "animals", "%s.mat.json" % name),
                   '{"shader": "Lit", "properties": {"_Color": "%s", "_GlowColor": "#000000", "_GlowFade": 0, '
                   '"_BlinkingFrequency": 0}}\n' % colour)
        written += 2
        for key, data in mesh_files.items():
            write_model(os.path.join(ASSETS, "models", "animals", "%s_%s.model.json" % (stem, key)), data)
    written += len(models)
    return written


def main():
    if len(ANIMALS) != 66:
        raise SystemExit("the roster has 66 animals, the table %d" % len(ANIMALS))
    manifest = os.path.join(ASSETS, "CharacterSO", "manifest.json")
    if os.path.exists(manifest):
        with open(manifest, encoding="utf-8") as f:
            records = set(json.load(f))
        if records != set(ANIMALS):
            raise SystemExit("the table and %s differ: %s" % (manifest, ", ".join(sorted(records ^ set(ANIMALS)))))
    count = build()
    print("wrote %d files under %s" % (count, ASSETS))


if __name__ == "__main__":
    sys.exit(main())
