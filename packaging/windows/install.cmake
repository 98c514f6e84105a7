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
# Notepad (UTF-8 with a BOM, CR LF): Qt's, with its version and where its
# source is to be had, the mingw-w64 runtime's from Debian's copyright files
# of the packages that hold its DLLs, and the bundled font's.
set(ROLLOVER_QT_SOURCE "" CACHE STRING
    "Where the Windows build's Qt source comes from, for the licence notes (scripts/windows sets it)")
if(NOT ROLLOVER_QT_SOURCE)
    set(ROLLOVER_QT_SOURCE "Debian's qt6-base source package of Qt ${Qt6_VERSION}")
endif()
set(runtime_copyrights)
foreach(path ${mingw_runtime})
    file(REAL_PATH ${path} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner
        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT status EQUAL 0 OR NOT EXISTS ${copyright})
        message(FATAL_ERROR "No copyright file is found for the mingw-w64 runtime ${real}")
    endif()
    list(APPEND runtime_copyrights ${copyright})
endforeach()
list(REMOVE_DUPLICATES runtime_copyrights)
set(licences_in ${CMAKE_CURRENT_SOURCE_DIR}/windows/第三方许可.txt.in)
file(READ ${licences_in} notes)
string(CONFIGURE "${notes}" notes @ONLY)
set(section "\n\n==============================================================================\n")
foreach(part "LGPL-3.0 (Qt)|/usr/share/common-licenses/LGPL-3"
        "GPL-3.0 (which Qt's LGPL-3.0 and the GCC runtime refer to)|/usr/share/common-licenses/GPL-3")
    string(REPLACE "|" ";" part "${part}")
    list(GET part 0 title)
    list(GET part 1 file)
    file(READ ${file} body)
    string(APPEND notes "${section}${title}${section}\n${body}")
endforeach()
foreach(copyright ${runtime_copyrights})
    file(READ ${copyright} body)
    string(APPEND notes "${section}mingw-w64 runtime: ${copyright}${section}\n${body}")
endforeach()
file(READ ${PROJECT_SOURCE_DIR}/app/fonts/OFL.txt body)
string(APPEND notes "${section}SIL Open Font License 1.1 (fonts/, Rollover Song)${section}\n${body}")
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
