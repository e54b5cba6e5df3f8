# Helpers that keep every module's CMake short and alike.

set(HAMROLL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)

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
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;HAMROLL_ASSETS=${PROJECT_SOURCE_DIR}/assets"
    DISCOVERY_MODE PRE_TEST)
endfunction()

# hamroll_bench(<name> SOURCES ... DEPS ...)
function(hamroll_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HAMROLL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
