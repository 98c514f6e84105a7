#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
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
    share/icons/hicolor/64x64/apps/net.pelvorin.Rollover.png \
    share/icons/hicolor/scalable/apps/net.pelvorin.Rollover.svg \
    share/man/man1/rollover.1.gz share/man/zh_CN/man1/rollover.1.gz; do
    [ -e "$prefix/$file" ] || { echo "FAIL: $file is not installed"; exit 1; }
done
cmp "$prefix/lib/rollover/intr.txt" "$(dirname "$0")/../../data/intr.txt"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/net.pelvorin.Rollover.desktop"
fi
if command -v appstreamcli >/dev/null; then
    metainfo=$prefix/share/metainfo/net.pelvorin.Rollover.metainfo.xml
    validate=(appstreamcli validate --no-net)
    # A build given no homepage (ROLLOVER_HOMEPAGE) writes none: AppStream
    # 1.0 then warns, and the check takes that warning as information.
    # AppStream 0.16 neither warns nor knows the warning's name.
    if ! grep -q '<url type="homepage">' "$metainfo"; then
        override=(--override=url-homepage-missing=info)
        report=$("${validate[@]}" "${override[@]}" "$metainfo" 2>&1 || true)
        grep -q 'is not recognized' <<<"$report" || validate+=("${override[@]}")
    fi
    if ! report=$("${validate[@]}" "$metainfo" 2>&1); then
        printf '%s\n' "$report"
        echo "FAIL: the AppStream metadata does not validate"
        exit 1
    fi
fi

source "$(dirname "$0")/../support/virtual_display.sh"
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }

# Started from elsewhere, so that only its own folder can give it intr.txt.
cd "$work"
QT_QPA_PLATFORM=xcb DISPLAY=$display XDG_RUNTIME_DIR=$work "$prefix/bin/rollover" >"$work/app.log" 2>&1 &
app=$!
for _ in $(seq 100); do
    # The titles as the window manager reads them (_NET_WM_NAME, UTF-8);
    # xdotool's own --name search also reads the locale-bound WM_NAME.
    for window in $(DISPLAY=$display xdotool search --onlyvisible --class rollover 2>/dev/null); do
        if [ "$(DISPLAY=$display xdotool getwindowname "$window")" = 友情提示！ ]; then
            echo "PASS: the installed program shows its notice"
            exit 0
        fi
    done
    if ! kill -0 "$app" 2>/dev/null; then
        echo "FAIL: the installed program ended"
        cat "$work/app.log"
        exit 1
    fi
    sleep 0.1
done
echo "FAIL: no notice window within 10 s"
cat "$work/app.log"
exit 1
