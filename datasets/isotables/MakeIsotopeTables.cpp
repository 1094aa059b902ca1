// Writes the chart's isotope table "table2016.iso", the discovery file "discovery.iso" and the
// decay-branching table "branching_ratio.lbase" from NUBASE2020.
#include <filesystem>
#include <string>

#include "datasets/ConverterMain.h"
#include "datasets/isotables/NubaseChartClasses.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/MassTable.h"

int main(int argc, char** argv) {
  return RunConverter(
      argc, argv, 4, "<nubase_4.mas20.txt> <table2016.iso> <discovery.iso> <branching_ratio.lbase>",
      [](const std::vector<std::string>& arguments) {
        NuclideCodeTable classes;
        NuclideCodeTable discovery;
        s_me_table branching(nullptr, 0, false);
        for (const NubaseChartEntry& e : ReadNubaseChartEntries(arguments[0])) {
          if (e.z > kCodeTableMaxZ || e.n < 0 || e.n > kCodeTableMaxN) continue;
          classes.At(e.z, e.n) = static_cast<char>('0' + e.chartClass);
          discovery.At(e.z, e.n) = static_cast<char>('0' + e.discoveryEpoch);
          if (e.firstBranchShare >= 0) branching.Store(e.z + e.n, e.z, e.firstBranchShare, -777);
        }
        for (int i = 1; i <= 2; ++i) {
          const std::filesystem::path file = arguments[static_cast<std::size_t>(i)];
          if (WriteCodeTableFile(file, i == 1 ? classes : discovery) < 0) {
            throw std::runtime_error("cannot write " + file.string());
          }
        }
        if (!branching.Write(arguments[3])) throw std::runtime_error("cannot write " + arguments[3]);
      });
}
