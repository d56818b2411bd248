#!/usr/bin/env python3
"""Writes the game's screens: one template per screen under assets/templates/screens/, and the objects of
assets/scenes/Game.json that hold them (the "Screens" canvas with the switcher, the "Splash" canvas and
the "HealFX" effect). Everything is drawn from the UI's shapes (rounded rectangles, ellipses, triangles,
stars) and DejaVu Sans Bold; the layout is for the 720 x 1280 reference resolution, with a second
placement (LandscapeLayout) where a column does not fit 1280 x 720.

    tools/screens_ui.py          # then: titan validate --assets assets

Edit this, not the files it writes.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = "templates/screens"


def rgb(hex_text, alpha=1.0):
    return [round(int(hex_text[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [alpha]


WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
INK = rgb("#14192A")
CARD = rgb("#2B3654")
CARD_EDGE = rgb("#1B2238")
PANEL = rgb("#0E1322", 0.55)
GREEN, GREEN_EDGE = rgb("#52C85A"), rgb("#2F8A37")
BLUE, BLUE_EDGE = rgb("#3F8CF4"), rgb("#2458A8")
GOLD, GOLD_EDGE = rgb("#FFC53A"), rgb("#C8860E")
ORANGE, ORANGE_EDGE = rgb("#FF8A3D"), rgb("#BF5417")
RED, RED_EDGE = rgb("#E8453C"), rgb("#A1231D")
GREY, GREY_EDGE = rgb("#8E939C"), rgb("#62666E")
PURPLE = rgb("#9B5CF0")
STEEL = rgb("#DCE3EA")
BROWN = rgb("#8A5A2B")
SOFT = rgb("#B9C3DA")
PINE, PINE_DARK = rgb("#3E9B45"), rgb("#2A6F30")

# ---- building blocks ---------------------------------------------------------------------------------


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), rotation=0):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
              "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if rotation:
        fields["rotation"] = rotation
    return {"class": "RectTransform", "fields": fields}


def stretch(inset=0.0, pos=(0, 0), size=None):
    """The parent's whole rectangle, `inset` units in from each side (or grown by a negative one)."""
    return rect(pos=pos, size=size or (-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


def image(color, shape=None, radius=0, outline=0, raycast=False, sprite=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if shape:
        fields["shape"] = shape
    if radius:
        fields["cornerRadius"] = radius
    if outline:
        fields["outlineWidth"] = outline
    return {"class": "Image", "fields": fields}


def text(value, size, color=WHITE, align="MiddleCenter", outline=3, shrink=True):
    fields = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if outline:
        fields["outlineWidth"] = outline
        fields["outlineColor"] = [0, 0, 0, 0.75]
    if shrink:
        fields["shrinkToFit"] = True
    return {"class": "Text", "fields": fields}


def comp(cls, **fields):
    entry = {"class": cls}
    if fields:
        entry["fields"] = fields
    return entry


def node(name, components=(), children=(), active=True):
    entry = {"name": name}
    if not active:
        entry["active"] = False
    entry["components"] = list(components)
    if children:
        entry["children"] = list(children)
    return entry


def label(name, value, size, pos=(0, 0), box=(300, 60), **kw):
    return node(name, [rect(pos, box), text(value, size, **kw)])


def landscape(pos, size=None, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), scale=1):
    fields = {"_anchorMin": list(anchor), "_anchorMax": list(anchor_max or anchor), "_pivot": list(pivot),
              "_anchoredPosition": list(pos), "_scale": scale}
    if size:
        fields["_sizeDelta"] = list(size)
    return {"class": "LandscapeLayout", "fields": fields}


# References: "@Name/Child" is a path below the object that holds the field, "@." that object itself,
# "@/A/B" a path from the template's root. resolve() turns them into the file's paths.


def resolve(entry, path=""):
    for component in entry.get("components", []):
        for key, value in component.get("fields", {}).items():
            component["fields"][key] = resolve_value(value, path)
    for child in entry.get("children", []):
        resolve(child, f"{path}/{child['name']}" if path else child["name"])
    return entry


def resolve_value(value, path):
    if isinstance(value, list):
        return [resolve_value(v, path) for v in value]
    if isinstance(value, dict):
        return {k: resolve_value(v, path) for k, v in value.items()}
    if isinstance(value, str) and value.startswith("@"):
        ref = value[1:]
        if ref == ".":
            return path
        if ref.startswith("/"):
            return ref[1:]
        return f"{path}/{ref}" if path else ref
    return value


# ---- icons, drawn from shapes --------------------------------------------------------------------------


def coin(name, pos, d):
    return node(name, [rect(pos, (d, d)), image(GOLD, "Ellipse")], [
        node("Ring", [stretch(d * 0.03), image(GOLD_EDGE, "Ellipse", outline=d * 0.08)]),
        node("Inner", [stretch(d * 0.24), image(GOLD_EDGE, "Ellipse", outline=d * 0.06)]),
    ])


def heart(name, pos, s, color=RED):
    a = s / 1.707
    lift = -0.0732 * a
    return node(name, [rect(pos, (s, s))], [
        node("Point", [rect((0, lift), (a, a), rotation=45), image(color)]),
        node("Left", [rect((-0.3536 * a, 0.3536 * a + lift), (a, a)), image(color, "Ellipse")]),
        node("Right", [rect((0.3536 * a, 0.3536 * a + lift), (a, a)), image(color, "Ellipse")]),
    ])


def sword(name, pos, s):
    return node(name, [rect(pos, (s, s), rotation=-45)], [
        node("Blade", [rect((0, 0.08 * s), (0.16 * s, 0.64 * s)), image(STEEL, radius=0.03 * s)]),
        node("Tip", [rect((0, 0.46 * s), (0.16 * s, 0.12 * s)), image(STEEL, "Triangle")]),
        node("Guard", [rect((0, -0.26 * s), (0.5 * s, 0.1 * s)), image(GOLD, radius=0.05 * s)]),
        node("Grip", [rect((0, -0.37 * s), (0.1 * s, 0.16 * s)), image(BROWN)]),
        node("Pommel", [rect((0, -0.47 * s), (0.13 * s, 0.13 * s)), image(GOLD, "Ellipse")]),
    ])


def star(name, pos, s, color=GOLD):
    return node(name, [rect(pos, (s, s)), image(color, "Star")])


def gear(name, pos, s, color=WHITE, hole=BLUE):
    teeth = [node(f"Tooth{angle}", [rect((0, 0), (0.24 * s, 0.96 * s), rotation=angle), image(color, radius=0.04 * s)])
             for angle in (0, 45, 90, 135)]
    return node(name, [rect(pos, (s, s))], teeth + [
        node("Wheel", [rect((0, 0), (0.74 * s, 0.74 * s)), image(color, "Ellipse")]),
        node("Hole", [rect((0, 0), (0.32 * s, 0.32 * s)), image(hole, "Ellipse")]),
    ])


def play(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s), rotation=-90), image(color, "Triangle")])


