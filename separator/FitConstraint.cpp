#include "separator/FitConstraint.h"

#include <cmath>

#include "physics/FormatText.h"
#include "separator/OpticMatrixMask.h"

namespace {

constexpr int kCoordinates = 6;

SecondOrderMap SecondOrderInUnit(const BLOCK_Fit& block, int unit) {
  SecondOrderMap T = block.CumulativeSecondOrder();
  for (int i = 0; i < kCoordinates; ++i) T[i].SetUnits(unit, SecondOrder, i);
  return T;
}

// The element with the largest absolute value; the first of equal ones stays.
struct Largest {
  int index = 0;
  double value = 0.0;
  void Offer(int i, double v) {
    if (std::fabs(v) > std::fabs(value)) {
      index = i;
      value = v;
    }
  }
};

void AppendAberrationAnalysis(ListingLines& lines, const MATRIX& R, const SecondOrderMap& T,
                              const BEAM& b) {
  lines.push_back(" ");
  lines.push_back(ListingDashLine());
  lines.push_back(" ");
  lines.push_back("        *  Aberration analysis  *    (Absolute largest value)");
  lines.push_back(" ");
  lines.push_back("       :     1st order        |     2nd order       |");
  lines.push_back("       : index     value      |  index     value    |   status");
  lines.push_back(ListingDashLine());
  for (int c = 0; c < kCoordinates; ++c) {
    Largest first, second;
    for (int s = 0; s < kCoordinates; ++s) first.Offer(10 * (c + 1) + s + 1, R[c][s] * b[s][0]);
    for (int r = 0; r < kCoordinates; ++r) {
      for (int s = 0; s <= r; ++s)
        second.Offer(100 * (c + 1) + 10 * (s + 1) + r + 1, T[c][r][s] * b[r][0] * b[s][0]);
    }
    lines.push_back(FormatText("  %d [%c]:  %02d     %+8.2e    |   %03d    %+8.2e  |  %s", c + 1,
                            kCoordinateLetters[c], first.index, first.value, second.index,
                            second.value, AberrationStatus(first.value, second.value)));
  }
}

}  // namespace

TransportIndices ConstraintIndices(int constraint, int secOrder) {
  if (constraint <= BLOCK_Fit::kLastFirstOrderCode)
    return {-(constraint / kCoordinates + 1), constraint % kCoordinates + 1};
  if (constraint <= BLOCK_Fit::kLastEnvelopeCode) {
    const int size = constraint - BLOCK_Fit::kLastFirstOrderCode;
    return {size, size};
  }
  return {-(secOrder / 100), secOrder % 100};
}

std::string ConstraintLine(const BLOCK_Fit& block) {
  const TransportIndices t = ConstraintIndices(block.Constraint, block.SecOrder);
  return FormatText("10.%d   %d.  %d.   %g   %g   ", block.Operand, t.I, t.J, block.Value,
                 block.Precision) +
         "\"" + block.GetName() + "\"";
}

bool FirstOrderElementAbsent(const MATRIX& global, int constraint) {
  if (constraint < 0 || constraint > BLOCK_Fit::kLastFirstOrderCode) return false;
  const int row = constraint / kCoordinates, column = constraint % kCoordinates;
  const double v = global[row][column];
  const int mask = kOpticMatrixMask[row][column];
  return (mask == 0 && v == 0.0) || (mask == 2 && v == 1.0);
}

double ConstraintSecondOrderValue(const BLOCK_Fit& block, int unit) {
  return block.SecondOrderValue(unit, block.SecOrder);
}

double ConstraintAberration(const BLOCK_Fit& block, int unit, const BEAM& beam) {
  const int j = block.DecodeSecOrder(2, 0), k = block.DecodeSecOrder(3, 0);
  if (j < 0 || j >= kCoordinates || k < 0 || k >= kCoordinates) return 0.0;
  return ConstraintSecondOrderValue(block, unit) * beam[j][0] * beam[k][0];
}

const char* AberrationStatus(double h, double g) {
  h = std::fabs(h);
  g = std::fabs(g);
  if (h == 0.0 || g == 0.0) return " ";
  const int steps = (3.0 * g >= h) + (g >= h) + (g >= 3.0 * h);
  static constexpr const char* kStatus[] = {" ", "attention", "Critical", "VERY Critical"};
  return kStatus[steps];
}

ListingLines FitMatrixListing(const BLOCK_Fit& block, const MATRIX& R, const BEAM& beam, int unit,
                              bool aberrations) {
  const std::string name = "\"" + block.GetName() + "\"";
  ListingLines lines{" "};
  if (aberrations) {
    lines.push_back("  Block: " + name + "    Aberrations (Elements normalized on Phase Space)");
    lines.push_back(
        "                    1st order : (a/b)*beam(b); 2nd order: (a/b/c)*beam(b)*beam(c)");
  } else {
    lines.push_back("  Block: " + name + "    Matrices: \"GLOBAL\"");
  }
  lines.push_back(" ");
  const SecondOrderMap T = SecondOrderInUnit(block, unit);
  AppendTransforms(lines, unit, R, T, ListingScale{aberrations ? &beam : nullptr});
  if (aberrations) AppendAberrationAnalysis(lines, R, T, beam);
  return lines;
}
