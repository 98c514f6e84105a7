#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows installer from the build and tries it as a saver's
# machine would meet it, in a new wine prefix: a silent install for this
# user; the Start-menu entry's target starts the program to its notice (on
# a virtual X server); the entry among the installed apps; an upgrade over
# an older build whose intr.txt the saver edited; a silent uninstall that
# leaves only the saver's files. Wine runs as a Chinese Windows does, in a
# zh_CN.UTF-8 locale made for the test alone: in a Western code page wine
# cannot follow a shortcut to a folder of a Chinese name, as Windows can.
# Skips (77) where Xvfb, xdotool or localedef is missing.
set -euo pipefail
build=$1
source=$2
for tool in Xvfb xdotool localedef; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
wine=${ROLLOVER_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=wine64
wineserver=$(dirname "$(command -v "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
# A home of its own: wine links the prefix's Desktop and Documents to it.
mkdir -p "$work/home"
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$work/locale"
localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" 2>/dev/null ||
    [ -d "$work/locale/zh_CN.UTF-8" ] || fail "no zh_CN.UTF-8 locale could be made"
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/new" >/dev/null
setup=$(ls "$work"/new/rollover-*-windows-x64-setup.exe)
# The older build: the same files under an older version.
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/old" -D CPACK_PACKAGE_VERSION=0.9.0 \
    -D CPACK_PACKAGE_FILE_NAME=rollover-0.9.0-windows-x64 >/dev/null
older=$(ls "$work"/old/rollover-0.9.0-windows-x64-setup.exe)

# setup.exe's version information (VS_VERSION_INFO), as Explorer's 属性 →
# 详细信息 shows it: its numbers and its Chinese strings.
python3 - "$setup" "$version" <<'PY' || fail "setup.exe's version information is not as it should be"
import struct, sys
data = open(sys.argv[1], "rb").read()
version = sys.argv[2]
start = data.find("VS_VERSION_INFO".encode("utf-16-le")) - 6
assert start >= 0, "no VS_VERSION_INFO"
def align(offset):
    return start + ((offset - start + 3) & ~3)
# A node: length, value length, type (1: text), key, value, children.
def node(offset):
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + 6
    while data[end:end + 2] != b"\0\0":
        end += 2
    key = data[offset + 6:end].decode("utf-16-le")
    at = align(end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[at:at + size]
    if kind == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    children, at = [], align(at + size)
    while at < offset + length:
        child, at = node(at)
        children.append(child)
        at = align(at)
    return (key, value, children), offset + length
(key, fixed, children), _ = node(start)
signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
assert signature == 0xFEEF04BD, hex(signature)
numbers = "%d.%d.%d.%d" % (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF)
assert numbers == version + ".0" and (product_ms, product_ls) == (file_ms, file_ls), numbers
strings = {}
for name, _, tables in children:
    if name == "StringFileInfo":
        for table, _, entries in tables:
            assert table.startswith("0804"), table  # Simplified Chinese
            strings.update((entry, text) for entry, text, _ in entries)
want = {"ProductName": "加息转存计算器", "CompanyName": "加息转存计算器作者",
        "FileVersion": version, "ProductVersion": version}
for entry, text in want.items():
    assert strings.get(entry) == text, (entry, strings.get(entry))
assert "加息转存计算器" in strings.get("FileDescription", ""), strings
assert "加息转存计算器作者" in strings.get("LegalCopyright", ""), strings
print("setup.exe version information:", numbers, strings)
PY

# Wine, and wine alone, in the Chinese locale.
win() { env LOCPATH="$work/locale" LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 "$wine" "$@"; }
win wineboot --init >/dev/null 2>&1
"$wineserver" -w
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
home="$WINEPREFIX/drive_c/users/$user"
folder="$home/AppData/Local/Programs/加息转存计算器"
menu="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/加息转存计算器.lnk"
desktop="$(readlink -f "$home/Desktop")/加息转存计算器.lnk"

# The older build, silently; the saver adds a table to its intr.txt.
win "$older" /S
"$wineserver" -w
[ -f "$folder/rollover.exe" ] || fail "the older build installed no rollover.exe"
printf '人民币存款利率表2099-01-01\r\n' | iconv -f UTF-8 -t GBK >>"$folder/intr.txt"
cp "$folder/intr.txt" "$work/edited.txt"
# The saver's deposit book, in the user's data folder.
book="$home/AppData/Roaming/rollover/存单簿.csv"
mkdir -p "$(dirname "$book")"
echo "银行或备注,金额" >"$book"

# The new build over it, silently.
win "$setup" /S
"$wineserver" -w
for file in rollover.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    translations/qtbase_zh_CN.qm LICENSE.txt 说明.txt 第三方许可.txt help/index.html \
    fonts/RolloverSong-Regular.ttf uninstall.exe shipped/intr.txt; do
    [ -f "$folder/$file" ] || fail "$file is not installed"
done
cmp -s "$folder/intr.txt" "$work/edited.txt" || fail "the upgrade replaced the edited intr.txt"
cmp -s "$folder/shipped/intr.txt" "$source/data/intr.txt" || fail "the shipped rates are not as shipped"
[ -f "$menu" ] || fail "no Start-menu entry"
[ -f "$desktop" ] || fail "no desktop shortcut"

# The entry among the installed apps.
win reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\net.pelvorin.Rollover' \
    'C:\entry.reg' /y >/dev/null 2>&1
"$wineserver" -w
python3 - "$WINEPREFIX/drive_c/entry.reg" "$version" <<'PY' || fail "the uninstall entry is not as it should be"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16")
want = {
    '"DisplayName"': '"加息转存计算器"',
    '"DisplayVersion"': '"%s"' % sys.argv[2],
    '"Publisher"': '"加息转存计算器作者"',
    '"DisplayIcon"': 'rollover.exe"',
    '"UninstallString"': 'uninstall.exe\\""',
    '"NoModify"': 'dword:00000001',
}
lines = dict(line.split("=", 1) for line in text.splitlines() if "=" in line)
for key, value in want.items():
    assert key in lines and lines[key].endswith(value), (key, lines.get(key))
assert int(lines['"EstimatedSize"'].split(":")[1], 16) > 10000, lines['"EstimatedSize"']
# A silent uninstall runs in place (_?=), so that its exit code is its own.
def unquoted(key):
    return lines[key][1:-1].replace('\\"', '"').replace('\\\\', '\\')
folder = unquoted('"InstallLocation"')
quiet = '"%s\\uninstall.exe" /S _?=%s' % (folder, folder)
assert unquoted('"QuietUninstallString"') == quiet, (unquoted('"QuietUninstallString"'), quiet)
PY

# The Start-menu entry's target, started as the shell starts it, shows the
# notice on a display of our own.
source "$(dirname "$0")/../support/virtual_display.sh"
start_virtual_display "$work" || fail "Xvfb did not start"
export DISPLAY=$display
unset WINEQT_QPA_PLATFORM
menu_windows=$(win winepath -w "$menu" 2>/dev/null)
win start /wait "$menu_windows" >/dev/null 2>&1 &
shown=
for _ in $(seq 300); do
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = 友情提示！ ] && shown=1
    done
    [ -n "$shown" ] && break
    sleep 0.1
done
[ -n "$shown" ] || fail "the Start-menu entry did not start the program to its notice"

# While the program runs, a silent install over it and a silent uninstall
# fail and change nothing: every file of the folder stays as it was, and so
# do the shortcuts and the entry among the installed apps.
hashes() { (cd "$folder" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
hashes >"$work/before"
status=0
win "$setup" /S || status=$?
echo "setup.exe /S while the program runs: exit code $status"
[ "$status" != 0 ] || fail "setup.exe /S succeeded while the program ran"
# The uninstaller as its entry's QuietUninstallString starts it, in place,
# so that its exit code is its own; and as a saver starts it, from a copy in
# %TEMP% whose exit code NSIS does not pass on.
uninstaller=$(win winepath -w "$folder/uninstall.exe")
quiet=('/S' "_?=$(win winepath -w "$folder")")
status=0
win "$uninstaller" "${quiet[@]}" || status=$?
echo "uninstall.exe ${quiet[*]} while the program runs: exit code $status"
[ "$status" != 0 ] || fail "uninstall.exe /S succeeded while the program ran"
win "$uninstaller" /S
# Its copy ends by itself; wineserver -w would wait for the program too.
for _ in $(seq 300); do
    pgrep -f 'Au_\.exe' >/dev/null || break
    sleep 0.1
done
hashes >"$work/after"
diff "$work/before" "$work/after" || fail "a file changed while the program ran"
[ -f "$menu" ] && [ -f "$desktop" ] || fail "a shortcut went while the program ran"
win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\net.pelvorin.Rollover' \
    >/dev/null 2>&1 || fail "the uninstall entry went while the program ran"

# The program closed, the same install succeeds.
"$wineserver" -k
"$wineserver" -w || true
status=0
win "$setup" /S || status=$?
[ "$status" = 0 ] || fail "setup.exe /S failed with $status after the program closed"
cmp -s "$folder/intr.txt" "$work/edited.txt" || fail "the second install replaced the edited intr.txt"

# A silent uninstall leaves only the saver's files.
status=0
win "$uninstaller" "${quiet[@]}" || status=$?
[ "$status" = 0 ] || fail "uninstall.exe ${quiet[*]} failed with $status after the program closed"
"$wineserver" -w
left=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./intr.txt " ] || fail "the uninstall left $left"
cmp -s "$folder/intr.txt" "$work/edited.txt" || fail "the uninstall changed the edited intr.txt"
[ ! -e "$menu" ] && [ ! -e "$desktop" ] || fail "the uninstall left a shortcut"
[ -f "$book" ] || fail "the uninstall removed the deposit book"
if win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\net.pelvorin.Rollover' \
    >/dev/null 2>&1; then
    fail "the uninstall entry stays"
fi
echo "PASS: $(basename "$setup") installs, upgrades, starts and uninstalls"