def restart_arrow(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("Ring", [rect((0, 0), (0.78 * s, 0.78 * s)), image(color, "Ellipse", outline=0.13 * s)]),
        node("Head", [rect((0.2 * s, 0.36 * s), (0.3 * s, 0.3 * s), rotation=-90), image(color, "Triangle")]),
    ])


def cross(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("A", [rect((0, 0), (0.2 * s, s), rotation=45), image(color, radius=0.06 * s)]),
        node("B", [rect((0, 0), (0.2 * s, s), rotation=-45), image(color, radius=0.06 * s)]),
    ])


def speaker(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("Box", [rect((-0.28 * s, 0), (0.22 * s, 0.34 * s)), image(color, radius=0.03 * s)]),
        node("Cone", [rect((-0.1 * s, 0), (0.7 * s, 0.36 * s), rotation=90), image(color, "Triangle")]),
        node("Wave1", [rect((0.2 * s, 0), (0.07 * s, 0.36 * s)), image(color, radius=0.03 * s)]),
        node("Wave2", [rect((0.34 * s, 0), (0.07 * s, 0.6 * s)), image(color, radius=0.03 * s)]),
    ])


def phone_buzz(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("Phone", [rect((0, 0), (0.42 * s, 0.74 * s)), image(color, radius=0.08 * s, outline=0.07 * s)]),
        node("Screen", [rect((0, 0.02 * s), (0.2 * s, 0.42 * s)), image(color, radius=0.02 * s)]),
        node("L1", [rect((-0.34 * s, 0.1 * s), (0.06 * s, 0.28 * s)), image(color, radius=0.03 * s)]),
        node("L2", [rect((-0.44 * s, 0), (0.06 * s, 0.2 * s)), image(color, radius=0.03 * s)]),
        node("R1", [rect((0.34 * s, 0.1 * s), (0.06 * s, 0.28 * s)), image(color, radius=0.03 * s)]),
        node("R2", [rect((0.44 * s, 0), (0.06 * s, 0.2 * s)), image(color, radius=0.03 * s)]),
    ])


