# The Windows build's program file and packages: the icon and version
# information in the executable's resources, the ZIP that a Windows user
# unpacks (velmora.exe, a README for Windows, the licence and the release
# notes as text files that Notepad opens), and the MSI that installs them.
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

# The application manifest beside them: the process aware of each
# monitor's DPI, so that Windows draws its window unstretched.
set(VELMORA_MANIFEST ${PROJECT_SOURCE_DIR}/platform/win32/velmora.manifest)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VELMORA_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
configure_file(${PROJECT_SOURCE_DIR}/cmake/velmora.rc.in ${PROJECT_BINARY_DIR}/velmora.rc @ONLY)
target_sources(velmora PRIVATE ${PROJECT_BINARY_DIR}/velmora.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/velmora.rc TARGET_DIRECTORY velmora
  PROPERTIES OBJECT_DEPENDS "${VELMORA_ICO};${VELMORA_MANIFEST}")

# The text files beside the program carry Windows' line ends (CRLF):
# Notepad before Windows 10 1809, still on lab machines, shows a file of
# Unix line ends as one line. The README for Windows users says how to run
# the program and gives the controls, the README's own section
# (cmake/Controls.cmake); the licence and the release notes are the
# source's own, their line ends aside.
# velmora_windows_text(SOURCE OUTPUT): SOURCE with CRLF line ends as
# OUTPUT, written only when that changes it, and again whenever SOURCE
# changes. (configure_file's NEWLINE_STYLE would leave the line ends of
# the text it puts in, the controls, as they are.)
function(velmora_windows_text source output)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output}.new "${text}")
  configure_file(${output}.new ${output} COPYONLY)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
set(VELMORA_README_TITLE "Velmora ${PROJECT_VERSION} for Windows")
string(LENGTH "${VELMORA_README_TITLE}" title_length)
string(REPEAT "=" ${title_length} VELMORA_README_RULE)
configure_file(${PROJECT_SOURCE_DIR}/data/README-windows.txt.in ${PROJECT_BINARY_DIR}/README-windows.txt @ONLY)
set(VELMORA_WINDOWS_TEXTS ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
  ${PROJECT_BINARY_DIR}/NEWS.txt)
velmora_windows_text(${PROJECT_BINARY_DIR}/README-windows.txt ${PROJECT_BINARY_DIR}/README.txt)
velmora_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
velmora_windows_text(${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_BINARY_DIR}/NEWS.txt)

install(TARGETS velmora RUNTIME DESTINATION .)
install(FILES ${VELMORA_WINDOWS_TEXTS} DESTINATION .)

# The packages are made from the files as "cmake --install --strip" lays
# them out, in a stage folder of each package's own, every file carrying
# the packages' one time. strip writes the time into a Windows program's
# header, SOURCE_DATE_EPOCH's when that is set. Zip's entries and the MSI's
# cabinet keep their files' times in local time, as MS-DOS did: packed in
# UTC, they are the same in any time zone.
find_program(VELMORA_TOUCH touch)
set(VELMORA_PACKED_FILES LICENSE.txt NEWS.txt README.txt velmora.exe)
# velmora_stage_commands(STAGE OUT): in OUT, the commands that lay the
# files out in STAGE, for add_custom_command.
function(velmora_stage_commands stage out)
  set(stamped "")
  foreach(file ${VELMORA_PACKED_FILES})
    list(APPEND stamped ${stage}/${file})
  endforeach()
  set(${out}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELMORA_SOURCE_DATE_EPOCH}
      ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${VELMORA_TOUCH} -d @${VELMORA_SOURCE_DATE_EPOCH} ${stamped}
    PARENT_SCOPE)
endfunction()
set(VELMORA_PACKED_DEPENDS velmora ${VELMORA_WINDOWS_TEXTS})

