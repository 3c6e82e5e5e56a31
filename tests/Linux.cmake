# Every Linux build's registrations, this machine's own and another
# architecture's (Windows' are in Windows.cmake): the pure tests, the X
# server fixture, the real-GL tests and the call tests. What only one of
# the two adds is in LinuxHost.cmake and LinuxCross.cmake.
# Labelled for the package's build (debian/rules), which runs only the tests
# that need no display: "pure" and "calls".
gtest_discover_tests(velmora_pure_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "DISPLAY=" LABELS pure)

# The Xvfb fixture: when no display is set, starts one for the whole suite and
# writes its name where the tests look for it.
set(VELMORA_DISPLAY_FILE ${CMAKE_CURRENT_BINARY_DIR}/xvfb/display)
add_test(NAME xvfb_start COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/display/xvfb-fixture.sh start ${CMAKE_CURRENT_BINARY_DIR}/xvfb)
add_test(NAME xvfb_stop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/display/xvfb-fixture.sh stop ${CMAKE_CURRENT_BINARY_DIR}/xvfb)
set_tests_properties(xvfb_start PROPERTIES FIXTURES_SETUP xdisplay)
set_tests_properties(xvfb_stop PROPERTIES FIXTURES_CLEANUP xdisplay)
set(VELMORA_TEST_ENVIRONMENT "VELMORA_TEST_DISPLAY_FILE=${VELMORA_DISPLAY_FILE}")

set(VELMORA_X_TEST_PROPERTIES FIXTURES_REQUIRED xdisplay ENVIRONMENT ${VELMORA_TEST_ENVIRONMENT} RUN_SERIAL TRUE)

# The real-GL tests that Linux adds to every platform's: the drags and
# keys through the real handlers (with a stand-in for GLUT's modifiers),
# the way of fullscreen (asked of the window manager), the tessellation and the scene read back from
# the screen.
target_sources(velmora_gl_tests PRIVATE
  view/drag_gl_test.cpp
  view/keys_gl_test.cpp
  platform/fullscreen_way_gl_test.cpp
  app/tessellation_gl_test.cpp
  app/scene_gl_test.cpp)
target_link_libraries(velmora_gl_tests PRIVATE velmora_xsession)
gtest_discover_tests(velmora_gl_tests DISCOVERY_MODE PRE_TEST PROPERTIES ${VELMORA_X_TEST_PROPERTIES})

# The page's GL layer's calls (platform/web/gl/gl_calls.cpp), natively,
# against a stand-in for its WebGL side that keeps the buffers as the
# uploads leave them: GL 1.1's errors, and what each frame sends and draws,
# the spheres' own drawing among it. The layer is the program's GL here:
# no GL library on the link line.
add_executable(velmora_webgl_calls_tests platform/web/gl/gl_layer_calls_test.cpp
  ${PROJECT_SOURCE_DIR}/platform/web/gl/gl_calls.cpp ${PROJECT_SOURCE_DIR}/geometry/sphere.cpp)
target_link_libraries(velmora_webgl_calls_tests PRIVATE velmora_webgl_core velmora_geometry_core GTest::gtest GTest::gtest_main)
# glVertex3f asks the page's clang to inline it into the program's loops;
# GCC, which builds it here, warns that a function other units call may not
# be inlined everywhere.
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/web/gl/gl_calls.cpp TARGET_DIRECTORY velmora_webgl_calls_tests
  PROPERTIES COMPILE_OPTIONS -Wno-attributes)
gtest_discover_tests(velmora_webgl_calls_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "DISPLAY=" LABELS calls)

# Call order and counts, against the recording GL/GLX/GLUT in place of the
# real libraries; main() of the program is compiled in under another name.
# The program's calling units come as the very objects the program is
# linked from, with the pure cores only and no GL, GLX, OpenGL, GLUT or X11
# library on the link line: a call without a stand-in fails to link instead
# of reaching the real library with no context. The window manager's look
# at the root window has a stand-in of its own.
get_target_property(calling_objects velmora_app VELMORA_CALLING_OBJECTS)
list(TRANSFORM calling_objects REPLACE "(.+)" "$<TARGET_OBJECTS:\\1>" OUTPUT_VARIABLE VELMORA_CALLING_OBJECT_FILES)
add_executable(velmora_call_tests
  support/calls/recording_gl.cpp
  support/calls/fresh_state.cpp
  ${PROJECT_SOURCE_DIR}/app/main.cpp
  ${VELMORA_CALLING_OBJECT_FILES}
  app/startup_calls_test.cpp
  geometry/sphere_calls_test.cpp
  view/view_calls_test.cpp)
set_source_files_properties(${PROJECT_SOURCE_DIR}/app/main.cpp TARGET_DIRECTORY velmora_call_tests
  PROPERTIES COMPILE_DEFINITIONS main=velmoraMain)
target_include_directories(velmora_call_tests PRIVATE support support/calls ${PROJECT_SOURCE_DIR})
target_link_libraries(velmora_call_tests PRIVATE velmora_app_core velmora_view_core velmora_geometry_core
  velmora_facts GTest::gtest GTest::gtest_main)
gtest_discover_tests(velmora_call_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS calls)

