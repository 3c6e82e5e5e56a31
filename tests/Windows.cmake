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
# The real-GL tests that neither read the screen back nor stand in
# for GLUT's modifiers: the matrices after a reshape and the transforms,
# and the grid memory of real frames, on Windows' OpenGL under Wine, in a
# window on the display that scripts/windows.sh gives Wine.
add_executable(velmora_gl_tests
  support/gl/gl_test_main.cpp
  support/gl/win32/gl_test_screen.cpp
  view/projection_gl_test.cpp
  app/grid_memory_gl_test.cpp)
target_include_directories(velmora_gl_tests PRIVATE support support/gl view)
target_link_libraries(velmora_gl_tests PRIVATE velmora_app GTest::gtest)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  gtest_discover_tests(velmora_gl_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES RUN_SERIAL TRUE)
endif()
