/*
 * Turns a calculated fusion reaction into fixed-column text lines for a styled list.
 * DetailsInputsOf gathers the reaction's numbers, the caller adds the texts, the variant and the
 * direct L of the abrasion geometry, and FusionDetailsLines combines them with the global settings
 * and the partial cross sections. Lines are appended in display order, and their first two
 * characters are reserved for style codes, which is why labels start at column 2.
 */
#include "dialogs/models/settings/FusionDetails.h"

#include <algorithm>

#include "models/fusion/FusionTable.h"
#include "physics/FormatText.h"
#include "physics/reactions/ReactionProducts.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr std::size_t kLabelColumn = 2;
constexpr std::size_t kValueColumn = 31;
// The longest settings label has 52 characters and so fills columns 2 to 53; a value at column 31
// would overwrite it, hence the separate column here.
constexpr std::size_t kSettingsValueColumn = 60;
constexpr std::size_t kRemarkColumn = 43;
constexpr const char* kUsed = "used in calculations";

// Writes text over the line from column on (the line grows as needed).
void PutAt(std::string& line, std::size_t column, const std::string& text) {
  // Growing the line first keeps the replacement inside the string. Existing characters under the
  // text are overwritten, not pushed to the right, so what is placed later wins.
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

std::string TrimRight(std::string line) {
  // For a line of blanks only the search returns npos; adding 1 wraps to 0 and the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// A table row: label at column 2, value at valueColumn, an optional remark at column 43.
std::string Row(const std::string& label, const std::string& value, std::size_t valueColumn = kValueColumn,
                const std::string& remark = {}) {
  // Columns 0 and 1 stay blank, so a row has no style until the caller sets one. At the default
  // column a value has 12 characters before the remark at column 43 would overwrite it.
  std::string line(100, ' ');
  PutAt(line, kLabelColumn, label);
  PutAt(line, valueColumn, value);
  if (!remark.empty()) PutAt(line, kRemarkColumn, remark);
  return TrimRight(line);
}

std::string RuleLine() { return "-_" + std::string(70, ' '); }
std::string Separator() { return " " + std::string(63, '-'); }

}  // namespace

// Leaves reactionText, caption, variant and directLAA at their defaults; the caller has to set
// them before the lines are built.
FusionDetailsInputs DetailsInputsOf(const ReactionNew& r, const FusionAngularLimits& limits) {
  FusionDetailsInputs in;
  in.labEnergy = r.labEnergy;
  in.cmEnergy = r.cmEnergy;
  in.limits = limits;
  in.criticalEnergy = r.lastBarrierTop;
  in.lGrazing = r.lGrazing;
  in.lMaxInteraction = r.lMaxFusion;
  in.bassCrossSection = r.sigmaFusion[0];
  in.bassBarrier = r.bassBarrierHeight;
  in.bassRadius = r.bassCriticalRadius;
  in.bassBarrierPosition = r.bassBarrierRadius;
  in.formationAtL0 = r.CompoundFormationProbability(0);
  in.interactionRadius = r.barrierRadius;
  in.halfDensityRadii = r.sumCs;
  in.barrierPositionL0 = r.barrierRadiusL0;
  in.barrierL0 = r.barrierL0;
  in.closestApproach = r.closestApproach;
  in.aParameter = r.halfApproach;
  in.grazingAngleCm = r.grazingAngle;
  // The outgoing pair equals the incoming pair and the remaining energies are zero, which makes
  // this elastic scattering; it serves only to convert the centre-of-mass angle to the laboratory.
  const ReactionCinematiqueDistribution elastic(r.energyPerNucleon, *r.projectile, *r.target, *r.projectile,
                                                *r.target, 0, 0, 0, 0, false);
  in.grazingAngleLab = elastic.LabAngle(r.grazingAngle, 0);
  // The global fusion table is read as it stands at this moment. FirstStepAtTargetEntrance works
  // on the same row for one L at a time, so the order of the calculations decides what is picked
  // up.
  in.entranceFirstFission = FusionTableRows[kFusionEntrance][kFusionFirstFissionCS];
  return in;
}

std::vector<std::string> FusionDetailsLines(const FusionDetailsInputs& in, const PartialCrossSections& partial) {
  const MechanismOptionsRecord& m = MechanismOptions;
  std::vector<std::string> lines;
  lines.reserve(60);
  auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };

  add("  ");
  add("_+" + in.reactionText);
  add("  ");
  add(FormatText("   E_LAB=%.2f MeV, E_CM=%.2f MeV", in.labEnergy, in.cmEnergy));
  add("  ");
  add("_- " + in.caption);
  add(RuleLine());

  add("__Settings");
  add("  ");
  const std::size_t s = kSettingsValueColumn;
  const bool woodsSaxon = m.nuclearPotential == 1;
  add(Row("Nuclear Potential", woodsSaxon ? "Wood-Saxon" : "Bass formalism", s));
  if (woodsSaxon)
    add(Row("WS parameters",
            FormatText("%.1f,%.2f,%.2f", m.woodsSaxonDepth, m.woodsSaxonRadius, m.woodsSaxonDiffuseness), s));
  const bool pcn = m.compoundFormationProbability == 1;
  add(Row("P_CN (probability of compound formation)",
          FormatText("%s  (%s Quasi-Fission)", pcn ? "Yes" : "No", pcn ? "take into account" : "No"), s));
  // The probability at L = 0 is listed only when it takes part and the Bass cross section is
  // positive. A value of 0.05 also brings the warning line; exactly 0.1 does not.
  if (pcn && in.bassCrossSection > 0) {
    add(Row("P_CN at L=0", FormatText("%.2e", in.formationAtL0), s));
    if (in.formationAtL0 < 0.1)
      add(" + Be care here with using P_CN! It has been developed for SH element production with Lead");
  }
  const bool vanishing = m.fissionBarrierVanishing == 1;
  add(Row("Fission barrier vanishing",
          FormatText("%s  (%s Fast Fission)", vanishing ? "Yes" : "No", vanishing ? "take into account" : "No"), s));
  add(Row("Transmission probability for a 1-dimensional barrier",
          m.barrierShape == 1 ? "Quantum-Mechanical" : "Classical", s));
  add(Row("Curvature parameter of the parabolic potential", FormatText("%.2f", m.barrierCurvature), s));
  add(Row("Fusion L-diffuseness", FormatText("%.2f", m.fusionDiffuseness), s));

  add(RuleLine());
  add("__Momentum (hbar)");
  add("  ");
  const FusionAngularLimits& lim = in.limits;
  add(Row("L (Bfis=0)", FormatText("%d", lim.lVanishing), kValueColumn, vanishing ? "" : "not used"));
  add(Row("L critical", FormatText("%d", lim.lCritical), kValueColumn, FormatText("(E crit=%.1f MeV)", in.criticalEnergy)));
  add(Separator());
  add(Row("L direct (AA)", FormatText("%.1f", in.directLAA)));
  add(Row("L direct @ CpCt", FormatText("%d", lim.lDirect), kValueColumn, kUsed));
  add(Separator());
  // Just one of the two rows is marked as used, the one with the larger L, in line with lMax of
  // the limits. On a tie the grazing value gets the mark.
  const bool interactionLarger = in.lMaxInteraction > in.lGrazing;
  add(Row("L max (grazing)", FormatText("%.1f", in.lGrazing), kValueColumn, interactionLarger ? "" : kUsed));
  add(Row("L max (ORSO@Rint)", FormatText("%.1f", in.lMaxInteraction), kValueColumn, interactionLarger ? kUsed : ""));

  add(RuleLine());
  add("__Cross sections (mb)");
  add("  ");
  add("_- Partial (ORSO++)");
  // Elastic is the last enumerator, so stopping before it covers every other channel. Capture is
  // missing as well, because ComputePartialCrossSections clears its shown flag.
  for (int i = 0; i < kPartialElastic; ++i)
    if (partial.shown[static_cast<std::size_t>(i)])
      add(Row(kFusionPartialLongNames[static_cast<std::size_t>(i)],
              FormatText("%.3e", partial.sum[static_cast<std::size_t>(i)])));
  add("  ");
  add("_- Compound 1st step de-excitation channels (ORSO++)");
  for (int c = 0; c < kFusionChannelCount; ++c) {
    std::string row = Row(kFusionChannelReportNames[static_cast<std::size_t>(c)],
                          FormatText("%.3e", partial.channelCrossSection[static_cast<std::size_t>(c)]));
    // The variant numbers coincide with the first two channel indices (0 evaporation, 1 fission),
    // so the chosen variant's row turns bold. Overwriting column 0 does not shift the row, as it
    // was blank.
    if (c == in.variant) row[0] = '_';
    add(row);
  }
  add("  ");
  add("_- Cross section used in calculations (beginning of target)");
  const bool residues = in.variant == 0;
  // c is the cross section the rate calculation starts from, d the matching result of the L
  // decomposition, and their ratio corrects the rates. With c = 200 mb and d = 150 mb the factor
  // is 0.75. For residues c is the Bass value reduced by P_CN at L = 0, while d has the
  // probability applied at each L.
  const double c = residues ? in.bassCrossSection * in.formationAtL0 : in.entranceFirstFission;
  const double d = residues ? partial.sum[kPartialCompound] : partial.channelCrossSection[kFirstStepFission];
  add(Row(residues ? "Complete Fusion" : "Fusion-Fission", FormatText("%.3e", c)));
  std::string factor = " +Use this factor for rates";
  // The lower bound on c keeps the division finite when the starting cross section is zero.
  PutAt(factor, kValueColumn, FormatText("%.3g", d / std::max(c, 1e-30)));
  add(factor);

  add("  ");
  add("_- Bass cross section calculations");
  add(Row("Fusion cross section", FormatText("%.3e", in.bassCrossSection), kValueColumn, "mb"));
  add(Row("Fusion barrier", FormatText("%.2f", in.bassBarrier), kValueColumn, "MeV"));
  add(Row("Fusion radius", FormatText("%.2f", in.bassRadius), kValueColumn, "fm"));
  add(Row("Barrier position", FormatText("%.2f", in.bassBarrierPosition), kValueColumn, "fm"));

  add(RuleLine());
  add("__Distances (fm)");
  add("  ");
  add(Row("R_interaction (Wilcke)", FormatText("%.2f", in.interactionRadius)));
  add(Row("Cp+Ct (half density radii)", FormatText("%.2f", in.halfDensityRadii)));
  add(Row("ORSO Barrier position(@L=0)", FormatText("%.2f", in.barrierPositionL0), kValueColumn,
          FormatText("B(L=0)=%.2f MeV", in.barrierL0)));
  add(Row("Dgr (distance of approach)", FormatText("%.2f", in.closestApproach)));
  add(Row("a-parameter (1/k)", FormatText("%.2f", in.aParameter)));

  add(RuleLine());
  add("__Grazing Angle (deg)");
  add(Row("Center-of-mass system", FormatText("%.2f", in.grazingAngleCm)));
  add(Row("Laboratory system", FormatText("%.2f", in.grazingAngleLab)));
  return lines;
}
