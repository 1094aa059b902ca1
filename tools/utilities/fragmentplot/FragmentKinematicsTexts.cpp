/*
 * Composes the title, header lines and axis titles of a fragment-kinematics plot from the reaction
 * and the chosen options. DescribeFragmentPlot first decides whether the primary or the final
 * fragment is plotted, and that choice shapes the title, the reaction line and whether the
 * acceptance is printed. The axis titles come from one table indexed by the plot mode's quantity
 * numbers. FragmentAxisMarks later recognises an axis by the exact text of such a title, which
 * ties the two together.
 */
#include "tools/utilities/fragmentplot/FragmentKinematicsTexts.h"

#include <numbers>

#include "physics/FormatText.h"
#include "physics/reactions/ReactionKinematics.h"

// The order must match the quantity numbers in MonteCarloFissionPlot::kModes. FragmentAxisMarks
// compares the laboratory angle titles literally, so rewording one here without changing it there
// loses its marks.
const std::array<const char*, MonteCarloFissionPlot::kQuantityCount> kFragmentQuantityTitles = {
    "Vx [Lab-cm/ns]", "Vz [Lab-cm/ns]", "Vxy [Lab-cm/ns]", "bad",           "Ax [Lab-mrad]",
    "Ay [Lab-mrad]",  "A [Lab-mrad]",   "E [Lab-MeV/u]",   "Vx [CMS-cm/ns]", "Vz [CMS-cm/ns]",
    "Vxy [CMS-cm/ns]", "Ax [CMS-deg]",  "Ay [CMS-deg]",    "phi [deg]",      "A [CMS-deg]",
};

FragmentPlotDescription DescribeFragmentPlot(const ReactionCinematique& reaction, const MonteCarloFissionOptions& settings,
                                            double E, bool heavyIon, int kind, const std::string& angularFile) {
  FragmentPlotDescription d;
  const bool final = settings.detectionEffects != 0;
  const Celement& C = reaction.GetFragment();
  const Celement* finalC = reaction.GetFinalNucleus(0);
  // Without a final nucleus the primary fragment is named, even when the final one was asked for.
  const Celement& plotted = final && finalC ? *finalC : C;
  const bool excitedC = reaction.GetFragment().GetExcitation() > 0;
  const bool excitedD = reaction.GetResidue().GetExcitation() > 0;
  d.title = plotted.GetName(10) + (!final && excitedC ? '*' : ' ') + " fragment kinematics" +
            (final ? " (expected final)" : " ");

  std::string& reactionLine = d.headers[0];
  reactionLine = reaction.GetBeam().GetName(10);
  // Kind 2 is the breakup of the projectile, so no target appears on the left side.
  if (kind != 2) reactionLine += " + " + reaction.GetTarget().GetName(10);
  reactionLine += " => ";
  // An excited C plotted as final nucleus F reads "F(C*) + D"; plotted as primary it reads "C* +
  // D". The opening bracket here and the closing one below depend on the same two flags and must
  // change together.
  if (final && excitedC) reactionLine += plotted.GetName(10) + "(";
  reactionLine += C.GetName(10);
  if (excitedC) reactionLine += final ? "*)" : "*";
  reactionLine += " + " + reaction.GetResidue().GetName(10) + (excitedD ? "*" : "");
  reactionLine += FormatText("        (Projectile Energy : %.2f MeV%s)", E, heavyIon ? "/u" : " ");

  std::string& qLine = d.headers[1];
  if (settings.reactionInTarget && reaction.GetMaterial())
    qLine = FormatText("Target: %s;     ", reaction.GetMaterial()->GetName(3).c_str());
  qLine += FormatText("Q reaction: %.2f MeV (Excitations ", reaction.GetQValue());
  const auto excitation = [](const RelativElement& e) { return static_cast<double>(e.GetExcitation()); };
  if (kind == 2)
    qLine += FormatText("%.1f=>%.1f+%.1f)", excitation(reaction.GetBeam()), excitation(reaction.GetFragment()),
                        excitation(reaction.GetResidue()));
  else
    qLine += FormatText("%.1f+%.1f=>%.1f+%.1f)", excitation(reaction.GetBeam()), excitation(reaction.GetTarget()),
                        excitation(reaction.GetFragment()), excitation(reaction.GetResidue()));

  d.headers[2] = angularFile.empty() ? "Angular Distribution (CM): Isotropic"
                                    : FormatText("User Ang.Distrib.(CM): \"%s\"", angularFile.c_str());
  // The acceptance follows the user's file after four blanks, the isotropic text after three.
  if (final)
    d.headers[2] += FormatText("%s%s Ang.Acceptance (mrad): H = %.1f(%.1f); V = %.1f(%.1f)",
                               angularFile.empty() ? ";   " : ";    ",
                               settings.rectangularAcceptance == 1 ? "Rectangle" : "Ellipse", settings.acceptanceX,
                               settings.acceptanceSpreadX, settings.acceptanceY, settings.acceptanceSpreadY);

  // A plot mode outside the table falls back to 7, which keeps the lookups in kModes within
  // bounds.
  const int mode = settings.plotMode >= 0 && settings.plotMode < MonteCarloFissionPlot::kModeCount ? settings.plotMode : 7;
  d.xTitle = kFragmentQuantityTitles[MonteCarloFissionPlot::kModes[mode][0]];
  d.yTitle = kFragmentQuantityTitles[MonteCarloFissionPlot::kModes[mode][1]];
  return d;
}

// Both outputs are written just for a recognised title; on false they keep the caller's values.
bool FragmentAxisMarks(const std::string& title, double& halfWidth, double& centre) {
  constexpr double pi = std::numbers::pi;
  if (title == "Ax [Lab-mrad]" || title == "Ay [Lab-mrad]") {
    // A quarter turn to either side of zero: -1570.8 to 1570.8 mrad.
    halfWidth = 1000 * pi / 2;
    centre = 0;
    return true;
  }
  if (title == "A [Lab-mrad]") {
    // Centre 2356.2 and half width 785.4 mrad span 1570.8 to 3141.6, the backward range from 90 to
    // 180 degrees.
    halfWidth = 1000 * pi / 4;
    centre = 1000 * 3 * pi / 4;
    return true;
  }
  return false;
}
