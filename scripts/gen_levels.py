#!/usr/bin/env python3
"""Writes the levels: their clusters as CSV grids, the cluster templates built from those grids,
the level templates with their timelines, spawners and pools, and the platforms they share.

  assets/Platforms/          ground pieces Ground_<n> and ceiling pieces Ceiling_<n>, the cluster
                             base, the intro cluster, the end platform, the checkpoint, the three
                             gems of a level (Gems/), the cell markers of the grid (Cells/), the
                             pieces placed as they are (Pieces/: slide gate, the kit's points and
                             speed pickups, saws and circling decks in pits, fruits with magnets)
  assets/Helpers/            the five cell helpers (coins, hazards, decoration, fruits, power-ups)
  assets/Levels/TB_LevelGenerator.json   the builder set-up every cluster grid is read with
  assets/Levels/Level_<n>_Clusters/TB_LV<n>_Cluster<k>.csv / .json   a cluster: its grid and the
                             template built from it
  assets/Levels/Level_<n>.json           the level: LevelPrefab, timeline, spawner and pool
  assets/Levels/Level_Endless.json (+ Level_Endless_Clusters/)   the endless level

A cluster grid follows the level builder's format: cell (row r, column c) is the point
(1.4 c, -1.4 r, 0); 88 opens the cluster at row 8, column 0; 89 closes it at row 8, column L, so
its box collider is L cells long. Row 6 holds the ground (value 100 + n: a piece n cells long
starting at that cell), row 1 the ceiling of the flipped-gravity stretches (150 + n). Rows 5, 4
and 3 hold the cells of helpers standing on the ground, 1.4 and 2.8 above it; row 2 the cells
hanging under the ceiling. Values below 100 are helper cells (coins, fruits, hazards, trees,
power-ups); 200 and up are objects placed as they are (gems, the checkpoint). The template is
what the builder makes of the grid, with one step of authoring on top: its pivot is moved to the
centre of its collider span (children keep their places), because the builder pulls the pivot
towards x = 0 for every empty group and the spawner places clusters edge to edge by their pivots.
tests/world checks every template against the builder's own result for its grid.

A numbered level is one chain of clusters in a fixed order: the level's spawner (tagged
"firstSpawner": it continues 5 units after the last intro platform of the scene) takes its pool
in turn, and the pool ends with the end platform, which switches the spawner off when it comes.
The spawner is the level manager's level spawner. So every cluster comes once, in order: the
gems, the checkpoint and the gravity stretches are where the rules put them.

Jump sizes: about 3 units high and 0.7 s in the air, so 7 units at run speed 10, taken about 0.8
before the edge; the members behind the leader jump at nearly the same moment from up to 3 units
further back, so no gap is wider than 2.8 and every stretch of ground is at least 8 cells long.
A hazard on the ground is jumped from about 1.5 before it and needs 4 cells of ground before it
and 5 after it; a bomb hanging 1.4 above the ground is run under, so nothing within 7 cells of it
asks for a jump.

The rules a designer changes are the tables under "rules": STAGES (what each stretch of levels
holds), HAZARD_ORDER (the order in which the hazards are met one by one), SEEDS (one per level;
change one to reroll that level) and ENDLESS. Standard library only; the same files come out
every time.
"""

import json
import math
import os
import random

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
U = 1.4
OPEN, CLOSE = 88, 89
OPEN_ROW = 8
GROUND_ROW = 6
ON_GROUND, LOW, HIGH = 5, 4, 3  # helper rows: on the ground, 1.4 and 2.8 above it
CEILING_ROW = 1
UNDER_CEILING = 2  # helper row of what hangs under the ceiling, where the flipped herd runs
GROUND_BASE = 100  # value GROUND_BASE + n: a ground piece n cells long
CEILING_BASE = 150  # value CEILING_BASE + n: a ceiling piece n cells long
OBJECT_BASE = 200  # objects placed as they are
MAX_PIECE = 40
SPAWNER_X = 40.0
# The clusters' pivot height: their ground top is 3.5 above it, at world y = 0.
SPAWNER_Y = -((OPEN_ROW - GROUND_ROW) * U + U / 2)
# World height of a grid row's cell centre.
ROW_Y = lambda r: -r * U + OPEN_ROW * U + SPAWNER_Y  # noqa: E731
CEILING_BOTTOM = ROW_Y(CEILING_ROW) - U / 2
RUN_SPEED = 10
PIT = 2  # cells: a 2.8-unit gap inside a cluster
LEVEL_COUNT = 80

# PrefabsEnum values.
E = {name: i for i, name in enumerate([
    "a_Banana", "b_Orange", "c_Blueberry", "d_Watermelon", "e_Spikes", "f_Mine", "g_coin", "h_Fountain",
    "i_POW_ExtraJump", "j_Hazard_Tire", "k_Hazard_FlyBomb", "l_Hazard_RetainingWall", "m_Hazard_FlyBombstatic",
    "n_Horizontal_Saw", "o_Horizontal_Saw2", "p_Hazard_CubeBomb", "Q_hazard_Doubletire", "R_Static_Saw",
    "S_Hazard_CubeBomb_nospark", "T_POW_Comelon", "U_POW_Invulnerability", "v_Hazard_Doubletire",
    "W_Hazard_Tripleletire", "X_Hazard_VerticalSaw", "Y_props_Hydrant", "Z_Hazard_Acidpit", "ZA_Hazard_Sewer",
    "ZB_props_TreeA", "ZC_props_TreeB", "ZD_props_TreeD", "ZE_props_TreeC", "ZF_Horizontal_Saw_3",
    "ZG_hazard_DoubleCubeBomb", "ZH_Hazard_Bullet", "ZL_Hazard_Spikes", "ZM_Gem", "ZN_Hazard_Booster",
    "ZO_Hazard_Car", "ZP_Hazard_Gravity", "ZQ_Platform_Car", "ZR_Hazzard_Punch", "ZS_ButtonSwich", "ZT_Key",
    "ZU_Platform_Rotating", "ZV_Platforms_Rotating_1Hazard", "ZW_Platforms_Rotating_2Hazards"])}

# What stands on the ground and is jumped over (a helper cell on the ground row each).
GROUND_HAZARDS = ["e_Spikes", "f_Mine", "j_Hazard_Tire", "k_Hazard_FlyBomb", "l_Hazard_RetainingWall",
                  "p_Hazard_CubeBomb", "Q_hazard_Doubletire", "S_Hazard_CubeBomb_nospark", "v_Hazard_Doubletire",
                  "W_Hazard_Tripleletire", "ZA_Hazard_Sewer", "ZG_hazard_DoubleCubeBomb", "ZH_Hazard_Bullet",
                  "ZO_Hazard_Car", "ZR_Hazzard_Punch", "h_Fountain"]
# What fills a pit (the pit is jumped anyway).
PIT_HAZARDS = ["ZL_Hazard_Spikes", "Z_Hazard_Acidpit"]
# What hangs over the way, and at which helper row: run under it. The horizontal saws' deadly box
# (KillPlayer sizes it) is wider and higher than the herd jumps clear, so they spin overhead.
OVERHEAD = {"m_Hazard_FlyBombstatic": 4, "n_Horizontal_Saw": 3, "o_Horizontal_Saw2": 3, "ZF_Horizontal_Saw_3": 3}

