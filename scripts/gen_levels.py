#!/usr/bin/env python3
"""Writes the levels: their clusters as CSV grids, the cluster templates built from those grids,
the level templates with their timelines, spawners and pools, and the platforms they share.

  assets/Platforms/          ground pieces Ground_<n>, the cluster base, the intro cluster, the
                             end platform, the cell markers of the grid (Cells/)
  assets/Helpers/            the five cell helpers (coins, hazards, decoration, fruits, power-ups)
  assets/Levels/TB_LevelGenerator.json   the builder set-up every cluster grid is read with
  assets/Levels/Level_<n>_Clusters/TB_LV<n>_Cluster<k>.csv / .json   a cluster: its grid and the
                             template built from it
  assets/Levels/Level_<n>.json           the level: LevelPrefab, timeline, spawners and pools

A cluster grid follows the level builder's format: cell (row r, column c) is the point
(1.4 c, -1.4 r, 0); 88 opens the cluster at row 5, column 0; 89 closes it at row 5, column L,
so its box collider is L cells long; row 3 holds the ground pieces (value 19 + n: a piece n cells
long starting at that cell), rows 0 to 2 the cells of helpers (coins, fruits, hazards, trees)
1.4 apart above the ground. The template is what the builder makes of the grid, with one step
of authoring on top: its pivot is moved to the centre of its collider span (children keep their
places), because the builder pulls the pivot towards x = 0 for every empty group and the
spawners place clusters edge to edge by their pivots. tests/world checks every template against
the builder's own result for its grid.

A level is a chain of clusters: the timeline switches on the first platform spawner (tagged
"firstSpawner": it continues 5 units after the last intro platform of the scene), later ones
continue after it, and the last entry spawns the end platform once. Gaps are sized from the
jump: about 3 units high and 0.7 s in the air, so 7 units at run speed 10, taken about 0.8 before
the edge; the members behind the leader jump at nearly the same moment from up to 3 units
further back, so no gap is wider than 2.8 and every stretch of ground is at least 8 cells long.

Standard library only; one seed per level, so the files come out the same every time.
"""

import json
import os
import random

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
U = 1.4
OPEN, CLOSE = 88, 89
OPEN_ROW = 5
GROUND_ROW = 3
GROUND_BASE = 19  # value GROUND_BASE + n: a ground piece n cells long
MAX_PIECE = 40
SPAWNER_X = 40.0
# The clusters' pivot height: their ground top is 3.5 above it, at world y = 0.
SPAWNER_Y = -((OPEN_ROW - GROUND_ROW) * U + U / 2)
RUN_SPEED = 10
PIT = 2  # cells: a 2.8-unit gap inside a cluster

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

# Cell values of the helper kinds: (cell marker name, what the helper spawns). The marker's name
# chooses the group and the helper, as the builder reads names.
CELLS = [
    ("CoinCell", "g_coin"),                       # 0
    ("HazardCell_Bomb", "m_Hazard_FlyBombstatic"),  # 1
    ("HazardCell_Spikes", "ZL_Hazard_Spikes"),     # 2
    ("HazardCell_Acid", "Z_Hazard_Acidpit"),       # 3
    ("DecorationCell_TreeA", "ZB_props_TreeA"),    # 4
    ("DecorationCell_TreeB", "ZC_props_TreeB"),    # 5
    ("DecorationCell_TreeC", "ZE_props_TreeC"),    # 6
    ("DecorationCell_TreeD", "ZD_props_TreeD"),    # 7
    ("DecorationCell_Hydrant", "Y_props_Hydrant"),  # 8
    ("MatchCell_Banana", "a_Banana"),              # 9
    ("MatchCell_Orange", "b_Orange"),              # 10
    ("MatchCell_Blueberry", "c_Blueberry"),        # 11
    ("MatchCell_Watermelon", "d_Watermelon"),      # 12
    ("PUPCell_ExtraJump", "i_POW_ExtraJump"),      # 13
    ("PUPCell_Invulnerability", "U_POW_Invulnerability"),  # 14
]
V = {name: i for i, (name, _) in enumerate(CELLS)}
COIN, BOMB, SPIKES, ACID = V["CoinCell"], V["HazardCell_Bomb"], V["HazardCell_Spikes"], V["HazardCell_Acid"]
TREES = [V["DecorationCell_TreeA"], V["DecorationCell_TreeB"], V["DecorationCell_TreeC"], V["DecorationCell_TreeD"]]
HYDRANT = V["DecorationCell_Hydrant"]
FRUITS = [V["MatchCell_Banana"], V["MatchCell_Orange"], V["MatchCell_Blueberry"], V["MatchCell_Watermelon"]]
POWERUPS = [V["PUPCell_ExtraJump"], V["PUPCell_Invulnerability"]]

