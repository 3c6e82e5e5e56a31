# This machine's own Linux build, beside what every Linux build registers
# (Linux.cmake): the window suite against the real program in X servers
# (and against the Windows build under Wine and another architecture's
# under its emulator, from this harness), the desktops, memcheck, the
# scripts' own tests, the install check and the benchmark's run.
# The page's GL layer's matrices against this machine's Mesa, float for
# float: x86-64's, the Linux build whose pictures the page's are held
# against, and WebAssembly's arithmetic alike, neither fusing multiplies and
# adds. Debian builds Mesa as GNU C, where GCC fuses them on arm64, so
# arm64's Mesa multiplies matrices a unit or two in the last place away;
# the cross build leaves this test out.
target_sources(velmora_gl_tests PRIVATE platform/web/gl/matrix_gl_test.cpp)
target_link_libraries(velmora_gl_tests PRIVATE velmora_webgl_core)
# The layer's shaders, read from webgl.js, on this machine's Mesa beside GL
# 1.1's own drawing of the same triangle.
target_sources(velmora_gl_tests PRIVATE platform/web/gl/shader_gl_test.cpp)
target_compile_definitions(velmora_gl_tests PRIVATE
  VELMORA_WEBGL_SCRIPT="${PROJECT_SOURCE_DIR}/platform/web/gl/webgl.js")

# A binary of tests that start the real program in an X server: the window
# suite's helpers and main, the program's path, screenshots of failures.
function(velmora_add_window_tests target)
  add_executable(${target} support/window/velmora_process.cpp window/window_test_main.cpp window/window_suite.cpp
    ${ARGN})
  target_include_directories(${target} PRIVATE support support/window ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE velmora_xsession velmora_facts GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    VELMORA_BINARY="$<TARGET_FILE:velmora>"
    VELMORA_ARTIFACT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
  if(VELMORA_SANITIZE)
    target_compile_definitions(${target} PRIVATE VELMORA_SANITIZER_BUILD)
  endif()
  add_dependencies(${target} velmora)
endfunction()

# The real program in the real X server, in three binaries, each run whole:
# - velmora_window_tests: what holds on every platform: on Linux, and
#   against the Windows build's velmora.exe under Wine (scripts/windows.sh
#   names it in VELMORA_WINDOWS_PROGRAM; the harness stays this native one
#   and starts velmora.exe under Wine in the program's place, through
#   scripts/lib/under-wine.sh).
velmora_add_window_tests(velmora_window_tests
  window/startup_window_test.cpp
  window/keys_window_test.cpp
  window/drag_window_test.cpp
  window/window_window_test.cpp
  window/quit_window_test.cpp
  window/limits_window_test.cpp
  window/idle_window_test.cpp
  window/same_picture_window_test.cpp)
# - velmora_desktop_window_tests: a resize from outside and the menu, which
#   on Windows hold under a manager of windows, as a Windows desktop always
#   has one: Wine 10 on a server with none passes no outside resize on to
#   the program and leaves a menu that freeglut has hidden on the screen
#   (Wine 8 does neither). On Linux they run on the bare server; under Wine,
#   under openbox.
velmora_add_window_tests(velmora_desktop_window_tests
  window/resize_window_test.cpp
  window/menu_window_test.cpp)
# - velmora_x11_window_tests: what only X11 shows, Linux's alone: the start
#   position 50,50 and GLUT's X11 options (Wine draws the window's frame
#   itself, and -direct, -indirect, -sync, -gldebug are GLX's), Esc with
#   Ctrl+Alt, with or without Shift (Windows takes Ctrl+Alt for AltGr), the soak (it measures
#   Linux's memory figures) and the start after a window manager has ended
#   (freeglut's X11 start-up).
velmora_add_window_tests(velmora_x11_window_tests
  window/x11/startup_x11_window_test.cpp
  window/x11/escape_x11_window_test.cpp
  window/x11/soak_x11_window_test.cpp
  window/x11/ended_manager_x11_window_test.cpp)
# The window manager that the bare server's tests start and end, to leave
# the root as a manager that has ended leaves it.
find_program(VELMORA_OPENBOX openbox)
if(NOT VELMORA_OPENBOX)
  message(WARNING "openbox not found: the tests after an ended window manager will fail")
  set(VELMORA_OPENBOX /usr/bin/openbox)
endif()
target_compile_definitions(velmora_x11_window_tests PRIVATE VELMORA_OPENBOX="${VELMORA_OPENBOX}")
foreach(target velmora_window_tests velmora_desktop_window_tests velmora_x11_window_tests)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ${VELMORA_X_TEST_PROPERTIES})
endforeach()

