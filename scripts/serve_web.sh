#!/usr/bin/env bash
# Serves the browser build on this machine for a quick try:
#   scripts/serve_web.sh [PORT] [WEB_DIR]     (default 8000, build-web/)
# then open http://localhost:PORT/ . Builds the folder first when it is
# missing. Any static web server serves the folder as well.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8000}
dir=${2:-$repo/build-web}
[[ -f $dir/index.html ]] || "$repo/scripts/build_web.sh" "$repo/build" "$dir"
echo "serve_web: http://localhost:$port/ (Ctrl+C ends it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
