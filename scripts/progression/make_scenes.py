#!/usr/bin/env python3
"""Writes the progression screens' scene data: the privacy and age screen (scenes/Policy.json)
and the progression windows of the game scene (UI/ProgressionUI.json: the lives bar, the daily
reward calendar and the rate-us window, which "TB_Gameplay" places beside its interface).
The layout helpers and colours are the screens' own (scripts/screens/make_screens.py).

    python3 scripts/progression/make_scenes.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screens"))
from make_screens import (BLUE, CREAM, GREEN, INK, KNOB, ORANGE, OUTLINE, RED, WHITE, button, call,  # noqa: E402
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


def progression_ui():
    root = overlay(UI, [live_bar(), rate_us_window()], order=1)
    root["components"].append({"type": "RateUsSystem"})
    return root


if __name__ == "__main__":
    write("scenes/Policy.json", policy())
    write("UI/ProgressionUI.json", progression_ui())