set(VELMORA_WINDOWS_PROGRAM "" CACHE FILEPATH "velmora.exe of a Windows build, for the window tests under Wine")
set(VELMORA_WINDOWS_INSTALLERS "" CACHE STRING
  "The Windows build's MSI, Velmora 1.2.0's as released, and an older copy of the build's (a list of three), for the installer's test under Wine")
set(VELMORA_ARM64_PROGRAM "" CACHE FILEPATH "velmora of an arm64 build, for the window tests under qemu-user")
set(VELMORA_ARM64_LAUNCHER "" CACHE FILEPATH "What runs the arm64 build's programs here (its build's on-target)")
if(VELMORA_WINDOWS_PROGRAM)
  find_program(VELMORA_WINE wine REQUIRED)
  # Wine through the launcher that starts it again when Wine itself gave up.
  set(VELMORA_WINE_LAUNCHER ${PROJECT_SOURCE_DIR}/scripts/lib/under-wine.sh)
  gtest_discover_tests(velmora_window_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "wine."
    EXTRA_ARGS --program=${VELMORA_WINDOWS_PROGRAM} --launcher=${VELMORA_WINE_LAUNCHER}
    PROPERTIES ${VELMORA_X_TEST_PROPERTIES} LABELS wine)
  gtest_discover_tests(velmora_desktop_window_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "wine.openbox."
    EXTRA_ARGS --program=${VELMORA_WINDOWS_PROGRAM} --launcher=${VELMORA_WINE_LAUNCHER}
    PROPERTIES FIXTURES_REQUIRED openbox_display RUN_SERIAL TRUE LABELS wine
    ENVIRONMENT "VELMORA_TEST_DISPLAY_FILE=${CMAKE_CURRENT_BINARY_DIR}/xvfb-openbox/display")
  # - velmora_scaled_window_tests: velmora.exe on a desktop scaled to 200 %,
  #   in a Wine prefix of its own whose LogPixels is 192 (the fixture's), on
  #   the bare server: its window's size, its pictures against the Linux
  #   build's at that size, drags. Everything else runs at Wine's 96.
  velmora_add_window_tests(velmora_scaled_window_tests window/win32/scaled_win32_window_test.cpp)
  # Wine from 9 on (Debian 13's 10) draws the frame of a window on a
  # scaled desktop itself, inside the X window these tests measure and read
  # back: there they are left out, saying so, until they find the window's
  # inside on their own.
  execute_process(COMMAND ${VELMORA_WINE} --version OUTPUT_VARIABLE wine_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "[0-9]+" wine_major "${wine_version}")
  if(wine_major GREATER_EQUAL 9)
    message(STATUS "NOTE: the tests of velmora.exe on a desktop scaled to 200 % are left out under ${wine_version}, "
      "which draws the window's frame inside the window they read back")
  else()
    set(scaled_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-192)
    set(scaled_fixture ${CMAKE_CURRENT_SOURCE_DIR}/support/display/wine-scaled-prefix.sh)
    add_test(NAME wine_192_start COMMAND bash ${scaled_fixture} start ${scaled_prefix} 192)
    add_test(NAME wine_192_stop COMMAND bash ${scaled_fixture} stop ${scaled_prefix})
    # The tests need the prefix's fixture alone, which needs the bare server
    # from its start to its stop. They come after the installer's test, the
    # last in WINEPREFIX's own: that test finds the Windows services that
    # scripts/windows.sh started there, on its own X server, still running,
    # and Wine ends them when no program has run there for some seconds.
    set_tests_properties(wine_192_start PROPERTIES FIXTURES_SETUP wine_192 FIXTURES_REQUIRED xdisplay
      ENVIRONMENT ${VELMORA_TEST_ENVIRONMENT} RUN_SERIAL TRUE LABELS wine
      DEPENDS wine.installer.upgrades_installs_runs_and_removes)
    set_tests_properties(wine_192_stop PROPERTIES FIXTURES_CLEANUP wine_192 FIXTURES_REQUIRED xdisplay
      RUN_SERIAL TRUE LABELS wine)
    gtest_discover_tests(velmora_scaled_window_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "wine.192."
      EXTRA_ARGS --program=${VELMORA_WINDOWS_PROGRAM} --launcher=${VELMORA_WINE_LAUNCHER}
      PROPERTIES FIXTURES_REQUIRED wine_192 ENVIRONMENT ${VELMORA_TEST_ENVIRONMENT}
        ENVIRONMENT_MODIFICATION "WINEPREFIX=set:${scaled_prefix}" RUN_SERIAL TRUE LABELS wine)
  endif()
