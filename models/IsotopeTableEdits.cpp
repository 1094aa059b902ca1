#include "models/IsotopeTableEdits.h"

#include <cmath>
#include <string>

#include "models/NuclideCodeTables.h"
#include "models/ProtonEmission.h"
#include "physics/Celement.h"
#include "physics/LineParsing.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/win/FileLines.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr double kMissingCode = -777.0;
constexpr int kKeyFactor = 1000;
constexpr std::size_t kLongestLine = 80;
// A code is kept as the character '0' + code: codes up to 78 keep it a printable character.
constexpr int kHighestDecayModeCode = '~' - '0';

bool ProtonEmitterBelowBarrier(int code) { return code == kProtonEmitter || code == kTwoProtonEmitter; }
// Bound and stable (0), or bound and alpha or beta radioactive (8 and up, chained codes too).
bool BoundCode(int code) { return code == kDecayStable || code > kUnboundAlphaOverBarrier; }

}  // namespace

int ParticleBoundSearchCode(int Z, int N, bool includeProtonEmitters, double thresholdUnbound) {
  Celement nuclide(Z, N, Z);
  int code = GetDecayModeText(nuclide, nullptr, nullptr);
  if (ProtonEmitterBelowBarrier(code) && includeProtonEmitters &&
      !(ProtonEmissionHalfLife(nuclide, nullptr) < thresholdUnbound))
    code = kDecayStable;
  return BoundCode(code) ? kCodeUnknown : kCodeNotInChart;
}

int MarkParticleBoundUnknown(bool includeProtonEmitters, double thresholdUnbound, const TableWalkProgress& progress) {
  int marked = 0;
  for (int Z = 0; Z <= kCodeTableMaxZ; ++Z) {
    // (100 Z + 100) / 200: 0 at Z = 0, 50 at Z = 99, 100 from Z = 199 on.
    if (progress && !progress((100 * Z + 100) / kCodeTableMaxZ)) return -1;
    for (int N = 0; N <= kCodeTableMaxN; ++N) {
      if (IsoTable.At(Z, N) != '0' + kCodeNotInChart) continue;
      if (Z + N == 0) continue;  // no nucleus
      if (ParticleBoundSearchCode(Z, N, includeProtonEmitters, thresholdUnbound) != kCodeUnknown) continue;
      IsoTable.At(Z, N) = '0' + kCodeUnknown;
      ++marked;
    }
  }
  return marked;
}

int ForgetUnknownNuclides() {
  int changed = 0;
  for (char& code : IsoTable.codes)
    if (code == '0' + kCodeUnknown) {
      code = '0' + kCodeNotInChart;
      ++changed;
    }
  return changed;
}

bool LoadDecayModeFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return false;
  win::FileLines file(*text);
  IsoTable.Clear();
  std::string line;
  win::RefusedValues refused;
  while (file.Next(line)) {
    const int lineNumber = file.Number();
    line = line.substr(0, kLongestLine);
    if (!line.empty() && line[0] == '!') continue;
    int key = 0;
    double code = kMissingCode;
    const char* rest = ReadInt(key, line.c_str());
    if (key <= 0 || !rest) break;
    ReadDouble(code, rest);
    const int Z = key / kKeyFactor;
    const int N = key % kKeyFactor;
    if (Z < 1 || Z > kCodeTableMaxZ || N > kCodeTableMaxN || code == kMissingCode) continue;
    const double whole = std::trunc(code);  // a code of 2.5 is 2
    if (!(whole >= 0 && whole <= kHighestDecayModeCode)) {
      refused.Add(lineNumber, std::to_string(key), rest, "a code from 0 to " + std::to_string(kHighestDecayModeCode));
      continue;
    }
    IsoTable.At(Z, N) = static_cast<char>('0' + static_cast<int>(whole));
  }
  refused.Show(path.string());
  return true;
}
