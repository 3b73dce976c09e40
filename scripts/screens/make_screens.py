#!/usr/bin/env python3
"""Writes the screens' scene data: the interface of the game scene (the template
assets/UI/GameplayUI.json that "TB_Gameplay" places as "UICamera") and the start-up scenes
(Splash, TB_SplashScene, TB_Comic, TB_LoadingScreen). Run it after changing the layout:

    python3 scripts/screens/make_screens.py

Layout: a 1280x720 reference canvas matched half by width and half by height, so a portrait
phone window (720x1280) sees a 720-unit-wide canvas: windows stay within 640 units, the HUD sits
in the corners by anchors and nothing depends on the width of a landscape screen.
"""
import json
import os

# Reads none of this module's names when imported (its functions import it lazily).
import tournament_windows

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# The run length of each numbered level (index 0 unused), written by scripts/gen_levels.py.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "level_distances.json")) as f:
    LEVEL_DISTANCES = json.load(f)

CREAM = "#FFF4E0"
INK = "#3A2E28"
OUTLINE = "#5A4032"
SHADE = [0.1, 0.07, 0.05, 0.55]
GREEN = "#3CB450"
BLUE = "#3C8CFF"
RED = "#FF6B5A"
ORANGE = "#FFB43C"
GOLD = "#FFD23C"
WHITE = "#FFFFFF"
PANEL = {"asset": "ui/RoundedPanel"}
KNOB = {"asset": "ui/Knob"}


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def obj(name, transform=None, components=None, children=None, active=True, scale=None):
    o = {"name": name, "layer": "UI", "transform": transform or stretch()}
    if scale is not None:
        o["transform"]["scale"] = [scale, scale, scale]
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color=WHITE, sprite=PANEL, sliced=True, raycast=True, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
        if sliced:
            fields["type"] = 1
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size=28, color=INK, align=4, bold=True, raycast=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                       "fontStyle": 1 if bold else 0, "raycastTarget": raycast,
                                       "horizontalOverflow": 0, "verticalOverflow": 1}}


def best_fit(t, smallest, largest):
    t["fields"].update({"resizeTextForBestFit": True, "resizeTextMinSize": smallest, "resizeTextMaxSize": largest,
                        "horizontalOverflow": 0, "verticalOverflow": 0})
    return t


def label(name, value, pos, size, font=28, color=INK, amin=(0.5, 0.5), align=4, pivot=(0.5, 0.5), active=True):
    return obj(name, rect(pos, size, amin, pivot=pivot), [text(value, font, color, align)], active=active)


def call(target, method, component="GUIManager", argument=None):
    c = {"target": {"ref": target, "component": component}, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, caption, pos, size, color, clicks, amin=(0.5, 0.5), font=32, active=True, label_name="Label",
           pivot=(0.5, 0.5)):
    """A rounded button: a thick dark outline around a coloured face, and a caption."""
    return obj(name, rect(pos, size, amin, pivot=pivot),
               [image(OUTLINE), {"type": "Button", "fields": {"onClick": clicks}}],
               [obj("Face", rect((0, 3), (-12, -16), (0, 0), (1, 1)), [image(color, raycast=False)]),
                obj(label_name, stretch(), [text(caption, font, WHITE, 4)])], active=active)


def panel(name, size, children, color=CREAM, pos=(0, 0), active=False, scale=0):
    """A window: drop shadow, thick outline, cream face; closed windows rest at scale 0."""
    w, h = size
    return obj(name, rect(pos, size), [image(color)],
               [obj("Shadow", rect((8, -12), (w + 12, h + 12)), [image([0, 0, 0, 0.25], raycast=False)]),
                obj("Outline", rect((0, 0), (w + 12, h + 12)), [image(OUTLINE, raycast=False)]),
                obj("Face", stretch(), [image(color, raycast=False)])] + children,
               active=active, scale=scale)


def shade(name):
    return obj(name, stretch(), [image(SHADE, sprite=None)], active=False)


UI = "UICamera"
C = UI + "/Canvas"
MENU = C + "/Menu"
RUN = C + "/Gameplay"
HUD = RUN + "/HUD"


def ref(path):
    return {"ref": path}


def touch_zones():
    def zone(name, binding, amin=(0, 0), amax=(1, 1), active=True):
        return obj(name, rect((0, 0), (0, 0), amin, amax),
                   [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                    image([1, 1, 1, 0], sprite=None),
                    {"type": "TouchZone", "fields": {"TouchZoneBinding": binding, "SendDownEvent": True,
                                                     "SendUpEvent": True, "SendPressedEvent": False}}],
                   active=active)
    return [zone("MainActionButton", 0, active=False),
            obj("LeftRight", stretch(), children=[zone("Left", 2, (0, 0), (0.5, 1)),
                                                  zone("Right", 3, (0.5, 0), (1, 1))], active=False),
            obj("SwipeZone", stretch(), children=[zone("Up", 4, (0, 0.5), (1, 1)),
                                                  zone("Down", 5, (0, 0), (1, 0.5))], active=False)]


