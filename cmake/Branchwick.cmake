# Helpers every folder of the suite uses.
include(GoogleTest)

# Puts a deliverable into dist/, beside the other install files.
function(branchwick_dist target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${BRANCHWICK_DIST_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${BRANCHWICK_DIST_DIR})
endfunction()

# A window program of the suite: its main, its window icon as a resource, the
# library of its window, and its place in dist/.
function(branchwick_window_program target main icon window)
  add_executable(${target} ${main})
  qt_add_resources(${target} ${target}_icon PREFIX "/" FILES ${icon})
  target_link_libraries(${target} PRIVATE ${window})
  branchwick_dist(${target})
endfunction()

# branchwick_test(NAME SOURCES a.cpp ... LIBRARIES lib ... [WIDGETS])
# WIDGETS marks a test that needs Qt: its main starts a QApplication on the
# offscreen platform, and the Qt-free sanitizer build leaves it out.
# Tests find the build's dist/ folder as BRANCHWICK_DIST_DIR.
function(branchwick_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBRARIES" ${ARGN})
  if(ARG_WIDGETS AND BRANCHWICK_LOGIC_ONLY)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WIDGETS)
    set(main widget_test_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} test_support ${main} GTest::gmock)
  target_compile_definitions(${name} PRIVATE BRANCHWICK_DIST_DIR="${BRANCHWICK_DIST_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
