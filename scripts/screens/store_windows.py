"""The animal store and its windows, for make_screens.py: the store window with its herd previews,
species tabs and card lists, the buy confirmation, the animal offer and the share-moment window,
all on the store canvas (drawn by the store camera over the menu, so the animal models in their
panels show); the menu's store button and the lives window; the templates the store creates from
(the card, the herd-preview slot, the dragged copy and the two model holders).

The store canvas is a camera canvas: an orthographic camera far above the game world (it sees
only the "UI" layer) draws it after the menu, and its local z is depth: panels lie at z 0, card
models at z -150 and the windows over the store come nearer (the shade -500, the windows -600)
so they cover the cards' models.
"""
import make_screens as m  # noqa: E402

UI = m.UI
STORE = UI + "/StoreCanvas"
WIN = STORE + "/StoreWindow"
CAMERA = UI + "/StoreCamera"
SPECIES = ["Farm", "Wild", "Exotic", "Exclusive"]
MODEL_SCALE = 90
# The store camera stands far above the game world; the canvas lies this far in front of it.
CAMERA_HEIGHT = 5000
PLANE = 1000


def at_z(o, z):
    o["transform"]["position"] = [0, 0, z]
    return o


def store_button():
    """The menu's store button, bottom right; it sits below the menu's shade like the map button."""
    return m.button("ThundroveButton", "Animals", (-24, 60), (170, 88), m.ORANGE, [m.call(UI, "OpenAnimalStore")],
                    (1, 0), 28, pivot=(1, 0))


def lives_window():
    w = m.MENU + "/ExtraLivesWindow"
    return m.panel("ExtraLivesWindow", (560, 460), [
        m.label("Title", "Lives Store", (0, -50), (480, 70), 44, m.INK, (0.5, 1)),
        m.label("CurrentLivesText", "0", (-170, 80), (120, 70), 52, m.RED),
        m.label("FullLife1", "", (60, 80), (300, 50), 28, m.OUTLINE),
        m.label("FullLife2", "", (0, 20), (480, 44), 24, m.OUTLINE),
        m.button("BotonCompraVidas", "Refill 1125", (0, -50), (360, 88), m.ORANGE, [m.call(UI, "BuyRefillLives")]),
        m.button("VideoForLifesButton", "Video: +1", (-100, 40), (220, 88), m.BLUE, [m.call(UI, "WatchVideoforLife")],
                 (0.5, 0), 28),
        m.obj("NoVideoForLifesButton", m.rect((-100, 40), (220, 88), (0.5, 0)), [m.image("#B8AC9C")],
              [m.label("Label", "No video", (0, 0), (200, 80), 28, m.WHITE)], active=False),
        m.button("Close", "OK", (130, 40), (200, 88), m.GREEN, [m.call(UI, "CloseExtraLivesWindow")], (0.5, 0)),
    ])


def lives_fields():
    w = m.MENU + "/ExtraLivesWindow"
    return {
        "botonCompraVidas": {"ref": w + "/BotonCompraVidas", "component": "Button"},
        "fullLife1": {"ref": w + "/FullLife1", "component": "Text"},
        "fullLife2": {"ref": w + "/FullLife2", "component": "Text"},
        "videoForLifesButton": {"ref": w + "/VideoForLifesButton"},
        "noVideoForLifesButton": {"ref": w + "/NoVideoForLifesButton"},
        "thundroveButton": {"ref": m.MENU + "/ThundroveButton"},
    }


# --- templates ---------------------------------------------------------------------------------

def holder_template():
    """A card's model holder: the collider the taps' rays hit (tag "Player", named after the animal
    when made) and the hover of a rotatable preview."""
    return {"name": "MainSceenCharacter", "tag": "Player", "layer": "UI",
            "transform": {"position": [0, -40, -150], "scale": [MODEL_SCALE] * 3},
            # No hover: a card's holder would drop it at its start anyway. The collider comes on
            # once the store window has a size (it opens from scale 0).
            "components": [{"type": "BoxCollider", "enabled": False, "fields": {"size": [1.6, 1.9, 1.3], "center": [0, 0.5, 0]}},
                           {"type": "MainScreenCharacter", "fields": {"canDrag": False}}]}


def rotate_holder_template():
    return {"name": "DragRotateCharacter", "layer": "UI", "transform": {"rotation": [0, 35, 0]},
            "components": [{"type": "LevitationController", "fields": {"Levitation": True, "height": 0.05}},
                           {"type": "MainScreenCharacter", "fields": {"canDrag": True, "speed": 10}}]}


