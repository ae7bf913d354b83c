#!/usr/bin/env bash
# Checks a package's Depends line against the shared objects its programs load: every package
# that owns one of them must be pulled in by the package's Pre-Depends and Depends alone,
# followed through the installed packages the way apt resolves them with
# --no-install-recommends: of each choice the first alternative that is installed (a virtual
# one through the installed packages that provide it), else its first alternative, whose own
# relations are then unknown, so that the check errs towards failing. Recommends and Suggests
# are never followed.
# Usage: tests/install/depends_cover.sh DEB ROOT OBJECT...
#   ROOT    where DEB is unpacked; objects under it are the package's own and need no owner
#   OBJECT  an ELF program or shared object; it and every library ldd finds for it count
# Prints each needed package with the first object it owns; exit status 1 when a library is
# not found, has no owner, or its owner is not pulled in.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 DEB ROOT OBJECT..." >&2; exit 2; }
deb=$1
root=$(realpath "$2")
shift 2

fail=0
# The shared objects: the given ones and their libraries as the dynamic linker finds them.
declare -A objects=()
for object in "$@"; do
  objects[$object]=1
  while read -r line; do
    if [[ $line == *"=> not found"* ]]; then
      echo "not found: ${line%% =>*} (needed by $object)"
      fail=1
    elif [[ $line =~ (^|[[:space:]])(/[^[:space:]]+) ]]; then
      objects[${BASH_REMATCH[2]}]=1
    fi
  done < <(ldd "$object" 2>/dev/null || true)
done

# The names a file may be registered under: with merged /usr, /lib/x and /usr/lib/x are one
# file, but dpkg knows only the name its package shipped.
aliases() {
  local path
  for path in "$1" "$(realpath "$1")"; do
    echo "$path"
    case $path in
      /usr/lib/* | /usr/lib64/* | /usr/bin/* | /usr/sbin/*) echo "${path#/usr}" ;;
      /lib/* | /lib64/* | /bin/* | /sbin/*) echo "/usr$path" ;;
    esac
  done
}

# Their owners, from one dpkg -S over every alias.
declare -A owner_of=()
mapfile -t names < <(for o in "${!objects[@]}"; do
  case $(realpath "$o") in "$root"/*) ;; *) aliases "$o" ;; esac
done | sort -u)
if ((${#names[@]})); then
  while IFS= read -r line; do
    [[ $line == diversion* || $line != *": /"* ]] && continue
    owners=${line%%: /*}
    path=${line#*: }
    owner_of[$path]=$owners
  done < <(LC_ALL=C dpkg -S "${names[@]}" 2>/dev/null || true)
fi
declare -A needed=()
for o in "${!objects[@]}"; do
  case $(realpath "$o") in "$root"/*) continue ;; esac
  found=""
  for a in $(aliases "$o"); do
    if [ -n "${owner_of[$a]:-}" ]; then found=${owner_of[$a]}; break; fi
  done
  if [ -z "$found" ]; then
    echo "no package owns $o"
    fail=1
    continue
  fi
  for p in ${found//,/ }; do
    p=${p%%:*}
    [ -n "${needed[$p]:-}" ] || needed[$p]=$o
  done
done

# The installed packages: their relations and what they provide.
declare -A relations=() providers=()
# Fields apart by the unit separator: tabs would run together where a field is empty.
us=$'\x1f'
while IFS=$us read -r package status pre depends provides; do
  [[ $status == ii* ]] || continue
  relations[$package]="$pre, $depends"
  IFS=',' read -ra provided <<<"$provides"
  for v in "${provided[@]}"; do
    v=${v%%(*}
    v=${v//[[:space:]]/}
    [ -n "$v" ] && providers[$v]+="$package "
  done
done < <(dpkg-query -W -f="\${Package}$us\${db:Status-Abbrev}$us\${Pre-Depends}$us\${Depends}$us\${Provides}\n")

# The packages pulled in, breadth first from the package's own relations.
declare -A pulled=()
queue=()
follow() {  # relation field text: each choice adds the alternative that satisfies it
  local group alternative name chosen
  IFS=',' read -ra groups <<<"$1"
  for group in "${groups[@]}"; do
    chosen=""
    IFS='|' read -ra alternatives <<<"$group"
    for alternative in "${alternatives[@]}"; do
      name=${alternative%%(*}
      name=${name%%:*}
      name=${name//[[:space:]]/}
      [ -n "$name" ] || continue
      [ -n "$chosen" ] || chosen=$name
      if [ -n "${relations[$name]:-}" ]; then
        chosen=$name
        break
      elif [ -n "${providers[$name]:-}" ]; then
        chosen="${providers[$name]}"
        break
      fi
    done
    for name in $chosen; do add "$name"; done
  done
}
add() {
  [ -n "${pulled[$1]:-}" ] && return
  pulled[$1]=1
  queue+=("$1")
}
follow "$(dpkg-deb --field "$deb" Pre-Depends), $(dpkg-deb --field "$deb" Depends)"
while ((${#queue[@]})); do
  p=${queue[0]}
  queue=("${queue[@]:1}")
  follow "${relations[$p]:-}"
done

for p in $(printf '%s\n' "${!needed[@]}" | sort); do
  if [ -n "${pulled[$p]:-}" ]; then
    echo "ok       $p (${needed[$p]})"
  else
    echo "MISSING  $p (${needed[$p]}) is not pulled in by Depends"
    fail=1
  fi
done
exit "$fail"
