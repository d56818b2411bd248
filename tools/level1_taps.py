#!/usr/bin/env python3
"""Writes the tap script that plays level 1 to a win (tests/humans/Level1Win.taps).

Everything is reached by aimed taps ("frame at Class dx dy"), resolved when their frame comes: the
buildings a little above their base, what walks, flies or falls where it is then. Taps that arrive while
the Titan is busy are ignored by the game, so each step lists its fallbacks on the frames that follow:
the first one that the Titan can act on wins and the rest fall on a busy Titan.

    tools/level1_taps.py > tests/humans/Level1Win.taps
"""

import sys

MAIN_SCREEN = 4       # the main screen shows over the loaded level at frame 3 or 4 of the game scene
LEVEL_UP = 24         # the level is up at frame 3 of the game scene; strike once it has settled
TOWER = "TowerBuilding 0 120"    # its face, above the base
ARMORY = "ArmoryBuilding 0 60"
STRIKE_EVERY = 80     # a hand strike and its cooldown take about 70 frames
# A take (about 60 frames), a throw and its cooldown (about 90).
THROW_AFTER = 75
NEXT_TAKE_AFTER_THROW = 120
CYCLE = THROW_AFTER + 3 + NEXT_TAKE_AFTER_THROW
LAST_FRAME = 8820
TORSO = "0 30"
# The throw leaves the hand half a second after the tap: aim where a walking target will be by then.
LEAD = "lead 0.5"        # a human's object sits at its feet; aim a little higher, at the body


def main(out):
    out.write("# Level 1 won by taps; written by tools/level1_taps.py (edit that, not this).\n")
    out.write("# \"frame at Class[+Class] dx dy\" aims at the live object of that class nearest the centre.\n")
    out.write("# Start the level from the main screen (a press that finds no start button shown is skipped).\n")
    for frame in range(MAIN_SCREEN, MAIN_SCREEN + 15, 5):
        out.write(f"{frame} press StartButton\n")
    frame = LEVEL_UP
    out.write("# Knock the armory down before it arms anyone (plain humans never attack and are easy to\n")
    out.write("# take), then the tower before the archers climb it.\n")
    for target, strikes in ((ARMORY, 5), (TOWER, 6)):
        for _ in range(strikes):
            out.write(f"{frame} at {target}\n")
            frame += STRIKE_EVERY
    out.write("# Then, over and over: take a standing human (shield bearers cannot be taken), else a stone,\n")
    out.write("# and throw it at a standing shield bearer (only area hits hurt them), else at an archer,\n")
    out.write("# else at any armed human, else at any standing human. With none of them in view it keeps\n")
    out.write("# what it holds: a stone is kept for a shield bearer (the next take tap throws a human at\n")
    out.write("# whoever it picks, and a thrown human dies on landing anyway).\n")
    while frame < LAST_FRAME:
        out.write(f"{frame} at Human+Animator-HumanShield {TORSO}\n")
        out.write(f"{frame + 1} at BaseStone\n")
        throw = frame + THROW_AFTER
        for i, target in enumerate((f"HumanShield+Animator {LEAD}", f"HumanBow+Animator {LEAD}",
                                    f"HumanAttacking+Animator {LEAD}", "Human+Animator")):
            out.write(f"{throw + i} at {target}\n")
        frame += CYCLE


if __name__ == "__main__":
    main(sys.stdout)
