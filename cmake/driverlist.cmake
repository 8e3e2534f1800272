# The driver list: one null-terminated array `drivers` of every game defined with the
# GAME macro in the driver sources. It is generated into the build directory on every
# build where a driver source changed, so no list is ever edited by hand.
#
# Included from the top CMakeLists.txt after the kivo_drivers target exists; run as a
# script (cmake -P) by the build step itself with SOURCE_DIR and OUTPUT set.

set(KIVO_DRIVER_DIRS src/emu/drivers src/kivo/drivers)

if(CMAKE_SCRIPT_MODE_FILE)
  set(names "")
  foreach(dir ${KIVO_DRIVER_DIRS})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.c)
    list(SORT sources)
    foreach(src ${sources})
      file(STRINGS ${src} lines REGEX "^[ \t]*GAME[ \t]*\\(")
      foreach(line ${lines})
        if(line MATCHES "^[ \t]*GAME[ \t]*\\([^,]*,[ \t]*([A-Za-z0-9_]+)[ \t]*,")
          # the empty driver runs the selection menu and is not in the list
          if(NOT CMAKE_MATCH_1 STREQUAL "empty")
            list(APPEND names ${CMAKE_MATCH_1})
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()

  set(text "// Generated at build time from the GAME definitions of the driver sources.\n")
  string(APPEND text "#include \"driver.h\"\n\n")
  foreach(name ${names})
    string(APPEND text "extern const game_driver ${name}_driver;\n")
  endforeach()
  string(APPEND text "\nconst game_driver *const drivers[] =\n{\n")
  foreach(name ${names})
    string(APPEND text "\t&${name}_driver,\n")
  endforeach()
  string(APPEND text "\tnullptr\n};\n")

  # file(CONFIGURE) rewrites the file only when the text changed, so an unrelated edit
  # recompiles nothing
  file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY)
  return()
endif()

set(KIVO_DRIVERLIST_SOURCE ${CMAKE_BINARY_DIR}/driverlist.cpp)
set(KIVO_DRIVERLIST_INPUTS "")
foreach(dir ${KIVO_DRIVER_DIRS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  list(APPEND KIVO_DRIVERLIST_INPUTS ${found})
endforeach()

add_custom_command(
  OUTPUT ${KIVO_DRIVERLIST_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${KIVO_DRIVERLIST_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/driverlist.cmake
  DEPENDS ${KIVO_DRIVERLIST_INPUTS} ${CMAKE_SOURCE_DIR}/cmake/driverlist.cmake
  COMMENT "Generating the driver list"
  VERBATIM)
target_sources(kivo_drivers PRIVATE ${KIVO_DRIVERLIST_SOURCE})
