# Every tests/<folder>/*_test.cpp becomes one test executable (one CTest test), linked with the
# given libraries, GoogleTest and the shared test support library. QT gives the test a
# QApplication (offscreen) and private XDG/HOME folders; without it the test runs display-free.
function(vellumora_folder_tests)
  cmake_parse_arguments(ARG "QT" "" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(ARG_QT)
    set(main_lib vellumora_testmain_qt)
  else()
    set(main_lib vellumora_testmain)
  endif()
  foreach(source IN LISTS test_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main_lib} vellumora_testsupport
                          GTest::gtest GTest::gmock)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELLUMORA_PROGRAM_DIR=${VELLUMORA_PROGRAM_DIR};VELLUMORA_TOOLS_DIR=${VELLUMORA_TOOLS_DIR};VELLUMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};${ARG_ENVIRONMENT}"
      TIMEOUT 600)
  endforeach()
endfunction()
