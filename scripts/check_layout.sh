#!/usr/bin/env bash
# Checks what the source layout promises, before anything is built, over every C++
# source (the programs, tests/, tools/, bench/ and assets/gen alike):
#  - the layer table below: a library includes only its own root and the roots of the
#    libraries it may use; a test or benchmark of a library (tests/<library>/,
#    bench/<library>/) is held to its library's row, plus the test stand-ins (support/) and
#    the real folder (disk/) that holds its scratch files;
#  - an include names another folder only through that library's root: no "../", no
#    folder that is not a root; a test folder's include directories (its CMake file) name
#    only the test folders of the libraries in its library's row, and support/;
#  - game/play (the rules), format/ and lang/ include only the standard library besides;
#  - the display and audio systems (SDL, X11, Wayland headers) only in game/platform and
#    game/audio, the backend (and the tests of libraries above the platform layer, the tools
#    and the art generator); emscripten's headers only in the browser backend
#    (game/platform/web, the layer "web"); Qt only in the editor and its tests;
#  - every folder under game/, editor/, lang/, posix/, startup/ and tools/ has a README.md whose file
#    table lists the folder's files as they are;
#  - every C++ source is formatted as .clang-format says.
# Prints every offence and exits 1 when there is one.
#
# --self-test plants offences (an SDL, X11 and Wayland include in game/view and elsewhere, a
# README that misses a file) and checks that each is refused and nothing lawful is.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layer table: each library and the libraries it may include directly. It may also
# include what those may include, and so on down.
declare -A uses=(
  [web]="shell audio platform disk play startup lang"
  [shell]="view audio report platform disk play"
  [view]="report platform play"
  [report]="platform play"
  [audio]="platform play"
  [platform]="play startup"
  [disk]="play posix"
  [play]="format lang"
  [editor]="format startup lang"
  [format]=""
  [startup]="lang posix"
  [posix]=""
  [lang]=""
)
# Include roots that are not a library of the table: the test stand-ins.
test_roots="support"
# The libraries that may name the display and audio systems: the backend. Nothing above them
# in the table does (the rules, the view, the error path, the shell, the editor).
backend="platform audio"
# Their headers: SDL's, X11's (Xlib, XCB) and Wayland's.
system_header='^[<"](SDL|X11/|xcb/|wayland-)'
# The browser's (emscripten's), only in the browser backend.
browser_header='^[<"]emscripten[./]'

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
    game/platform/web/*) name=web ;;
    game/*/*) name=${f#game/} ;;
    format/* | posix/* | startup/* | editor/* | lang/*) name=$f ;;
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

# The C++ sources as they are: tracked, or new and not ignored (a file not yet added counts).
sources() {
  git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' | while read -r f; do
    [[ -e $f ]] && echo "$f"
  done
}

# Every include line of the C++ sources, as "file:line:#include ...".
includes() {
  sources | while read -r f; do
    grep -HnE '^[[:space:]]*#[[:space:]]*include' "$f" || true
  done
}

# A standard header: <name> with no dot and no slash (C++ and <cxxx> headers).
standard_header='^<[a-z_0-9]+>$'

# Checks include lines "file:line:#include ..." from stdin.
check_includes() {
  local hit file what layer library path root last_file=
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
        # A header of the file's own folder (or its target's), unless a system's.
        [[ $path == */* || $what =~ $system_header ]] || continue
        root=${path%%/*}
        if [[ $what =~ $system_header ]]; then
          : # checked with the system headers below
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
    if [[ $what =~ $browser_header ]]; then
      [[ $layer == web ]] || offence "$hit: emscripten belongs in game/platform/web, not in $layer"
      continue
    fi
    # System headers.
    if [[ $what =~ $system_header ]]; then
      case $layer in
        free) ;;
        test:*) [[ ${below[$library]} == *" platform "* ]] ||
          offence "$hit: SDL, X11 and Wayland belong in game/platform and game/audio, not in a test of $library" ;;
        *) [[ " $backend " == *" $layer "* ]] ||
          offence "$hit: SDL, X11 and Wayland belong in game/platform and game/audio, not in $layer" ;;
      esac
      continue
    fi
    case $what in
      \<Q*)
        [[ $library == editor ]] || offence "$hit: Qt belongs in the editor"
        ;;
      *)
        if [[ $layer == play || $layer == format || $layer == lang ]] && ! [[ $what =~ $standard_header ]]; then
          offence "$hit: $layer may include only the standard library"
        fi
        ;;
    esac
  done
}

# The folders that keep a map of their files, and the files a map does not list.
readme_roots=(game editor lang posix startup tools)
readme_exempt="README.md CMakeLists.txt"

# The names a README's file table lists: in each table row's first cell, the names in
# backticks that are a file's ("name.ext"; "name.*" for every file of that stem) or a
# subfolder's ("name/").
listed_names() {
  # shellcheck disable=SC2016 # the backticks are Markdown's
  awk -F'|' '/^[[:space:]]*\|/ { print $2 }' "$1" | grep -oE '`[^`[:space:]]+`' | tr -d '`' |
    grep -E '^[A-Za-z0-9_+-]+(\.[A-Za-z0-9_.*+-]+|/)$' || true
}

# check_readme FOLDER, the folder's files (names, one a line) on stdin: FOLDER/README.md
# lists every file but the exempt ones, and every file or folder it lists is there.
check_readme() {
  local dir=$1 readme=$1/README.md f name covered found
  local -a files=() names=()
  while IFS= read -r f; do [[ -n $f ]] && files+=("$f"); done
  if [[ ! -f $readme ]]; then
    offence "$dir/ has no README.md: add one with a table of its files"
    return
  fi
  while IFS= read -r name; do names+=("$name"); done < <(listed_names "$readme")
  for f in "${files[@]}"; do
    [[ " $readme_exempt " == *" $f "* ]] && continue
    covered=0
    for name in "${names[@]}"; do
      # shellcheck disable=SC2053 # the name is a pattern: "stem.*" covers every file of the stem
      [[ $name != */ && $f == $name ]] && covered=1 && break
    done
    ((covered)) || offence "$readme: $f is missing from its file table (a file of $dir/)"
  done
  for name in "${names[@]}"; do
    if [[ $name == */ ]]; then
      [[ -d $dir/${name%/} ]] || offence "$readme: lists the folder $name, which $dir/ does not have"
      continue
    fi
    found=0
    for f in "${files[@]}"; do
      # shellcheck disable=SC2053
      [[ $f == $name ]] && found=1 && break
    done
    ((found)) || offence "$readme: lists $name, which is not a file of $dir/"
  done
}

