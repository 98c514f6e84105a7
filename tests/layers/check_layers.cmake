# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Each layer includes only the layers below it: ratedata, then calc, then
# ui, then app. Fails, naming the file and the line, where a source of a
# lower layer includes a header of a higher one.
#   cmake -DROOT=<folder holding the layers> -P check_layers.cmake
set(layers ratedata calc ui app)
set(found 0)
foreach(layer ${layers})
    list(FIND layers ${layer} level)
    file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" included
                "${line}")
            list(FIND layers ${included} includedLevel)
            if(includedLevel GREATER level)
                file(RELATIVE_PATH name ${ROOT} ${source})
                message(SEND_ERROR "${name} (${layer}) includes ${included}: ${line}")
                math(EXPR found "${found} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found EQUAL 0)
    message(STATUS "Every layer includes only the layers below it")
endif()
