# Third-party libraries, each wrapped in a target so the rest of the build
# never touches include paths or flags directly.

# wxBase only, for the display-free core library.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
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
