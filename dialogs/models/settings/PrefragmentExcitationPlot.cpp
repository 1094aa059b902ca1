/*
 * Compares four excitation-energy models in six panes: first their distributions for one nucleus,
 * then curves over the prefragment mass. The models work inside one shared fireball and leave
 * their distribution there, so a result is copied or read before the next model runs. The limits
 * of the axes are gathered while the curves are filled, with start values that reveal afterwards
 * whether anything was filled at all. Model choices come from the caller's unconfirmed set; the
 * global settings are changed only for a while, under guards that restore them.
 */
#include "dialogs/models/settings/PrefragmentExcitationPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "documents/summary/ModelSummary.h"
#include "models/AbrasionHypergeometricWeight.h"
#include "models/Epax1.h"
#include "models/Fireball.h"
#include "models/LevelDensity.h"
#include "models/PrefragmentExcitation.h"
#include "numerics/ScopedValue.h"
#include "physics/Celement.h"
#include "physics/FormatText.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "plot/recording/RecordedPlot.h"
#include "settings/MechanismOptions.h"

namespace {

using Curves = std::vector<std::unique_ptr<distribution>>;

// Names are matched to curves by index, so this order has to stay that of the model codes and of
// the four copies made for the nucleus.
const std::vector<std::string> kModelNames{
    "0 - Excess surface with friction (Phys. Rev. C 16 (1977) 629)",
    "1 - Hole energies in the Fermi sea (Nucl. Phys. A 531 (1991) 709)",
    "2 - Parametrized Gaussian distribution", "3 - Exponential excitation-energy distribution"};

// Ownership stays with the list of curves; the result holds bare pointers in the same order.
std::vector<const distribution*> Pointers(const Curves& curves) {
  std::vector<const distribution*> list;
  for (const auto& c : curves) list.push_back(c.get());
  return list;
}

// The frame gives two opposite corners on a page of 1000 by 1000, which the six calls below tile
// in three columns and two rows. Curves, names and weights belong together by index.
void AddPane(RecordedPlot& plot, std::array<int, 4> frame, double x0, double x1, double y0, double y1, bool logY,
             const Curves& curves, const std::vector<std::string>& names, const std::vector<double>& weights,
             std::array<int, 4> drawing, const char* subtitle, const char* xTitle, const char* yTitle) {
  plot.panes.emplace_back();
  RecordedPane& pane = plot.panes.back();
  pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], 0, x0, x1, y0, y1, logY ? 1 : 0, 1, 0);
  pane.SetDistributionCurves(Pointers(curves), names, weights, drawing);
  pane.SetSubtitle(subtitle);
  pane.SetAxisTitles(xTitle, yTitle);
}

// The most probable charge of a prefragment of mass A (EPAX 1), at least 1, truncated.
int MostProbableZ(double Ap, double Zp, int A) {
  // The floor comes before the truncation: 0.4 gives 1 and 2.9 gives 2, so a prefragment has at
  // least one proton.
  return static_cast<int>(std::max(Epax1MostProbableZ(Ap, Zp, A), 1.0));
}

// The mean excitation energy [MeV] of the prefragment of mass A by one of the four models.
double MeanExcitation(int model, Fireball& fireball, int A, const Celement& prefragment,
                      const PrefragmentExcitationChoice& choice) {
  // The geometric model returns its mean directly, the others through these variables; the width
  // is not needed for the curves. A code outside the first three falls to the temperature model.
  double mean = 0, sigma = 0;
  switch (model) {
    case kExcitationGeometric:
      return PrefragmentExcitationEnergy(fireball, A, true, false, true, true);
    case kExcitationHoles:
      PrefragmentExcitationMomentsByA(fireball, A, mean, sigma, choice.holeDepth, false);
      break;
    case kExcitationGaussian:
      ExcitationEnergyCModel(fireball, prefragment, mean, sigma, &choice.cModel, false);
      break;
    default:
      ExcitationEnergyTemperatureModel(fireball, prefragment, mean, sigma, choice.meanTemperature, false);
  }
  return mean;
}

// The distribution the model left in the fireball, copied.
std::unique_ptr<distribution> ModelCopy(Fireball& fireball) {
  // A copy is needed because the fireball has a single model distribution, which the next model
  // replaces.
  return std::make_unique<distribution>(fireball.ModelDistribution());
}

}  // namespace

