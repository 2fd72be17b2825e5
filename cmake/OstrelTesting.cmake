# ostrel_add_test(NAME [WINDOWS] SOURCES src... LIBS lib... [PROGRAMS program...])
# A GoogleTest executable with the suite's shared main (Qt application on the
# offscreen platform, Russian locale). WINDOWS selects the main for tests of
# windows: the suite's application class, and a seam that fails the test on
# any prompt the test did not script. Each of the PROGRAMS the test runs is
# built before it, and its path is the macro PROGRAM_PATH (catalog_editor:
# CATALOG_EDITOR_PATH). Tests are discovered when CTest runs, so the
# build never starts a test binary.
function(ostrel_add_test name)
  cmake_parse_arguments(T "WINDOWS" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  foreach(program IN LISTS T_PROGRAMS)
    string(TOUPPER "${program}_PATH" macro)
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  if(T_WINDOWS)
    target_link_libraries(${name} PRIVATE ostrel_window_test_main ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE ostrel_test_main ${T_LIBS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