# Cell values of the helper kinds: (cell marker name, what the helper spawns). The marker's name
# chooses the group and the helper, as the builder reads names.
CELLS = ([("CoinCell", "g_coin")]
         + [("MatchCell_" + f, e) for f, e in (("Banana", "a_Banana"), ("Orange", "b_Orange"),
                                                ("Blueberry", "c_Blueberry"), ("Watermelon", "d_Watermelon"))]
         + [("PUPCell_ExtraJump", "i_POW_ExtraJump"), ("PUPCell_Invulnerability", "U_POW_Invulnerability"),
            ("PUPCell_Comelon", "T_POW_Comelon"), ("PUPCell_Key", "ZT_Key")]
         + [("DecorationCell_" + d, e) for d, e in (("TreeA", "ZB_props_TreeA"), ("TreeB", "ZC_props_TreeB"),
                                                    ("TreeC", "ZE_props_TreeC"), ("TreeD", "ZD_props_TreeD"),
                                                    ("Hydrant", "Y_props_Hydrant"))]
         + [("HazardCell_" + h, h) for h in GROUND_HAZARDS + PIT_HAZARDS + list(OVERHEAD)]
         + [("HazardCell_Booster", "ZN_Hazard_Booster"), ("HazardCell_Gravity", "ZP_Hazard_Gravity"),
            ("HazardCell_Switch", "ZS_ButtonSwich")])
assert len(CELLS) < OPEN
V = {name: i for i, (name, _) in enumerate(CELLS)}
CELL_OF = {spawned: i for i, (_, spawned) in enumerate(CELLS)}
COIN = V["CoinCell"]
TREES = [V["DecorationCell_TreeA"], V["DecorationCell_TreeB"], V["DecorationCell_TreeC"], V["DecorationCell_TreeD"]]
HYDRANT = V["DecorationCell_Hydrant"]
FRUITS = [V["MatchCell_Banana"], V["MatchCell_Orange"], V["MatchCell_Blueberry"], V["MatchCell_Watermelon"]]
POWERUPS = [V["PUPCell_ExtraJump"], V["PUPCell_Invulnerability"], V["PUPCell_Comelon"]]
KEY = V["PUPCell_Key"]
BOOSTER, GRAVITY, SWITCH = V["HazardCell_Booster"], V["HazardCell_Gravity"], V["HazardCell_Switch"]

# Objects placed as they are: (value, resource path). Their names classify them as geometry.
GEMS = {"Final": "Gem_Final", "In1": "Gem_InLevel1", "In2": "Gem_InLevel2"}
# Pieces (Platforms/Pieces/) wrap what cannot come from a cell helper: the slide gate, the kit's
# points and speed pickups, the standing saws and the circling decks sunk in a pit, and fruits
# that carry a magnet. Their names match none of the builder's categories.
FRUIT_KINDS = ["Banana", "Orange", "Blueberry", "Watermelon"]
PIECES = (["SlideGatePiece", "PointsPickup", "SpeedPickup", "PitSaw_R_Static_Saw", "PitSaw_X_Hazard_VerticalSaw"]
          + ["PitDecks_" + d for d in ("ZU_Platform_Rotating", "ZV_Platforms_Rotating_1Hazard",
                                       "ZW_Platforms_Rotating_2Hazards")]
          + ["MagnetFruit_" + f for f in FRUIT_KINDS])
OBJECTS = ([("Platforms/Gems/" + GEMS["Final"]), ("Platforms/Gems/" + GEMS["In1"]),
            ("Platforms/Gems/" + GEMS["In2"]), "Platforms/CheckPoint"]
           + ["Platforms/Pieces/" + p for p in PIECES])
GEM_VALUE = {kind: OBJECT_BASE + i for i, kind in enumerate(("Final", "In1", "In2"))}
CHECKPOINT = OBJECT_BASE + 3
PIECE = {name: OBJECT_BASE + 4 + i for i, name in enumerate(PIECES)}
# The standing saws stand in a pit: their deadly box reaches from below the ground to 2.8 above
# it, higher than the herd jumps clear, so the pit hides all of it but the top of the blade.
PIT_SAWS = {"R_Static_Saw": "PitSaw_R_Static_Saw", "X_Hazard_VerticalSaw": "PitSaw_X_Hazard_VerticalSaw"}
PIT_DECKS = ["PitDecks_ZU_Platform_Rotating", "PitDecks_ZV_Platforms_Rotating_1Hazard",
             "PitDecks_ZW_Platforms_Rotating_2Hazards"]
MAGNET_FRUITS = [PIECE["MagnetFruit_" + f] for f in FRUIT_KINDS]

# The builder's categories, first match wins: (substring, group, helper index, helper depth).
CATEGORIES = [("Coin", "Coins", 0, 0.0), ("Hazard", "Hazards", 1, 0.0), ("Decoration", "Decoration", 2, 5.0),
              ("Match", "Matchers", 3, 0.0), ("PUP", "PowerUps", 4, 0.0)]
HELPERS = ["CoinHelper", "HazardHelper", "DecorationHelper", "MatchHelper", "PowerUpHelper"]
HELPER_DEFAULT = ["g_coin", "m_Hazard_FlyBombstatic", "ZB_props_TreeA", "a_Banana", "i_POW_ExtraJump"]
GROUPS = ["Geometry", "Hazards", "Coins", "Matchers", "PowerUps", "Decoration"]

ENV = {"Snow": 0, "Grass": 1, "Cheese": 2}


def level_objects():
    """levelObjects of the builder set-up: index -> resource path (None for empty)."""
    out = [None] * (OBJECT_BASE + len(OBJECTS))
    for i, (name, _) in enumerate(CELLS):
        out[i] = "Platforms/Cells/" + name
    for n in range(1, MAX_PIECE + 1):
        out[GROUND_BASE + n] = "Platforms/Ground_%d" % n
        out[CEILING_BASE + n] = "Platforms/Ceiling_%d" % n
    for i, path in enumerate(OBJECTS):
        out[OBJECT_BASE + i] = path
    return out


def level_helpers():
    out = [0] * (OBJECT_BASE + len(OBJECTS))
    for i, (_, spawned) in enumerate(CELLS):
        out[i] = E[spawned]
    return out


def category(name):
    for sub, group, helper, depth in CATEGORIES:
        if sub in name:
            return group, helper, depth
    return "Geometry", None, 0.0


