#include "physics/DecayTables.h"

std::unique_ptr<s_me_table> BetaHalfLifeTable;
std::unique_ptr<s_me_table> AlphaHalfLifeTable;
std::unique_ptr<s_me_table> DecayBranchingTable;

namespace {

std::unique_ptr<s_me_table> EmptyValueTable() {
  auto table = std::make_unique<s_me_table>(nullptr, kActiveMassTable, false);
  table->DisableModelFill();
  return table;
}

}  // namespace

void CreateDecayTables() {
  BetaHalfLifeTable = EmptyValueTable();
  AlphaHalfLifeTable = EmptyValueTable();
  DecayBranchingTable = EmptyValueTable();
}

void ReadDecayTables(const std::filesystem::path& betaFile, const std::filesystem::path& alphaFile,
                     const std::filesystem::path& branchingFile) {
  if (BetaHalfLifeTable) BetaHalfLifeTable->Read(betaFile);
  if (AlphaHalfLifeTable) AlphaHalfLifeTable->Read(alphaFile);
  // The chart's branching table (BranchingRatioTable) reads the same file first and tells its
  // refused lines: told here too, each would be told twice.
  if (DecayBranchingTable) DecayBranchingTable->Read(branchingFile, false);
}

void ReleaseDecayTables() {
  BetaHalfLifeTable.reset();
  AlphaHalfLifeTable.reset();
  DecayBranchingTable.reset();
}
