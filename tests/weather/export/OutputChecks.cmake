# Checks of the output engine that need libraries the program does without,
# so only on a Linux build where they exist; the tests skip elsewhere.
#  - ICU and libnumbertext: the committed number words table is regenerated
#    and compared (the Windows build has neither library).
#  - nlohmann-json and expat: the shipped JSON and XML templates are parsed.
target_compile_definitions(core_tests PRIVATE
    CALYRA_NUMBER_WORDS_TABLE="${PROJECT_SOURCE_DIR}/src/weather/export/spoken/NumberWordsTable.inc")
if(CMAKE_CROSSCOMPILING)
    return()
endif()
find_package(ICU COMPONENTS uc i18n)
find_package(PkgConfig)
if(PkgConfig_FOUND)
    pkg_check_modules(NUMBERTEXT IMPORTED_TARGET libnumbertext)
endif()
if(ICU_FOUND AND NUMBERTEXT_FOUND)
    pkg_get_variable(NUMBERTEXT_DATA libnumbertext pkgdatadir)
    set(generator_dir ${PROJECT_SOURCE_DIR}/scripts/number-words)
    target_sources(core_tests PRIVATE ${generator_dir}/NumberWordsGenerator.cpp)
    target_include_directories(core_tests PRIVATE ${generator_dir})
    target_link_libraries(core_tests PRIVATE ICU::i18n ICU::uc PkgConfig::NUMBERTEXT)
    target_compile_definitions(core_tests PRIVATE
        CALYRA_NUMBER_WORDS_GENERATOR CALYRA_NUMBERTEXT_DATA="${NUMBERTEXT_DATA}")
endif()
find_package(nlohmann_json 3 QUIET)
if(nlohmann_json_FOUND)
    target_link_libraries(core_tests PRIVATE nlohmann_json::nlohmann_json)
    target_compile_definitions(core_tests PRIVATE CALYRA_JSON_CHECK)
endif()
find_package(EXPAT QUIET)
if(EXPAT_FOUND)
    target_link_libraries(core_tests PRIVATE EXPAT::EXPAT)
    target_compile_definitions(core_tests PRIVATE CALYRA_XML_CHECK)
endif()