def coin_box():
    return obj("CoinBox", rect((-24, -24), (230, 76), (1, 1), pivot=(1, 1)), [image(CREAM)],
               [obj("Outline", rect((0, 0), (242, 88)), [image(OUTLINE, raycast=False)]),
                obj("Face", stretch(), [image(CREAM, raycast=False)]),
                obj("Coin", rect((40, 0), (50, 50), (0, 0.5)), [image(GOLD, KNOB, sliced=False, raycast=False)]),
                label("CoinCounter", "0", (26, 0), (150, 60), 36)])


def menu():
    return obj("Menu", stretch(), children=[
        obj("Sky", rect((0, 0), (0, 260), (0, 1), (1, 1), pivot=(0.5, 1)),
            [image([1, 1, 1, 0.0], sprite=None, raycast=False)]),
        # Below the corner boxes and the options button, so a portrait screen (720 units wide)
        # shows it whole; best fit keeps it on one line.
        obj("Title", rect((0, -230), (640, 90), (0.5, 1), pivot=(0.5, 1)),
            [best_fit(text("Thundrove Brawlix", 64, INK), 30, 64)], [menu_windows.cheat_button()]),
        label("Subtitle", "", (0, -330), (640, 40), 26, OUTLINE, (0.5, 1)),
        obj("GemBox", rect((24, -24), (170, 76), (0, 1), pivot=(0, 1)), [image(CREAM)],
            [obj("Outline", rect((0, 0), (182, 88)), [image(OUTLINE, raycast=False)]),
             obj("Face", stretch(), [image(CREAM, raycast=False)]),
             obj("Gem", rect((38, 0), (44, 44), (0, 0.5)), [image(BLUE, KNOB, sliced=False, raycast=False)]),
             label("NumberGems2", "0", (20, 0), (100, 60), 36), menu_windows.gem_help_button()]),
        button("LevelButton", "Levels", (24, 60), (150, 88), BLUE, [call(UI, "OpenLevelCanvas")], (0, 0), 28,
               pivot=(0, 0)),
        store_windows.store_button(),
        button("SettingsButton", "Options", (24, -124), (170, 88), ORANGE, [call(UI, "OpenWindowSettings")],
               (0, 1), 28, pivot=(0, 1)),
        obj("ScoreText", rect((0, 150), (300, 40), (0.5, 0)), children=[label("Label", "0", (0, 0), (300, 40), 24,
                                                                                OUTLINE)], active=False),
        obj("CoinCounter2", rect((0, 0), (10, 10)), [text("0", 10)], active=False),
        obj("CoinCounter4", rect((0, 0), (10, 10)), [text("0", 10)], active=False),
        obj("PlayButton", rect((0, 60), (360, 150), (0.5, 0), pivot=(0.5, 0)),
            [image(OUTLINE), {"type": "Button", "fields": {"onClick": [call(UI, "StartGame")]}},
             menu_windows.play_beats()],
            [obj("Face", rect((0, 4), (-14, -20), (0, 0), (1, 1)), [image(GREEN, raycast=False)]),
             obj("PlayText", rect((0, 18), (0, -40), (0, 0.5), (1, 1)), [text("Play", 56, WHITE)]),
             obj("CurrentLevelTxt", rect((0, 10), (0, -80), (0, 0), (1, 0.5)), [text("1", 30, WHITE)])]),
        menu_windows.social_buttons(),
        shade("ShadowWinMain"),
        menu_windows.settings_window(),
        menu_windows.languages_window(),
        menu_windows.gem_instructions(),
        level_map(),
        menu_windows.cheat_window(),
        store_windows.lives_window(),
    ] + tournament_windows.windows(MENU, UI))


PAGE_X = [0, 1250, 2450, 3700]


