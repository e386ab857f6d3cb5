# Installation. The program finds Lang/ and regions.ini beside its executable
# and resources.dll in its working directory, so they all share one folder.
include(GNUInstallDirs)

if(WIN32)
    set(CALYRA_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
else()
    set(CALYRA_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/calyraweather)
endif()

install(TARGETS CalyraWeather RUNTIME DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CALYRA_RUNTIME_DIR}/Lang DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR})
# Data files that the build places beside the executable when it has them.
install(FILES ${CALYRA_RUNTIME_DIR}/regions.ini ${CALYRA_RUNTIME_DIR}/resources.dll
    ${CALYRA_RUNTIME_DIR}/cacert.pem
    DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR} OPTIONAL)

if(NOT WIN32 AND NOT APPLE)
    # A launcher on the PATH that starts the program in its folder. It finds
    # the folder from where it is itself, so the prefix can change at install.
    file(RELATIVE_PATH CALYRA_PROGRAM_DIR_FROM_BIN
        ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/calyraweather)
    configure_file(${PROJECT_SOURCE_DIR}/data/linux/calyraweather.in
        ${CMAKE_BINARY_DIR}/launcher/calyraweather @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/calyraweather
        DESTINATION ${CMAKE_INSTALL_BINDIR})

    # Desktop menu entry and its icon in the hicolor theme.
    set(app_id com.calyrasoft.CalyraWeather)
    install(FILES ${PROJECT_SOURCE_DIR}/data/linux/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 32 48 256)
        install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/calyraweather-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${app_id}.png)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/calyraweather.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${app_id}.svg)
endif()
