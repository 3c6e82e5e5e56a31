# Cross-compiling for 64-bit Arm Linux (the Raspberry Pi's Debian for arm64)
# with Debian's cross toolchain and its arm64 libraries, installed beside
# this machine's own through multiarch. Programs built for the target run
# here under qemu-user, for the tests and GoogleTest's discovery, and drawn
# by Mesa's softpipe: with llvmpipe, Mesa's default, LLVM's code generation
# under emulation spins for minutes with no first frame, past SIGTERM. Each
# run has a hard limit of processor time (VELMORA_EMULATOR_SECONDS), past
# which the kernel ends it with SIGKILL: a limit of the process itself
# (prlimit execs qemu), so that whoever ends the run ends qemu, where a
# watchdog process in between would leave it behind when it is killed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VELMORA_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${VELMORA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELMORA_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VELMORA_CROSS_TRIPLET})

# Headers and libraries for the target from the cross prefix and the arm64
# multiarch folders of the system (/usr/lib/aarch64-linux-gnu, through
# CMAKE_LIBRARY_ARCHITECTURE); the build's tools from the host. pkg-config
# (which CMake's FindGLUT asks first) is the target's own.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE ${VELMORA_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "The target's pkg-config")

find_program(VELMORA_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
find_program(VELMORA_PRLIMIT prlimit)
if(VELMORA_QEMU AND VELMORA_PRLIMIT)
  set(VELMORA_EMULATOR_SECONDS 600 CACHE STRING
    "Most processor time of one target program under qemu-user, in seconds")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORA_PRLIMIT} --cpu=${VELMORA_EMULATOR_SECONDS}:${VELMORA_EMULATOR_SECONDS}
    ${VELMORA_QEMU} -L /usr/${VELMORA_CROSS_TRIPLET} -E GALLIUM_DRIVER=softpipe -E VELMORA_UNDER_EMULATION=qemu-user)
endif()
