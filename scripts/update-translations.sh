#!/bin/bash
# Brings the translation sources language/instruments_<id>.ts, one for each
# language of language/languages.txt, up to date with the program's texts:
# lupdate reads the sources of every layer and files each text that reaches
# the translator (tr, QCoreApplication::translate, QT_TRANSLATE_NOOP) under
# its context. A new text comes in unfinished, with
# no translation yet: translate it in language/instruments_de.ts (by hand or
# with Qt Linguist) and take away its type="unfinished". A text the sources no
# longer hold is dropped. The build compiles the files with lrelease
# (language/CMakeLists.txt).
#
# English is the language the texts are written in: its file holds no texts
# (only plural forms would need one) and lets the English start load a
# translation file like any other.
#
#   update-translations.sh [OUTPUT_DIR]
#
# With OUTPUT_DIR the committed files are copied there and updated there,
# leaving the tree as it is (the translation check compares the two).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-lupdate}
target=${1:-$root/language}

# Every layer's sources: the folders that build a part of the program.
sources=()
for folder in "$root"/*/; do
    name=$(basename "$folder")
    case $name in
        build | tests | bench | fuzz | tools | language) continue ;;
    esac
    [[ -f "$folder/CMakeLists.txt" ]] && sources+=("$name")
done

if [[ "$target" != "$root/language" ]]; then
    mkdir -p "$target"
    cp "$root"/language/instruments_*.ts "$target/"
fi

# The ids of the languages the device offers: the first word of each line
# of the list that is no comment.
languages=()
while read -r id _; do
    [[ -z "$id" || "$id" == \#* ]] || languages+=("$id")
done <"$root/language/languages.txt"

cd "$root"
options=(-silent -no-obsolete -locations none -no-ui-lines -source-language en -I .)
for id in "${languages[@]}"; do
    only=()
    [[ "$id" == en ]] && only=(-pluralonly)
    "$lupdate" "${options[@]}" "${only[@]}" "${sources[@]}" -target-language "$id" -ts "$target/instruments_$id.ts"
done
