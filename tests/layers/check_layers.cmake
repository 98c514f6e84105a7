# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The layers, one way down: ratedata, calc, present, store, ui, app. Fails,
# naming the file and the line, where a source breaks the rule checked:
#   CHECK=upward (the default): a source of a layer includes a header of a
#     higher one;
#   CHECK=qt: a source of the core (ratedata, calc, present), which is
#     standard C++17, includes a Qt header.
#   cmake -DROOT=<folder holding the layers> [-DCHECK=upward|qt] -P check_layers.cmake
set(layers ratedata calc present store ui app)
set(core ratedata calc present)
if(NOT CHECK)
    set(CHECK upward)
endif()

# A project header, "layer/name.h", and the layer it names.
set(project_include "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/")
# Qt's headers: <QString>, <QtCore/QDate>, <qglobal.h> and the like, between
# <> or "", which find them alike. No standard header starts with Q or qt, or
# is a q….h (<queue> is not one).
set(qt_include "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt|q[a-z0-9_]*\\.h[>\"])")

# The lines of a source, one element each: the characters that would split
# or join a CMake list's elements are set aside, and put back by shown().
string(ASCII 1 backslash)
string(ASCII 2 open)
string(ASCII 3 close)
string(ASCII 4 semicolon)
function(read_lines source out)
    file(READ ${source} text)
    string(REPLACE "\\" "${backslash}" text "${text}")
    string(REPLACE "[" "${open}" text "${text}")
    string(REPLACE "]" "${close}" text "${text}")
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(shown line out)
    string(REPLACE "${backslash}" "\\" line "${line}")
    string(REPLACE "${open}" "[" line "${line}")
    string(REPLACE "${close}" "]" line "${line}")
    string(REPLACE "${semicolon}" ";" line "${line}")
    string(STRIP "${line}" line)
    set(${out} "${line}" PARENT_SCOPE)
endfunction()

# What a line of a source of <layer> breaks, or "" where it breaks nothing.
function(broken layer line out)
    set(${out} "" PARENT_SCOPE)
    if(CHECK STREQUAL "upward" AND line MATCHES "${project_include}")
        list(FIND layers ${layer} level)
        list(FIND layers ${CMAKE_MATCH_1} includedLevel)
        if(includedLevel GREATER level)
            set(${out} "includes ${CMAKE_MATCH_1}" PARENT_SCOPE)
        endif()
    elseif(CHECK STREQUAL "qt" AND line MATCHES "${qt_include}")
        set(${out} "includes Qt" PARENT_SCOPE)
    endif()
endfunction()

if(CHECK STREQUAL "upward")
    set(checked ${layers})
elseif(CHECK STREQUAL "qt")
    set(checked ${core})
else()
    message(FATAL_ERROR "CHECK is upward or qt, not ${CHECK}")
endif()
set(found 0)
foreach(layer ${checked})
    file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(source ${sources})
        file(RELATIVE_PATH name ${ROOT} ${source})
        read_lines(${source} lines)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            broken(${layer} "${line}" what)
            if(what)
                shown("${line}" text)
                # One line a finding, as a compiler names a file and a line.
                message(NOTICE "${name}:${number}: (${layer}) ${what}: ${text}")
                math(EXPR found "${found} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found GREATER 0)
    message(FATAL_ERROR "Includes that break the layers (CHECK=${CHECK}): ${found}")
elseif(CHECK STREQUAL "upward")
    message(STATUS "Every layer includes only the layers below it")
else()
    list(JOIN core ", " names)
    message(STATUS "The core (${names}) includes no Qt header")
endif()
