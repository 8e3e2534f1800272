# Type registries: the table from CPU type numbers to the cores' info functions, and
# from sound type numbers to the chips' info functions. A core or chip source registers
# itself with one line at file scope,
#     CPU_TYPE_REGISTRATION(CPU_M6502, m6502_get_info);
#     SOUND_TYPE_REGISTRATION(SOUND_AY8910, ay8910_get_info);
# and the build scans the sources for those lines and generates the tables, so adding a
# core or a chip never means editing a shared list.
#
# Included from the top CMakeLists.txt; run as a script (cmake -P) by the build step with
# SOURCE_DIR, OUTPUT, MACRO, DIRS, HEADER, FNTYPE, ENTRYTYPE and TABLE set.

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" DIRS "${DIRS}")
  set(types "")
  set(funcs "")
  foreach(dir ${DIRS})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.c)
    list(SORT sources)
    foreach(src ${sources})
      file(STRINGS ${src} lines REGEX "^[ \t]*${MACRO}[ \t]*\\(")
      foreach(line ${lines})
        if(line MATCHES "^[ \t]*${MACRO}[ \t]*\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]+)[ \t]*\\)")
          list(APPEND types ${CMAKE_MATCH_1})
          list(APPEND funcs ${CMAKE_MATCH_2})
        endif()
      endforeach()
    endforeach()
  endforeach()

  set(text "// Generated at build time from the ${MACRO} lines of the sources.\n")
  string(APPEND text "#include \"${HEADER}\"\n\n")
  foreach(func ${funcs})
    string(APPEND text "${FNTYPE} ${func};\n")
  endforeach()
  string(APPEND text "\nextern const ${ENTRYTYPE} ${TABLE}[];\nconst ${ENTRYTYPE} ${TABLE}[] =\n{\n")
  list(LENGTH types count)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET types ${i} type)
      list(GET funcs ${i} func)
      string(APPEND text "\t{ ${type}, ${func} },\n")
    endforeach()
  endif()
  string(APPEND text "\t{ -1, nullptr }\n};\n")

  # file(CONFIGURE) rewrites the file only when the text changed, so an unrelated edit
  # recompiles nothing
  file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY)
  return()
endif()

# kivo_registry(<target> <name> <macro> <header> <function type> <entry type> <table> <dirs...>)
function(kivo_registry target name macro header fntype entrytype table)
  set(dirs ${ARGN})
  set(output ${CMAKE_BINARY_DIR}/${name}.cpp)
  set(inputs "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND inputs ${found})
  endforeach()
  string(REPLACE ";" "|" dirlist "${dirs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${output}
            -DMACRO=${macro} -DDIRS=${dirlist} -DHEADER=${header} -DFNTYPE=${fntype}
            -DENTRYTYPE=${entrytype} -DTABLE=${table}
            -P ${CMAKE_SOURCE_DIR}/cmake/registry.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/registry.cmake
    COMMENT "Generating ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
