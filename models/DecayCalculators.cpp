#include "models/DecayCalculators.h"

#include <cmath>

#include "models/DecayWidths.h"
#include "numerics/NoValue.h"
#include "physics/MassModel.h"
#include "physics/MassTables.h"
#include "physics/reactions/ReactionCrossSections.h"

int EmissionStateOf(double Q, double QOverBarrier) {
  return -1 + (Q < 0 ? 1 : 0) + (QOverBarrier < 0 ? 1 : 0);
}

int SeparationStateOf(double S, double SPlusBarrier) {
  if (S == kNoValue || SPlusBarrier == kNoValue) return kEmissionUnbound;
  return -1 + (S >= 0 ? 1 : 0) + (SPlusBarrier >= 0 ? 1 : 0);
}

double CurrentMassExcess(int Z, int N) {
  double error = 0.0;
  return GetNuclideMassExcess(Celement(Z, N), error, GlobalMass ? GlobalMass->GetMassFormula() : 0);
}

double SymmetricFissionQ(const Celement& nucleus) {
  const int Z = nucleus.GetZ();
  const int N = nucleus.GetN();
  return CurrentMassExcess(Z, N) - CurrentMassExcess(Z / 2, N / 2) - CurrentMassExcess(Z - Z / 2, N - N / 2);
}

double HalfLifeOfWidth(double width) { return width > 0 ? kHbarLn2MeVs / width : -1.0; }

ClusterEmissionEstimate EstimateClusterEmission(const Celement& parent, const Celement& cluster, double excitation,
                                                double r0) {
  ClusterEmissionEstimate e;
  const int Zr = parent.GetZ() - cluster.GetZ();
  const int Nr = parent.GetN() - cluster.GetN();
  e.residueValid = Zr >= 1 && Nr >= 1;
  if (e.residueValid) {
    e.residue.Set(Zr, Nr, Zr);
    e.Q = CurrentMassExcess(parent.GetZ(), parent.GetN()) - CurrentMassExcess(cluster.GetZ(), cluster.GetN()) -
          CurrentMassExcess(Zr, Nr) + excitation;
    e.barrier = CoulombBarrier(cluster, e.residue);
  }
  e.state = EmissionStateOf(e.Q, e.Q - e.barrier);
  if (!e.residueValid || e.state != kEmissionThroughBarrier) return e;
  ClusterEmissionWidths(cluster.GetAReal(), cluster.GetZAsReal(), e.residue.GetAReal(), e.residue.GetZAsReal(), 0, r0,
                        e.Q);
  const double T = HalfLifeOfWidth(DecayWidthByL[0]);
  e.halfLifeKnown = T > 0;
  if (e.halfLifeKnown) e.log10HalfLife = std::log10(T);
  return e;
}
