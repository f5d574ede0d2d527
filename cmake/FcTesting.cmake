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

# fc_glob_tests(PREFIX LIBS ...): every *_test.cc in the current directory
# becomes a plain test, every *_simtest.cc one that runs inside a simulated
# server; the binaries are named PREFIX_<file name>.
function(fc_glob_tests prefix)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB plain CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  file(GLOB simulated CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_simtest.cc)
  set(made "")
  foreach(src ${plain})
    get_filename_component(stem ${src} NAME_WE)
    fc_gtest(${prefix}_${stem} SOURCES ${src} LIBS ${T_LIBS})
    list(APPEND made ${prefix}_${stem})
  endforeach()
  foreach(src ${simulated})
    get_filename_component(stem ${src} NAME_WE)
    fc_sim_gtest(${prefix}_${stem} SOURCES ${src} LIBS ${T_LIBS})
    list(APPEND made ${prefix}_${stem})
  endforeach()
  set(FC_GLOB_TESTS ${made} PARENT_SCOPE)
endfunction()
