# Windows installer (NSIS): `cmake --build <dir> -t installer` writes
# <dir>/CalyraWeather-<version>-setup.exe from the program and its data in bin/.
find_program(MAKENSIS_EXECUTABLE makensis)
if(NOT MAKENSIS_EXECUTABLE)
    message(STATUS "makensis not found: no installer target")
    return()
endif()
set(CALYRA_SETUP ${CMAKE_BINARY_DIR}/CalyraWeather-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${CALYRA_SETUP}
    COMMAND ${MAKENSIS_EXECUTABLE} -V2 -INPUTCHARSET UTF8
        -DVERSION=${PROJECT_VERSION}
        -DBINDIR=${CALYRA_RUNTIME_DIR}
        -DOUTFILE=${CALYRA_SETUP}
        -DICON=${PROJECT_SOURCE_DIR}/resources/icon/calyraweather.ico
        -DCOMPANY=${CALYRA_COMPANY}
        ${PROJECT_SOURCE_DIR}/installer/calyraweather.nsi
    DEPENDS CalyraWeather calyraweather-cli calyra_catalogs calyra_templates calyra_regions calyra_municipalities calyra_manual
        calyra_ca_bundle
        ${PROJECT_SOURCE_DIR}/installer/calyraweather.nsi
    COMMENT "Building the installer CalyraWeather-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
add_custom_target(installer DEPENDS ${CALYRA_SETUP})
