#!/usr/bin/env bash
# Checks the floors of the source tree (docs/ARCHITECTURE.md draws them):
#   1. no file outside src/app/ includes an SDL, Win32 or X11 header: the
#      core reaches the platform only through the services the shells pass in;
#   2. no folder includes a folder above it (tests may also use src/testing/);
#   3. no files include each other in a loop.
# usage: scripts/check_core_headers.sh [SOURCE_DIR]
set -u
root=${1:-.}
status=0

hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL[^">]*|windows\.h|winuser\.h|wingdi\.h|winbase\.h|X11/[^">]*)[">]' \
  "$root/src" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' -i | grep -v "^$root/src/app/")
if [ -n "$hits" ]; then
  echo "platform headers outside src/app/:"
  echo "$hits"
  status=1
else
  echo "core is free of platform headers"
fi

python3 - "$root" <<'EOF' || status=1
import os, re, sys

root = sys.argv[1]
# From the bottom up; a folder may include its own floor and those below.
FLOORS = ["base", "sheets", "render", "map", "hero", "enemy", "game", "testing", "app"]
# Programs beside the game, with the highest floor each may use.
OUTSIDE = {"tools": "render", "fuzz": "app"}
level = {name: i for i, name in enumerate(FLOORS)}
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

files = []
for top in ["src", "tools", "fuzz"]:
    for folder, _, names in os.walk(os.path.join(root, top)):
        files += [os.path.join(folder, n) for n in names if n.endswith((".h", ".cpp"))]
known = {os.path.relpath(f, root) for f in files}

def resolve(path, written):
    here = os.path.normpath(os.path.join(os.path.dirname(path), written))
    if here in known:
        return here
    below_src = os.path.join("src", written)
    return below_src if below_src in known else None

problems = []
graph = {}
for full in sorted(files):
    path = os.path.relpath(full, root)
    parts = path.split(os.sep)
    is_test = re.search(r"_(test|bench)\.cpp$", path) is not None
    if parts[0] == "src":
        mine = level.get(parts[1])
        if mine is None:
            problems.append(f"{path}: src/{parts[1]}/ is no floor of the tree")
            continue
    else:
        mine = level[OUTSIDE[parts[0]]]
    graph[path] = []
    with open(full, encoding="utf-8", errors="replace") as text:
        for written in include.findall(text.read()):
            target = resolve(path, written)
            if target is None:
                continue
            graph[path].append(target)
            target_parts = target.split(os.sep)
            if target_parts[0] != "src":
                continue
            floor = target_parts[1]
            if is_test and floor == "testing":
                continue
            if level.get(floor, len(FLOORS)) > mine:
                problems.append(f"{path}: includes {written}, a floor above its own")

# Loops: a depth-first walk that meets a file still on its path.
state = {}
def walk(node, trail):
    state[node] = "open"
    for nxt in graph.get(node, []):
        if state.get(nxt) == "open":
            loop = trail[trail.index(nxt):] + [nxt]
            problems.append("include loop: " + " -> ".join(loop))
        elif nxt not in state:
            walk(nxt, trail + [nxt])
    state[node] = "done"
for node in sorted(graph):
    if node not in state:
        walk(node, [node])

if problems:
    print("the floors are broken:")
    print("\n".join(problems))
    sys.exit(1)
print(f"floors hold: {len(graph)} files, {sum(map(len, graph.values()))} includes, no loops")
EOF
exit $status
