# Flags and helpers shared by every target of the project.

# Double results must not depend on contraction into fused multiply-add.
add_compile_options(-ffp-contract=off)

if(WIN32)
  # Every floating-point step an IEEE double step; exports survive a 4-byte-aligned stack.
  add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
  # Only system DLLs at run time (no libwinpthread, libstdc++ or libgcc DLLs).
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
else()
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endif()

if(QUILLON_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUILLON_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# GoogleTest: the machine's package natively, built from its sources for Win32.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# Warnings are errors on the project's own targets (not on GoogleTest's sources).
function(quillon_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
endfunction()

# quillon_test(NAME <name> SOURCES <files...> [LIBS <targets...>])
# A GoogleTest executable run by ctest (under Wine in the Win32 tree).
function(quillon_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  quillon_strict(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_brief=1)
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 600)
endfunction()

# quillon_test_under_level_settings(<test executable> <gtest filter>)
# Runs the filtered tests once more under each QUILLON_SIMD_LEVEL setting below the fastest.
function(quillon_test_under_level_settings test filter)
  foreach(setting scalar sse2)
    add_test(NAME ${test}_level_setting_${setting}
             COMMAND ${test} --gtest_brief=1 --gtest_filter=${filter})
    set_tests_properties(${test}_level_setting_${setting}
                         PROPERTIES ENVIRONMENT QUILLON_SIMD_LEVEL=${setting})
  endforeach()
endfunction()
