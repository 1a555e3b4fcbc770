#!/usr/bin/env bash
# Checks that every #include keeps to the layers: engine below game, game below content,
# content below app; tests and bench sit on top and never include each other. A file may
# include its own layer and the ones below it only. Also that no header of the game's layers
# includes nlohmann-json, which is linked privately. Prints one line per include that
# breaks a rule and exits with 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders above each layer, which it must not include.
declare -A forbidden=(
    [engine]="game content app tests bench"
    [game]="content app tests bench"
    [content]="app tests bench"
    [app]="tests bench"
    [bench]="tests"
    [tests]="bench"
)

# Where an include lands (into $target): beside the including file if it exists there, else
# under the source root or the tests' own include folder (tests/), as the build looks for it;
# a header not in the tree (the system's) keeps its own name.
resolve() {
    local from_dir="$1" inc="$2" p
    target="$inc"
    [[ "$inc" == ../* ]] && target="$from_dir/$inc"
    for p in "$from_dir/$inc" "$inc" "tests/$inc"; do
        if [ -e "$p" ]; then
            target="$p"
            break
        fi
    done
    if [[ "$target" == *../* ]]; then target="$(realpath -m --relative-to=. "$target")"; fi
    target="${target#./}"
}

status=0
while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]+)[\"\>] ]] || continue
    inc="${BASH_REMATCH[1]}"
    layer="${file%%/*}"
    resolve "${file%/*}" "$inc"
    target_layer="${target%%/*}"
    if [[ "$inc" == nlohmann/* && "$file" == *.h && "$layer" != tests && "$layer" != bench ]]; then
        echo "check-layers: $file:$line includes \"$inc\"; nlohmann-json stays in source files"
        status=1
    fi
    for bad in ${forbidden[$layer]:-}; do
        if [ "$target_layer" = "$bad" ]; then
            echo "check-layers: $file:$line includes \"$inc\" from $bad/, which $layer/ must not include"
            status=1
        fi
    done
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' engine game content app tests bench)

[ "$status" -eq 0 ] && echo "check-layers: every include keeps to its layer"
exit "$status"