def person(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("Head", [rect((0, 0.24 * s), (0.4 * s, 0.4 * s)), image(color, "Ellipse")]),
        node("Body", [rect((0, -0.26 * s), (0.72 * s, 0.46 * s)), image(color, radius=0.2 * s)]),
    ])


def house(name, pos, s, color=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("Walls", [rect((0, -0.2 * s), (0.66 * s, 0.5 * s)), image(color)]),
        node("Roof", [rect((0, 0.22 * s), (0.92 * s, 0.4 * s)), image(color, "Triangle")]),
        node("Door", [rect((0, -0.3 * s), (0.2 * s, 0.3 * s)), image(CARD)]),
    ])


def tree(name, pos, s, leaves=WHITE, trunk=WHITE):
    return node(name, [rect(pos, (s, s))], [
        node("Trunk", [rect((0, -0.36 * s), (0.16 * s, 0.26 * s)), image(trunk)]),
        node("Low", [rect((0, -0.08 * s), (0.8 * s, 0.46 * s)), image(leaves, "Triangle")]),
        node("High", [rect((0, 0.2 * s), (0.6 * s, 0.44 * s)), image(leaves, "Triangle")]),
    ])


def giant_hand(name, pos, s):
    """An open hand, palm out: the Titan's, on the title."""
    skin = rgb("#F2B48A")
    fingers = [node(f"Finger{i}", [rect((x * s, 0.3 * s), (0.15 * s, 0.44 * s)), image(skin, radius=0.075 * s)])
               for i, x in enumerate((-0.24, -0.08, 0.08, 0.24))]
    return node(name, [rect(pos, (s, s))], [
        *fingers,
        node("Thumb", [rect((-0.34 * s, -0.08 * s), (0.16 * s, 0.4 * s), rotation=40), image(skin, radius=0.08 * s)]),
        node("Palm", [rect((0, -0.14 * s), (0.62 * s, 0.56 * s)), image(skin, radius=0.16 * s)]),
    ])


def location_picture(name, pos, d, sprite):
    """A round picture whose look follows its image's sprite: "Forest" or "Sand"."""
    forest = node("Forest", [stretch()], [
        node("Meadow", [stretch(d * 0.04), image(rgb("#8FD27A"), "Ellipse")]),
        tree("Pine1", (-d * 0.16, -d * 0.02), d * 0.5, PINE, BROWN),
        tree("Pine2", (d * 0.18, d * 0.06), d * 0.4, PINE_DARK, BROWN),
    ])
    sand = node("Sand", [stretch()], [
        node("Dune", [stretch(d * 0.04), image(rgb("#F5D98B"), "Ellipse")]),
        node("Sun", [rect((d * 0.2, d * 0.2), (d * 0.22, d * 0.22)), image(rgb("#FF9F1C"), "Ellipse")]),
        node("Sea", [rect((0, -d * 0.24), (d * 0.62, d * 0.16)), image(rgb("#4FB3E8"), radius=d * 0.08)]),
        node("Pyramid", [rect((-d * 0.06, -d * 0.02), (d * 0.5, d * 0.36)), image(rgb("#D49B3A"), "Triangle")]),
    ])
    return node(name, [rect(pos, (d, d)), image(WHITE, "Ellipse", sprite=sprite), comp("SpritePicture")],
                [forest, sand])


# ---- buttons -------------------------------------------------------------------------------------------


