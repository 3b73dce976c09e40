"""The weekly tournament's two menu windows for the game scene's interface (make_screens.py places
them): the invitation with this week's objective picture and its join button, and the prize window
whose close button credits the coins shown. Also writes the four objective pictures
(assets/ui/tournament/<Kind>.png), indexed by the week number mod 4: flags, matches, coins, yards.
"""
import os
import struct
import zlib

KINDS = ["Flags", "Matches", "Coins", "Yards"]
ICON = 96


def _png(path, size, pixel):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            # 3x3 samples per pixel for smooth edges.
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(3):
                for sx in range(3):
                    r, g, b, a = pixel((x + (sx + 0.5) / 3) / size, (y + (sy + 0.5) / 3) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / 9
            if acc[3] > 0:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]),
                              round(alpha * 255)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def _rgb(hexcolor):
    return tuple(int(hexcolor[i:i + 2], 16) for i in (1, 3, 5))


def _disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def _flags(x, y):
    if 0.22 <= x <= 0.29 and 0.12 <= y <= 0.9:
        return _rgb("#5A4032") + (1,)
    # A pennant from the pole's top, its tip to the right.
    if 0.29 <= x <= 0.82 and 0.14 <= y <= 0.56 and abs(y - 0.35) <= 0.21 * (0.82 - x) / 0.53:
        return _rgb("#FF6B5A") + (1,)
    if _disc(x, y, 0.255, 0.9, 0.12) and y >= 0.86:
        return _rgb("#3CB450") + (1,)
    return (0, 0, 0, 0)


def _matches(x, y):
    for cx, cy, color in ((0.28, 0.62, "#FF6B5A"), (0.72, 0.62, "#3C8CFF"), (0.5, 0.32, "#3CB450")):
        if _disc(x, y, cx, cy, 0.19):
            return _rgb("#5A4032") + (1,) if not _disc(x, y, cx, cy, 0.155) else _rgb(color) + (1,)
    return (0, 0, 0, 0)


def _coins(x, y):
    if not _disc(x, y, 0.5, 0.5, 0.42):
        return (0, 0, 0, 0)
    if not _disc(x, y, 0.5, 0.5, 0.34):
        return _rgb("#E0A020") + (1,)
    if 0.45 <= x <= 0.55 and 0.28 <= y <= 0.72:
        return _rgb("#E0A020") + (1,)
    return _rgb("#FFD23C") + (1,)


def _yards(x, y):
    # A right arrow over a measuring strip.
    if 0.1 <= x <= 0.6 and 0.38 <= y <= 0.56:
        return _rgb("#3CB450") + (1,)
    if 0.6 <= x <= 0.9 and abs(y - 0.47) <= 0.3 * (0.9 - x) / 0.3:
        return _rgb("#3CB450") + (1,)
    if 0.1 <= x <= 0.9 and 0.7 <= y <= 0.8:
        tick = (x - 0.1) % 0.1 < 0.03
        return _rgb("#5A4032" if tick else "#FFB43C") + (1,)
    return (0, 0, 0, 0)


def write_icons(assets_root):
    for name, pixel in zip(KINDS, (_flags, _matches, _coins, _yards)):
        _png(os.path.join(assets_root, "ui", "tournament", name + ".png"), ICON, pixel)


def windows(menu_path, ui):
    """The invitation and the prize window, closed (scale 0), for the menu's children after the shade."""
    import make_screens as m
    invite = m.panel("EndlessTournamentWindow1", (600, 520), [
        m.label("Title", "Tournament", (0, -56), (520, 64), 44, m.INK, (0.5, 1)),
        m.obj("CurrentObjectiveImage", m.rect((0, 110), (120, 120)),
              [m.image(m.WHITE, {"asset": "ui/tournament/" + KINDS[0]}, sliced=False, raycast=False)]),
        m.obj("Instructions", m.rect((0, 0), (520, 70)),
              [m.best_fit(m.text("This week's goal is to collect as many flags as you can", 28, m.OUTLINE), 16, 28)]),
        m.obj("Instructions2", m.rect((0, -66), (520, 50)),
              [m.best_fit(m.text("to win amazing prizes.", 26, m.OUTLINE), 14, 26)]),
        m.button("Ranking", "Ranking", (-130, 60), (220, 90), m.BLUE, [], (0.5, 0), 30),
        m.button("Join", "Start", (130, 60), (220, 90), m.GREEN, [m.call(ui, "joinTournamet")], (0.5, 0), 32),
    ])
    prize = m.panel("EndlessTournamentWindow2", (600, 500), [
        m.label("Title", "Congratulations!!", (0, -56), (520, 64), 44, m.INK, (0.5, 1)),
        m.label("PlaceCaption", "Place", (-90, 90), (200, 50), 30, m.OUTLINE),
        m.label("EndTournamentText", "1", (90, 90), (160, 80), 60, m.RED),
        m.obj("Coin", m.rect((-110, -10), (64, 64)), [m.image(m.GOLD, m.KNOB, sliced=False, raycast=False)]),
        m.label("TournamentPrice", "0", (40, -10), (240, 80), 56, m.INK),
        m.button("Claim", "Claim", (0, 60), (260, 90), m.GREEN, [m.call(ui, "CloseNewTournamentWindow")], (0.5, 0),
                 32),
    ])
    return [invite, prize]


def fields(menu_path):
    def t(path, comp="Text"):
        return {"ref": path, "component": comp}
    w1 = menu_path + "/EndlessTournamentWindow1"
    w2 = menu_path + "/EndlessTournamentWindow2"
    return {
        "endlessTournamentWindow1": {"ref": w1}, "endlessTournamentWindow2": {"ref": w2},
        "currentObjectiveImage": t(w1 + "/CurrentObjectiveImage", "Image"),
        "tournamentRewards": [{"asset": "ui/tournament/" + k} for k in KINDS],
        "endTournamentText": t(w2 + "/EndTournamentText"), "tournamentPrice": t(w2 + "/TournamentPrice"),
    }


def applied_labels(menu_path):
    """The text applier's fields for the windows' fixed texts."""
    w1 = menu_path + "/EndlessTournamentWindow1"
    w2 = menu_path + "/EndlessTournamentWindow2"
    return {
        "tournamentTitle": w1 + "/Title",
        "tournamentInstructions": w1 + "/Instructions",
        "tournamentInstructions2": w1 + "/Instructions2",
        "tournamentStart": w1 + "/Join/Label",
        "tournamentTitle2": w2 + "/Title",
        "claimTournament": w2 + "/Claim/Label",
    }
