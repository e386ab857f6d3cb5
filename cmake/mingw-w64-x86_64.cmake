# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers.
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCALYRA_MINGW_PREFIX=/opt/calyra-mingw-sdk
#
# CALYRA_MINGW_PREFIX (or the environment variable of that name) is the prefix
# holding the Windows builds of wxWidgets, libcurl and GoogleTest, as
# scripts/build-mingw-sdk.sh makes it. Programs built here run under Wine,
# which CTest and test discovery use as the emulator.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CALYRA_MINGW_HOST x86_64-w64-mingw32)

# The posix-threads variant: the code uses std::thread and std::mutex.
set(CMAKE_C_COMPILER ${CALYRA_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALYRA_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${CALYRA_MINGW_HOST}-windres)

if(NOT CALYRA_MINGW_PREFIX AND DEFINED ENV{CALYRA_MINGW_PREFIX})
    set(CALYRA_MINGW_PREFIX "$ENV{CALYRA_MINGW_PREFIX}")
endif()
if(NOT CALYRA_MINGW_PREFIX)
    set(CALYRA_MINGW_PREFIX /opt/calyra-mingw-sdk)
endif()
set(CALYRA_MINGW_PREFIX "${CALYRA_MINGW_PREFIX}" CACHE PATH "Prefix of the Windows libraries")
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALYRA_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${CALYRA_MINGW_PREFIX} /usr/${CALYRA_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The prefix's wx-config, never the build machine's: the script itself rather
# than the bin/ link to it, which may point into the folder the prefix was
# built in; --prefix tells it where it lives now. Both follow the prefix
# (FORCE), so a build folder given another prefix does not keep the old one's
# script. FindwxWidgets passes the options to every call, whatever components
# are asked for (xml brings the prefix's static expat with it).
set(wxWidgets_CONFIG_EXECUTABLE
    ${CALYRA_MINGW_PREFIX}/lib/wx/config/${CALYRA_MINGW_HOST}-msw-unicode-static-3.2
    CACHE FILEPATH "" FORCE)
set(wxWidgets_CONFIG_OPTIONS --prefix=${CALYRA_MINGW_PREFIX} --host=${CALYRA_MINGW_HOST} --static
    CACHE STRING "" FORCE)

# The MinGW runtime (libstdc++, libgcc, winpthread) linked in, so that the
# executables need no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Release builds ship without symbols and debug sections (a third of the size).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s")

find_program(CALYRA_WINE_EXECUTABLE NAMES wine wine64)
if(CALYRA_WINE_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CALYRA_WINE_EXECUTABLE})
endif()