def button(name, pos, size, face, edge, children=(), anchor=(0.5, 0.5), extra=(), active=True, lift=10,
           radius=None):
    """A raised button: an invisible hit area, the darker lower edge and the face above it."""
    h = size[1]
    radius = radius if radius is not None else h * 0.22
    return node(name, [
        rect(pos, size, anchor=anchor),
        image(CLEAR, raycast=True),
        comp("Button", colorTint=False),
        comp("ButtonLook", _face="@Face", _edgeImage="@Edge", _edge=lift),
    ] + list(extra), [
        node("Edge", [stretch(size=(0, -lift), pos=(0, -lift / 2)), image(edge, radius=radius)]),
        node("Face", [stretch(size=(0, -lift), pos=(0, lift / 2)), image(face, radius=radius)], children),
    ], active=active)


def fill_label(value, size, **kw):
    return node("Label", [stretch(), text(value, size, **kw)])


# ---- the screens ---------------------------------------------------------------------------------------


def screen_root(name, cls, screen_type, fields=None, surface=False, active=False, children=()):
    fields = dict(fields or {})
    fields["_screenType"] = screen_type
    return node(name, [stretch(), image(CLEAR, raycast=surface), comp(cls, **fields)], children, active=active)


def game_screen():
    bar_width = 300
    health = node("HealthBar", [rect((-40, -82), (bar_width, 56), anchor=(0.5, 1)),
                                image(rgb("#10141F", 0.8), radius=28),
                                comp("GUIRectProgressBar", _minRectSize=0, _maxRectSize=bar_width - 12,
                                     _rectTransform="@Fill", _isVertical=False)], [
        node("Fill", [rect((6, 0), (bar_width - 12, 44), anchor=(0, 0.5), pivot=(0, 0.5)),
                      image(RED, radius=22)], [
            node("Shine", [rect((0, 8), (-16, 10), anchor=(0, 0.5), anchor_max=(1, 0.5)),
                           image([1, 1, 1, 0.25], radius=5)]),
        ]),
        label("HpValue", "1000/1000", 32, box=(bar_width, 56)),
        heart("Heart", (-bar_width / 2 - 4, 0), 64),
    ])
    restart = button("RestartButton", (82, -82), (100, 100), BLUE, BLUE_EDGE, anchor=(0, 1),
                     children=[restart_arrow("Icon", (0, 0), 60)])
    eat = button("EatButton", (0, 110), (260, 120), ORANGE, ORANGE_EDGE, anchor=(0.5, 0), active=False,
                 children=[fill_label("EAT", 48)])
    vignette = node("Vignette", [stretch(), image(rgb("#D01010", 0), "EdgeFade", outline=260)])
    return screen_root("GameScreen", "GameScreen", "GameScreen", surface=True, fields={
        "_eatHumanButton": "@EatButton", "_restartButton": "@RestartButton", "_hpValue": "@HealthBar/HpValue",
        "_hpBar": "@HealthBar", "_vignette": "@Vignette", "_vignetteAlpha": 1,
        "_startVignetteTime": 0, "_endVignetteTime": 0.6,
    }, children=[vignette, health, restart, eat])


UPGRADES = [
    ("Health", "HEALTH", "HealthUpgradeController", RED, lambda: heart("Icon", (0, -2), 54, WHITE)),
    ("Damage", "DAMAGE", "DamageUpgradeController", ORANGE, lambda: sword("Icon", (0, 0), 62)),
    ("CritHitChance", "CRIT", "CritHitUpgradeController", PURPLE, lambda: star("Icon", (0, 2), 60)),
]


def price_labels(level_color=WHITE):
    """The two lines of a shop button: "LV n" above, a coin and the price below."""
    return [
        node("LevelLine", [rect((0, 22), (200, 34))], [
            label("LV", "LV", 28, pos=(-30, 0), box=(56, 34), color=level_color, align="MiddleRight"),
            label("Level", "1", 28, pos=(32, 0), box=(56, 34), color=level_color, align="MiddleLeft"),
        ]),
        coin("Coin", (-52, -18), 36),
        label("Price", "0", 36, pos=(22, -18), box=(110, 42), align="MiddleLeft"),
    ]


