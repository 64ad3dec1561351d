# Takes one screenshot with the headless backend: runs lesson-replay with
# the keys given, a picture at every wait, and keeps the last one.
# In a cross build, EMULATOR (a list) runs the target's lesson-replay here.
# cmake [-DEMULATOR=...] -DREPLAY=... -DPROGRAM=... -DKEYS=... -DWORK=... -DOUTPUT=... -P screenshot.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EMULATOR} ${REPLAY} ${PROGRAM} --seed 1 --keys ${KEYS} --shots ${WORK}
  RESULT_VARIABLE status OUTPUT_QUIET)
# 3: the keys ran out at a wait, as they should.
if(NOT status EQUAL 3)
  message(FATAL_ERROR "lesson-replay ${PROGRAM} ended with ${status}, expected 3")
endif()
file(GLOB shots ${WORK}/*.png)
list(SORT shots)
list(POP_BACK shots last)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(COPY_FILE ${last} ${OUTPUT})
