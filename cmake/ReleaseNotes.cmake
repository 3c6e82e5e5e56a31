# Reads the release notes (NEWS): every release heading "X.Y.Z (YYYY-MM-DD)"
# and its "- " items, which may run over several lines. From them come the
# releases of the AppStream metainfo and the package's changelog in Debian's
# format. The newest release must be the project's own version, so that the
# package, the manual page, the metainfo and the notes cannot disagree.

# velmora_read_release_notes(NEWS_FILE MAINTAINER DEBIAN_CHANGELOG_OUT)
# sets VELMORA_APPSTREAM_RELEASES (XML) and VELMORA_RELEASE_DATE (newest) in
# the caller and writes the Debian changelog.
function(velmora_read_release_notes news maintainer changelog_out)
  file(STRINGS ${news} lines)
  set(versions "")
  set(count 0)
  set(item "")
  foreach(line IN LISTS lines "0.0.0 (0000-00-00)")
    if(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$"
       OR (NOT count EQUAL 0 AND NOT item STREQUAL "" AND NOT line MATCHES "^  +"))
      if(NOT item STREQUAL "")
        list(APPEND items_${count} "${item}")
        set(item "")
      endif()
    endif()
    if(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      math(EXPR count "${count} + 1")
      set(version_${count} ${CMAKE_MATCH_1})
      set(date_${count} ${CMAKE_MATCH_2})
      set(items_${count} "")
    elseif(NOT count EQUAL 0 AND line MATCHES "^- (.*)$")
      set(item "${CMAKE_MATCH_1}")
    elseif(NOT item STREQUAL "" AND line MATCHES "^  +(.*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  math(EXPR count "${count} - 1") # the closing heading added above
  if(count LESS 1 OR NOT version_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${news} must name ${PROJECT_VERSION} as its newest release, not '${version_1}'")
  endif()

  set(xml "")
  set(debian "")
  foreach(i RANGE 1 ${count})
    string(APPEND xml "    <release version=\"${version_${i}}\" date=\"${date_${i}}\">\n"
                      "      <description>\n        <ul>\n")
    string(APPEND debian "velmora (${version_${i}}) unstable; urgency=medium\n\n")
    foreach(entry IN LISTS items_${i})
      string(REPLACE "&" "&amp;" escaped "${entry}")
      string(REPLACE "<" "&lt;" escaped "${escaped}")
      string(REPLACE ">" "&gt;" escaped "${escaped}")
      string(APPEND xml "          <li>${escaped}</li>\n")
      velmora_wrap("  * " "    " "${entry}" wrapped)
      string(APPEND debian "${wrapped}")
    endforeach()
    string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
    execute_process(COMMAND date -u -R -d "${date_${i}} 12:00" OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(APPEND debian "\n -- ${maintainer}  ${stamp}\n\n")
  endforeach()
  string(STRIP "${xml}" xml)
  string(STRIP "${debian}" debian)
  file(WRITE ${changelog_out} "${debian}\n")
  set(VELMORA_APPSTREAM_RELEASES "    ${xml}" PARENT_SCOPE)
  set(VELMORA_RELEASE_DATE ${date_1} PARENT_SCOPE)
endfunction()

# velmora_wrap(FIRST_PREFIX PREFIX TEXT OUT): TEXT wrapped at 79 columns, its
# first line after FIRST_PREFIX and the rest after PREFIX, each with "\n".
function(velmora_wrap first prefix text out)
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "${first}")
  set(empty TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(NOT empty AND length GREATER 79)
      string(APPEND result "${line}\n")
      set(line "${prefix}${word}")
    elseif(empty)
      string(APPEND line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
    set(empty FALSE)
  endforeach()
  set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

# velmora_source_date_epoch(NEWS_FILE OUT): the time every packed file
# carries, in seconds since 1970 UTC: SOURCE_DATE_EPOCH from the
# environment when it is set (reproducible-builds.org's convention), else
# the newest release's date at noon UTC, as its Debian changelog entry has it.
function(velmora_source_date_epoch news out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH must be whole seconds since 1970, not '$ENV{SOURCE_DATE_EPOCH}'")
    endif()
    set(${out} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${news} newest REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+ \\([0-9]+-[0-9]+-[0-9]+\\)$" LIMIT_COUNT 1)
  if(NOT newest MATCHES "\\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    message(FATAL_ERROR "${news} has no release heading \"X.Y.Z (YYYY-MM-DD)\" to date the packages by")
  endif()
  execute_process(COMMAND date -u -d "${CMAKE_MATCH_1} 12:00" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
