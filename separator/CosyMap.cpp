#include "separator/CosyMap.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "physics/FileNameEntries.h"
#include "physics/LineParsing.h"
#include "physics/Paths.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"
#include "separator/BlockOptic.h"

namespace {

constexpr int kFieldDigits = 6;       // one digit per initial coordinate
constexpr int kLongestField = 10;     // characters examined from the end of the line
constexpr int kMapCoefficients = 5;   // final coordinates X, T, Y, P, L
constexpr int kHighestOrder = 5;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// ParseMapExponents, also giving the position of the blank before the field.
int ParseField(std::string_view line, MapFactors& factors, std::size_t& fieldStart) {
  factors.fill(0);
  std::size_t end = line.size();
  while (end > 0 && (IsBlankOrTab(line[end - 1]) || line[end - 1] == '\n' || line[end - 1] == '\r'))
    --end;
  if (end == 0) return kMapNoSeparator;
  const std::size_t last = end - 1;

  bool separated = false;
  for (int k = 0; k < kLongestField; ++k) {
    if (k > static_cast<int>(last)) return kMapNoSeparator;
    const char c = line[last - k];
    if (IsBlankOrTab(c)) {
      fieldStart = last - k;
      separated = true;
      break;
    }
    if (c < '0' || c > '5') return kMapBadDigit;
  }
  if (!separated) return kMapLongField;
  if (last - fieldStart < kFieldDigits) return kMapShortField;

  int count = 0;
  for (std::size_t place = 0; fieldStart + 1 + place <= last; ++place) {
    const int digit = line[fieldStart + 1 + place] - '0';
    if (digit == 0) continue;
    if (place >= kFieldDigits) return kMapExtraDigit;
    if (count + digit > kMapFactorCapacity) return kMapTooManyFactors;
    for (int d = 0; d < digit; ++d) factors[count++] = static_cast<int>(place);
  }
  return count;
}

// Reads up to five numbers from the part of the line before the exponent field; returns how
// many were read.
int ReadCoefficients(const std::string& numbers, std::array<double, kMapCoefficients>& c) {
  const char* p = numbers.c_str();
  for (int r = 0; r < kMapCoefficients; ++r) {
    const char* item = SkipSeparators(p);
    if (item == nullptr) return r;
    char* end = nullptr;
    c[r] = std::strtod(item, &end);
    if (end == item) return r;
    p = end;
  }
  return kMapCoefficients;
}

void StoreTerm(BLOCK_Optic& block, MATRIX& firstOrder, SecondOrderMap& second, int order,
               const MapFactors& factors, const std::array<double, kMapCoefficients>& c,
               int read, CosyMapCounters& counters) {
  for (int r = 0; r < read; ++r) {
    if (order == 1) {
      firstOrder[r][factors[0]] = c[r];
    } else if (order == 2) {
      second[r][factors[1]][factors[0]] = c[r];  // lower triangle: [later][earlier]
      if (c[r] != 0.0) ++counters.secondOrder;
    } else if (c[r] != 0.0) {
      std::array<int, HighOrderElement::kMaxOrder> used{};
      for (int f = 0; f < order; ++f) used[f] = factors[f];
      block.GetHighOrderList().emplace_back(order, r, UnitsCentimetre, used, c[r]);
      ++counters.highOrder;
    }
  }
}

}  // namespace

int ParseMapExponents(std::string_view line, MapFactors& factors) {
  std::size_t fieldStart = 0;
  return ParseField(line, factors, fieldStart);
}

int ReadCosyMap(std::istream& in, BLOCK_Optic& block, MATRIX& firstOrder, int cumulative,
                CosyMapCounters& counters) {
  firstOrder.Allocate(OPTICAL_MATRIX::kSize, OPTICAL_MATRIX::kSize, UnitsCentimetre);
  firstOrder.SetIdentity();
  SecondOrderMap& second = cumulative ? block.CumulativeSecondOrder() : block.OwnSecondOrder();
  for (OPTICAL_MATRIX& t : second) {
    t.Zero();
    t.SetUnitCode(UnitsCentimetre);
  }
  block.GetHighOrderList().clear();
  block.SetSecondOrder(false);
  block.SetHighOrderLines(false);

  std::string line;
  MapFactors factors{};
  while (win::ReadStreamLine(in, line)) {
    std::size_t fieldStart = 0;
    const int order = ParseField(line, factors, fieldStart);
    if (order < 1 || order > kHighestOrder) continue;  // headers, separators, constant term
    ++counters.lines;
    std::array<double, kMapCoefficients> c{};
    const int read = ReadCoefficients(line.substr(0, fieldStart), c);
    if (read < kMapCoefficients) counters.status = kReloadMissingNumber;
    StoreTerm(block, firstOrder, second, order, factors, c, read, counters);
  }
  return counters.status;
}

namespace {

std::string FilesFolder() {
  std::string folder = "files";
  AppendPath(folder, UserWorkFolder());
  return folder;
}

}  // namespace

std::string LinkedMapPath(const std::string& name) {
  std::string path = name;
  if (!IsAbsolutePath(path)) AppendPath(path, FilesFolder());
  return path;
}

std::string LinkedMapName(const std::string& path) {
  std::string name = path;
  RemovePathPrefix(name, FilesFolder());
  return name;
}

int ReloadLinkedMatrixFile(BLOCK_Optic& block) {
  if (!block.GetCosyFile()) return kReloadCannotOpen;
  const std::optional<std::string> text = win::ReadUserFile(LinkedMapPath(*block.GetCosyFile()));
  if (!text) return kReloadCannotOpen;
  std::istringstream in(*text);

  CosyMapCounters counters;
  ReadCosyMap(in, block, block.OwnMatrix(), 0, counters);
  // The map is read in centimetre units; outside the dialogs a block holds millimetre units.
  for (HighOrderElement& term : block.GetHighOrderList()) term.SetUnits(UnitsMillimetre);
  block.SetMatrixUnits(UnitsMillimetre);
  if (counters.lines == 0) return kReloadNoMapLine;
  if (counters.status <= 0) return kReloadMissingNumber;
  block.SetSecondOrder(counters.secondOrder > 0);
  block.SetHighOrderLines(counters.secondOrder > 0 && counters.highOrder > 0);
  return counters.lines;
}
