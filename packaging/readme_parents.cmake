# Writes the README's sections for parents and teachers (from "## For
# parents and teachers" up to the next top section) and its
# acknowledgements, for /usr/share/doc/tallywick-lessons.
# cmake -DREADME=README.md -DOUTPUT=... -P readme_parents.cmake
file(READ ${README} text)
# Returns the section of the README that starts with HEADING.
function(section heading out)
  string(FIND "${text}" "\n${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${README} has no '${heading}' section")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(LENGTH "${heading}" skip)
  string(SUBSTRING "${rest}" ${skip} -1 after)
  string(FIND "${after}" "\n## " end)
  if(NOT end EQUAL -1)
    math(EXPR end "${end} + ${skip} + 1")
    string(SUBSTRING "${rest}" 0 ${end} rest)
  endif()
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()
section("## For parents and teachers" parents)
section("## Acknowledgements" thanks)
file(WRITE ${OUTPUT} "# Tallywick number lessons\n\n${parents}\n${thanks}")
