"""The menu's small windows for scripts/screens/make_screens.py: settings (music, sound and
notification switches with their off markers, language, sign-in and sign-out, more games, quit),
the language window (11 languages), the gem help window and its help button, the hidden cheat
button and the cheat window, and the pause window's two sound switches.

Buttons bound to objects outside the interface template (the sound hub, the social manager, the
text tables) are bound by overrides of "UICamera" in assets/scenes/TB_Gameplay.json; they were
written there from scene_bindings() (python3 -c 'import menu_windows, json;
print(json.dumps(menu_windows.scene_bindings()))' in this folder).
"""
import make_screens as ms

UI = ms.UI
MENU = ms.MENU
RUN = ms.RUN

# The order of the language buttons is the order of the stored language numbers (1 to 11).
LANGUAGES = [("English", "SetEnglish2"), ("Español", "SetSpanish2"), ("한국어", "SetKorean2"),
             ("Deutsch", "SetGerman2"), ("Português", "SetPortuguese2"), ("Italiano", "SetItalian2"),
             ("Русский", "SetRussian2"), ("Türkçe", "SetTurkish2"), ("繁體中文", "SetChineseTRaditional2"),
             ("简体中文", "SetChineseSimplified2"), ("日本語", "SetJapanese2")]

SETTINGS = MENU + "/WindowSettings"
PAUSE = RUN + "/WindowPause"


def off_marker(name):
    """A red bar across a switch: shown while that switch is off."""
    return ms.obj(name, ms.rect((0, 0), (0, 0), (0, 0), (1, 1)), [ms.image([0, 0, 0, 0], sprite=None, raycast=False)],
                  [ms.obj("Bar", ms.rect((0, 0), (110, 14)), [ms.image(ms.RED, sprite=None, raycast=False)])],
                  active=False)


def switch(name, caption, pos, color, marker, clicks=()):
    """A square switch: a button with its caption and its off marker."""
    b = ms.button(name, caption, pos, (170, 100), color, list(clicks), font=26)
    b["children"].append(off_marker(marker))
    return b


def focused(b):
    """A button the keyboard's selection moves to whenever its window opens."""
    b["components"].append({"type": "GetFocusOnEnable"})
    return b


def settings_window():
    w = ms.panel("WindowSettings", (600, 560), [
        ms.label("Title", "Options", (0, -50), (520, 70), 44, ms.INK, (0.5, 1)),
        switch("Music", "Music", (-190, 130), ms.BLUE, "MusicOff"),
        switch("Sound", "Sound", (0, 130), ms.BLUE, "SoundOff"),
        switch("Notifications", "Alerts", (190, 130), ms.BLUE, "NotificationsOff",
               [ms.call(UI, "EnableNotification")]),
        ms.button("Language", "Language", (0, 20), (380, 86), ms.BLUE, [ms.call(UI, "ActivateLanguagerWindow")]),
        ms.button("LogIn", "Sign in", (-140, -85), (250, 80), ms.GREEN, [], font=28, active=False),
        ms.button("LogOut", "Sign out", (-140, -85), (250, 80), ms.ORANGE, [], font=28, active=False),
        ms.button("MoreGames", "More games", (140, -85), (250, 80), ms.ORANGE,
                  [ms.call(SETTINGS + "/MoreGames", "OpenMossbrook", "MossbrookButton")], font=28),
        ms.button("ExitGame", "Quit", (-200, 50), (150, 86), ms.RED,
                  [ms.call(SETTINGS, "ExitGame", "SettingsController")], (0.5, 0), 28, active=False),
        focused(ms.button("Close", "OK", (0, 50), (220, 90), ms.GREEN, [ms.call(UI, "CloseWindowSettings")],
                          (0.5, 0))),
    ])
    w["components"].append({"type": "SettingsController", "fields": {
        "exitGame": ms.ref(SETTINGS + "/ExitGame"), "logInButton": ms.ref(SETTINGS + "/LogIn"),
        "logOutButton": ms.ref(SETTINGS + "/LogOut")}})
    for ch in w["children"]:
        if ch["name"] == "MoreGames":
            ch["components"].append({"type": "MossbrookButton"})
    return w


