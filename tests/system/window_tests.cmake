# The real-window tests that the Linux build (tests/system/e2e) and the
# Windows build under wine (tests/system/windows) both run, listed once:
# each lesson typed through from its first page to its exit (the window
# shows the VGA screen 1:1 at 640x480; comparing runs at twice that size),
# and closing the window at a prompt, at a problem, during the buzz and in
# the pause after the double beep.
#   lessons_window_tests(REGISTER BIN)
# REGISTER is the function that registers one test on its own X server
# (NAME SCREEN [--wm] SCRIPT ARGS...), BIN the folder the programs are in.
function(lessons_window_tests register bin)
  set(e2e ${PROJECT_SOURCE_DIR}/tests/system/e2e)
  foreach(p IN LISTS LESSON_PROGRAMS)
    if(p STREQUAL comparing)
      cmake_language(CALL ${register} whole_run.${p} 1600x1200x24 ${e2e}/whole_run.sh ${bin} ${p} 2)
    else()
      cmake_language(CALL ${register} whole_run.${p} 640x480x24 ${e2e}/whole_run.sh ${bin} ${p} 1)
    endif()
  endforeach()
  foreach(c "counting prompt" "subtraction game" "addition buzz" "comparing pause")
    separate_arguments(c)
    list(GET c 0 program)
    list(GET c 1 moment)
    cmake_language(CALL ${register} close.${moment} 1024x768x24 --wm ${e2e}/close_window.sh ${bin} ${program} ${moment})
  endforeach()
endfunction()
