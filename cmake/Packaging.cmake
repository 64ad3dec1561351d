# What the install and the Debian package hold besides the programs, menu
# entries and icons: the manual pages, the AppStream metadata with its
# screenshots (each program of LESSON_PROGRAMS, with what its details.ini
# says, through read_detail of lessons/CMakeLists.txt), the copyright
# file, the Debian changelog and the README for parents and teachers.
# Then the package itself (cpack -G DEB).
#
# Everything that carries a date takes it from SOURCE_DATE_EPOCH: from the
# environment when set, else the time of the last commit, else the date of
# the latest changelog entry. Two builds of one commit give the same files
# and the same .deb.

set(PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(PACKAGE_NAME tallywick-lessons)
set(PACKAGE_DOC_DIR share/doc/${PACKAGE_NAME})
# Each lesson's AppStream id is this and its name (org.tallywick.lessons.counting).
set(METAINFO_ID_PREFIX org.tallywick.lessons)
# AppStream names screenshots by web address only; the package also holds
# them, in share/tallywick-lessons/screenshots.
set(LESSONS_WEB_URL "https://tallywick.invalid" CACHE STRING
  "Where the project publishes its pages; the screenshots are under screenshots/")
set(LESSONS_SCREENSHOT_URL ${LESSONS_WEB_URL}/screenshots)

# The version, revision and date of the latest Debian changelog entry.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PACKAGING_DIR}/debian/changelog)
foreach(field Version Timestamp)
  execute_process(COMMAND dpkg-parsechangelog -l ${PACKAGING_DIR}/debian/changelog -S${field}
    OUTPUT_VARIABLE CHANGELOG_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(REGEX REPLACE "-([^-]+)$" "" CHANGELOG_UPSTREAM "${CHANGELOG_Version}")
string(REGEX REPLACE "^.*-" "" CHANGELOG_REVISION "${CHANGELOG_Version}")
if(NOT CHANGELOG_UPSTREAM STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog is at ${CHANGELOG_UPSTREAM}, the project at ${PROJECT_VERSION}")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(LESSONS_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE LESSONS_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR LESSONS_SOURCE_DATE_EPOCH STREQUAL "")
    set(LESSONS_SOURCE_DATE_EPOCH ${CHANGELOG_Timestamp})
  endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} ${LESSONS_SOURCE_DATE_EPOCH})
string(TIMESTAMP MAN_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} ${CHANGELOG_Timestamp})
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} ${LESSONS_SOURCE_DATE_EPOCH})

# Escapes the characters XML gives a meaning to.
function(xml_text value out)
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

find_program(GZIP gzip REQUIRED)
set(PACKAGE_FILES "")

# Compresses SOURCE into OUTPUT as Debian wants it: the most compression,
# no name and no time stamp in the header.
function(gzip_file source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  set(PACKAGE_FILES ${PACKAGE_FILES} ${output} PARENT_SCOPE)
endfunction()

# The manual pages, section 6: a shared template and each lesson's own
# description and answer keys (lessons/<program>/manual.man, the part
# after the ".\" keys" line being the keys).
set(man_pages "")
foreach(p IN LISTS LESSON_PROGRAMS)
  list(APPEND man_pages ".BR ${p} (6)")
endforeach()
set(keys_marker ".\\\" keys\n")
string(LENGTH "${keys_marker}" keys_marker_length)
foreach(p IN LISTS LESSON_PROGRAMS)
  set(PROGRAM ${p})
  string(TOUPPER ${p} PROGRAM_UPPER)
  read_detail(${p} MenuName MENU_NAME)
  read_detail(${p} Comment comment)
  string(REGEX REPLACE "^Learn" "learn" MAN_SUMMARY "${comment}")
  set(fragment ${PROJECT_SOURCE_DIR}/lessons/${p}/manual.man)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fragment})
  file(READ ${fragment} text)
  string(FIND "${text}" "${keys_marker}" split)
  if(split EQUAL -1)
    message(FATAL_ERROR "${fragment} has no '.\\\" keys' line")
  endif()
  string(SUBSTRING "${text}" 0 ${split} MAN_DESCRIPTION)
  math(EXPR keys_start "${split} + ${keys_marker_length}")
  string(SUBSTRING "${text}" ${keys_start} -1 MAN_KEYS)
  string(STRIP "${MAN_DESCRIPTION}" MAN_DESCRIPTION)
  string(STRIP "${MAN_KEYS}" MAN_KEYS)
  set(MAN_DESCRIPTION_${p} "${MAN_DESCRIPTION}")
  set(others ${man_pages})
  list(REMOVE_ITEM others ".BR ${p} (6)")
  list(JOIN others ",\n" MAN_SEE_ALSO)
  configure_file(${PACKAGING_DIR}/man/lesson.6.in ${PACKAGING_OUT}/man/${p}.6 @ONLY)
  gzip_file(${PACKAGING_OUT}/man/${p}.6 ${PACKAGING_OUT}/man/${p}.6.gz)
  install(FILES ${PACKAGING_OUT}/man/${p}.6.gz DESTINATION share/man/man6)
