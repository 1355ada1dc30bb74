#!/usr/bin/env bash
# Fails when a file outside src/app/ includes an SDL, Win32 or X11 header:
# the core reaches the platform only through the services the shells pass in.
set -u
root=${1:-.}
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL[^">]*|windows\.h|winuser\.h|wingdi\.h|winbase\.h|X11/[^">]*)[">]' \
  "$root/src" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' -i | grep -v "^$root/src/app/")
if [ -n "$hits" ]; then
  echo "platform headers outside src/app/:"
  echo "$hits"
  exit 1
fi
echo "core is free of platform headers"