endif()
# The MSI under Wine's msiexec, on the bare server: an upgrade from 1.2.0
# as released, what the install lays down and registers, the installed
# program's start picture and Esc (this harness's window suite, against it),
# the refused downgrade, a removal that leaves nothing, and an upgrade from
# an older copy of the build's own package.
if(VELMORA_WINDOWS_PROGRAM AND VELMORA_WINDOWS_INSTALLERS)
  list(GET VELMORA_WINDOWS_INSTALLERS 0 msi)
  list(GET VELMORA_WINDOWS_INSTALLERS 1 released_msi)
  list(GET VELMORA_WINDOWS_INSTALLERS 2 older_copy)
  add_test(NAME wine.installer.upgrades_installs_runs_and_removes
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_installer_test.sh ${msi} ${released_msi} ${older_copy}
      $<TARGET_FILE:velmora_window_tests> ${VELMORA_WINE_LAUNCHER})
  set_tests_properties(wine.installer.upgrades_installs_runs_and_removes PROPERTIES ${VELMORA_X_TEST_PROPERTIES}
    LABELS wine)
endif()
# The arm64 build under qemu-user, on the bare server as the Linux build's
# window tests run, both builds drawn by softpipe (llvmpipe under emulation:
# above), whose pictures are the same bits on both architectures. Under
# emulation the program answers and draws about ten times slower than the
# Linux build: every wait for it, and every quiet moment taken for "done",
# is ten times as long.
if(VELMORA_ARM64_PROGRAM)
  foreach(target velmora_window_tests velmora_desktop_window_tests)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "arm64."
      EXTRA_ARGS --program=${VELMORA_ARM64_PROGRAM} --launcher=${VELMORA_ARM64_LAUNCHER} --gallium-driver=softpipe
        --program-slowness=10
      PROPERTIES ${VELMORA_X_TEST_PROPERTIES} LABELS arm64)
  endforeach()
endif()

