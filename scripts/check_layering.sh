#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, and when a core library's
# CMakeLists.txt does not link exactly the core libraries whose headers its folder includes.
# Reads the sources as text: no build is needed, and it runs in well under a second.
#
# The layers, lowest first (README.md, "Layout"); pals/common, the portable part of the platform
# layer, sits below its Linux backends in pals/linux:
#   logging, foundation, pals/common, pals/linux, dsp, calc, device, simulator, file_management,
#   profiles, measurement, procedures, ui, app
# and inside ui/, lowest first: qml_types, widgets, bindings, shell, screens. The one tie upward
# the design needs: the flow controllers and the back-end's screen factory in shell/ make the
# screens (the files named in screen_makers), and nothing else in shell/ includes a screen.
# Inside ui/screens/ every file sits in the folder of its road, as views/ has it, lowest first:
#   base (the screen bases and what they share), shared (the screens every road passes through),
#   then the roads qor, tools and launch side by side: a road includes base/, shared/ and itself,
#   never another road.
# Inside profiles/, lowest first: common/, then the families side by side, then registry/ (the one
# list of every family). A family includes only common/ and itself, but for the shares named in
# family_shares (family, then the header of another family it may include).
#
# Inside tests/, every include names its file beside the including one or from the tests/ root
# ("support/gate.h"), never upward with ../; and tests/support/, the floor every test folder
# stands on, includes only itself, the core, ui/ and third-party headers, never a file of a
# test folder.
# tests/ui/ mirrors ui/: every folder below it is a folder of ui/ (the window tests of the widgets
# and windows live in tests/windows/, the helpers several test folders share in tests/support/).
#
# Usage: scripts/check_layering.sh [tree]   (the tree defaults to the one holding this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layers="logging foundation pals/common pals/linux dsp calc device simulator file_management profiles measurement procedures ui/qml_types ui/widgets ui/bindings ui/shell ui/screens app"

screen_roads="base:1 shared:2 qor:3 tools:3 launch:3"

screen_makers="ui/shell/qrun_qor_controller.h ui/shell/qrun_quick_measure_controller.h ui/shell/qdata_terminal_controller.h
               ui/shell/qfirmware_update_controller.h ui/shell/qpairing_tool_controller.h ui/shell/qreset_equalization_controller.h
               ui/shell/back_end_model_impl.h ui/shell/back_end_first_time_launch.h ui/shell/back_end_base.cpp
               ui/shell/back_end_wizard.cpp ui/shell/qml_type_registration.cpp"

family_shares="earlier_receivers:profiles/current_receivers/vhk_gn4_tables.h
               hid_subwoofers:profiles/legacy_usb_subwoofers/usb_subs.h
               hid_subwoofers:profiles/legacy_usb_subwoofers/usb_subs_contexts.h
               hid_subwoofers:profiles/legacy_usb_subwoofers/usb_subs_properties.h"