# The ZIP that a Windows user unpacks, velmora-VERSION-windows-x86_64.zip,
# by "cmake --build . --target velmora_zip": its files in a folder of that
# name, in one order, by Info-ZIP without the extra fields that would name
# the builder's user and group (-X).
find_program(VELMORA_ZIP zip)
set(VELMORA_ZIP_NAME velmora-${PROJECT_VERSION}-windows-x86_64)
set(VELMORA_ZIP_FILE ${PROJECT_BINARY_DIR}/${VELMORA_ZIP_NAME}.zip)
if(VELMORA_ZIP AND VELMORA_TOUCH)
  velmora_stage_commands(${PROJECT_BINARY_DIR}/zip-stage/${VELMORA_ZIP_NAME} stage_commands)
  set(zipped "")
  foreach(file ${VELMORA_PACKED_FILES})
    list(APPEND zipped ${VELMORA_ZIP_NAME}/${file})
  endforeach()
  add_custom_command(OUTPUT ${VELMORA_ZIP_FILE}
    ${stage_commands}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${VELMORA_ZIP_FILE}
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/zip-stage ${CMAKE_COMMAND} -E env TZ=UTC0
      ${VELMORA_ZIP} -X -D -q -9 ${VELMORA_ZIP_FILE} ${zipped}
    DEPENDS ${VELMORA_PACKED_DEPENDS} VERBATIM)
  add_custom_target(velmora_zip DEPENDS ${VELMORA_ZIP_FILE})
else()
  message(STATUS "zip (Info-ZIP) not found: no ZIP (velmora_zip) for this build")
endif()

