# ostrel_add_test(NAME SOURCES src... LIBS lib...)
# A GoogleTest executable with the suite's shared main (Qt application on the
# offscreen platform, Russian locale). Tests are discovered when CTest runs, so
# the build never starts a test binary.
function(ostrel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ostrel_test_main ${T_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
