# Writes a C++ header holding the bytes of one file as an array, so that
# images can be built into the program without tools beyond CMake.
# Script mode:
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DSYMBOL=<array name> -P EmbedFile.cmake
# The header defines
#   static const unsigned char <SYMBOL>[] = { ... };
foreach(var INPUT OUTPUT SYMBOL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "EmbedFile.cmake needs -D${var}=...")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
endif()

# Two hex digits per byte; sixteen bytes per line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n    " bytes "${bytes}")
string(REGEX REPLACE ",[ \n]*$" "" bytes "${bytes}")

get_filename_component(input_name "${INPUT}" NAME)
set(content "// Generated from ${input_name} by EmbedFile.cmake: do not edit.\n")
string(APPEND content "#pragma once\n\n")
string(APPEND content "static const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n")

file(WRITE "${OUTPUT}" "${content}")
