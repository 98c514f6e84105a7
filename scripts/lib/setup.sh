# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for the project's scripts: installs the Debian packages the
# build needs when they are missing, then configures and builds.
# Sourced, not run; expects ROOT to be the project's root.
# The arrays it sets are for the scripts that source it.
# shellcheck shell=bash disable=SC2034

# The caller's locale, for the program that scripts/run starts.
CALLER_LOCALE=(env -u LC_ALL -u LANG -u LANGUAGE ${LC_ALL+"LC_ALL=$LC_ALL"} ${LANG+"LANG=$LANG"}
    ${LANGUAGE+"LANGUAGE=$LANGUAGE"})
# The tools take file names and texts in UTF-8 whatever locale the caller has
# set, or none: CPack cannot even read a file of a Chinese name in the C
# locale. Every Debian has C.UTF-8.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

# Packages for building, testing and showing the calculator in Chinese (it
# brings its own face; Qt's translations give its menus).
BASE_PACKAGES=(cmake make g++ qt6-base-dev qt6-translations-l10n)
# Packages for the fuzz targets (clang with libFuzzer and its sanitizers).
# The unversioned names: clang 14 on Debian 12, clang 19 on Debian 13.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# Packages for the test that starts the installed program on a virtual
# display and checks its desktop entry and metadata, for the licence check,
# which takes git to leave out what .gitignore names (the builds), and for
# the formatting check (clang-format 14 on Debian 12, 19 on Debian 13: the
# sources are laid out so that both agree), and for the test that reads the
# calendar file back with a library of Python's (icalendar 4 on Debian 12,
# 6 on Debian 13).
TEST_PACKAGES=(xvfb xdotool desktop-file-utils appstream reuse git clang-format python3-icalendar)
# Packages for making the .deb: dpkg-shlibdeps and dpkg-buildflags, and
# file, with which CPack finds the programs whose libraries it looks up.
PACKAGE_PACKAGES=(dpkg-dev file)
# Packages for the measurements.
BENCH_PACKAGES=(libbenchmark-dev xvfb valgrind)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$pkg"
        fi
    done
}

# ensure_packages PKG...: installs what is missing, as root or through sudo.
ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo=(sudo)
        else
            echo "Missing packages: ${missing[*]}" >&2
            echo "Install them as root: apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_jobs() {
    nproc 2>/dev/null || echo 2
}

# configure_and_build BUILD_DIR [CMAKE_ARGS...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(build_jobs)"
}
# Packages for the Windows build: mingw-w64, wine to run its tests, the host
# Qt's tools and translations, Ninja, what apt-get source needs, perl for
# Qt's header sync, python3 for the zip's check, NSIS for the installer, and
# for the installer's test a virtual display, xdotool and the locale sources
# (it makes a Chinese locale of its own).
WINDOWS_PACKAGES=(cmake g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    wine wine64 ninja-build dpkg-dev xz-utils perl python3 nsis xvfb xdotool locales)
