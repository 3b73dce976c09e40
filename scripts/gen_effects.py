#!/usr/bin/env python3
"""Writes the effect templates the effects hub and its users spawn (assets/Effects/*.json): short
particle bursts that remove themselves when done, looping glows that live with what carries them,
the power-up trail with its three strands, sparks and "Exit" fade, and the screen-edge burst of a
lost member (interface pieces the hub scales by 30). Also assets/animators/TrailExit.json."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Effects")

MEMBER_COLOURS = {  # by colour id, as the member materials
    0: [0.35, 0.65, 1.0, 1], 1: [1.0, 0.42, 0.22, 1], 2: [0.2, 0.8, 0.55, 1],
    3: [0.85, 0.45, 0.75, 1], 4: [1.0, 0.9, 0.3, 1], 5: [1.0, 0.65, 0.2, 1],
}


def ps(colour, count=14, life=(0.35, 0.6), speed=(2.0, 4.0), size=(0.15, 0.3), gravity=0.0, shape=0,
       angle=25, radius=0.2, looping=False, rate=None, duration=0.05, world=True, fade=True):
    """A particle system. A burst is a non-looping system emitting `count` over `duration`."""
    fields = {
        "looping": looping, "playOnAwake": True, "duration": duration,
        "startLifetime": life[0], "startLifetimeMax": life[1],
        "startSpeed": speed[0], "startSpeedMax": speed[1],
        "startSize": size[0], "startSizeMax": size[1],
        "startColor": colour, "gravityModifier": gravity,
        "rateOverTime": rate if rate is not None else round(count / duration, 2),
        "maxParticles": max(count * 2, 20), "shape": shape, "shapeAngle": angle, "shapeRadius": radius,
        "simulationSpace": 1 if world else 0, "fadeOut": fade, "destroyWhenDone": not looping,
    }
    return {"type": "ParticleSystem", "fields": fields}


def obj(name, components=(), children=(), rotation=None, position=None, scale=None, layer=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def burst(name, *systems):
    """Several coloured bursts in one effect; the root carries the first."""
    root = obj(name, [systems[0]])
    root["children"] = [obj("%s%d" % (name, i), [s]) for i, s in enumerate(systems[1:], 1)]
    if not root["children"]:
        del root["children"]
    return root


GREY_DUST = [0.86, 0.82, 0.74, 0.8]
WHITE = [1, 1, 1, 0.9]
GOLD = [1.0, 0.84, 0.2, 1]

EFFECTS = {
    # Herd.
    "CharacterJump": burst("CharacterJump", ps(GREY_DUST, 12, (0.25, 0.45), (1.5, 3.0), (0.12, 0.28),
                                               shape=2, angle=80, radius=0.3)),
    "CharacterAirJump": burst("CharacterAirJump", ps(WHITE, 16, (0.3, 0.5), (2.5, 4.0), (0.1, 0.2)),
                              ps([0.7, 0.9, 1.0, 0.9], 8, (0.3, 0.45), (1.0, 2.0), (0.2, 0.35))),
    "CharacterGrounded": burst("CharacterGrounded", ps(GREY_DUST, 8, (0.2, 0.35), (1.0, 2.0), (0.1, 0.2),
                                                       shape=2, angle=85)),
    "CharacterSpawnedAppear": burst("CharacterSpawnedAppear", ps(GOLD, 18, (0.4, 0.7), (2.0, 4.0), (0.1, 0.22)),
                                    ps(WHITE, 10, (0.3, 0.5), (1.0, 2.0), (0.2, 0.3))),
    "CharacterGrows": burst("CharacterGrows", ps([0.5, 1.0, 0.5, 1], 14, (0.4, 0.6), (1.5, 3.0), (0.1, 0.2))),
    "CharacterShrinks": burst("CharacterShrinks", ps([0.75, 0.75, 0.8, 0.85], 16, (0.35, 0.6), (1.5, 3.0),
                                                     (0.2, 0.4))),
    "CharacterGetHit": burst("CharacterGetHit", ps([1.0, 0.3, 0.25, 1], 20, (0.4, 0.6), (3.0, 6.0), (0.12, 0.25),
                                                   gravity=0.2),
                             ps(WHITE, 10, (0.2, 0.35), (4.0, 7.0), (0.08, 0.15))),
    "AllCharactersDie": burst("AllCharactersDie", ps([0.4, 0.4, 0.45, 0.9], 40, (0.6, 1.0), (3.0, 6.0),
                                                     (0.3, 0.6)),
                              ps([1.0, 0.5, 0.2, 1], 24, (0.4, 0.7), (5.0, 9.0), (0.12, 0.25), gravity=0.3)),
    "CheckPoint": burst("CheckPoint", ps([1.0, 0.3, 0.4, 1], 16, (0.8, 1.2), (6.0, 9.0), (0.15, 0.25), gravity=0.15,
                                         shape=2, angle=30),
                        ps([0.3, 0.7, 1.0, 1], 16, (0.8, 1.2), (6.0, 9.0), (0.15, 0.25), gravity=0.15, shape=2,
                           angle=30),
                        ps(GOLD, 16, (0.8, 1.2), (6.0, 9.0), (0.15, 0.25), gravity=0.15, shape=2, angle=30)),
    # Hazards.
    "ExplosionFireMine": burst("ExplosionFireMine", ps([1.0, 0.55, 0.1, 1], 36, (0.35, 0.6), (5.0, 10.0),
                                                       (0.3, 0.6)),
                               ps([1.0, 0.9, 0.4, 1], 16, (0.2, 0.35), (6.0, 11.0), (0.15, 0.3)),
                               ps([0.25, 0.22, 0.2, 0.8], 16, (0.7, 1.1), (1.5, 3.0), (0.5, 0.9))),
    "ExplosionDie": burst("ExplosionDie", ps([0.3, 0.3, 0.3, 0.9], 24, (0.5, 0.8), (3.0, 6.0), (0.3, 0.6))),
    "BoosterSpeedLines": obj("BoosterSpeedLines", [ps(WHITE, 0, (0.15, 0.25), (30.0, 40.0), (0.06, 0.1),
                                                      shape=2, angle=3, radius=3, rate=60, duration=1.0)],
                             rotation=[0, -90, 0]),
    "PunchEffect": burst("PunchEffect", ps(GOLD, 16, (0.2, 0.35), (5.0, 9.0), (0.15, 0.3)),
                         ps(WHITE, 8, (0.15, 0.25), (2.0, 4.0), (0.35, 0.5))),
    "ObtainHazzardEffect": burst("ObtainHazzardEffect", ps([0.3, 0.95, 1.0, 1], 22, (0.3, 0.5), (3.0, 6.0),
                                                           (0.12, 0.25))),
    "SpikesDust": burst("SpikesDust", ps(GREY_DUST, 10, (0.3, 0.5), (1.0, 2.5), (0.15, 0.3), shape=2, angle=70)),
    "AcidEffect": burst("AcidEffect", ps([0.45, 1.0, 0.2, 0.9], 20, (0.4, 0.8), (2.0, 5.0), (0.12, 0.3),
                                         gravity=0.3, shape=2, angle=35)),
    "BulletTrace": burst("BulletTrace", ps([1.0, 0.8, 0.5, 0.8], 6, (0.15, 0.25), (0.5, 1.0), (0.1, 0.2))),
    # Pickups.
    "CollectMatch": burst("CollectMatch", ps(WHITE, 14, (0.25, 0.45), (3.0, 5.0), (0.12, 0.25))),
    "CollectCoin": burst("CollectCoin", ps(GOLD, 12, (0.25, 0.4), (3.0, 5.0), (0.1, 0.2)),
                         ps([1, 1, 0.85, 1], 4, (0.2, 0.3), (0.5, 1.0), (0.35, 0.45))),
    "ColorBallEffect": burst("ColorBallEffect", ps([1.0, 0.4, 0.8, 1], 14, (0.3, 0.5), (3.0, 5.0), (0.12, 0.25)),
                             ps([0.4, 0.8, 1.0, 1], 14, (0.3, 0.5), (3.0, 5.0), (0.12, 0.25))),
    # The smashed member's smoke (it dies with the member).
    "SmokeTrailPlayer": obj("SmokeTrailPlayer", [ps([0.35, 0.35, 0.38, 0.7], 0, (0.5, 0.8), (0.3, 0.8),
                                                    (0.3, 0.55), looping=True, rate=30, duration=1)]),
}

# Debris by obstacle tag: chunky, falling.
for tag, colour in {"Brick": [0.75, 0.3, 0.22, 1], "Concrete": [0.7, 0.7, 0.68, 1],
                    "ConcreteBig": [0.62, 0.62, 0.6, 1], "Metal": [0.6, 0.64, 0.7, 1],
                    "RedMetal": [0.8, 0.15, 0.15, 1]}.items():
    big = tag == "ConcreteBig"
    EFFECTS["Explosion" + tag] = burst("Explosion" + tag,
                                       ps(colour, 30 if big else 18, (0.6, 1.0), (6.0, 11.0),
                                          (0.3, 0.6) if big else (0.2, 0.4), gravity=0.5),
                                       ps(GREY_DUST, 10, (0.5, 0.8), (1.0, 3.0), (0.5, 0.9)))

# Idle glows by fruit colour and power-up kind: looping, parented to their pickup.
for cid, colour in MEMBER_COLOURS.items():
    glow = colour[:3] + [0.8]
    EFFECTS["IdleMatch%d" % cid] = obj("IdleMatch%d" % cid, [ps(glow, 0, (0.5, 0.8), (0.3, 0.7), (0.12, 0.25),
                                                                 looping=True, rate=8, duration=1, world=False,
                                                                 radius=0.4)])
POWER = {0: [0.3, 0.8, 1.0, 1], 1: [1.0, 0.85, 0.25, 1], 2: [0.8, 0.45, 1.0, 1]}
for kind, colour in POWER.items():
    EFFECTS["CollectPowerUp%d" % kind] = burst("CollectPowerUp%d" % kind,
                                               ps(colour, 24, (0.35, 0.6), (4.0, 7.0), (0.15, 0.3)),
                                               ps(WHITE, 10, (0.25, 0.4), (1.0, 2.0), (0.35, 0.5)))
    EFFECTS["IdlePowerUp%d" % kind] = obj("IdlePowerUp%d" % kind, [ps(colour[:3] + [0.8], 0, (0.5, 0.9), (0.4, 0.9),
                                                                       (0.15, 0.3), looping=True, rate=10,
                                                                       duration=1, world=False, radius=0.5)])


def strand(name, width, colour):
    return obj(name, [{"type": "LineRenderer", "fields": {
        "startWidth": width, "endWidth": 0, "useWorldSpace": True,
        "colorGradient": {"colorKeys": [{"color": colour, "time": 0}, {"color": colour, "time": 1}],
                          "alphaKeys": [{"alpha": 0.9, "time": 0}, {"alpha": 0, "time": 1}]}}},
        {"type": "TrailControllerB", "fields": {"trailResolution": 12, "offset": 0.25, "localDirectionToUse": 0,
                                                "lagTime": 0.06, "offsetLagPosition": 1}}],
        rotation=[0, 180, 0])


def gradient(colour, alpha=0.9):
    return {"colorKeys": [{"color": colour, "time": 0}, {"color": [1, 1, 1, 1], "time": 1}],
            "alphaKeys": [{"alpha": alpha, "time": 0}, {"alpha": 0, "time": 1}]}


def power_up_trail():
    sets = []
    for kind, base, thin in ((0, [0.25, 0.75, 1.0, 1], [0.7, 0.95, 1.0, 1]),
                             (1, [1.0, 0.8, 0.2, 1], [1.0, 0.95, 0.6, 1])):
        sets.append({"powerUp": kind, "gradientBase": gradient(base), "gradientThin": gradient(thin),
                     "gradientOutline": gradient([1, 1, 1, 1], 0.5), "colorSparks": base})
    return obj("PowerUpTrail", [
        {"type": "Animator", "fields": {"controller": {"asset": "animators/TrailExit"}}},
        {"type": "EffectVisualController", "fields": {
            "effectSets": sets, "powupType": 0,
            "targetBase": {"ref": "PowerUpTrail/Base", "component": "LineRenderer"},
            "targetThin": {"ref": "PowerUpTrail/Thin", "component": "LineRenderer"},
            "targetOutline": {"ref": "PowerUpTrail/Outline", "component": "LineRenderer"},
            "targetPS": {"ref": "PowerUpTrail/Sparks", "component": "ParticleSystem"}}}],
        [strand("Base", 0.5, [0.25, 0.75, 1.0, 1]), strand("Thin", 0.2, [0.7, 0.95, 1.0, 1]),
         strand("Outline", 0.7, [1, 1, 1, 1]),
         obj("Sparks", [ps([0.25, 0.75, 1.0, 1], 0, (0.3, 0.5), (0.5, 1.5), (0.08, 0.16), looping=True, rate=25,
                           duration=1)])])


def edge_burst():
    """The screen-edge burst of a lost member: interface rays, sized for the hub's scale of 30."""
    rays = []
    for i in range(8):
        colour = ["#FFD23F", "#FF7A3D", "#FFFFFF", "#FF4D4D"][i % 4]
        rays.append({"name": "Ray%d" % i, "layer": 5,
                     "transform": {"type": "RectTransform", "rotation": [0, 0, i * 45],
                                   "pivot": [0, 0.5], "sizeDelta": [3.2 if i % 2 else 2.2, 0.5]},
                     "components": [{"type": "Image", "fields": {"color": colour, "raycastTarget": False}}]})
    return {"name": "EplosionPlayer", "layer": 5,
            "transform": {"type": "RectTransform", "sizeDelta": [1, 1]},
            "components": [{"type": "Animator", "fields": {"controller": {"asset": "animators/UIPop"}}}],
            "children": rays}


