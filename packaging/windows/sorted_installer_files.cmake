# The installer's file lists in sorted order, set before cpack writes the
# installer's script (CPACK_PRE_BUILD_SCRIPTS): CPack's own lists, and
# NSIS's File /r, follow the order the file system lists a folder in,
# which differs between file systems (and so would the installer's bytes).
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT files)
set(install "")
set(delete "")
set(current_folder "")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" file "${file}")
  if(NOT folder STREQUAL current_folder)
    set(out_path "$INSTDIR")
    if(NOT folder STREQUAL "")
      string(REPLACE "/" "\\" windows_folder "${folder}")
      string(APPEND out_path "\\${windows_folder}")
    endif()
    string(APPEND install "  SetOutPath \"${out_path}\"\n")
    set(current_folder "${folder}")
  endif()
  string(APPEND install "  File \"\${INST_DIR}\\${file}\"\n")
  string(APPEND delete "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
# The template's SetOutPath "$INSTDIR" comes before these lines.
if(NOT current_folder STREQUAL "")
  string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
endif()
set(CPACK_NSIS_FULL_INSTALL "${install}")
set(CPACK_NSIS_DELETE_FILES "${delete}")
