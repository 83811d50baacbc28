# One static library per source folder: vellumora_<folder>, built from every source file below
# src/<folder>. Sources are globbed so a new class pair needs no edit here.
function(vellumora_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(compiled)
    add_library(vellumora_${folder} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder of headers only so far.
    add_library(vellumora_${folder} INTERFACE ${sources})
    set(scope INTERFACE)
  endif()
  target_include_directories(vellumora_${folder} ${scope} ${CMAKE_SOURCE_DIR}/src)
  if(ARG_DEPENDS)
    target_link_libraries(vellumora_${folder} ${scope} ${ARG_DEPENDS})
  endif()
endfunction()
