#!/usr/bin/env bash
# The Debian package as a user gets it: built by scripts/package.sh, unpacked with dpkg -x into
# a scratch root, run from there under a private Xvfb with a scratch HOME.
#  1. The game creates the per-user folder ~/.local/share/deep-vein, seeded with exactly the
#     shipped files; level 1 starts from the menu and packverify is written there (the step
#     on to level 2 shows that level 1 was in play).
#  2. The editor saves a new track level19 into the player's own levels folder,
#     ~/.local/share/deep-vein/levels.
#  3. The game lists it on the level screen's third page and plays it from there; Esc comes
#     back to that page, and no progress is recorded for it.
#  4. The package as Debian wants it: every shared object the three programs need, and every
#     one the running game and editor had mapped (Qt's platform plugin among them), belongs to
#     a package that the Depends line alone pulls in; the programs are built with the
#     hardening flags; Installed-Size is the size of the unpacked tree; the licence, the
#     copyright file and the AppStream data name the GPL, version 3 or later, and no made-up
#     address; each manual page names every option its program's --help lists; the English
#     catalogue is installed and the programs speak English in an English locale.
#  Nothing is written under the scratch root.
# Usage: tests/install/installed_package_test.sh [build-dir]   Screenshots go to
# <build-dir>/install-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}

fail() { echo "FAIL: $*" >&2; exit 1; }

# The package log goes to stderr too; -a so that a stderr that is a file is not truncated.
deb=$(bash scripts/package.sh "$build" | tee -a /dev/stderr | tail -n 1)
[ -f "$deb" ] || fail "no package built"

scratch=$(mktemp -d /tmp/dv_install_XXXXXX)
shots=$(realpath "$build")/install-test
rm -rf "$shots" && mkdir -p "$shots"
root=$scratch/root
home=$scratch/home
user=$home/.local/share/deep-vein
mkdir -p "$root" "$home" "$scratch/cwd"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

dpkg -x "$deb" "$root"
programs=(usr/games/deep-vein usr/games/deep-vein-editor usr/lib/deep-vein/dv_solve)
for f in "${programs[@]}"; do
  [ -x "$root/$f" ] || fail "$f missing"
done
"$root/usr/lib/deep-vein/dv_solve" --version | grep -qx "dv_solve [0-9.]*" || fail "dv_solve --version"
data=$root/usr/share/deep-vein
mapfile -t shipped < <(cd "$data" && ls)
shipped_tracks=$(cd "$data" && ls | grep -ci '\.trk$' || true)
[ "$shipped_tracks" -ge 1 ] || fail "no tracks in /usr/share/deep-vein"
for m in music.mid menu.mid; do
  [ -s "$data/$m" ] || fail "$m missing from /usr/share/deep-vein"
done
for p in deep-vein deep-vein-editor; do
  "$root/usr/games/$p" --version | grep -qx "$p [0-9.]*" || fail "$p --version"
  "$root/usr/games/$p" --help | grep -q "Usage: $p" || fail "$p --help"
  # The installed catalogue: in an English locale the usage names the game in English only,
  # in the C locale as written (with its Russian name).
  LANGUAGE= LC_ALL=en_US.UTF-8 "$root/usr/games/$p" --help | grep -q "ГЛУБОКАЯ ЖИЛА" &&
    fail "$p --help in an English locale still has the Russian name"
  LANGUAGE= LC_ALL=C.UTF-8 "$root/usr/games/$p" --help | grep -q "ГЛУБОКАЯ ЖИЛА" ||
    fail "$p --help in the C locale lost the Russian name"
done
[ -f "$root/usr/share/locale/en/LC_MESSAGES/deep-vein.mo" ] || fail "the English catalogue is not installed"
snapshot() { (cd "$root" && find . -printf '%p %y %s %T@ %m %l\n' | sort); }
snapshot > "$scratch/root.before"

# A private X server on a free display number. -noreset: without it the server starts over
# whenever its last client leaves, and a program started right after another one (the game
# after the editor) is refused while it does.
exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
# The waits below are for a condition, with deadlines long enough for a machine busy with
# other work.
for _ in $(seq 600); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

