#!/usr/bin/env python3
"""Writes the level scenes Level4 to Level10 and the pools Forest1-6 and Sand1-6 (assets/scenes/).

Each level is one entry of LEVELS below: what stands where and who comes. Levels 1 to 5 are the first
forest location, 6 to 10 the first sand location (their humans one location step stronger, see
EnemyController); the forest pool is drawn from location 3 on, the sand pool from location 4 on.
Edit an entry and rerun; then `scripts/balance.sh` tells whether the balance goal still holds.

    tools/make_levels.py            # writes every generated scene
    tools/make_levels.py Level7     # only the named ones

Levels 1 to 3 are written by hand (assets/scenes/Level1.json ...): the tap script of level 1 and the
play tests lean on them as they are.

Coordinates: the Titan stands at the origin looking along +z. Forest settlements stand on the green
ground whose walkable part spans x -4.8..4.8, z -7..10; sand settlements on an island of radius 12
centred at ISLAND_Z, walkable x -5.5..5.5 and 8 m either side of the centre in z; the sharks swim in the sea
between the Titan and the shore.
"""

import json
import sys
from pathlib import Path

SCENES = Path(__file__).resolve().parent.parent / "assets" / "scenes"
ISLAND_Z = 11
ISLAND_WALK_WIDTH = 11

# Location steps of the humans (EnemyController) and the buildings (BuildingsController).
# The steps of levels 1 to 3, (kind, damage step, hit point step).
ENEMY_STEPS = [("Human", 0, 5), ("HumanSpear", 5, 20), ("HumanBow", 5, 10), ("HumanShield", 5, 20)]
# The generated levels raise the humans' damage with the location but not their hit points: a thrown
# human takes its base hit points on landing, and one with more gets up again wherever it fell, often far
# out of reach (see HumanBullet). It keeps the pools, met from location 3 on, near the list's end too.
THROWS_KILL_STEPS = [(kind, damage, 0) for kind, damage, _ in ENEMY_STEPS]
BUILDING_STEPS = {"Tower": 25, "Tent": 10, "Armory": 15, "Mountain": 0}

