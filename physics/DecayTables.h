#pragma once
// The per-nuclide decay tables read at start-up: beta half-lives, alpha half-lives [s] and the
// decay branching ratios, each a value table of the "*.vur" form keyed by Z * 1000 + N. They
// exist from the reading of the program settings to the end of the run; null otherwise.

#include <filesystem>
#include <memory>

#include "physics/MassTable.h"

extern std::unique_ptr<s_me_table> BetaHalfLifeTable;
extern std::unique_ptr<s_me_table> AlphaHalfLifeTable;
extern std::unique_ptr<s_me_table> DecayBranchingTable;

// The three tables, empty (every entry -777) and without filling on demand.
void CreateDecayTables();
// Fills each existing table from its file; a missing file leaves that table empty. The refused
// lines of the branching file are not told (the chart's branching table tells them).
void ReadDecayTables(const std::filesystem::path& betaFile, const std::filesystem::path& alphaFile,
                     const std::filesystem::path& branchingFile);
void ReleaseDecayTables();