def write_json(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r3(v):
    return [round(x, 4) + 0.0 for x in v]


def mr(primitive, material):
    return {"type": "MeshRenderer", "fields": {"primitive": primitive, "material": {"asset": material}}}


def box(size, centre=(0, 0, 0), trigger=False):
    return {"type": "BoxCollider", "fields": {"isTrigger": trigger, "size": r3(size), "center": r3(centre)}}


def tf(pos=(0, 0, 0), scale=None, rot=None):
    t = {"position": r3(pos)}
    if scale:
        t["scale"] = r3(scale)
    if rot:
        t["rotation"] = r3(rot)
    return t


def mover():
    return [{"type": "PoolableObject", "fields": {"BoundsBasedOn": 0}},
            {"type": "MovingObject", "fields": {"Speed": RUN_SPEED}},
            {"type": "OutOfBoundsRecycle", "fields": {"DestroyDistanceBehindBounds": 5}}]


PLATFORM_MAT = "PlatformsTextures/PlatformsMaterial"


def ground_cells(n, origin_x=0.0, below=True):
    """Renderers of a ground piece n cells long, the first centred on origin_x: the slab reaches
    down from the top of the collider (or, for a ceiling, up from its bottom)."""
    y = -0.7 if below else 0.7
    return [{"name": "Cell%d" % k, "transform": tf((origin_x + k * U, y, 0), (U, 2.8, 6)),
             "components": [mr("Cube", PLATFORM_MAT)]} for k in range(n)]


# --- shared templates --------------------------------------------------------------------------

def write_platforms():
    for n in range(1, MAX_PIECE + 1):
        write_json("Platforms/Ground_%d.json" % n, {
            "name": "Ground_%d" % n, "layer": "Ground",
            "components": [box((n * U, U, 6), ((n - 1) * U / 2, 0, 0))],
            "children": ground_cells(n)})
        write_json("Platforms/Ceiling_%d.json" % n, {
            "name": "Ceiling_%d" % n, "layer": "Ground",
            "components": [box((n * U, U, 6), ((n - 1) * U / 2, 0, 0))],
            "children": ground_cells(n, below=False)})
    for name, _ in CELLS:
        write_json("Platforms/Cells/%s.json" % name, {"name": name})
    base = {"name": "TB_ClusterBase", "tag": "Cluster",
            "components": [box((1, 1, 15.5), trigger=True),
                           {"type": "ClusterElements",
                            "fields": {g: {"ref": "TB_ClusterBase/" + g} for g in GROUPS}}] + mover(),
            "children": [{"name": g} for g in GROUPS]}
    write_json("Platforms/TB_ClusterBase.json", base)
    for k, helper in enumerate(HELPERS):
        write_json("Helpers/%s.json" % helper, {
            "name": helper,
            "components": [{"type": "PlatformSpawnerHelper",
                            "fields": {"waves": [{"wave": [E[HELPER_DEFAULT[k]]]}],
                                       "wavesSettings": [{"priority": [100]}]}}]})
    write_json("Levels/TB_LevelGenerator.json", {
        "name": "TB_LevelGenerator",
        "components": [{"type": "LevelGenerator", "fields": {
            "clusterBase": {"asset": "Platforms/TB_ClusterBase"},
            "levelObjects": [{"asset": p} if p else None for p in level_objects()],
            "levelHelpers": level_helpers(),
            "helperList": [{"asset": "Helpers/" + h} for h in HELPERS],
            "useHelpers": True, "unitValue": U}}]})
    write_intro()
    write_final()
    write_gems_and_checkpoint()
    write_pieces()


def stripes(x, y, depth=6.0):
    out = []
    n = int(depth / 0.6)
    for k in range(n):
        out.append({"name": "Stripe%d" % k, "transform": tf((x, y, -depth / 2 + 0.3 + k * 0.6), (0.6, 0.03, 0.6)),
                    "components": [mr("Cube", "materials/level/" + ("LineWhite" if k % 2 == 0 else "LineBlack"))]})
    return out


INTRO_LENGTH = 30.0
# The intro ground reaches past its collider, so the 5-unit step the first level spawner leaves
# after the last intro platform is a gap of 2.5 to jump.
INTRO_LIP = 2.5


def intro_cluster(name, length, lip, with_sign):
    """An intro platform: ground top at y = 0 when its pivot is at the spawner height."""
    top = -SPAWNER_Y
    children = [
        {"name": "Ground", "layer": "Ground", "transform": tf((0, top - 0.7, 0)),
         "components": [box((length, U, 6))],
         "children": [{"name": "Body", "transform": tf((0, -0.7, 0), (length, 2.8, 6)),
                       "components": [mr("Cube", PLATFORM_MAT)]}]},
    ]
    if lip > 0:
        children.append({"name": "Lip", "layer": "Ground", "transform": tf((length / 2 + lip / 2, top - 0.72, 0)),
                         "components": [box((lip, U, 6))],
                         "children": [{"name": "Body", "transform": tf((0, -0.7, 0), (lip, 2.8, 6)),
                                       "components": [mr("Cube", PLATFORM_MAT)]}]})
    for k, x in enumerate((-length / 2 + 3, length / 2 - 4)):
        children.append({"template": "Prefabs/" + ("ZB_props_TreeA" if k == 0 else "ZE_props_TreeC"),
                         "name": "Tree%d" % k, "transform": tf((x, top, 5))})
    comps = [box((length, 1, 15.5), trigger=True)]
    if with_sign:
        # The start sign stands near the far end: the last intro platform shows it as the run starts.
        sign_x = length / 2 - 6
        children.append({
            "name": "StartSign", "active": False, "transform": tf((sign_x, top, 0)),
            "children": [
                {"name": "PostNear", "transform": tf((0, 2, -3.3), (0.3, 2, 0.3)),
                 "components": [mr("Cylinder", "materials/level/FinishPost")]},
                {"name": "PostFar", "transform": tf((0, 2, 3.3), (0.3, 2, 0.3)),
                 "components": [mr("Cylinder", "materials/level/FinishPost")]},
                {"name": "Banner", "transform": tf((0, 4.1, 0), (0.2, 0.6, 7)),
                 "components": [mr("Cube", "materials/props/Gold")]},
                {"name": "StartLine", "layer": "Switch", "transform": tf((0, 2, 0)),
                 "components": [box((0.4, 6, 8), trigger=True), {"type": "StarLineScript"}],
                 "children": stripes(0, -1.98)},
            ]})
        comps.append({"type": "OpeningCluster", "fields": {"startSign": {"ref": name + "/StartSign"}}})
    return {"name": name, "tag": "Cluster", "components": comps + mover(), "children": children}


def write_intro():
    write_json("Platforms/TB_IntroCluster.json", intro_cluster("TB_IntroCluster", INTRO_LENGTH, INTRO_LIP, True))


FINAL_LENGTH = 70.0


def write_final():
    top = -SPAWNER_Y
    fx = -FINAL_LENGTH / 2 + 14  # the finish line, 14 units in
    confetti_colours = [[1, 0.3, 0.3, 1], [1, 0.85, 0.2, 1], [0.3, 0.7, 1, 1], [0.5, 1, 0.4, 1]]
    confettis = []
    for k in range(4):
        confettis.append({"name": "Confetti%d" % k, "active": False,
                          "transform": tf((fx + (-1 if k % 2 == 0 else 1), top + 6, -2.0 + 1.3 * k)),
                          "components": [{"type": "ParticleSystem", "fields": {
                              "duration": 2, "looping": True, "playOnAwake": True, "startLifetime": 1.5,
                              "startLifetimeMax": 2.5, "startSpeed": 4, "startSpeedMax": 7, "startSize": 0.12,
                              "startSizeMax": 0.2, "startColor": confetti_colours[k], "gravityModifier": 0.25,
                              "rateOverTime": 40, "maxParticles": 120, "shape": 0, "shapeRadius": 0.5,
                              "simulationSpace": 1, "randomSeed": 17 + k}}]})
    checks = [{"name": "Check%d" % k, "transform": tf((0, -0.25 if k % 2 == 0 else 0.25, -0.45 + 0.1 * k),
                                                      (1.04, 0.5, 0.1)),
               "components": [mr("Cube", "materials/level/LineBlack")]} for k in range(10)]
    decos = []
    for env, items in (("Cheese", [("Wedge", "Cube", "materials/level/EndCheese", (0.8, 0.6, 0.8), (0, 45, 0))]),
                       ("Grass", [("Bush", "Sphere", "materials/props/LeafLight", (1.2, 0.9, 1.2), None)]),
                       ("Snow", [("Snowman", "Sphere", "materials/props/Snow", (1.0, 1.0, 1.0), None)])):
        kids = []
        for k, x in enumerate((-20, -8, 6, 18)):
            for name, prim, m, s, rot in items:
                kids.append({"name": "%s%d" % (name, k), "transform": tf((x, top + s[1] / 2, 4.5 + (k % 2)), s, rot),
                             "components": [mr(prim, m)]})
        decos.append({"name": "Deco_" + env, "active": False, "children": kids})
    name = "TB_FinalPlatform"
    root = {
        "name": name, "tag": "Cluster",
        "components": [box((FINAL_LENGTH, 1, 15.5), trigger=True)] + mover(),
        "children": [
            {"name": "Platform", "layer": "Ground", "transform": tf((0, top - 1.4, 0), (FINAL_LENGTH, 2.8, 6)),
             "components": [box((1, 1, 1)), mr("Cube", "materials/level/EndGrass"),
                            {"type": "FinalPlatformScript", "fields": {
                                "mat": [{"asset": "materials/level/End" + e} for e in ("Cheese", "Grass", "Snow")],
                                "decoratives": [{"ref": name + "/Deco_" + e} for e in ("Cheese", "Grass", "Snow")]}}]},
            *decos,
            {"name": "Finish", "transform": tf((fx, top, 0)), "children": [
                {"name": "FinishTrigger", "layer": "Switch", "transform": tf((0, 3, 0)),
                 "components": [box((1, 8, 12), trigger=True), {"type": "FinalLevelTrigger", "fields": {
                     "thisCluster": {"ref": name, "component": "MovingObject"},
                     "confettis": [{"ref": "%s/Confetti%d" % (name, k)} for k in range(4)],
                     "forceAmount": 700, "forceAmount2": 700,
                     "blackFontMaterial": {"asset": "materials/level/CelebrationLettering"},
                     "celebrationCamera": {"ref": name + "/Finish/CelebrationCamera"}}}]},
                {"name": "PostNear", "transform": tf((0, 2, -3.3), (0.35, 2, 0.35)),
                 "components": [mr("Cylinder", "materials/level/FinishPost")]},
                {"name": "PostFar", "transform": tf((0, 2, 3.3), (0.35, 2, 0.35)),
                 "components": [mr("Cylinder", "materials/level/FinishPost")]},
                {"name": "Banner", "transform": tf((0, 4.3, 0), (0.25, 0.9, 7)),
                 "components": [mr("Cube", "materials/level/LineWhite")], "children": checks},
                {"name": "Lettering", "transform": tf((-0.2, 4.3, 0), (0.02, 0.6, 5)),
                 "components": [mr("Cube", "materials/level/CelebrationLettering")]},
                {"name": "CelebrationCamera", "transform": tf((6, 3, -9), rot=(15, 0, 0))},
            ]},
            *confettis,
        ]}
    write_json("Platforms/%s.json" % name, root)
    for env, colour, tex in (("Cheese", "#FFFFFF", "Cheese"), ("Grass", "#FFFFFF", "Grass"), ("Snow", "#FFFFFF", "Snow")):
        full = os.path.join(ASSETS, "materials", "level", "End%s.mat.json" % env)
        with open(full, "w") as f:
            json.dump({"shader": "Lit", "properties": {"_Color": colour,
                                                         "_MainTex": {"asset": "PlatformsTextures/" + tex}}}, f)
            f.write("\n")




def write_gems_and_checkpoint():
    """The three gems of a level and the checkpoint, each placed as it is at a cell of the row on
    the ground: their origin sits half a cell below the cell's centre, on the ground."""
    with open(os.path.join(ASSETS, "Prefabs", "ZM_Gem.json")) as f:
        has_gem_script = '"GemScript"' in f.read()
    flags = {"Final": "FinalGem", "In1": "InLevelGem1", "In2": "InLevelGem2"}
    for kind, name in GEMS.items():
        gem = {"template": "Prefabs/ZM_Gem", "name": "Gem", "transform": tf((0, -U / 2, 0))}
        if has_gem_script:
            gem["overrides"] = {"": {"GemScript": {flags[kind]: True}}}
        write_json("Platforms/Gems/%s.json" % name, {"name": name, "children": [gem]})
    write_json("Platforms/CheckPoint.json", {
        "name": "CheckPoint",
        "children": [
            {"name": "PostNear", "transform": tf((0, 1.3, -3.3), (0.3, 2, 0.3)),
             "components": [mr("Cylinder", "materials/level/FinishPost")]},
            {"name": "PostFar", "transform": tf((0, 1.3, 3.3), (0.3, 2, 0.3)),
             "components": [mr("Cylinder", "materials/level/FinishPost")]},
            {"name": "Banner", "transform": tf((0, 3.4, 0), (0.2, 0.5, 7)),
             "components": [mr("Cube", "materials/props/Gem")]},
            {"name": "Line", "layer": "Switch", "transform": tf((0, 1.3, 0)),
             "components": [box((0.6, 4, 8), trigger=True), {"type": "CheckPoint"}],
             "children": stripes(0, -1.98)},
        ]})


def write_pieces():
    """The pieces of PIECES. Each is placed at a cell of the row on the ground: its origin sits at
    the cell's centre, half a cell above the ground."""
    ground = -U / 2

    def wrap(name, child):
        write_json("Platforms/Pieces/%s.json" % name, {"name": name, "children": [child]})

    wrap("SlideGatePiece", {"template": "Gates/SlideGate", "name": "SlideGate", "transform": tf((0, ground, 0))})
    wrap("PointsPickup", {"template": "Pickups/Coin", "name": "Coin", "transform": tf((0, ground, 0))})
    wrap("SpeedPickup", {"template": "Pickups/SpeedBonus", "name": "SpeedBonus", "transform": tf((0, ground, 0))})
    # On the first cell of a two-cell pit: the saw stands in its middle, its deadly box 0.3 below
    # the ground.
    for saw, piece in PIT_SAWS.items():
        blade = {"R_Static_Saw": 0.85, "X_Hazard_VerticalSaw": 1.05}[saw]
        depth = blade + 1.955 + 0.3
        wrap(piece, {"template": "Prefabs/" + saw, "name": saw, "transform": tf((U / 2, ground - depth, 0))})
    # The decks circle under the pit; at the top of their round they pass 0.5 below the ground,
    # so they catch a member that falls short but never rise into the herd's way.
    for piece in PIT_DECKS:
        deck = piece[len("PitDecks_"):]
        wrap(piece, {"template": "Prefabs/" + deck, "name": deck, "transform": tf((U / 2, ground - 3.2, 0))})
    # A fruit with a magnet: a member that comes within 3 units draws it in.
    for kind, source in zip(FRUIT_KINDS, ("a_Banana", "b_Orange", "c_Blueberry", "d_Watermelon")):
        with open(os.path.join(ASSETS, "Prefabs", source + ".json")) as f:
            fruit = json.load(f)
        fruit["transform"] = tf((0, ground, 0))
        fruit.setdefault("children", []).append({
            "name": "magnet",
            "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3.0,
                                                                 "center": [0, 0.8, 0]}},
                           {"type": "MagneticItem", "fields": {"followSpeed": 20}}]})
        wrap("MagnetFruit_" + kind, fruit)


