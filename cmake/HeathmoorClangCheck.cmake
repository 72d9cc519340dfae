# clang reads what g++ builds, so a construct only g++ accepts fails the tests instead of the next
# fuzz build. A whole second build with clang would cost as much as the first; parsing every header once
# (one file per top folder that includes them all) and each fuzz target's source costs seconds, and the
# headers are where such constructs reach every file that includes them.
#
# The tests "ClangReads.<group>" run clang -fsyntax-only with the warnings off (clang's set differs from
# g++'s; the build's own warnings are g++'s). They need clang 16 or later (scripts/setup installs clang-16):
# an older clang lacks what libstdc++ 12's <source_location> and the log's consteval formats use. Without
# one the tests are not added, and configuring says so.
find_program(HEATHMOOR_CLANG NAMES clang++-18 clang++-17 clang++-16 clang++)
set(heathmoor_clang_ok FALSE)
if(HEATHMOOR_CLANG)
  execute_process(COMMAND ${HEATHMOOR_CLANG} -dumpversion OUTPUT_VARIABLE heathmoor_clang_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(heathmoor_clang_version VERSION_GREATER_EQUAL 16)
    set(heathmoor_clang_ok TRUE)
  endif()
endif()

if(NOT heathmoor_clang_ok)
  message(STATUS "No clang 16 or later: the ClangReads tests are left out (scripts/setup installs clang-16)")
  return()
endif()

set(heathmoor_clang_flags -std=c++20 -fsyntax-only -w -I${CMAKE_CURRENT_SOURCE_DIR}
    -I${CMAKE_CURRENT_SOURCE_DIR}/tests)
# The tests are started first (COST): each takes seconds, longer than most test executables.
set(heathmoor_clang_groups Framework Platform Engine Project Server Client tests/Support)
foreach(group ${heathmoor_clang_groups})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${group}/*.h)
  list(SORT headers)
  set(content "")
  foreach(header ${headers})
    string(APPEND content "#include \"${header}\"\n")
  endforeach()
  string(REPLACE "/" "_" name ${group})
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/clang-reads/${name}.cpp CONTENT "${content}")
  add_test(NAME ClangReads.${name}
           COMMAND ${HEATHMOOR_CLANG} ${heathmoor_clang_flags} ${CMAKE_CURRENT_BINARY_DIR}/clang-reads/${name}.cpp)
  set_tests_properties(ClangReads.${name} PROPERTIES LABELS unit COST 20)
endforeach()

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/*.cpp)
foreach(src ${fuzz_sources})
  get_filename_component(name ${src} NAME_WE)
  add_test(NAME ClangReads.fuzz_${name} COMMAND ${HEATHMOOR_CLANG} ${heathmoor_clang_flags} ${src})
  set_tests_properties(ClangReads.fuzz_${name} PROPERTIES LABELS unit COST 20)
endforeach()
