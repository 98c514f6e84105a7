# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a library links, directly and through the libraries it links, found
# at configure time and written for check_links.cmake to judge: one line a
# chain, "calc -> ratedata -> Qt6::Core". Both what the library is linked
# with (LINK_LIBRARIES) and what it passes on (INTERFACE_LINK_LIBRARIES)
# count; an entry that is a generator expression is written whole, so that
# what it names in any configuration is seen, and the targets in it are
# walked in turn.
#   include(link_chains.cmake)
#   rollover_write_link_chains(<file> <library>...)
#   rollover_write_link_chains_at_end(<file> <library>...)

# The chains below <chain> (a list of targets, the last one walked), into
# the list <out>.
function(rollover_link_chains chain out)
    list(GET chain -1 library)
    list(JOIN chain " -> " shown)
    set(entries)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(value ${library} ${property})
        if(value)
            list(APPEND entries ${value})
        endif()
    endforeach()
    set(found)
    foreach(entry IN LISTS entries)
        # ::@(…) marks what a folder other than the library's own linked.
        if(entry MATCHES "^::@")
            continue()
        endif()
        list(APPEND found "${shown} -> ${entry}")
        set(names ${entry})
        if(entry MATCHES "\\$<")
            string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${entry}")
        endif()
        foreach(name IN LISTS names)
            if(TARGET ${name} AND NOT name IN_LIST chain)
                rollover_link_chains("${chain};${name}" below)
                list(APPEND found ${below})
            endif()
        endforeach()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every chain from each <library>, into <file>; a library that links nothing
# is a chain of its own, so that the file names every library walked.
function(rollover_write_link_chains file)
    set(lines)
    foreach(library IN LISTS ARGN)
        if(NOT TARGET ${library})
            message(SEND_ERROR "No library ${library} to walk for what it links")
            continue()
        endif()
        rollover_link_chains(${library} chains)
        list(APPEND lines ${library} ${chains})
    endforeach()
    list(REMOVE_DUPLICATES lines)
    list(JOIN lines "\n" text)
    file(WRITE ${file} "${text}\n")
endfunction()

# The same at the end of the top folder's configure, once every folder has
# linked what it links (a deferred call reads its arguments only then, in
# the top folder: they are written out here).
function(rollover_write_link_chains_at_end file)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
        CALL rollover_write_link_chains [[${file}]] ${ARGN})")
endfunction()
