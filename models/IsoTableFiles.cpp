#include "models/IsoTableFiles.h"

#include <algorithm>
#include <sstream>

#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "physics/FileNameEntries.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"

std::filesystem::path IsoTableFilePath(const std::string& name) {
  const std::string& work = UserWorkFolder();
  if (work.empty()) return ProgramBinFolder() / name;
  return std::filesystem::path(work) / "bin" / name;
}

std::filesystem::path FacilityRatesFilePath() {
  return ProgramBinFolder() / "rates" / kFacilityRatesFileName;
}

int ReadCodeTableFile(const std::filesystem::path& path, NuclideCodeTable& table) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return -1;
  std::istringstream in(*text);
  NuclideCodeTable read;
  int count = 0;
  std::string token;
  for (int Z = 0; Z <= kCodeTableMaxZ && in >> token; ++Z) {
    const int length = std::min(static_cast<int>(token.size()), kCodeTableColumns);
    std::copy_n(token.begin(), length, &read.At(Z, 0));
    count += length;
  }
  table = read;
  return count;
}

std::string CodeTableText(const NuclideCodeTable& table) {
  std::string text;
  text.reserve(static_cast<std::size_t>(kCodeTableSize + kCodeTableMaxZ + 1));
  for (int Z = 0; Z <= kCodeTableMaxZ; ++Z) {
    if (Z == 0) {
      text.append(kCodeTableColumns, '0');
    } else {
      text.append(table.Row(Z), kCodeTableColumns);
    }
    text.push_back('\n');
  }
  return text;
}

int WriteCodeTableFile(const std::filesystem::path& path, const NuclideCodeTable& table) {
  return win::WriteFileAtomically(path, CodeTableText(table)) ? 1 : -2;
}

namespace {

int ReadNamedTable(const char* name, NuclideCodeTable& table) {
  return ReadCodeTableFile(IsoTableFilePath(name), table) < 0 ? -1 : 1;
}

int WriteNamedTable(const char* name, const NuclideCodeTable& table) {
  const std::filesystem::path path = IsoTableFilePath(name);
  const int result = WriteCodeTableFile(path, table);
  if (result < 0) {
    win::MessageBox(nullptr, win::WriteFailureText("Can't write the isotope table file", path) +
                                 "\nThe file is left as it was.",
                    "Error!", win::MB_OK | win::MB_ICONERROR);
  }
  return result;
}

}  // namespace

int ReadIsoTable() { return ReadNamedTable(kIsoTableFileName, IsoTable); }
int ReadDiscoveryIso() { return ReadNamedTable(kDiscoveryFileName, DiscoveryTable); }
int ReadIsoTableFile(const std::filesystem::path& path) {
  return ReadCodeTableFile(path, IsoFileTable);
}
int WriteIsoTable() { return WriteNamedTable(kIsoTableFileName, IsoTable); }
int WriteDiscoveryIso() { return WriteNamedTable(kDiscoveryFileName, DiscoveryTable); }

int RatesFromFacilityFile(double days, int n) {
  CSfile rates;
  rates.SetFileName(FacilityRatesFilePath().string());
  const int result = rates.Read(1);
  const double seconds = days * 24.0 * 3600.0 / std::max(n, 1);
  IsoFileTable = IsoTable;
  if (result == 1) {
    for (int i = 0; i < rates.GetRowCount(); ++i) {
      const int Z = rates.GetZ(i);
      const int N = rates.GetN(i);
      if (Z < 0 || Z > kCodeTableMaxZ || N < 0 || N > kCodeTableMaxN) continue;
      if (IsoTable.At(Z, N) - '0' == kCodeUnknown && rates.GetCrossSection(i) * seconds > 1.0) {
        IsoFileTable.At(Z, N) = static_cast<char>('0' + kCodeFacilityReach);
      }
    }
  }
  return result;
}
