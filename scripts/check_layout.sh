#!/usr/bin/env bash
# Checks what the source layout promises, before anything is built:
#  - game/play (the rules) and format/ include only themselves and the standard library
#    (the rules may also include format/);
#  - SDL is included only by game/platform and game/audio among the programs' sources;
#  - the editor includes nothing of the game;
#  - every C++ source is formatted as .clang-format says.
# Prints every offence and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
offence() {
  echo "layout: $*" >&2
  status=1
}

# Every include line of the tracked C++ sources under the given folders, as
# "file:line:#include ...".
includes() {
  git ls-files -- "$@" | grep -E '\.(cpp|hpp|h)$' | while read -r f; do
    grep -HnE '^[[:space:]]*#[[:space:]]*include' "$f" || true
  done
}

# A standard header: <name> with no dot and no slash (C++ and <cxxx> headers).
standard_only() {
  local folder=$1 allowed=$2
  while IFS= read -r hit; do
    local what=${hit#*#include}
    what=${what//[[:space:]]/}
    case $what in
      \<*\>) [[ $what =~ ^\<[a-z_0-9]+\>$ ]] || offence "$hit: $folder may include only the standard library" ;;
      \"*\") [[ $what =~ ^\"($allowed)/ ]] || offence "$hit: $folder may include only ${allowed//|/, }" ;;
      *) offence "$hit: an include the check cannot read" ;;
    esac
  done < <(includes "$folder")
}
standard_only game/play 'play|format'
standard_only format 'format'

while IFS= read -r hit; do
  case ${hit%%:*} in
    game/platform/* | game/audio/*) ;;
    *) offence "$hit: SDL belongs in game/platform and game/audio" ;;
  esac
done < <(includes game editor startup format | grep -E '#[[:space:]]*include[[:space:]]*[<"]SDL' || true)

while IFS= read -r hit; do
  offence "$hit: the editor includes nothing of the game"
done < <(includes editor | grep -E '#[[:space:]]*include[[:space:]]*"(\.\./|game/|play/|disk/|platform/|report/|view/|shell/|audio/)' || true)

# Formatting: every tracked C++ source, as clang-format would write it.
if ! git ls-files -- '*.cpp' '*.hpp' '*.h' | xargs clang-format --dry-run -Werror; then
  offence "run clang-format -i on the files above"
fi

exit $status
