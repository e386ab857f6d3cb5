# The Debian package: `cpack -G DEB` in the build folder. It holds what
# `cmake --install` puts in place, under /usr; its run-time dependencies are
# worked out from the executables by dpkg-shlibdeps.
if(WIN32 OR APPLE)
    return()
endif()

set(CPACK_PACKAGE_NAME calyraweather)
set(CPACK_PACKAGE_VENDOR "${CALYRA_COMPANY}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weather observations for radio automation")
set(CPACK_PACKAGE_CONTACT "${CALYRA_COMPANY} <packages@calyrasoft.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CALYRA_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The agency's server is reached over HTTPS with the system's certificates.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates")
# The long description; CPack puts the summary before it, indents every
# line and marks the empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "CalyraWeather downloads the latest hourly observations of one AEMET
weather station, shows them as a short report, and after every update
writes them to an INI file that the station's playout software reads.

The package holds the window program (calyraweather), the headless
runner for machines without a display (calyraweather-cli) and a systemd
user unit that keeps the runner going.")

# Debian wants a copyright file and a compressed changelog in the package's
# documentation folder.
set(doc_staged ${CMAKE_BINARY_DIR}/install-staged/doc)
configure_file(${PROJECT_SOURCE_DIR}/data/linux/changelog.Debian.in ${doc_staged}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${doc_staged}/changelog.Debian.gz
    COMMAND ${GZIP_EXECUTABLE} -9nc ${doc_staged}/changelog.Debian > ${doc_staged}/changelog.Debian.gz
    DEPENDS ${doc_staged}/changelog.Debian
    COMMENT "Compressing the package's changelog")
add_custom_target(calyra_package_docs ALL DEPENDS ${doc_staged}/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/linux/copyright ${doc_staged}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/calyraweather)

include(CPack)
