# Drops from `list_var` the files under any of the subfolders of `dir` named after EXCLUDE (folders
# that are libraries or suites of their own).
macro(longstride_exclude_subfolders list_var dir)
  foreach(sub ${ARG_EXCLUDE})
    get_filename_component(excluded "${dir}/${sub}" ABSOLUTE)
    list(FILTER ${list_var} EXCLUDE REGEX "^${excluded}/")
  endforeach()
endmacro()

# One static library per source folder. Sources are picked up by glob so that adding a file to a
# folder needs no CMake edit; CONFIGURE_DEPENDS re-globs on every build.
# SKIP drops files whose path within the folder matches one of its patterns (another build's backends).
function(longstride_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE;SKIP" ${ARGN})
  # Globbed from the folder's absolute path (here and in the suites): a glob of "./*.cpp" yields
  # ".../game/./art/x.cpp", which the exclusion of ".../game/art/" would not match.
  get_filename_component(root "${dir}" ABSOLUTE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
  longstride_exclude_subfolders(sources "${root}")
  foreach(pattern ${ARG_SKIP})
    list(FILTER sources EXCLUDE REGEX "^${root}/${pattern}")
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} longstride_options PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One GoogleTest executable per test folder, registered with CTest case by case. SOURCES adds shared
# helpers from elsewhere in tests/.
function(longstride_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;SOURCES" ${ARGN})
  get_filename_component(root "${dir}" ABSOLUTE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
  longstride_exclude_subfolders(sources "${root}")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} longstride_test_support GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # A unit test that hangs fails after five minutes instead of holding the whole run up.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LONGSTRIDE_CONTENT=${PROJECT_SOURCE_DIR}/content" TIMEOUT 300)
endfunction()
