// The compound dictionary of the material editors (compound.dat).

#include "fuzz/support/FuzzDriver.h"
#include "physics/materials/CompoundDictionary.h"
#include "platform/misc/ProgramFolder.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::CopySeed(ProgramBinFolder() / "compound.dat", folder, "compound.dat");
}

void Read(const std::filesystem::path& file) {
  const std::optional<CompoundDictionary> dictionary = ReadCompoundDictionaryFile(file);
  if (!dictionary) return;
  for (const auto& category : *dictionary)
    for (const CompoundEntry& entry : category) {
      entry.ListRow();
      ParseCompoundFormula(entry.formula);
    }
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"compound.dat", nullptr, WriteSeeds, Read};
