# One INTERFACE target carries the language standard, the warnings, the
# sanitizer flags and Qt's strictness defines; every Kerfmate target links it.
add_library(kerfmate_config INTERFACE)
target_compile_features(kerfmate_config INTERFACE cxx_std_20)
target_compile_options(kerfmate_config INTERFACE -Wall -Wextra)
target_compile_definitions(kerfmate_config INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_FOREACH
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)

if(KERFMATE_SANITIZE OR KERFMATE_FUZZ)
    target_compile_options(kerfmate_config INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer -O1)
    target_link_options(kerfmate_config INTERFACE -fsanitize=address,undefined)
endif()

# A fuzz build: every library records the coverage libFuzzer steers by; only
# the fuzz targets link libFuzzer itself.
if(KERFMATE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KERFMATE_FUZZ needs clang (scripts/fuzz.sh configures it)")
    endif()
    target_compile_options(kerfmate_config INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Registers every *_test.cpp file of a test folder as one GoogleTest executable.
function(kerfmate_add_gtest_folder name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                          kerfmate_config)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