def level_map():
    """The level map: 80 buttons in pages of 20 (5 columns, 4 rows) on a map that scrolls sideways;
    LevelSlider puts the page of the current level at the view's left edge."""
    path = MENU + "/LevelSelection"
    buttons = []
    for n in range(1, 81):
        page, i = (n - 1) // 20, (n - 1) % 20
        col, row = i % 5, i // 5
        x = PAGE_X[page] + 130 + col * 220
        y = -58 - row * 100
        me = path + "/View/Map/Level%d" % n
        buttons.append(obj("Level%d" % n, rect((x, y), (150, 88), (0, 1)),
                           [image(OUTLINE), {"type": "Button", "fields": {
                               "onClick": [call(me, "LoadLevel", "LevelButton")]}},
                            {"type": "LevelButton", "fields": {
                                "crystals": [{"ref": me + "/Crystal%d" % k, "component": "Image"} for k in range(3)],
                                "lockImage": {"ref": me + "/Lock", "component": "Image"}}}],
                           [obj("UI_CurrentLevel_Image", rect((0, 0), (166, 104)), [image(GOLD, raycast=False)],
                                active=False),
                            obj("Face", rect((0, 3), (-12, -16), (0, 0), (1, 1)), [image(BLUE, raycast=False)]),
                            label("Label", str(n), (0, 8), (140, 52), 36, WHITE),
                            obj("Lock", rect((0, 10), (44, 44)), [image("#8A7A6A", KNOB, sliced=False, raycast=False)],
                                active=False)] +
                           [obj("Crystal%d" % k, rect((-36 + 36 * k, -26), (24, 24)),
                                [image([0.35, 0.35, 0.4, 1], KNOB, sliced=False, raycast=False)]) for k in range(3)]))
    width = PAGE_X[-1] + 1250
    # Clear of the balance box above it: its top edge sits 120 units below the screen's.
    return obj("LevelSelection", rect((0, -40), (-80, -160), (0, 0), (1, 1)), [image(CREAM), {
        "type": "LevelSlider", "fields": {"map": {"ref": path + "/View/Map"}}}, {"type": "LevelUI"}], [
        obj("Outline", rect((0, 0), (12, 12), (0, 0), (1, 1)), [image(OUTLINE, raycast=False)]),
        obj("Face", stretch(), [image(CREAM, raycast=False)]),
        label("Title", "Levels", (30, -20), (400, 60), 40, INK, (0, 1), 3, (0, 1)),
        label("NumberGems", "0/0", (-150, -20), (200, 60), 32, OUTLINE, (1, 1), 5, (1, 1)),
        button("Close", "X", (-20, -14), (90, 72), RED, [call(UI, "CloseLevelCanvas")], (1, 1), 36, pivot=(1, 1)),
        obj("View", rect((0, -50), (-40, -140), (0, 0), (1, 1)),
            [image([1, 1, 1, 0.01], sprite=None), {"type": "RectMask2D"},
             {"type": "ScrollRect", "fields": {"content": {"ref": path + "/View/Map"}, "horizontal": True,
                                               "vertical": False, "movementType": 1, "inertia": True}}],
            [obj("Map", rect((-1, 0), (width, 0), (0, 0), (0, 1), pivot=(0, 0.5)),
                 [image("#CFE8B8", sprite=None, raycast=False)], buttons)]),
    ], active=False, scale=0)


def hud():
    # Beside the herd counter, clear of the balance box in a portrait window.
    crystals = [obj("Crystal%d" % i, rect((210 + 46 * i, -202), (38, 38), (0, 1)),
                    [image([1, 1, 1, 0.35], KNOB, sliced=False, raycast=False)]) for i in range(3)]
    matches = [obj("Match%d" % i, rect((60 + 80 * i, 70), (70, 70), (0, 0)),
                   [image(WHITE, KNOB, sliced=False, raycast=False)], active=False, scale=0.5) for i in range(3)]
    return obj("HUD", stretch(), children=[
        obj("ProgressLevel", rect((24, -24), (320, 70), (0, 1), pivot=(0, 1)),
            [image(CREAM, raycast=False), {"type": "ProgressLevel", "fields": {
                "slider": {"ref": HUD + "/ProgressLevel/Slider", "component": "Slider"},
                "level": {"ref": HUD + "/ProgressLevel/Level", "component": "Text"},
                "levelDistances": LEVEL_DISTANCES,
                "colorBarra": {"ref": HUD + "/ProgressLevel/Slider/Fill", "component": "Image"},
                "colorBarraFuera": {"ref": HUD + "/ProgressLevel/Slider", "component": "Image"}}}],
            [label("Level", "Level 1", (14, 14), (200, 36), 26, INK, (0, 0.5), 3, (0, 0.5)),
             obj("Slider", rect((0, -16), (-28, 16), (0, 0.5), (1, 0.5)),
                 [image("#D8CCB8", raycast=False),
                  {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 0, "interactable": False,
                                                "fillRect": ref(HUD + "/ProgressLevel/Slider/Fill")}}],
                 [obj("Fill", rect((0, 0), (0, 0), (0, 0), (0, 1)), [image(GREEN, raycast=False)])])]),
        label("PointsYards", "0 Meters", (24, -100), (320, 40), 30, INK, (0, 1), 3, (0, 1)),
        obj("Crystals", rect((0, 0), (0, 0), (0, 0), (1, 1)), children=crystals),
        obj("CornerThundrove", rect((24, -170), (150, 64), (0, 1), pivot=(0, 1)),
            [{"type": "Shake", "fields": {"number": {"ref": HUD + "/CornerThundrove/Number", "component": "Text"}}}],
            [obj("Back", stretch(), [image(CREAM, raycast=False)]),
             obj("Icon", rect((34, 0), (40, 40), (0, 0.5)), [image(ORANGE, KNOB, sliced=False, raycast=False)]),
             label("Number", "x3", (24, 0), (80, 50), 34)]),
        obj("OrbesUI", rect((24, -250), (150, 50), (0, 1), pivot=(0, 1)), [image(CREAM, raycast=False)],
            [label("OrbesAmountText", "X 0", (0, 0), (140, 46), 28)], active=False),
        label("CountdownText", "", (0, 40), (400, 200), 140, WHITE),
        obj("Matches", stretch(), children=matches),
        obj("CornerFruit", rect((300, 70), (100, 60), (0, 0)),
            [{"type": "CornerFruit", "fields": {"number": {"ref": HUD + "/CornerFruit/Number", "component": "Text"},
                                                "colors": ["#33B04A", "#3C6CFF", "#FF8A1C"]}}],
            [label("Number", "", (0, 0), (100, 60), 36, INK)]),
        obj("CornerMessage", rect((0, 0), (0, 0), (0, 0), (1, 1)),
            [{"type": "MoveCorner", "fields": {
                "ribbonColors": [ORANGE, BLUE, RED, "#33B04A", "#B45AE0", "#FFD23C"],
                "start": ref(HUD + "/CornerMessage/Start"), "finish": ref(HUD + "/CornerMessage/Finish"),
                "ribbon": ref(HUD + "/CornerMessage/Ribbon"), "textBox": ref(HUD + "/CornerMessage/Ribbon"),
                "textTransform": ref(HUD + "/CornerMessage/Ribbon/Text"),
                "canvas": {"ref": C, "component": "Canvas"}}}],
            [obj("Start", rect((-700, 120), (10, 10), (0.5, 0.5))),
             obj("Finish", rect((0, 120), (10, 10), (0.5, 0.5))),
             obj("Ribbon", rect((-700, 120), (560, 70), (0.5, 0.5)), [image(ORANGE, raycast=False)],
                 [obj("Text", rect((0, 0), (520, 70)), [text("", 36, WHITE)])])]),
        obj("CurrentPow", rect((0, -40), (64, 64), (0.5, 1), pivot=(0.5, 1)),
            [image(BLUE, KNOB, sliced=False, raycast=False)], active=False),
        obj("CurrentPowBar", rect((0, -112), (200, 18), (0.5, 1), pivot=(0.5, 1)),
            [image(GREEN, None, raycast=False, type=3, fillMethod=0, fillAmount=1)], active=False),
        label("MatchScore", "", (0, 150), (300, 50), 30, INK, (0.5, 0)),
        label("GemCounter", "", (0, -160), (200, 40), 26, INK, (0.5, 1)),
        button("PauseButton", "II", (-24, -124), (96, 96), BLUE, [call(UI, "OpenPauseWindow")], (1, 1), 40,
               pivot=(1, 1)),
    ])


