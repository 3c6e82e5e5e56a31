# The manual page as po4a reads it: data/velmora.1.in with the controls
# (cmake/Controls.cmake) put in, its release's date and version still to be
# filled in, so that a catalogue's texts outlive a release. The same text
# for the template (po/template.mjs runs this file as a script) and for the
# translated pages (cmake/Linux.cmake includes it).
#   cmake -DPROJECT_SOURCE_DIR=ROOT -DOUTPUT=FILE -P cmake/ManSource.cmake
cmake_policy(SET CMP0053 NEW)
function(velmora_man_source output)
  file(READ ${PROJECT_SOURCE_DIR}/data/velmora.1.in page)
  string(REPLACE "@VELMORA_MAN_CONTROLS@" "${VELMORA_MAN_CONTROLS}" page "${page}")
  # po4a 0.73 and later read roff's \~ as \ (both a space that never
  # breaks a line): given \ already, every po4a finds the same texts.
  string(REPLACE "\\~" "\\ " page "${page}")
  file(WRITE ${output} "${page}")
endfunction()
if(CMAKE_SCRIPT_MODE_FILE)
  include(${PROJECT_SOURCE_DIR}/cmake/Controls.cmake)
  velmora_man_source(${OUTPUT})
endif()