# The real program under real desktops, one at a time, each on an X server
# of its own that the fixture starts: openbox, GNOME's mutter and i3 on an
# Xvfb; GNOME's mutter and sway as Wayland compositors with their Xwayland.
# i3 and sway tile, which the fixture tells the tests: the window takes its
# tile, not its own size.
velmora_add_window_tests(velmora_wm_window_tests window/window_manager_window_test.cpp)
set(VELMORA_DESKTOPS openbox mutter i3 mutter-wayland sway)
# GNOME 50 took mutter's X11 mode away: where "mutter --x11" is gone, GNOME
# on X11 is not a desktop that the system can give, and its tests are not
# registered (never passed without it); GNOME on Wayland still is.
find_program(VELMORA_MUTTER mutter)
if(VELMORA_MUTTER)
  execute_process(COMMAND ${VELMORA_MUTTER} --help OUTPUT_VARIABLE mutter_help ERROR_VARIABLE mutter_help)
  if(NOT mutter_help MATCHES "--x11")
    message(STATUS "This mutter has no X11 mode (--x11): the tests under GNOME on X11 are left out")
    list(REMOVE_ITEM VELMORA_DESKTOPS mutter)
  endif()
endif()
set(previous_desktop "")
foreach(desktop ${VELMORA_DESKTOPS})
  set(fixture_dir ${CMAKE_CURRENT_BINARY_DIR}/xvfb-${desktop})
  add_test(NAME ${desktop}_start COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/display/xvfb-fixture.sh start ${fixture_dir} ${desktop})
  add_test(NAME ${desktop}_stop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/display/xvfb-fixture.sh stop ${fixture_dir})
  set_tests_properties(${desktop}_start PROPERTIES FIXTURES_SETUP ${desktop}_display RUN_SERIAL TRUE)
  set_tests_properties(${desktop}_stop PROPERTIES FIXTURES_CLEANUP ${desktop}_display RUN_SERIAL TRUE)
  if(previous_desktop)
    set_tests_properties(${desktop}_start PROPERTIES DEPENDS ${previous_desktop}_stop)
  endif()
  set(previous_desktop ${desktop})
  # The program drawn by Mesa's llvmpipe, the renderer of a machine without
  # a GPU, and by its softpipe, much slower, standing in for machines slower
  # than this one; the desktop keeps its own renderer.
  foreach(renderer llvmpipe softpipe)
    gtest_discover_tests(velmora_wm_window_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "${desktop}.${renderer}."
      EXTRA_ARGS --gallium-driver=${renderer}
      PROPERTIES FIXTURES_REQUIRED ${desktop}_display RUN_SERIAL TRUE
      ENVIRONMENT "VELMORA_TEST_DISPLAY_FILE=${fixture_dir}/display")
  endforeach()
endforeach()

# The drawing paths under valgrind's memcheck: no leak, no invalid access.
# The recorded calls' and the pure tests' programs whole (every line of our
# drawing, grid and handler code, in seconds), the page's GL layer's calls,
# and the scene's drawing on real GL. Not on the sanitizer build, whose runtime valgrind refuses.
find_program(VELMORA_VALGRIND valgrind)
if(VELMORA_VALGRIND AND NOT VELMORA_SANITIZE)
  set(VELMORA_MEMCHECK ${VELMORA_VALGRIND} -q --error-exitcode=1 --leak-check=full
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect --keep-debuginfo=yes
    --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sanitizers/valgrind.supp)
  add_test(NAME memcheck.call_tests COMMAND ${VELMORA_MEMCHECK} $<TARGET_FILE:velmora_call_tests>)
  add_test(NAME memcheck.pure_tests COMMAND ${VELMORA_MEMCHECK} $<TARGET_FILE:velmora_pure_tests>)
  set_tests_properties(memcheck.pure_tests PROPERTIES ENVIRONMENT "DISPLAY=")
  add_test(NAME memcheck.webgl_calls_tests COMMAND ${VELMORA_MEMCHECK} $<TARGET_FILE:velmora_webgl_calls_tests>)
  set_tests_properties(memcheck.webgl_calls_tests PROPERTIES ENVIRONMENT "DISPLAY=")
  add_test(NAME memcheck.drawing_real_gl
    COMMAND ${VELMORA_MEMCHECK} $<TARGET_FILE:velmora_gl_tests> --gtest_filter=Scene.*)
  set_tests_properties(memcheck.drawing_real_gl PROPERTIES ${VELMORA_X_TEST_PROPERTIES})