# --- cluster grids -----------------------------------------------------------------------------

class Grid:
    def __init__(self, length):
        self.length = length
        self.rows = OPEN_ROW + 1
        self.cells = [[None] * (length + 1) for _ in range(self.rows)]
        self.cells[OPEN_ROW][0] = OPEN
        self.cells[OPEN_ROW][length] = CLOSE

    def put(self, row, col, value):
        assert self.cells[row][col] is None, (row, col)
        self.cells[row][col] = value

    def free(self, row, col):
        return 0 < col <= self.length and self.cells[row][col] is None

    def csv(self):
        return "\n".join(",".join("" if v is None else str(v) for v in row) for row in self.cells) + "\n"


def runs_with_pits(rng, first, last, pits):
    """Stretches of ground from column `first` to `last` with `pits` two-cell pits between them,
    each stretch at least 8 cells long."""
    if not pits:
        return [(first, last)]
    inner = last - first + 1 - PIT * pits
    assert inner >= 8 * (pits + 1), (first, last, pits)
    runs = [8] * (pits + 1)
    for _ in range(inner - 8 * (pits + 1)):
        runs[rng.randrange(pits + 1)] += 1
    out, col = [], first
    for k, run in enumerate(runs):
        out.append((col, col + run - 1))
        col += run + (PIT if k < pits else 0)
    return out


