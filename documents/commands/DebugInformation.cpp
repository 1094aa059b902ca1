#include "documents/commands/DebugInformation.h"

#include <cstdio>

#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

constexpr const char* kEmptyRow =
    "|              |         |         |       |       |       |       |       |       |       |"
    "       |          |          |          |          |          |          |";
constexpr const char* kHeader =
    "|  Block name  |sPd(MeVc)|sPu(MeVc)| sX(mm)| sY(mm)| P-min | P-max | x-min | x-max | y-min |"
    " y-max |   dX/dP  |   dY/dP  |-deltaX(P)|+deltaX(P)|-deltaY(P)|+deltaY(P)|";
constexpr std::size_t kDashes = 166;
constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kValuesColumn = 15;

// The correlation record: x-min, x-max, y-min, y-max [mm], P-min, P-max [MeV/c], dX/dP, dY/dP
// [mm per MeV/c].
enum Correlation { kXMin, kXMax, kYMin, kYMax, kPMin, kPMax, kDxDp, kDyDp };

// A dispersion the engine could not determine shows as 0.
double Dispersion(double value) { return value == kNoRayValue ? 0.0 : value; }

// The position shift [mm] at a momentum offset [MeV/c]; never a negative zero.
double Shift(double dispersion, double offset) { return dispersion * offset + 0.0; }

// Half of the width between the half-maximum positions of a triple (low, mean, high).
double HalfWidth(const StatisticsTriple& triple) { return 0.5 * (triple[2] - triple[0]); }

// Copies text over row from column on, lengthening the row when the text runs past its end.
void Overwrite(std::string& row, std::size_t column, const std::string& text) {
  if (row.size() < column + text.size()) row.resize(column + text.size(), ' ');
  row.replace(column, text.size(), text);
}

}  // namespace

std::string DebugInformationRow(BLOCK& block) {
  const StatisticsTriple& momentum = block.Statistics()[3];  // at the exit [MeV/c]
  const std::array<double, 8>& c = block.CorrelationRecord();
  const double dxdp = Dispersion(c[kDxDp]);
  const double dydp = Dispersion(c[kDyDp]);
  const double pMean = momentum[1];
  char values[256];
  std::snprintf(values, sizeof values,
                "|%8.2f |%8.2f |%6.2f |%6.2f |%6.0f |%6.0f |%6.1f |%6.1f |%6.2f |%6.2f |%9.2e |%9.2e "
                "|%9.2f |%9.2f |%9.2f |%9.2f |",
                pMean - momentum[0], momentum[2] - pMean, HalfWidth(block.GetComponentX().statistics[1]),
                HalfWidth(block.GetComponentY().statistics[1]), c[kPMin], c[kPMax], c[kXMin], c[kXMax],
                c[kYMin], c[kYMax], dxdp, dydp, Shift(dxdp, c[kPMin] - pMean), Shift(dxdp, c[kPMax] - pMean),
                Shift(dydp, c[kPMin] - pMean), Shift(dydp, c[kPMax] - pMean));
  std::string row = kEmptyRow;
  Overwrite(row, kNameColumn, block.GetName());
  Overwrite(row, kValuesColumn, values);
  return row;
}

std::vector<std::string> DebugInformationLines() {
  const std::string dashes(kDashes, '-');
  std::vector<std::string> lines = {" Debug distribution characteristics",
                                    "  (the data are shown after blocks)",
                                    " ",
                                    dashes,
                                    kEmptyRow,
                                    kHeader,
                                    kEmptyRow,
                                    dashes};
  for (BLOCK* block = BlockLine.stripper; block; block = NextActiveBlock(block)) {
    lines.push_back(kEmptyRow);
    lines.push_back(DebugInformationRow(*block));
  }
  lines.push_back(kEmptyRow);
  lines.push_back(dashes);
  return lines;
}
