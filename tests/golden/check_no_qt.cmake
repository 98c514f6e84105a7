# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails where the scenario runner, as built, loads a Qt library.
#   cmake -DRUNNER=... -P check_no_qt.cmake
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${RUNNER}
    RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library IN LISTS resolved unresolved)
    get_filename_component(name ${library} NAME)
    if(name MATCHES "Qt")
        message(FATAL_ERROR "The scenario runner loads ${library}: it must link no Qt")
    endif()
endforeach()
message(STATUS "The scenario runner loads no Qt: ${resolved}")
