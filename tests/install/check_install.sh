#!/usr/bin/env bash
# Installs the build to a temporary prefix, checks the layout, and starts the
# installed program, through its launcher, on a virtual X server until its
# notice window is on screen. Skips (77) where Xvfb or xdotool is missing.
set -euo pipefail
build=$1

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

prefix=$(mktemp -d)
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$prefix" "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/rollover lib/rollover/rollover lib/rollover/intr.txt lib/rollover/help/index.html \
    share/applications/net.pelvorin.Rollover.desktop \
    share/metainfo/net.pelvorin.Rollover.metainfo.xml \
    share/icons/hicolor/64x64/apps/net.pelvorin.Rollover.png; do
    [ -e "$prefix/$file" ] || { echo "FAIL: $file is not installed"; exit 1; }
done
cmp "$prefix/lib/rollover/intr.txt" "$(dirname "$0")/../../data/intr.txt"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/net.pelvorin.Rollover.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/net.pelvorin.Rollover.metainfo.xml" >/dev/null
fi

# A display of our own, free of any other test's.
for n in $(seq 20 60); do
    [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

# Started from elsewhere, so that only its own folder can give it intr.txt.
cd "$work"
DISPLAY=$display XDG_RUNTIME_DIR=$work "$prefix/bin/rollover" >/dev/null 2>&1 &
app=$!
for _ in $(seq 100); do
    if DISPLAY=$display xdotool search --name '^友情提示！$' >/dev/null 2>&1; then
        echo "PASS: the installed program shows its notice"
        exit 0
    fi
    kill -0 "$app" 2>/dev/null || { echo "FAIL: the installed program ended"; exit 1; }
    sleep 0.1
done
echo "FAIL: no notice window within 10 s"
exit 1
