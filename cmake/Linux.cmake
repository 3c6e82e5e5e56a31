# The Linux build's files around the program: what "cmake --install" lays
# down (the program, its manual page, the desktop entry, the AppStream
# metainfo, the icons, the licence and release notes) and the Debian package.
# Installation: the program, its manual page (compressed, as Debian wants
# it), the desktop entry and the AppStream metainfo, the icons, and the
# licence and release notes in Debian's form.
include(GNUInstallDirs)
# The home page and the screenshot's address are named only when given: the
# project has none of its own yet, and a made-up one would send software
# centres and users nowhere.
set(VELMORA_HOMEPAGE "" CACHE STRING "The project's home page, for the metainfo and the package (none when empty)")
set(VELMORA_SCREENSHOT_URL "" CACHE STRING
  "Where software centres fetch the screenshot (docs/velmora.png) from (none when empty)")
set(VELMORA_METAINFO_HOMEPAGE "")
if(VELMORA_HOMEPAGE)
  set(VELMORA_METAINFO_HOMEPAGE "  <url type=\"homepage\">${VELMORA_HOMEPAGE}</url>\n")
endif()
set(VELMORA_METAINFO_SCREENSHOTS "")
if(VELMORA_SCREENSHOT_URL)
  string(CONCAT VELMORA_METAINFO_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>The smooth sphere on the left, the faceted sphere on the right</caption>\n"
    "      <image type=\"source\" width=\"400\" height=\"200\">${VELMORA_SCREENSHOT_URL}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
set(VELMORA_MAINTAINER "Velmora developers <velmora@localhost>" CACHE STRING
  "Maintainer of the Debian package, as \"Name <address>\"; set it to a real address when you package")
# The notes in Debian's changelog format are the package's changelog.gz.
velmora_read_release_notes(${PROJECT_SOURCE_DIR}/NEWS "${VELMORA_MAINTAINER}" ${PROJECT_BINARY_DIR}/data/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)

configure_file(data/velmora.1.in ${PROJECT_BINARY_DIR}/data/velmora.1 @ONLY)
# The desktop entry and the metainfo in every language there is a catalogue
# of (po/LANG.po): msgfmt adds one language's texts at a time, each run's
# result the next one's template. Its XML rules are found by the file's
# name, which ends in .metainfo.xml at each step.
find_program(VELMORA_MSGFMT msgfmt REQUIRED)
file(GLOB VELMORA_CATALOGUES ${PROJECT_SOURCE_DIR}/po/*.po)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po)
function(velmora_translated kind template output)
  get_filename_component(name ${output} NAME)
  set(from ${template})
  set(steps "")
  foreach(catalogue IN LISTS VELMORA_CATALOGUES)
    get_filename_component(language ${catalogue} NAME_WE)
    set(to ${PROJECT_BINARY_DIR}/data/${language}/${name})
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/data/${language}
      COMMAND ${VELMORA_MSGFMT} --${kind} --template=${from} -l ${language} -o ${to} ${catalogue})
    set(from ${to})
  endforeach()
  add_custom_command(OUTPUT ${output} ${steps} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${output}
    DEPENDS ${template} ${VELMORA_CATALOGUES} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY VELMORA_TRANSLATED ${output})
endfunction()
configure_file(data/${VELMORA_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/data/en/${VELMORA_APP_ID}.metainfo.xml @ONLY)
velmora_translated(xml ${PROJECT_BINARY_DIR}/data/en/${VELMORA_APP_ID}.metainfo.xml
  ${PROJECT_BINARY_DIR}/data/${VELMORA_APP_ID}.metainfo.xml)
configure_file(data/${VELMORA_APP_ID}.desktop.in ${PROJECT_BINARY_DIR}/data/en/${VELMORA_APP_ID}.desktop @ONLY)
velmora_translated(desktop ${PROJECT_BINARY_DIR}/data/en/${VELMORA_APP_ID}.desktop
  ${PROJECT_BINARY_DIR}/data/${VELMORA_APP_ID}.desktop)
get_property(VELMORA_TRANSLATED GLOBAL PROPERTY VELMORA_TRANSLATED)
add_custom_target(velmora_translated_data ALL DEPENDS ${VELMORA_TRANSLATED})
find_program(VELMORA_GZIP gzip REQUIRED)
# -n leaves out the name and time stamp, so the same sources give the same bytes.
function(velmora_gzip source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${VELMORA_GZIP} -9n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY VELMORA_COMPRESSED ${compressed})
endfunction()
velmora_gzip(${PROJECT_BINARY_DIR}/data/velmora.1 ${PROJECT_BINARY_DIR}/data/velmora.1.gz)
velmora_gzip(${PROJECT_BINARY_DIR}/data/changelog ${PROJECT_BINARY_DIR}/data/changelog.gz)
# The manual page in each language of po/, where man finds it for that
# locale (man/LANG/man1): po4a puts the catalogue's texts into the page's
# source with its controls in (cmake/ManSource.cmake), and the release's
# date and version are filled in as in the English page. A catalogue short
# of any of the page's texts gives no page, rather than a page half in
# English.
include(${PROJECT_SOURCE_DIR}/cmake/ManSource.cmake)
find_program(VELMORA_PO4A_TRANSLATE po4a-translate REQUIRED)
velmora_man_source(${PROJECT_BINARY_DIR}/data/en/velmora.1.in)
foreach(catalogue IN LISTS VELMORA_CATALOGUES)
  get_filename_component(language ${catalogue} NAME_WE)
  set(translated ${PROJECT_BINARY_DIR}/data/${language}/velmora.1)
  file(REMOVE ${translated}.in)
  # The catalogue is named from the source folder: po4a hands its path to
  # msgfmt through a shell, unquoted, which a space in the path breaks.
  execute_process(COMMAND ${VELMORA_PO4A_TRANSLATE} -f man -M UTF-8 -L UTF-8 -k 100
      -m ${PROJECT_BINARY_DIR}/data/en/velmora.1.in -p po/${language}.po -l ${translated}.in
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    RESULT_VARIABLE po4a_status OUTPUT_VARIABLE po4a_output ERROR_VARIABLE po4a_output)
  if(NOT po4a_status EQUAL 0 OR NOT EXISTS ${translated}.in)
    message(WARNING "po/${language}.po does not translate the whole manual page, which is left out: ${po4a_output}")
    continue()
  endif()
  configure_file(${translated}.in ${translated} @ONLY)
  velmora_gzip(${translated} ${translated}.gz)
  install(FILES ${translated}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
endforeach()
get_property(VELMORA_COMPRESSED GLOBAL PROPERTY VELMORA_COMPRESSED)
add_custom_target(velmora_compressed_docs ALL DEPENDS ${VELMORA_COMPRESSED})

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/data/velmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/data/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/data/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VELMORA_ICON_SIZES})
  install(FILES data/icons/${size}x${size}/${VELMORA_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES data/copyright ${PROJECT_BINARY_DIR}/data/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package by "cpack -G DEB" in the build folder; its Depends come
# from dpkg-shlibdeps, from the libraries the program really links.
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer of one sphere shaded per face and per vertex")
# Wrapped within Debian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Velmora draws the same tessellated sphere twice in one window: faceted,
with one grey level per face, and smooth, with one grey level per vertex.
Keys change the tessellation and turn the scene; drags with Shift, Ctrl
and Alt rotate, zoom and pan. It is meant for seeing, and teaching, what
per-face and per-vertex shading look like.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY velmora)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(VELMORA_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING)
  # A cross build's package is for the target's Debian architecture (arm64
  # for aarch64-linux-gnu), not this machine's, which cpack would ask dpkg
  # for; dpkg-shlibdeps reads the target's libraries, installed through
  # multiarch, under the same name (scripts/arm64.sh passes DEB_HOST_ARCH).
  find_program(VELMORA_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
  execute_process(COMMAND ${VELMORA_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