TRAIL_EXIT = {
    "type": "AnimatorController",
    "fields": {
        "parameters": [{"name": "Exit", "type": "trigger"}],
        "layers": [{
            "name": "Base", "defaultState": "Idle",
            "states": [
                {"name": "Idle", "loop": True, "length": 1},
                {"name": "Exit", "length": 1.4, "tracks": [{"part": "", "scale": [[0, 1], [1.4, 0.01]]}]},
            ],
            "anyState": [{"to": "Exit", "conditions": [{"parameter": "Exit", "mode": "trigger"}]}],
        }],
    },
}


def asset(name):
    return {"asset": "Effects/" + name}


def hub():
    """The effects hub of the game scene, with its world anchor; the scene points it at its canvas."""
    fields = {
        "explosion_fire_mine": asset("ExplosionFireMine"), "explosion_die": asset("ExplosionDie"),
        "boosterSpeedLines": asset("BoosterSpeedLines"), "punchEffect": asset("PunchEffect"),
        "obtainHazzardEffect": asset("ObtainHazzardEffect"),
        "collectMatch": asset("CollectMatch"),
        "idleMatch": [asset("IdleMatch%d" % i) for i in range(6)],
        "collectPowerUp": [asset("CollectPowerUp%d" % i) for i in range(3)],
        "idlePowerUp": [asset("IdlePowerUp%d" % i) for i in range(3)],
        "collectCoin": asset("CollectCoin"), "characterGrows": asset("CharacterGrows"),
        "characterShrinks": asset("CharacterShrinks"), "characterSpawnedAppear": asset("CharacterSpawnedAppear"),
        "characterJump": asset("CharacterJump"), "characterGrounded": asset("CharacterGrounded"),
        "characterAirJump": asset("CharacterAirJump"), "characterGetHit": asset("CharacterGetHit"),
        "checkPoint": asset("CheckPoint"), "allCharactersDie": asset("AllCharactersDie"),
        "powerUpTrail": asset("PowerUpTrail"),
        "explosionBrick": asset("ExplosionBrick"), "explosionConcrete": asset("ExplosionConcrete"),
        "explosionConcreteBig": asset("ExplosionConcreteBig"), "explosionMetal": asset("ExplosionMetal"),
        "explosionRedMetal": asset("ExplosionRedMetal"), "spikesDust": asset("SpikesDust"),
        "bulletTrace": asset("BulletTrace"), "eplosionPlayer": asset("EplosionPlayer"),
        "smokeTrailPlayer": asset("SmokeTrailPlayer"), "colorBalleffect": asset("ColorBallEffect"),
        "acidEffect": asset("AcidEffect"),
        # The anchor drifts as the platforms do (their movers: Speed 10 at the run speed).
        "anchorVFX": {"ref": "VFXControll/anchorVFX"}, "speed": 10, "acceleration": 0, "Direction": [-1, 0, 0],
    }
    return {"name": "VFXControll", "components": [{"type": "VFXControll", "fields": fields}],
            "children": [{"name": "anchorVFX"}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(os.path.join(ROOT, "assets", "World"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "World", "VFXControll.json"), "w") as f:
        json.dump(hub(), f, indent=1)
        f.write("\n")
    EFFECTS["PowerUpTrail"] = power_up_trail()
    EFFECTS["EplosionPlayer"] = edge_burst()
    for name, template in EFFECTS.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")
    with open(os.path.join(ROOT, "assets", "animators", "TrailExit.json"), "w") as f:
        json.dump(TRAIL_EXIT, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
