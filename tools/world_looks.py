#!/usr/bin/env python3
"""Writes the look of what surrounds the settlement into its templates: the Titan's hands and forearms
(assets/templates/titan/Titan.json), the stones (assets/templates/stones) and the ground around the levels
(assets/templates/levels), drawn from primitives.

    tools/world_looks.py        (rewrites the files in place; running it again changes nothing)

Only looks change, as in tools/settlement_looks.py, whose helpers this uses: the Titan and the stones keep
every object that carries anything but renderers; the objects made of renderers alone are dropped and
drawn anew. The level bases keep everything but their "Scenery", which is this tool's alone: renderers
with no collider, nav surface or layer of the game's, none casting a shadow (the shadow map is fitted
around every caster, so far hills would blur the settlement's shadows).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from settlement_looks import child, dress, group, part, rewrite, rgb, shade  # noqa: E402


def toward(v, length):
    n = math.sqrt(sum(c * c for c in v))
    return [c * length / n for c in v]


def limb(name, primitive, color, start, end, across, thick, shadows=True):
    """A capsule or cylinder from `start` to `end` (its ends at them, caps included): `across` wide and
    `thick` deep around its axis."""
    d = [e - s for s, e in zip(start, end)]
    length = math.sqrt(sum(c * c for c in d))
    dx, dy, dz = (c / length for c in d)
    # The primitive's axis is y; turned about x, then about y (z stays 0), it points along d.
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, dy))))
    yaw = math.degrees(math.atan2(dx, dz))
    middle = [(s + e) / 2 for s, e in zip(start, end)]
    return part(name, primitive, color, pos=middle, rot=(pitch, yaw, 0), scale=(across, length / 2, thick),
                shadows=shadows)


def rotated(euler, v):
    """`v` turned by Euler angles in degrees as the engine applies them: about z, then x, then y."""
    ax, ay, az = (math.radians(a) for a in euler)
    x, y, z = v
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return [x, y, z]


# ---- the Titan's hands --------------------------------------------------------------------------------

SKIN = rgb(0.9, 0.64, 0.5)
SKIN_SIDE = shade(SKIN, 0.8)
LEATHER = rgb(0.4, 0.26, 0.16)
BRONZE = rgb(0.78, 0.58, 0.3)

# The fingers from the thumb's side: how far across the knuckles, how long, how far they splay.
FINGERS = (("Index", 0.33, 0.74, 0.04), ("Middle", 0.11, 0.82, 0.0), ("Ring", -0.11, 0.76, -0.04),
           ("Little", -0.33, 0.6, -0.1))
FINGER_CURL = 18  # degrees down from the back of the hand


def hand(name, side):
    """One hand and forearm, palm down, fingers along +z; `side` is +1 for the left hand (its thumb
    towards +x, the middle of the view) and -1 for the right, drawn as its mirror image."""
    def x(v):
        return v * side

    curl = math.radians(FINGER_CURL)
    palm = [
        # The back of the hand, lit; the fleshy palm under it a shade darker, rounding out at the edges.
        part("Back", "Box", SKIN, pos=(0, 0.05, 0), scale=(0.9, 0.2, 0.95)),
        part("Palm", "Sphere", SKIN_SIDE, pos=(0, -0.06, -0.02), scale=(1.04, 0.32, 1.08)),
    ]
    for finger, across, length, splay in FINGERS:
        knuckle = (x(across), 0.1, 0.46)
        palm.append(part(f"Knuckle{finger}", "Sphere", SKIN, pos=knuckle, scale=(0.24, 0.2, 0.23), shadows=False))
        start = (x(across), 0.0, 0.42)
        end = [s + d for s, d in zip(start, toward((x(splay), -math.sin(curl), math.cos(curl)), length))]
        palm.append(limb(finger, "Capsule", SKIN, start, end, 0.22, 0.2, shadows=False))
    thumb_root, thumb_joint, thumb_tip = (x(0.34), -0.04, -0.3), (x(0.56), -0.09, 0.02), (x(0.64), -0.13, 0.3)
    palm += [
        limb("Thumb", "Capsule", SKIN, thumb_root, thumb_joint, 0.3, 0.27),
        limb("ThumbTip", "Capsule", SKIN, thumb_joint, thumb_tip, 0.25, 0.23, shadows=False),
    ]
    # The hand turns in towards the middle of the view; the arm runs back from the wrist towards the eye,
    # so it leaves the view at its bottom, and long enough to leave it wherever the hands swing.
    turn = (-28, x(42), x(10))
    wrist = rotated(turn, (0, -0.08, -0.5))
    elbow = [w + d for w, d in zip(wrist, (x(-1.6), -3.0, -8.8))]
    axis = [e - w for w, e in zip(wrist, elbow)]

    def along(t):
        return [w + a * t for w, a in zip(wrist, axis)]

    arm = [
        group("Hand", rot=turn, children=palm),
        limb("Wrist", "Capsule", SKIN_SIDE, rotated(turn, (0, -0.04, -0.2)), along(0.04), 0.62, 0.44),
        limb("Forearm", "Capsule", SKIN, along(0.02), elbow, 0.68, 0.58),
        # A leather bracer with a bronze rim, well clear of the humans' reds, blues and greens.
        limb("Bracer", "Cylinder", LEATHER, along(0.06), along(0.17), 0.76, 0.66),
        limb("Rim", "Cylinder", BRONZE, along(0.05), along(0.065), 0.8, 0.7, shadows=False),
    ]
    return group(name, pos=rotated(RIG_TILT, (x(-1.45), 0, -0.2)), rot=RIG_TILT, children=arm)


# The Titan looks down 35 degrees. The hands rig rests level in the world (its root turns the tilt back),
# since a strike or a swing ends by levelling it in the world; what hangs from the rig carries the tilt, so
# the hands and what they hold sit as the Titan's view wants them, the same before and after an action.
TITAN_TILT = 35
RIG_TILT = (TITAN_TILT, 0, 0)
TILTED_UNDER_RIG = {"Grip": (0, -0.2, 0.9), "TreeGrip": (0.9, -0.2, 0.6), "Blood": (0, 0, 0)}


def draw_titan(t):
    hands_root = child(child(t, "Body"), "HandsRoot")
    hands_root.setdefault("transform", {})["rotation"] = [-TITAN_TILT, 0, 0]
    hands = child(hands_root, "Hands")
    for name, pos in TILTED_UNDER_RIG.items():
        transform = child(hands, name).setdefault("transform", {})
        transform["position"] = [round(c, 4) for c in rotated(RIG_TILT, pos)]
        transform["rotation"] = list(RIG_TILT)
    # The names stay: TitanHands holds both; the held things hang from Grip and TreeGrip.
    dress(hands, [hand("LeftHand", 1), hand("RightHand", -1)])


# ---- stones (each sits on its sphere collider, centred on the object) ---------------------------------

STONE = rgb(0.56, 0.54, 0.5)
STONE_DARK = rgb(0.42, 0.41, 0.39)
SLATE = rgb(0.5, 0.51, 0.56)
SLATE_DARK = rgb(0.37, 0.38, 0.43)


def rock(size, light=STONE, dark=STONE_DARK, shadows=True):
    """A rounded rock about `size` across: a squashed body, a darker lobe on its shoulder, a broken
    facet on its side."""
    s = size
    return [
        part("Model", "Sphere", light, pos=(0, -0.06 * s, 0), rot=(0, 24, 6), scale=(s, 0.82 * s, 0.92 * s)),
        part("Lobe", "Sphere", dark, pos=(0.2 * s, 0.1 * s, 0.1 * s), rot=(0, -18, 0),
             scale=(0.62 * s, 0.55 * s, 0.6 * s), shadows=shadows),
        part("Facet", "Box", shade(light, 0.9), pos=(-0.2 * s, -0.12 * s, -0.13 * s), rot=(18, 34, 12),
             scale=(0.36 * s, 0.3 * s, 0.34 * s), shadows=False),
    ]


def draw_stone(size):
    def draw(t):
        dress(t, rock(size))

    return draw


def shard(size, light=STONE, dark=STONE_DARK):
    """A broken piece: a chunk with one sharp edge."""
    s = size
    return [
        part("Model", "Sphere", light, pos=(0, -0.05 * s, 0), rot=(0, 30, 0), scale=(s, 0.78 * s, 0.9 * s)),
        part("Chip", "Box", dark, pos=(0.18 * s, 0.1 * s, -0.12 * s), rot=(24, 40, 18),
             scale=(0.55 * s, 0.45 * s, 0.5 * s), shadows=False),
    ]


def draw_shard(t):
    dress(t, shard(0.6))


def draw_complex_stone(t):
    # A heap of broken slate blocks, unlike the round field stones: it breaks into its three parts, slate
    # like it, which lie inside it until then.
    dress(t, [
        part("Model", "Box", SLATE, pos=(-0.28, -0.42, 0.02), rot=(6, 22, -5), scale=(1.15, 0.85, 1.05)),
        part("Block", "Box", SLATE_DARK, pos=(0.42, -0.45, 0.2), rot=(-5, -28, 8), scale=(0.95, 0.8, 0.95)),
        part("Top", "Box", shade(SLATE, 1.08), pos=(0.06, 0.2, 0.12), rot=(18, 40, 22), scale=(0.85, 0.7, 0.8)),
        part("Boulder", "Sphere", SLATE_DARK, pos=(0.12, -0.5, -0.48), rot=(0, 15, 0), scale=(1.0, 0.72, 0.8)),
        part("Pebble", "Sphere", shade(SLATE, 1.1), pos=(-0.62, -0.66, -0.52), scale=(0.46, 0.36, 0.42),
             shadows=False),
    ])
    for i in (1, 2, 3):
        dress(child(t, f"Part{i}"), shard(0.6, SLATE, SLATE_DARK))


# ---- the ground around the settlement (the Titan stands at z = -14, looking along +z) -----------------

GRASS_DARK = rgb(0.3, 0.49, 0.25)
GRASS_LIGHT = rgb(0.43, 0.62, 0.33)
DIRT = rgb(0.56, 0.46, 0.32)
BUSH = rgb(0.22, 0.42, 0.2)
FOREST = rgb(0.17, 0.35, 0.18)
FAR_HILL = rgb(0.46, 0.6, 0.55)
FAR_HILL_DARK = rgb(0.38, 0.53, 0.47)
FIELD_ROCK = rgb(0.58, 0.56, 0.52)


def flat(name, color, x, z, width, depth, turn=0, height=0.008):
    """A patch lying on the ground: a disc a hair above it (below the ground breaks' decals)."""
    return part(name, "Cylinder", color, pos=(x, height / 2, z), rot=(0, turn, 0) if turn else None,
                scale=(width, height / 2, depth), shadows=False)


def bush(name, x, z, size):
    return group(name, pos=(x, 0, z), children=[
        part("Crown", "Sphere", BUSH, pos=(0, 0.32 * size, 0), scale=(size, 0.75 * size, 0.9 * size),
             shadows=False),
        part("Lobe", "Sphere", shade(BUSH, 1.2), pos=(0.35 * size, 0.22 * size, -0.2 * size),
             scale=(0.6 * size, 0.5 * size, 0.55 * size), shadows=False),
    ])


def field_rock(name, x, z, size, turn):
    return group(name, pos=(x, 0, z), rot=(0, turn, 0), children=[
        part("Rock", "Sphere", FIELD_ROCK, pos=(0, 0.12 * size, 0), scale=(size, 0.55 * size, 0.8 * size),
             shadows=False),
        part("Chip", "Box", shade(FIELD_ROCK, 0.8), pos=(0.42 * size, 0.08 * size, 0.1 * size), rot=(12, 30, 16),
             scale=(0.45 * size, 0.3 * size, 0.4 * size), shadows=False),
    ])


def scenery():
    patches = [
        flat("GrassPatch1", GRASS_DARK, -8, -2, 6, 3.5, 20),
        flat("GrassPatch2", GRASS_DARK, 8.5, 4, 7, 4, -30),
        flat("GrassPatch3", GRASS_DARK, -6, 13, 5, 3, 10),
        flat("GrassPatch4", GRASS_LIGHT, 10, 15, 6, 4, 40),
        flat("GrassPatch5", GRASS_LIGHT, -12, 6, 6, 5, -15),
    ]
    # A trodden path from under the Titan's feet to the settlement's heart, a little crooked.
    path = [
        flat("Path1", DIRT, 0.3, -15, 2.6, 7, 4, height=0.012),
        flat("Path2", DIRT, -0.2, -8.5, 2.4, 7, -6, height=0.012),
        flat("Path3", DIRT, 0.4, -2, 2.2, 7, 5, height=0.012),
        flat("Path4", shade(DIRT, 1.05), 0, 4, 3.2, 4.5, 0, height=0.012),
    ]
    # Low things at the edges, off the humans' ways: never taller than a human's knee.
    edges = [
        field_rock("Rocks1", -7.5, -8.5, 0.9, 20),
        bush("Bush1", 8, -7, 1.1),
        bush("Bush2", -13, 2, 1.4),
        field_rock("Rocks2", 13, 9, 1.2, -40),
        bush("Bush3", -14, 16, 1.6),
        bush("Bush4", 15, 17, 1.5),
    ]
    # The forest's edge along the back and the sides of the ground, hiding where it ends; pines above it;
    # hazy hills beyond. Each mass sits half in the ground.
    forest = []
    for i, (x, z, w, h, d) in enumerate(((-26, 23, 14, 2.6, 6), (-13, 23.5, 13, 2.2, 6), (0, 24, 14, 2.5, 6),
                                         (13, 23.5, 13, 2.3, 6), (26, 23, 14, 2.7, 6),
                                         (-23, 14, 7, 2.6, 11), (23, 14, 7, 2.7, 11),
                                         (-23, 4, 6, 2.2, 11), (23, 4, 6, 2.3, 11))):
        tone = FOREST if i % 2 == 0 else shade(FOREST, 1.12)
        forest.append(part(f"Treeline{i + 1}", "Sphere", tone, pos=(x, 0, z), scale=(w, 2 * h, d),
                           shadows=False))
    # Crowns rising out of it, so its skyline is a forest's, not a hedge's.
    for i, (x, z, w, top) in enumerate(((-19, 22.5, 5, 3.6), (-8, 23.5, 4.5, 3.2), (4, 24, 5.5, 3.8),
                                        (15, 23.5, 4.5, 3.4), (-22, 16, 4.5, 3.6), (22, 12, 5, 3.8))):
        tone = shade(FOREST, 1.2) if i % 2 == 0 else FOREST
        forest.append(part(f"Crown{i + 1}", "Sphere", tone, pos=(x, top - 0.4 * w, z),
                           scale=(w, 0.8 * w, 0.8 * w), shadows=False))
    hills = [
        part("Hill1", "Sphere", FAR_HILL, pos=(-40, 0, 40), scale=(60, 6, 22), shadows=False),
        part("Hill2", "Sphere", FAR_HILL_DARK, pos=(8, 0, 42), scale=(56, 7.5, 22), shadows=False),
        part("Hill3", "Sphere", FAR_HILL, pos=(50, 0, 38), scale=(60, 5.5, 22), shadows=False),
    ]
    return group("Scenery", children=patches + path + edges + forest + hills)


def island_horizon():
    """Far islands on the sea's rim, breaking its straight edge against the sky."""
    sand = rgb(0.82, 0.76, 0.58)
    return group("Scenery", children=[
        part("FarIsland1", "Sphere", FAR_HILL, pos=(-60, 0, 92), scale=(36, 10, 14), shadows=False),
        part("FarIsland2", "Sphere", FAR_HILL_DARK, pos=(-10, 0, 98), scale=(24, 14, 12), shadows=False),
        part("FarBeach2", "Sphere", sand, pos=(-8, 0, 95), scale=(32, 3, 14), shadows=False),
        part("FarIsland3", "Sphere", FAR_HILL, pos=(45, 0, 95), scale=(40, 8, 14), shadows=False),
    ])


def strip_scenery(level):
    level["children"] = [c for c in level["children"] if c.get("name") != "Scenery"]


def draw_level(drawing):
    def draw(level):
        level["children"].append(drawing())

    return draw


def main():
    rewrite("titan/Titan.json", draw_titan)
    rewrite("stones/Stone.json", draw_stone(1.0))
    rewrite("stones/BigStone.json", draw_stone(1.8))
    rewrite("stones/Shard.json", draw_shard)
    rewrite("stones/ComplexStone.json", draw_complex_stone)
    rewrite("levels/LevelBase.json", draw_level(scenery), strip=strip_scenery)
    rewrite("levels/SandLevelBase.json", draw_level(island_horizon), strip=strip_scenery)


if __name__ == "__main__":
    main()
