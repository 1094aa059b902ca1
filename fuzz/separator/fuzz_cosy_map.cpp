// Transfer maps of the outside optics code linked to an optical block.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "separator/BlockFactory.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/CosyMap.h"

namespace {

constexpr const char* kMap =
    "     I  COEFFICIENT            ORDER EXPONENTS\n"
    "  0.5000000     -2.000000      0.000000      0.000000      0.2500000     100000\n"
    "  0.2000000      1.000000      0.000000      0.000000      0.000000      010000\n"
    "  0.000000       0.000000      0.7500000     0.000000      0.000000      011000\n"
    "  1.500000       0.000000      0.000000     -2.500000      0.000000      300000\n"
    "  3.000000       0.000000      0.000000      0.000000      0.000000      000000\n"
    " --------------------------------------------------------------------------------\n";

BLOCK_Optic* dipole = nullptr;

void Prepare() {
  fuzz::StartProgramModel();
  dipole = dynamic_cast<BLOCK_Optic*>(CreateBlock(kBlockDipole, nullptr, nullptr));
}

void WriteSeeds(const std::filesystem::path& folder) { fuzz::WriteSeed(folder, "map.txt", kMap); }

void Read(const std::filesystem::path& file) {
  dipole->SetCosyFile(file.c_str());
  ReloadLinkedMatrixFile(*dipole);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.cosy", Prepare, WriteSeeds, Read};
