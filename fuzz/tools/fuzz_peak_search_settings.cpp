// The settings file of the peak search (bi.ini).

#include "fuzz/support/FuzzDriver.h"
#include "tools/utilities/peaksearch/BiSettingsFile.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  WriteBiSettings(folder / "bi.ini");
  CurrentBiSettings().minbipeak = 9;
  CurrentBiSettings().siglevel = 0.75;
  WriteBiSettings(folder / "changed.ini");
}

void Read(const std::filesystem::path& file) {
  ReadBiSettings(file);
  SpectrumRange range;
  range.xCount = range.yCount = 100;
  range.xMax = range.yMax = 99;
  ValidateBiSettings(BiSettingValues(CurrentBiSettings()), range, CurrentBiSettings());
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"bi.ini", nullptr, WriteSeeds, Read};
