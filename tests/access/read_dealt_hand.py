#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's view of the game, from outside the process.

Starts the table (table_demo, which deals the cards it is given) on the
private desktop a11y-start.sh made, and reads it over the accessibility bus
with pyatspi, as a screen reader does: it finds the table window, presses
Deal through its accessible action, reads the names of the five dealt cards,
holds one through its action and reads that it is held, and reads the
credit and bet read-outs.

    read_dealt_hand.py TABLE_DEMO SESSION_DIR

Exits 0 when everything reads as the table shows it, 1 otherwise.
"""

import os
import subprocess
import sys
import tempfile
import time

# Queen of diamonds, ten of spades, ace of hearts, two of clubs, king of
# diamonds (card indexes: suit * 13 + rank - 1).
DEALT = [24, 9, 39, 27, 25]
EXPECTED = ["Queen of diamonds", "Ten of spades", "Ace of hearts", "Two of clubs",
            "King of diamonds"]
FACE_DOWN = "Face down"
# Seconds any step may wait for the table: far longer than it takes on an
# idle machine, so that a busy one only makes the test slower.
DEADLINE = 60


def read_session(folder):
    def line(name):
        with open(os.path.join(folder, name)) as f:
            return f.read().strip()
    return {
        "DISPLAY": line("display"),
        "DBUS_SESSION_BUS_ADDRESS": line("bus"),
        "XDG_RUNTIME_DIR": os.path.join(folder, "runtime"),
    }


def wait_for(what, probe, timeout):
    """Calls probe until it returns something true; that value."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # an object that went away while read: read again
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.1)


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise AssertionError(f"{accessible.name!r} offers no Press action: {names}")
    action.doAction(names.index("Press"))


def find_table(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            if window is not None and window.name == "Brindle":
                return window
    return None


def card_places(table):
    """The five card places, by the place their description names."""
    places = {}
    for acc in descendants(table):
        description = acc.description
        for slot in range(1, 6):
            if description.startswith(f"Card {slot}, key {slot}"):
                places[slot] = acc
    return [places[slot] for slot in range(1, 6)] if len(places) == 5 else None


def named(table, name):
    for acc in descendants(table):
        if acc.name == name:
            return acc
    return None


def main():
    demo, session_dir = sys.argv[1], sys.argv[2]
    # The accessibility library finds the bus from the environment when it
    # starts: the session goes into it first.
    os.environ.update(read_session(session_dir))
    global pyatspi
    import pyatspi
    env = dict(os.environ)
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "client.conf"), "w") as f:
            f.write("autospawn = no\n")
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # No sound server: the table plays nothing and starts none.
            "PULSE_SERVER": "unix:" + os.path.join(scratch, "no-sound"),
            "PULSE_CLIENTCONFIG": os.path.join(scratch, "client.conf"),
        })
        cards = ",".join(str(c) for c in DEALT)
        game = subprocess.Popen(
            [demo, "--cards", cards, "--settings", os.path.join(scratch, "Kestrel.ini")],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        try:
            return read_game(game)
        finally:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()


def read_game(game):
    table = wait_for("the table window on the accessibility bus",
                     lambda: find_table(game.pid), DEADLINE)
    places = wait_for("five card places", lambda: card_places(table), DEADLINE)
    before = [p.name for p in places]
    check(before == [FACE_DOWN] * 5, f"before the deal the cards read {before}")
    check(named(table, "Credits: 0") is not None, "no read-out says 'Credits: 0'")
    check(named(table, "Bet: 1 coin") is not None, "no read-out says 'Bet: 1 coin'")

    press(wait_for("the Deal button", lambda: named(table, "Deal"), DEADLINE))
    dealt = wait_for("the five cards face up",
                     lambda: [p.name for p in places] if all(
                         p.name not in ("", FACE_DOWN) for p in places) else None, DEADLINE)
    print("dealt:", dealt)
    check(dealt == EXPECTED, f"the dealt cards read {dealt}, not {EXPECTED}")

    # Hold the ace through the card's own action: it reads held.
    ace = places[2]
    wait_for("the hand waiting for holds", lambda: named(table, "Draw") and
             "showing" in states(named(table, "Draw")), DEADLINE)
    press(ace)
    wait_for("the ace held", lambda: "checked" in states(ace), DEADLINE)
    check(ace.description == "Card 3, key 3, held",
          f"the held ace is described {ace.description!r}")
    check(all("checked" not in states(p) for i, p in enumerate(places) if i != 2),
          "a card not held reads held")
    return 0


def check(condition, message):
    if not condition:
        raise AssertionError(message)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)
