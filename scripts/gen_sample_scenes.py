#!/usr/bin/env python3
"""Writes the sample scenes (assets/scenes/Sample*.json) and the small templates they use
(assets/Samples/, assets/Achievements/AchievementPopup.json). Run it after changing a scene here."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, **extra):
    o = {"name": name}
    t = {}
    if position is not None:
        t["position"] = list(position)
    if rotation is not None:
        t["rotation"] = list(rotation)
    if scale is not None:
        t["scale"] = list(scale)
    if t:
        o["transform"] = t
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def asset(path):
    return {"asset": path}


def mesh(primitive, material):
    return comp("MeshRenderer", primitive=primitive, material=asset(material))


def camera(position=(0, 3, -12), rotation=(10, 0, 0), orthographic=False, size=8):
    fields = {"fieldOfView": 55, "backgroundColor": "#9FD3E6"}
    if orthographic:
        fields.update(orthographic=True, orthographicSize=size)
    return [
        obj("Main Camera", [comp("Camera", **fields)], position=position, rotation=rotation, tag="MainCamera"),
        obj("Sun", [comp("Light", intensity=0.9)], rotation=(50, -35, 0)),
    ]


def rect(name, components=(), children=(), anchored=(0, 0), size=(600, 60), anchor=(0.5, 0.5), pivot=None):
    t = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(anchored), "sizeDelta": list(size)}
    if pivot:
        t["pivot"] = list(pivot)
    o = {"name": name, "transform": t}
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(value, size=22, color="#2B1E16", alignment=4):
    return comp("Text", text=value, fontSize=size, color=color, alignment=alignment)


def canvas(*children):
    return {"name": "Canvas", "transform": {"type": "RectTransform"},
            "components": [comp("Canvas", renderMode=0),
                           comp("CanvasScaler", uiScaleMode=1, referenceResolution=[1280, 720],
                                matchWidthOrHeight=0.5)],
            "children": list(children)}


def title(value):
    return rect("Title", [text(value, 30)], anchored=(0, -40), size=(1100, 50), anchor=(0.5, 1))


def run_objects(death_size=(400, 200, 200), starter=True, speed=0):
    objs = [
        obj("LevelManager", [comp("LevelManager", PlayersToInstantiate=0, InitialSpeed=speed,
                                  DeathBounds={"center": [0, 0, 0], "size": list(death_size)})]),
        obj("GameManager", [comp("GameManager")]),
        obj("InputManager", [comp("InputManager")]),
    ]
    if starter:
        objs.append(obj("RunStarter", [comp("SampleRunStarter", delay=1)]))
    return objs


def block2d(name, position, size, material, layer="Ground", trigger=False, components=()):
    return obj(name, [comp("BoxCollider2D", isTrigger=trigger, size=[1, 1]), mesh("Cube", material), *components],
               position=position, scale=(size[0], size[1], 1), layer=layer)


def write(rel, data):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def scenes():
    out = {}
    out["SampleCrypto"] = camera() + [
        canvas(title("String encryption: a text sealed under this run's key and opened again"),
               rect("Label", [text("", 20, alignment=4)], anchored=(0, -20), size=(1150, 500))),
        obj("Crypto", [comp("CryptoSample", label=ref("Canvas/Label", "Text"))]),
    ]
    out["SampleWindowStack"] = camera() + [
        canvas(title("Window stack: the popup priority table in stackwin.sqlite"),
               rect("Label", [text("", 22, alignment=4)], anchored=(0, -20), size=(900, 500))),
        obj("WindowStack", [comp("WindowStackSample", label=ref("Canvas/Label", "Text"))]),
    ]
    out["SampleAchievements"] = camera() + [
        obj("EventSystem", [comp("EventSystem")]),
        canvas(title("Local achievements: a start and a jump every half second"),
               rect("Displayer", [comp("HFAchievementDisplayer",
                                       AchievementDisplayPrefab=asset("Achievements/AchievementPopup"),
                                       AchievementDisplayDuration=2)],
                    anchored=(0, 0), size=(10, 10))),
        obj("Rules", [comp("AchievementRules")]),
        obj("Driver", [comp("AchievementsSample", jumpEvery=0.5)]),
    ]
    out["SampleTestScripts"] = camera() + [
        canvas(title("Test scripts: seconds of game time, a tween, a force on Space, slow motion"),
               rect("Tick", [text("0", 48)], anchored=(0, -140), size=(300, 80), anchor=(0.5, 1))),
        obj("Clock", [comp("tickTack", _tickTack=ref("Canvas/Tick", "Text"))]),
        obj("Pivot", [mesh("Cube", "materials/member/Orange")], position=(-3, 1, 0)),
        obj("Tweens", [comp("VFX_DoTweens", pivotBottom=ref("Pivot"))]),
        obj("Slowdown", [comp("testkovrel")]),
        obj("Cube", [comp("Rigidbody", mass=1, useGravity=False), comp("BoxCollider"),
                     mesh("Cube", "materials/member/Blue")], position=(3, 1, 0)),
        obj("Controller", [comp("timeController", timeScale=1, cube=ref("Cube"), force=400)]),
        obj("OffOnPlay", [comp("TurnOffOnPlay"), mesh("Sphere", "materials/member/Red")], position=(0, 3, 0)),
        obj("OnOnPlay", [comp("turnOnOnPlay")]),
        obj("Selector", [comp("LevelSelectorVixTest")]),
        obj("Quiet", [comp("KnowAspectRatio"), comp("Zoom"), comp("CrystalScript")]),
    ]
    out["SampleCharacters"] = camera(position=(0, 4, -16)) + run_objects() + [
        obj("Albatross", [comp("AlbatrossController", MovementInertia=0.3, AlbatrossBody=ref("Albatross/Body"))],
            position=(-4, 4, 0),
            children=[obj("Body", [mesh("Cube", "materials/member/Neutral")], scale=(2, 0.3, 0.8))]),
        obj("Gull", [comp("AlbatrossNPC", Amplitude=0.5), mesh("Sphere", "materials/member/Yellow")],
            position=(4, 5, 2)),
        obj("Flappy", [comp("Rigidbody2D", freezeRotation=True), comp("BoxCollider2D", size=[1, 1]),
                       comp("RigidbodyInterface"),
                       comp("Flappy", FlapForce=[0, 9, 0], CooldownBetweenFlaps=0.25), mesh("Cube", "materials/member/Green")],
            position=(0, 2, 0)),
        obj("Dragon", [comp("Rigidbody2D", freezeRotation=True), comp("BoxCollider2D", size=[1, 1]),
                       comp("RigidbodyInterface"),
                       comp("Dragon", FlapForce=[0, 9, 0], CooldownBetweenFlaps=0.25, Flame=ref("Dragon/Flame"),
                            Explosion=asset("Samples/Explosion")),
                       mesh("Cube", "materials/member/Red")],
            position=(2.5, 6, 0), children=[obj("Flame", [mesh("Sphere", "materials/props/Spark")],
                                                 position=(0.7, 0, 0), scale=(0.4, 0.4, 0.4))]),
        block2d("Ground", (0, -1, 0), (30, 1), "materials/level/GrassTop"),
    ]
    out["SampleLaneRunner"] = camera(position=(-12, 6, 0), rotation=(20, 90, 0)) + run_objects() + [
        obj("Runner", [comp("BoxCollider"), comp("LaneRunner", ChangingLaneSpeed=0.3, Explosion=asset("Samples/Explosion")),
                       mesh("Cube", "materials/member/Purple")], position=(0, 0.5, 0)),
        obj("Lane1", [mesh("Cube", "materials/level/GrassTop")], position=(0, -0.1, 3), scale=(40, 0.2, 2.6)),
        obj("Lane2", [mesh("Cube", "materials/level/Meadow")], position=(0, -0.1, 0), scale=(40, 0.2, 2.6)),
        obj("Lane3", [mesh("Cube", "materials/level/GrassTop")], position=(0, -0.1, -3), scale=(40, 0.2, 2.6)),
    ]
    out["SampleScenarios"] = camera() + run_objects(speed=10) + [
        canvas(title("Scenarios: timed and score events (see the log)"),
               rect("Score", [text("", 40)], anchored=(0, -200), size=(400, 80), anchor=(0.5, 1))),
        obj("Example", [comp("ExampleScenario")]),
        obj("Albatross", [comp("AlbatrossScenario", ScoreText=ref("Canvas/Score", "Text"),
                               RocksSpawner=ref("Rocks", "DistanceSpawner"), WallsSpawner=ref("Walls", "DistanceSpawner"))]),
        obj("Rocks", [comp("DistanceSpawner")], active=True),
        obj("Walls", [comp("DistanceSpawner")], active=False),
    ]
    out["Sample2D"] = camera(position=(0, 4, -10), rotation=(0, 0, 0), orthographic=True, size=7) + run_objects() + [
        obj("Runner", [comp("Rigidbody2D", freezeRotation=True), comp("BoxCollider2D", size=[1, 1]),
                       comp("RigidbodyInterface"), comp("VerticalCharacter"),
                       comp("Shadow", ShadowPrefab=asset("Samples/Shadow"), GroundMask=256),
                       mesh("Cube", "materials/member/Blue")],
            position=(0, 1, 0), layer="Character", tag="Player"),
        block2d("Floor", (0, -0.5, 0), (24, 1), "materials/level/GrassTop"),
        block2d("Ledge", (4, 3, 0), (4, 0.4), "materials/level/GrassTop"),
        block2d("WallLeft", (-10, 5, 0), (1, 12), "materials/level/Metal", layer="Wall"),
        block2d("WallRight", (10, 5, 0), (1, 12), "materials/level/Metal", layer="Wall"),
        block2d("Shark", (-5, 0.5, 0), (1, 1), "materials/props/Water", layer="Default", trigger=True,
                components=[comp("Watershark", Explosion=asset("Samples/Explosion"))]),
        obj("Snapper", [comp("RepositionOnStart2D", PositionOffset=[0, 0.5, 0]), mesh("Sphere", "materials/props/Gold")],
            position=(4, 0.5, 0), scale=(0.5, 0.5, 0.5)),
        obj("Penguin", [comp("BoxCollider"), comp("PoolableObject"), comp("FlappyCloudPenguin", SkyBottomY=0, SkyTopY=10),
                        mesh("Cube", "materials/props/White")], position=(-7, 6, 0), scale=(1, 3, 1)),
    ]
    out["SampleCaveRacer"] = camera(position=(0, 3, -18)) + run_objects(death_size=(400, 80, 200), starter=False) + [
        obj("Racer", [comp("Rigidbody", mass=0.005, constraints=126), comp("BoxCollider", size=[1.4, 0.6, 0.6]),
                      comp("RigidbodyInterface"),
                      comp("CaveRacer", FlyForce=20, MaximumVelocity=6, RocketContainer=ref("Racer/Container"),
                           ActualRocket=ref("Racer/Container/Rocket"),
                           ReactorLeft=ref("Racer/Container/Rocket/ReactorLeft", "ParticleSystem"),
                           ReactorRight=ref("Racer/Container/Rocket/ReactorRight", "ParticleSystem"),
                           Explosion=asset("Samples/Explosion"))],
            position=(0, 2, 0), layer="Character", tag="Player",
            children=[obj("Container", children=[obj("Rocket", [mesh("Cube", "materials/props/Metal")], scale=(1.4, 0.5, 0.5),
                                                     children=[obj("ReactorLeft", [comp("ParticleSystem")], position=(-0.6, 0, 0.3)),
                                                               obj("ReactorRight", [comp("ParticleSystem")], position=(-0.6, 0, -0.3))])])]),
        obj("WingmanA", [comp("CaveRacerSquaddie", HidingPlace=[-8, 6, 4]), mesh("Cube", "materials/member/Yellow")],
            position=(-2, 3, 2), scale=(0.8, 0.3, 0.3)),
        obj("WingmanB", [comp("CaveRacerSquaddie", HidingPlace=[8, 6, 4]), mesh("Cube", "materials/member/Yellow")],
            position=(2, 1, 2.5), scale=(0.8, 0.3, 0.3)),
        obj("Ring", [comp("BoxCollider", isTrigger=True, size=[1, 6, 4]), mesh("Cube", "materials/props/Glass")],
            position=(0, 2, 0), scale=(0.2, 1, 1)),
        obj("Pusher", [comp("Rigidbody", mass=0.05, useGravity=False, constraints=126), comp("BoxCollider"),
                       comp("RigidbodyInterface"), comp("LeftRightMove", MoveSpeed=5),
                       mesh("Cube", "materials/member/Green")], position=(-5, -2, 0)),
        obj("Booster", [comp("Rigidbody", mass=0.05, useGravity=False, constraints=126), comp("BoxCollider"),
                        comp("RigidbodyInterface"), comp("Rocket"), mesh("Cube", "materials/member/Orange")],
            position=(5, -2, 0)),
    ]
    return out


def templates():
    write("Samples/Explosion.json", obj("Explosion", [comp("ParticleSystem", looping=False, duration=0.5),
                                                      comp("Animator")]))
    write("Samples/Shadow.json", obj("Shadow", [mesh("Cylinder", "materials/level/LineBlack")], scale=(1, 0.05, 0.3)))
    popup = rect("AchievementPopup", [comp("CanvasGroup"),
                                      comp("Image", sprite=asset("ui/RoundedPanel"), type=1, color="#FFF4E0"),
                                      comp("HFAchievementDisplayItem", Title=ref("AchievementPopup/Title", "Text"),
                                           Description=ref("AchievementPopup/Description", "Text"),
                                           Icon=ref("AchievementPopup/Icon", "Image"),
                                           ProgressBarDisplay=ref("AchievementPopup/Bar", "ProgressBar"))],
                 anchored=(0, 200), size=(520, 130),
                 children=[rect("Icon", [comp("Image", color="#E0A030")], anchored=(-200, 0), size=(90, 90)),
                           rect("Title", [text("", 28, alignment=3)], anchored=(50, 30), size=(380, 40)),
                           rect("Description", [text("", 20, alignment=3)], anchored=(50, -10), size=(380, 30)),
                           rect("Bar", [comp("ProgressBar"), comp("Image", color="#5BA35B")], anchored=(50, -45),
                                size=(380, 12))])
    write("Achievements/AchievementPopup.json", popup)


def main():
    templates()
    for name, objects in scenes().items():
        write(f"scenes/{name}.json", {"objects": objects})


if __name__ == "__main__":
    main()
