# One static library per source folder: vellumora_<folder>, built from every source file below
# src/<folder>. Sources are globbed so a new class pair needs no edit here.
function(vellumora_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vellumora_${folder} STATIC ${sources})
  target_include_directories(vellumora_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ARG_DEPENDS)
    target_link_libraries(vellumora_${folder} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()
