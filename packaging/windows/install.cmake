# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows folder and its zip: rollover.exe with the Qt and mingw-w64
# DLLs it loads beside it, Qt's Windows platform and style plugins, Qt's
# Chinese texts, intr.txt (GBK, CR LF, as shipped), the help page, the
# program's own face, the licences and 说明.txt. Unpacked anywhere, the folder
# runs as it is; the saver edits intr.txt in it. The DLLs are stripped.

# The mingw-w64 runtime that the program and Qt's DLLs were built against.
set(mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The mingw-w64 runtime ${dll} is not found by ${CMAKE_CXX_COMPILER}")
    endif()
    list(APPEND mingw_runtime ${path})
endforeach()
# Where the tests under wine find the same DLLs: the program's target names
# the folders (DLL_DIRS).
set(dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(path ${mingw_runtime})
    get_filename_component(dir ${path} DIRECTORY)
    list(APPEND dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
set_target_properties(rollover PROPERTIES DLL_DIRS "${dll_dirs}")

install(TARGETS rollover RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    ${mingw_runtime} DESTINATION .)
# Qt's plugins, found explicitly: Debian's Qt 6.8 does not load their
# targets with its modules (QT_SKIP_AUTO_PLUGIN_INCLUSION), and the native
# style's plugin is qwindowsvistastyle up to Qt 6.6, qmodernwindowsstyle from
# Qt 6.7 on.
function(rollover_qt_plugin module plugin)
    set(config ${${module}_DIR}/Qt6${plugin}Config.cmake)
    if(NOT TARGET Qt6::${plugin} AND EXISTS ${config})
        include(${config})
    endif()
endfunction()
rollover_qt_plugin(Qt6Gui QWindowsIntegrationPlugin)
if(NOT TARGET Qt6::QWindowsIntegrationPlugin)
    message(FATAL_ERROR "Qt's Windows platform plugin is not found in ${Qt6Gui_DIR}")
endif()
set(style_plugin)
foreach(plugin QModernWindowsStylePlugin QWindowsVistaStylePlugin)
    rollover_qt_plugin(Qt6Widgets ${plugin})
    if(TARGET Qt6::${plugin})
        set(style_plugin Qt6::${plugin})
        break()
    endif()
endforeach()
if(NOT style_plugin)
    message(FATAL_ERROR "Qt's Windows style plugin is not found in ${Qt6Widgets_DIR}")
endif()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:${style_plugin}> DESTINATION styles)
install(FILES $<TARGET_PROPERTY:beside_program,QT_CHINESE> DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/data/intr.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/windows/说明.txt DESTINATION .)

# The licences of what the folder ships beside the program, in one file for
# Notepad (UTF-8 with a BOM, CR LF), written for a Windows reader: each part
# with its files, its licence and where its source is published (the
# release's address and the Debian source package it was built from, with
# the versions this build used), then the licence texts, taken from the
# licence files of this system and Debian's copyright files of the packages
# that hold what is shipped, without their pointers into the system.
#
# The Debian package that holds `path`: <prefix>_PACKAGE, _VERSION (the
# binary package's), _SOURCE and _SOURCE_VERSION.
function(rollover_debian_package path prefix)
    file(REAL_PATH ${path} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner
        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    if(NOT status EQUAL 0 OR package STREQUAL "")
        message(FATAL_ERROR "No Debian package is found that holds ${real}")
    endif()
    execute_process(COMMAND dpkg-query -W "-f=\${Version}|\${source:Package}|\${source:Version}"
        ${package} OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "|" ";" fields "${fields}")
    list(GET fields 0 version)
    list(GET fields 1 source)
    list(GET fields 2 source_version)
    set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
    set(${prefix}_VERSION ${version} PARENT_SCOPE)
    set(${prefix}_SOURCE ${source} PARENT_SCOPE)
    set(${prefix}_SOURCE_VERSION ${source_version} PARENT_SCOPE)
endfunction()

# A Debian version as snapshot.debian.org's addresses spell it.
function(rollover_url_version version out)
    string(REPLACE "+" "%2B" version "${version}")
    string(REPLACE "~" "%7E" version "${version}")
    set(${out} ${version} PARENT_SCOPE)
endfunction()

# The text of a licence from a Debian copyright file (machine-readable): the
# first "License: <name>" field with a text, unindented, its "." lines
# blank, and without the paragraphs that point into the system ("On Debian
# systems, the complete text ... /usr/share/common-licenses/...").
function(rollover_debian_licence copyright name out)
    file(READ ${copyright} body)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${name}")
    string(REGEX MATCH "\nLicense: ${pattern}\n(( [^\n]*\n)+)" match "${body}")
    if(NOT match)
        message(FATAL_ERROR "No text of the licence ${name} is found in ${copyright}")
    endif()
    string(REGEX REPLACE "\n " "\n" text "\n${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\n\\.\n" "\n\n" text "${text}")
    string(REGEX REPLACE "\n\\.\n" "\n\n" text "${text}")
    string(REGEX REPLACE "\n\n[^\n]*(\n[^\n]+)*/usr/share/[^\n]*(\n[^\n]+)*" "" text "\n${text}")
    string(STRIP "${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Qt: the cross-built one is of the host's version, from the same Debian
# source (scripts/lib/windows-qt.sh builds it so).
execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" qt6-base-dev
    OUTPUT_VARIABLE debian_qt OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ROLLOVER_QT_DEBIAN_VERSION "${debian_qt}" CACHE STRING
    "The version of Debian's qt6-base source package that the Windows build's Qt was built from, for the licence notes")
if(NOT ROLLOVER_QT_DEBIAN_VERSION)
    message(FATAL_ERROR "Set ROLLOVER_QT_DEBIAN_VERSION: no qt6-base-dev is installed to tell it")
endif()
rollover_url_version(${ROLLOVER_QT_DEBIAN_VERSION} ROLLOVER_QT_DEBIAN_URL)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" qt_series ${Qt6_VERSION})
set(ROLLOVER_QT_ARCHIVE "https://download.qt.io/archive/qt/${qt_series}/${Qt6_VERSION}")
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(ROLLOVER_STYLE_DLL qmodernwindowsstyle.dll)
else()
    set(ROLLOVER_STYLE_DLL qwindowsvistastyle.dll)
endif()
# Qt's Chinese texts: the host's file, which windows-qt.sh copies into the
# cross-built Qt.
rollover_debian_package(/usr/share/qt6/translations/qtbase_zh_CN.qm translations)
string(REGEX REPLACE "-[^-]*$" "" ROLLOVER_QT_TRANSLATIONS ${translations_SOURCE_VERSION})
set(ROLLOVER_QT_TRANSLATIONS_DEBIAN ${translations_SOURCE_VERSION})
rollover_url_version(${translations_SOURCE_VERSION} ROLLOVER_QT_TRANSLATIONS_DEBIAN_URL)
set(translations_copyright /usr/share/doc/${translations_PACKAGE}/copyright)

# The mingw-w64 runtime: libgcc and libstdc++ from gcc-mingw-w64 (which
# builds GCC's own source package: its version leads the binary's), and
# winpthreads from mingw-w64.
list(GET mingw_runtime 0 gcc_dll)
rollover_debian_package(${gcc_dll} gcc)
string(REGEX MATCH "^[0-9.]+" ROLLOVER_GCC_VERSION ${gcc_VERSION})
string(REGEX MATCH "^[0-9]+" ROLLOVER_GCC_MAJOR ${ROLLOVER_GCC_VERSION})
set(ROLLOVER_GCC_MINGW_DEBIAN ${gcc_SOURCE_VERSION})
string(FIND "${gcc_VERSION}" "+${gcc_SOURCE_VERSION}" at REVERSE)
string(SUBSTRING "${gcc_VERSION}" 0 ${at} ROLLOVER_GCC_DEBIAN)
rollover_url_version(${ROLLOVER_GCC_MINGW_DEBIAN} ROLLOVER_GCC_MINGW_DEBIAN_URL)
rollover_url_version(${ROLLOVER_GCC_DEBIAN} ROLLOVER_GCC_DEBIAN_URL)
list(GET mingw_runtime 2 pthread_dll)
rollover_debian_package(${pthread_dll} mingw)
set(ROLLOVER_MINGW_DEBIAN ${mingw_SOURCE_VERSION})
string(REGEX REPLACE "-[^-]*$" "" ROLLOVER_MINGW_VERSION ${mingw_SOURCE_VERSION})
rollover_url_version(${ROLLOVER_MINGW_DEBIAN} ROLLOVER_MINGW_DEBIAN_URL)
set(gcc_copyright /usr/share/doc/${gcc_PACKAGE}/copyright)
set(mingw_copyright /usr/share/doc/${mingw_PACKAGE}/copyright)
# Qt Core's package is libqt6core6 on Debian 12 and libqt6core6t64 on 13.
file(GLOB qt_copyright /usr/share/doc/libqt6core6/copyright /usr/share/doc/libqt6core6t64/copyright)
list(APPEND qt_copyright /usr/share/doc/libqt6core6/copyright)
list(GET qt_copyright 0 qt_copyright)
foreach(copyright ${gcc_copyright} ${mingw_copyright} ${qt_copyright} ${translations_copyright})
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "Debian's copyright file ${copyright} is missing")
    endif()
endforeach()

set(licences_in ${CMAKE_CURRENT_SOURCE_DIR}/windows/第三方许可.txt.in)
file(READ ${licences_in} notes)
string(CONFIGURE "${notes}" notes @ONLY)
set(section "\n\n==============================================================================\n")
function(rollover_append_licence title text)
    string(APPEND notes "${section}${title}${section}\n${text}\n")
    set(notes "${notes}" PARENT_SCOPE)
endfunction()
foreach(part "GNU Lesser General Public License version 3 (LGPL-3.0): Qt|LGPL-3"
        "GNU General Public License version 3 (GPL-3.0): the GCC runtime and Qt's Chinese texts, and the base of Qt's LGPL-3.0|GPL-3")
    string(REPLACE "|" ";" part "${part}")
    list(GET part 0 title)
    list(GET part 1 name)
    file(READ /usr/share/common-licenses/${name} body)
    rollover_append_licence("${title}" "${body}")
endforeach()
# GCC's copyright file is no machine-readable one: the exception is the text
# between its title and its last sentence.
file(READ ${gcc_copyright} body)
string(REGEX MATCH "GCC RUNTIME LIBRARY EXCEPTION\n.*requirements of the license of GCC\\." exception "${body}")
if(NOT exception)
    message(FATAL_ERROR "No GCC Runtime Library Exception is found in ${gcc_copyright}")
endif()
rollover_append_licence("GCC Runtime Library Exception 3.1: libstdc++-6.dll, libgcc_s_seh-1.dll" "${exception}")
rollover_debian_licence(${translations_copyright} "GPL-3 with Qt-1.0 exception" text)
rollover_append_licence("GPL-3.0 with The Qt Company GPL Exception 1.0: translations\\qtbase_zh_CN.qm" "${text}")
foreach(part "expat|MIT (Expat): winpthreads (libwinpthread-1.dll)"
        "BSD-3-clause-Lockless|BSD-3-Clause: winpthreads' pthread.h, Lockless Inc."
        "BSD-3-clause|BSD-3-Clause: winpthreads' dll_math.c, The Regents of the University of California")
    string(REPLACE "|" ";" part "${part}")
    list(GET part 0 name)
    list(GET part 1 title)
    rollover_debian_licence(${mingw_copyright} "${name}" text)
    rollover_append_licence("${title}" "${text}")
endforeach()
foreach(part "Zlib|zlib" "libpng|libpng" "FTL|FreeType" "Harfbuzz|HarfBuzz" "ISC|HarfBuzz's hb-ucd.cc"
        "BSD-3-clause|PCRE2, double-conversion, SHA-2 of RFC 6234, easing curves"
        "BSD-2-clause|PCRE2's sljit" "Expat|md4c, TinyCBOR" "CC0-1.0|SHA-3 (Keccak)"
        "brg-endian|SHA-3's brg_endian.h" "Unicode|the Unicode Character Database and CLDR")
    string(REPLACE "|" ";" part "${part}")
    list(GET part 0 name)
    list(GET part 1 title)
    rollover_debian_licence(${qt_copyright} "${name}" text)
    rollover_append_licence("${name}: ${title}, in Qt's DLLs" "${text}")
endforeach()
file(READ ${PROJECT_SOURCE_DIR}/app/fonts/OFL.txt body)
rollover_append_licence("SIL Open Font License 1.1: fonts\\, Rollover Song" "${body}")
string(REPLACE "\r\n" "\n" notes "${notes}")
string(REPLACE "\n" "\r\n" notes "${notes}")
string(ASCII 239 187 191 bom)
set(licences ${CMAKE_CURRENT_BINARY_DIR}/第三方许可.txt)
file(WRITE ${licences} "${bom}${notes}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licences_in})
install(FILES ${licences} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/help/index.html DESTINATION help)
install(FILES ${PROJECT_SOURCE_DIR}/app/fonts/RolloverSong-Regular.ttf
    ${PROJECT_SOURCE_DIR}/app/fonts/RolloverSong-Bold.ttf ${PROJECT_SOURCE_DIR}/app/fonts/OFL.txt
    DESTINATION fonts)
# Every program file of the folder without its symbols.
install(CODE "
    file(GLOB_RECURSE binaries \"\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\${CMAKE_INSTALL_PREFIX}/*.exe\")
    foreach(binary \${binaries})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

set(CPACK_PACKAGE_NAME rollover)
# The publisher as the installer, its version information and the entry
# among the installed apps show it to a Chinese saver.
set(CPACK_PACKAGE_VENDOR "加息转存计算器作者")
set(CPACK_ROLLOVER_COPYRIGHT "Copyright © 2026 加息转存计算器作者，GPL-3.0-or-later")
# The zip by default; the installer with cpack -G NSIS (Debian's nsis),
# from our own template in windows/nsis/.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "rollover-${PROJECT_VERSION}-windows-x64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack_generators.cmake)
set(CPACK_NSIS_DISPLAY_NAME "加息转存计算器")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "net.pelvorin.Rollover")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_ROLLOVER_ICON ${PROJECT_SOURCE_DIR}/app/icons/rollover.ico)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows/nsis)
include(CPack)
