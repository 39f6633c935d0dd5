# Helpers shared by every folder's CMakeLists.txt.

# Our own code builds with warnings as errors.
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2/-O3
# (GCC bug 105329), so that one stays a warning.
function(cookvault_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=restrict)
endfunction()

# cookvault_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per folder; headers are included as "platform/vb/variant.h" etc.
function(cookvault_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  cookvault_warnings(${name})
endfunction()

# Links what the program links into `target`: the shell and every subsystem
# this build has (each installs its windows into the shell's hooks).
function(cookvault_link_program target)
  target_link_libraries(${target} PRIVATE cookvault_shell Qt6::Widgets)
  foreach(lib cookvault_browser cookvault_editor cookvault_lists cookvault_printing cookvault_exchange)
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# cookvault_test(name SOURCES ... [LIBS ...] [QT])
# A GoogleTest executable whose cases CTest runs one by one, under the Qt
# offscreen platform. QT gives it a main() that creates a QApplication first.
# Both mains set COOKVAULT_SOURCE_DIR and COOKVAULT_BUILD_DIR in the environment.
function(cookvault_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} cookvault_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} cookvault_test_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  cookvault_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()

# Adds every listed sub-folder that already has a CMakeLists.txt.
macro(cookvault_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