void BuildPrefragmentExcitationPlot(RecordedPlot& plot, Fireball& fireball, const Celement& nucleus,
                                    const PrefragmentExcitationChoice& choice) {
  // A reference to the global settings, not a copy: what is changed through it below is seen by
  // the model functions.
  ExcitationSettings& settings = MechanismOptions.excitation;
  fireball.SetPrefragmentMass(nucleus.GetAReal(), true, true);
  const Compound& target = fireball.Target();
  plot.SetTitle(FormatText("Excitation energy for %s + %s -> ", fireball.Projectile().GetName(10).c_str(),
                           target.GetFormula().c_str()) +
                nucleus.GetName(10));
  plot.ShowProgress();
  plot.SetProgress(10);

  // The four distributions of the nucleus, each scaled to maximum 1 with its former maximum as
  // its weight.
  double mean = 0, sigma = 0;
  Curves models;
  PrefragmentExcitationEnergy(fireball, nucleus.GetAReal(), true, true, true, true);
  models.push_back(ModelCopy(fireball));
  PrefragmentExcitationMoments(fireball, nucleus, mean, sigma, choice.holeDepth, false);
  models.push_back(ModelCopy(fireball));
  ExcitationEnergyCModel(fireball, nucleus, mean, sigma, &choice.cModel, false);
  models.push_back(ModelCopy(fireball));
  ExcitationEnergyTemperatureModel(fireball, nucleus, mean, sigma, choice.meanTemperature, false);
  models.push_back(ModelCopy(fireball));
  plot.SetProgress(20);
  // The start values lie beyond real energies, so the first distribution sets both ends and the x
  // axis spans all four.
  double xLow = 1e300, xHigh = -1e300, highest = 0;
  std::vector<double> weights;
  for (auto& d : models) {
    xLow = std::min(xLow, d->GetXMin());
    xHigh = std::max(xHigh, d->GetXmax());
    // Equal areas come first, so that the maxima can be compared. A curve peaking at 4 after this
    // is scaled to 1 and gets weight 4; the largest such weight becomes the top of the y axis.
    d->NormalizeArea(100);
    const double former = d->NormalizeToMax(false);
    weights.push_back(former);
    highest = std::max(highest, former);
  }
  plot.SetProgress(30);

  // Over the prefragment mass number 1 .. Ap - 1 (nothing below Ap = 3: no interval).
  const double Ap = fireball.ProjectileMass();
  const double Zp = fireball.Projectile().GetZ();
  // The projectile's own mass is left out: Ap = 40 gives the masses 1 to 39.
  const int lastA = static_cast<int>(Ap) - 1;
  const bool byMass = lastA >= 2;
  Curves means, temperatures, crossSections, impacts, angularMomenta;
  double largestMean = 0, lowestT = 1e300, highestT = 0, largestCS = 0, smallestCS = 1e300, largestB = 0,
         largestL = 0;
  if (byMass) {
    // Steps of one mass unit, so mass j sits at index j - 1: with lastA = 39 there are 38 steps
    // and 39 points, the last at index 38.
    auto grid = [lastA] { return std::make_unique<distribution>(1.0, lastA, lastA - 1); };
    for (int m = 0; m < kExcitationModelCount; ++m) {
      means.push_back(grid());
      temperatures.push_back(grid());
    }
    for (int c = 0; c < 3; ++c) crossSections.push_back(grid());
    for (int c = 0; c < 2; ++c) impacts.push_back(grid()), angularMomenta.push_back(grid());
    // Model by model; the gauge at 50, 75, 100 and 125 (full) after each.
    for (int m = 0; m < kExcitationModelCount; ++m) {
      for (int j = 1; j <= lastA; ++j) {
        const int Zj = MostProbableZ(Ap, Zp, j);
        // The neutron number is the rest of the mass: charge 1 at mass 1 leaves N = 0.
        const Celement prefragment(Zj, j - Zj, -1, 1);
        const double E = MeanExcitation(m, fireball, j, prefragment, choice);
        // The temperature is derived from this same mean energy, so both panes describe one state
        // of the prefragment.
        const double T = NuclearTemperature(prefragment, E, false);
        means[static_cast<std::size_t>(m)]->SetValue(j - 1, E);
        temperatures[static_cast<std::size_t>(m)]->SetValue(j - 1, T);
        largestMean = std::max(largestMean, E);
        lowestT = std::min(lowestT, T);
        highestT = std::max(highestT, T);
      }
      plot.SetProgress(50 + 25 * m);
    }

    const ReactionNew reaction(fireball.Projectile(), target.GetIngredient(target.GetMainIngredient()),
                               fireball.Projectile().GetEnergy(), false);
    const double radiusSum = fireball.ProjectileRadius() + fireball.TargetRadius();
    const double At = target.GetIngredientZ(0) + target.GetIngredientN(0);
    const double Zt = target.GetIngredientZ(0);
    // The loop below switches the correction on and off and ends with it off; this guard puts the
    // user's value back when the block is left.
    const ScopedValue<int> keepCorrection(settings.geomAACorrection);
    for (int j = 1; j <= lastA; ++j) {
      // The impact parameter leaving mass A; the projectile's own mass at the touching distance.
      auto impactAt = [&](int A) {
        // At the last mass, j + 1 is the projectile itself. Nothing is abraded there, so the sum
        // of the radii is used instead of the fireball's search.
        return A == static_cast<int>(Ap) ? radiusSum : fireball.ImpactParameterForMass(A, false);
      };
      double upper = 0, lower = 0;
      std::array<double, 2> crossSection{}, impact{};
      // The index 1 - corrected puts the corrected result at 0 and the uncorrected one at 1, the
      // order of the curve names. Cross section and impact parameter are both computed inside the
      // loop so that they share the same correction.
      for (int corrected : {1, 0}) {
        settings.geomAACorrection = corrected;
        crossSection[1 - corrected] = PrefragmentExcitationEnergyAndWidth(fireball, j, upper, lower, true);
        // The middle between two neighbouring masses stands for mass j: 5.4 and 5.0 fm give 5.2
        // fm.
        impact[1 - corrected] = (impactAt(j) + impactAt(j + 1)) / 2;
      }
      const int Zj = MostProbableZ(Ap, Zp, j);
      // The weight takes the share of the most probable charge out of the corrected cross section,
      // which is summed over Z.
      const double mostProbable = AbrasionHypergeometricWeight(j, Zj, Ap, Zp, At, Zt) * crossSection[0];
      const std::array<double, 3> cs{crossSection[0], crossSection[1], mostProbable};
      for (std::size_t c = 0; c < cs.size(); ++c) {
        crossSections[c]->SetValue(j - 1, cs[c]);
        largestCS = std::max(largestCS, cs[c]);
        // Zeros are skipped because this minimum becomes the lower end of a logarithmic axis.
        if (cs[c] > 0) smallestCS = std::min(smallestCS, cs[c]);
      }
      // Both use the corrected impact parameter. The second scales linearly, so that the touching
      // distance gives lGrazing and half of it gives half.
      const std::array<double, 2> L{reaction.k * impact[0], reaction.lGrazing / radiusSum * impact[0]};
      for (std::size_t c = 0; c < 2; ++c) {
        impacts[c]->SetValue(j - 1, impact[c]);
        angularMomenta[c]->SetValue(j - 1, L[c]);
        largestB = std::max(largestB, impact[c]);
        largestL = std::max(largestL, L[c]);
      }
    }
  }
  plot.HideProgress();
  // True when no cross section was positive or the mass loop did not run; the logarithmic axis
  // then goes from 0.5 to 1 instead of starting at an impossible value.
  if (smallestCS > largestCS) smallestCS = largestCS = 1;
  // Without the mass loop the start values are still crossed; zeros give a temperature axis from 0
  // to 0.1.
  if (lowestT > highestT) lowestT = highestT = 0;

  // Ends the axis just short of the projectile mass: for Ap = 40 at 39.9, past the last point at
  // 39.
  const double xEnd = Ap - 0.1;
  const std::vector<double> ones4(4, 1.0), ones3(3, 1.0), ones2(2, 1.0);
  // Here alone the weights are the former maxima; the other panes draw their curves with weight 1.
  AddPane(plot, {0, 1000, 333, 500}, xLow, xHigh, 0, highest, false, models, kModelNames, weights, {1, 1, 3, 0},
          "Ex.Energy distribution", "Ex.Energy [MeV]", "a.u.");
  AddPane(plot, {0, 500, 333, 0}, 0.1, xEnd, 0, largestMean, false, means, kModelNames, ones4, {1, 1, 1, 0},
          "Ex.Energy as f(Apref)", "A prefragment", "Ex.Energy [MeV]");
  // Starting at half the smallest positive value keeps the lowest point clear of the frame.
  AddPane(plot, {334, 1000, 666, 500}, 0.9, xEnd, 0.5 * smallestCS, largestCS, true, crossSections,
          {"Sum(Z) with ORSO corrections", "Sum(Z) without ORSO corrections",
           "For more probable Z with ORSO corrections"},
          ones3, {1, 1, 4, 0}, "Geometrical cross section", "A prefragment", "Cross section [mb]");
  AddPane(plot, {334, 500, 666, 0}, 0.1, xEnd, std::max(lowestT - 0.1, 0.0), highestT + 0.1, false, temperatures,
          kModelNames, ones4, {1, 1, 4, 0}, "Temperature", "A prefragment", "Temperature corresp.to E*");
  // The added 0.1, like the 1 for the angular momentum, keeps the axis from collapsing when there
  // are no points.
  AddPane(plot, {667, 1000, 1000, 500}, 0.1, xEnd, 0, largestB + 0.1, false, impacts,
          {"with ORSO corrections", "without ORSO corrections"}, ones2, {1, 1, 5, 1}, "Impact parameter*",
          "A prefragment", "Impact parameter* [fm]");
  AddPane(plot, {667, 500, 1000, 0}, 0.1, xEnd, 0, largestL + 1, false, angularMomenta,
          {"based on wave number (k) ", "normalized on L_max"}, ones2, {1, 1, 5, 1}, "Angular momentum",
          "A prefragment", "Angular momentum [hbar] (Compound case)");

  // The header texts receive the Gaussian settings as an argument but not the hole depth, so the
  // unconfirmed depth stands in the settings until the function returns.
  const ScopedValue<double> keepDepth(settings.holeDepth, choice.holeDepth);
  for (int method = 0; method < 3; ++method)
    plot.SetHeaderText(FormatExcitationMethod(method, choice.cModel, method == 2), method);
}
