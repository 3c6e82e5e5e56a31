# The controls, written once: the README's "## Controls" section, a table of
# | Input | Effect | rows and the notes below it. Every other place that
# lists them is made from it here, at configure time, so that none can
# disagree with it: the Windows README (the section as it is), the manual
# page's CONTROLS section, and the page's table of controls and its row of
# key buttons for touch screens. Included by the top-level CMakeLists.txt;
# each platform's file takes what it needs.
#
# Sets VELMORA_CONTROLS (the section as Markdown, its heading underlined for
# a text file), VELMORA_MAN_CONTROLS (roff, keys then mouse),
# VELMORA_PAGE_CONTROLS (HTML table rows) and VELMORA_PAGE_KEY_ROW (HTML
# buttons).

file(READ ${PROJECT_SOURCE_DIR}/README.md velmora_readme)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
string(FIND "${velmora_readme}" "\n## Controls\n" controls_start)
if(controls_start EQUAL -1)
  message(FATAL_ERROR "README.md has no \"## Controls\" section")
endif()
math(EXPR controls_start "${controls_start} + 1")
string(SUBSTRING "${velmora_readme}" ${controls_start} -1 controls_section)
string(FIND "${controls_section}" "\n## " controls_end)
string(SUBSTRING "${controls_section}" 0 ${controls_end} controls_section)
string(REPLACE "## Controls\n" "Controls\n--------\n" VELMORA_CONTROLS "${controls_section}")

# A row's text for roff: `code` in bold, a minus before a number as roff's
# minus, quotation marks as roff's.
function(velmora_roff_text text out)
  string(REGEX REPLACE "`([^`]+)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "(^|[ /(])-([0-9])" "\\1\\\\-\\2" text "${text}")
  string(REGEX REPLACE "\"([^\"]*)\"" "\\\\(lq\\1\\\\(rq" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A row's text for HTML: `code` as keys.
function(velmora_html_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "<kbd>\\1</kbd>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The key row's button for one key as the table names it: the browser's key
# (data-key), its place (data-code), and what the button shows.
function(velmora_key_button name out)
  set(attributes "")
  if(name MATCHES "^(Left|Right|Up|Down)$")
    set(key "Arrow${name}")
    set(code "${key}")
    string(TOLOWER "${name}" arrow)
    string(SUBSTRING "${arrow}" 0 1 arrow)
    # The arrow, and its name, which a screen reader says.
    set(shown "&${arrow}arr; ${name}")
  elseif(name MATCHES "^Page (Up|Down)$")
    set(key "Page${CMAKE_MATCH_1}")
    set(code "${key}")
    set(shown "${name}")
  elseif(name STREQUAL "Esc")
    set(key "Escape")
    set(code "Escape")
    set(shown "Esc")
    # It ends the program: apart from the rest, against a stray tap.
    set(attributes " class=\"apart\"")
  elseif(name MATCHES "^[a-zA-Z]$")
    set(key "${name}")
    string(TOUPPER "${name}" letter)
    set(code "Key${letter}")
    set(shown "${name}")
  elseif(name STREQUAL "#")
    set(key "#")
    set(code "Digit3")
    set(shown "#")
  else()
    message(FATAL_ERROR "README.md's controls name a key \"${name}\" that the page's key row has no button for")
  endif()
  set(${out} "    <button type=\"button\" data-key=\"${key}\" data-code=\"${code}\"${attributes}>${shown}</button>\n"
    PARENT_SCOPE)
endfunction()

set(man_keys "")
set(man_mouse "")
set(VELMORA_PAGE_CONTROLS "")
set(VELMORA_PAGE_KEY_ROW "")
# One list element per line: the rows' own semicolons are kept out of the
# list's way, and put back in the results.
string(REPLACE ";" "@semicolon@" controls_lines "${controls_section}")
string(REPLACE "\n" ";" controls_lines "${controls_lines}")
set(controls_notes "")
set(past_table FALSE)
foreach(line IN LISTS controls_lines)
  if(line MATCHES "^\\| (.+) \\| (.+) \\|$")
    set(input "${CMAKE_MATCH_1}")
    set(effect "${CMAKE_MATCH_2}")
    if(input STREQUAL "Input")
      continue()
    endif()
    # The manual page's entries are sentences.
    string(SUBSTRING "${effect}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${effect}" 1 -1 rest)
    velmora_roff_text("${input}" roff_input)
    velmora_roff_text("${first}${rest}." roff_effect)
    if(input MATCHES "drag|button")
      string(APPEND man_mouse ".TP\n${roff_input}\n${roff_effect}\n")
    else()
      string(APPEND man_keys ".TP\n${roff_input}\n${roff_effect}\n")
    endif()
    velmora_html_text("${input}" html_input)
    velmora_html_text("${effect}" html_effect)
    string(APPEND VELMORA_PAGE_CONTROLS "      <tr><th scope=\"row\">${html_input}</th><td>${html_effect}</td></tr>\n")
    # Every key that a row names with no modifier held has its button.
    if(NOT input MATCHES "drag|button|Shift|Ctrl|Alt")
      string(REGEX REPLACE " arrow$" "" names "${input}")
      string(REPLACE "`" "" names "${names}")
      string(REPLACE " / " ";" names "${names}")
      foreach(name IN LISTS names)
        velmora_key_button("${name}" button)
        string(APPEND VELMORA_PAGE_KEY_ROW "${button}")
      endforeach()
    endif()
  elseif(line MATCHES "^\\|")
    continue()
  elseif(line STREQUAL "")
    if(NOT man_keys STREQUAL "")
      set(past_table TRUE)
    endif()
  elseif(past_table)
    string(APPEND controls_notes "${line}\n")
  endif()
endforeach()
if(man_keys STREQUAL "" OR man_mouse STREQUAL "")
  message(FATAL_ERROR "README.md's \"## Controls\" has no table of keys and of the mouse")
endif()
velmora_roff_text("${controls_notes}" roff_notes)
set(VELMORA_MAN_CONTROLS ".SS Keys\n${man_keys}.SS Mouse\n${man_mouse}.PP\n${roff_notes}")
foreach(result VELMORA_MAN_CONTROLS VELMORA_PAGE_CONTROLS VELMORA_PAGE_KEY_ROW)
  string(REGEX REPLACE "\n$" "" ${result} "${${result}}")
  string(REPLACE "@semicolon@" ";" ${result} "${${result}}")
endforeach()
