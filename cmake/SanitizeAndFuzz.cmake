# Sanitizers and fuzzing, both off by default.
#
#   -DCALYRA_SANITIZE="address;undefined"   AddressSanitizer (with leak checks) and UBSan
#   -DCALYRA_SANITIZE=thread                ThreadSanitizer
#   -DCALYRA_FUZZ=ON                        fuzz targets built with libFuzzer (clang only)
#
# The flags apply to the whole build, so the libraries the tests exercise are
# instrumented too. CTest runs every test with the matching *_OPTIONS, which
# name the suppressions for system libraries in tests/sanitizers/.
set(CALYRA_SANITIZE "" CACHE STRING "Sanitizers to build with: \"address;undefined\" or \"thread\"")
option(CALYRA_FUZZ "Build the fuzz targets with clang's libFuzzer" OFF)

set(CALYRA_SANITIZER_ENVIRONMENT "")
if(CALYRA_SANITIZE)
    set(known address undefined thread)
    foreach(sanitizer ${CALYRA_SANITIZE})
        if(NOT sanitizer IN_LIST known)
            message(FATAL_ERROR "CALYRA_SANITIZE: unknown sanitizer \"${sanitizer}\" (use \"address;undefined\" or \"thread\")")
        endif()
    endforeach()
    if("thread" IN_LIST CALYRA_SANITIZE AND NOT CALYRA_SANITIZE STREQUAL "thread")
        message(FATAL_ERROR "CALYRA_SANITIZE: thread cannot be combined with other sanitizers")
    endif()
    if(MSVC)
        message(FATAL_ERROR "CALYRA_SANITIZE needs GCC or clang")
    endif()

    list(JOIN CALYRA_SANITIZE "," sanitizers)
    add_compile_options(-fsanitize=${sanitizers} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${sanitizers})
    if("undefined" IN_LIST CALYRA_SANITIZE)
        # Every finding fails the test, rather than a line in its output.
        add_compile_options(-fno-sanitize-recover=undefined)
        # The framework's headers downcast wxTheApp to the GUI application
        # class; the vptr check would make the display-free core link the GUI
        # library for that class's type information.
        add_compile_options(-fno-sanitize=vptr)
    endif()

    set(supp ${PROJECT_SOURCE_DIR}/tests/sanitizers)
    if(CALYRA_SANITIZE STREQUAL "thread")
        list(APPEND CALYRA_SANITIZER_ENVIRONMENT
            "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${supp}/tsan.supp")
    else()
        list(APPEND CALYRA_SANITIZER_ENVIRONMENT
            "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
            "LSAN_OPTIONS=suppressions=${supp}/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${supp}/ubsan.supp")
    endif()
endif()

if(CALYRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "CALYRA_FUZZ needs clang (for example CC=clang CXX=clang++)")
    endif()
    # Coverage feedback from all of our code; the fuzz targets themselves
    # link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Runs a test program with the sanitizers' options: through the target's
# emulator, which CTest uses for the test runs and gtest_discover_tests for
# the listing of the tests at build time too.
function(calyra_sanitizer_environment target)
    if(NOT CALYRA_SANITIZER_ENVIRONMENT)
        return()
    endif()
    get_target_property(emulator ${target} CROSSCOMPILING_EMULATOR)
    if(NOT emulator)
        set(emulator "")
    endif()
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;${CALYRA_SANITIZER_ENVIRONMENT};${emulator}")
endfunction()
