# Warnings on for our own code; third-party headers come in as SYSTEM.
add_library(calyra_warnings INTERFACE)
if(MSVC)
    target_compile_options(calyra_warnings INTERFACE /W4)
else()
    target_compile_options(calyra_warnings INTERFACE -Wall -Wextra)
endif()
