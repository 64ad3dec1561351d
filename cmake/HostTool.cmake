# A generator that runs at build time must run on the build machine. In a
# cross build (Windows, the web edition) lessons_host_tool(NAME) makes NAME
# an imported program, the build machine's own build of it, whose path is
# given as LESSONS_HOST_<NAME>, and sets LESSONS_HOST_TOOL_IMPORTED; in a
# native build it does nothing and the caller builds NAME itself.
function(lessons_host_tool name)
  string(TOUPPER ${name} upper)
  set(var LESSONS_HOST_${upper})
  set(LESSONS_HOST_TOOL_IMPORTED FALSE PARENT_SCOPE)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  set(${var} "" CACHE FILEPATH "${name} built for the build machine")
  if(NOT EXISTS "${${var}}")
    message(FATAL_ERROR "A cross build needs ${var}: ${name} built for this machine")
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${${var}})
  set(LESSONS_HOST_TOOL_IMPORTED TRUE PARENT_SCOPE)
endfunction()