def run_canvas():
    return obj("Gameplay", stretch(), active=False, children=[
        hud(),
        shade("ShadowWinGameplay"),
        panel("WindowPause", (560, 520), [
            label("Title", "Pause", (0, -60), (480, 70), 48, INK, (0.5, 1)),
            button("Resume", "Continue", (0, 50), (360, 96), GREEN, [call(UI, "ResumeGame")]),
            button("Retry", "Retry", (-95, 80), (180, 90), ORANGE, [], (0.5, 0), 30),
            button("Menu", "Menu", (95, 80), (180, 90), BLUE, [call(UI, "BackToMenu")], (0.5, 0), 30),
        ] + menu_windows.pause_switches()),
        panel("ContinueWindow", (560, 560), [
            {**label("Title", "Continue?", (0, -56), (480, 70), 46, INK, (0.5, 1))},
            obj("Heart", rect((0, 70), (150, 150)), [image(RED, KNOB, sliced=False, raycast=False)],
                [label("Counter", "5", (0, 0), (150, 150), 72, WHITE)], scale=0.9),
            label("CurrentCoins", "0", (0, -40), (300, 44), 28, OUTLINE),
            obj("ContinueOptionsNoVideo", rect((0, 0), (0, 0), (0, 0), (1, 1))),
            obj("ContinueOptionsVideo", rect((110, 160), (200, 90), (0.5, 0)), [image(BLUE), {
                "type": "Button", "fields": {"onClick": [call(UI, "WatchVideo")]}}],
                [label("Label", "Watch video", (0, 0), (200, 90), 26, WHITE)], active=False),
            obj("ContinueWithCoinsButton", rect((0, 160), (260, 90), (0.5, 0)), [image(GREEN), {
                "type": "Button", "fields": {"onClick": [call(UI, "ContinueWithCoins")]}}],
                [obj("Coin", rect((40, 0), (44, 44), (0, 0.5)), [image(GOLD, KNOB, sliced=False, raycast=False)]),
                 label("CoinsCostText", "50", (20, 0), (180, 90), 40, WHITE)]),
            obj("CoinsCostText2", rect((0, 0), (10, 10)), [text("50", 10)], active=False),
            button("NoThanks", "Menu", (0, 50), (220, 80), RED, [call(UI, "CloseContinueWindow")], (0.5, 0), 28),
        ]),
        panel("ConfirmationContinueWin", (520, 300), [
            label("Title", "Do you wish to continue?", (0, -60), (460, 70), 34, INK, (0.5, 1)),
            button("OK", "Continue", (0, 60), (300, 96), GREEN, [call(UI, "ConfirmationContinue")], (0.5, 0)),
        ], scale=1),
        panel("WindowScore", (600, 600), [
            label("Title", "You Win!", (0, -60), (520, 80), 54, INK, (0.5, 1)),
            obj("CoinsScored", rect((0, 90), (520, 90)), children=[
                obj("Coin", rect((-150, 0), (64, 64)), [image(GOLD, KNOB, sliced=False, raycast=False)]),
                label("FinalCoinsText", "0", (40, 0), (300, 90), 64, INK)], active=False),
            obj("Herd", rect((0, 10), (520, 60)), children=[
                obj("Icon", rect((-150, 0), (44, 44)), [image(ORANGE, KNOB, sliced=False, raycast=False)]),
                label("FinalThundroveCounterText", "0", (40, 0), (300, 60), 40, OUTLINE)]),
            obj("GemsScored", rect((0, -60), (300, 60)), children=[
                obj("GemsRewards", rect((0, 0), (300, 60)), children=[
                    obj("Gem%d" % i, rect((-80 + 80 * i, 0), (50, 50)),
                        [image(BLUE, KNOB, sliced=False, raycast=False)], active=False) for i in range(3)])],
                active=False),
            obj("Fireworks0", rect((-250, 250), (10, 10)), active=False),
            obj("Fireworks1", rect((250, 250), (10, 10)), active=False),
            label("CoinCounter3", "0", (0, -130), (300, 44), 30, OUTLINE),
            obj("CoinCounter6", rect((0, 0), (10, 10)), [text("0", 10)], active=False),
            obj("NewRecordStamp", rect((180, 165), (180, 56)), [image(RED)],
                [label("Label", "New Record", (0, 0), (180, 70), 26, WHITE)], active=False, scale=0),
            obj("DoublePricebutton", rect((-130, 60), (220, 96), (0.5, 0)), [image(BLUE), {
                "type": "Button", "fields": {"onClick": [call(UI, "DoubleCoins")]}}],
                [label("Label", "x2", (0, 0), (220, 96), 40, WHITE)]),
            obj("NoDoublePricebutton", rect((-130, 60), (220, 96), (0.5, 0)), [image("#B8B0A8")],
                [label("Label", "x2", (0, 0), (220, 96), 40, WHITE)], active=False),
            button("Claim", "Claim", (130, 60), (220, 96), GREEN, [call(UI, "ClaimCoins")], (0.5, 0), 36),
        ]),
        panel("GameOverWindow", (600, 560), [
            label("Title", "Game Over", (0, -60), (520, 80), 56, RED, (0.5, 1)),
            obj("Won", rect((0, 70), (520, 90)), children=[
                obj("Coin", rect((-150, 0), (64, 64)), [image(GOLD, KNOB, sliced=False, raycast=False)]),
                label("WonCoinsGameover", "0", (40, 0), (300, 90), 64, INK)]),
            label("CoinCounter5", "0", (0, -20), (300, 44), 30, OUTLINE),
            button("Claim", "Claim", (0, 170), (300, 96), GREEN, [call(UI, "ClaimGameoverCoins")], (0.5, 0), 36),
            button("Retry", "Retry", (-110, 56), (200, 90), ORANGE, [], (0.5, 0), 30),
            button("Menu", "Menu", (110, 56), (200, 90), BLUE, [call(UI, "BackToMenu")], (0.5, 0), 30),
        ]),
        panel("UIGameOverEndless", (600, 560), [
            label("Title", "Game Over", (0, -60), (520, 80), 56, RED, (0.5, 1)),
            label("EndelssAmountYardsText", "0", (0, 110), (300, 60), 44, INK),
            label("EndlessOrbesAmountText", "0", (0, 40), (300, 60), 44, INK),
            label("WonCoinsGameover", "0", (0, -30), (300, 60), 44, INK),
            obj("NewRecordStampEndless", rect((190, 250), (180, 60)), [image(RED)],
                [label("Label", "New Record", (0, 0), (180, 70), 26, WHITE)], active=False, scale=0),
            button("Claim", "Claim", (0, 60), (300, 96), GREEN, [call(UI, "ClaimGameoverCoins")], (0.5, 0), 36),
        ]),
        obj("CoinImage", rect((0, 0), (48, 48)), [image(GOLD, KNOB, sliced=False, raycast=False)], active=False),
    ])


