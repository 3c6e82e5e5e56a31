// Whether a test runs under an emulator of another architecture: qemu-user,
// which the arm64 build's toolchain file runs every program of that build
// with, and which names itself to them in VELMORA_UNDER_EMULATION.
#pragma once

#include <cstdlib>

inline bool underEmulation()
{
    return std::getenv("VELMORA_UNDER_EMULATION") != nullptr;
}
