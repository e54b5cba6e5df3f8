# Helpers that keep every module's CMake short and alike.

set(HAMROLL_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND HAMROLL_WARNINGS -Wshadow=local)
  # g++ 12 at -O3 flags plain string concatenation ("+" + std::to_string(n)) as overlapping copies
  # inside libstdc++ (a known false positive of -Wrestrict); it says nothing about our code.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND HAMROLL_WARNINGS -Wno-restrict)
  endif()
endif()

# hamroll_library(<name> SOURCES ... DEPS ...)
# A static library of one module; the project root is on the include path,
# so headers are included as "engine/core/Log.h" or "game/map/MapLibrary.h".
function(hamroll_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HAMROLL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# hamroll_test(<name> SOURCES ... DEPS ...)
# One GoogleTest executable; each TEST becomes its own CTest case.
function(hamroll_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HAMROLL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hamroll_testsupport GTest::gtest_main GTest::gmock)
  # The test environment (offscreen video, silent audio, the assets folder) is set inside each
  # test process, so direct runs and CTest runs behave alike.
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE HAMROLL_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST)
  # Sanitize builds: whole call stacks in leak reports and the list of known leaks inside
  # system libraries, built into each test so direct runs behave like CTest runs.
  if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp TARGET_DIRECTORY ${name}
      APPEND PROPERTY COMPILE_DEFINITIONS "HAMROLL_LSAN_SUPPRESSIONS=\"${PROJECT_SOURCE_DIR}/tests/support/lsan.supp\"")
  endif()
endfunction()

# hamroll_bench(<name> SOURCES ... DEPS ...)
function(hamroll_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HAMROLL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
