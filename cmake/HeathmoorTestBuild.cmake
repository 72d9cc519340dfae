# How the test code compiles, apart from the libraries it tests. Most of the CI time goes into compiling
# test files, and most of each one's front end into the same headers.
#
#   heathmoor_test_code(target)
#
# gives a test target (an executable or a test support library):
# - one precompiled header, built once by heathmoor_test_pch and reused by every test target: GoogleTest
#   and GoogleMock, the standard headers the tests use most and the framework's public header. Boost.JSON,
#   curl, httplib, SDL2 and Cairo stay out of it, so a test file still names what it uses. g++ uses a
#   precompiled header only where every macro defined when it was built is defined the same way, so its
#   owner links only what every test target links (the framework, GoogleTest); -Winvalid-pch says so
#   loudly if a test target ever stops matching.
# - -O1 instead of -O2 in the normal build, for the test files only (see below), and
# - in the sanitized build, -O0 instead of -O1 for the test files only: they compile in about 60% of the
#   time, their checks and stack traces lose nothing, and the libraries under test (the server and the
#   client the integration tests start among them) keep -O1 and run at the speed they had.
set(heathmoor_test_pch_headers
  <algorithm> <any> <array> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <utility> <vector>
  <boost/describe/class.hpp> <boost/describe/enum.hpp>
  <gmock/gmock.h> <gtest/gtest.h>
  "${CMAKE_CURRENT_SOURCE_DIR}/Framework/Quillon.h")

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/heathmoor_test_pch.cpp CONTENT "")
add_library(heathmoor_test_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/heathmoor_test_pch.cpp)
target_link_libraries(heathmoor_test_pch PRIVATE quillon GTest::gmock GTest::gtest)
target_precompile_headers(heathmoor_test_pch PRIVATE ${heathmoor_test_pch_headers})

function(heathmoor_test_code target)
  target_precompile_headers(${target} REUSE_FROM heathmoor_test_pch)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  if(HEATHMOOR_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    # Test code needs no -O2: at -O1 (with the same debug info) it compiles in about 80% of the time, while
    # the libraries and programs it tests, and the benchmarks, keep the build type's optimisation.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  endif()
  if(NOT HEATHMOOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Through a precompiled header g++ 12 forgets that std::string's inlined copies come from a system header
    # and reports its known false -Warray-bounds and -Wstringop-overflow inside them once optimising (a string
    # built with operator+); the sanitized build, which runs the same tests, checks the bounds for real.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()
if(HEATHMOOR_SANITIZE)
  target_compile_options(heathmoor_test_pch PRIVATE -O0)
else()
  target_compile_options(heathmoor_test_pch PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endif()
