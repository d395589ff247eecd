# skidlark_test_folder(NAME LIBS...): one GoogleTest executable from every
# *_test.cpp in the calling folder, registered with CTest.
function(skidlark_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  skidlark_target(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SKIDLARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SKIDLARK_ASSET_DIR="${SKIDLARK_ASSET_DIR}"
    SKIDLARK_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# skidlark_subfolders(): add_subdirectory for every child folder that has a
# CMakeLists.txt, so areas can land independently.
macro(skidlark_subfolders)
  file(GLOB _children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY "${_child}" AND EXISTS "${_child}/CMakeLists.txt")
      add_subdirectory("${_child}")
    endif()
  endforeach()
endmacro()