# The builder's categories, first match wins: (substring, group, helper index, helper depth).
CATEGORIES = [("Coin", "Coins", 0, 0.0), ("Hazard", "Hazards", 1, 0.0), ("Decoration", "Decoration", 2, 5.0),
              ("Match", "Matchers", 3, 0.0), ("PUP", "PowerUps", 4, 0.0)]
HELPERS = ["CoinHelper", "HazardHelper", "DecorationHelper", "MatchHelper", "PowerUpHelper"]
HELPER_DEFAULT = ["g_coin", "m_Hazard_FlyBombstatic", "ZB_props_TreeA", "a_Banana", "i_POW_ExtraJump"]
GROUPS = ["Geometry", "Hazards", "Coins", "Matchers", "PowerUps", "Decoration"]
CENTRE_ORDER = ["Coins", "Matchers", "Geometry", "PowerUps", "Hazards", "Decoration"]

ENV = {"Snow": 0, "Grass": 1, "Cheese": 2}


def level_objects():
    """levelObjects of the builder set-up: index -> resource path (None for empty)."""
    out = [None] * (GROUND_BASE + MAX_PIECE + 1)
    for i, (name, _) in enumerate(CELLS):
        out[i] = "Platforms/Cells/" + name
    for n in range(1, MAX_PIECE + 1):
        out[GROUND_BASE + n] = "Platforms/Ground_%d" % n
    return out


def level_helpers():
    out = [0] * (GROUND_BASE + MAX_PIECE + 1)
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


def ground_cells(n, origin_x=0.0):
    """Renderers of a ground piece n cells long, the first centred on origin_x (top at +0.7)."""
    return [{"name": "Cell%d" % k, "transform": tf((origin_x + k * U, -0.7, 0), (U, 2.8, 6)),
             "components": [mr("Cube", PLATFORM_MAT)]} for k in range(n)]


# --- shared templates --------------------------------------------------------------------------

def write_platforms():
    for n in range(1, MAX_PIECE + 1):
        write_json("Platforms/Ground_%d.json" % n, {
            "name": "Ground_%d" % n, "layer": "Ground",
            "components": [box((n * U, U, 6), ((n - 1) * U / 2, 0, 0))],
            "children": ground_cells(n)})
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


def compose(rng, length, pits, pit_hazards, bombs, powerup, fruit_rows):
    """A cluster grid `length` cells long: ground from column 1 to `length`, `pits` pits of two
    cells (2.8 units, with a hazard helper from `pit_hazards` when given), coins, fruits, trees."""
    g = Grid(length)
    # Ground runs of at least 8 cells around each pit.
    cuts = []
    if pits:
        inner = length - PIT * pits
        assert inner >= 8 * (pits + 1), (length, pits)
        runs = [8] * (pits + 1)
        for _ in range(inner - 8 * (pits + 1)):
            runs[rng.randrange(pits + 1)] += 1
        col = 1
        for k, run in enumerate(runs):
            end = col + run - 1
            cuts.append((col, end))
            col = end + 1 + (PIT if k < pits else 0)
    else:
        cuts.append((1, length))
    ground = set()
    for start, end in cuts:
        n = end - start + 1
        while n > 0:
            piece = min(n, MAX_PIECE)
            g.put(GROUND_ROW, start, GROUND_BASE + piece)
            start += piece
            n -= piece
    for start, end in cuts:
        ground.update(range(start, end + 1))
    pit_cols = []
    for (_, a_end), (b_start, _) in zip(cuts, cuts[1:]):
        pit = list(range(a_end + 1, b_start))
        pit_cols.append(pit)
        if pit_hazards:
            g.put(2, pit[0], rng.choice(pit_hazards))
        # Coins over the pit, where the jump goes.
        for c in pit:
            g.put(0, c, COIN)
    # Safe columns: on ground, away from the edges the herd jumps from and lands on.
    edges = [0, length + 1] + [c for p in pit_cols for c in (p[0], p[-1])]

    def far(c, d):
        return all(abs(c - e) >= d for e in edges)

    safe = [c for c in sorted(ground) if far(c, 3)]
    # Fruits: three of a kind in a row at the herd's height.
    for _ in range(fruit_rows):
        starts = [c for c in safe if all(g.free(2, c + k) and (c + k) in safe for k in range(3))]
        if starts:
            c = rng.choice(starts)
            kind = rng.choice(FRUITS)
            for k in range(3):
                g.put(2, c + k, kind)
    # Coins: a run or two on the ground.
    for _ in range(2):
        starts = [c for c in safe if all(g.free(2, c + k) and (c + k) in safe for k in range(4))]
        if starts:
            c = rng.choice(starts)
            for k in range(rng.randrange(3, 5)):
                g.put(2, c + k, COIN)
    if powerup:
        spots = [c for c in safe if g.free(2, c)]
        if spots:
            g.put(2, rng.choice(spots), rng.choice(POWERUPS))
    # Bombs hang over the ground, far from any jump.
    for _ in range(bombs):
        spots = [c for c in sorted(ground) if far(c, 7) and g.free(0, c) and g.free(1, c)]
        if spots:
            g.put(0, rng.choice(spots), BOMB)
    # Trees stand behind the track.
    for c in range(1 + rng.randrange(3), length + 1, 4):
        if c in ground and g.free(2, c):
            g.put(2, c, rng.choice(TREES + [HYDRANT]))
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


