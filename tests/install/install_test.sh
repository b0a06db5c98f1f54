#!/usr/bin/env bash
# Installs the build under a fresh prefix, as `cmake --install` does for a
# packager, and checks what a desktop expects there: the program, its content,
# the menu entry, the icons and the metadata; then that the installed program
# finds its content from its own place, run from another folder.
# usage: install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "FAIL: $*" >&2; exit 1; }
for file in bin/velmira share/applications/org.velmira.Velmira.desktop share/metainfo/org.velmira.Velmira.metainfo.xml \
            share/velmira/json/Scenario/prologue1.json share/velmira/res/icon.png; do
  [[ -f $prefix/$file ]] || fail "missing $file"
done
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/velmira.png
  [[ -f $icon ]] || fail "missing the ${size}px icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is $(file -b "$icon")"
done
grep -qx 'Exec=velmira' "$prefix/share/applications/org.velmira.Velmira.desktop" || fail "the menu entry does not run velmira"
grep -qx 'Icon=velmira' "$prefix/share/applications/org.velmira.Velmira.desktop" || fail "the menu entry names no icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/org.velmira.Velmira.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.velmira.Velmira.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }
fi

"$prefix/bin/velmira" --version | grep -Eqx 'velmira [0-9]+\.[0-9]+\.[0-9]+' || fail "--version: $("$prefix/bin/velmira" --version)"
"$prefix/bin/velmira" --help | grep -q -- '--data-dir DIR' || fail "--help names no options"

# From the root folder, with the build's content out of reach of the name the
# build gave it: only the installed content can be found.
cd /
env -u VELMIRA_RESOURCE_DIR "$prefix/bin/velmira" --headless --frames 30 --data-dir "$work/data" \
  --screenshot "$work/title.png" 2>"$work/run.log" || { cat "$work/run.log" >&2; fail "the installed program did not run"; }
[[ -s $work/title.png ]] || fail "no screenshot"
echo "ok: installed under $prefix and ran from /"
