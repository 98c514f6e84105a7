# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for 64-bit Windows, cross-built with mingw-w64 from Debian's own
# qt6-base source, of the same version as the host's Qt. Built once into a
# cache folder and kept there; built again only when it is missing or of
# another version. Sourced by scripts/windows; expects ROOT.
# shellcheck shell=bash

# The cache: ROLLOVER_WINDOWS_CACHE, else the user's cache folder.
windows_cache_dir() {
    printf '%s\n' "${ROLLOVER_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rollover-windows}"
}

# The version of the host's Qt, as Debian numbers it (6.4.2+dfsg-10).
host_qt_version() {
    dpkg-query -W -f='${source:Version}' qt6-base-dev
}

# deb-src lines for every archive this machine's apt already uses, in an apt
# configuration of our own: the machine's sources stay as they are.
write_source_list() {
    local out=$1 file
    : >"$out"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        # deb822 stanzas, separated by blank lines.
        awk -v out="$out" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && uris != "") {
                    opt = signed != "" ? "[signed-by=" signed "] " : ""
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                        print "deb-src " opt u[i] " " s[j] " " comps >> out
                }
                types = uris = suites = comps = signed = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            { key = $1; sub(/:$/, "", key); $1 = ""; sub(/^ /, "") }
            key == "Types" { types = $0 }
            key == "URIs" { uris = $0 }
            key == "Suites" { suites = $0 }
            key == "Components" { comps = $0 }
            key == "Signed-By" { signed = $0 }
            END { flush() }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$out"
    done
    [ -s "$out" ]
}

# Fetches the qt6-base source of the given version into the current folder.
fetch_qt_source() {
    local version=$1 apt_dir
    apt_dir=$(pwd)/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    write_source_list "$apt_dir/sources.list" ||
        { echo "No Debian archive found in apt's sources" >&2; return 1; }
    local apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list"
        -o "Dir::Etc::sourceparts=-" -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache::archives=$apt_dir/archives" -o "APT::Sandbox::User=root")
    apt-get "${apt_options[@]}" update -q
    apt-get "${apt_options[@]}" source -q --only-source "qt6-base=$version"
}

# ensure_windows_qt: prints the prefix of the cross-built Qt, building it
# first when the cache lacks it. Its progress goes to standard error.
ensure_windows_qt() {
    local version cache prefix work source
    version=$(host_qt_version)
    cache=$(windows_cache_dir)
    prefix="$cache/qt-$version-mingw-w64"
    if [ -f "$prefix/.complete" ]; then
        echo "== Qt $version for Windows: cached in $prefix" >&2
        printf '%s\n' "$prefix"
        return 0
    fi
    echo "== Qt $version for Windows: building into $prefix (once)" >&2
    # Other versions' builds go: only the host's version is used.
    rm -rf "$cache"/qt-*-mingw-w64 "$cache"/work
    work="$cache/work"
    mkdir -p "$work"
    (
        set -e
        cd "$work"
        echo "-- fetching Debian's qt6-base $version source" >&2
        fetch_qt_source "$version" >&2
        source=$(dirname "$(find "$work" -mindepth 2 -maxdepth 2 -name configure | head -1)")
        [ -f "$source/src/corelib/CMakeLists.txt" ] || { echo "No qt6-base source unpacked" >&2; exit 1; }
        mkdir -p build
        cd build
        echo "-- configuring Qt for Windows" >&2
        "$source/configure" -prefix "$prefix" -xplatform win32-g++ -qt-host-path /usr \
            -release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-icu \
            -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
            -no-feature-concurrent -no-feature-tabletevent -no-feature-jpeg \
            -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -qt-doubleconversion \
            -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/packaging/windows/mingw-w64-x86_64.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
        echo "-- building Qt for Windows" >&2
        cmake --build . --parallel "$(build_jobs)" >&2
        cmake --install . >&2
        # Qt's translations for the Windows folder, from the host's package.
        mkdir -p "$prefix/translations"
        cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$prefix/translations/"
    ) || { echo "Building Qt for Windows failed" >&2; return 1; }
    rm -rf "$work"
    touch "$prefix/.complete"
    printf '%s\n' "$prefix"
}