def shop_row(index, key, title, controller, tint, icon):
    """Badge, name, the rewarded offer (shown right after a win for what the player cannot afford) and the
    buy button, with the greyed image over it while it cannot be used."""
    y = 132 * (1 - index)
    buy_x, buy_size = 222, (200, 100)
    buy = button(f"Increase{key}Button", (buy_x, 0), buy_size, GREEN, GREEN_EDGE, children=price_labels(),
                 extra=[comp("UpgradeButton", _level="@Face/LevelLine/Level", _price="@Face/Price",
                             _controllerType=controller)])
    disabled = node(f"DisabledIncrease{key}Button",
                    [rect((buy_x, -5), (buy_size[0], buy_size[1] - 10)), image(GREY, radius=22),
                     comp("UpgradeButton", _level="@LevelLine/Level", _price="@Price")],
                    price_labels(rgb("#E6E8EC")))
    reward = button(f"RewardIncrease{key}Button", (35, 0), (150, 100), GOLD, GOLD_EDGE, active=False, children=[
        node("LevelLine", [rect((0, 22), (130, 30))], [
            label("LV", "LV", 26, pos=(-28, 0), box=(50, 30), align="MiddleRight"),
            label("Level", "1", 26, pos=(32, 0), box=(50, 30), align="MiddleLeft"),
        ]),
        node("Video", [rect((-38, -18), (40, 40)), image(rgb("#FFFFFF", 0.35), "Ellipse")],
             [play("Play", (2, 0), 20)]),
        label("Free", "FREE", 30, pos=(22, -18), box=(84, 40)),
    ], extra=[comp("UpgradeButton", _level="@Face/LevelLine/Level")])
    return node(f"{key}Row", [rect((0, y), (656, 116)), image(PANEL, radius=30)], [
        node("Badge", [rect((-278, 0), (88, 88)), image(tint, "Ellipse")], [icon()]),
        label("Name", title, 34, pos=(-137, 0), box=(170, 50), align="MiddleLeft"),
        buy, disabled, reward,
    ])


def level_road():
    items = []
    for i in range(5):
        x = -168 + 84 * i
        items.append(node(f"Item{i + 1}", [rect((x, 0), (56, 56)), image(INK, "Ellipse"),
                                           comp("LevelRoadItem", _current="@Current", _completed="@Completed")], [
            node("Hollow", [stretch(), image(WHITE, "Ellipse", outline=6)]),
            node("Completed", [stretch(6), image(GREEN, "Ellipse")], [
                node("Tick", [stretch(13), image(WHITE, "Ellipse")]),
            ], active=False),
            node("Current", [stretch(-12), image(GOLD, "Ellipse", outline=8)], [
                node("Dot", [stretch(22), image(GOLD, "Ellipse")]),
            ], active=False),
        ]))
    return node("LevelRoad", [rect((0, -350), (656, 136), anchor=(0.5, 1)),
                              comp("LevelRoad", _levelRoadItems=[f"@Item{i + 1}" for i in range(5)],
                                   _currentLocation="@CurrentLocation", _nextLocation="@NextLocation",
                                   _locationSprites=["Forest", "Sand"]),
                              landscape((0, -330), (656, 136), anchor=(0.25, 1), scale=0.85)], [
        node("Line", [rect((0, 0), (420, 12)), image([1, 1, 1, 0.75], radius=6)]),
        *items,
        location_picture("CurrentLocation", (-266, 0), 124, "Forest"),
        location_picture("NextLocation", (266, 0), 124, "Sand"),
    ])


