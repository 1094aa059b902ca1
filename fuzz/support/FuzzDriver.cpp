#include "fuzz/support/FuzzDriver.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/win/MessageBox.h"

namespace fuzz {
namespace {

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

// The readers' messages would fill the output: each is answered with its default button.
void AnswerMessagesSilently() {
  win::SetMessageBoxHandler([](const win::MessageRequest& request) { return win::DefaultButtonOfStyle(request.style); });
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orso-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("orso fuzz: no temporary folder");
      std::exit(2);
    }
    return std::filesystem::path(pattern);
  }();
  return folder;
}

bool WriteSeed(const std::filesystem::path& folder, std::string_view name, std::string_view text) {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out.flush());
}

void CopySeed(const std::filesystem::path& file, const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  std::filesystem::copy_file(file, folder / name, std::filesystem::copy_options::overwrite_existing, error);
  if (error) std::cerr << "orso fuzz: no seed " << name << " (" << file << " not written)\n";
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchFolder();  // made before anything is read, removed at the end
  std::atexit(fuzz::RemoveScratchFolder);
  fuzz::AnswerMessagesSilently();
  if (fuzz::kDriver.prepare) fuzz::kDriver.prepare();
  if (const char* seeds = std::getenv("ORSO_FUZZ_SEEDS"); seeds && *seeds) {
    std::filesystem::create_directories(seeds);
    fuzz::kDriver.writeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path input = fuzz::ScratchFolder() / fuzz::kDriver.inputName;
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz::kDriver.read(input);
  return 0;
}
