# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that holds a file's bytes, for the phone page's core,
# which has no folder to read the shipped rate file from.
#   cmake -DINPUT=data/intr.txt -DOUTPUT=shipped_rates_data.cpp -P embed_file.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions count no repeats).
string(REPEAT "'[^']*'," 16 sixteen)
string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
math(EXPR length "${hex_length} / 2")
file(WRITE ${OUTPUT}.part
    "// Made from ${INPUT} by embed_file.cmake: do not edit.\n"
    "#include \"shipped_rates.h\"\n\n"
    "namespace {\n"
    "const char kBytes[${length} + 1] = {\n    ${bytes}'\\0'};\n"
    "} // namespace\n\n"
    "std::string_view web::shippedRateFile()\n{\n"
    "    return std::string_view(kBytes, ${length});\n}\n")
file(RENAME ${OUTPUT}.part ${OUTPUT})