# kind: forest or sand. spawns: how many of each kind come over `duration` seconds. Everything else is
# a list of (x, z) places (towers and armories may add a turn in degrees about y: (x, z, deg)).
LEVELS = {
    # --- the first forest location, after the hand-made levels 1 to 3 ---
    "Level4": dict(  # a camp in a clearing: the first trees and the first barrel of powder
        kind="forest", duration=23, attack_z=-4.5,
        spawns={"Human": 6, "HumanSpear": 5, "HumanBow": 4, "HumanShield": 3},
        tents=[(-5, 8), (5, 8), (0, 12)], towers=[(-4.5, 2.5)], armories=[(4.5, 3)], reload=(0, 5),
        mountain=(0, 15), stones=[(-3, -5), (3, -5.5), (-4.5, -2)], big_stones=[(0, -7)],
        trees=[(-6.5, 5), (6.5, 6)], tnt=[(5.5, -4)]),
    "Level5": dict(  # the timber fort: two towers flank the gate, the first cannon
        kind="forest", duration=25, attack_z=-4.5,
        spawns={"Human": 7, "HumanSpear": 5, "HumanBow": 5, "HumanShield": 3},
        tents=[(-5, 9), (5, 9), (-2, 12), (2, 12)], towers=[(-4.5, 3), (4.5, 3)], armories=[(0, 7.5)],
        reload=(-2, 4.5), mountain=(0, 16), stones=[(-3.5, -5), (3.5, -5)], complex_stones=[(4.5, -2.5)],
        trees=[(-6.5, 0), (6.5, -1), (-7, 7)], tnt=[(-5.5, -4)], cannons=[(5.5, -5)]),
    # --- the first sand location: an island, sharks in the sea before it ---
    "Level6": dict(  # a fishing village on the beach
        kind="sand", duration=28, attack_z=3.5,
        spawns={"Human": 6, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5, 13), (5, 13), (0, 16)], towers=[(-5, 6)], armories=[(5, 6.5)], reload=(0, 8),
        mountain=(0, 20), stones=[(-3, 2), (3, 2.5)], tnt=[(-5.5, 1)],
        sharks=[(-3, -3), (3, -4)]),
    "Level7": dict(  # the harbour: two towers over the landing, a cannon on the quay
        kind="sand", duration=30, attack_z=3.5,
        spawns={"Human": 6, "HumanSpear": 5, "HumanBow": 5, "HumanShield": 3},
        tents=[(-6, 14), (6, 14), (-2, 16), (2, 16)], towers=[(-5.5, 7), (5.5, 7)], armories=[(0, 10)],
        reload=(-2.5, 7), mountain=(0, 21), stones=[(-4, 2.5)], tnt=[(-5.5, 1), (5.5, 1)],
        cannons=[(-3, 0.5)], sharks=[(-3, -3), (3, -4)]),
    "Level8": dict(  # the walled market: an armory in the square
        kind="sand", duration=32, attack_z=3.5,
        spawns={"Human": 7, "HumanSpear": 5, "HumanBow": 6, "HumanShield": 3},
        tents=[(-6, 12), (6, 12), (-3, 16), (3, 16)], towers=[(-3, 6), (3.5, 6)], armories=[(6, 7, -20)],
        reload=(0, 9), mountain=(0, 21), stones=[(-5, 3), (4.5, 2.5)], tnt=[(-5.5, 1), (5.5, 1)],
        cannons=[(-3, 0.5)], sharks=[(-4, -3), (0, -5), (4, -3)]),
    "Level9": dict(  # the pirates' bay: cannons on both sides, towers behind
        kind="sand", duration=34, attack_z=3.5,
        spawns={"Human": 7, "HumanSpear": 6, "HumanBow": 6, "HumanShield": 3},
        tents=[(-6, 13), (6, 13), (-2.5, 17), (2.5, 17)], towers=[(-5, 7), (0, 8.5), (5, 7)],
        armories=[(-2.5, 12)], reload=(2.5, 11), mountain=(0, 22), stones=[(-4, 2.5), (4, 2)],
        tnt=[(-5.5, 1), (5.5, 1)], cannons=[(-3, 0.5), (3, 0.5)], sharks=[(-4, -3), (0, -5), (4, -3)]),
    "Level10": dict(  # the sultan's stronghold: the last of the list
        kind="sand", duration=36, attack_z=3.5,
        spawns={"Human": 8, "HumanSpear": 6, "HumanBow": 7, "HumanShield": 4},
        tents=[(-6, 12), (6, 12), (-3, 16), (3, 16), (0, 19)], towers=[(-5.5, 6.5), (5.5, 6.5), (0, 9)],
        armories=[(-3, 11)], reload=(3, 10), mountain=(0, 23), stones=[(-4.5, 2.5), (4.5, 2)],
        tnt=[(-5.5, 1), (5.5, 1), (-3, 0.5)], cannons=[(3, 0.5), (0, 0.5)],
        sharks=[(-4, -3), (0, -5), (4, -3)]),
    # --- the forest pool (location 3 on): woods all round ---
    "Forest1": dict(  # the woodcutters' camp
        kind="forest", duration=32, attack_z=-4.5,
        spawns={"Human": 7, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5, 9), (5, 9), (0, 12)], towers=[(-4.5, 3)], armories=[(4.5, 3)], reload=(0, 5.5),
        mountain=(0, 16), stones=[(-3, -5), (3, -5)], trees=[(-6.5, 1), (6.5, 1), (-2, -6), (2.5, -6.5)],
        tnt=[(5.5, -4)]),
    "Forest2": dict(  # the hunters' lodge between the oaks
        kind="forest", duration=32, attack_z=-4.5,
        spawns={"Human": 6, "HumanSpear": 5, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5.5, 8), (5.5, 8), (-2, 12), (2, 12)], towers=[(0, 6)], armories=[(-4.5, 2.5)],
        reload=(3, 4), mountain=(0, 16), stones=[(4, -4)], big_stones=[(-3, -6)],
        trees=[(-6.5, -2), (6.5, -2), (-6.5, 6), (6.5, 5)], tnt=[(5.5, -4)], cannons=[(-5.5, -4.5)]),
    "Forest3": dict(  # the palisade: towers at both corners
        kind="forest", duration=33, attack_z=-4.5,
        spawns={"Human": 7, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5, 9), (5, 9), (0, 12)], towers=[(-4.5, 3), (4.5, 3)], armories=[(0, 7)],
        reload=(-2, 4), mountain=(0, 16), stones=[(-3.5, -5), (3.5, -5)], trees=[(-6.5, -3), (6.5, -3), (0, -7)],
        tnt=[(-5.5, -3.5), (5.5, -3.5)]),
    "Forest4": dict(  # the charcoal burners: barrels everywhere
        kind="forest", duration=33, attack_z=-4.5,
        spawns={"Human": 8, "HumanSpear": 4, "HumanBow": 4, "HumanShield": 2},
        tents=[(-5, 8), (5, 8), (-2.5, 12), (2.5, 12)], towers=[(4.5, 3)], armories=[(-4.5, 3)], reload=(0, 5),
        mountain=(0, 16), stones=[(-3, -5)], trees=[(-6.5, 0), (6.5, -1)],
        tnt=[(-5.5, -3), (5.5, -3), (-5.5, -5.5)], cannons=[(5.5, -5.5)]),
    "Forest5": dict(  # the old keep in the forest
        kind="forest", duration=34, attack_z=-4.5,
        spawns={"Human": 7, "HumanSpear": 5, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5.5, 9), (5.5, 9), (0, 13)], towers=[(-4.5, 2.5), (4.5, 2.5), (0, 9)], armories=[(-2.5, 6)],
        reload=(2.5, 6), mountain=(0, 17), stones=[(-3, -5), (3, -5)], complex_stones=[(0, -6.5)],
        trees=[(-6.5, -3), (6.5, -3), (-7, 6), (7, 6)], tnt=[(5.5, -4)], cannons=[(-5.5, -4.5)]),
    "Forest6": dict(  # the hermit's glade (never drawn; played with --scene)
        kind="forest", duration=32, attack_z=-4.5,
        spawns={"Human": 8, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-4, 10), (4, 10), (0, 13)], towers=[(-5, 4)], armories=[(5, 4)], reload=(0, 6),
        mountain=(0, 16), stones=[(-2.5, -5), (2.5, -5)],
        trees=[(-6.5, -4), (-6.5, 1), (6.5, -4), (6.5, 1), (0, -7.5)], tnt=[(5.5, -5)]),
    # --- the sand pool (location 4 on): islands ---
    "Sand1": dict(  # the lagoon village
        kind="sand", duration=32, attack_z=3.5,
        spawns={"Human": 7, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5, 13), (5, 13), (0, 17)], towers=[(-5, 6.5)], armories=[(5, 6.5)], reload=(0, 9),
        mountain=(0, 21), stones=[(-3, 2.5), (3, 2)], tnt=[(-5.5, 1)], cannons=[(5.5, 1)],
        sharks=[(-3, -3), (3, -4)]),
    "Sand2": dict(  # the smugglers' cove
        kind="sand", duration=32, attack_z=3.5,
        spawns={"Human": 6, "HumanSpear": 5, "HumanBow": 5, "HumanShield": 2},
        tents=[(-6, 12), (6, 12), (-2, 16), (2, 16)], towers=[(0, 7)], armories=[(-5, 7)], reload=(4.5, 8),
        mountain=(0, 21), stones=[(4, 2.5)], tnt=[(-5.5, 1), (5.5, 1)], cannons=[(-3, 0.5)],
        sharks=[(-4, -3), (0, -5), (4, -3)]),
    "Sand3": dict(  # the lighthouse rock
        kind="sand", duration=33, attack_z=3.5,
        spawns={"Human": 7, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-5, 14), (5, 14), (0, 17)], towers=[(-5, 7), (5, 7), (0, 10)], armories=[(-2.5, 12)],
        reload=(2.5, 12), mountain=(0, 22), stones=[(-4, 2.5), (4, 2.5)], tnt=[(-5.5, 1)],
        cannons=[(5.5, 1), (-3, 0.5)], sharks=[(-3, -3), (3, -4)]),
    "Sand4": dict(  # the salt works
        kind="sand", duration=33, attack_z=3.5,
        spawns={"Human": 8, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-6, 12), (6, 12), (-2.5, 16), (2.5, 16)], towers=[(5, 7)], armories=[(-5, 7)], reload=(0, 9),
        mountain=(0, 21), stones=[(-3.5, 2.5)], tnt=[(-5.5, 1), (5.5, 1), (-3, 0.5)], cannons=[(3, 0.5)],
        sharks=[(-4, -3), (0, -5), (4, -3)]),
    "Sand5": dict(  # the corsair fortress
        kind="sand", duration=34, attack_z=3.5,
        spawns={"Human": 7, "HumanSpear": 5, "HumanBow": 5, "HumanShield": 2},
        tents=[(-6, 13), (6, 13), (0, 18)], towers=[(-5, 6.5), (5, 6.5), (0, 10)], armories=[(-2.5, 13)],
        reload=(2.5, 13), mountain=(0, 22), stones=[(-4, 2.5), (4, 2)], tnt=[(-5.5, 1), (5.5, 1)],
        cannons=[(-3, 0.5)], sharks=[(-4, -3), (0, -5), (4, -3)]),
    "Sand6": dict(  # the castaways' reef (never drawn; played with --scene)
        kind="sand", duration=32, attack_z=3.5,
        spawns={"Human": 8, "HumanSpear": 4, "HumanBow": 5, "HumanShield": 2},
        tents=[(-4, 14), (4, 14), (0, 17)], towers=[(-6, 8)], armories=[(6, 8)], reload=(0, 10),
        mountain=(0, 21), stones=[(-2.5, 2.5), (2.5, 2.5)], tnt=[(5.5, 1)], cannons=[(-5.5, 1)],
        sharks=[(-4, -3), (0, -5), (4, -3)]),
}