# The tests' floors: file, line, header per include.
tests_bad=0
test_sources=(--include='*.h' --include='*.hpp' --include='*.cpp')
upward=$(grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' "${test_sources[@]}" tests 2>/dev/null || true)
while IFS= read -r row; do
    [ -n "$row" ] || continue
    file=${row%%:*}; rest=${row#*:}; line=${rest%%:*}
    header=${rest#*\"}; header=${header%%\"*}
    echo "$file:$line: includes $header upward; name it from the tests/ root"
    tests_bad=1
done <<<"$upward"
support_includes=$(grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${test_sources[@]}" tests/support 2>/dev/null || true)
while IFS= read -r row; do
    [ -n "$row" ] || continue
    file=${row%%:*}; rest=${row#*:}; line=${rest%%:*}
    header=${rest#*\"}; header=${header%%\"*}
    case $header in support/* | *../*) continue ;; esac
    [ -f "$(dirname "$file")/$header" ] && continue
    # A test folder's file named from the tests/ root, or a bare name that only a test folder's
    # include directory finds.
    if [ -f "tests/$header" ] ||
       { [[ $header != */* ]] && [ -n "$(find tests -path tests/support -prune -o -name "$header" -print -quit)" ]; }; then
        echo "$file:$line: tests/support includes $header, a file of a test folder"
        tests_bad=1
    fi
done <<<"$support_includes"

# One line per include of a header given by folder ("dsp/curve.h"): file, line, header.
includes=$(grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' \
             --include='*.h' --include='*.hpp' --include='*.cpp' external/qor3 ui app 2>/dev/null || true)

# Core folder -> its library and the CMakeLists.txt that defines it.
libraries="logging:qor3_logging:logging foundation:qor3_foundation:foundation pals/common:qor3_pals:pals
           pals/linux:qor3_pals:pals dsp:qor3_dsp:dsp calc:qor3_calc:calc device:qor3_device:device
           simulator:qor3_simulator:simulator file_management:qor3_files:file_management
           profiles:qor3_profiles:profiles measurement:qor3_measurement:measurement
           procedures:qor3_procedures:procedures"

# The core libraries each core library links: "library dependency..." per line.
links=$(for f in external/qor3/*/CMakeLists.txt; do
          [ -f "$f" ] || continue
          # The call alone, from "qor_library(" to its closing bracket (which may be on its line).
          sed -n '/qor_library(/{:a;/)/!{N;ba};p}' "$f" | grep -oE 'qor3_[a-z_]+' | tr '\n' ' '
          echo
        done)

# A folder below tests/ui/ that mirrors no folder of ui/, one line each.
mirror_faults=$(if [ -d tests/ui ]; then
                  find tests/ui -mindepth 1 -type d | sort | while read -r folder; do
                    [ -d "ui/${folder#tests/ui/}" ] || echo "$folder/: a folder of tests/ui/ that mirrors no folder of ui/"
                  done
                fi)

awk -v layers="$layers" -v libraries="$libraries" -v links="$links" -v screen_makers="$screen_makers" \
    -v screen_roads="$screen_roads" -v family_shares="$family_shares" -v tests_bad="$tests_bad" -v mirror_faults="$mirror_faults" '
function layer_of_header(h) {
    if (h ~ /^ui\/[a-z_]+\//) { split(h, part, "/"); return ((("ui/" part[2]) in rank) ? "ui/" part[2] : "") }
    if (h ~ /^pals\/linux\//) return "pals/linux"
    if (h ~ /^pals\//) return "pals/common"
    split(h, part, "/")
    return (part[1] in rank) ? part[1] : ""
}
# The road folder of a path below ui/screens/ ("" for a file outside ui/screens/, "/" for one
# that sits in no known road folder).
function road_of(path,    part) {
    if (path !~ /^ui\/screens\//) return ""
    split(path, part, "/")
    return (path ~ /^ui\/screens\/[a-z_]+\// && (part[3] in road_rank)) ? part[3] : "/"
}
function layer_of_file(f) {
    if (f ~ /^ui\//) return layer_of_header(f)
    if (f ~ /^app\//) return "app"
    sub(/^external\/qor3\//, "", f)
    return layer_of_header(f)
}
BEGIN {
    n = split(layers, order, " ")
    for (i = 1; i <= n; ++i) rank[order[i]] = i
    m = split(libraries, triples, /[[:space:]]+/)
    for (i = 1; i <= m; ++i) {
        if (split(triples[i], t, ":") != 3) continue
        library[t[1]] = t[2]; cmake_file[t[2]] = "external/qor3/" t[3] "/CMakeLists.txt"
    }
    k = split(links, rows, "\n")
    for (i = 1; i <= k; ++i) {
        c = split(rows[i], word, " ")
        if (c == 0) continue
        defined[word[1]] = 1
        for (j = 2; j <= c; ++j) linked[word[1], word[j]] = 1
    }
    s = split(screen_makers, makers, /[[:space:]]+/)
    for (i = 1; i <= s; ++i) if (makers[i] != "") makes_screens[makers[i]] = 1
    r = split(screen_roads, roads, /[[:space:]]+/)
    for (i = 1; i <= r; ++i) if (split(roads[i], t, ":") == 2) road_rank[t[1]] = t[2]
    f = split(family_shares, shares, /[[:space:]]+/)
    for (i = 1; i <= f; ++i) if (shares[i] != "") shared[shares[i]] = 1
    bad = (tests_bad == 1)
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
    from = layer_of_file(file); to = layer_of_header(header)
    if (from == "" || to == "") next
    if (rank[to] > rank[from] && !(from == "ui/shell" && to == "ui/screens" && (file in makes_screens))) {
        printf "%s:%s: %s includes %s, of %s above it\n", file, line, from, header, to
        bad = 1
    }
    from_road = road_of(file); to_road = road_of(header)
    if (from_road == "/" && !(file in placed)) {
        printf "%s: a screen outside the road folders of ui/screens/\n", file
        placed[file] = 1; bad = 1
    }
    if (from_road != "" && from_road != "/" && to_road != "" &&
        (to_road == "/" || (to_road != from_road && road_rank[to_road] >= road_rank[from_road]))) {
        printf "%s:%s: ui/screens/%s/ includes %s, of %s\n", file, line, from_road, header,
               (to_road == "/" ? "no road folder" : "the road " to_road "/ beside or above it")
        bad = 1
    }
    if (from == "profiles" && to == "profiles" && file ~ /^external\/qor3\/profiles\/[a-z_0-9]+\// && header ~ /^profiles\/[a-z_0-9]+\//) {
        split(file, fp, "/"); split(header, hp, "/")
        own = fp[4]; other = hp[2]
        if (own == "common" && other != "common") {
            printf "%s:%s: profiles/common includes %s, of a folder above it\n", file, line, header
            bad = 1
        } else if (own != "registry" && own != "common" && other == "registry") {
            printf "%s:%s: the family %s includes %s, of the registry above it\n", file, line, own, header
            bad = 1
        } else if (own != "registry" && own != "common" && other != "common" && other != own && !((own ":" header) in shared)) {
            printf "%s:%s: the family %s includes %s, of the family %s\n", file, line, own, header, other
            bad = 1
        }
    }
    if ((from in library) && (to in library) && library[from] != library[to]) needs[library[from], library[to]] = 1
}
END {
    # Each core library names every core library whose headers its folder includes, and no other.
    for (key in needs) {
        split(key, p, SUBSEP)
        if ((p[1] in defined) && !(key in linked)) {
            printf "%s: %s includes headers of %s but does not link it\n", cmake_file[p[1]], p[1], p[2]
            bad = 1
        }
    }
    for (key in linked) {
        split(key, p, SUBSEP)
        if (!(key in needs)) {
            printf "%s: %s links %s but includes none of its headers\n", cmake_file[p[1]], p[1], p[2]
            bad = 1
        }
    }
    if (mirror_faults != "") { print mirror_faults; bad = 1 }
    if (bad) { print "layering: FAIL"; exit 1 }
    print "layering: PASS"
}' <<<"$includes"
