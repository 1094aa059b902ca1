/*
 * Moves the fusion options between the dialog's text cells and the shared MechanismOptions record,
 * and derives the values and texts shown around them. StoreFusionEntry parses an entry into the
 * record and FusionEntryOfSettings formats the record back. VanishingReadout and
 * HeavyNucleusWarningShown read that same record, so they follow typed changes only once these are
 * stored.
 */
#include "dialogs/models/settings/FusionSettings.h"

#include <algorithm>

#include "models/Fireball.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "settings/ExternalLinks.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kFloor = 0.01;

// Negative input is raised too: "-3" gives 0.01 with kFloor, while "0.65" stays 0.65.
double ReadAtLeast(const std::string& text, double floor) { return std::max(ReadLeadingNumber(text), floor); }

}  // namespace

SettingsSnapshot FusionSettingsSnapshot() { return SettingsSnapshot::OfSections({"Fusion"}); }

FusionVanishingLimits VanishingLimitsOf(const Celement& compound) {
  FusionVanishingLimits limits;
  // The cast drops the fraction, so a limit of 0.8 becomes 0 and BarfitUsable then refuses this
  // model.
  limits.barfit = static_cast<int>(SierkBarrier(compound.GetAInt(), compound.GetZ(), 0).limitingL);
  limits.fisRot = CohenVanishingL(compound.GetAInt(), compound.GetZ());
  return limits;
}

void StoreFusionEntry(const FusionEntry& entry) {
  MechanismOptionsRecord& m = MechanismOptions;
  m.fusionDiffuseness = ReadAtLeast(entry.diffuseness, kFloor);
  m.compoundFormationProbability = entry.compoundFormation ? 1 : 0;
  m.barrierCurvature = ReadAtLeast(entry.hOmega, kFloor);
  // The depth alone has no floor, so zero and negative values are stored as typed.
  m.woodsSaxonDepth = ReadLeadingNumber(entry.woodsSaxonDepth);
  m.woodsSaxonRadius = ReadAtLeast(entry.woodsSaxonRadius, kFloor);
  m.woodsSaxonDiffuseness = ReadAtLeast(entry.woodsSaxonDiffuseness, kFloor);
  m.barrierVanishMode = entry.barfitChecked ? 0 : 1;
}

FusionEntry FusionEntryOfSettings() {
  const MechanismOptionsRecord& m = MechanismOptions;
  FusionEntry entry;
  // Storing these texts again rounds the settings to the printed decimals: a curvature of 4.256
  // comes back as 4.26.
  entry.hOmega = FormatText("%.2f", m.barrierCurvature);
  entry.woodsSaxonDepth = FormatText("%.3f", m.woodsSaxonDepth);
  entry.woodsSaxonRadius = FormatText("%.3f", m.woodsSaxonRadius);
  entry.woodsSaxonDiffuseness = FormatText("%.3f", m.woodsSaxonDiffuseness);
  entry.diffuseness = FormatText("%.3f", m.fusionDiffuseness);
  entry.compoundFormation = m.compoundFormationProbability == 1;
  entry.barfitChecked = m.barrierVanishMode == 0;
  return entry;
}

std::string VanishingReadout(const FusionVanishingLimits& limits) {
  const MechanismOptionsRecord& m = MechanismOptions;
  return m.fissionBarrierVanishing == 1 ? FormatText("%d", limits.Chosen(m.barrierVanishMode)) : "-";
}

std::string FusionReactionText(const ReactionNew& reaction) {
  return FormatText("%s(%.1f MeV/u) + ", reaction.projectile->GetName(0).c_str(), reaction.energyPerNucleon) +
         FormatText("%s -> ", reaction.target->GetName(0).c_str()) +
         FormatText("%s* (Ex=%.1fMeV)", reaction.compound->GetName(0).c_str(), reaction.excitation);
}

double DirectAngularMomentumAA(const ReactionNew& reaction, Fireball& fireball) {
  const double b1 = fireball.ImpactParameterForMass(reaction.projectile->GetAInt() - 1, true);
  const double radiusSum = fireball.ProjectileRadius() + fireball.TargetRadius();
  // Wave number times the mean of the two distances: k = 5, b1 = 10 and a radius sum of 12 give
  // 55.
  return reaction.k * (b1 + radiusSum) / 2;
}

bool HeavyNucleusWarningShown(int compoundZ) {
  const MechanismOptionsRecord& m = MechanismOptions;
  if (compoundZ < 96) return false;
  const int model = m.fissionBarrierMode;
  // Model 4 warns whatever the factor, model 3 does not warn, and a factor of exactly 1.2 is
  // enough to silence models 0 to 2.
  return model == 4 || (model >= 0 && model <= 2 && m.fissionBarrierFactor < 1.2);
}

std::string FusionPartnerPage(const std::string& page) {
  const std::string& site = ExternalLinks.fusionTheorySite;
  // Returning here also keeps back() below from being called on an empty string.
  if (site.empty()) return {};
  const bool slash = site.back() == '/';
  return site + (slash ? "" : "/") + page;
}
