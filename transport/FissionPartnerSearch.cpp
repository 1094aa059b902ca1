#include "transport/FissionPartnerSearch.h"

#include <cmath>
#include <memory>

#include "models/FissionCS.h"
#include "models/FragmentExcitation.h"
#include "models/ProductDeexcitation.h"
#include "physics/reactions/ReactionKinematics.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kCoulombFission = 3;
constexpr double kSameExcitation = 0.02;      // relative: the model's run fits the question
constexpr double kNeutronMatch = 0.5;         // nucleons: the primary evaporates to the fragment
constexpr double kRepairedAvailableEnergy = 0.1;  // [MeV]

int Rounded(double value) { return static_cast<int>(value + 0.5); }

// The partner of the primary fragment: F less the primary.
void SetPartnerOfPrimary(const Celement& fissioning, FissionPartner& pair) {
  const int Z = fissioning.GetZ() - pair.primary.GetZ();
  pair.partner.Set(Z, fissioning.GetN() - pair.primary.GetN(), Z);
}

void SplitPairExcitation(const FissionCS& model, FissionPartner& pair) {
  SplitExcitationEnergy(&pair.primary, &pair.partner,
                        model.TotalExcitationEnergy(&pair.primary, &pair.partner),
                        &pair.primaryExcitation, &pair.partnerExcitation);
}

// F decaying in flight into the pair with their excitations.
ReactionCinematique PairReaction(const Celement& fissioning, double excitation,
                                 const FissionPartner& pair) {
  return ReactionCinematique(-1.0, fissioning, excitation, Celement(0, 0), 0.0, pair.primary,
                             pair.primaryExcitation, pair.partner, pair.partnerExcitation, true);
}

double AvailableEnergy(const Celement& fissioning, double excitation, const FissionPartner& pair) {
  return PairReaction(fissioning, excitation, pair).AvailableEnergy();
}

// Nucleons [1] the primary's evaporation emits on average, minus those it must lose to become
// the observed fragment, in magnitude.
double EvaporationMismatch(const Celement& fissioning, double excitation, const Celement& observed,
                           const FissionPartner& pair) {
  ReactionCinematique reaction = PairReaction(fissioning, excitation, pair);
  DeexciteReactionProduct(reaction, nullptr, 0);
  const double lost = pair.primary.GetAInt() - observed.GetAInt();
  return std::fabs(lost - reaction.GetMassLoss(0));
}

void FastPath(const FissionCS& model, const Celement& fissioning, const Celement& observed,
              FissionPartner& pair) {
  const FissionCSmatrix* nucleonTable = model.GetEmittedNucleonTable();
  const FissionCSmatrix* neutronTable = model.GetEmittedNeutronTable();
  const int Z = observed.GetZ();
  const int N = observed.GetN();
  const double nucleons = nucleonTable ? nucleonTable->Get(Z, N, true) : 0.0;
  const double neutrons = neutronTable ? neutronTable->Get(Z, N, true) : 0.0;
  const double protons = std::max(nucleons - neutrons, 0.0);
  const int primaryZ = Z + Rounded(protons);
  pair.primary.Set(primaryZ, N + Rounded(neutrons), primaryZ);
  SetPartnerOfPrimary(fissioning, pair);
  SplitPairExcitation(model, pair);
}

// The full search: false without a valid model.
bool FullSearch(const FissionCS& model, const Celement& fissioning, double excitation,
                const Celement& observed, FissionPartner& pair) {
  if (!model.ExcitationParametersDone() || model.GetZ() < 1) return false;
  pair.primary.Assign(observed);
  SetPartnerOfPrimary(fissioning, pair);
  SplitPairExcitation(model, pair);
  if (MechanismOptions.fission.postScissionEvaporation == 0) return true;
  double mismatch = EvaporationMismatch(fissioning, excitation, observed, pair);
  while (mismatch > kNeutronMatch && pair.partner.GetN() > 1) {
    const FissionPartner before = pair;
    const int Z = pair.primary.GetZ();
    pair.primary.Set(Z, pair.primary.GetN() + 1, Z);
    SetPartnerOfPrimary(fissioning, pair);
    SplitPairExcitation(model, pair);
    const double next = EvaporationMismatch(fissioning, excitation, observed, pair);
    if (next > mismatch) {
      pair = before;
      break;
    }
    mismatch = next;
  }
  return true;
}

}  // namespace

int SearchFissionPartner(const Celement& fissioning, double excitation, const Celement& observed,
                         bool fullSearch, FissionPartner& out) {
  const auto* kept = dynamic_cast<const FissionCS*>(&fissioning);
  const bool fast = !fullSearch && kept != nullptr &&
                    std::fabs(kept->GetExcitationEnergy() - excitation) <=
                        kSameExcitation * std::fabs(excitation);
  FissionPartner pair;
  if (fast) {
    FastPath(*kept, fissioning, observed, pair);
  } else {
    FissionCS model(&fissioning, kept != nullptr ? kept->GetMechanism() : kCoulombFission);
    model.SetExcitationEnergy(excitation, true);
    if (!FullSearch(model, fissioning, excitation, observed, pair)) return 0;
  }
  double available = AvailableEnergy(fissioning, excitation, pair);
  if (!(available > 0) && fast) {
    const double total = pair.primaryExcitation + pair.partnerExcitation;
    const double lowered = -available + kRepairedAvailableEnergy;
    if (total > 0) {
      pair.primaryExcitation = std::max(pair.primaryExcitation - lowered * pair.primaryExcitation / total, 0.0);
      pair.partnerExcitation = std::max(pair.partnerExcitation - lowered * pair.partnerExcitation / total, 0.0);
    }
    available = AvailableEnergy(fissioning, excitation, pair);
  }
  if (!(available > 0)) return available < 0 ? static_cast<int>(std::floor(available)) : 0;
  out = pair;
  return 1;
}
