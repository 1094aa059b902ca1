#include "physics/ChargeData.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "physics/ChargeChangingCrossSections.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/MessageBox.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The next line (at most 199 characters) into `line`; false at the end of the file.
bool NextLine(std::FILE* file, char (&line)[200]) { return std::fgets(line, sizeof line, file) != nullptr; }

std::set<std::filesystem::path>& ReportedFiles() {
  static std::set<std::filesystem::path> reported;
  return reported;
}

}  // namespace

std::filesystem::path ChargeDataFile(double Zt) {
  return ProgramBinFolder() / "charge_data" / ("x" + std::to_string(static_cast<int>(Zt)) + ".data");
}

double ShellPairCapture(const ChargeDataEntry& entry, double q, double E, int pass) {
  double sum = 0.0;
  for (int n = entry.n1; n <= entry.n2; ++n)
    for (int m = entry.m1; m <= entry.m2; ++m) {
      const double weight = (pass == 1 && m == 1 ? 1.0 : 2.0) * n * n * m * m;
      sum += weight * EikonalCapture(entry.Zeff1, q, entry.Zeff2, n, m, E);
    }
  return sum;
}

int ReadChargeData(double Zp, double Zt, double E, double& captureBare, double& captureOneElectron) {
  const File file(std::fopen(ChargeDataFile(Zt).c_str(), "r"), &std::fclose);
  if (!file) return kChargeDataMissing;
  captureBare = 0.0;
  captureOneElectron = 0.0;
  char line[200];
  for (int pass = 0; pass <= 1; ++pass) {
    std::rewind(file.get());
    if (!NextLine(file.get(), line)) return kChargeDataEmpty;
    const int entries = std::atoi(line);
    if (entries <= 0) return kChargeDataNoEntries;
    double sum = 0.0;
    for (int j = 1; j <= entries; ++j) {
      char fields[7][200];
      for (auto& field : fields)
        if (!NextLine(file.get(), field)) return kChargeDataTruncated;
      const ChargeDataEntry entry{std::atof(fields[1]), std::atof(fields[2]), std::atoi(fields[3]),
                                  std::atoi(fields[4]), std::atoi(fields[5]), std::atoi(fields[6])};
      const double q = pass == 0 ? Zp : (j == 1 ? Zp - 0.3 : Zp - 1.0);
      sum += ShellPairCapture(entry, q, E, pass);
    }
    (pass == 0 ? captureBare : captureOneElectron) = sum;
  }
  return kChargeDataRead;
}

void ReportChargeDataProblem(int status, const std::filesystem::path& file) {
  if (!ReportedFiles().insert(file).second) return;
  const std::string problem = status == kChargeDataMissing ? "cannot be opened" : "is empty or damaged";
  win::MessageBox(nullptr,
                  "The charge-changing data file\n" + file.string() + "\n" + problem + " (status " +
                      std::to_string(status) +
                      ").\nThe equilibrium thickness of this target is computed without "
                      "its non-radiative electron capture.",
                  "Error!", win::MB_OK | win::MB_ICONERROR);
}

void ResetChargeDataReports() { ReportedFiles().clear(); }
