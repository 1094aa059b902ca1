#pragma once
// Start-up data the reaction benchmarks share: the evaluated masses of the build's nuclide
// database in the active mass table, and the chart classes of the build's "table2016.iso".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"

// Without the build's data files a bench would time a run over an empty chart: it stops instead.
inline void StopWithoutBenchData(const std::filesystem::path& path) {
  std::fprintf(stderr,
               "%s cannot be read: build the data targets first (orso_bin_data, "
               "orso_isotope_tables).\n",
               path.string().c_str());
  std::exit(EXIT_FAILURE);
}

// Loads the masses once; the user mass file of the bench goes to the temporary folder.
inline void LoadBenchMasses(const std::string& userMassFileName) {
  if (GlobalMass) return;
  StartupStage = 10;
  NuclideDatabase.filename = (std::filesystem::path(ORSO_BIN_DIR) / "orso2013.dbf").string();
  if (d_open(NuclideDatabase) != kDbfOk) StopWithoutBenchData(NuclideDatabase.filename);
  GlobalMass = std::make_unique<s_mass>(
      0, 0, 2, std::filesystem::temp_directory_path() / userMassFileName);
  GlobalMass->ReadDatabaseMasses();
  GlobalMass->RebuildActiveTable();
}

// The chart classes that decide which nuclei a run lists.
inline void LoadBenchChartClasses() {
  const std::filesystem::path path = std::filesystem::path(ORSO_BIN_DIR) / "table2016.iso";
  if (ReadCodeTableFile(path, IsoTable) < 0) StopWithoutBenchData(path);
}
