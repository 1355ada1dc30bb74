# shellcheck shell=bash
# The DLLs velmora.exe may import: Windows' own, so the program runs on a
# bare Windows with nothing beside it. Sourced by scripts/build_win32.sh and
# the Win32 tests.

# win32_imports EXE: the DLLs that EXE imports, one a line; exit code 2 when
# MinGW's objdump is missing.
win32_imports() {
  local objdump
  objdump=$(command -v x86_64-w64-mingw32-objdump || true)
  [[ -n $objdump ]] || return 2
  "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# win32_foreign_imports EXE: the imports of EXE that Windows does not ship,
# one a line (none: all is well); exit code 2 when objdump is missing.
win32_foreign_imports() {
  local imports dll
  imports=$(win32_imports "$1") || return 2
  while read -r dll; do
    [[ -z $dll ]] && continue
    case ${dll,,} in
      kernel32.dll | user32.dll | gdi32.dll | shell32.dll | winmm.dll | msvcrt.dll | advapi32.dll | api-ms-win-*) ;;
      *) echo "$dll" ;;
    esac
  done <<<"$imports"
}