# --- levels ------------------------------------------------------------------------------------

LEVELS = {
    1: {"seed": 101, "env": "Grass", "spawners": [
        {"clusters": 6, "length": (14, 22), "pits": 0, "hazards": [], "bombs": 0, "powerup": 0.0,
         "gap": (2.0, 2.6), "from": 0}],
        "end": 32},
    2: {"seed": 202, "env": "Snow", "spawners": [
        {"clusters": 6, "length": (18, 24), "pits": 0, "hazards": [], "bombs": 0, "powerup": 0.2,
         "gap": (2.2, 2.8), "from": 0},
        {"clusters": 6, "length": (22, 28), "pits": 1, "hazards": [], "bombs": 0, "powerup": 0.3,
         "gap": (2.2, 2.8), "from": 20}],
        "end": 42},
    3: {"seed": 303, "env": "Cheese", "spawners": [
        {"clusters": 6, "length": (22, 28), "pits": 1, "hazards": [SPIKES], "bombs": 1, "powerup": 0.2,
         "gap": (2.2, 2.8), "from": 0},
        {"clusters": 6, "length": (30, 36), "pits": 2, "hazards": [SPIKES, ACID], "bombs": 2, "powerup": 0.3,
         "gap": (2.2, 2.8), "from": 20}],
        "end": 46},
}


def spawner_object(name, tag, pool, gap, size, expand, weights=None):
    o = {"name": name, "transform": tf((SPAWNER_X, SPAWNER_Y, 0)),
         "components": [
             {"type": "SimpleObjectPooler", "fields": pool | {"PoolSize": size, "PoolCanExpand": expand}},
             {"type": "DistanceSpawner", "fields": {
                 "OnlySpawnWhileGameInProgress": False, "GapOrigin": 0,
                 "MinimumGap": [gap[0], 0, 0], "MaximumGap": [gap[1], 0, 0]}}]}
    if tag:
        o["tag"] = tag
    return o


def write_level(n, spec):
    rng = random.Random(spec["seed"])
    level = "Level_%d" % n
    folder = "Levels/%s_Clusters" % level
    spawners = []
    timeline_objs, timeline_secs = [], []
    k = 0
    for s_index, s in enumerate(spec["spawners"]):
        names = []
        for _ in range(s["clusters"]):
            k += 1
            cname = "TB_LV%d_Cluster%d" % (n, k)
            pits = s["pits"]
            length = rng.randrange(s["length"][0], s["length"][1] + 1)
            length = max(length, 8 * (pits + 1) + PIT * pits)
            grid = compose(rng, length, pits, s["hazards"], s["bombs"], rng.random() < s["powerup"], 1)
            text = grid.csv()
            full = os.path.join(ASSETS, folder, cname + ".csv")
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
            template, _ = build(text.rstrip("\n"), cname)
            write_json("%s/%s.json" % (folder, cname), template)
            names.append(cname)
        sname = "PlatformSpawner_%d" % (s_index + 1)
        pool = {"randomSpawning": True, "GameObjectsToPool": [{"asset": "%s/%s" % (folder, c)} for c in names],
                "priority": [100 // len(names) + (1 if j < 100 % len(names) else 0) for j in range(len(names))]}
        spawners.append(spawner_object(sname, "firstSpawner" if s_index == 0 else None, pool, s["gap"],
                                       2 * len(names), True))
        timeline_objs.append(sname)
        timeline_secs.append(s["from"])
    # The end spawner comes first below the level: it is the level manager's level spawner, which
    # the end platform switches off when it starts.
    end = spawner_object("EndSpawner", None, {"GameObjectToPool": {"asset": "Platforms/TB_FinalPlatform"}},
                         (2.2, 2.2), 1, False)
    timeline_objs.append("EndSpawner")
    timeline_secs.append(spec["end"])
    root = {
        "name": level,
        "components": [{"type": "LevelPrefab", "fields": {
            "environment": ENV[spec["env"]],
            "spawners": {"ref": level + "/Spawners"},
            "timerControl": {"ref": level + "/Timeline", "component": "TimerControl"}}}],
        "children": [
            {"name": "Timeline", "components": [{"type": "TimerControl", "fields": {
                "platformSpawners": [{"ref": "%s/Spawners/%s" % (level, s)} for s in timeline_objs],
                "secondsForPlatformSpawner": timeline_secs,
                "loopPlatforms": False}}]},
            {"name": "Spawners", "children": [end] + spawners},
        ]}
    write_json("Levels/%s.json" % level, root)


def main():
    write_platforms()
    for n, spec in LEVELS.items():
        write_level(n, spec)


if __name__ == "__main__":
    main()