# Every folder under the roots that holds a file, with its files as they are on disk (tracked
# or new, not ignored).
check_readmes() {
  local dir
  while IFS= read -r dir; do
    git ls-files --cached --others --exclude-standard -- "$dir/" | sed "s|^$dir/||" | grep -v / |
      while IFS= read -r f; do [[ -e $dir/$f ]] && echo "$f"; done | check_readme "$dir"
  done < <(git ls-files --cached --others --exclude-standard -- "${readme_roots[@]}" | xargs -n1 dirname |
    sort -u)
}

# Plants offences where the check must find them, and lawful lines where it must not.
self_test() {
  local failed=0 out scratch
  expect() { # expect WHAT PATTERN OUTPUT: OUTPUT matches PATTERN (empty: is empty)
    if [[ -z $2 && -n $3 ]] || [[ -n $2 && ! $3 =~ $2 ]]; then
      echo "self-test: $1: wanted ${2:-nothing}, got: ${3:-nothing}" >&2
      failed=1
    fi
  }
  local refused='SDL, X11 and Wayland belong in game/platform and game/audio'
  for line in 'game/view/planted.cpp:1:#include <SDL.h>' 'game/view/planted.hpp:3:#include <SDL_mixer.h>' \
    'game/view/planted.cpp:2:#include "SDL2/SDL.h"' 'game/view/planted.cpp:2:#include "SDL.h"' \
    'game/view/planted.cpp:2:#include <X11/Xlib.h>' \
    'game/view/planted.cpp:2:#include <wayland-client.h>' 'game/shell/planted.cpp:1:#include <SDL.h>' \
    'game/play/planted.cpp:1:#include <SDL.h>' 'game/report/planted.cpp:1:#include <xcb/xcb.h>' \
    'editor/planted.cpp:1:#include <SDL.h>' \
    'tests/play/planted_test.cpp:1:#include <SDL.h>' 'game/platform/web/planted.cpp:1:#include <SDL.h>'; do
    out=$(check_includes <<<"$line" 2>&1)
    expect "${line%%:*} ${line#*#}" "$refused" "$out"
  done
  for line in 'game/platform/planted.cpp:1:#include <emscripten.h>' \
    'game/shell/planted.cpp:1:#include <emscripten/html5.h>' 'game/view/planted.hpp:1:#include <emscripten/emscripten.h>'; do
    out=$(check_includes <<<"$line" 2>&1)
    expect "${line%%:*} ${line#*#}" "emscripten belongs in game/platform/web" "$out"
  done
  out=$(check_includes <<<'game/platform/planted.cpp:1:#include "web/web_clock.hpp"' 2>&1)
  expect "the platform layer naming the browser backend" "platform may include only" "$out"
  for line in 'game/platform/planted.cpp:1:#include <SDL.h>' 'game/platform/planted.cpp:1:#include <X11/Xlib.h>' \
    'game/audio/planted.cpp:1:#include <SDL_mixer.h>' 'tests/view/planted_test.cpp:1:#include <SDL.h>' \
    'tools/planted/main.cpp:1:#include <SDL.h>' 'game/view/planted.cpp:1:#include "platform/screen.hpp"' \
    'game/platform/web/planted.cpp:1:#include <emscripten/html5.h>' \
    'game/platform/web/planted.cpp:1:#include "shell/program.hpp"'; do
    out=$(check_includes <<<"$line" 2>&1)
    expect "${line%%:*} ${line#*#}" "" "$out"
  done

  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  mkdir -p "$scratch/part/sub"
  # shellcheck disable=SC2016 # the backticks are Markdown's
  printf '# part\n\n| file | job |\n|---|---|\n| `a.*` | a |\n| `b.hpp`, `c.hpp` | b and c |\n| `sub/` | below |\n' \
    >"$scratch/part/README.md"
  out=$(printf '%s\n' README.md CMakeLists.txt a.cpp a.hpp b.hpp c.hpp | check_readme "$scratch/part" 2>&1)
  expect "a README that lists every file" "" "$out"
  out=$(printf '%s\n' a.cpp a.hpp b.hpp c.hpp d.cpp | check_readme "$scratch/part" 2>&1)
  expect "a file the README misses" "part/README.md: d.cpp is missing from its file table \(a file of .*part/\)" "$out"
  out=$(printf '%s\n' a.cpp b.hpp | check_readme "$scratch/part" 2>&1)
  expect "a file the README lists that is gone" "part/README.md: lists c.hpp, which is not a file of" "$out"
  rmdir "$scratch/part/sub"
  out=$(printf '%s\n' a.cpp b.hpp c.hpp | check_readme "$scratch/part" 2>&1)
  expect "a subfolder that is gone" "lists the folder sub/" "$out"
  out=$(printf '%s\n' a.cpp | check_readme "$scratch/none" 2>&1)
  expect "a folder without a README" "none/ has no README.md" "$out"

  if ((failed)); then
    echo "layout self-test: FAILED" >&2
    return 1
  fi
  echo "layout self-test: every planted offence refused, every lawful line passed"
}

if [[ ${1:-} == --self-test ]]; then
  self_test
  exit
fi

check_includes < <(includes)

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

check_readmes

# Formatting: every tracked C++ source, as clang-format would write it.
if ! sources | xargs clang-format --dry-run -Werror; then
  offence "run clang-format -i on the files above"
fi

exit $status
