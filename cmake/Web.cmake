# The browser's page: build-web/velmora.html, one file with the program's
# script and WebAssembly inside, which works opened from disk and from any
# static web space, and loads nothing from anywhere else.
#  - SINGLE_FILE: the WebAssembly inside the script, the script inside the
#    page (page.html, the shell).
#  - EXIT_RUNTIME: the program's exit ends the runtime and tells the page
#    its status; the web platform keeps the runtime until then.
#  - ALLOW_MEMORY_GROWTH: the grid of the finest tessellation (1000 x 2000)
#    needs about 24 MiB beyond the start.
#  - MINIFY_HTML=0: Debian 12's Emscripten (3.1.6) crashes minifying HTML.
#  - EXPORTED_FUNCTIONS: main, and velmoraStartAgain, which the page's
#    "Start again" calls while the program runs.
# A SHELL: group is split as a shell splits words: the shell file's path is
# quoted within it, for folders whose names hold spaces.
set(VELMORA_PAGE_SHELL ${PROJECT_BINARY_DIR}/page.html)
# The page's translations, from the catalogues (po/LANG.po): a table its
# script shows the page in the reader's language from.
find_program(VELMORA_NODE NAMES node nodejs REQUIRED)
file(GLOB velmora_catalogues ${PROJECT_SOURCE_DIR}/po/*.po)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmora_catalogues}
  ${PROJECT_SOURCE_DIR}/po/page_table.mjs ${PROJECT_SOURCE_DIR}/po/catalogues.mjs)
execute_process(COMMAND ${VELMORA_NODE} ${PROJECT_SOURCE_DIR}/po/page_table.mjs
  OUTPUT_VARIABLE VELMORA_PAGE_TRANSLATIONS RESULT_VARIABLE translations_status)
if(NOT translations_status EQUAL 0)
  message(FATAL_ERROR "po/page_table.mjs could not read the catalogues")
endif()
# The shell's comments are for its readers here, not for every reader of
# the page: its lines that hold only a comment of the script, and the
# opening note on how the page is built, are left out of it (some 4 KB).
file(READ ${PROJECT_SOURCE_DIR}/platform/web/page.html velmora_page_source)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/page.html)
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" velmora_page_source "${velmora_page_source}")
string(REGEX REPLACE "^(<!doctype html>)\n<!--[^>]*-->" "\\1" velmora_page_source "${velmora_page_source}")
file(CONFIGURE OUTPUT ${VELMORA_PAGE_SHELL} CONTENT "${velmora_page_source}" @ONLY)
# Emscripten's page goes to page/, the finished one beside the build's other
# results.
set_target_properties(velmora PROPERTIES SUFFIX .html LINK_DEPENDS ${VELMORA_PAGE_SHELL}
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/page)
target_link_options(velmora PRIVATE
  "SHELL:-s SINGLE_FILE=1" "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s ENVIRONMENT=web" "SHELL:-s MINIFY_HTML=0"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_velmoraStartAgain" "SHELL:--shell-file \"${VELMORA_PAGE_SHELL}\"")

set(VELMORA_PAGE ${PROJECT_BINARY_DIR}/velmora.html)
set(VELMORA_PAGE_ICON ${PROJECT_SOURCE_DIR}/data/icons/32x32/${VELMORA_APP_ID}.png)
add_custom_command(OUTPUT ${VELMORA_PAGE}
  COMMAND ${VELMORA_NODE} ${PROJECT_SOURCE_DIR}/cmake/seal_page.mjs $<TARGET_FILE:velmora>
    ${VELMORA_PAGE_ICON} ${VELMORA_PAGE}
  DEPENDS velmora ${PROJECT_SOURCE_DIR}/cmake/seal_page.mjs ${VELMORA_PAGE_ICON}
  VERBATIM)
add_custom_target(velmora_page ALL DEPENDS ${VELMORA_PAGE})
