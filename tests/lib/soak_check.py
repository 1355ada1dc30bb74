#!/usr/bin/env python3
"""Reads state lines on standard input and checks on each the invariants the
game must keep; the last line must equal the state the played session ended
in (the file given as the argument). Prints what the session went through.
usage: soak_check.py FINAL_STATE_FILE < state lines"""
import json
import sys

# The open area of the shipped stage: its border cells are wall, so a sprite
# that stands on the stage's floor has its top-left corner in here.
LEFT, TOP, RIGHT, BOTTOM = 32, 32, 576, 256
FLAGS = {
    "": ["mapLoaded"],
    "player": ["dead", "invulnerable", "shotActive", "bombActive"],
    "shot": ["launched"],
    "bomb": ["placed", "exploded"],
}
ENEMY_FLAGS = ["chasing", "dead", "counted", "frozen"]


def check(state, line):
    problems = []

    def need(condition, what):
        if not condition:
            problems.append(what)

    player, status = state["player"], state["status"]
    need(0 <= player["hp"] <= 80, f"hp {player['hp']}")
    need(0 <= status["lives"] <= 3, f"lives {status['lives']}")
    counted = sum(1 for e in state["enemies"] if e["counted"] == 1)
    need(status["remaining"] == 20 - counted, f"remaining {status['remaining']} with {counted} counted")
    need(0 <= player["shotStock"] <= 15, f"shotStock {player['shotStock']}")
    need(0 <= player["bombStock"] <= 5, f"bombStock {player['bombStock']}")
    for record, names in FLAGS.items():
        values = state if record == "" else state[record]
        for name in names:
            need(values[name] in (0, 1), f"{record}.{name} {values[name]}")
    if state["scene"] == 1:
        need(LEFT <= player["x"] <= RIGHT and TOP <= player["y"] <= BOTTOM,
             f"hero at {player['x']},{player['y']}")
    for i, e in enumerate(state["enemies"]):
        for name in ENEMY_FLAGS:
            need(e[name] in (0, 1), f"enemies.{i}.{name} {e[name]}")
        if state["scene"] == 1 and e["dead"] == 0:
            need(LEFT <= e["x"] <= RIGHT and TOP <= e["y"] <= BOTTOM, f"enemy {i} at {e['x']},{e['y']}")
    for p in problems:
        print(f"state line {line}: {p}")
    return not problems


def main():
    with open(sys.argv[1]) as f:
        final = json.loads(f.read())
    ok = True
    lines = play = 0
    deaths = 0
    lives = None
    last = None
    for text in sys.stdin:
        lines += 1
        state = json.loads(text)
        ok = check(state, lines) and ok
        if state["scene"] == 1:
            play += 1
        if lives is not None and state["status"]["lives"] < lives:
            deaths += 1
        lives = state["status"]["lives"]
        last = state
    if last != final:
        print("the replay ended in another state than the session")
        ok = False
    print(f"{lines} state lines, {play} in play, {deaths} lives lost, "
          f"ended in scene {last['scene'] if last else '?'} with {lives} spare lives")
    if lines == 0 or play * 10 < lines * 9:
        print("the session was not mostly play")
        ok = False
    sys.exit(0 if ok else 1)


main()
