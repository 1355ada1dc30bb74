#!/usr/bin/env bash
# Checks the floors of the source tree (docs/ARCHITECTURE.md draws them):
#   1. no file outside the platform folders (src/app/sdl, win32, web) includes
#      an SDL, Win32 or X11 header: the core and the shared shell reach the
#      platform only through the services the platform folders pass in;
#      where the systems differ, a file per system (x_posix.cpp beside
#      x_win32.cpp) may use its system's headers;
#   2. no folder includes a folder above it (tests may also use src/testing/),
#      and no platform folder includes another;
#   3. no files include each other in a loop;
#   4. no file outside the platform folders and the per-system files asks
#      which system it is built for (#if _WIN32, __EMSCRIPTEN__, __linux__,
#      ...): where the systems differ, the build picks one file of a pair;
#   5. only a main.cpp ends the process (exit, _Exit, abort, ExitProcess,
#      ...): everywhere else a failure goes back up as a value. A call that
#      truly cannot return one (a handler that may not return) says why on
#      its own line, in a comment that begins "ends the process". The tests
#      and src/testing/ are not the program and may end as they like.
# usage: scripts/check_core_headers.sh [SOURCE_DIR]
set -u
root=${1:-.}
status=0

hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL[^">]*|windows\.h|winuser\.h|wingdi\.h|winbase\.h|X11/[^">]*)[">]' \
  "$root/src" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' -i |
  grep -vE "^$root/src/app/(sdl|win32|web)/|_(posix|win32)\.cpp:")
if [ -n "$hits" ]; then
  echo "platform headers outside the platform folders:"
  echo "$hits"
  status=1
else
  echo "core is free of platform headers"
fi

# Questions about the system being built for, in the preprocessor.
system_macros='_WIN32|_WIN64|__EMSCRIPTEN__|__MINGW32__|__MINGW64__|_MSC_VER|__CYGWIN__|__linux__|__unix__|__APPLE__'
hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*\b($system_macros)\b" \
  "$root/src" "$root/tools" "$root/fuzz" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' 2>/dev/null |
  grep -vE "^$root/src/app/(sdl|win32|web)/|_(posix|win32)\.cpp:")
if [ -n "$hits" ]; then
  echo "system conditionals outside the platform folders and the per-system files (x_posix.cpp beside x_win32.cpp):"
  echo "$hits"
  status=1
else
  echo "no system conditionals outside the platform folders"
fi

python3 - "$root" <<'EOF' || status=1
import os, re, sys

root = sys.argv[1]
# From the bottom up; a folder may include its own floor and those below.
FLOORS = ["base", "sheets", "render", "map", "hero", "enemy", "game", "testing", "app/shell", "app/platform"]
# One folder per platform, side by side on the top floor: none includes another.
PLATFORMS = {"sdl", "win32", "web"}
# Programs beside the game, with the highest floor each may use; the test
# tools (benchmarks, the soak player) stand with the tests.
OUTSIDE = {"tools": "render", "fuzz": "app/shell", "tests": "app/platform"}
level = {name: i for i, name in enumerate(FLOORS)}
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

files = []
for top in ["src", "tools", "fuzz", "tests"]:
    for folder, _, names in os.walk(os.path.join(root, top)):
        files += [os.path.join(folder, n) for n in names if n.endswith((".h", ".cpp"))]
known = {os.path.relpath(f, root) for f in files}

def resolve(path, written):
    here = os.path.normpath(os.path.join(os.path.dirname(path), written))
    if here in known:
        return here
    below_src = os.path.join("src", written)
    return below_src if below_src in known else None

def floor_of(parts):
    """The floor of a path below src/, and its platform folder if it has one."""
    if parts[1] != "app" or len(parts) <= 3:
        return parts[1], None
    if len(parts) > 3 and parts[2] == "shell":
        return "app/shell", None
    if len(parts) > 3 and parts[2] in PLATFORMS:
        return "app/platform", parts[2]
    return "app/" + parts[2], None

problems = []
graph = {}
for full in sorted(files):
    path = os.path.relpath(full, root)
    parts = path.split(os.sep)
    is_test = re.search(r"_(test|bench)\.cpp$", path) is not None
    platform = None
    if parts[0] == "src":
        name, platform = floor_of(parts)
        mine = level.get(name)
        if mine is None:
            problems.append(f"{path}: src/{name}/ is no floor of the tree")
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
            floor, target_platform = floor_of(target_parts)
            if (is_test or parts[0] == "tests") and floor == "testing":
                continue
            if level.get(floor, len(FLOORS)) > mine:
                problems.append(f"{path}: includes {written}, a floor above its own")
            elif platform and target_platform and target_platform != platform:
                problems.append(f"{path}: includes {written}, another platform's folder")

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

# The process ends in main alone; code in comments is no call.
ending = re.compile(r"(?<![\w.>:])(?:std::|::)?(?:exit|_exit|_Exit|quick_exit|abort|ExitProcess|"
                    r"TerminateProcess|emscripten_force_exit)\s*\(")
for full in sorted(files):
    path = os.path.relpath(full, root)
    # The tests and their support are not the program.
    if not path.startswith("src" + os.sep) or path.startswith(os.path.join("src", "testing", "")):
        continue
    if os.path.basename(path) == "main.cpp" or re.search(r"_(test|bench)\.cpp$", path):
        continue
    with open(full, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            code, _, comment = line.partition("//")
            if ending.search(code) and not comment.strip().startswith("ends the process"):
                problems.append(f"{path}:{number}: ends the process outside main: {line.strip()}")

if problems:
    print("the floors are broken:")
    print("\n".join(problems))
    sys.exit(1)
print(f"floors hold: {len(graph)} files, {sum(map(len, graph.values()))} includes, no loops")
EOF
exit $status
