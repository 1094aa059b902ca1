// The energy composition of the product kept for the debug view of the block plots.

#include "distributions/distribution.h"
#include "transport/MatrixKinem.h"

namespace {

// Copies into the kept distribution, reusing its storage.
void Keep(std::unique_ptr<distribution>& kept, const distribution& from) {
  if (kept)
    kept->Assign(from);
  else
    kept = std::make_unique<distribution>(from);
}

}  // namespace

void MatrixKinem::KeepEnergyComposition(const distribution& base, double fillEnergy, const distribution& acquired,
                                        const distribution& combined) {
  Keep(base_, base);
  base_->Shift(fillEnergy);
  Keep(acquired_, acquired);
  Keep(combined_, combined);
}

void MatrixKinem::ClearEnergyComposition() {
  base_.reset();
  acquired_.reset();
  combined_.reset();
}