elseif(NOT VELMORA_SANITIZE)
  message(WARNING "valgrind not found: the memcheck tests are left out")
endif()

# The scripts' own behaviour: the install step of the README's commands
# while another package manager holds apt's lock (an apt-get stand-in plays
# it), whether the release offers a package (an apt-cache stand-in writes
# its answer line by line), every clean-up on exit done, a private Xvfb's
# and the script's, the tests' Wine launcher (a stand-in Wine plays its
# failed start), the shared build's options kept whatever order the
# scripts run in, and the release command's refusals of folders it must not
# replace or cannot use, each before it builds anything.
if(NOT VELMORA_SANITIZE)
  add_test(NAME scripts.install_waits_for_apt COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/apt_lock_test.sh)
  add_test(NAME scripts.package_offered_read_from_the_whole_answer
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/release_package_test.sh)
  add_test(NAME scripts.every_cleanup_on_exit COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/exit_cleanup_test.sh)
  add_test(NAME scripts.wine_started_again_when_it_gave_up COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/under_wine_test.sh)
  add_test(NAME scripts.builds_in_any_order COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/build_order_test.sh)
  add_test(NAME scripts.release_refuses_folders_it_must_not_replace
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/release_folder_test.sh)
  add_test(NAME scripts.debian_source_package
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/debian_source_test.sh ${PROJECT_BINARY_DIR})
  # Every script as shellcheck reads it, following what each one sources.
  file(GLOB VELMORA_SCRIPTS ${PROJECT_SOURCE_DIR}/scripts/*.sh ${PROJECT_SOURCE_DIR}/scripts/lib/*.sh
    ${PROJECT_SOURCE_DIR}/bench/*.sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.sh
    ${CMAKE_CURRENT_SOURCE_DIR}/support/display/*.sh ${PROJECT_SOURCE_DIR}/debian/tests/installed-program)
  add_test(NAME scripts.shellcheck_clean COMMAND shellcheck ${VELMORA_SCRIPTS} ${PROJECT_SOURCE_DIR}/.ci/run
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()

# The manual page's controls, made from the README's table, checked against
# that table row by row.
add_test(NAME docs.manual_page_controls_are_the_readmes
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/man_controls_test.sh ${PROJECT_SOURCE_DIR}/README.md
    ${PROJECT_BINARY_DIR}/data/velmora.1)

# The translations' catalogues: the template the sources make, and every
# catalogue valid and complete, with no fuzzy text.
if(NOT VELMORA_SANITIZE)
  add_test(NAME docs.catalogues_valid_and_complete COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/catalogues_test.sh)
endif()

# Installing as a user would, and the Debian package (not for sanitizer builds,
# whose binary needs the sanitizer runtime).
if(NOT VELMORA_SANITIZE)
  add_test(NAME install.package_and_desktop_files
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_test.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(install.package_and_desktop_files PROPERTIES ${VELMORA_X_TEST_PROPERTIES})
endif()

# The benchmark, briefly, when it is built: it runs through in a real GL
# context. Its grid-memory findings are assertions of GridMemory.*.
if(TARGET velmora_bench)
  add_test(NAME bench.runs_through
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/display/on-test-display.sh $<TARGET_FILE:velmora_bench>
      --benchmark_filter=/rings:18/ --benchmark_min_time=0.01)
  set_tests_properties(bench.runs_through PROPERTIES ${VELMORA_X_TEST_PROPERTIES})
endif()

# The drag benchmark's frame counter and paced drag, on the real program.
if(TARGET velmora_count_frames AND TARGET velmora_xtool)
  add_test(NAME bench.drag_frames_counted
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/count_frames_test.sh $<TARGET_FILE:velmora>
      $<TARGET_FILE:velmora_xtool> $<TARGET_FILE:velmora_count_frames>)
  set_tests_properties(bench.drag_frames_counted PROPERTIES ${VELMORA_X_TEST_PROPERTIES})
endif()