def main_screen():
    settings = button("SettingsButton", (82, -82), (100, 100), BLUE, BLUE_EDGE, anchor=(0, 1),
                      children=[gear("Icon", (0, 0), 62)])
    title = node("Level", [rect((0, -210), (620, 100), anchor=(0.5, 1)), text("LEVEL 1", 76, outline=4),
                           landscape((0, -190), (600, 100), anchor=(0.25, 1))])
    rows = [shop_row(i, *u) for i, u in enumerate(UPGRADES)]
    shop = node("Shop", [rect((0, 440), (656, 380), anchor=(0.5, 0)),
                         comp("UpgradeButtonsController", **{
                             f"_{prefix}{key}Button": f"@{key}Row/{prefix[0].upper() + prefix[1:]}{key}Button"
                             for key, *_ in UPGRADES
                             for prefix in ("increase", "disabledIncrease", "rewardIncrease")}),
                         landscape((0, -20), (656, 380), anchor=(0.74, 0.5), scale=0.92)],
                [label("Title", "UPGRADES", 34, pos=(0, 222), box=(400, 44), color=SOFT)] + rows)
    start = button("StartButton", (0, 150), (460, 150), GREEN, GREEN_EDGE, anchor=(0.5, 0), lift=12,
                   children=[fill_label("START", 64, outline=4)],
                   extra=[landscape((0, 110), (420, 140), anchor=(0.25, 0))])
    # Shown while the current level could not be loaded; START then tries the load again.
    notice = node("LoadFailedNotice", [rect((0, -505), (640, 110), anchor=(0.5, 1)),
                                       landscape((0, -462), (580, 104), anchor=(0.25, 1))], [
        node("Body", [stretch(), image(rgb("#8E2B2B"), radius=26)]),
        label("Text", "This level could not be loaded.\nPress START to try again.", 30, box=(600, 96)),
    ], active=False)
    return screen_root("MainScreen", "MainScreen", "MainScreen", fields={
        "_startButton": "@StartButton", "_settingsButton": "@SettingsButton", "_level": "@Level",
        "_levelRoad": "@LevelRoad", "_upgradeButtonsController": "@Shop", "_loadFailedNotice": "@LoadFailedNotice",
    }, children=[settings, title, level_road(), notice, shop, start])


def card(children, size=(620, 640)):
    """The game dimmed behind a rounded card that pops in."""
    return [
        node("Dim", [stretch(), image([0, 0, 0, 0.58], raycast=True)]),
        node("Card", [rect((0, 0), size), comp("PopIn")], [
            node("Shadow", [stretch(size=(12, 12), pos=(0, -10)), image([0, 0, 0, 0.35], radius=44)]),
            node("Body", [stretch(), image(CARD, radius=40)]),
            node("Rim", [stretch(), image(rgb("#45527A"), radius=40, outline=4)]),
            *children,
        ]),
    ]


def tally_row(name, title, y, icon):
    return node(name, [rect((0, y), (520, 56))], [
        icon,
        label("Title", title, 32, pos=(-40, 0), box=(300, 50), align="MiddleLeft", color=SOFT, outline=0),
        node("Count", [rect((190, 0), (140, 50)), text("0", 38, align="MiddleRight"), comp("CountUpText")]),
    ])


def result_screen(name, cls, title, title_color, subtitle, plain_field, plain_label, has_level):
    rewarded = button("RewardButton", (-122, -226), (316, 124), GOLD, GOLD_EDGE, lift=12, children=[
        node("Video", [rect((-104, 0), (64, 64)), image(rgb("#FFFFFF", 0.35), "Ellipse")],
             [play("Play", (4, 0), 30)]),
        coin("Coin", (-32, 0), 44),
        node("Money", [rect((56, 0), (120, 60)), text("10", 46, align="MiddleLeft"),
                       comp("CountUpText", _sound="coin")]),
    ], extra=[comp("RewardedButton", _money="@Face/Money", _minMoney=10, _multiplyCoeff=2)])
    plain = button("PlainButton", (168, -226), (208, 124), GREEN, GREEN_EDGE, lift=12,
                   children=[fill_label(plain_label, 44)])
    content = [
        label("Title", title, 60, pos=(0, 250), box=(560, 84), color=title_color, outline=4),
        label("Subtitle", subtitle, 38, pos=(0, 186), box=(500, 50), color=SOFT, outline=0),
        tally_row("Humans", "HUMANS", 112, person("Icon", (-230, 0), 46, SOFT)),
        tally_row("Buildings", "BUILDINGS", 52, house("Icon", (-230, 0), 46, SOFT)),
        tally_row("Trees", "TREES", -8, tree("Icon", (-230, 0), 46, SOFT, SOFT)),
        node("Earned", [rect((0, -96), (400, 76))], [
            node("Pill", [stretch(), image(PANEL, radius=38)]),
            coin("Coin", (-74, 0), 52),
            node("Amount", [rect((20, 0), (140, 64)), text("0", 52, color=GOLD),
                            comp("CountUpText", _sound="coin")]),
        ]),
        rewarded,
        plain,
    ]
    fields = {plain_field: "@Card/PlainButton", "_rewardButton": "@Card/RewardButton",
              "_humansKilledCount": "@Card/Humans/Count", "_buildingsDestroyedCount": "@Card/Buildings/Count",
              "_treesDestroyedCount": "@Card/Trees/Count", "_moneyAmount": "@Card/Earned/Amount"}
    if has_level:
        fields["_level"] = "@Card/Subtitle"
    return screen_root(name, cls, name, fields=fields, children=card(content))