endforeach()

# The AppStream metadata: one component a lesson, so that a software
# centre lists each lesson with its own name, summary, icon, menu entry,
# keywords and screenshot (all from its details.ini), and its description
# from its manual page's part. The screenshot is the lesson's third page
# (its first lesson page with drawings), drawn by the headless backend at
# build time; a build without the replay tool (LESSONS_TOOLS off) has none.
foreach(p IN LISTS LESSON_PROGRAMS)
  set(PROGRAM ${p})
  set(METAINFO_ID ${METAINFO_ID_PREFIX}.${p})
  read_detail(${p} MenuName name)
  xml_text("${name}" METAINFO_NAME)
  read_detail(${p} Comment comment)
  xml_text("${comment}" METAINFO_SUMMARY)
  read_detail(${p} Icon METAINFO_ICON)
  read_detail(${p} Keywords keywords)
  set(METAINFO_KEYWORDS "")
  list(REMOVE_ITEM keywords "")
  foreach(keyword IN LISTS keywords)
    xml_text("${keyword}" keyword)
    string(APPEND METAINFO_KEYWORDS "    <keyword>${keyword}</keyword>\n")
  endforeach()
  string(REGEX REPLACE "[ \n]+" " " description "${MAN_DESCRIPTION_${p}}")
  xml_text("${description}" METAINFO_DESCRIPTION)
  set(METAINFO_SCREENSHOTS "")
  if(LESSONS_TOOLS)
    set(shots ${PACKAGING_OUT}/shots/${p})
    set(screenshot ${PACKAGING_OUT}/screenshots/${p}.png)
    add_custom_command(OUTPUT ${screenshot}
      COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DREPLAY=$<TARGET_FILE:lesson-replay> -DPROGRAM=${p} "-DKEYS=\\r\\r"
              -DWORK=${shots} -DOUTPUT=${screenshot} -P ${PACKAGING_DIR}/appstream/screenshot.cmake
      DEPENDS lesson-replay ${PACKAGING_DIR}/appstream/screenshot.cmake
      COMMENT "Taking the screenshot of ${p}"
      VERBATIM)
    list(APPEND PACKAGE_FILES ${screenshot})
    install(FILES ${screenshot} DESTINATION share/${PACKAGE_NAME}/screenshots)
    string(APPEND METAINFO_SCREENSHOTS
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>${METAINFO_SUMMARY}</caption>\n"
      "      <image type=\"source\" width=\"640\" height=\"480\">${LESSONS_SCREENSHOT_URL}/${p}.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${PACKAGING_DIR}/appstream/metainfo.xml.in ${PACKAGING_OUT}/${METAINFO_ID}.metainfo.xml @ONLY)
  install(FILES ${PACKAGING_OUT}/${METAINFO_ID}.metainfo.xml DESTINATION share/metainfo)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PACKAGING_DIR}/appstream/metainfo.xml.in)

