# Another architecture's Linux build (arm64, by scripts/arm64.sh): it runs
# the pure, real-GL and call tests of Linux.cmake under its emulator and
# builds no window test; the window tests, which start the program and drive
# it, run from a native build of their harness, with the program under
# the emulator in the Linux program's place (VELMORA_ARM64_PROGRAM below,
# set by scripts/arm64.sh), so that each picture is held against the
# native build's. The emulator as one command, for that harness.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
file(WRITE ${PROJECT_BINARY_DIR}/on-target "#!/bin/sh\n# Runs a program of this build under its emulator.\nexec ${emulator} \"$@\"\n")
file(CHMOD ${PROJECT_BINARY_DIR}/on-target PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