def card_template():
    root = "AnimalCard"

    def r(path, comp=None):
        d = {"ref": root + "/" + path}
        if comp:
            d["component"] = comp
        return d

    def tag(name, caption, color, active):
        return m.obj(name, m.rect((0, 18), (150, 44), (0.5, 0), pivot=(0.5, 0)), [m.image(color, raycast=False)],
                     [m.label("Text", caption, (0, 0), (140, 40), 24, m.WHITE)], active=active)

    card = m.obj(root, m.rect((0, 0), (170, 230)), [
        m.image(m.OUTLINE, raycast=True),
        {"type": "LayoutElement", "fields": {"preferredWidth": 170, "preferredHeight": 230}},
        {"type": "CharacterCost", "fields": {
            "costText": r("BuyButton/Text", "Text"), "equipButton": r("EquipButton"),
            "equipText": r("EquipButton/Text", "Text"), "buyButton": r("BuyButton"),
            "gemsNeededText": r("GemsButton/Text", "Text"), "gemsButton": r("GemsButton"),
            "lockImage": r("LockImage"), "lockedText": r("LockButton/Text", "Text"), "lockButton": r("LockButton"),
            "modelParent": r("Model")}}], [
        m.obj("Face", m.rect((0, 3), (-10, -14), (0, 0), (1, 1)), [m.image(m.CREAM, raycast=False)]),
        m.obj("Model", m.rect((0, 30), (150, 150))),
        m.obj("LockImage", m.rect((0, 40), (70, 70)), [m.image("#8A7A6A", m.KNOB, sliced=False, raycast=False)],
              active=False),
        tag("EquipButton", "Equip", m.GREEN, False),
        tag("BuyButton", "0", m.ORANGE, False),
        tag("LockButton", "Level", "#8A7A6A", False),
        tag("GemsButton", "0", m.BLUE, False),
    ])
    card["active"] = False
    return card


def slot_template():
    """A herd-preview slot: its drop zone and the model holder at its left end."""
    return m.obj("HerdSlot", m.rect((-95, -90), (434, 120), (0.5, 1)), children=[
        m.obj("Zone", m.rect((70, 0), (140, 140), (0, 0.5)), [{"type": "UISelectedThundrove"}]),
        at_z(m.obj("Model", m.rect((70, -45), (10, 10), (0, 0.5)), scale=MODEL_SCALE), -150),
    ])


def drag_template():
    return m.obj("DragAnimal", m.rect((0, 0), (10, 10)), children=[
        m.obj("Model", m.rect((0, 0), (10, 10)), scale=MODEL_SCALE)])


def model_rotation(o, y=55):
    o["transform"]["rotation"] = [0, y, 0]
    return o


# --- the store canvas ----------------------------------------------------------------------------

