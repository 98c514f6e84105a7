#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows zip from the build and checks what a saver unpacks: the
# folder's files, intr.txt as shipped, 说明.txt in UTF-8 with BOM, a GUI
# program with its icon and version information, stripped DLLs, and every
# DLL that the program and its DLLs load either beside them or Windows' own.
set -euo pipefail
build=$1
source=$2
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
zip=$(ls "$work"/rollover-*-windows-x64.zip)
folder=$(basename "$zip" .zip)
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unpacked"
top="$work/unpacked/$folder"
[ -d "$top" ] || fail "the zip holds no folder $folder"

for file in rollover.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll platforms/qwindows.dll \
    translations/qtbase_zh_CN.qm intr.txt LICENSE.txt 说明.txt 第三方许可.txt help/index.html \
    fonts/RolloverSong-Regular.ttf fonts/RolloverSong-Bold.ttf fonts/OFL.txt; do
    [ -f "$top/$file" ] || fail "$file is not in the zip"
done
# The native style, by the name of the Qt it was built with.
[ -f "$top/styles/qmodernwindowsstyle.dll" ] || [ -f "$top/styles/qwindowsvistastyle.dll" ] ||
    fail "no Windows style plugin is in the zip"
cmp "$top/intr.txt" "$source/data/intr.txt" || fail "intr.txt is not the shipped file"
grep -q $'\r$' "$top/intr.txt" || fail "intr.txt has no CR LF"
[ "$(head -c 3 "$top/说明.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "说明.txt has no BOM"
grep -q $'\r$' "$top/说明.txt" || fail "说明.txt has no CR LF"
grep -q "64 位 Windows 10 或更新版本" "$top/说明.txt" || fail "说明.txt names no Windows it needs"
# One text for the installed copy and the zip's: how each starts and goes,
# and that the deposit book in %APPDATA% stays when either goes.
for text in "“开始”菜单" "“设置”→“应用”" "uninstall.exe" "rollover.exe" "删除整个文件夹" \
    '%APPDATA%\rollover' "存单簿.csv" "新利率.csv" "存单簿.csv.bak" "上次提醒.txt" \
    '%LOCALAPPDATA%\Programs\加息转存计算器\intr.txt' "卸载程序和删除压缩包的文件夹都不会删除存单簿"; do
    grep -qF "$text" "$top/说明.txt" || fail "说明.txt lacks \"$text\""
done
if grep -q "程序不在别处留下文件" "$top/说明.txt"; then
    fail "说明.txt says the program leaves no file elsewhere, but the book is in %APPDATA%"
fi
# The shipped libraries' licences, with Qt's version and source.
licences=$top/第三方许可.txt
[ "$(head -c 3 "$licences" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "第三方许可.txt has no BOM"
[ "$(grep -c $'[^\r]$' "$licences")" = 0 ] || fail "第三方许可.txt has lines without CR LF"
grep -qE "^1\. Qt 6\.[0-9]+\.[0-9]+ " "$licences" || fail "第三方许可.txt names no Qt version"
for text in "qt6-base source package, version" \
    "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE" \
    "GCC RUNTIME LIBRARY EXCEPTION" "winpthreads" "SIL OPEN FONT LICENSE"; do
    grep -q "$text" "$licences" || fail "第三方许可.txt lacks \"$text\""
done
# Written for a Windows reader: where each part's source is published, the
# release's and Debian's, each shipped part's licence text, and no path of
# the system that built it.
qt=$(grep -oE "^1\. Qt 6\.[0-9]+\.[0-9]+" "$licences" | cut -d' ' -f3)
for text in "https://download.qt.io/archive/qt/${qt%.*}/$qt/submodules/qtbase-everywhere-src-$qt.tar.xz" \
    "https://download.qt.io/archive/qt/${qt%.*}/$qt/submodules/qttranslations-everywhere-src-" \
    "https://snapshot.debian.org/package/qt6-base/" "https://snapshot.debian.org/package/qt6-translations/" \
    "https://ftp.gnu.org/gnu/gcc/gcc-" "https://snapshot.debian.org/package/gcc-mingw-w64/" \
    "mingw-w64/mingw-w64-release/mingw-w64-v" "https://snapshot.debian.org/package/mingw-w64/" \
    "https://github.com/notofonts/noto-cjk" \
    "translations\\qtbase_zh_CN.qm" "The Qt Company GPL Exception 1.0" "The FreeType Project LICENSE" \
    "zlib" "libpng" "HarfBuzz" "PCRE2" "double-conversion" "md4c" "TinyCBOR" "Unicode"; do
    grep -qF "$text" "$licences" || fail "第三方许可.txt lacks \"$text\""
done
if grep -nE "/usr/|/etc/|apt-get|/share/doc" "$licences"; then
    fail "第三方许可.txt names paths or commands of the system that built it"
fi

headers=$("$objdump" -p "$top/rollover.exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "rollover.exe is not a GUI program"
# The version information's description, in UTF-16 as resources keep it.
python3 - "$top/rollover.exe" <<'PY' || fail "rollover.exe has no icon or version information"
import sys
data = open(sys.argv[1], "rb").read()
for text in ("FileDescription", "加息转存计算器", "ProductVersion", "LegalCopyright"):
    assert text.encode("utf-16-le") in data, text
assert b"\x89PNG" in data  # the icon's images
PY

# Stripped: no symbol table and no debugging sections.
while IFS= read -r -d '' binary; do
    sections=$("$objdump" -h "$binary")
    if grep -q '\.debug_' <<<"$sections"; then
        fail "${binary#$top/} is not stripped"
    fi
done < <(find "$top" -name '*.dll' -print0 -o -name '*.exe' -print0)

# Every DLL loaded is in the folder or is one of Windows' own.
shipped=$(find "$top" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
while IFS= read -r -d '' binary; do
    for dll in $("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
        grep -qxF "$dll" <<<"$shipped" && continue
        case $dll in
            kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
                advapi32.dll | comdlg32.dll | imm32.dll | winmm.dll | ws2_32.dll | uxtheme.dll | \
                dwmapi.dll | shlwapi.dll | version.dll | netapi32.dll | userenv.dll | mpr.dll | \
                setupapi.dll | wtsapi32.dll | d3d9.dll | d3d11.dll | dxgi.dll | d3d12.dll | \
                dwrite.dll | d2d1.dll | msvcrt.dll | api-ms-win-*.dll | authz.dll | ntdll.dll | \
                secur32.dll | crypt32.dll | bcrypt.dll | comctl32.dll | winspool.drv | usp10.dll | \
                gdiplus.dll | oleacc.dll | shcore.dll) ;;
            *) fail "${binary#$top/} loads $dll, which is not in the folder" ;;
        esac
    done
done < <(find "$top" -name '*.dll' -print0 -o -name '*.exe' -print0)

echo "PASS: $(basename "$zip"), $(du -k "$zip" | cut -f1) KiB, lays the Windows folder out"
