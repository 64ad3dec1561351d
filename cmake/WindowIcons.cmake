# Each window program's icon, compiled into it: tools/icongen turns the
# program's 64-pixel menu icon (its details.ini's Icon) into a source file that defines
# LessonWindowIcon() (programs/window_icon.h), linked into that program.
if(NOT LESSONS_WITH_SDL)
  return()
endif()
add_subdirectory(tools/icongen)
set(icon_sources "")
foreach(p IN LISTS LESSON_PROGRAMS)
  read_detail(${p} Icon icon)
  set(png ${PROJECT_SOURCE_DIR}/desktop/icons/${icon}-64.png)
  set(source ${PROJECT_BINARY_DIR}/programs/icons/${p}_icon.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/programs/icons
    COMMAND icongen ${source} ${png}
    DEPENDS icongen ${png}
    COMMENT "Compiling in the window icon of ${p}"
    VERBATIM)
  list(APPEND icon_sources ${source})
endforeach()
# The rules that make them live here, so the programs wait for this target.
add_custom_target(window_icons DEPENDS ${icon_sources})
foreach(p IN LISTS LESSON_PROGRAMS)
  target_sources(${p} PRIVATE ${PROJECT_BINARY_DIR}/programs/icons/${p}_icon.cpp)
  add_dependencies(${p} window_icons)
endforeach()