def lay(g, row, base, runs):
    for start, end in runs:
        n = end - start + 1
        while n > 0:
            piece = min(n, MAX_PIECE)
            g.put(row, start, base + piece)
            start += piece
            n -= piece


def compose(rng, spec):
    """A cluster grid from its rules (see STAGES): ground with pits, and on it what the rules
    ask for, each where the herd can take it or jump it."""
    length = spec["length"]
    g = Grid(length)
    mode = spec.get("gravity")
    floor, ceiling = [], []
    trigger = None
    if mode is None:
        floor = runs_with_pits(rng, 1, length, spec.get("pits", 0))
    elif mode == "ceiling":
        ceiling = runs_with_pits(rng, 1, length, spec.get("pits", 0))
    elif mode == "up":
        trigger = length - 12
        floor = [(1, length)]
        ceiling = [(trigger - 3, length)]
    elif mode == "down":
        trigger = 10
        ceiling = [(1, trigger + 3)]
        floor = [(trigger - 4, length)]
    lay(g, GROUND_ROW, GROUND_BASE, floor)
    lay(g, CEILING_ROW, CEILING_BASE, ceiling)
    if mode == "up":
        g.put(ON_GROUND, trigger, GRAVITY)
    elif mode == "down":
        g.put(UNDER_CEILING + 1, trigger, GRAVITY)

    on_floor = set(c for a, b in floor for c in range(a, b + 1))
    on_ceiling = set(c for a, b in ceiling for c in range(a, b + 1))
    # Where the herd leaves the ground or lands: the cluster's ends and the pits' edges.
    surface = floor if mode in (None, "up") else ceiling
    pits = [list(range(a_end + 1, b_start)) for (_, a_end), (b_start, _) in zip(surface, surface[1:])]
    edges = [0, length + 1] + [c for p in pits for c in (p[0], p[-1])]
    jumps = []  # columns of what the herd jumps over (hazards, raised fruits)
    keep_clear = []  # columns under a hanging bomb
    if trigger is not None:
        edges.append(trigger)

    def clear_of(c, before, after):
        """Column c has `before` cells of ground before it and `after` after it, away from edges."""
        return all(not (e - after <= c <= e + before) for e in edges)

    pit_fill = spec.get("pit_fill") or []
    for pit in pits:
        if mode is None and rng.random() < spec.get("decks", 0.0):
            g.put(ON_GROUND, pit[0], PIECE[rng.choice(PIT_DECKS)])
        elif pit_fill and mode is None:
            kind = rng.choice(pit_fill)
            g.put(ON_GROUND, pit[0], PIECE[PIT_SAWS[kind]] if kind in PIT_SAWS else CELL_OF[kind])
        row = HIGH if mode is None else UNDER_CEILING
        for c in pit:
            g.put(row, c, COIN)

    if mode in ("ceiling",):
        # Coins and fruits hang where the flipped herd runs.
        for _ in range(spec.get("fruits", 1)):
            starts = [c for c in sorted(on_ceiling) if clear_of(c, 3, 5) and
                      all(g.free(UNDER_CEILING, c + k) and (c + k) in on_ceiling for k in range(3))]
            if starts:
                c = rng.choice(starts)
                kind = rng.choice(FRUITS)
                for k in range(3):
                    g.put(UNDER_CEILING, c + k, kind)
        return g

    def spots(row, before, after, width=1, away=()):
        out = []
        for c in sorted(on_floor):
            cols = range(c, c + width)
            if not all(x in on_floor and g.free(row, x) and g.free(ON_GROUND, x) for x in cols):
                continue
            if not clear_of(c, before, after + width - 1):
                continue
            if any(abs(c - j) < d for j, d in away):
                continue
            out.append(c)
        return out

    def taken(extra=0):
        return [(j, 7 + extra) for j in jumps] + [(b, 8) for b in keep_clear]

    if mode == "up" or mode == "down":
        # Coins along the floor; nothing to jump near the flip.
        for c in spots(ON_GROUND, 2, 2)[:4]:
            g.put(ON_GROUND, c, COIN)
        return g

    booster = spec.get("booster") or spec.get("speed")
    if booster:
        g.put(ON_GROUND, 3, BOOSTER if spec.get("booster") else PIECE["SpeedPickup"])
        edges.append(3)
        for c in range(6, length - 2, 3):
            if g.free(ON_GROUND, c):
                g.put(ON_GROUND, c, COIN)
        return g

    # Ground hazards, each jumped on its own.
    kinds = spec.get("hazards") or []
    for _ in range(spec.get("hazard_count", 0) if kinds else 0):
        kind = rng.choice(kinds)
        width = 2 if kind in ("ZO_Hazard_Car", "ZF_Horizontal_Saw_3") else 1
        options = spots(ON_GROUND, 6, 6, width, taken())
        if not options:
            break
        c = rng.choice(options)
        g.put(ON_GROUND, c, CELL_OF[kind])
        jumps.append(c)

    # Fruits: three of a kind in a row, on the ground or 1.4 above it (a jump takes them). A row
    # with magnets floats 2.8 up and is drawn in; a broken row starts with two of another kind,
    # which the leader drops when the third fruit is not theirs.
    for _ in range(spec.get("fruits", 1)):
        magnet = rng.random() < spec.get("magnet", 0.0)
        high = magnet or rng.random() < spec.get("fruit_high", 0.0)
        broken = not high and rng.random() < spec.get("broken", 0.0)
        row = HIGH if magnet else LOW if high else ON_GROUND
        width = 5 if broken else 3
        options = [c for c in spots(ON_GROUND, 4 if high else 2, 6 if high else 2, width, taken() if high else ())
                   if all(g.free(r, c + k) for k in range(width) for r in ((row, LOW) if magnet else (row,)))]
        if not options:
            continue
        c = rng.choice(options)
        kind = rng.randrange(len(FRUITS))
        if broken:
            other = (kind + 1 + rng.randrange(len(FRUITS) - 1)) % len(FRUITS)
            for k in range(2):
                g.put(row, c + k, FRUITS[other])
            c += 2
        for k in range(3):
            g.put(row, c + k, (MAGNET_FRUITS if magnet else FRUITS)[kind])
        if high:
            jumps.append(c)

    # Bombs hang 1.4 above the ground and saws 2.8, far from anything that asks for a jump.
    for _ in range(spec.get("overhead", 0)):
        kind = rng.choice(spec.get("hanging") or ["m_Hazard_FlyBombstatic"])
        width = 3 if OVERHEAD[kind] == HIGH else 1
        options = [c for c in spots(LOW, 8 + width, 7 + width, 1, [(j, 8 + width) for j in jumps] +
                                    [(b, 4 + width) for b in keep_clear])
                   if all(g.free(r, x) for r in (LOW, HIGH) for x in range(c - width // 2, c + width // 2 + 1))]
        if not options:
            break
        c = rng.choice(options)
        g.put(OVERHEAD[kind], c, CELL_OF[kind])
        keep_clear.append(c)

    for what, value in (("gem", None), ("checkpoint", CHECKPOINT), ("key", KEY), ("switch", SWITCH),
                        ("gate", PIECE["SlideGatePiece"])):
        if not spec.get(what):
            continue
        if what == "gem":
            value = GEM_VALUE[spec["gem"]]
        options = spots(ON_GROUND, 2, 2, 1)
        if options:
            # Near the middle of the cluster, where it shows well.
            options.sort(key=lambda c: abs(c - length / 2))
            g.put(ON_GROUND, options[rng.randrange(min(3, len(options)))], value)
        else:
            raise AssertionError("no room for the %s in a cluster of %d cells" % (what, length))

    if rng.random() < spec.get("powerup", 0.0):
        options = spots(ON_GROUND, 2, 2, 1)
        if options:
            g.put(ON_GROUND, rng.choice(options), rng.choice(spec.get("powerups") or POWERUPS[:2]))

    if rng.random() < spec.get("points", 0.0):
        options = spots(ON_GROUND, 2, 2, 1)
        if options:
            g.put(ON_GROUND, rng.choice(options), PIECE["PointsPickup"])

    # Coins: a run or two on the ground.
    for _ in range(2):
        options = [c for c in spots(ON_GROUND, 2, 2, 4)]
        if options:
            c = rng.choice(options)
            for k in range(rng.randrange(3, 5)):
                g.put(ON_GROUND, c + k, COIN)
    # Trees stand behind the track.
    for c in range(1 + rng.randrange(3), length + 1, 4):
        if c in on_floor and g.free(ON_GROUND, c):
            g.put(ON_GROUND, c, rng.choice(TREES + [HYDRANT]))
    return g


def build(grid_text, name):
    """What the builder makes of a grid: the cluster template (with its pivot on the centre of
    its collider span) and the collider length."""
    rows = [line.split(",") for line in grid_text.split("\n")]
    width = max(len(r) for r in rows)
    grid = [[int(c) if c.strip() else -1 for c in r + [""] * (width - len(r))] for r in rows]
    objects = level_objects()
    helpers = level_helpers()
    placed = {g: [] for g in GROUPS}
    opened = None
    size_x = None
    for a in range(width):
        for i in range(len(grid)):
            v = grid[i][a]
            if v == CLOSE:
                size_x = (a - opened[1]) * U
            if v == OPEN:
                opened = (i, a)
            if v < 0 or v >= len(objects) or objects[v] is None:
                continue
            template = objects[v]
            obj_name = template.split("/")[-1]
            group, helper, depth = category(obj_name)
            x, y = a * U, -i * U
            if helper is not None:
                placed[group].append({"template": "Helpers/" + HELPERS[helper], "name": HELPERS[helper] + "(Clone)",
                                      "pos": (x, y - 0.5 * U, depth), "wave": helpers[v]})
            else:
                placed[group].append({"template": template, "name": obj_name + "(Clone)", "pos": (x, y, 0)})
    assert opened == (OPEN_ROW, 0) and size_x is not None
    root = (U / 2 + size_x / 2, -OPEN_ROW * U, 0.0)
    children = []
    for g in GROUPS:
        kids = placed[g]
        gx = sum(k["pos"][0] for k in kids) / len(kids) if kids else 0.0
        gpos = (gx, root[1], 0.0)
        entries = []
        for k in kids:
            local = [k["pos"][j] - gpos[j] for j in range(3)]
            e = {"template": k["template"], "name": k["name"], "transform": tf(local)}
            if "wave" in k:
                e["overrides"] = {"": {"PlatformSpawnerHelper": {"waves": [{"wave": [k["wave"]]}]}}}
            entries.append(e)
        children.append({"name": g, "transform": tf([gpos[j] - root[j] for j in range(3)]), "children": entries})
    template = {
        "name": name, "tag": "Cluster",
        "components": [box((size_x, 1, 15.5), trigger=True),
                       {"type": "ClusterElements", "fields": {g: {"ref": name + "/" + g} for g in GROUPS}}] + mover(),
        "children": children}
    return template, size_x


# --- rules -------------------------------------------------------------------------------------

# The hazards met one at a time, a level each from level 11 on, roughly from the plainest to the
# trickiest; then the combinations draw from those already met.
HAZARD_ORDER = ["e_Spikes", "ZL_Hazard_Spikes", "j_Hazard_Tire", "Z_Hazard_Acidpit", "R_Static_Saw",
                "p_Hazard_CubeBomb",
                "f_Mine", "Q_hazard_Doubletire", "m_Hazard_FlyBombstatic", "ZA_Hazard_Sewer", "n_Horizontal_Saw",
                "S_Hazard_CubeBomb_nospark", "X_Hazard_VerticalSaw", "v_Hazard_Doubletire", "ZH_Hazard_Bullet",
                "o_Horizontal_Saw2",
                "W_Hazard_Tripleletire", "ZG_hazard_DoubleCubeBomb", "ZO_Hazard_Car", "ZF_Horizontal_Saw_3",
                "k_Hazard_FlyBomb", "ZR_Hazzard_Punch", "l_Hazard_RetainingWall", "h_Fountain", "ZN_Hazard_Booster"]
# The standing saws stand in pits (see PIT_SAWS).
FIRST_HAZARD_LEVEL = 11

# What each stretch of levels holds; an entry holds from its first level until the next entry and
# changes only what it names. Numbers given as (a, b) grow from a at the entry's first level to b
# at the last level before the next entry.
#   seconds      length of the run to the end platform at run speed
#   env          environment, or a list the levels take in turn
#   length       cluster length range in cells
#   pits         pits per cluster; pit_fill: what fills a pit
#   gap          gap range between clusters
#   fruits       rows of three fruits per cluster; fruit_high: share of rows 1.4 up (jumped for)
#   hazards      "learned": every hazard met so far; "one": the level's own hazard only
#   hazard_count ground hazards per cluster; overhead: hanging bombs per cluster
#   powerup      chance of a power-up per cluster
#   gems         gems in the level; checkpoints: checkpoints in the level
#   gravity      flipped-gravity stretches; ceiling: clusters in each
#   keys         key-and-switch pairs; switches: plain switches; boosters: booster clusters
#   gates        slide gates in the level; speed_bonus: clusters opened by the kit's speed pickup
#   points       chance of the kit's points pickup per cluster
#   broken       share of fruit rows on the ground that start with two fruits of another kind
#   magnet       share of fruit rows that float 2.8 up with magnets
#   decks        share of pits with circling decks under them
#   balls        colour balls come by on their own, every 6 to 10 seconds
STAGES = [
    (1, {"seconds": (30, 36), "env": "Grass", "length": (14, 22), "pits": 0, "gap": (2.0, 2.6), "fruits": 1,
         "fruit_high": 0.0, "hazards": None, "hazard_count": 0, "overhead": 0, "powerup": 0.0, "gems": 1,
         "checkpoints": 0, "gravity": 0, "ceiling": 2, "keys": 0, "switches": 0, "boosters": 0, "pit_fill": None,
         "gates": 0, "speed_bonus": 0, "points": 0.0, "broken": 0.0, "magnet": 0.0, "decks": 0.0, "balls": False}),
    (3, {"seconds": (38, 44), "env": ["Snow", "Cheese", "Grass"], "length": (18, 28), "pits": 1,
         "gap": (2.2, 2.8), "gems": 3}),
    (6, {"seconds": (44, 48), "fruits": 2, "fruit_high": (0.0, 0.6), "powerup": 0.2, "points": 0.25,
         "broken": 0.3}),
    (FIRST_HAZARD_LEVEL, {"seconds": (46, 56), "length": (22, 30), "hazards": "one", "hazard_count": 1,
                          "fruit_high": 0.3, "powerup": 0.25, "magnet": 0.2, "balls": True}),
    (FIRST_HAZARD_LEVEL + len(HAZARD_ORDER), {"seconds": (56, 64), "length": (26, 34), "hazards": "learned",
                                              "hazard_count": (2, 3), "pits": (1, 2),
                                              "pit_fill": PIT_HAZARDS + list(PIT_SAWS), "overhead": (0, 1),
                                              "checkpoints": 1}),
    (40, {"decks": 0.5}),
    (46, {"seconds": (60, 66), "switches": 2, "gates": 2}),
    (56, {"seconds": (62, 68), "boosters": 1, "speed_bonus": 1, "switches": 1, "gates": 1, "hazard_count": 3}),
    (64, {"seconds": (64, 70), "gravity": 1, "ceiling": (2, 3), "checkpoints": 2}),
    (72, {"seconds": (66, 72), "keys": 1, "switches": 1, "gravity": (1, 2), "ceiling": (2, 3), "overhead": 1}),
]

# One seed per level: change one to draw that level anew.
SEEDS = {n: 1000 + 37 * n for n in range(1, LEVEL_COUNT + 1)}
SEEDS[1], SEEDS[2], SEEDS[3] = 101, 202, 303

# The endless level: a long loop of what the numbered levels hold, taken in turn for ever.
ENDLESS = {"seed": 9001, "env": "Grass", "clusters": 36, "rules_from": [20, 35, 50, 60, 70, 78]}


def rules_for(n):
    rules = {}
    for k, (first, entry) in enumerate(STAGES):
        if first > n:
            break
        last = STAGES[k + 1][0] - 1 if k + 1 < len(STAGES) else LEVEL_COUNT
        for key, value in entry.items():
            if isinstance(value, tuple) and len(value) == 2 and key not in ("length", "gap"):
                a, b = value
                t = min(1.0, (n - first) / max(1, last - first))
                value = a + (b - a) * t
                if isinstance(a, int) and isinstance(b, int):
                    value = int(round(value))
            rules[key] = value
    return rules


def environment(rules, n):
    env = rules["env"]
    if isinstance(env, list):
        # The environment changes every other level.
        env = env[((n - 1) // 2) % len(env)]
    return env


def hazards_for(rules, n):
    if rules["hazards"] == "one":
        return [HAZARD_ORDER[min(n - FIRST_HAZARD_LEVEL, len(HAZARD_ORDER) - 1)]]
    if rules["hazards"] == "learned":
        return list(HAZARD_ORDER)
    return []


def plan(rng, rules, n):
    """The level's clusters, in order: a list of cluster rules."""
    kinds = hazards_for(rules, n)
    ground = [k for k in kinds if k in GROUND_HAZARDS]
    pit_fill = [k for k in kinds if k in PIT_HAZARDS or k in PIT_SAWS] or rules.get("pit_fill")
    hanging = [k for k in kinds if k in OVERHEAD]
    overhead = rules["overhead"] if rules["overhead"] else (1 if hanging else 0)
    booster_level = "ZN_Hazard_Booster" in kinds and rules["hazards"] == "one"

    def plain(extra=None):
        lo, hi = rules["length"]
        pits = rules["pits"]
        c = {"length": max(rng.randrange(lo, hi + 1), 8 * (pits + 1) + PIT * pits), "pits": pits,
             "pit_fill": pit_fill, "fruits": rules["fruits"], "fruit_high": rules["fruit_high"],
             "hazards": ground, "hazard_count": rules["hazard_count"], "overhead": overhead, "hanging": hanging,
             "powerup": rules["powerup"], "points": rules["points"], "broken": rules["broken"],
             "magnet": rules["magnet"], "decks": rules["decks"]}
        c.update(extra or {})
        return c

    gap = sum(rules["gap"]) / 2
    # Set pieces, spread along the level; they count towards its length.
    pieces = []
    for _ in range(rules["gravity"]):
        pieces.append([{"length": 28, "gravity": "up"}]
                      + [{"length": rng.randrange(18, 27), "gravity": "ceiling", "pits": 1, "fruits": 1}
                         for _ in range(rules["ceiling"])]
                      + [{"length": 26, "gravity": "down"}])
    for _ in range(rules["boosters"] or (1 if booster_level else 0)):
        pieces.append([{"length": 38, "booster": True}])
    for _ in range(rules["speed_bonus"]):
        pieces.append([{"length": 38, "speed": True}])
    target = rules["seconds"] * RUN_SPEED - sum(c["length"] * U + gap for p in pieces for c in p)
    seq = []
    total = 0.0
    while total < target:
        c = plain()
        seq.append(c)
        total += c["length"] * U + gap
    count = len(seq)
    # From the last to the first, so each goes where it was meant to among the plain clusters.
    for k in reversed(range(len(pieces))):
        at = int((k + 1) * count / (len(pieces) + 1))
        seq[at:at] = pieces[k]
    count = len(seq)
    normal = [i for i, c in enumerate(seq) if not c.get("gravity") and not c.get("booster") and not c.get("speed")]

    def mark(i, key, value):
        # The nearest plain cluster at or after position i.
        for j in sorted(normal, key=lambda j: (j < i, abs(j - i))):
            if key not in seq[j]:
                seq[j][key] = value
                seq[j]["length"] = max(seq[j]["length"], 20)
                return
        raise AssertionError("no cluster for the %s" % key)

    gems = rules["gems"]
    if gems >= 2:
        mark(count // 3, "gem", "In1")
        mark(2 * count // 3, "gem", "In2")
    if gems >= 1:
        mark(count - 1, "gem", "Final")
    for k in range(rules["checkpoints"]):
        mark((k + 1) * count // (rules["checkpoints"] + 1), "checkpoint", True)
    for k in range(rules["keys"]):
        i = (2 * k + 1) * count // (2 * rules["keys"] + 2)
        mark(i, "key", True)
        mark(i + 1, "switch", True)
    for k in range(rules["switches"]):
        mark((k + 1) * count // (rules["switches"] + 1) + 1, "switch", True)
    for k in range(rules["gates"]):
        mark((2 * k + 1) * count // (2 * rules["gates"]), "gate", True)
    return seq


# --- levels ------------------------------------------------------------------------------------

def spawner_object(name, tag, pool, gap):
    o = {"name": name, "transform": tf((SPAWNER_X, SPAWNER_Y, 0)),
         "components": [
             {"type": "SimpleObjectPooler", "fields": pool},
             {"type": "DistanceSpawner", "fields": {
                 "OnlySpawnWhileGameInProgress": False, "GapOrigin": 0,
                 "MinimumGap": [gap[0], 0, 0], "MaximumGap": [gap[1], 0, 0]}}]}
    if tag:
        o["tag"] = tag
    return o


def write_clusters(rng, folder, prefix, seq):
    names, length = [], 0.0
    for k, spec in enumerate(seq, start=1):
        cname = "%s%d" % (prefix, k)
        text = compose(rng, spec).csv()
        full = os.path.join(ASSETS, folder, cname + ".csv")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
        template, size = build(text.rstrip("\n"), cname)
        write_json("%s/%s.json" % (folder, cname), template)
        names.append(cname)
        length += size
    return names, length


BALL_SPAWNER = "ColorBallSpawner"


def ball_spawner():
    """Colour balls float by on their own at the leader's height, one every 6 to 10 seconds from
    the timeline's third second."""
    return {"name": BALL_SPAWNER, "transform": tf((SPAWNER_X, 0, 0)),
            "components": [
                {"type": "SimpleObjectPooler", "fields": {"GameObjectToPool": {"asset": "Pickups/ColorBall"},
                                                          "PoolSize": 3, "PoolCanExpand": False}},
                {"type": "TimedSpawner", "fields": {"OnlySpawnWhileGameInProgress": True, "MinSpawnTime": 6,
                                                    "MaxSpawnTime": 10}}]}


def level_root(level, env, spawner, balls):
    timeline = {"platformSpawners": [{"ref": "%s/Spawners/%s" % (level, spawner["name"])}],
                "secondsForPlatformSpawner": [0], "loopPlatforms": False}
    spawners = [spawner]
    if balls:
        spawners.append(ball_spawner())
        timeline.update({"itemSpawners": [{"ref": "%s/Spawners/%s" % (level, BALL_SPAWNER)}],
                         "secondsForItemSpawner": [3], "loopItems": False})
    return {
        "name": level,
        "components": [{"type": "LevelPrefab", "fields": {
            "environment": ENV[env],
            "spawners": {"ref": level + "/Spawners"},
            "timerControl": {"ref": level + "/Timeline", "component": "TimerControl"}}}],
        "children": [
            {"name": "Timeline", "components": [{"type": "TimerControl", "fields": timeline}]},
            {"name": "Spawners", "children": spawners},
        ]}


def clear_folder(folder):
    full = os.path.join(ASSETS, folder)
    if os.path.isdir(full):
        for f in os.listdir(full):
            os.remove(os.path.join(full, f))


def write_level(n):
    rules = rules_for(n)
    rng = random.Random(SEEDS[n])
    level = "Level_%d" % n
    folder = "Levels/%s_Clusters" % level
    clear_folder(folder)
    names, length = write_clusters(rng, folder, "TB_LV%d_Cluster" % n, plan(rng, rules, n))
    # In turn: every cluster once, in order, then the end platform, which stops the spawner.
    pool = {"randomSpawning": False,
            "GameObjectsToPool": [{"asset": "%s/%s" % (folder, c)} for c in names]
            + [{"asset": "Platforms/TB_FinalPlatform"}],
            "PoolSize": len(names) + 1, "PoolCanExpand": False}
    spawner = spawner_object("PlatformSpawner_1", "firstSpawner", pool, rules["gap"])
    write_json("Levels/%s.json" % level, level_root(level, environment(rules, n), spawner, rules["balls"]))
    gaps = (len(names) + 1) * sum(rules["gap"]) / 2
    return int(round(length + gaps + INTRO_LIP + FINAL_LENGTH / 2 - 14))


def write_endless():
    rng = random.Random(ENDLESS["seed"])
    level = "Level_Endless"
    folder = "Levels/%s_Clusters" % level
    clear_folder(folder)
    seq = []
    per = ENDLESS["clusters"] // len(ENDLESS["rules_from"])
    for n in ENDLESS["rules_from"]:
        rules = rules_for(n)
        part = plan(rng, rules, n)
        for c in part:
            c.pop("gem", None)
            c.pop("checkpoint", None)
        # Whole set pieces only: a flipped stretch is kept with its way back down.
        kept, k = [], 0
        while k < len(part) and len(kept) < per:
            if part[k].get("gravity") == "up":
                j = k
                while part[j].get("gravity") != "down":
                    j += 1
                kept.extend(part[k:j + 1])
                k = j + 1
            else:
                kept.append(part[k])
                k += 1
        seq.extend(kept)
    names, _ = write_clusters(rng, folder, "TB_LVEndless_Cluster", seq)
    pool = {"randomSpawning": False,
            "GameObjectsToPool": [{"asset": "%s/%s" % (folder, c)} for c in names],
            "PoolSize": len(names), "PoolCanExpand": False}
    spawner = spawner_object("PlatformSpawner_1", "firstSpawner", pool, (2.2, 2.8))
    write_json("Levels/%s.json" % level, level_root(level, ENDLESS["env"], spawner, True))


DISTANCES = [0]
# Read by the screens' generator for the run's progress bar.
DISTANCES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_distances.json")


def main():
    write_platforms()
    for n in range(1, LEVEL_COUNT + 1):
        DISTANCES.append(write_level(n))
    write_endless()
    with open(DISTANCES_FILE, "w") as f:
        json.dump(DISTANCES, f)
        f.write("\n")


if __name__ == "__main__":
    main()
