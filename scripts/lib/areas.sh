# Sourced by scripts/test: the areas of tests/areas/areas.txt, the one table
# of them.
areas_table=tests/areas/areas.txt

area_names() {
    awk '!/^#/ && NF { printf "%s%s", (n++ ? " " : ""), $1 }' "$areas_table"
}

area_known() {
    awk -v a="$1" '!/^#/ && $1 == a { found = 1 } END { exit !found }' "$areas_table"
}

# area_closure NAME: NAME and every area it needs, and those they need.
area_closure() {
    local todo=("$1") seen=" " name needs
    while [ ${#todo[@]} -gt 0 ]; do
        name="${todo[0]}"
        todo=("${todo[@]:1}")
        case "$seen" in *" $name "*) continue ;; esac
        seen="$seen$name "
        needs="$(awk -v a="$name" '!/^#/ && $1 == a { print $2 }' "$areas_table")"
        [ "$needs" = "-" ] || todo+=(${needs//,/ })
    done
    echo $seen
}

# area_label_pattern NAME: the CTest label expression of NAME's tests.
area_label_pattern() {
    local names
    names="$(area_closure "$1")"
    echo "^(${names// /|})\$"
}

# area_presets NAME: the presets NAME and the areas it needs run in, in the
# whole command's order.
area_presets() {
    local wanted=" " name preset out=()
    for name in $(area_closure "$1"); do
        wanted="$wanted$(awk -v a="$name" '!/^#/ && $1 == a { print $3 }' "$areas_table" | tr , ' ') "
    done
    for preset in native native-sanitize native-tsan fuzz windows; do
        case "$wanted" in *" $preset "*) out+=("$preset") ;; esac
    done
    echo "${out[*]}"
}