def settings_switch(name, y, title, icon):
    # The grey "off" overlay lies under the label, so the switch reads "OFF" on grey.
    toggle = button("Switch", (180, 0), (190, 100), GREEN, GREEN_EDGE, children=[
        node("Off", [stretch(), image(rgb("#5B616B", 0.92), radius=22)], active=False),
        fill_label("ON", 44),
    ], extra=[comp("OnOffButton", _stateText="@Face/Label", _onOffImg="@Face/Off")])
    return node(name, [rect((0, y), (560, 110))], [
        node("Badge", [rect((-220, 0), (92, 92)), image(BLUE, "Ellipse")], [icon]),
        label("Title", title, 38, pos=(-56, 0), box=(220, 60), align="MiddleLeft"),
        toggle,
    ])


def settings_screen():
    close = button("CloseButton", (262, 202), (100, 100), RED, RED_EDGE, children=[cross("Icon", (0, 0), 50)])
    content = [
        label("Title", "SETTINGS", 64, pos=(0, 150), box=(440, 90), outline=4),
        settings_switch("Sound", 10, "SOUND", speaker("Icon", (0, 0), 60)),
        settings_switch("Vibration", -130, "VIBRATE", phone_buzz("Icon", (0, 0), 62)),
        close,
    ]
    return screen_root("PlayerSettingsScreen", "PlayerSettingsScreen", "PlayerSettingsScreen", fields={
        "_soundOnButton": "@Card/Sound/Switch", "_hapticOnButton": "@Card/Vibration/Switch",
        "_closeButton": "@Card/CloseButton"}, children=card(content, size=(620, 460)))


def loading_screen():
    return screen_root("LoadingScreen", "LoadingScreen", "LoadingScreen", surface=True, active=True, children=[
        node("Backdrop", [stretch(), image(rgb("#1A2236"))]),
        node("Glow", [stretch(), image(rgb("#0A0E18", 0.9), "EdgeFade", outline=320)]),
        node("Title", [rect((0, 90), (640, 150)), text("TITAN", 120, color=GOLD, outline=6)]),
        node("Loading", [rect((0, -40), (500, 60)), text("LOADING...", 40, color=SOFT, outline=0)]),
        node("Dots", [rect((0, -120), (200, 30))], [
            node(f"Dot{i}", [rect((-50 + 50 * i, 0), (22, 22)), image(SOFT, "Ellipse")]) for i in range(3)
        ]),
    ])


def coin_counter():
    return node("CoinCounter", [rect((-132, -82), (204, 72), anchor=(1, 1)),
                                comp("PlayerSettingsView", _moneyValue="@Value")], [
        node("Pill", [stretch(), image(rgb("#0E1322", 0.6), radius=36)]),
        coin("Coin", (-68, 0), 56),
        node("Value", [rect((30, 0), (126, 56)), text("0", 38, align="MiddleLeft")]),
    ], active=False)


def logo(name, pos, title, emblem):
    return node(name, [rect(pos, (560, 170)), {"class": "CanvasGroup", "fields": {"alpha": 0}}], [
        emblem,
        label("Name", title, 64, pos=(60, 0), box=(400, 90), color=INK, outline=0),
    ])


