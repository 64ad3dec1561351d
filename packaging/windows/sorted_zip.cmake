# Packs the zip again with its files in sorted order, after cpack made it
# (CPACK_POST_BUILD_SCRIPTS): CPack's archive follows the order the file
# system lists a folder in, which differs between file systems (and so
# would the zip's bytes). The dates stay SOURCE_DATE_EPOCH, in UTC
# (CPackProjectConfig.cmake), as CMake's archive writer takes them.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${top}" "${CPACK_TEMPORARY_DIRECTORY}/*")
  list(SORT files)
  list(JOIN files "\n" listing)
  file(WRITE "${top}/sorted-files.txt" "${listing}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${package}" --format=zip --files-from=sorted-files.txt
    WORKING_DIRECTORY "${top}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not pack ${package} again in sorted order")
  endif()
endforeach()
