# The Windows build's registrations, beside Linux's (Linux.cmake), as each
# platform's packaging stands in cmake/: the pure tests and the real-GL
# tests that Windows can run, under Wine, and the ZIP's test.
# The same pure tests for Windows, run under Wine; the tests of the real
# window there are the window suite's, run from the Linux build against
# velmora.exe (scripts/windows.sh).
# Run only where something runs Windows code (Wine, found by the
# toolchain file); elsewhere built and not registered, as the ZIP's test
# still is.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  gtest_discover_tests(velmora_pure_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
else()
  message(STATUS "No Wine to run Windows code: the Windows tests are built, not run")
endif()
# The ZIP that scripts/windows.sh packs before it runs the tests: what it
# holds, the exe's imports (Windows' own DLLs only), its marks and resources.
add_test(NAME windows.package_holds_a_static_exe_and_its_texts
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_package_test.sh
    ${PROJECT_BINARY_DIR}/velmora-${PROJECT_VERSION}-windows-x86_64.zip ${PROJECT_VERSION})
set_tests_properties(windows.package_holds_a_static_exe_and_its_texts PROPERTIES LABELS package)
# The MSI that scripts/windows.sh makes beside the ZIP, as msitools reads it:
# its tables (the product, the upgrade, the shortcut, the per-machine
# install) and its files, the ZIP's own. An installer of the same files as
# an older version, 1.1.0, for the upgrade under Wine's msiexec, which the
# window suite's harness runs (tests/LinuxHost.cmake).
velmora_add_msi(velmora_msi_older 1.1.0 ${CMAKE_CURRENT_BINARY_DIR}/velmora-1.1.0-x64.msi ALL)
add_test(NAME windows.installer_tables_and_files
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_installer_tables_test.sh
    ${PROJECT_BINARY_DIR}/velmora-${PROJECT_VERSION}-x64.msi
    ${PROJECT_BINARY_DIR}/velmora-${PROJECT_VERSION}-windows-x86_64.zip ${PROJECT_VERSION})
set_tests_properties(windows.installer_tables_and_files PROPERTIES LABELS package)
# The real-GL tests that every platform runs (tests/CMakeLists.txt), on
# Windows' OpenGL under Wine, in a window on the display that
# scripts/windows.sh gives Wine.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  gtest_discover_tests(velmora_gl_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES RUN_SERIAL TRUE)
endif()
# The record of released versions' files (releases/), which the test
# command holds the release files against, shown at work on a made-up
# release of this build's MSI and the older one's.
add_test(NAME windows.released_files_are_held_against_their_record
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/released_files_record_test.sh
    ${PROJECT_BINARY_DIR}/velmora-${PROJECT_VERSION}-x64.msi ${CMAKE_CURRENT_BINARY_DIR}/velmora-1.1.0-x64.msi)
set_tests_properties(windows.released_files_are_held_against_their_record PROPERTIES LABELS package)
