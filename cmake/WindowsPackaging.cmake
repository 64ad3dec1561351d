# The lessons for Windows as a school gets them (cpack in a cross build):
# tallywick-lessons-<version>-win64.zip with the programs, the README for
# parents and teachers, the licence and the acknowledgements, and an
# installer made by NSIS from packaging/windows/NSIS.template.in that
# installs for all users, with a Start-menu folder of one shortcut per
# lesson (its menu name from details.ini, its icon from the .exe) and the
# README, and upgrades an install in its own folder.
#
# Both take their dates from SOURCE_DATE_EPOCH (else the time of the last
# commit): two builds of one commit give the same zip and installer.
# Signing: configured with -DLESSONS_SIGN_PKCS12=CERTIFICATE.pfx (and
# LESSONS_SIGN_PASSWORD_FILE, LESSONS_SIGN_TIMESTAMP_URL), the programs,
# the installer and its uninstaller are signed with osslsigncode
# (packaging/windows/sign.cmake.in).

# The README for parents and teachers (with the version in its file
# names), the licence and the acknowledgements that the font data's
# terms ask for, beside the programs, with Windows line ends, which every
# Notepad shows as lines.
foreach(text packaging/windows/README.txt LICENSE packaging/windows/ACKNOWLEDGEMENTS.txt)
  get_filename_component(name ${text} NAME_WE)
  file(READ ${PROJECT_SOURCE_DIR}/${text} content)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${text})
  string(CONFIGURE "${content}" content @ONLY)
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${PROJECT_BINARY_DIR}/${name}.txt "${content}")
  install(FILES ${PROJECT_BINARY_DIR}/${name}.txt DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME tallywick-lessons)
set(CPACK_PACKAGE_VENDOR "Tallywick")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Number lessons for young children")
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tallywick Lessons")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tallywick Lessons")
set(CPACK_NSIS_DISPLAY_NAME "Tallywick Lessons")
set(CPACK_NSIS_PACKAGE_NAME "Tallywick Lessons")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The project's own installer script (CPack looks for NSIS.template.in
# here first).
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
# A 64-bit installer: 64-bit Windows (and wine without its 32-bit part)
# runs it as it is.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# One LZMA stream over all files: the five programs share most of their
# bytes.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
list(GET LESSON_PROGRAMS 0 first_program)
read_detail(${first_program} MenuName CPACK_NSIS_FIRST_LESSON_NAME)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN ${first_program}.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/hosts/window/${first_program}.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/hosts/window/${first_program}.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${first_program}.exe)
set(CPACK_NSIS_MENU_LINKS "README.txt" "Read me")

# The files in sorted order in the installer and the zip, whatever order
# the file system lists them in.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/windows/sorted_installer_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/windows/sorted_zip.cmake)

# Signing (Authenticode, with osslsigncode), when the build is configured
# with a code-signing certificate: the programs before they are packed,
# the installer and its uninstaller as makensis makes them. The
# certificate and its password stay outside the repository.
set(LESSONS_SIGN_PKCS12 "" CACHE FILEPATH "The code-signing certificate with its key (.pfx or .p12); empty: no signing")
set(LESSONS_SIGN_PASSWORD_FILE "" CACHE FILEPATH "A file that holds the certificate's password")
set(LESSONS_SIGN_TIMESTAMP_URL "" CACHE STRING "A time-stamping server for the signatures")
set(CPACK_NSIS_SIGN_CODE "")
if(LESSONS_SIGN_PKCS12)
  find_program(OSSLSIGNCODE osslsigncode REQUIRED)
  set(sign_script ${PROJECT_BINARY_DIR}/sign-windows.cmake)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/sign.cmake.in ${sign_script} @ONLY)
  list(APPEND CPACK_PRE_BUILD_SCRIPTS ${sign_script})
  # (CPackConfig.cmake is written unescaped: \\\" there is " in the
  # installer's script.)
  set(sign_command "\\\"${CMAKE_COMMAND}\\\" \\\"-DFILE=%1\\\" -P \\\"${sign_script}\\\"")
  set(CPACK_NSIS_SIGN_CODE "!finalize '${sign_command}'\n!uninstfinalize '${sign_command}'")
endif()
# The installer shows the GPL as information (NSIS.template.in).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)

# The installer's pictures, drawn from the lessons' icons: the five in a
# column beside the Welcome and Finish pages, in a row at the top of the
# others.
find_program(MAGICK_CONVERT convert REQUIRED)
set(pictures ${PROJECT_BINARY_DIR}/installer)
set(column "")
set(row "")
set(icons "")
foreach(p IN LISTS LESSON_PROGRAMS)
  read_detail(${p} Icon icon)
  list(APPEND icons ${LESSON_ICON_DIR}/${icon}-48.png ${LESSON_ICON_DIR}/${icon}-32.png)
  list(APPEND column "(" ${LESSON_ICON_DIR}/${icon}-48.png -extent 164x58 ")")
  list(APPEND row "(" ${LESSON_ICON_DIR}/${icon}-32.png -resize 28x28 -extent 30x57 ")")
endforeach()
add_custom_command(
  OUTPUT ${pictures}/welcome.bmp ${pictures}/header.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pictures}
  COMMAND ${MAGICK_CONVERT} -background white -gravity center ${column} -append
          -extent 164x314 -alpha off BMP3:${pictures}/welcome.bmp
  COMMAND ${MAGICK_CONVERT} -background white -gravity center ${row} +append
          -extent 150x57 -alpha off BMP3:${pictures}/header.bmp
  DEPENDS ${icons} lesson_icons
  COMMENT "Drawing the installer's pictures"
  VERBATIM)
add_custom_target(installer_pictures ALL DEPENDS ${pictures}/welcome.bmp ${pictures}/header.bmp)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${pictures}/welcome.bmp)
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${pictures}/welcome.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${pictures}/header.bmp)

# The date every file of the zip and the installer carries, and strip
# writes into each program's header: SOURCE_DATE_EPOCH from the
# environment, else the time of the last commit. The zip's DOS times are
# local times: cpack runs in UTC.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(windows_date_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE windows_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(windows_date_epoch STREQUAL "")
  message(WARNING "No SOURCE_DATE_EPOCH and no git commit: the zip and the installer carry today's date")
  file(WRITE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake "")
else()
  file(WRITE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake
    "set(ENV{SOURCE_DATE_EPOCH} ${windows_date_epoch})\nset(ENV{TZ} UTC)\n")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

# One Start-menu shortcut per lesson, named by its menu name.
set(CPACK_PACKAGE_EXECUTABLES "")
foreach(p IN LISTS LESSON_PROGRAMS)
  read_detail(${p} MenuName menu_name)
  list(APPEND CPACK_PACKAGE_EXECUTABLES ${p} "${menu_name}")
endforeach()
include(CPack)