def gameplay_ui():
    def t(path, comp="Text"):
        return {"ref": path, "component": comp}

    def o(path):
        return {"ref": path}
    fields = {
        "mainScreenCanvas": o(MENU), "shadowWinMain": t(MENU + "/ShadowWinMain", "Image"),
        "currentLevelTxt": t(MENU + "/PlayButton/CurrentLevelTxt"), "ScoreText": o(MENU + "/ScoreText"),
        "numberGems2": t(MENU + "/GemBox/NumberGems2"),
        "coinCounter": t(C + "/CoinBox/CoinCounter"), "coinCounter2": t(MENU + "/CoinCounter2"),
        "coinCounter4": t(MENU + "/CoinCounter4"),
        "coinCounter3": t(RUN + "/WindowScore/CoinCounter3"), "coinCounter5": t(RUN + "/GameOverWindow/CoinCounter5"),
        "coinCounter6": t(RUN + "/WindowScore/CoinCounter6"),
        "gameplayCanvas": o(RUN), "PointsYards": t(HUD + "/PointsYards"), "CountdownText": t(HUD + "/CountdownText"),
        "Fader": t(C + "/Fader", "Image"),
        "matches": [t(HUD + "/Matches/Match%d" % i, "Image") for i in range(3)],
        "matchScore": t(HUD + "/MatchScore"),
        "currentPow": o(HUD + "/CurrentPow"), "currentPowBar": t(HUD + "/CurrentPowBar", "Image"),
        "cornerFruit": t(HUD + "/CornerFruit", "CornerFruit"), "cornerThundrove": t(HUD + "/CornerThundrove", "Shake"),
        "cornerMessage": t(HUD + "/CornerMessage", "MoveCorner"), "gameplayElements": o(HUD),
        "progressLevel": t(HUD + "/ProgressLevel", "ProgressLevel"),
        "pauseButton": t(HUD + "/PauseButton", "Button"),
        "UIGameCrystals": [t(HUD + "/Crystals/Crystal%d" % i, "Image") for i in range(3)],
        "orbesUI": o(HUD + "/OrbesUI"), "orbesAmountText": t(HUD + "/OrbesUI/OrbesAmountText"),
        "finishLevelUIFireworks": [o(RUN + "/WindowScore/Fireworks0"), o(RUN + "/WindowScore/Fireworks1")],
        "shadowWinGameplay": t(RUN + "/ShadowWinGameplay", "Image"), "windowPause": o(RUN + "/WindowPause"),
        "continueWindow": o(RUN + "/ContinueWindow"),
        "continueWithCoinsButton": o(RUN + "/ContinueWindow/ContinueWithCoinsButton"),
        "confirmationContinueWin": o(RUN + "/ConfirmationContinueWin"),
        "continueController": t(RUN + "/ContinueWindow", "ContinueController"),
        "continueOptionsVideo": o(RUN + "/ContinueWindow/ContinueOptionsVideo"),
        "continueOptionsNoVideo": o(RUN + "/ContinueWindow/ContinueOptionsNoVideo"),
        "windowScore": o(RUN + "/WindowScore"), "coinsScored": o(RUN + "/WindowScore/CoinsScored"),
        "gemsScored": o(RUN + "/WindowScore/GemsScored"),
        "finalThundroveCounterText": t(RUN + "/WindowScore/Herd/FinalThundroveCounterText"),
        "finalCoinsText": t(RUN + "/WindowScore/CoinsScored/FinalCoinsText"),
        "newRecordStamp": o(RUN + "/WindowScore/NewRecordStamp"),
        "doublePricebutton": o(RUN + "/WindowScore/DoublePricebutton"),
        "noDoublePricebutton": o(RUN + "/WindowScore/NoDoublePricebutton"),
        "coinImage": t(RUN + "/CoinImage", "Image"),
        "gemCounter": t(HUD + "/GemCounter"),
        "gemsRewardsUI": [o(RUN + "/WindowScore/GemsScored/GemsRewards/Gem%d" % i) for i in range(3)],
        "gameOverWindow": o(RUN + "/GameOverWindow"),
        "wonCoinsGameover": [t(RUN + "/GameOverWindow/Won/WonCoinsGameover"),
                             t(RUN + "/UIGameOverEndless/WonCoinsGameover")],
        "gameOverButtons": [t(RUN + "/GameOverWindow/%s" % b, "Button") for b in ("Claim", "Retry", "Menu")],
        "uiGameOverEndless": o(RUN + "/UIGameOverEndless"),
        "endelssAmountYardsText": t(RUN + "/UIGameOverEndless/EndelssAmountYardsText"),
        "endlessOrbesAmountText": t(RUN + "/UIGameOverEndless/EndlessOrbesAmountText"),
        "newRecordStampEndless": o(RUN + "/UIGameOverEndless/NewRecordStampEndless"),
        "extraLivesWindow": o(MENU + "/ExtraLivesWindow"),
        "currentLivesText": t(MENU + "/ExtraLivesWindow/CurrentLivesText"),
        "levelButton": o(MENU + "/LevelButton"), "levelSelection": o(MENU + "/LevelSelection"),
        "numberGems": t(MENU + "/LevelSelection/NumberGems"),
        "availableLevels": len(LEVEL_DISTANCES) - 1,
    }
    fields.update(menu_windows.gui_fields())
    fields.update(tournament_windows.fields(MENU))
    fields.update(store_windows.lives_fields())
    fields.update(store_windows.gui_fields())
    cont = RUN + "/ContinueWindow"
    canvas = obj("Canvas", stretch(), [
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}}],
        touch_zones() + [menu(), run_canvas(), coin_box(),
                         obj("Fader", stretch(), [image([0, 0, 0, 1], sprite=None, raycast=False)])])
    # The continue controller sits on the continue window.
    for ch in canvas["children"]:
        if ch["name"] == "Gameplay":
            for w in ch["children"]:
                if w["name"] == "ContinueWindow":
                    w["components"].append({"type": "ContinueController", "fields": {
                        "heartCounter": t(cont + "/Heart", "Image"), "counter": t(cont + "/Heart/Counter"),
                        "coinsCostText": t(cont + "/ContinueWithCoinsButton/CoinsCostText"),
                        "coinsCostText2": t(cont + "/CoinsCostText2"), "currentCoins": t(cont + "/CurrentCoins"),
                        "costoPrimerContinue": 0, "costContinue": 50, "sumaContinue": 50}})
    # The text applier starts after the screen manager (its object comes after the canvas).
    return {"name": UI, "components": [
        {"type": "Camera", "fields": {"clearFlags": 3, "cullingMask": 32, "depth": 1}},
        {"type": "GUIManager", "fields": fields}],
        "children": [canvas, text_applier()] + store_windows.store_objects()}