def languages_window():
    buttons = []
    for i, (caption, _) in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        buttons.append(ms.button("Lang%d" % (i + 1), caption, (-200 + 200 * col, 150 - 84 * row), (184, 72),
                                 ms.BLUE, [], font=28))
    return ms.panel("LanguagesWindows", (640, 560), [
        ms.label("Title", "Language", (0, -46), (560, 64), 42, ms.INK, (0.5, 1)),
        ms.obj("Buttons", ms.rect((0, -10), (620, 400)), children=buttons),
        focused(ms.button("Close", "OK", (0, 40), (220, 84), ms.GREEN, [ms.call(UI, "DisableLanguagerWindow")],
                          (0.5, 0))),
    ])


def gem_instructions():
    gems = [ms.obj("Gem%d" % k, ms.rect((-90 + 90 * k, 60), (60, 60)),
                   [ms.image(ms.BLUE, ms.KNOB, sliced=False, raycast=False)]) for k in range(3)]
    return ms.panel("GemsInstructions", (600, 440), [
        ms.label("Title", "Gems", (0, -50), (520, 64), 44, ms.INK, (0.5, 1)),
        ms.obj("Gems", ms.stretch(), children=gems),
        ms.obj("Explain", ms.rect((0, -40), (520, 110)),
               [ms.best_fit(ms.text("Two gems wait in every level and a third comes with the win. "
                                    "Collect them all!", 28, ms.OUTLINE), 18, 28)]),
        focused(ms.button("Close", "OK", (0, 44), (220, 86), ms.GREEN, [ms.call(UI, "CloseGemInstructions")],
                          (0.5, 0))),
    ])


def gem_help_button():
    """The "?" beside the gem counter of the menu."""
    me = MENU + "/GemBox/GemHelp"
    b = ms.button("GemHelp", "?", (30, 0), (64, 64), ms.BLUE, [ms.call(me, "OpenGemInstructions", "GemInstructions")],
                  (1, 0.5), 34)
    b["components"] += [{"type": "GemInstructions"}, {"type": "JumpingButton", "fields": {"fPosOffset": 12, "blink": True}}]
    return b


def cheat_button():
    """The hidden button: a clear area over the menu's title."""
    return ms.obj("CheatButton", ms.stretch(), [ms.image([1, 1, 1, 0], sprite=None),
                                                {"type": "Button", "fields": {
                                                    "transition": 0, "navigation": 0,
                                                    "onClick": [ms.call(UI, "WaitOpenCheatWindow")]}}])


def cheat_window():
    me = MENU + "/CheatWindow"
    field = ms.obj("LevelField", ms.rect((0, 120), (300, 70)), [ms.image(ms.WHITE), {
        "type": "InputField", "fields": {"textComponent": {"ref": me + "/LevelField/Text", "component": "Text"},
                                         "placeholder": {"ref": me + "/LevelField/Placeholder", "component": "Text"},
                                         "contentType": 2, "characterLimit": 11}}],
        [ms.label("Placeholder", "Level", (0, 0), (280, 60), 30, "#B0A090"),
         ms.label("Text", "", (0, 0), (280, 60), 30)])
    w = ms.panel("CheatWindow", (560, 520), [
        ms.label("Title", "Cheats", (0, -46), (480, 64), 40, ms.INK, (0.5, 1)),
        field,
        ms.button("ResetData", "Reset data", (-130, 20), (240, 80), ms.RED,
                  [ms.call(me, "ResetData", "CheatControll")], font=26),
        ms.button("CleanProgress", "Clean progress", (130, 20), (240, 80), ms.ORANGE,
                  [ms.call(me, "CleanProgress", "CheatControll")], font=26),
        ms.button("AddCoins", "Coins", (-130, -80), (240, 80), ms.GOLD,
                  [ms.call(me, "AddCoins", "CheatControll")], font=26),
        ms.button("ApplyChanges", "Apply", (130, -80), (240, 80), ms.GREEN,
                  [ms.call(me, "ApplyChanges", "CheatControll")], font=26),
    ], scale=1)
    w["components"].append({"type": "CheatControll", "fields": {
        "levelToPlay": {"ref": me + "/LevelField/Text", "component": "Text"}}})
    return w


