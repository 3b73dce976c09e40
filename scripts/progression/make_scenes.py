#!/usr/bin/env python3
"""Writes the progression screens' scene data: the privacy and age screen (scenes/Policy.json),
the tutorial scene (scenes/TB_Tutorial.json, built on the game scene's run objects) and the
progression windows of the game scene (UI/ProgressionUI.json: the lives bar, the daily reward
calendar and the rate-us window, which "TB_Gameplay" places beside its interface).
The layout helpers and colours are the screens' own (scripts/screens/make_screens.py).

    python3 scripts/progression/make_scenes.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screens"))
from make_screens import (BLUE, CREAM, GOLD, GREEN, INK, KNOB, ORANGE, OUTLINE, RED, WHITE, button, call,  # noqa: E402
                          image, label, obj, overlay, panel, rect, stretch, text, write)

GREY = "#A89C8C"


def toggle(name, caption, pos, size, target, font=24):
    """A check box and its caption in one row; the whole row takes the click."""
    w, h = size
    return obj(name, rect(pos, size),
               [image([1, 1, 1, 0.001], sprite=None),
                {"type": "Toggle", "fields": {
                    "isOn": False, "graphic": {"ref": target + "/" + name + "/Box/Check", "component": "Image"},
                    "onValueChanged": [call("Policy", "evaluateToggle", "PrivacityScript")]}}],
               [obj("Box", rect((h / 2, 0), (h - 8, h - 8), (0, 0.5)), [image(OUTLINE, raycast=False)],
                    [obj("Face", rect((0, 0), (-10, -10), (0, 0), (1, 1)), [image(WHITE, raycast=False)]),
                     obj("Check", rect((0, 0), (h - 26, h - 26)),
                         [image(GREEN, KNOB, sliced=False, raycast=False)])]),
                obj("Label", rect((h + 6, 0), (w - h - 6, h), (0, 0.5), pivot=(0, 0.5)),
                    [text(caption, font, INK, 3)])])


def policy():
    P = "Policy/Window/"

    def t(path):
        return {"ref": P + path, "component": "Text"}

    fields = {
        "playDisable": {"ref": P + "PlayDisable"},
        "playEnable": {"ref": P + "PlayEnable", "component": "Button"},
        "AceptPolitc": {"ref": P + "Accept", "component": "Toggle"},
        "ageFifteen": {"ref": P + "Age15", "component": "Toggle"},
        "ageSixteen": {"ref": P + "Age16", "component": "Toggle"},
        "titleInfoTxt": t("Title"),
        "subTitlePolicyAndTermsTxt": t("SubTitle"),
        "labelPolicyButtonsTxt": t("PolicyButton/Label"),
        "labelTermsButtonsTxt": t("TermsButton/Label"),
        "labelAgeTxt": t("AgeQuestion"),
        "labelRangeAge15Txt": t("Age15/Label"),
        "labelRangeAge16Txt": t("Age16/Label"),
        "labelAcceptTxt": t("Accept/Label"),
        "labelPlayButtonsTxt": t("PlayEnable/Label"),
        "labelPlayButtonsTxt2": t("PlayDisable/Label"),
    }
    script = "PrivacityScript"
    window = panel("Window", (620, 680), [
        label("Title", "", (0, -46), (560, 60), 44, INK, (0.5, 1)),
        label("SubTitle", "", (0, -100), (580, 40), 24, OUTLINE, (0.5, 1)),
        button("PolicyButton", "", (0, -164), (520, 60), BLUE, [call("Policy", "SendPrivacy", script)], (0.5, 1), 24),
        button("TermsButton", "", (0, -234), (520, 60), BLUE, [call("Policy", "SendTerms", script)], (0.5, 1), 24),
        label("AgeQuestion", "", (0, -300), (560, 44), 30, INK, (0.5, 1)),
        toggle("Age15", "", (-145, 0), (270, 64), P[:-1]),
        toggle("Age16", "", (145, 0), (270, 64), P[:-1]),
        toggle("Accept", "", (0, -90), (560, 64), P[:-1], 20),
        obj("PlayEnable", rect((0, 40), (320, 110), (0.5, 0), pivot=(0.5, 0)),
            [image(OUTLINE), {"type": "Button", "fields": {
                "interactable": False, "onClick": [call("Policy", "playGame", script)]}}],
            [obj("Face", rect((0, 4), (-14, -20), (0, 0), (1, 1)), [image(GREEN, raycast=False)]),
             obj("Label", stretch(), [text("", 48, WHITE)])]),
        obj("PlayDisable", rect((0, 40), (320, 110), (0.5, 0), pivot=(0.5, 0)), [image(OUTLINE, raycast=False)],
            [obj("Face", rect((0, 4), (-14, -20), (0, 0), (1, 1)), [image(GREY, raycast=False)]),
             obj("Label", stretch(), [text("", 48, CREAM)])]),
        button("Exit", "X", (-14, -14), (64, 64), RED, [call("Policy", "ExitGame", script)], (1, 1), 30,
               pivot=(1, 1)),
    ], active=True, scale=1)
    root = overlay("Policy", [obj("Background", stretch(), [image("#5EA0F2", sprite=None)]), window])
    root["components"] += [{"type": "DataBase"}, {"type": script, "fields": fields}]
    return {"objects": [root]}


UI = "ProgressionUI"


def live_bar():
    """The lives bar: a heart with the count and the time to the next life."""
    bar = UI + "/UI_GO_LiveBar"
    return obj("UI_GO_LiveBar", rect((-24, 230), (220, 70), (1, 0), pivot=(1, 0)),
               [image(CREAM, raycast=False),
                {"type": "LivesManager", "fields": {
                    "currentLivesText": {"ref": bar + "/Heart/Count", "component": "Text"},
                    "textTimerText": {"ref": bar + "/Timer", "component": "Text"}}}],
               [obj("Heart", rect((40, 0), (58, 58), (0, 0.5)), [image(RED, KNOB, sliced=False, raycast=False)],
                    [label("Count", "5", (0, 0), (58, 58), 30, WHITE)]),
                label("Timer", "", (30, 0), (140, 60), 28, INK)])


def rate_us_window():
    # Closing goes through the screen manager, which lies outside this template: the game scene
    # binds Later and adds the close to Rate.
    return panel("RateUsWindow", (560, 400), [
        label("Title", "Rate us!", (0, -60), (480, 70), 44, INK, (0.5, 1)),
        label("Slogan", "Do you like Thundrove Brawlix?", (0, 20), (480, 60), 28, OUTLINE),
        button("Later", "Later", (-125, 60), (220, 90), ORANGE, [], (0.5, 0), 30),
        button("Rate", "Rate", (125, 60), (220, 90), GREEN,
               [call(UI, "clickBtnRate", "RateUsSystem")], (0.5, 0), 30),
    ])


REWARDS = [50, 75, 100, 150, 200, 250]


def rewards_window():
    """The seven-day calendar: four tiles above three, the claim and the double buttons. Double goes
    through the screen manager, which the game scene binds."""
    tiles = []
    for i in range(7):
        x = -222 + 148 * i if i < 4 else -148 + 148 * (i - 4)
        y = 60 if i < 4 else -110
        caption = "Day %d" % (i + 1)
        tiles.append(obj("Day%d" % (i + 1), rect((x, y), (136, 160)), [image(WHITE, raycast=False)], [
            obj("Fondo", stretch(), [image("#FFE2A8", raycast=False)]),
            label("Title", caption, (0, -20), (130, 30), 22, INK, (0.5, 1)),
            obj("Picture", rect((0, 4), (70, 70)), [image(GOLD if i < 6 else BLUE, KNOB, sliced=False,
                                                          raycast=False)]),
            obj("Bag", rect((0, 4), (40, 40)), [image(ORANGE, KNOB, sliced=False, raycast=False)]),
            obj("Reward", rect((0, 4), (40, 40)), [image(GREEN, KNOB, sliced=False, raycast=False)], active=False),
            label("Amount", "" if i < 6 else "?", (0, 22), (130, 34), 26, INK, (0.5, 0)),
            label("X2", "x2", (44, -44), (50, 30), 24, RED, (0.5, 1), active=False)]))
    return panel("RewardsWindow", (640, 560), [
        label("Title", "Daily reward", (0, -50), (560, 60), 42, INK, (0.5, 1)),
        obj("Tiles", rect((0, 20), (620, 360)), children=tiles),
        button("Claim", "Claim", (-120, 44), (220, 90), GREEN, [call(UI, "ClaimDailyReward", "RewardsManager")],
               (0.5, 0), 32),
        button("Double", "x2", (120, 44), (220, 90), BLUE, [], (0.5, 0), 32),
    ], active=False, scale=1)


def rewards_manager():
    W = UI + "/RewardsWindow/Tiles/Day"

    def each(path, n, component=None):
        out = []
        for i in range(1, n + 1):
            r = {"ref": W + str(i) + path}
            if component:
                r["component"] = component
            out.append(r)
        return out

    return {"type": "RewardsManager", "fields": {
        "rewardsText": each("/Amount", 6, "Text"),
        "rewardAmount": REWARDS,
        "noAnimalsReward": 200,
        "rewardImages": each("/Picture", 6, "Image"),
        "UIImages": [{"asset": "ui/RoundedPanel"}] * 5,
        "bags": each("/Bag", 5),
        "rewards": each("/Reward", 5),
        "fondo": each("/Fondo", 6),
        "doublebutton": {"ref": UI + "/RewardsWindow/Double"},
        "x2": each("/X2", 6)}}


def progression_ui():
    root = overlay(UI, [live_bar(), rewards_window(), rate_us_window()], order=1)
    root["components"] += [{"type": "RateUsSystem"}, {"type": "RewardSystem"}, rewards_manager()]
    return root


# --- the tutorial scene ---------------------------------------------------------------------
# The tutorial level is one piece, "Cluster", that starts at world x 240 and moves left towards the
# herd (which runs in place at x 0). While the cluster stands at x, the herd is at its local -x.
# Lessons begin where the retries put the cluster back: x 213 (tap), 148 (hold), 103 (double tap)
# and 17 (the fruit and power-up lessons); each lesson's step trigger stands 3 units after that.
CLUSTER_X = 240
GROUND_Y = 2.8  # the slab's centre; its top is at 3.5, as in the game scene
GAPS = [(-204.5, -203.0), (-141.5, -139.0), (-96.2, -93.4)]  # lessons 1 to 3
GROUND_FROM, GROUND_TO = -262.0, 200.0
T = "TB_Tutorial"


def world_obj(name, pos=(0, 0, 0), components=None, children=None, active=True, tag=None, layer=None, scale=None):
    o = {"name": name, "transform": {"position": list(pos)}}
    if scale is not None:
        o["transform"]["scale"] = list(scale)
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(size, center=(0, 0, 0), trigger=False):
    return {"type": "BoxCollider", "fields": {"isTrigger": trigger, "size": list(size), "center": list(center)}}


def cube(name, pos, scale, material):
    return world_obj(name, pos, [{"type": "MeshRenderer", "fields": {"primitive": "Cube",
                                                                     "material": {"asset": material}}}],
                     scale=scale)


def slab(name, x0, x1):
    w = x1 - x0
    return world_obj(name, ((x0 + x1) / 2, GROUND_Y, 0), [box((w, 1.4, 6.0))],
                     [cube("Body", (0, -0.7, 0), (w, 2.8, 6.0), "PlatformsTextures/PlatformsMaterial")],
                     layer="Ground")


def step_trigger(name, step, x, retry_of=None):
    fields = {"id": step, "tryAgain": retry_of is not None}
    if retry_of:
        fields["otherActivator"] = {"ref": "Cluster/" + retry_of}
    return fields


def tutorial_level():
    children = []
    edges = [GROUND_FROM] + [e for gap in GAPS for e in gap] + [GROUND_TO]
    for i in range(0, len(edges), 2):
        children.append(slab("Ground%d" % (i // 2), edges[i], edges[i + 1]))

    def trigger(name, step, x, size=(0.6, 6, 6), y=5.5, retry_of=None):
        return world_obj(name, (x, y, 0), [box(size, trigger=True),
                                           {"type": "ActiveStepTutorial",
                                            "fields": step_trigger(name, step, x, retry_of)}])

    for step, x in [(1, -210), (2, -145), (3, -100), (4, -14), (5, 20), (6, 45), (8, 110), (10, 150)]:
        children.append(trigger("Step%d" % step, step, x))
    # A member that runs off a lesson's edge instead of jumping meets its retry trigger at once.
    for n, (x0, x1) in enumerate(GAPS, 1):
        x0 += 0.4
        x1 -= 0.2
        children.append(trigger("Retry%d" % n, -2, (x0 + x1) / 2, (x1 - x0, 1.3, 6), 3.25, "Step%d" % n))

    marker = "materials/member/Yellow"
    pieces = [world_obj("Piece0", active=False)]
    for n, (x0, _) in enumerate(GAPS, 1):
        pieces.append(world_obj("Piece%d" % n, (x0 - 1.0, 6.5, 0), active=False,
                                children=[cube("Arrow", (0, 0, 0), (0.4, 1.2, 0.4), marker),
                                          cube("Tip", (0, -0.8, 0), (0.8, 0.4, 0.8), marker)]))
    fruit = [{"template": "Fruits/Watermelon", "name": "Fruit%d" % i, "transform": {"position": [x, 4.5, 0]}}
             for i, x in enumerate((-8, -6, -4))]
    pieces.append(world_obj("Piece4", active=False, children=fruit))
    pieces.append(world_obj("Piece5", active=False, children=[
        {"template": "Fruits/Blueberry", "name": "OtherFruit", "transform": {"position": [26, 4.5, 0]}}]))
    pieces.append(world_obj("Piece6", active=False, children=[
        {"template": "Prefabs/U_POW_Invulnerability", "name": "Helmet", "transform": {"position": [52, 5, 0]}}]))
    children += pieces
    children.append({"template": "Prefabs/i_POW_ExtraJump", "name": "Shoe", "transform": {"position": [117, 5, 0]}})
    # Runs into the herd, holds time and waits for a tap.
    children.append(world_obj("TapHint", (-55, 4.5, 0), [
        box((0.6, 2.0, 6.0)),
        {"type": "scaleTimeForTutorial", "fields": {"TutorialWindow1": {"ref": "TutorialCanvas/TapWindow"},
                                                     "congratsText": {"ref": "TutorialCanvas/Congrats"}}}]))
    return world_obj("Cluster", (CLUSTER_X, 0, 0), [{"type": "MovingObject", "fields": {"Speed": 0}}], children)


def tutorial_canvas():
    C = "TutorialCanvas/"
    panels = []
    for n in range(10):
        kids = [label("Text", "", (0, 10), (540, 150), 34, INK)]
        if n in (7, 9):
            # The level stays held on these panels: their own OK leads on.
            kids.append(button("Go", "OK", (0, 14), (200, 70), GREEN, [call("TutorialManager", "GotIt",
                                                                             "TutorialManager")], (0.5, 0), 28))
        panels.append(panel("Panel%d" % n, (600, 220), kids, pos=(0, 170), active=False, scale=1))
    ok = obj("ButtonOk", rect((0, 20), (240, 96)), [image([1, 1, 1, 0.001], sprite=None),
                                                     {"type": "Button", "fields": {"onClick": [
                                                         call("TutorialManager", "GotIt", "TutorialManager")]}}],
             [obj("Graphic", stretch(), [image(OUTLINE, raycast=False)],
                  [obj("Face", rect((0, 3), (-12, -16), (0, 0), (1, 1)), [image(GREEN, raycast=False)]),
                   obj("Label", stretch(), [text("OK", 40, WHITE)])], scale=0)], active=False)
    zone = obj("MainActionButton", stretch(),
               [{"type": "CanvasGroup", "fields": {"alpha": 0}}, image([1, 1, 1, 0], sprite=None),
                {"type": "TouchZone", "fields": {"TouchZoneBinding": 0, "SendDownEvent": True, "SendUpEvent": True,
                                                 "SendPressedEvent": False}}])
    ghosts = [obj("Ghost%d" % i, rect((0, -120), (90, 90)), [image([1, 1, 1, 0.5], KNOB, sliced=False,
                                                                    raycast=False)], active=False) for i in range(3)]
    children = [zone,
                obj("Back", stretch(), [image([0, 0, 0, 0], sprite=None)], active=False),
                obj("PhoneUI", rect((-380, -60), (120, 200)), [image(OUTLINE, raycast=False)],
                    [obj("Screen", rect((0, 0), (-20, -40), (0, 0), (1, 1)), [image("#8FD3FF", raycast=False)]),
                     obj("Finger", rect((0, -40), (40, 40)), [image(ORANGE, KNOB, sliced=False, raycast=False)])],
                    active=False),
                obj("Ghosts", stretch(), children=ghosts)] + panels + [
                ok,
                panel("TapWindow", (520, 160), [label("Text", "Tap!", (0, 0), (480, 120), 56, INK)],
                      pos=(0, 170), active=True, scale=0),
                label("Congrats", "Well done!", (0, 60), (600, 90), 60, GREEN, active=True),
                obj("Fader", stretch(), [image([0, 0, 0, 0], sprite=None, raycast=False)]),
                label("Loading", "", (0, 60), (600, 80), 44, WHITE, (0.5, 0), active=False)]
    canvas = overlay("TutorialCanvas", children)
    canvas["children"][-3]["transform"]["scale"] = [0, 0, 0]  # the congratulation rests at scale 0
    # The hint rests at scale 0 and takes no pointer: a tap anywhere dismisses it.
    canvas["children"][-4]["components"][0]["fields"]["raycastTarget"] = False
    return canvas


def tutorial_manager(parallaxes):
    C = "TutorialCanvas/"

    def t(path):
        return {"ref": C + path, "component": "Text"}

    manager = {"type": "TutorialManager", "fields": {
        "phoneUI": {"ref": C + "PhoneUI"},
        "cluster": {"ref": "Cluster"},
        "levelClusters": [{"ref": "Cluster/Piece%d" % n} for n in range(7)],
        "instructions": [{"ref": C + "Panel%d" % n} for n in range(10)],
        "ghostUi": [{"ref": C + "Ghosts/Ghost%d" % n} for n in range(3)],
        "fader": {"ref": C + "Fader", "component": "Image"},
        "buttonOk": {"ref": C + "ButtonOk"},
        "buttonOk2": {"ref": C + "ButtonOk/Graphic"},
        "back": {"ref": C + "Back", "component": "Image"},
        "Loading": t("Loading"),
        "maxSteps": 11,
        "parallaxes": parallaxes}}
    texts = {"type": "TextTutorialManager", "fields": {
        "textStep1": t("Panel0/Text"), "textStep2": t("Panel1/Text"), "textStep3": t("Panel2/Text"),
        "textStep4": t("Panel3/Text"), "textStep5": t("Panel4/Text"), "textStep6": t("Panel5/Text"),
        "textStep7": t("Panel6/Text"), "textStep9": t("Panel8/Text"), "OK": t("ButtonOk/Graphic/Label"),
        "loading": t("Loading")}}
    return {"name": "TutorialManager", "components": [manager, texts]}


def tutorial_scene():
    """The game scene's run objects (hub, managers, herd, camera, light, backgrounds) with the
    tutorial's level manager, level, interface and manager in place of the level and screens."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes",
                           "TB_Gameplay.json")) as f:
        game = json.load(f)
    keep = ["GameControll", "GameManager", "InputManager", "StartingPosition", "LevelManager", "LimJumpColUp",
            "LimJumpColDown", "Main Camera", "Directional Light", "Background", "EventSystem", "VFXControll",
            "SFXControll", "PrefabControll", "SwarmRunnerControll", "Texts", "SocialPrefab"]
    objects = [o for o in game["objects"] if o.get("name") in keep]
    parallaxes = []
    for o in objects:
        if o["name"] == "LevelManager":
            f = o["components"][0]["fields"]
            f.update({"isTutorial": True, "StartCountdown": 0, "StartText": "",
                      "DeathBounds": {"center": [0, 36, 0], "size": [60, 80, 30]}})
            f.pop("platformSpawnerIntro", None)
            parallaxes = f.get("parallaxes", [])
        if o["name"] == "StartingPosition":
            o["transform"]["position"] = [0, 4.5, 0]  # the herd starts on the level's first platform
    index = [o["name"] for o in objects].index("LevelManager") + 1
    objects[index:index] = [tutorial_level(), tutorial_manager(parallaxes)]
    objects.append(tutorial_canvas())
    return {"objects": drop_missing_refs(objects, {o.get("name") for o in objects})}


def drop_missing_refs(value, roots):
    """Leaves out the references to game-scene objects the tutorial has not got (its screens)."""
    def missing(v):
        return isinstance(v, dict) and isinstance(v.get("ref"), str) and v["ref"].split("/")[0] not in roots

    if isinstance(value, dict):
        return {k: drop_missing_refs(v, roots) for k, v in value.items() if not missing(v)}
    if isinstance(value, list):
        return [drop_missing_refs(v, roots) for v in value if not missing(v)]
    return value


if __name__ == "__main__":
    write("scenes/Policy.json", policy())
    write("UI/ProgressionUI.json", progression_ui())
    write("scenes/TB_Tutorial.json", tutorial_scene())
