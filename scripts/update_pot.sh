#!/usr/bin/env bash
# Writes po/deep-vein.pot, the template of every text the programs show, from the tr(), trf(),
# trNoop(), trc(), trn(), qtr(), qtrc() and qtrn() calls of the sources, then brings each
# po/<language>.po of po/LINGUAS up to it with msgmerge.
# Usage: scripts/update_pot.sh          write the template and merge the catalogues
#        scripts/update_pot.sh --check  exit 1 when the template is not what the sources say
set -euo pipefail
cd "$(dirname "$0")/.."

generate() {
  git ls-files -- '*.cpp' '*.hpp' | grep -v '^tests/' | LC_ALL=C sort |
    xgettext --from-code=UTF-8 --language=C++ --keyword --keyword=tr --keyword=trf \
      --keyword=trNoop --keyword=qtr --keyword=trn:1,2 --keyword=qtrn:1,2 --keyword=trc:1c,2 --keyword=qtrc:1c,2 --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
      --package-name=deep-vein --msgid-bugs-address=maintainers@deep-vein.example.org \
      --copyright-holder="The Deep Vein developers" --files-from=- --output=- |
    sed 's/charset=CHARSET/charset=UTF-8/'
}

# The template without its creation date, which changes with every run.
dateless() { grep -v '^"POT-Creation-Date: '; }

if [[ ${1:-} == --check ]]; then
  if ! diff -u <(dateless <po/deep-vein.pot) <(generate | dateless); then
    echo "po/deep-vein.pot is out of date: run scripts/update_pot.sh" >&2
    exit 1
  fi
  exit 0
fi

generate >po/deep-vein.pot
while read -r language; do
  [[ -z $language || $language == \#* ]] && continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching po/"$language".po po/deep-vein.pot
done <po/LINGUAS