run_env=(env -u XDG_DATA_HOME -u SDL_VIDEODRIVER -u QT_QPA_PLATFORM HOME="$home"
         SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8)

start() {  # program: runs it from the scratch root with the scratch HOME
  (cd "$scratch/cwd" && exec "${run_env[@]}" "$root/usr/games/$1" >"$scratch/$1.out" 2>&1) &
  app_pid=$!
}
maps() {  # name: the shared objects the running program has mapped, for the Depends check
  awk '$6 ~ /\.so(\.[0-9]+)*$/ { print $6 }' "/proc/$app_pid/maps" | sort -u >"$scratch/$1.maps"
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# The window's class is the one its desktop entry names, so that the desktop finds the entry
# (its name and icon) for the running program.
class_matches() {  # desktop file, window id
  local want got
  want=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$1")
  got=$(xprop -id "$2" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
  [ -n "$want" ] && [ "$got" = "$want" ] ||
    fail "$1 names the window class '$want', the window has '$got'"
}
alive() { kill -0 "$app_pid" 2>/dev/null || fail "$1 ended early: $(cat "$scratch"/*.out)"; }
shot() { xwd -root -display "$DISPLAY" | convert xwd:- "$shots/$1.png"; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }
progress() { [ -f "$user/packverify" ] && tr -d ' \r\n' < "$user/packverify" || true; }
wait_progress() {  # expected value
  for _ in $(seq 600); do [ "$(progress)" = "$1" ] && return 0; sleep 0.1; done
  fail "packverify holds '$(progress)', expected $1"
}
# Starts level 1 from the menu and steps on to level 2. The intro is skipped with Space,
# Enter picks "Новая игра" once the menu's entrance has ended, the digit starts level 1 and
# the next-level key (full stop) moves on to level 2, which the game records in packverify.
# Keys that arrive too early are ignored by the intro and the menu, and the menu and play
# ignore each other's keys, so the round is repeated (for up to three minutes) until the
# record shows level 2. Needs a fresh packverify (missing or 1) and at least two tracks.
play_to_level_2() {
  xdotool mousemove 320 240
  sleep 1
  xdotool key space
  local until=$((SECONDS + 180))
  while ((SECONDS < until)); do
    alive game
    keys Return 1 period
    [ "$(progress)" -ge 2 ] 2>/dev/null && return 0
  done
  fail "level 1 did not start from the menu (packverify holds '$(progress)')"
}

# 1. First run: the per-user folder appears, seeded with exactly the shipped files; level 1
#    starts from the menu.
start deep-vein
for _ in $(seq 600); do [ -d "$user" ] && break; sleep 0.1; done
[ -d "$user" ] || fail "per-user folder $user was not created"
seeded() {
  for f in "${shipped[@]}"; do cmp -s "$data/$f" "$user/$f" || return 1; done
}
for _ in $(seq 600); do seeded && break; sleep 0.1; done
alive game
shot start
game_win=$(timeout 120 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1 || true)
[ -n "$game_win" ] || fail "the game's window did not show"
class_matches org.deepvein.DeepVein.desktop "$game_win"
for f in "${shipped[@]}"; do
  cmp -s "$data/$f" "$user/$f" || fail "$f not seeded into the per-user folder"
done
if [ "$shipped_tracks" -ge 2 ]; then
  play_to_level_2
  shot level2
else
  # One track only: nothing to step on to; the menu's record of level 1 has to do.
  xdotool key space
  for _ in $(seq 15); do keys Return 1; done
  alive game
  wait_progress 1
  shot level1
fi
extra=$(cd "$user" && ls | grep -vxF -f <(printf '%s\n' "${shipped[@]}" packverify) || true)
[ -z "$extra" ] || fail "unexpected files in the per-user folder: $extra"
maps game
stop

# 2. The editor saves level19 into the own levels folder: a player and two gold pieces.
start deep-vein-editor
win=$(timeout 120 xdotool search --sync --onlyvisible --name "DEEP VEIN - EDITOR" | head -n 1 ||
  true)
[ -n "$win" ] || fail "the editor's window did not show: $(cat "$scratch"/*.out)"
class_matches org.deepvein.DeepVein.Editor.desktop "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
click() {  # x y in the window; a radio option takes only clicks on its circle or its text
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}
cell() { click $((8 + 40 * $1 + 20)) $((40 + 32 * $2 + 15)); }
click 300 21            # the name box
xdotool type --delay 50 level19
click 700 404           # "Игрок"
cell 2 14
click 700 252           # "Золото"
cell 6 14
cell 12 14
shot editor
click 732 20            # "Сохранить"
for _ in $(seq 600); do [ -f "$user/levels/level19.trk" ] && break; sleep 0.1; done
[ -f "$user/levels/level19.trk" ] || fail "the editor did not save level19.trk into $user/levels"
[ ! -e "$user/level19.trk" ] || fail "the editor saved level19.trk among the shipped tracks"
alive editor
maps editor
grep -q '/platforms/[^/]*\.so$' "$scratch/editor.maps" || fail "the editor has no Qt platform plugin mapped"
stop

# 3. The game lists the new track on the third page of the level screen and plays it; Esc
#    comes back to the page. The screen is 1024x768: the 640x480 picture fills it, 1.6 times
#    its size.
rm -f "$user/packverify"
start deep-vein
# Yellow pixels where the picture's rows x0..x1, y0..y1 lie on the screen.
yellow_in() {  # png x0 y0 x1 y1
  convert "$1" -crop "$(( ($4 - $2) * 8 / 5 ))x$(( ($5 - $3) * 8 / 5 ))+$(( $2 * 8 / 5 ))+$(( $3 * 8 / 5 ))" \
    -fuzz 15% -fill white -opaque '#FFFF00' -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
xdotool mousemove 320 240
sleep 1
xdotool key space
# The third page: its heading, shorter than the mines' pages' one, leaves x 415..455 clear,
# and the new track, the only one, is its first row, highlighted.
own_page() {
  [ "$(yellow_in "$1" 415 35 455 60)" -eq 0 ] && [ "$(yellow_in "$1" 150 102 490 128)" -gt 0 ]
}
# Keys that come during the intro or the menu's entrance are ignored: Enter opens the level
# screen once the items show, Right twice its third page.
until=$((SECONDS + 180))
while ((SECONDS < until)); do
  alive game
  keys Return Right Right
  shot own_page
  own_page "$shots/own_page.png" && break
done
own_page "$shots/own_page.png" || fail "the third page does not list level19"
keys Return
for _ in $(seq 600); do
  shot level19
  [ "$(differing "$shots/own_page.png" "$shots/level19.png")" -gt 300000 ] && break
  sleep 0.1
done
[ "$(differing "$shots/own_page.png" "$shots/level19.png")" -gt 300000 ] || fail "level19 did not start"
[ ! -e "$user/errors.log" ] || fail "errors were reported: $(cat "$user/errors.log")"
keys Escape
for _ in $(seq 600); do
  shot back
  [ "$(differing "$shots/own_page.png" "$shots/back.png")" = 0 ] && break
  sleep 0.1
done
[ "$(differing "$shots/own_page.png" "$shots/back.png")" = 0 ] || fail "Esc did not come back to the third page"
[ "$(progress)" = 1 ] || fail "packverify holds '$(progress)' after an own level, expected 1"
stop

snapshot > "$scratch/root.after"
diff "$scratch/root.before" "$scratch/root.after" >&2 || fail "the scratch root was written to"
[ -z "$(ls -A "$scratch/cwd")" ] || fail "files written into the current folder"

# 4. The Depends line covers what the programs load, as if installed without recommends.
mapfile -t loaded < <(sort -u "$scratch/game.maps" "$scratch/editor.maps")
bash tests/install/depends_cover.sh "$deb" "$root" "${programs[@]/#/$root/}" "${loaded[@]}" \
  >"$scratch/depends.out" || { cat "$scratch/depends.out" >&2; fail "Depends does not cover the programs"; }

#    Hardening: stack protector and fortified calls imported, read-only relocations bound at
#    start, position-independent.
for f in "${programs[@]}"; do
  dynamic=$(readelf -dW "$root/$f")
  grep -q 'BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "$f: not bound immediately"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$f: not position-independent"
  readelf -lW "$root/$f" | grep -q GNU_RELRO || fail "$f: no read-only relocations"
  symbols=$(readelf --dyn-syms -W "$root/$f")
  grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$f: no stack protector"
  grep -q ' __[a-z_]*_chk\b' <<<"$symbols" || fail "$f: no fortified calls"
done

#    Installed-Size: dpkg-gencontrol's measure of the unpacked tree (files and links by their
#    size in KiB rounded up, 1 KiB per folder).
declared=$(dpkg-deb --field "$deb" Installed-Size)
measured=$(cd "$root" && find . -printf '%y %s\n' |
  awk '{ t += ($1 == "f" || $1 == "l") ? int(($2 + 1023) / 1024) : 1 } END { print t }')
[ "$declared" = "$measured" ] || fail "Installed-Size is $declared KiB, the unpacked tree $measured KiB"

#    Licence and metadata: the GPL's own text, a machine-readable copyright file naming it for
#    our files and the font's licence for the embedded PT Sans, no stanza of another package's
#    packaging; AppStream licences; no placeholder address anywhere the package shows one.
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
copyright=$root/usr/share/doc/deep-vein/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
awk '/^Files: \*$/ { f = 1 } f && /^License: / { print; exit }' "$copyright" | grep -qx 'License: GPL-3+' ||
  fail "the copyright file does not name GPL-3+ for the program's files"
grep -q '^License: ParaType-Free-Font-License$' "$copyright" || fail "the copyright file misses the font's licence"
! grep -q '^Files: debian/' "$copyright" || fail "the copyright file has a debian/* stanza"
metainfo=$root/usr/share/metainfo/org.deepvein.DeepVein.metainfo.xml
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "AppStream project_license"
grep -Eq '<metadata_license>(FSFAP|CC0-1.0)</metadata_license>' "$metainfo" || fail "AppStream metadata_license"
grep -q '<p xml:lang="ru">' "$metainfo" || fail "AppStream has no Russian description"
placeholders=$( (cat "$metainfo" "$root"/usr/share/applications/*.desktop; dpkg-deb --field "$deb" Homepage) |
  grep -Eio 'https?://[^ <"]*example\.[a-z]+[^ <"]*' || true)
[ -z "$placeholders" ] || fail "placeholder addresses: $placeholders"

#    Manual pages, in English and in Russian: every option a program's --help lists, and the
#    editor's keys for play, check, route, undo and redo; the game's page says what the
#    read-only mode keeps.
man_text() { zcat "$root/usr/share/man/$1/$2.6.gz" | sed 's/\\//g'; }
for dir in man6 ru/man6; do
  for p in deep-vein deep-vein-editor; do
    page=$(man_text "$dir" "$p")
    for option in $("$root/usr/games/$p" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
      grep -qF -- "$option" <<<"$page" || fail "$dir/$p.6 does not name $option"
    done
  done
  page=$(man_text "$dir" deep-vein-editor)
  for key in F5 F6 F7 Ctrl+Z Ctrl+Shift+Z Ctrl+Y; do
    grep -qF "$key" <<<"$page" || fail "$dir/deep-vein-editor.6 does not name $key"
  done
done
man_text man6 deep-vein | sed -n '/^\.SH FILES/,/^\.SH [^F]/p' | grep -q 'kept in memory' ||
  fail "deep-vein.6 does not say what the read-only mode keeps"
man_text ru/man6 deep-vein | sed -n '/^\.SH ФАЙЛЫ/,/^\.SH ОКРУЖЕНИЕ/p' | grep -q 'хранятся в памяти' ||
  fail "ru/deep-vein.6 does not say what the read-only mode keeps"
echo "installed package test passed; screenshots in $shots"