SOCIAL = [("SignIn", "Sign in", "LoginSocial"), ("Boards", "Boards", "ShowLeaderboard"),
          ("AllBoards", "All boards", "ShowLeaderboardsAll"), ("Awards", "Awards", "ShowAchievesView")]


def social_buttons():
    """Sign-in, the level's board, all boards and the achievements: two by two on the left, below
    the title (shown from level 8 on, with consent)."""
    out = []
    for i, (name, caption, method) in enumerate(SOCIAL):
        col, row = i % 2, i // 2
        out.append(ms.button(name, caption, (24 + 120 * col, -340 - 90 * row), (110, 80), ms.BLUE,
                             [ms.call(UI, method)], (0, 1), 20, pivot=(0, 1)))
    # One object: the menu's shade must stay the 12th child or lower (the tutorial pointers lift a
    # button to index 12, above it).
    return ms.obj("Social", ms.stretch(), children=out)


def play_beats():
    """The Play button's pulse."""
    return {"type": "ButtonBeats"}


def pause_switches():
    return [switch("Music", "Music", (-95, -66), ms.BLUE, "MusicOff"),
            switch("Sound", "Sound", (95, -66), ms.BLUE, "SoundOff")]


def gui_fields():
    """The screen manager's fields for these windows."""
    def img(path):
        return {"ref": path, "component": "Image"}
    return {
        "windowSettings": ms.ref(SETTINGS), "languagesWindows": ms.ref(MENU + "/LanguagesWindows"),
        "socialButtons": [ms.ref(MENU + "/Social/" + name) for name, _, _ in SOCIAL],
        "gemsInstructions": ms.ref(MENU + "/GemsInstructions"), "cheatWindow": ms.ref(MENU + "/CheatWindow"),
        # 0 and 1: all sound and music off in the settings; 2 and 3: the same in the pause window;
        # 4: notifications off.
        "mutes": [img(SETTINGS + "/Sound/SoundOff"), img(SETTINGS + "/Music/MusicOff"),
                  img(PAUSE + "/Sound/SoundOff"), img(PAUSE + "/Music/MusicOff"),
                  img(SETTINGS + "/Notifications/NotificationsOff")],
    }


# The applier's labels in these windows (its field: the label's path).
APPLIED_LABELS = {
    "login": SETTINGS + "/LogIn/Label",
    "logout": SETTINGS + "/LogOut/Label",
    "exitGame": SETTINGS + "/ExitGame/Label",
}


def _call(target, component, method):
    return {"target": {"ref": target, "component": component}, "method": method}


def scene_bindings():
    """Overrides of the game scene's "UICamera" for the buttons that call outside the template."""
    out = {}
    c = "Canvas/Menu/WindowSettings"
    p = "Canvas/Gameplay/WindowPause"
    for base in (c, p):
        out[base + "/Music"] = {"Button": {"onClick": [_call("SFXControll", "SFXControll", "MuteMusic")]}}
        out[base + "/Sound"] = {"Button": {"onClick": [_call("SFXControll", "SFXControll", "MuteAll")]}}
    out[c + "/LogIn"] = {"Button": {"onClick": [_call("SocialPrefab", "SocialManager", "LogIn")]}}
    out[c + "/LogOut"] = {"Button": {"onClick": [_call("SocialPrefab", "SocialManager", "LogToggle")]}}
    for i, (_, method) in enumerate(LANGUAGES):
        out["Canvas/Menu/LanguagesWindows/Buttons/Lang%d" % (i + 1)] = {
            "Button": {"onClick": [_call("Texts", "UIHashtableLang", method)]}}
    return out
