#!/usr/bin/env python3
"""Writes the tap script of a whole session (tests/screens/Session.taps): the main screen's start button,
level 1 won by the level-1 script's taps, the win screen's rewarded video (twice the coins), the next
level's main screen with a health upgrade bought with those coins, the settings screen (sound off and
back), and level 2 started.

Presses are by element name and skipped while that element is not shown, so the win screen's button is
pressed again and again until the level is won (between about 2300 and 4300 frames, whatever the seed).

    tools/session_taps.py > tests/screens/Session.taps
"""

import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level1_taps  # noqa: E402

WIN_BY = 5000         # the level-1 script's taps up to here
NEXT_LEVEL = 6000     # the win screen's button is pressed until here; the next level is up well before
PRESS_EVERY = 40


def main(out):
    out.write("# A whole session; written by tools/session_taps.py (edit that, not this).\n")
    win = io.StringIO()
    level1_taps.main(win)
    out.write("# Start level 1 and win it.\n")
    for line in win.getvalue().splitlines():
        fields = line.split()
        if fields and not line.startswith("#") and int(fields[0]) < WIN_BY:
            out.write(line + "\n")
    out.write("# Take the win screen's rewarded video: it pays twice the level's coins and loads level 2.\n")
    for frame in range(2200, NEXT_LEVEL, PRESS_EVERY):
        out.write(f"{frame} press RewardButton\n")
    frame = NEXT_LEVEL + 100
    out.write("# On level 2's main screen: buy a health upgrade with the coins, switch the sound off in the\n")
    out.write("# settings and come back, then start the level.\n")
    for name in ("IncreaseHealthButton", "SettingsButton", "Switch", "CloseButton", "StartButton"):
        out.write(f"{frame} press {name}\n")
        frame += 60


if __name__ == "__main__":
    main(sys.stdout)
