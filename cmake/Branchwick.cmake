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

# branchwick_test(NAME SOURCES a.cpp ... LIBRARIES lib ... [WIDGETS] [LABELS label ...]
#                  [DEPENDS target ...] [RUNS "suffix|VAR=value|..." ...])
# NAME is the name of the first source file without ".cpp". Every test carries
# labels that say what it needs, so a stage or a developer picks tests by them:
#   logic     Qt-free, fast (given to every test that is neither WIDGETS nor x11)
#   widgets   WIDGETS: real widgets offscreen; its main starts a QApplication,
#             and the Qt-free builds leave it out
#   x11       on the real X display; the clipboard is the display's, so these run
#             one at a time under one lock, each executable as one test
#   parallel  runs the walk or a creation run, whose work goes to worker threads;
#             the ThreadSanitizer stage runs these
#   root      has cases that need root (mounts, FUSE, another user)
# DEPENDS names the built programs the test starts. RUNS runs the executable
# once per element, as the test NAME.suffix with that environment, instead of
# once. Tests find the build's dist/ folder as BRANCHWICK_DIST_DIR.
function(branchwick_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBRARIES;LABELS;DEPENDS;RUNS" ${ARGN})
  set(labels ${ARG_LABELS})
  if(ARG_WIDGETS)
    list(APPEND labels widgets)
  elseif(NOT "x11" IN_LIST labels)
    list(APPEND labels logic)
  endif()
  if(BRANCHWICK_LOGIC_ONLY AND NOT "logic" IN_LIST labels)
    return()
  endif()

  add_executable(${name} ${ARG_SOURCES})
  set(libraries ${ARG_LIBRARIES} test_support GTest::gmock)
  if(ARG_WIDGETS)
    list(APPEND libraries widget_test_main)
  else()
    # A test with a main of its own keeps it: the linker takes gtest's only when none is there.
    list(APPEND libraries GTest::gtest_main)
  endif()
  if("x11" IN_LIST labels)
    list(APPEND libraries sendto_x_peer)
  endif()
  target_link_libraries(${name} PRIVATE ${libraries})
  target_compile_definitions(${name} PRIVATE BRANCHWICK_DIST_DIR="${BRANCHWICK_DIST_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()

  if(NOT ARG_RUNS AND NOT "x11" IN_LIST labels)
    # One ctest test per GoogleTest case; a skipped case shows as skipped. A
    # case is named without its printed value, which may hold addresses, so
    # every build names it alike.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    # Discovery passes a list property on as separate words, so the labels go
    # onto the discovered cases from a file ctest reads after theirs.
    set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${label_file}
         "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
    return()
  endif()
  # A whole executable counts as skipped when it passed with cases skipped.
  set(whole sh ${PROJECT_SOURCE_DIR}/tests/support/whole_test.sh $<TARGET_FILE:${name}>)
  set(tests ${name})
  if(ARG_RUNS)
    set(tests)
    foreach(run IN LISTS ARG_RUNS)
      string(REPLACE "|" ";" environment "${run}")
      list(POP_FRONT environment suffix)
      add_test(NAME ${name}.${suffix} COMMAND ${whole})
      set_tests_properties(${name}.${suffix} PROPERTIES ENVIRONMENT "${environment}")
      list(APPEND tests ${name}.${suffix})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${whole})
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77)
  if("x11" IN_LIST labels)
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK branchwick_x_display TIMEOUT 300)
  endif()
endfunction()