def splash():
    logos = node("QuorvelSplash", [stretch()], [
        node("Backdrop", [stretch(), image(rgb("#F4F1EA"), raycast=True)]),
        logo("QuorvelLogo", (0, 230), "QUORVEL",
             node("Emblem", [rect((-200, 0), (120, 120)), image(rgb("#3F8CF4"), "Ellipse")],
                  [node("Q", [stretch(24), image(rgb("#F4F1EA"), "Ellipse")])])),
        logo("ZemraLogo", (0, 0), "ZEMRA",
             node("Emblem", [rect((-200, 0), (120, 120)), image(rgb("#52C85A"), "Triangle")])),
        logo("MaltrexLogo", (0, -230), "MALTREX",
             node("Emblem", [rect((-200, 0), (120, 120)), image(rgb("#E8453C"), "Star")])),
    ], active=False)
    cover = node("Cover", [stretch(), image(rgb("#10131C"), raycast=True)], [
        node("TitleLogo", [rect((0, 120), (620, 320))], [
            giant_hand("Hand", (0, 96), 190),
            node("Name", [rect((0, -70), (620, 150)), text("TITAN", 132, color=GOLD, outline=7)]),
        ]),
    ], active=False)
    return node("Splash", [
        comp("Canvas", sortingOrder=100),
        comp("CanvasScaler", referenceResolution=[720, 1280], matchWidthOrHeight=0.5),
        comp("SplashScreen", logoRectTransform="Splash/Cover/TitleLogo", fade="Splash/Cover", fadeDuration=1,
             _quorvel_logo_canvas="Splash/QuorvelSplash/QuorvelLogo",
             _zemra_logo_canvas="Splash/QuorvelSplash/ZemraLogo",
             _maltrex_logo_canvas="Splash/QuorvelSplash/MaltrexLogo", _quorvel_splash="Splash/QuorvelSplash",
             displayDuration=0.6),
    ], [logos, cover])


SCREENS = [
    ("GameScreen", game_screen),
    ("MainScreen", main_screen),
    ("LevelResultScreen", lambda: result_screen("LevelResultScreen", "LevelResultScreen", "LEVEL COMPLETE!",
                                                GOLD, "Level 1", "_nextLevelButton", "NEXT", True)),
    ("LocationResultScreen", lambda: result_screen("LocationResultScreen", "LocationResultScreen",
                                                   "LOCATION CLEARED!", GOLD, "NEW LANDS AHEAD", "_nextLevelButton",
                                                   "NEXT", False)),
    ("LevelDefeatScreen", lambda: result_screen("LevelDefeatScreen", "LevelDefeatScreen", "DEFEATED", RED,
                                                "Level 1", "_restartButton", "RETRY", True)),
    ("PlayerSettingsScreen", settings_screen),
    ("LoadingScreen", loading_screen),
]


def write_json(relative, data):
    path = os.path.join(ROOT, "assets", relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    for name, build in SCREENS:
        write_json(f"{TEMPLATES}/{name}.json", resolve(build()))
    write_json(f"{TEMPLATES}/CoinCounter.json", resolve(coin_counter()))

    screens = node("Screens", [
        comp("Canvas", sortingOrder=10),
        comp("CanvasScaler", referenceResolution=[720, 1280], matchWidthOrHeight=0.5),
        comp("GUIManager", _screens=[f"Screens/{name}" for name, _ in SCREENS],
             _playerSettingsView="Screens/CoinCounter"),
        comp("RewardOfferController"),
    ], [{"template": f"{TEMPLATES}/{name}.json", "name": name} for name, _ in SCREENS] +
        [{"template": f"{TEMPLATES}/CoinCounter.json", "name": "CoinCounter"}])
    # The heal effect is a scene object of the game scene, outside the screen's template.
    screens["children"][0]["overrides"] = [
        {"object": "", "component": "GameScreen", "field": "_healFX", "value": "HealFX"}]
    screens["layer"] = "UI"
    heal = node("HealFX", [comp("ParticleSystem", playOnAwake=False, duration=0.4, burstCount=30,
                                startLifetime=0.9, startSpeed=1.6, startSize=0.12,
                                startColor=[0.45, 1, 0.45, 1], gravityModifier=-0.15, coneAngle=180,
                                shapeRadius=0.4)])

    game_path = os.path.join(ROOT, "assets/scenes/Game.json")
    with open(game_path) as f:
        game = json.load(f)
    kept = [o for o in game["objects"] if o.get("name") not in ("Screens", "Splash", "HealFX")]
    game["objects"] = kept + [screens, heal, resolve(splash())]
    with open(game_path, "w") as f:
        f.write(json.dumps(game, indent=1) + "\n")


if __name__ == "__main__":
    main()
