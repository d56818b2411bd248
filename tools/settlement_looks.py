#!/usr/bin/env python3
"""Writes the look of the settlement into its templates: the buildings (assets/templates/buildings) and
the humans (assets/templates/humans), drawn from primitives.

    tools/settlement_looks.py        (rewrites the files in place; running it again changes nothing)

Only looks change. Each template keeps every object that carries anything but renderers (colliders,
bodies, joints, triggers, markers, animators) exactly as it is; the objects made of renderers alone are
dropped and drawn anew here, under the object they belong to: a ragdoll human's parts under its bones,
so they follow them when it falls. The humans' "Weapon" (the object the game destroys when it throws)
is one of those drawings, so it is drawn again with the same name.
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "templates")


def rgb(r, g, b):
    return [r, g, b, 1]


def shade(color, k):
    return [round(c * k, 3) for c in color[:3]] + [1]


def placed(name, pos=None, rot=None, scale=None):
    """An object entry with its transform (left out where it is the identity)."""
    entry = {"name": name}
    transform = {}
    for key, value in (("position", pos), ("rotation", rot), ("scale", scale)):
        if value:
            transform[key] = [round(v, 4) for v in value]
    if transform:
        entry["transform"] = transform
    return entry


def part(name, primitive, color, pos=None, scale=None, rot=None, shadows=True, children=None):
    """An object drawn as one primitive (sizes at scale 1 in src/engine/render/MeshRenderer.h)."""
    fields = {"primitive": primitive, "color": color}
    if not shadows:
        fields["castShadows"] = False
    entry = placed(name, pos, rot, scale)
    entry["components"] = [{"class": "MeshRenderer", "fields": fields}]
    if children:
        entry["children"] = children
    return entry


def group(name, pos=None, rot=None, scale=None, children=()):
    """An empty object holding drawn parts (to turn or stretch them together)."""
    entry = placed(name, pos, rot, scale)
    entry["children"] = list(children)
    return entry


def prism(name, color, pos, size, rot_y=0):
    """A triangular prism (a gable roof) with its ridge along x, or turned `rot_y` degrees about y: `size`
    is the length, the height above `pos` and the depth of its base. A cube turned 45 degrees about x
    inside a stretched parent; its lower half hangs below `pos`, where the walls under a roof hide it."""
    length, height, depth = size
    return group(name, pos=pos, rot=(0, rot_y, 0) if rot_y else None, scale=(length, 2 * height, depth),
                 children=[part("Shape", "Box", color, rot=(45, 0, 0), scale=(1, math.sqrt(0.5), math.sqrt(0.5)))])


def in_scaled(parent_scale, parent_pos, pos, size):
    """The local position and scale of an axis-aligned part given in its template's space, under a parent
    that is stretched (kept as it is, since the game owns it)."""
    local_pos = [(p - o) / s for p, o, s in zip(pos, parent_pos, parent_scale)]
    local_scale = [v / s for v, s in zip(size, parent_scale)]
    return local_pos, local_scale


def spear(name, pos, rot_z, length, wood, steel, tip=0.28, thickness=0.05, shadows=True):
    """A spear standing from `pos` (its butt), leaning `rot_z` degrees: the shaft and the iron head."""
    return group(name, pos=pos, rot=(0, 0, rot_z) if rot_z else None, children=[
        part("Shaft", "Cylinder", wood, pos=(0, length / 2, 0), scale=(thickness, length / 2, thickness),
             shadows=shadows),
        part("Tip", "Cone", steel, pos=(0, length + tip / 2, 0), scale=(thickness * 2.4, tip, thickness * 2.4),
             shadows=False),
    ])


# ---- what a template keeps ----------------------------------------------------------------------------


def is_drawing(entry):
    """Made of renderers alone (and drawn at all): the look, which this tool owns."""
    if "template" in entry:
        return False
    if any(c["class"] != "MeshRenderer" for c in entry.get("components", [])):
        return False
    children = entry.get("children", [])
    if not all(is_drawing(c) for c in children):
        return False
    return bool(entry.get("components")) or bool(children)


def strip_looks(entry):
    entry["components"] = [c for c in entry.get("components", []) if c["class"] != "MeshRenderer"]
    if not entry["components"]:
        del entry["components"]
    kept = [c for c in entry.get("children", []) if not is_drawing(c)]
    for child in kept:
        strip_looks(child)
    if kept:
        entry["children"] = kept
    elif "children" in entry:
        del entry["children"]


def child(entry, name):
    for c in entry.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(f"{entry['name']} has no child {name}")


def dress(entry, parts, first=True):
    """Puts drawn parts under an object, ahead of what it holds (so name lookups meet the game's first)."""
    if not parts:
        return
    children = entry.get("children", [])
    entry["children"] = (list(parts) + children) if first else (children + list(parts))


def rewrite(relative, draw, strip=strip_looks):
    path = os.path.join(ROOT, relative)
    with open(path) as f:
        template = json.load(f)
    strip(template)
    draw(template)
    with open(path, "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


# ---- buildings (each faces -z, where the Titan stands) ------------------------------------------------

WOOD = rgb(0.55, 0.38, 0.22)
DARK_WOOD = rgb(0.4, 0.27, 0.16)
LIGHT_WOOD = rgb(0.8, 0.62, 0.38)
STEEL = rgb(0.8, 0.82, 0.86)
DOORWAY = rgb(0.18, 0.12, 0.09)
BANNER_RED = rgb(0.8, 0.14, 0.12)
GOLD = rgb(0.95, 0.76, 0.22)


def draw_tower(t):
    stone = rgb(0.7, 0.64, 0.55)
    parts = [
        part("Model", "Box", stone, pos=(0, 3.35, 0), scale=(2.4, 6.7, 2.4)),
        part("Plinth", "Box", shade(stone, 0.78), pos=(0, 0.3, 0), scale=(2.7, 0.6, 2.7)),
        # Archers stand on it at y = 7 (the tower's "Places").
        part("Platform", "Box", DARK_WOOD, pos=(0, 6.85, 0), scale=(3.0, 0.3, 3.0)),
    ]
    edge = 1.22
    # Round the edge, but for the gap over the ladder's head.
    merlons = [(x, z) for x in (-edge, 0, edge) for z in (-edge, 0, edge) if x != 0 or z == edge]
    for i, (x, z) in enumerate(merlons):
        parts.append(part(f"Merlon{i + 1}", "Box", stone, pos=(x, 7.3, z), scale=(0.55, 0.6, 0.55)))
    parts += [
        part("FlagPole", "Cylinder", DARK_WOOD, pos=(edge, 8.2, edge), scale=(0.07, 0.9, 0.07)),
        part("Flag", "Box", BANNER_RED, pos=(edge - 0.4, 8.75, edge), scale=(0.8, 0.5, 0.04)),
    ]
    dress(t, parts)
    # The ladder object belongs to the game (its animator plays the climbs); its rails and rungs are
    # drawn under it, through its stretch.
    ladder = child(t, "Ladder")
    ladder_pos = ladder["transform"]["position"]
    ladder_scale = ladder["transform"]["scale"]
    rungs = []
    for side, x in (("L", -0.36), ("R", 0.36)):
        pos, scale = in_scaled(ladder_scale, ladder_pos, (x, 3.75, -1.4), (0.1, 7.5, 0.1))
        rungs.append(part(f"Rail{side}", "Box", LIGHT_WOOD, pos=pos, scale=scale))
    for i in range(8):
        pos, scale = in_scaled(ladder_scale, ladder_pos, (0, 0.55 + 0.85 * i, -1.4), (0.72, 0.08, 0.08))
        rungs.append(part(f"Rung{i + 1}", "Box", LIGHT_WOOD, pos=pos, scale=scale, shadows=False))
    dress(ladder, rungs, first=False)


def draw_tent(t):
    canvas = rgb(0.93, 0.88, 0.74)
    cloth = rgb(0.8, 0.26, 0.2)
    dress(t, [
        part("Model", "Cylinder", canvas, pos=(0, 0.65, 0), scale=(2.9, 0.65, 2.9)),
        part("Roof", "Cone", cloth, pos=(0, 1.95, 0), scale=(3.4, 1.3, 3.4)),
        part("Valance", "Cylinder", GOLD, pos=(0, 1.27, 0), scale=(3.42, 0.07, 3.42), shadows=False),
        # The doorway the tent's humans come out of, towards its "Entry".
        part("Door", "Box", DOORWAY, pos=(0, 0.55, -1.4), scale=(0.8, 1.1, 0.12), shadows=False),
        part("Pole", "Cylinder", DARK_WOOD, pos=(0, 2.85, 0), scale=(0.06, 0.4, 0.06)),
        part("Pennant", "Box", GOLD, pos=(0.24, 3.08, 0), scale=(0.44, 0.24, 0.03), shadows=False),
    ])


def draw_armory(t):
    timber = rgb(0.47, 0.32, 0.21)
    slate = rgb(0.33, 0.35, 0.42)
    front = -1.4
    eaves = 2.0
    parts = [
        part("Model", "Box", timber, pos=(0, eaves / 2, 0), scale=(3.4, eaves, 2.8)),
        # The gable faces the Titan: a house's outline, with room for the armory's sign.
        # Its front stays behind the wall's face, which hides the prism's lower half; the timber gable
        # stands in front of it, inside its edges.
        prism("Roof", slate, pos=(0, eaves, 0.03), size=(2.7, 1.2, 3.8), rot_y=90),
        prism("Gable", timber, pos=(0, eaves, front + 0.03), size=(0.03, 1.0, 3.2), rot_y=90),
        part("Door", "Box", DOORWAY, pos=(0, 0.7, front - 0.02), scale=(0.9, 1.4, 0.06), shadows=False),
        part("BannerL", "Box", BANNER_RED, pos=(-1.1, 1.15, front - 0.03), scale=(0.55, 1.3, 0.04),
             shadows=False),
        part("BannerR", "Box", BANNER_RED, pos=(1.1, 1.15, front - 0.03), scale=(0.55, 1.3, 0.04),
             shadows=False),
    ]
    # Crossed spears behind a round shield on the gable: the armory's sign.
    sign = eaves + 0.45
    length = 1.5
    for side, angle in (("L", 40), ("R", -40)):
        a = math.radians(angle)
        butt = (length / 2 * math.sin(a), sign - length / 2 * math.cos(a), front - 0.12)
        parts.append(spear(f"Spear{side}", butt, angle, length, LIGHT_WOOD, STEEL, shadows=False))
    parts.append(part("Shield", "Cylinder", GOLD, pos=(0, sign, front - 0.16), rot=(90, 0, 0),
                      scale=(0.62, 0.03, 0.62), shadows=False))
    dress(t, parts)


def draw_spear_reload(t):
    parts = [
        part("Plank", "Box", DARK_WOOD, pos=(0, 0.04, 0), scale=(2.1, 0.08, 0.6)),
        part("PostL", "Cylinder", DARK_WOOD, pos=(-0.9, 0.65, 0.05), scale=(0.1, 0.65, 0.1)),
        part("PostR", "Cylinder", DARK_WOOD, pos=(0.9, 0.65, 0.05), scale=(0.1, 0.65, 0.1)),
        part("Bar", "Box", DARK_WOOD, pos=(0, 1.2, 0.05), scale=(1.95, 0.09, 0.09)),
    ]
    # Spears leaning back on the bar, heads high: where spear throwers come for more.
    for i, x in enumerate((-0.6, -0.2, 0.2, 0.6)):
        parts.append(group(f"Spear{i + 1}", pos=(x, 0.08, -0.25), rot=(12, 0, 0), children=[
            spear("Spear", (0, 0, 0), (-6, 3, -3, 6)[i], 2.0, LIGHT_WOOD, STEEL, tip=0.32, thickness=0.06)]))
    dress(t, parts)


def draw_mountain(t):
    rock = rgb(0.5, 0.47, 0.44)
    dress(t, [
        # A broad foot of weathered rock, the peaks rising out of it.
        part("Model", "Sphere", rgb(0.47, 0.48, 0.4), pos=(0, 0, 0.3), scale=(6.6, 3.4, 5.4)),
        part("Peak", "Cone", rock, pos=(0.3, 2.7, 0.8), scale=(4.8, 4.6, 4.2)),
        part("PeakL", "Cone", shade(rock, 0.9), pos=(-1.7, 1.9, 1.0), scale=(3.6, 3.2, 3.2)),
        part("PeakR", "Cone", shade(rock, 1.08), pos=(2.0, 1.7, 0.6), scale=(3.2, 2.8, 3.0)),
        # Outcrops set into the slopes.
        part("Crag", "Box", shade(rock, 0.95), pos=(0.9, 2.3, 0.2), rot=(24, 38, -28), scale=(1.3, 1.1, 1.2)),
        part("Ledge", "Box", shade(rock, 1.1), pos=(-1.6, 1.3, -0.9), rot=(-14, 22, 18), scale=(1.4, 0.8, 1.1)),
        part("BoulderL", "Box", shade(rock, 1.05), pos=(-2.5, 0.45, -1.7), rot=(8, 32, 14),
             scale=(1.3, 1.0, 1.1)),
        part("BoulderR", "Box", shade(rock, 0.92), pos=(2.5, 0.4, -1.8), rot=(-10, -24, 9),
             scale=(1.1, 0.85, 1.0)),
        part("Stone", "Sphere", shade(rock, 1.1), pos=(-1.0, 0.25, -2.4), scale=(0.8, 0.55, 0.7)),
        # The cave its humans come out of, towards its "Entry".
        part("Cave", "Sphere", DOORWAY, pos=(0.3, 0.5, -2.15), scale=(1.5, 1.5, 0.6), shadows=False),
    ])


# ---- humans (each faces +z; bones as in the templates: Hips, Head, ArmL/R, LegL/R) ---------------------


def outfit_colors(location, kind):
    forest = location == "Forest"
    colors = {
        "skin": rgb(0.93, 0.76, 0.6) if forest else rgb(0.8, 0.58, 0.4),
        "legs": rgb(0.3, 0.24, 0.18) if forest else rgb(0.42, 0.3, 0.2),
    }
    tunics = {
        # Plain folk in undyed cloth; on sand a dyed robe, since undyed cloth would vanish on the beach.
        ("Forest", "Human"): rgb(0.72, 0.54, 0.33),
        ("Sand", "Human"): rgb(0.2, 0.56, 0.62),
        ("Forest", "HumanBow"): rgb(0.15, 0.38, 0.17),
        ("Sand", "HumanBow"): rgb(0.34, 0.46, 0.16),
        ("Forest", "HumanSpear"): rgb(0.72, 0.18, 0.14),
        ("Sand", "HumanSpear"): rgb(0.76, 0.34, 0.1),
        ("Forest", "HumanShield"): rgb(0.2, 0.3, 0.62),
        ("Sand", "HumanShield"): rgb(0.4, 0.26, 0.56),
    }
    colors["tunic"] = tunics[(location, kind)]
    colors["sleeve"] = shade(colors["tunic"], 0.8)
    colors["metal"] = rgb(0.64, 0.66, 0.7)
    return colors


def headwear(location, kind, c):
    if kind == "HumanBow":
        # The archer's pointed hood, in both lands: the silhouette that says "bow".
        return [part("Hat", "Cone", rgb(0.2, 0.55, 0.22), pos=(0, 0.19, -0.02), rot=(-12, 0, 0),
                     scale=(0.42, 0.4, 0.42))]
    if kind in ("HumanSpear", "HumanShield"):
        return [part("Helmet", "Sphere", c["metal"], pos=(0, 0.07, -0.01), scale=(0.4, 0.3, 0.4))]
    if location == "Forest":
        return [part("Hair", "Sphere", rgb(0.36, 0.22, 0.12), pos=(0, 0.07, -0.03), scale=(0.38, 0.26, 0.38))]
    return [part("Wrap", "Sphere", rgb(0.96, 0.93, 0.85), pos=(0, 0.08, -0.02), scale=(0.41, 0.27, 0.41))]


def draw_human(location, kind):
    def draw(h):
        c = outfit_colors(location, kind)
        # The tunic reaches from the hips bone's box up to the head, closing the neck.
        torso = [part("Model", "Box", c["tunic"], pos=(0, 0.1, 0), scale=(0.46, 0.7, 0.3))]
        head = [part("Model", "Sphere", c["skin"], scale=(0.36, 0.36, 0.36))] + headwear(location, kind, c)
        arm_l = [part("Model", "Capsule", c["sleeve"], scale=(0.17, 0.3, 0.17))]
        arm_r = [part("Model", "Capsule", c["sleeve"], scale=(0.17, 0.3, 0.17))]
        legs = {side: [part("Model", "Capsule", c["legs"], scale=(0.2, 0.4, 0.2))] for side in "LR"}
        wood, steel = rgb(0.55, 0.38, 0.2), STEEL
        if kind == "HumanBow":
            # A bow across the body in the left hand, its curve facing whoever looks at the archer; an
            # arrow in the right (the game's "Weapon": it goes when the archer shoots); a quiver on the back.
            bow = rgb(0.48, 0.28, 0.12)
            arm_l.append(group("Bow", pos=(-0.02, -0.3, 0.12), children=[
                part("LimbUp", "Box", bow, pos=(-0.06, 0.3, 0), rot=(0, 0, -16), scale=(0.05, 0.64, 0.05)),
                part("LimbDown", "Box", bow, pos=(-0.06, -0.3, 0), rot=(0, 0, 16), scale=(0.05, 0.64, 0.05)),
                part("String", "Box", rgb(0.95, 0.93, 0.85), pos=(0.03, 0, 0), scale=(0.015, 1.2, 0.015),
                     shadows=False),
            ]))
            arm_r.append(part("Weapon", "Box", rgb(0.62, 0.45, 0.26), pos=(0, -0.3, 0.12), rot=(-40, 0, 0),
                              scale=(0.03, 0.03, 0.75), shadows=False))
            torso += [
                part("Quiver", "Cylinder", rgb(0.45, 0.27, 0.13), pos=(0.12, 0.3, -0.2), rot=(0, 0, -22),
                     scale=(0.14, 0.24, 0.14)),
                part("Fletching", "Box", rgb(0.9, 0.22, 0.16), pos=(0.24, 0.59, -0.2), rot=(0, 0, -22),
                     scale=(0.16, 0.14, 0.12), shadows=False),
            ]
        if kind in ("HumanSpear", "HumanShield"):
            # The spear upright in the right hand (the game's "Weapon": it goes when thrown).
            weapon = spear("Weapon", (0, -0.55, 0.1), -6, 2.0, wood, steel)
            arm_r.append(weapon)
        if kind == "HumanShield":
            # A big shield in front of the left side, a boss at its heart.
            if location == "Forest":
                board = part("Shield", "Box", rgb(0.55, 0.37, 0.2), pos=(0.1, -0.15, 0.26),
                             scale=(0.6, 0.85, 0.07), children=[
                                 part("Boss", "Sphere", steel, pos=(0, 0, 0.5), scale=(0.35, 0.25, 1.6),
                                      shadows=False)])
            else:
                board = part("Shield", "Cylinder", rgb(0.72, 0.52, 0.25), pos=(0.1, -0.12, 0.26),
                             rot=(90, 0, 0), scale=(0.75, 0.035, 0.75), children=[
                                 part("Boss", "Sphere", BANNER_RED, pos=(0, 1, 0), scale=(0.3, 1.8, 0.3),
                                      shadows=False)])
            arm_l.append(board)
        dress(child(h, "Hips"), torso)
        dress(child(h, "Head"), head)
        dress(child(h, "ArmL"), arm_l)
        dress(child(h, "ArmR"), arm_r)
        dress(child(h, "LegL"), legs["L"])
        dress(child(h, "LegR"), legs["R"])

    return draw


def draw_projectile(tip):
    """A thrown spear's iron head or an arrow's feathers, under the projectile's own stretched root."""
    def draw(p):
        p["children"] = [tip(p["transform"]["scale"])]

    return draw


def spear_head(root_scale):
    sx, sy, sz = root_scale
    # Turned so the cone's apex points along the flight (+z); its sizes are given through the stretch.
    return part("Tip", "Cone", STEEL, pos=(0, 0, (sz / 2 + 0.15) / sz), rot=(90, 0, 0),
                scale=(0.13 / sx, 0.3 / sz, 0.13 / sy), shadows=False)


def fletching(root_scale):
    sx, sy, sz = root_scale
    # Two crossed vanes: a fin seen from any side, never a block when an arrow flies at the eye.
    at = (0, 0, (0.1 - sz / 2) / sz)
    red = rgb(0.9, 0.22, 0.16)
    return group("Fletching", pos=at, children=[
        part("VaneH", "Box", red, scale=(0.13 / sx, 0.01 / sy, 0.18 / sz), shadows=False),
        part("VaneV", "Box", red, scale=(0.01 / sx, 0.13 / sy, 0.18 / sz), shadows=False),
    ])


def strip_drawn_children(projectile):
    """The projectiles carry their renderer on the root, with the game's components: only the drawn
    children are this tool's."""
    projectile.pop("children", None)


def main():
    rewrite("buildings/Tower.json", draw_tower)
    rewrite("buildings/Tent.json", draw_tent)
    rewrite("buildings/Armory.json", draw_armory)
    rewrite("buildings/SpearReload.json", draw_spear_reload)
    rewrite("buildings/Mountain.json", draw_mountain)
    for location in ("Forest", "Sand"):
        for kind, suffix in (("Human", ""), ("HumanBow", "Bow"), ("HumanSpear", "Spear"),
                             ("HumanShield", "Shield")):
            rewrite(f"humans/{location}Human{suffix}.json", draw_human(location, kind))
    rewrite("humans/Spear.json", draw_projectile(spear_head), strip=strip_drawn_children)
    rewrite("humans/Arrow.json", draw_projectile(fletching), strip=strip_drawn_children)


if __name__ == "__main__":
    main()
