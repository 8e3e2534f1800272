# Source collection: every folder's .cpp/.c files are picked up by globbing, so adding a
# file, a CPU core, a chip or a driver never needs an edit to a shared list.
# CONFIGURE_DEPENDS makes the build re-glob when files are added or removed.
function(kivo_collect out mode dir)
  if(mode STREQUAL "RECURSIVE")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  else()
    file(GLOB found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  endif()
  # Optional fourth argument: a regular expression of files to leave out.
  if(ARGC GREATER 3)
    list(FILTER found EXCLUDE REGEX "${ARGV3}")
  endif()
  list(SORT found)
  # Static libraries must not be empty: give an empty folder a placeholder source.
  if(NOT found)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${out}.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// placeholder: this folder has no sources yet\n")
    endif()
    set(found ${stub})
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
