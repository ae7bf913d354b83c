#!/usr/bin/env bash
# Checks what the source layout promises, before anything is built, over every tracked C++
# source (the programs, tests/, tools/, bench/ and assets/gen alike):
#  - the layer table below: a library includes only its own root and the roots of the
#    libraries it may use; a test or benchmark of a library (tests/<library>/,
#    bench/<library>/) is held to its library's row, plus the test stand-ins (support/) and
#    the real folder (disk/) that holds its scratch files;
#  - an include names another folder only through that library's root: no "../", no
#    folder that is not a root; a test folder's include directories (its CMake file) name
#    only the test folders of the libraries in its library's row, and support/;
#  - game/play (the rules), format/ and lang/ include only the standard library besides;
#  - SDL only in game/platform and game/audio (and the tests of libraries above the
#    platform layer, the tools and the art generator); Qt only in the editor and its tests;
#  - every C++ source is formatted as .clang-format says.
# Prints every offence and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layer table: each library and the libraries it may include directly. It may also
# include what those may include, and so on down.
declare -A uses=(
  [shell]="view audio report platform disk play"
  [view]="report platform play"
  [report]="platform play"
  [audio]="platform play"
  [platform]="play startup"
  [disk]="play"
  [play]="format lang"
  [editor]="format startup lang"
  [format]=""
  [startup]="lang"
  [lang]=""
)
# Include roots that are not a library of the table: the test stand-ins.
test_roots="support"

# below[x]: every library x may include, its own root among them.
declare -A below=()
reach() {
  local name=$1 out=" $1 " next
  local -a todo=(${uses[$1]})
  while ((${#todo[@]})); do
    next=${todo[0]}
    todo=("${todo[@]:1}")
    [[ $out == *" $next "* ]] && continue
    out+="$next "
    todo+=(${uses[$next]})
  done
  below[$name]=$out
}
for name in "${!uses[@]}"; do reach "$name"; done
# The same as a list for the messages: "play, format".
declare -A listed=()
for name in "${!below[@]}"; do
  read -ra roots <<<"${below[$name]}"
  listed[$name]=$(IFS=,; echo "${roots[*]}" | sed 's/,/, /g')
done

status=0
offence() {
  echo "layout: $*" >&2
  status=1
}

# The layer a file is held to: a library's name, "test:<library>" for its tests and
# benchmarks, or "free" (tools, other tests, the art generator: any root).
layer_of() {
  local f=$1 name=
  case $f in
    game/*/*) name=${f#game/} ;;
    format/* | startup/* | editor/* | lang/*) name=$f ;;
    tests/*/* | bench/*/*) name=${f#*/} ;;
  esac
  name=${name%%/*}
  if [[ -n $name && -v uses[$name] ]]; then
    case $f in
      tests/* | bench/*) echo "test:$name" ;;
      *) echo "$name" ;;
    esac
  else
    echo free
  fi
}

# Every include line of the tracked C++ sources, as "file:line:#include ...".
includes() {
  git ls-files -- '*.cpp' '*.hpp' '*.h' | while read -r f; do
    grep -HnE '^[[:space:]]*#[[:space:]]*include' "$f" || true
  done
}

# A standard header: <name> with no dot and no slash (C++ and <cxxx> headers).
standard_header='^<[a-z_0-9]+>$'

while IFS= read -r hit; do
  file=${hit%%:*}
  what=${hit#*#}
  what=${what#*include}
  what=${what//[[:space:]]/}
  if [[ $file != "${last_file:-}" ]]; then
    layer=$(layer_of "$file")
    last_file=$file
  fi
  library=${layer#test:}
  case $what in
    \"*\")
      path=${what:1:-1}
      if [[ $path == /* || $path == ../* || $path == */../* || $path == ./* ]]; then
        offence "$hit: reaches into another folder by its path; include it through its library's root"
        continue
      fi
      [[ $path == */* ]] || continue # a header of the file's own folder (or its target's)
      root=${path%%/*}
      if [[ $root == SDL* ]]; then
        : # checked with <SDL...> below
      elif [[ ! -v uses[$root] && " $test_roots " != *" $root "* ]]; then
        offence "$hit: \"$root/\" is not an include root"
        continue
      elif [[ $layer == free ]]; then
        continue
      elif [[ $layer == test:* ]]; then
        [[ ${below[$library]} == *" $root "* || $root == support || $root == disk ]] ||
          offence "$hit: a test of $library may include only ${listed[$library]}, support, disk"
        continue
      else
        [[ ${below[$library]} == *" $root "* ]] ||
          offence "$hit: $library may include only ${listed[$library]}"
        continue
      fi
      ;;
    \<*\>) ;;
    *)
      offence "$hit: an include the check cannot read"
      continue
      ;;
  esac
  # System headers.
  case $what in
    \<SDL* | \"SDL*)
      case $layer in
        platform | audio | free) ;;
        test:*) [[ ${below[$library]} == *" platform "* ]] ||
          offence "$hit: SDL belongs in game/platform and game/audio, not in a test of $library" ;;
        *) offence "$hit: SDL belongs in game/platform and game/audio" ;;
      esac
      ;;
    \<Q*)
      [[ $library == editor ]] || offence "$hit: Qt belongs in the editor"
      ;;
    *)
      if [[ $layer == play || $layer == format || $layer == lang ]] && ! [[ $what =~ $standard_header ]]; then
        offence "$hit: $layer may include only the standard library"
      fi
      ;;
  esac
done < <(includes)

# Headers shared between test folders reach a test through an include directory of its CMake
# file (a test folder named whole; a path inside one is a fixture, which is data): the tests
# of a library may use the test folders of the libraries in its row and support/ only.
while IFS= read -r hit; do
  file=${hit%%:*}
  folder=${file#*/}
  folder=${folder%%/*}
  [[ -v uses[$folder] ]] || continue
  while read -r other; do
    [[ -z $other || ${below[$folder]} == *" $other "* || " $test_roots " == *" $other "* ]] ||
      offence "$hit: a test of $folder may use the test folders of only ${listed[$folder]}, support"
  done < <(grep -oE '\$\{CMAKE_SOURCE_DIR\}/(tests|bench)/[a-z_]+([[:space:])]|$)' <<<"${hit#*:*:}" |
    sed -E 's|.*/([a-z_]+).*|\1|')
done < <(git ls-files -- 'tests/*/CMakeLists.txt' 'bench/*/CMakeLists.txt' | xargs grep -Hn 'CMAKE_SOURCE_DIR}/' || true)

# Formatting: every tracked C++ source, as clang-format would write it.
if ! git ls-files -- '*.cpp' '*.hpp' '*.h' | xargs clang-format --dry-run -Werror; then
  offence "run clang-format -i on the files above"
fi

exit $status
