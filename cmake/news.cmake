# The newest entry of NEWS, which players read, is also the release notes of
# the AppStream metadata and the text of the Debian changelog: read here once,
# so the three cannot drift apart. An entry is
#
#   X.Y.Z (YYYY-MM-DD)
#   ------------------
#
#   * one item, whose further lines
#     are indented by two blanks
#
# and the newest must be this project's version. Sets VELMORA_RELEASE_DATE,
# VELMORA_NEWS_DEBIAN (the items as a Debian changelog writes them),
# VELMORA_NEWS_APPSTREAM (as <li> elements) and VELMORA_RELEASE_DATE_RFC2822.
set(VELMORA_NEWS ${CMAKE_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_NEWS})
file(READ ${VELMORA_NEWS} news)
# A semicolon would split CMake's lists: held apart while the lines are lists.
string(REPLACE ";" "<semicolon>" news "${news}")
string(REPLACE "\n" ";" lines "${news}")

set(version "")
set(items "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    if(version)
      break()
    endif()
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    set(month ${CMAKE_MATCH_3})
    set(day ${CMAKE_MATCH_4})
  elseif(NOT version OR line MATCHES "^-+$" OR line STREQUAL "")
  elseif(line MATCHES "^\\* (.+)$")
    list(APPEND items "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ].*)$" AND items)
    list(POP_BACK items last)
    list(APPEND items "${last}\n${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "NEWS: '${line}' is neither an item ('* ') nor its next line (two blanks)")
  endif()
endforeach()
if(NOT version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS: the newest entry is '${version}', the project is ${PROJECT_VERSION}: "
                      "write its entry first, 'X.Y.Z (YYYY-MM-DD)'")
endif()
if(NOT items)
  message(FATAL_ERROR "NEWS: the entry for ${version} has no item")
endif()
set(VELMORA_RELEASE_DATE ${year}-${month}-${day})

set(VELMORA_NEWS_DEBIAN "")
set(VELMORA_NEWS_APPSTREAM "")
foreach(item IN LISTS items)
  string(REPLACE "\n" "\n    " debian "  * ${item}")
  string(APPEND VELMORA_NEWS_DEBIAN "${debian}\n")
  string(REPLACE "\n" " " text "${item}")
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(APPEND VELMORA_NEWS_APPSTREAM "          <li>${text}</li>\n")
endforeach()
foreach(name VELMORA_NEWS_DEBIAN VELMORA_NEWS_APPSTREAM)
  string(REPLACE "&lt;semicolon&gt;" ";" ${name} "${${name}}")
  string(REPLACE "<semicolon>" ";" ${name} "${${name}}")
  string(REGEX REPLACE "\n$" "" ${name} "${${name}}")
endforeach()

# Debian's changelog wants the day of the week (Zeller's congruence, with
# January and February counted as months 13 and 14 of the year before).
math(EXPR m "${month} + 0")
math(EXPR y "${year} + 0")
if(m LESS 3)
  math(EXPR m "${m} + 12")
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
set(day_names Sat Sun Mon Tue Wed Thu Fri)
list(GET day_names ${weekday} weekday_name)
math(EXPR month_index "${month} - 1")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${month_index} month_name)
set(VELMORA_RELEASE_DATE_RFC2822 "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000")
