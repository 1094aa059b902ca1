// The post-scission stage of the fragment yields. Until the fragments' de-excitation after
// scission is installed, the fragments keep their primary yields and emit nothing.

#include "models/FissionCS.h"

double FissionCS::PostScissionEvaporation(int /*lowestZ*/, int /*highestZ*/) {
  finalTable_->CopyFrom(*primaryTable_);
  return 1;
}