def placed(template, name, x, z, y=0.0, turn=None):
    entry = {"template": f"templates/{template}.json", "name": name,
             "transform": {"position": [x, y, z]}}
    if turn is not None:
        entry["transform"]["rotation"] = [0, turn, 0]
    return entry


def numbered(template, base, places, y=0.0):
    out = []
    for i, place in enumerate(places, 1):
        x, z = place[0], place[1]
        turn = place[2] if len(place) > 2 else None
        out.append(placed(template, base if len(places) == 1 else f"{base}{i}", x, z, y, turn))
    return out


def scene(name, level):
    sand = level["kind"] == "sand"
    objects = []
    if sand:
        objects.append({"template": "templates/levels/SandLevelBase.json", "name": "Level"})
        island = placed("water/Island", "Island", 0, ISLAND_Z)
        # Walkable only where the Titan sees it: its view narrows toward the shore.
        island["overrides"] = [{"object": "", "component": "NavMeshSurface", "field": "size",
                                "value": [ISLAND_WALK_WIDTH, 0, 16]}]
        objects.append(island)
    else:
        objects.append({"template": "templates/levels/LevelBase.json", "name": "Level", "overrides": [
            {"object": "Ground", "component": "NavMeshSurface", "field": "size", "value": [2.4, 0, 4.25]},
            {"object": "Ground", "component": "NavMeshSurface", "field": "center", "value": [0, 0, 0.375]}]})
    controllers = [
        {"class": "BuildingsController", "fields": {"_increaseHealthSteps": BUILDING_STEPS}},
        {"class": "EnemyController", "fields": {"_enemySettings": [
            {"_humanType": kind, "_damageStep": damage, "_healthStep": health}
            for kind, damage, health in THROWS_KILL_STEPS]}},
        {"class": "StonesController", "fields": {"_stonesQuantity": 0,
                                                  "_stoneTemplate": "templates/stones/Stone.json"}},
    ]
    if level.get("trees"):
        controllers.append({"class": "TreesController"})
    if level.get("sharks"):
        controllers.append({"class": "SharksController", "fields": {
            "_swimmingTransformList": ["SharkRoute/P1", "SharkRoute/P2", "SharkRoute/P3"]}})
    objects.append({"name": "LevelControllers", "components": controllers})
    attacks = {"HumanSpear": "Humans/AttackLine", "HumanShield": "Humans/AttackLine"}
    objects.append({"name": "Humans", "transform": {"position": [0, 0, 0]}, "components": [
        {"class": "HumansController", "fields": {
            "_humanSpawn": "Humans/HumanSpawn", "_attackRandomOffset": 3, "_timeToHumanBowAttack": 5,
            "_timeToAttack": 5, "_timeToArmament": 5, "_attackTransforms": attacks,
            "_locationSettings": ["ForestHumans", "SandHumans"]}}],
        "children": [
            {"name": "AttackLine", "transform": {"position": [0, 0, level["attack_z"]]}},
            {"name": "HumanSpawn", "components": [{"class": "HumanSpawn", "fields": {
                "_duration": level["duration"],
                "_spawnCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
                "_spawns": level["spawns"]}}]}]})
    if level.get("sharks"):
        objects.append({"name": "SharkRoute", "children": [
            {"name": "P1", "transform": {"position": [-5, -0.25, -2.5]}},
            {"name": "P2", "transform": {"position": [0, -0.25, -6]}},
            {"name": "P3", "transform": {"position": [5, -0.25, -2.5]}}]})
    objects += numbered("buildings/Tent", "Tent", level["tents"])
    objects.append(placed("buildings/Mountain", "Mountain", *level["mountain"]))
    objects += numbered("buildings/Tower", "Tower", level.get("towers", []))
    objects += numbered("buildings/Armory", "Armory", level.get("armories", []))
    if level.get("reload"):
        objects.append(placed("buildings/SpearReload", "SpearReload", *level["reload"]))
    objects += numbered("stones/Stone", "Stone", level.get("stones", []), 0.5)
    objects += numbered("stones/BigStone", "BigStone", level.get("big_stones", []), 0.9)
    objects += numbered("stones/ComplexStone", "ComplexStone", level.get("complex_stones", []), 0.9)
    objects += numbered("trees/Tree", "Tree", level.get("trees", []))
    objects += numbered("explosives/TNT", "TNT", level.get("tnt", []))
    objects += numbered("explosives/Cannon", "Cannon", level.get("cannons", []))
    sharks = numbered("water/Shark", "Shark", level.get("sharks", []), -0.25)
    for shark in sharks:
        shark["transform"]["rotation"] = [0, 90, 0]
    objects += sharks
    return {"objects": objects}


def main(names):
    for name in names or LEVELS:
        if name not in LEVELS:
            sys.exit(f"make_levels.py: no level {name}")
        text = json.dumps(scene(name, LEVELS[name]), indent=1) + "\n"
        (SCENES / f"{name}.json").write_text(text)
        print(SCENES / f"{name}.json")


if __name__ == "__main__":
    main(sys.argv[1:])
