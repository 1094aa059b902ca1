#pragma once
// The fit-Constraint block (type 17): one Constraint of the optics fit at its place in the
// line, on a first-order element, on the beam envelope or on a second-order element of the
// cumulative map there.
//
// Constraint codes: 0..35 the first-order element R(i,j), i = code / 6 + 1, j = code mod 6 + 1;
// 36..42 the envelope of the coordinate "XTYPLDR"[code - 36] (R: the transverse size
// sqrt(x^2 + y^2)); 43 the second-order element of SecOrder, a three-digit code i j k
// (1-based, j <= k) of the cumulative Ti(k, j). The operand gives the relation "=", ">", "<".

#include <string>

#include "separator/BlockOptic.h"

class BLOCK_Fit : public BLOCK_Optic {
 public:
  static constexpr int kLastFirstOrderCode = 35;
  static constexpr int kLastEnvelopeCode = 42;
  static constexpr int kSecondOrderCode = 43;  // the last code
  static constexpr int kLastOperand = 2;

  // Constraint 1 (R12), "=", active, SecOrder 111, value 0, precision 0.001; both slits,
  // apertures and angular acceptances not in use and not shown.
  BLOCK_Fit(const char* name, BLOCK* after);

  void SetSEMethod(int method) override;  // does nothing
  // The setting fragment's rigidity at the block with the block's own Z - Q.
  double GetBrho() override;

  // "R12 = 0", "s L < 5", "T126 = 0", preceded by "//  " when the Constraint is not Active.
  std::string ConstraintText() const;
  // 0-based index of the second-order code (0: the block's SecOrder): part 1 the output i,
  // 2 the first input j, 3 the second input k; another part gives 0.
  int DecodeSecOrder(int part, int code) const;
  // SecOrder of the 0-based output i and inputs j, k (in either order).
  void EncodeSecOrder(int i, int j, int k);
  // The cumulative second-order element of the code, converted to the unit code; 0 when the
  // code names no element.
  double SecondOrderValue(int unit, int code) const;
  // The cumulative second-order element of the code itself, its matrix switched to unit
  // code 0; null when the code names no element.
  double* SecondOrderElement(int code);

  int Constraint = 1;  // 0..kSecondOrderCode
  int Operand = 0;     // 0 "=", 1 ">", 2 "<"
  int Active = 1;      // 1 used by the fit
  int SecOrder = 111;  // i j k, T1(1,1)
  double Value = 0.0;
  double Precision = 0.001;

 private:
  // The output and the ordered inputs (row >= column) of a code, or false when a digit names
  // no coordinate.
  bool ElementOf(int code, int& i, int& row, int& column) const;
};
