"""The older menu screens for scripts/screens/make_screens.py, each in its own scene: the world
select ("WorldSelect"), the older main screen with its drag-and-drop herd ("MainScreen") and the
worlds it opens ("T_World_1" to "T_World_3"), with their pictures (assets/ui/older/).

    WorldSelect -> a world (unlocked for world points) -> Home (MainScreen, +1000 points)
    MainScreen  -> Play (WorldSelect); My herd: buy cards, drag them into the three slots
"""
import os
import struct
import zlib

import make_screens as ms

WORLDS = [("Meadow", "#7BD36A", 0), ("Glacier", "#BFE6FF", 1000), ("Cheddar", "#FFD45A", 2500)]
ANIMALS = 12
ANIMAL_COLORS = ["#E86A5A", "#5AA0E8", "#6AC46A", "#B47AE0", "#F0C23C", "#F08C3C",
                 "#8C6A4A", "#4AC4C4", "#E878B4", "#9AA0A8", "#3C5AB4", "#C4E85A"]


def png(path, color, size=32):
    """A small square picture of one colour with a darker ring: enough to tell them apart."""
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    rows = b""
    for y in range(size):
        rows += b"\0"
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y) < 3
            rows += bytes((r * 3 // 5, g * 3 // 5, b * 3 // 5) if edge else (r, g, b))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    blob = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    full = os.path.join(ms.ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(blob)


def sprite(name):
    return {"asset": "ui/older/" + name}


def scene(root, children, color):
    return {"objects": [ms.camera(color), {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                        ms.overlay(root, children)]}


def selector(name, caption, pos, color, method, level="", amin=(0.5, 0.5)):
    me = "Canvas/" + name
    b = ms.button(name, caption, pos, (240, 90), color, [ms.call(me, method, "LevelSelector")], amin, 30)
    b["components"].append({"type": "LevelSelector", "fields": {"LevelName": level}})
    return b


def world_select():
    C = "Canvas"
    items = []
    for i, (title, color, cost) in enumerate(WORLDS):
        me = C + "/Worlds/World%d" % (i + 1)
        item = ms.obj("World%d" % (i + 1), ms.rect((-380 + 380 * i, 0), (320, 320)),
                      [ms.image(ms.OUTLINE), {"type": "Button", "fields": {"onClick": [
                          ms.call(me, "openLevel", "HandleItemScroll")]}},
                       {"type": "HandleItemScroll", "fields": {
                           "imageWorld": ms.ref(me + "/Picture"), "imageLock": ms.ref(me + "/Lock"),
                           "messageText": ms.ref(me + "/Message"),
                           "txtlevel": {"ref": me + "/Title", "component": "Text"},
                           "typeofWorld": i, "valueScore": cost,
                           "backgroundWorldActivate": [sprite("World_%d" % (k + 1)) for k in range(len(WORLDS))]}}],
                      [ms.obj("Picture", ms.rect((0, 0), (290, 200)),
                              [ms.image(ms.WHITE, sprite("World_%d" % (i + 1)), sliced=False, raycast=False)]),
                       ms.label("Title", title, (0, -130), (300, 50), 34, ms.WHITE),
                       ms.label("Message", "%d points" % cost if cost else "Open", (0, 130), (300, 40), 26,
                                ms.WHITE),
                       ms.obj("Lock", ms.rect((0, 0), (90, 90)), [ms.image("#5A4A3A", ms.KNOB, sliced=False,
                                                                            raycast=False)])])
        items.append(item)
    W = C + "/UnlockWindow"
    window = ms.obj("UnlockWindow", ms.stretch(), [{"type": "UnlockWorldWindow", "fields": {
        "winUnlockWorld": ms.ref(W + "/Panel"), "xbuttonX": ms.ref(W + "/Close"), "alphaBackground": ms.ref(C + "/Shade"),
        "imageWorld": ms.ref(W + "/Panel/Picture"), "txtScorePoints": ms.ref(W + "/Panel/Cost"),
        "txtcoinsPoints": ms.ref(W + "/Panel/Cost"), "messageText1": ms.ref(W + "/Panel/Message1"),
        "messageText2": ms.ref(W + "/Panel/Message2"), "particulas": {"asset": "Effects/PunchEffect"},
        "posParticulas": ms.ref(W + "/Panel"),
        "backgroundWorldActivate": [sprite("World_%d" % (k + 1)) for k in range(len(WORLDS))]}}], [
        ms.panel("Panel", (560, 460), [
            ms.obj("Picture", ms.rect((0, 70), (220, 160)), [ms.image(ms.WHITE, sprite("World_1"), sliced=False,
                                                                       raycast=False)]),
            ms.label("Message1", "Unlock this world for", (0, -40), (500, 44), 30, ms.INK),
            ms.label("Cost", "0", (0, -90), (300, 50), 40, ms.OUTLINE),
            ms.label("Message2", "Not enough points", (0, -40), (500, 44), 30, ms.RED),
            ms.button("Unlock", "Unlock", (0, 50), (260, 90), ms.GREEN, [ms.call(W, "restScorePoints",
                                                                                 "UnlockWorldWindow")], (0.5, 0)),
        ], active=True, scale=1),
        ms.button("Close", "X", (290, 200), (80, 80), ms.RED, [ms.call(W, "hideWindowObject", "UnlockWorldWindow")],
                  font=36),
    ], active=False)
    children = [
        ms.obj("Background", ms.stretch(), [ms.image("#5EA0F2", sprite=None, raycast=False)]),
        ms.label("Title", "Worlds", (0, -60), (600, 80), 56, ms.WHITE, (0.5, 1)),
        ms.obj("Points", ms.rect((-24, -24), (260, 70), (1, 1), pivot=(1, 1)), [ms.image(ms.CREAM)],
               [ms.label("Value", "0", (0, 0), (240, 60), 34)]),
        ms.obj("Worlds", ms.stretch(), children=items),
        selector("Home", "Home", (24, 40), ms.ORANGE, "GoToHomeScene", amin=(0, 0)),
        ms.button("Reset", "Reset", (-24, 40), (200, 90), ms.RED, [ms.call(C, "deletePreferences", "InterfaceManager")],
                  (1, 0), 30, pivot=(1, 0)),
        ms.shade("Shade"), window]
    children[4]["transform"]["pivot"] = [0, 0]
    root = ms.overlay(C, children)
    root["components"].append({"type": "InterfaceManager", "fields": {
        "alphaBackground": ms.ref(C + "/Shade"), "winUnlockWorld": ms.ref(W), "buttonLevelScroll": ms.ref(C + "/Worlds"),
        "txtScorePoints": {"ref": C + "/Points/Value"}, "handleScroll": ms.ref(C + "/Worlds")}})
    return {"objects": [ms.camera("#5EA0F2"), {"name": "EventSystem", "components": [{"type": "EventSystem"}]}, root]}


def world(n):
    title, color, _ = WORLDS[n - 1]
    return scene("Canvas", [
        ms.obj("Background", ms.stretch(), [ms.image(color, sprite=None, raycast=False)]),
        ms.label("Title", "World %d: %s" % (n, title), (0, -80), (900, 90), 60, ms.INK, (0.5, 1)),
        selector("Play", "Play", (0, 60), ms.GREEN, "GoToLevel", "TB_Gameplay"),
        selector("Worlds", "Worlds", (-260, -60), ms.BLUE, "GoToLevel", "WorldSelect"),
        selector("Home", "Home", (0, -60), ms.ORANGE, "GoToHomeScene"),
        selector("ResetScore", "Reset score", (260, -60), ms.RED, "ResetScore"),
    ], color)


def main_screen():
    C = "Canvas"
    P = C + "/Herd"
    drag = P + "/Dragged"

    def control(extra=None):
        f = {"currentSelection": ms.ref(drag), "characterSelection": {"ref": drag, "component": "Image"}}
        f.update(extra or {})
        return {"type": "SelectCharacterControl", "fields": f}
    slots = [ms.obj("Character", ms.rect((-220 + 220 * i, 150), (130, 130)),
                    [ms.image("#D8CCB8", sprite=None), control()]) for i in range(3)]
    # The slots keep their own path for the screen's fields: they share one name.
    slot_holders = [ms.obj("Slot%d" % (i + 1), ms.stretch(), children=[s]) for i, s in enumerate(slots)]
    cards = []
    for i in range(1, ANIMALS + 1):
        col, row = (i - 1) % 6, (i - 1) // 6
        me = P + "/Content/Character_%d" % i
        cards.append(ms.obj("Character_%d" % i, ms.rect((-375 + 150 * col, -20 - 160 * row), (130, 150)),
                            [ms.image(ms.CREAM, raycast=False), control({"thisCharacter": {"ref": me + "/Image",
                                                                           "component": "Image"}})],
                            [ms.obj("Image", ms.rect((0, 12), (110, 110)),
                                    [ms.image(ms.WHITE, sprite("Animal_%d" % i), sliced=False, raycast=False)]),
                             ms.button("Buy", "Buy", (0, -52), (110, 44), ms.GREEN,
                                       [ms.call(me, "BuyAnimal", "SelectCharacterControl")], font=22)]))
    herd = ms.obj("Herd", ms.stretch(), [ms.image(ms.SHADE, sprite=None)], [
        ms.panel("Panel", (1000, 640), [ms.label("Title", "My herd", (0, -40), (600, 60), 42, ms.INK, (0.5, 1))],
                 active=True, scale=1),
        ms.obj("Slots", ms.stretch(), children=slot_holders),
        ms.obj("Content", ms.stretch(), children=cards),
        ms.button("Close", "OK", (0, 60), (220, 84), ms.GREEN, [ms.call(C, "CloseThundrove", "MainScreen")], (0.5, 0)),
        ms.obj("Dragged", ms.rect((0, 0), (110, 110)), [ms.image(ms.WHITE, None, sliced=False, raycast=False)],
               active=False),
    ], active=False)
    root = ms.overlay(C, [
        ms.obj("Background", ms.stretch(), [ms.image("#95E866", sprite=None, raycast=False)]),
        ms.label("Title", "Thundrove Brawlix", (0, -90), (900, 100), 64, ms.INK, (0.5, 1)),
        ms.button("Play", "Play", (0, 20), (320, 120), ms.GREEN, [ms.call(C, "Play", "MainScreen", "WorldSelect")],
                  font=48),
        ms.button("MyHerd", "My herd", (0, -120), (320, 96), ms.BLUE, [ms.call(C, "MyThundrove", "MainScreen")]),
        ms.button("Reset", "Reset", (-24, 40), (200, 90), ms.RED, [ms.call(C, "ResetData", "MainScreen")], (1, 0),
                  30, pivot=(1, 0)),
        herd])
    root["components"].append({"type": "MainScreen", "fields": {
        "selectThundrovePanel": ms.ref(P), "contentCharacters": ms.ref(P + "/Content"),
        "character1": {"ref": P + "/Slots/Slot1/Character", "component": "Image"},
        "character2": {"ref": P + "/Slots/Slot2/Character", "component": "Image"},
        "character3": {"ref": P + "/Slots/Slot3/Character", "component": "Image"}}})
    return {"objects": [ms.camera("#95E866"), {"name": "EventSystem", "components": [{"type": "EventSystem"}]}, root]}


def write_all():
    for i, (_, color, _) in enumerate(WORLDS):
        png("ui/older/World_%d.png" % (i + 1), color, 64)
    for i in range(1, ANIMALS + 1):
        png("ui/older/Animal_%d.png" % i, ANIMAL_COLORS[i - 1])
    ms.write("scenes/WorldSelect.json", world_select())
    ms.write("scenes/MainScreen.json", main_screen())
    for n in range(1, len(WORLDS) + 1):
        ms.write("scenes/T_World_%d.json" % n, world(n))
