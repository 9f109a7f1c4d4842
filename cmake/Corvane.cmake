# Shared build helpers.

# Adds a sub-folder of the level lists. A listed folder without a
# CMakeLists.txt is a mistake in the list, never skipped in silence.
function(corvane_add_folder dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} is listed but has no CMakeLists.txt")
  endif()
  add_subdirectory(${dir})
endfunction()

# The CTest label of the tests defined in the current folder, by the level of
# the code they test: core (no display: data, job, calc, reports, job files,
# design tools and the shared test helpers), ui (widgets and the two controls), app
# (the whole program) and refdata (the reference tables and their derivation).
# `ctest -L core` runs the tests that need no display.
function(corvane_test_label out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  if(top STREQUAL "ui" OR top STREQUAL "controls")
    set(label ui)
  elseif(top STREQUAL "app")
    set(label app)
  elseif(top STREQUAL "refdata")
    set(label refdata)
  else()
    set(label core)
  endif()
  set(${out} ${label} PARENT_SCOPE)
endfunction()

# Test names follow the folder: the path under tests/ with "/" as "_", then
# "_" and the subject, lower case, with no "test" word of its own
# (tests/controls/drilldown: controls_drilldown_layout); a folder's single
# test may carry the folder's name alone (tests/ui/common: ui_common).
function(corvane_check_test_name name)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  if(NOT name MATCHES "^${prefix}(_[a-z0-9_]+)?$")
    message(FATAL_ERROR "Test ${name} in tests/${rel}: its name must be ${prefix} or ${prefix}_<subject>, lower case")
  endif()
  if(name MATCHES "(^|_)tests?(_|$)")
    message(FATAL_ERROR "Test ${name} in tests/${rel}: the name carries no \"test\" word (${prefix}_<subject>)")
  endif()
endfunction()

# corvane_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable run as one CTest test. Widget tests run on the
# offscreen platform; leak reports from Qt and system libraries are suppressed.
function(corvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  corvane_check_test_name(${name})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # The folders a test binary falls back to when it runs outside CTest
  # (tests/support/testpaths.h).
  target_compile_definitions(${name} PRIVATE
    CORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CORVANE_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  corvane_test_label(label)
  set_tests_properties(${name} PROPERTIES LABELS ${label})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR};CORVANE_BUILD_DIR=${CMAKE_BINARY_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