def species_list(i, name):
    path = WIN + "/" + name + "List"
    return m.obj(name + "List", m.rect((0, 20), (-60, 236), (0, 0), (1, 0), pivot=(0.5, 0)), [
        m.image([1, 1, 1, 0.01], sprite=None), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": {"ref": path + "/Content"}, "horizontal": True,
                                          "vertical": False, "movementType": 1, "inertia": True}},
        {"type": "SelectCharacter", "fields": {
            "uiCam": {"ref": CAMERA, "component": "Camera"}, "scrollContent": {"ref": path + "/Content"},
            "characterPrefab": {"asset": "UI/Store/AnimalCard"}, "specie": name,
            "animalDrag": {"asset": "UI/Store/DragAnimal"},
            "currentThundrove": {"ref": WIN, "component": "UICurrentThundrove"},
            "viewport": {"ref": path}}}], [
        m.obj("Content", m.rect((0, 0), (0, 0), (0, 0), (0, 1), pivot=(0, 0.5)), [
            {"type": "HorizontalLayoutGroup", "fields": {
                "padding": {"left": 16, "right": 16, "top": 10, "bottom": 10}, "spacing": 16,
                "childAlignment": 3, "childControlWidth": True, "childControlHeight": True,
                "childForceExpandWidth": False, "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "fields": {"horizontalFit": 2}}])], active=(i == 0))


def store_window():
    tabs = [m.button(s + "Tab", s, (-330 + 220 * i, 300), (200, 72), [m.GREEN, m.BLUE, m.RED, m.GOLD][i],
                     [m.call(WIN + "/Tabs", "Activate" + s, "SpeciesButton")], (0.5, 0), 28)
            for i, s in enumerate(SPECIES)]
    slots = []
    for i, (x, w) in enumerate([(-95, 434), (-25, 234), (45, 34)]):
        s = slot_template()
        s["name"] = "Slot%d" % i
        s["transform"]["anchoredPosition"] = [x, -90]
        s["transform"]["sizeDelta"] = [w, 120]
        # The models of a herd face the same way; the zone and model keep their place in the slot.
        s["children"][1] = model_rotation(s["children"][1], 145)
        slots.append(s)
    return m.obj("StoreWindow", m.rect((0, -30), (-80, -120), (0, 0), (1, 1)), [
        m.image(m.CREAM),
        {"type": "UICurrentThundrove", "fields": {
            "thundroveBase": {"asset": "UI/Store/HerdSlot"},
            "UIThundrove": [{"ref": WIN + "/Herd/Slot%d" % i, "component": "RectTransform"} for i in range(3)],
            "panel": {"ref": WIN + "/Herd"}}}], [
        m.obj("Outline", m.rect((0, 0), (12, 12), (0, 0), (1, 1)), [m.image(m.OUTLINE, raycast=False)]),
        m.obj("Face", m.stretch(), [m.image(m.CREAM, raycast=False)]),
        m.label("Title", "Animals", (30, -20), (300, 60), 40, m.INK, (0, 1), 3, (0, 1)),
        m.label("NumberAnimals", "00/00", (30, -80), (200, 44), 30, m.OUTLINE, (0, 1), 3, (0, 1)),
        m.button("Close", "X", (-20, -14), (90, 72), m.RED, [m.call(UI, "CloseAnimalStore")], (1, 1), 36,
                 pivot=(1, 1)),
        m.button("RandomButton", "Random", (-20, -100), (170, 72), m.BLUE, [m.call(UI, "RandomAnimals")], (1, 1), 28,
                 pivot=(1, 1)),
        m.obj("Herd", m.rect((80, -10), (640, 180), (0.5, 1), pivot=(0.5, 1)), [m.image("#E8D9BE", raycast=False)],
              slots),
        m.obj("Tabs", m.stretch(), [{"type": "SpeciesButton", "fields": {
            "animalsScrolls": [{"ref": WIN + "/" + s + "List"} for s in SPECIES],
            "currentSectionSelected": {"ref": WIN, "component": "UICurrentThundrove"}}}], tabs),
    ] + [species_list(i, s) for i, s in enumerate(SPECIES)], active=False, scale=0)


def confirmation():
    w = STORE + "/BuyCharacterConfirmation"
    return at_z(m.panel("BuyCharacterConfirmation", (560, 420), [
        m.label("AnName", "", (60, -60), (380, 60), 40, m.INK, (0.5, 1)),
        m.label("StoreAddText", "", (60, 10), (380, 90), 26, m.OUTLINE),
        m.obj("Price", m.rect((60, -70), (220, 60)), [m.image(m.GOLD, raycast=False)],
              [m.label("AnimalCostText", "0", (0, 0), (200, 56), 36, m.INK)]),
        m.button("Buy", "Buy", (120, 50), (220, 88), m.GREEN, [m.call(UI, "BuyCharacter")], (0.5, 0)),
        m.button("Close", "X", (-14, -14), (80, 70), m.RED, [m.call(UI, "CloseConfirmation", argument=False)],
                 (1, 1), 34, pivot=(1, 1)),
    ]), -600) | {"components": [m.image(m.CREAM), {"type": "WinBuyCharacter"}]}


def offer():
    w = STORE + "/AnimalAdd"
    o = at_z(m.panel("AnimalAdd", (560, 420), [
        m.label("Title", "New animal!", (60, -50), (380, 60), 40, m.INK, (0.5, 1)),
        m.label("AnimalName", "", (60, 20), (380, 60), 34, m.OUTLINE),
        m.obj("Price", m.rect((60, -50), (220, 60)), [m.image(m.GOLD, raycast=False)],
              [m.label("CostText", "0", (0, 0), (200, 56), 36, m.INK)]),
        m.button("Buy", "Buy", (120, 50), (220, 88), m.GREEN,
                 [m.call(UI, "BuyCharacter2"), m.call(UI, "CloseAnimalAdd")], (0.5, 0)),
        m.button("Close", "X", (-14, -14), (80, 70), m.RED, [m.call(UI, "CloseAnimalAdd")], (1, 1), 34,
                 pivot=(1, 1)),
    ], active=True), -600)
    o["components"].append({"type": "UIBuyAnimal", "fields": {
        "costText": {"ref": w + "/Price/CostText", "component": "Text"},
        "animalName": {"ref": w + "/AnimalName", "component": "Text"}, "closeButton": {"ref": w + "/Close"}}})
    return o


def share_moment():
    return at_z(m.panel("ShareMomentWindow", (560, 440), [
        m.label("Title", "New friend!", (0, -50), (480, 60), 42, m.INK, (0.5, 1)),
        m.label("ShareAnimalName", "", (0, -110), (480, 50), 32, m.OUTLINE, (0.5, 1)),
        model_rotation(at_z(m.obj("ShareThundroveAnimal", m.rect((0, -60), (10, 10)), scale=130), -300), 145),
        m.button("Close", "OK", (0, 40), (220, 88), m.GREEN, [m.call(UI, "ShareMomentDisable")], (0.5, 0)),
    ]), -600)


# --- the unlocked-animal window --------------------------------------------------------------------

def unlock_window():
    """The cage that shakes until it is tapped, the animal it frees, and the button groups: equip or
    go on for a gem unlock (with the share button when the player gave consent), buy or go on for
    a level unlock."""
    w = STORE + "/UnlockAnimalWindow"

    def group(name, children):
        return m.obj(name, m.rect((0, 30), (540, 100), (0.5, 0), pivot=(0.5, 0)), children=children, scale=0)

    def confetti(name, colors, active=False):
        bits = [m.obj("Bit%d" % i, m.rect(((i - len(colors) / 2) * 70, 150 + (i % 2) * 40), (22, 22)),
                      [m.image(c, m.KNOB, sliced=False, raycast=False)]) for i, c in enumerate(colors)]
        return m.obj(name, m.stretch(), children=bits, active=active)

    equip = m.button("Equip", "Equip", (-180, 0), (160, 88), m.BLUE, [m.call(UI, "setAnimalAndClaimCoins")],
                     (0.5, 0.5), 28)
    go_on = m.button("Continue", "Continue", (0, 0), (180, 88), m.GREEN, [m.call(UI, "ClaimAnimalAndCoins")],
                     (0.5, 0.5), 28)
    share = m.button("Share", "Share", (180, 0), (160, 88), m.ORANGE, [m.call(UI, "TakePicture")], (0.5, 0.5), 28)
    cage = m.obj("Cage", m.rect((0, 20), (10, 10)), [{"type": "ShakeObject", "fields": {
        "vibration": 15, "randomness": 40,
        "fireworksParticle1": {"ref": w + "/Fireworks1"}, "fireworksParticle2": {"ref": w + "/Fireworks2"},
        "gemButtonsWithShare": {"ref": w + "/GemButtonsWithShare"},
        "gemButtonsWithNoShare": {"ref": w + "/GemButtonsWithNoShare"}, "levelButtons": {"ref": w + "/LevelButtons"},
        "cageObject": {"ref": w + "/Cage/CageModel"}, "welcomeText": {"ref": w + "/WelcomeText"},
        "animalName": {"ref": w + "/AnimalShareName2"}, "woodParticle": {"ref": w + "/WoodParticle"}}}], [
        {"name": "CageModel", "layer": "UI", "transform": {"position": [0, 0, -150], "scale": [130, 130, 130],
                                                           "rotation": [0, 30, 0]},
         "components": [{"type": "MeshRenderer", "fields": {"primitive": "Cube",
                                                            "material": {"asset": "materials/props/Trunk"}}},
                        {"type": "BoxCollider"}]}])
    wp = at_z(m.panel("UnlockAnimalWindow", (620, 520), [
        m.obj("WelcomeText", m.rect((0, -50), (540, 70), (0.5, 1)), [m.text("New animal!", 46, m.INK)], scale=0),
        m.obj("AnimalShareName2", m.rect((0, -110), (540, 50), (0.5, 1)), [m.text("", 36, m.OUTLINE)], scale=0),
        cage,
        confetti("WoodParticle", ["#8B5A2B", "#A0522D", "#6B4226", "#8B5A2B", "#A0522D"]),
        confetti("Fireworks1", [m.RED, m.GOLD, m.BLUE, m.GREEN]),
        confetti("Fireworks2", [m.ORANGE, "#B45AE0", m.GOLD, m.RED, m.BLUE]),
        group("GemButtonsWithShare", [equip, dict(go_on), share]),
        group("GemButtonsWithNoShare", [dict(equip, transform=dict(equip["transform"], anchoredPosition=[-100, 0])),
                                        dict(go_on, transform=dict(go_on["transform"], anchoredPosition=[100, 0]))]),
        group("LevelButtons", [
            m.obj("NotBought", m.stretch(), children=[
                m.button("Buy", "Buy", (-100, 0), (180, 88), m.ORANGE, [m.call(UI, "BuyUnlockedAnimal")], (0.5, 0.5),
                         28),
                m.label("UnlockedAnimalCost", "", (-100, 70), (200, 44), 32, m.INK)]),
            m.obj("Bought", m.stretch(), children=[
                dict(equip, transform=dict(equip["transform"], anchoredPosition=[-100, 0])),
                dict(share, transform=dict(share["transform"], anchoredPosition=[-280, 0]))], active=False),
            m.button("EquipUnlockedAnimalButton", "Equip", (-100, 0), (160, 88), m.BLUE,
                     [m.call(UI, "setAnimalAndClaimCoins")], (0.5, 0.5), 28, active=False),
            dict(go_on, transform=dict(go_on["transform"], anchoredPosition=[100, 0]))]),
    ]), -600)
    return wp


def unlock_fields():
    w = STORE + "/UnlockAnimalWindow"
    return {
        "unlockAnimalWindow": {"ref": w},
        "unlockedAnimalCost": {"ref": w + "/LevelButtons/NotBought/UnlockedAnimalCost", "component": "Text"},
        "animalShareName2": {"ref": w + "/AnimalShareName2", "component": "Text"},
        "fireworks": [{"ref": w + "/Fireworks1"}, {"ref": w + "/Fireworks2"}],
        "boxParticle": {"ref": w + "/WoodParticle"},
        "notBoughtAnimalButtons": [{"ref": w + "/LevelButtons/NotBought"}],
        "boughtAnimalButton": [{"ref": w + "/LevelButtons/Bought"}],
        "equipUnlockedAnimalButton": {"ref": w + "/LevelButtons/EquipUnlockedAnimalButton"},
    }


def store_objects():
    """The store camera and canvas, children of the screen manager's object."""
    cam = {"name": "StoreCamera", "layer": "UI", "transform": {"position": [0, CAMERA_HEIGHT, 0]},
           "components": [{"type": "Camera", "fields": {
               "clearFlags": 3, "cullingMask": 32, "depth": 2, "orthographic": True, "orthographicSize": 360,
               "nearClipPlane": 1, "farClipPlane": 2 * PLANE, "drawOverOverlays": True}}]}
    canvas = m.obj("StoreCanvas", m.stretch(), [
        {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {"ref": CAMERA, "component": "Camera"},
                                      "planeDistance": PLANE, "sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}}],
        [store_window(), at_z(m.shade("AnimalStoreShadow"), -500), confirmation(), offer(), share_moment(),
         unlock_window()])
    return [cam, canvas]


def gui_fields():
    def t(path, comp="Text"):
        return {"ref": path, "component": comp}
    conf = STORE + "/BuyCharacterConfirmation"
    share = STORE + "/ShareMomentWindow"
    return {
        "thundroveCanvas": {"ref": WIN}, "thundroveCanva": {"ref": STORE},
        "selectCharacters": [t(WIN + "/" + s + "List", "SelectCharacter") for s in SPECIES],
        "currentSelectedThundrove": [t(WIN + "/Herd/Slot%d/Zone" % i, "UISelectedThundrove") for i in range(3)],
        "AnimalStoreShadow": {"ref": STORE + "/AnimalStoreShadow"},
        "buyCharacterConfirmation": {"ref": conf}, "animalCostText": t(conf + "/Price/AnimalCostText"),
        "AnName": t(conf + "/AnName"), "storeAddText": t(conf + "/StoreAddText"),
        "animalAdd": {"ref": STORE + "/AnimalAdd"}, "numberAnimals": t(WIN + "/NumberAnimals"),
        "shareMomentWindow": {"ref": share}, "shareAnimalName": t(share + "/ShareAnimalName"),
        "shareThundroveAnimal": {"ref": share + "/ShareThundroveAnimal"},
    } | unlock_fields()


def write_templates(write):
    write("MainSceenCharacter.json", holder_template())
    write("DragRotateCharacter.json", rotate_holder_template())
    write("UI/Store/AnimalCard.json", card_template())
    write("UI/Store/HerdSlot.json", slot_template())
    write("UI/Store/DragAnimal.json", drag_template())
