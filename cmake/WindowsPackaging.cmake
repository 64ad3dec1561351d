# The lessons for Windows as a school gets them (cpack in a cross build):
# tallywick-lessons-<version>-win64.zip with the programs and the README
# for parents and teachers, and an installer made by NSIS that installs
# for all users, with a Start-menu folder of one shortcut per lesson (its
# menu name from details.ini, its icon from the .exe) and the README.
# The README for parents and teachers beside the programs, with Windows
# line ends, which every Notepad shows as lines.
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt readme)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${PROJECT_BINARY_DIR}/README.txt "${readme}")
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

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
# A 64-bit installer: 64-bit Windows (and wine without its 32-bit part)
# runs it as it is.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
list(GET LESSON_PROGRAMS 0 first_program)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/hosts/window/${first_program}.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/hosts/window/${first_program}.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${first_program}.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MENU_LINKS "README.txt" "Read me")
# The installer's first page shows the README (CPack's installer always
# has a licence page).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
# The uninstaller removes the vendor's key too once it is empty (the
# template's own removal of the product key comes after these lines and
# leaves the vendor's).
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX 'Software\\\\Tallywick\\\\Tallywick Lessons'\nDeleteRegKey /ifempty SHCTX 'Software\\\\Tallywick'")
# One Start-menu shortcut per lesson, named by its menu name.
set(CPACK_PACKAGE_EXECUTABLES "")
foreach(p IN LISTS LESSON_PROGRAMS)
  read_detail(${p} MenuName menu_name)
  list(APPEND CPACK_PACKAGE_EXECUTABLES ${p} "${menu_name}")
endforeach()
include(CPack)
