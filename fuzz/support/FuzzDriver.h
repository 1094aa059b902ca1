#pragma once
// A fuzz driver of one file reader. Every driver defines kDriver: the name its input file
// takes (readers that tell forms by the extension see the right one), what it prepares once,
// the seed files it writes with the program's own writers, and one read of a file. The entry
// points of the libFuzzer interface (FuzzDriver.cpp) put each input into a file of that name
// and hand it to the reader; our own runner (FuzzRunner.cpp) calls the same entry points.
//
// With the environment variable ORSO_FUZZ_SEEDS naming a folder, a driver writes its seeds
// there and ends (exit status 0) before it reads anything. With ORSO_FUZZ_CPU_SECONDS set, an
// input that takes more CPU time than that ends the process by abort() (a crash, which both
// engines keep as a finding).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

struct Driver {
  const char* inputName;  // "input.zad"
  void (*prepare)();      // once per process; may be null
  void (*writeSeeds)(const std::filesystem::path& folder);
  void (*read)(const std::filesystem::path& file);
};

// Defined by every driver.
extern const Driver kDriver;

// The process's own temporary folder (made at the first call, removed at exit).
const std::filesystem::path& ScratchFolder();

// Writes text to a file of the folder; false when it could not be written.
bool WriteSeed(const std::filesystem::path& folder, std::string_view name, std::string_view text);

// A copy of a seed file (written by a writer) into the seed folder under another name.
void CopySeed(const std::filesystem::path& file, const std::filesystem::path& folder, std::string_view name);

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
