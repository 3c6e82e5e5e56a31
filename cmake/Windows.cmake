# The Windows build's program file and package: the icon and version
# information in the executable's resources, and the ZIP that a Windows user
# unpacks (velmora.exe, the README, the licence and the release notes as
# text files that Notepad opens).
enable_language(RC)

# A program of Windows' GUI subsystem: a double-click opens its window and
# no console beside it. MinGW-w64's start-up still calls main with the
# command line, so GLUT's options and the exit status stay as they are.
set_target_properties(velmora PROPERTIES WIN32_EXECUTABLE TRUE)

# The icon from the same pictures as the Linux build's hicolor icons; the
# 256-pixel one kept as PNG, as Windows Vista and later read it.
find_program(VELMORA_ICOTOOL icotool REQUIRED)
set(VELMORA_ICO ${PROJECT_BINARY_DIR}/velmora.ico)
set(VELMORA_ICO_INPUTS "")
set(VELMORA_ICO_ARGS "")
foreach(size ${VELMORA_ICON_SIZES})
  set(png ${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/${VELMORA_APP_ID}.png)
  list(APPEND VELMORA_ICO_INPUTS ${png})
  if(size GREATER_EQUAL 256)
    list(APPEND VELMORA_ICO_ARGS --raw=${png})
  else()
    list(APPEND VELMORA_ICO_ARGS ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${VELMORA_ICO}
  COMMAND ${VELMORA_ICOTOOL} -c -o ${VELMORA_ICO} ${VELMORA_ICO_ARGS}
  DEPENDS ${VELMORA_ICO_INPUTS} VERBATIM)
add_custom_target(velmora_icon DEPENDS ${VELMORA_ICO})
add_dependencies(velmora velmora_icon)

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VELMORA_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
configure_file(${PROJECT_SOURCE_DIR}/cmake/velmora.rc.in ${PROJECT_BINARY_DIR}/velmora.rc @ONLY)
target_sources(velmora PRIVATE ${PROJECT_BINARY_DIR}/velmora.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/velmora.rc TARGET_DIRECTORY velmora
  PROPERTIES OBJECT_DEPENDS ${VELMORA_ICO})

install(TARGETS velmora RUNTIME DESTINATION .)
install(FILES README.md DESTINATION . RENAME README.txt)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES NEWS DESTINATION . RENAME NEWS.txt)

set(CPACK_PACKAGE_FILE_NAME velmora-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_GENERATOR ZIP)
include(CPack)
