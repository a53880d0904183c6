#pragma once

// A fuzz target feeds one input to one of the program's readers and checks
// what came back. The same target runs under libFuzzer (coverage-guided,
// scripts/fuzz.sh) and under the plain driver of the test build
// (mutation_driver.cpp), which runs the seeds and fixed mutations of them.
// A fault ends the process: a crash, a sanitizer report, or FuzzFault() for a
// result that breaks what the reader promises.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Called once before the first input; every target defines it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace Kerfmate::fuzz {

[[noreturn]] inline void FuzzFault(const std::string& what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace Kerfmate::fuzz
