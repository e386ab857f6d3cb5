# Warnings on for our own code; third-party headers come in as SYSTEM.
# CI builds with CALYRA_WERROR so that a new warning fails the run instead of
# scrolling past.
option(CALYRA_WERROR "Treat warnings in the project's own code as errors" OFF)
add_library(calyra_warnings INTERFACE)
if(MSVC)
    target_compile_options(calyra_warnings INTERFACE /W4 $<$<BOOL:${CALYRA_WERROR}>:/WX>)
else()
    target_compile_options(calyra_warnings INTERFACE -Wall -Wextra $<$<BOOL:${CALYRA_WERROR}>:-Werror>)
endif()