# /usr/share/doc/tallywick-lessons: the README's sections for parents and
# teachers; in the .deb also Debian's copyright file and changelog, and
# the lintian override (component `debian`, which only cpack installs:
# a distribution's own packaging brings its own).
install(FILES ${PACKAGING_DIR}/debian/copyright DESTINATION ${PACKAGE_DOC_DIR} COMPONENT debian EXCLUDE_FROM_ALL)
gzip_file(${PACKAGING_DIR}/debian/changelog ${PACKAGING_OUT}/changelog.Debian.gz)
install(FILES ${PACKAGING_OUT}/changelog.Debian.gz DESTINATION ${PACKAGE_DOC_DIR} COMPONENT debian EXCLUDE_FROM_ALL)
set(readme ${PACKAGING_OUT}/README.parents.md)
add_custom_command(OUTPUT ${readme}
  COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DOUTPUT=${readme}
          -P ${PACKAGING_DIR}/readme_parents.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PACKAGING_DIR}/readme_parents.cmake
  VERBATIM)
gzip_file(${readme} ${readme}.gz)
install(FILES ${readme}.gz DESTINATION ${PACKAGE_DOC_DIR})
# The one lintian tag that does not apply to this package: it is built
# outside Debian's archive, so its first upload has no bug to close.
install(FILES ${PACKAGING_DIR}/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME ${PACKAGE_NAME}
  COMPONENT debian EXCLUDE_FROM_ALL)
add_custom_target(package_files ALL DEPENDS ${PACKAGE_FILES})

# Stripping as Debian strips (dh_strip), when cpack strips: also without
# the compiler's .comment section, which the start files bring in.
if(LESSONS_WITH_SDL)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  foreach(p ${LESSON_PROGRAMS})
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${p}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()")
endif()

# The Debian package.
set(CPACK_PACKAGE_NAME ${PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Tallywick")
set(CPACK_PACKAGE_CONTACT "Tallywick developers <lessons@tallywick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number lessons for young children")
# The description lists the lessons, each by its program name and its
# details.ini's comment, as an indented list item (shown as it is) that
# goes on to a second line where it is longer than a line may be.
set(lesson_lines "")
foreach(p IN LISTS LESSON_PROGRAMS)
  read_detail(${p} Comment comment)
  string(REGEX REPLACE "^Learn" "learn" comment "${comment}")
  set(item " - ${p}: ${comment}")
  string(LENGTH "${item}" length)
  if(length GREATER 78)
    string(SUBSTRING "${item}" 0 78 head)
    string(FIND "${head}" " " cut REVERSE)
    string(SUBSTRING "${item}" 0 ${cut} head)
    math(EXPR rest_start "${cut} + 1")
    string(SUBSTRING "${item}" ${rest_start} -1 rest)
    set(item "${head}\n   ${rest}")
  endif()
  string(APPEND lesson_lines "\n${item}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Small programs that teach early number skills. Each shows a few pages of
large text with drawings of sticks and blocks, a worked example, then a
game of five problems that the child answers on the keyboard, with a low
buzz for a wrong answer and a double beep for a right one. The lessons:${lesson_lines}

Each lesson has its own entry in the Education menu, and needs no
settings, files or network.")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CHANGELOG_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# The whole install, and the Debian files beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The programs embed the font data that they are built from: the source
# package of hershey-fonts-data and its version, as Debian names them.
execute_process(COMMAND dpkg-query -W [=[-f=${source:Package} (= ${source:Version})]=] hershey-fonts-data
  OUTPUT_VARIABLE LESSONS_BUILT_USING COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_POST_BUILD_SCRIPTS ${PACKAGING_DIR}/built_using.cmake)
# cpack takes its time stamps from SOURCE_DATE_EPOCH.
file(WRITE ${PACKAGING_OUT}/CPackProjectConfig.cmake
  "set(ENV{SOURCE_DATE_EPOCH} ${LESSONS_SOURCE_DATE_EPOCH})\n"
  "set(LESSONS_BUILT_USING \"${LESSONS_BUILT_USING}\")\n"
  "# The source package (CPackSourceConfig.cmake copies a folder) has its\n"
  "# files at the top, not under the binary package's /usr.\n"
  "if(CPACK_INSTALLED_DIRECTORIES)\n  set(CPACK_PACKAGING_INSTALL_PREFIX \"\")\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PACKAGING_OUT}/CPackProjectConfig.cmake)
# The release's source tarball is scripts/source-tarball.sh's (the
# committed tree); cpack's own source package leaves out at least the
# build folders and the history.
set(CPACK_SOURCE_IGNORE_FILES "/\\.git(/|$)" "/build[^/]*/" "/dist/" "/__pycache__/")
include(CPack)
