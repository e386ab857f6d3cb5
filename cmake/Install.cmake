# Installation. The programs find Lang/, regions.ini, municipalities.tsv and manual/ beside their
# executables and resources.dll there too (after the working directory), so
# they all share one folder.
include(GNUInstallDirs)

if(WIN32)
    set(CALYRA_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
else()
    set(CALYRA_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/calyraweather)
endif()

install(TARGETS CalyraWeather calyraweather-cli RUNTIME DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CALYRA_RUNTIME_DIR}/Lang DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR})
# Data files the build places beside the executables; a missing one fails
# the install rather than leave a program without it.
set(runtime_files ${CALYRA_RUNTIME_DIR}/regions.ini ${CALYRA_RUNTIME_DIR}/municipalities.tsv
    ${CALYRA_RUNTIME_DIR}/resources.dll)
if(WIN32)
    list(APPEND runtime_files ${CALYRA_RUNTIME_DIR}/cacert.pem) # the CA bundle, Windows only
endif()
install(FILES ${runtime_files} DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR})
# The user manual and its pictures (docs/CMakeLists.txt), which Help > Manual opens.
install(FILES ${CALYRA_MANUAL_FILES} DESTINATION ${CALYRA_INSTALL_PROGRAM_DIR}/manual)

if(NOT WIN32 AND NOT APPLE)
    set(linux_data ${PROJECT_SOURCE_DIR}/data/linux)
    set(staged ${CMAKE_BINARY_DIR}/install-staged)

    # The window program's command is a launcher that starts it in a per-user
    # folder, so the default weather.ini lands where the user may write. It
    # finds the program from where it is itself, so the prefix can change at
    # install. The runner's command is a relative link: a service or cron job
    # chooses its own working folder.
    file(RELATIVE_PATH CALYRA_PROGRAM_DIR_FROM_BIN
        ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/calyraweather)
    configure_file(${linux_data}/calyraweather.in ${CMAKE_BINARY_DIR}/launcher/calyraweather @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/calyraweather DESTINATION ${CMAKE_INSTALL_BINDIR})
    file(MAKE_DIRECTORY ${staged}/bin)
    file(CREATE_LINK ${CALYRA_PROGRAM_DIR_FROM_BIN}/calyraweather-cli
        ${staged}/bin/calyraweather-cli SYMBOLIC)
    install(FILES ${staged}/bin/calyraweather-cli DESTINATION ${CMAKE_INSTALL_BINDIR})

    # Desktop menu entry, its icon in the hicolor theme, and the software
    # centre's description.
    set(app_id com.calyrasoft.CalyraWeather)
    install(FILES ${linux_data}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 32 48 256)
        install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/calyraweather-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${app_id}.png)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/calyraweather.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${app_id}.svg)
    install(FILES ${linux_data}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # Manual pages, compressed as Debian wants them.
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(man_pages)
    foreach(page calyraweather.1 calyraweather-cli.1)
        add_custom_command(OUTPUT ${staged}/man/${page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/man
            COMMAND ${GZIP_EXECUTABLE} -9nc ${linux_data}/${page} > ${staged}/man/${page}.gz
            DEPENDS ${linux_data}/${page}
            COMMENT "Compressing the manual page ${page}")
        list(APPEND man_pages ${staged}/man/${page}.gz)
    endforeach()
    add_custom_target(calyra_man_pages ALL DEPENDS ${man_pages})
    install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    # The runner as a systemd user service. Its ExecStart names the prefix
    # the files are installed to, which for a package is only known then.
    install(CODE "
        set(CALYRA_UNIT_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        configure_file(\"${linux_data}/calyraweather.service\"
            \"${staged}/unit/calyraweather.service\" @ONLY)
        file(INSTALL \"${staged}/unit/calyraweather.service\"
            DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\")
    ")
endif()
