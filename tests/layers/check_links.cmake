# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The core's libraries (ratedata, calc, present), standard C++17, link no Qt
# library, directly or through another. Fails, naming each chain that
# reaches one, on the chains that link_chains.cmake wrote at configure time:
#   cmake -DCHAINS=<file of chains> -P check_links.cmake
# Qt by its targets (Qt6::Core, Qt::Core) or its files (libQt6Core.so,
# -lQt6Core).
set(qt "Qt[0-9]*::|Qt[56]")

file(STRINGS ${CHAINS} chains)
if(NOT chains)
    message(FATAL_ERROR "${CHAINS} names no library")
endif()
set(libraries)
set(found 0)
foreach(chain IN LISTS chains)
    string(REGEX REPLACE " -> .*" "" library "${chain}")
    list(APPEND libraries ${library})
    # Each chain as far as its first Qt library, not on into Qt's own.
    set(above "")
    string(FIND "${chain}" " -> " last REVERSE)
    if(last GREATER 0)
        string(SUBSTRING "${chain}" 0 ${last} above)
    endif()
    if(chain MATCHES "${qt}" AND NOT above MATCHES "${qt}")
        message(NOTICE "${library} links Qt: ${chain}")
        math(EXPR found "${found} + 1")
    endif()
endforeach()
list(REMOVE_DUPLICATES libraries)
list(JOIN libraries ", " names)
if(found GREATER 0)
    message(FATAL_ERROR "Chains from the core (${names}) to Qt: ${found}")
endif()
message(STATUS "The core (${names}) links no Qt library")