# Which label shows which fixed text: the applier's field, the label's path.
APPLIED_LABELS = {
    "continuePauseTxt": RUN + "/WindowPause/Resume/Label",
    "continue2": RUN + "/ConfirmationContinueWin/OK/Label",
    "continueAnimal": UI + "/StoreCanvas/UnlockAnimalWindow/LevelButtons/Continue/Label",
    "continuar": RUN + "/ContinueWindow/Title",
    "wishContinue": RUN + "/ConfirmationContinueWin/Title",
    "pause": RUN + "/WindowPause/Title",
    "retry": RUN + "/WindowPause/Retry/Label",
    "retryEndless": RUN + "/GameOverWindow/Retry/Label",
    "menu": RUN + "/WindowPause/Menu/Label",
    "menu2": RUN + "/GameOverWindow/Menu/Label",
    "menuEndless": RUN + "/ContinueWindow/NoThanks/Label",
    "Claim": RUN + "/WindowScore/Claim/Label",
    "gameoverRewards": RUN + "/GameOverWindow/Claim/Label",
    "rewardEndless": RUN + "/UIGameOverEndless/Claim/Label",
    "youWin": RUN + "/WindowScore/Title",
    "gameOverText": RUN + "/GameOverWindow/Title",
    "gameOverText2": RUN + "/UIGameOverEndless/Title",
    "newRecord": RUN + "/WindowScore/NewRecordStamp/Label",
    "newRecord2": RUN + "/UIGameOverEndless/NewRecordStampEndless/Label",
    "watchVideo": RUN + "/ContinueWindow/ContinueOptionsVideo/Label",
    "options": MENU + "/SettingsButton/Label",
    "languageTitle": MENU + "/LanguagesWindows/Title",
    "languageText": MENU + "/WindowSettings/Language/Label",
    "LivesStore": MENU + "/ExtraLivesWindow/Title",
    "playText": MENU + "/PlayButton/PlayText",
}
APPLIED_LABELS.update(tournament_windows.applied_labels(MENU))


