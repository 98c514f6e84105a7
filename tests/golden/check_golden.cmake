# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the scenario runner over the scenarios and compares its output with
# the golden file byte for byte. On a difference it prints the first block
# that differs, as expected and as printed now.
#   cmake -DRUNNER=... -DSCENARIOS=... -DEXPECTED=... -DACTUAL=... -P check_golden.cmake
# A runner built for another machine runs under EMULATOR (-DEMULATOR=node for
# the phone page's build).
execute_process(COMMAND ${EMULATOR} ${RUNNER} INPUT_FILE ${SCENARIOS} OUTPUT_FILE ${ACTUAL}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario_runner failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
    RESULT_VARIABLE different)
if(different EQUAL 0)
    return()
endif()

file(READ ${EXPECTED} expected)
file(READ ${ACTUAL} actual)
string(LENGTH "${expected}" expected_length)
string(LENGTH "${actual}" actual_length)

# The longest common start, by halving.
set(low 0)
if(expected_length LESS actual_length)
    set(high ${expected_length})
else()
    set(high ${actual_length})
endif()
while(low LESS high)
    math(EXPR middle "(${low} + ${high} + 1) / 2")
    string(SUBSTRING "${expected}" 0 ${middle} a)
    string(SUBSTRING "${actual}" 0 ${middle} b)
    if(a STREQUAL b)
        set(low ${middle})
    else()
        math(EXPR high "${middle} - 1")
    endif()
endwhile()

# The block around the first difference: from its "== " line to the next.
function(block_at text offset out)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(FIND "${before}" "\n== " start REVERSE)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${text}" ${start} -1 rest)
    string(SUBSTRING "${rest}" 1 -1 after_start)
    string(FIND "${after_start}" "\n== " end)
    if(end GREATER_EQUAL 0)
        math(EXPR end "${end} + 2")
        string(SUBSTRING "${rest}" 0 ${end} rest)
    endif()
    set(${out} "${rest}" PARENT_SCOPE)
endfunction()
# The line around the first difference.
function(line_at text offset out)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(FIND "${before}" "\n" start REVERSE)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${text}" ${start} -1 rest)
    string(FIND "${rest}" "\n" end)
    string(SUBSTRING "${rest}" 0 ${end} line)
    set(${out} "${line}" PARENT_SCOPE)
endfunction()
line_at("${expected}" ${low} expected_line)
line_at("${actual}" ${low} actual_line)
block_at("${expected}" ${low} expected_block)
block_at("${actual}" ${low} actual_block)
# The blocks are printed as they are: message() would wrap them.
get_filename_component(folder ${ACTUAL} DIRECTORY)
file(WRITE ${folder}/first_difference.txt
    "The output differs from ${EXPECTED} at byte ${low}:\n"
    "expected:    ${expected_line}\nprinted now: ${actual_line}\nin this block.\n"
    "Expected:\n${expected_block}\nPrinted now (all of it in ${ACTUAL}):\n${actual_block}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${folder}/first_difference.txt)
message(FATAL_ERROR "The golden file differs. A change that is meant is taken in with scripts/golden.")
