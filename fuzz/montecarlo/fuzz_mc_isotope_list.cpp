// The Monte Carlo isotope list (*.listiso): the isotopes a run makes inside the target, read
// into the second result list with the report the dialog shows.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "montecarlo/McIsotopeList.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  for (int z = 3; z < 9; ++z) {
    Ccalc record(z, z + 1);
    record.SetResultsToOne();
    record.SetReactionMechanism(z % 3);
    for (int stage = 0; stage < static_cast<int>(MechanismOptions.sectionElectrons.size()); ++stage)
      record.SetStageCharge(stage, z - stage % 2);
    CalcList.Append(record);
  }
  int leftOut = 0;
  WriteMcIsotopeListFile((folder / "six.listiso").string(), leftOut);
}

void Read(const std::filesystem::path& file) {
  const McListReading reading = ReadMcIsotopeListFile(file.string());
  McListWarning(reading);
  reading.ReportLines(file.string());
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.listiso", fuzz::StartProgramModel, WriteSeeds, Read};