def text_applier():
    labels = {**APPLIED_LABELS, **menu_windows.APPLIED_LABELS}
    return {"name": "TextGamePlayGamanager", "components": [{"type": "TextGamePlayGamanager", "fields": {
        name: {"ref": path, "component": "Text"} for name, path in labels.items()}}]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def camera(color):
    return {"name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": color}},
                           {"type": "AudioListener"}]}


def overlay(name, children, order=0):
    return obj(name, stretch(), [
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}}], children)


def splash():
    return {"objects": [
        camera("#FFF4E0"),
        {"name": "VelmoraSplash",
         "components": [{"type": "VelmoraSplash", "fields": {
             "QuenloLogo": {"ref": "VelmoraSplash/Canvas/Logo"},
             "QuenloBackground": {"ref": "VelmoraSplash/Canvas/Background"},
             "quenloIntroSound": {"asset": "sounds/win"}}},
             {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/win"}, "playOnAwake": False}}],
         "children": [overlay("Canvas", [
             obj("Background", stretch(), [image("#FFF4E0", sprite=None, raycast=False)]),
             obj("Logo", rect((0, 0), (560, 300)), [image([1, 1, 1, 0], raycast=False)], [
                 obj("Face", stretch(), [image(ORANGE, raycast=False)]),
                 label("Maker", "Velmora", (0, 30), (520, 120), 96, WHITE),
                 label("Games", "GAMES", (0, -70), (520, 60), 40, INK)], scale=0.4)], order=10)]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        # The online services' starter lives from the first scene on and waits for the hub.
        {"name": "ServiceTools", "components": [{"type": "ServiceTools"}]},
        {"name": "NotificationController", "components": [{"type": "NotificationController"}]},
    ]}


def splash_scene():
    return {"objects": [
        {"name": "Intro", "components": [{"type": "IntroSceneController"}]},
        overlay("Canvas", [
            obj("Background", stretch(), [image("#5EA0F2", sprite=None, raycast=False)]),
            obj("Ground", rect((0, 0), (0, 240), (0, 0), (1, 0), pivot=(0.5, 0)),
                [image("#95E866", sprite=None, raycast=False)]),
            label("Title", "Thundrove Brawlix", (0, 60), (900, 160), 96, WHITE),
            label("Loading", "Loading...", (0, 160), (600, 60), 36, INK, (0.5, 0))]),
    ]}


def comic():
    def bone(name, pos, color, children=()):
        return obj(name, rect(pos, (420, 300)), [image(color, raycast=False)], list(children))

    def hero(name, color):
        return obj(name, rect((0, -40), (90, 90)), [image(color, KNOB, sliced=False, raycast=False)])
    panels = [bone("Panel1", (-230, 170), CREAM, [hero("Hero", ORANGE)]),
              bone("Panel2", (230, 170), "#E8F4FF", [hero("Hero", ORANGE), obj("Friend", rect((120, -40), (70, 70)),
                                                                            [image(BLUE, KNOB, sliced=False,
                                                                                   raycast=False)])]),
              bone("Panel3", (-230, -170), "#F0FFE8", [hero("Herd", GREEN)]),
              bone("Panel4", (230, -170), "#FFF0E8", [hero("Hero", ORANGE)])]
    return {"objects": [
        {"name": "Comic", "components": [{"type": "Comic", "fields": {
            "comicSkeleton": {"ref": "Comic/Canvas/Skeleton", "component": "SkeletonAnimation"},
            "box1": {"asset": "sounds/window"}, "box2": {"asset": "sounds/match_pop"},
            "box3": {"asset": "sounds/coin"}, "box4": {"asset": "sounds/win"}}},
            {"type": "AudioSource", "fields": {"playOnAwake": False}}],
         "children": [overlay("Canvas", [
             obj("Background", stretch(), [image(INK, sprite=None, raycast=False)]),
             obj("Skeleton", stretch(), [{"type": "SkeletonAnimation", "fields": {
                 "skeletonData": {"asset": "skeletons/Comic"}, "startingAnimation": "TB_Comic_Intro"}}],
                 panels, active=False)], order=5)]},
    ]}


def loading():
    tips = ["Step1", "Step2", "Step3", "Step4", "Step5", "Step6", "Step7", "Step9"]
    pictures = ["SingleJump", "HoldJump", "DoubleJump", "NewAnimal", "NoAnimal", "Helmet", "Shoe"]
    colors = [GREEN, GREEN, GREEN, ORANGE, RED, BLUE, GOLD]
    pics = [obj(p, rect((0, 60), (180, 180)), [image(c, KNOB, sliced=False, raycast=False)], active=False)
            for p, c in zip(pictures, colors)]
    base = "Loading/Canvas/"
    fields = {"waitTime": 2, "recomendationsText": {"ref": base + "Tip", "component": "Text"},
              "UIHashtableLang": {"ref": "Texts", "component": "UIHashtableLang"}, "playerTip": tips}
    names = ["singleJumpAnimation", "holdJumpAnimation", "doubleJumpAnimation", "newAnimal", "noAnimal",
             "HelmetImage", "ShoeImage"]
    for n, p in zip(names, pictures):
        fields[n] = {"ref": base + "Pictures/" + p}
    return {"objects": [
        camera("#5EA0F2"),
        {"name": "Loading", "components": [{"type": "LoadingScreen", "fields": fields}, {"type": "LoadLevel"}],
         "children": [overlay("Canvas", [
             obj("Background", stretch(), [image("#5EA0F2", sprite=None, raycast=False)]),
             obj("Pictures", stretch(), children=pics),
             panel("TipPanel", (640, 180), [label("Tip", "", (0, 0), (600, 150), 34, INK)],
                   pos=(0, -170), active=True, scale=1),
             obj("Spinner", rect((-60, 60), (80, 80), (1, 0)), [image(WHITE, KNOB, sliced=False, raycast=False),
                                                               {"type": "NewLOader"}],
                 [obj("Dot", rect((0, 30), (22, 22)), [image(ORANGE, KNOB, sliced=False, raycast=False)])]),
             label("Loading", "Loading...", (0, -60), (600, 80), 44, WHITE, (0.5, 1))])]},
        {"name": "Texts", "components": [{"type": "UIHashtableLang"}]},
    ]}


def fix_tip_ref(scene):
    # The tip label sits inside its panel.
    f = scene["objects"][1]["components"][0]["fields"]
    f["recomendationsText"] = {"ref": "Loading/Canvas/TipPanel/Tip", "component": "Text"}
    return scene


# The window modules read this module's names when they are imported, so they come last.
import menu_windows  # noqa: E402
import world_select  # noqa: E402
import store_windows  # noqa: E402

if __name__ == "__main__":
    tournament_windows.write_icons(ROOT)
    write("UI/GameplayUI.json", gameplay_ui())
    write("scenes/Splash.json", splash())
    write("scenes/TB_SplashScene.json", splash_scene())
    write("scenes/TB_Comic.json", comic())
    write("scenes/TB_LoadingScreen.json", fix_tip_ref(loading()))
    world_select.write_all()
    store_windows.write_templates(write)
