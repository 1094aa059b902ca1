/*
 * Answers the decay-chain model's three look-ups from the program's isotope, half-life and
 * branching tables through one shared object.
 */
#include "tools/calculators/RadiationNuclearData.h"

#include "models/NuclideCodeTables.h"
#include "models/NuclideHalfLife.h"
#include "physics/DecayTables.h"

namespace {

class ProgramTables final : public RadiationNuclearData {
 public:
  int ChartCode(int Z, int N) const override { return GetIsoTableCodeZN(Z, N); }
  double HalfLife(int Z, int N, int& code) const override {
    return HalfLifeAndDecayMode(Z, N, code);
  }
  double FirstModeFraction(int A, int Z) const override {
    if (DecayBranchingTable == nullptr) return -777;
    double error = 0;
    return DecayBranchingTable->Get(A, Z, error);
  }
};

}  // namespace

const RadiationNuclearData& ProgramRadiationData() {
  // Built on the first call and kept until the program ends, so models can hold a reference to it.
  static const ProgramTables tables;
  return tables;
}
