# Test helpers.
#   fc_gtest(NAME SOURCES a.cc b.cc LIBS lib1 lib2)
#     a GoogleTest binary run directly by CTest (no fixed system paths).
#   fc_sim_gtest(NAME SOURCES ... LIBS ...)
#     a GoogleTest binary that CTest runs inside a fresh simulated server
#     (private mount namespace, overlays on /etc, /var, /usr/lib, /usr/lib64),
#     for unit tests that construct a component or touch fixed paths.
function(fc_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

function(fc_sim_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/sim/simserver -- $<TARGET_FILE:${name}>)
endfunction()