# The installer that a school's IT deploys (Group Policy, Intune, winget):
# velmora-VERSION-x64.msi by "cmake --build . --target velmora_msi", made by
# msitools' wixl from data/velmora.wxs with the ZIP's files. The upgrade
# code is the same for every version, ever: it is how Windows Installer
# knows that a newer Velmora replaces an older one. The product code is one
# per version, drawn from the upgrade code and the version, so that two
# builds of one version agree on it.
set(VELMORA_MSI_UPGRADE_CODE C827545A-0E94-4A10-B7FF-6218C2D8E990)
find_program(VELMORA_WIXL wixl)
find_program(VELMORA_MSIBUILD msibuild)
# What wixl cannot write, set afterwards in the tables by msitools'
# msibuild: velmora.exe's version, the FILEVERSION of its resources, with
# the language of their one string block (040904B0: US English), which
# Windows Installer's file rules read in repairs and patches (wixl knows
# no DefaultVersion and reads no program's resources); and the custom
# action that gives the entry under installed apps its InstallLocation as
# Windows Installer wants it, immediate (type 51) just after CostFinalize
# (1000), where INSTALLDIR is resolved (wixl makes every custom action a
# deferred one after InstallFinalize, too late for RegisterProduct).
# wixl also hashes every file (MsiFileHash), which Windows Installer allows
# for unversioned files only (ICE60): velmora.exe's hash goes.
set(VELMORA_EXE_FILE_VERSION
  ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(VELMORA_MSI_MENDS
  -q "UPDATE `File` SET `Version` = '${VELMORA_EXE_FILE_VERSION}', `Language` = '1033' WHERE `File` = 'velmora.exe'"
  -q "DELETE FROM `MsiFileHash` WHERE `File_` = 'velmora.exe'"
  -q "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'SetInstallLocation'"
  -q "UPDATE `InstallExecuteSequence` SET `Sequence` = 1001 WHERE `Action` = 'SetInstallLocation'")
# The _Validation table that wixl leaves out, from data/velmora-validation.idt
# (msitools' text form of a table): for every column of the package's
# tables, whether it may be empty, its range or set of values, the table
# its values are keys of, and its kind (Identifier, Guid, Version ...), as
# Windows Installer's own schema gives them, so that a validation tool
# checks the cells the build writes and mends.
list(APPEND VELMORA_MSI_MENDS -i ${PROJECT_SOURCE_DIR}/data/velmora-validation.idt)
# The entry under installed apps links to the project's home page when the
# build is given one, as the Debian package names it (cmake/Linux.cmake):
# the project has none yet, and a made-up one would send users nowhere.
set(VELMORA_HOMEPAGE "" CACHE STRING "The project's home page, for the installer's entry under installed apps (none when empty)")
if(VELMORA_HOMEPAGE MATCHES "'")
  message(FATAL_ERROR "VELMORA_HOMEPAGE holds a ', which the installer's tables cannot take: write it as %27")
elseif(VELMORA_HOMEPAGE)
  list(APPEND VELMORA_MSI_MENDS
    -q "INSERT INTO `Property` (`Property`, `Value`) VALUES ('ARPURLINFOABOUT', '${VELMORA_HOMEPAGE}')")
endif()

# The icon of the MSI's advertised shortcut and of its entry under
# installed apps: Windows Installer wants it in a program file of its own,
# holding nothing but the icon, with the extension of the shortcut's
# target. A program image of resources alone, with no code, no entry point,
# no time in its header, and the linker's usual base address rather than
# one drawn from the output's path.
set(VELMORA_ICON_PROGRAM ${PROJECT_BINARY_DIR}/velmora-icon.exe)
file(WRITE ${PROJECT_BINARY_DIR}/velmora-icon.rc.new "1 ICON \"${VELMORA_ICO}\"\n")
configure_file(${PROJECT_BINARY_DIR}/velmora-icon.rc.new ${PROJECT_BINARY_DIR}/velmora-icon.rc COPYONLY)
add_custom_command(OUTPUT ${VELMORA_ICON_PROGRAM}
  COMMAND ${CMAKE_RC_COMPILER} -O coff -o ${VELMORA_ICON_PROGRAM}.o ${PROJECT_BINARY_DIR}/velmora-icon.rc
  COMMAND ${CMAKE_CXX_COMPILER} -nostdlib -shared -s -Wl,-e,0 -Wl,--no-insert-timestamp -Wl,--disable-auto-image-base
    -o ${VELMORA_ICON_PROGRAM} ${VELMORA_ICON_PROGRAM}.o
  DEPENDS ${VELMORA_ICO} ${PROJECT_BINARY_DIR}/velmora-icon.rc VERBATIM)
# A target of its own, which the MSIs depend on, for those made in other
# folders (tests/), where this command's output has no rule.
add_custom_target(velmora_icon_program DEPENDS ${VELMORA_ICON_PROGRAM})

# velmora_add_msi(TARGET VERSION MSI [ALL]): a target that makes MSI, the
# installer of this build's files under the name of VERSION, staged in a
# folder of its own beside it. wixl takes the files that the source names
# from the folder it runs in (and no absolute path): the stage holds them,
# the icon's program file and the source.
function(velmora_add_msi target version msi)
  if(NOT VELMORA_WIXL OR NOT VELMORA_MSIBUILD OR NOT VELMORA_TOUCH)
    message(FATAL_ERROR "wixl and msibuild (Debian's packages wixl and msitools) and touch are needed for ${msi}")
  endif()
  string(UUID product_code NAMESPACE ${VELMORA_MSI_UPGRADE_CODE} NAME ${version} TYPE SHA1 UPPER)
  set(stage ${msi}.stage)
  velmora_stage_commands(${stage} stage_commands)
  add_custom_command(OUTPUT ${msi}
    ${stage_commands}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/velmora.wxs ${VELMORA_ICON_PROGRAM} ${stage}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E env TZ=UTC0
      ${VELMORA_WIXL} -a x64 -D Version=${version} -D UpgradeCode=${VELMORA_MSI_UPGRADE_CODE}
      -D ProductCode=${product_code} -o ${msi} velmora.wxs
    COMMAND ${VELMORA_MSIBUILD} ${msi} ${VELMORA_MSI_MENDS}
    DEPENDS ${VELMORA_PACKED_DEPENDS} velmora_icon_program ${VELMORA_ICON_PROGRAM} ${PROJECT_SOURCE_DIR}/data/velmora.wxs
      ${PROJECT_SOURCE_DIR}/data/velmora-validation.idt
    VERBATIM)
  add_custom_target(${target} ${ARGN} DEPENDS ${msi})
endfunction()
if(VELMORA_WIXL)
  velmora_add_msi(velmora_msi ${PROJECT_VERSION} ${PROJECT_BINARY_DIR}/velmora-${PROJECT_VERSION}-x64.msi)
else()
  message(STATUS "wixl not found: no installer (velmora_msi) for this build")
endif()
