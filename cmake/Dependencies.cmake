# Third-party libraries, each wrapped in a target so the rest of the build
# never touches include paths or flags directly.

# wxBase and its XML library (the municipal forecast), for the display-free
# core library.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS xml base)
add_library(wx_base INTERFACE)
target_include_directories(wx_base SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_link_libraries(wx_base INTERFACE ${wxWidgets_LIBRARIES})
target_compile_definitions(wx_base INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(wx_base INTERFACE ${wxWidgets_CXX_FLAGS})

# The GUI libraries, for the windows and the executable.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS html adv core base)
add_library(wx_gui INTERFACE)
target_include_directories(wx_gui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_link_libraries(wx_gui INTERFACE ${wxWidgets_LIBRARIES})
target_compile_definitions(wx_gui INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(wx_gui INTERFACE ${wxWidgets_CXX_FLAGS})

find_package(CURL 7.68 REQUIRED)
find_package(Threads REQUIRED)

find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
find_program(XGETTEXT_EXECUTABLE xgettext)

# nlohmann-json, header-only, for the OpenData API's answers. A package of the
# target platform comes first (vcpkg, MSYS2); else Debian's headers in
# /usr/include, which serve the MinGW-w64 cross-build too, although its find
# root would hide them.
add_library(nlohmann_json_headers INTERFACE)
find_package(nlohmann_json 3.2 CONFIG QUIET)
if(nlohmann_json_FOUND)
    target_link_libraries(nlohmann_json_headers INTERFACE nlohmann_json::nlohmann_json)
else()
    find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp
        PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
    if(NOT NLOHMANN_JSON_INCLUDE_DIR)
        message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev "
            "(scripts/setup-debian.sh) or set NLOHMANN_JSON_INCLUDE_DIR")
    endif()
    set(nlohmann_json_dir ${NLOHMANN_JSON_INCLUDE_DIR})
    if(CMAKE_CROSSCOMPILING)
        # The build machine's include folder also holds its C library's
        # headers, which must never reach the cross-compiler: only the
        # library's own folder is copied into the build tree.
        set(nlohmann_json_dir ${CMAKE_BINARY_DIR}/third-party/include)
        file(COPY ${NLOHMANN_JSON_INCLUDE_DIR}/nlohmann DESTINATION ${nlohmann_json_dir})
    endif()
    target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${nlohmann_json_dir})
endif()
