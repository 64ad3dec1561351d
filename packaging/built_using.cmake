# Run by cpack after it has made the .deb (CPACK_POST_BUILD_SCRIPTS): adds
# the Built-Using field, which CPack's DEB generator has no setting for, to
# the control file, and builds the package again from its unpacked tree
# with dpkg-deb (owners root, the times clamped to SOURCE_DATE_EPOCH, as
# cpack's were).
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(REPLACE "\nDescription: " "\nBuilt-Using: ${LESSONS_BUILT_USING}\nDescription: " control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
