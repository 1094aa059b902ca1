/*
 * Turns a record's angular distribution into four recorded panes and three header texts.
 * ComputeThetaDistribution runs first, as its result decides whether the plot is touched; an
 * isotropic pair of curves is then scaled to the same integral, and the kinematics carry the user
 * and isotropic curves to the laboratory. The laboratory arrays hold four curves at index 2 *
 * branch + kind, the order in which the names are listed too. Panes are appended centre of mass
 * first, then laboratory, and the grazing marks address them by index 0 to 3, so the plot has to
 * arrive without panes.
 */
#include "dialogs/nuclides/DifferentialCrossSectionPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "models/DifCcross.h"
#include "physics/FormatText.h"
#include "physics/Paths.h"
#include "physics/reactions/ReactionProducts.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "plot/recording/RecordedPlot.h"

namespace {

// The loops run from 0 to kIntervals inclusive, so a curve has 901 points; over 0 to 180 degrees
// the step is 0.2 degrees.
constexpr int kIntervals = 900;
constexpr double kDegree = 0.017453292519943;     // [rad]
constexpr double kTwoPi = 6.28318530717958;
constexpr double kTwoBranchLimit_deg = 179.8;  // a largest lab angle from here on has one branch
constexpr int kFragment = 0;
const std::vector<std::string> kCurveNames = {"User data from file  ", "Isotropic  ", "User data from file BACKWARD  ",
                                              "Isotropic BACKWARD  "};
constexpr std::array<int, 4> kDrawing = {0, 1, 1, 0};

double Interpolated(const distribution2& d, double x) { return d.ValueAtX(x, 2, false, true); }

void AddPane(RecordedPlot& plot, std::array<int, 4> frame, int scaleMode, double x1, double y0, double y1,
             const char* xTitle, const char* yTitle, const char* subtitle) {
  plot.panes.emplace_back();
  RecordedPane& pane = plot.panes.back();
  pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], scaleMode, 0, x1, y0, y1, 0, 1, 0);
  pane.SetAxisTitles(xTitle, yTitle);
  pane.SetSubtitle(subtitle);
}

// Takes the first count names, so count must not exceed 4; the callers pass 2 or 4.
std::vector<std::string> Names(std::size_t count) { return {kCurveNames.begin(), kCurveNames.begin() + count}; }

}  // namespace

bool BuildDifferentialCrossSectionPlot(RecordedPlot& plot, DifCcross& record,
                                       const ReactionCinematiqueDistribution& k) {
  const double integral = record.ComputeThetaDistribution();  // [mb]
  const distribution2* userOmega = record.GetOmegaDistribution();
  const distribution* userTheta = record.GetThetaDistribution();
  // Written as !(integral > 0) so that a NaN integral is refused along with 0 and negative ones.
  if (!(integral > 0) || !userOmega || !userTheta) return false;

  // The isotropic reference of the same integral.
  distribution2 isoOmega(0, 180, kIntervals);
  distribution isoTheta(0, 180, kIntervals);
  // Any level other than 0 would do as a start, because the scale below divides it out again.
  const double level = userOmega->GetMaxValue();  // [mb/sr]
  for (int i = 0; i <= kIntervals; ++i) {
    isoOmega.SetValue(i, level);
    isoTheta.SetValue(i, level * kTwoPi * std::sin(isoTheta.GetBinX(i) * kDegree));
  }
  // The curve is tabulated over degrees, so kDegree brings its integral to mb. A level of 1 mb/sr
  // integrates to 4 pi, about 12.57 mb; a record of 25.13 mb then gives a scale of 2 and an
  // isotropic level of 2 mb/sr.
  const double scale = integral / (isoTheta.Integral() * kDegree);
  for (int i = 0; i <= kIntervals; ++i) {
    isoOmega.SetValue(i, isoOmega.GetValue(i) * scale);
    isoTheta.SetValue(i, isoTheta.GetValue(i) * scale);
  }

  // The laboratory: each lab angle from the forward and the backward centre-of-mass branch.
  const double maxLab = k.GetMaxLabAngle(kFragment);  // [deg]
  const bool twoBranches = maxLab < kTwoBranchLimit_deg;
  std::array<std::unique_ptr<distribution2>, 4> labOmega, labTheta;
  for (int c = 0; c < 4; ++c) {
    // The grid stops just short of the largest angle, where the two branches meet and the
    // solid-angle conversion diverges. With maxLab 40 the last point is at 39.96 degrees.
    labOmega[c] = std::make_unique<distribution2>(0, 0.999 * maxLab, kIntervals);
    labTheta[c] = std::make_unique<distribution2>(0, 0.999 * maxLab, kIntervals);
  }
  const double binWidth = labOmega[0]->GetBinWidth();
  for (int i = 0; i <= kIntervals; ++i) {
    const double lab = labOmega[0]->GetX(i);
    for (int branch = 0; branch < 2; ++branch) {
      const double cm = k.CmAngleFromLab(lab, kFragment, branch);
      // Only the jacobian's angle is kept off 0 and 180, where the sines vanish; the cross section
      // is still taken at the unclamped cm. With maxLab 40 the bin width is 0.0444, so the
      // jacobian sees 0.0111 to 179.9889 degrees.
      const double jacobian = k.JacobianCmToLab(std::clamp(cm, binWidth / 4, 180 - binWidth / 4), kFragment);
      labOmega[2 * branch]->SetValue(i, jacobian * Interpolated(*userOmega, cm));
      labOmega[2 * branch + 1]->SetValue(i, jacobian * Interpolated(isoOmega, cm));
    }
    // The ring of solid angle at a laboratory angle is 2 pi sin(lab) per radian, so the sine is
    // that of lab and not of cm.
    for (int c = 0; c < 4; ++c)
      labTheta[c]->SetValue(i, labOmega[c]->GetValue(i) * kTwoPi * std::sin(lab * kDegree));
  }
  // With one branch, curves 2 and 3 are still filled above but are neither drawn nor counted in
  // the axis limits.
  const std::size_t labCurves = twoBranches ? 4 : 2;
  const auto labLimit = [labCurves](const std::array<std::unique_ptr<distribution2>, 4>& curves) {
    double highest = 0;
    for (std::size_t c = 0; c < labCurves; ++c) highest = std::max(highest, curves[c]->GetMaxValue());
    return 1.1 * highest;
  };
  // The list only borrows the curves; the arrays keep ownership until the function returns.
  const auto pointers = [labCurves](const std::array<std::unique_ptr<distribution2>, 4>& curves) {
    std::vector<const distribution2*> list;
    for (std::size_t c = 0; c < labCurves; ++c) list.push_back(curves[c].get());
    return list;
  };

  const RelativElement& fragment = k.GetFragment();
  plot.SetTitle(FormatText("Differential Cross Section :  %s", fragment.GetName(0).c_str()));
  // The isotropic level is the mean of the user curve over the solid angle, so the user maximum is
  // enough as the upper limit. In dSigma/dTheta either curve can be the higher one, hence the
  // std::max for the next pane.
  AddPane(plot, {0, 1000, 500, 500}, 0, 180, 0, userOmega->GetMaxValue(), "Angle [CMS-deg]",
          "dSigma / dOmega - CM [mb/sr]", "dSigma/dOmega  <CM>");
  plot.panes.back().SetDistribution2Curves({userOmega, &isoOmega}, Names(2), {1, 1}, kDrawing);
  AddPane(plot, {0, 500, 500, 0}, 0, 180, 0, std::max(userTheta->GetMaxValue(), isoTheta.GetMaxValue()),
          "Angle [CMS-deg]", "dSigma / dTheta - CM [mb/rad]", "dSigma/dTheta  <CM>");
  plot.panes.back().SetDistributionCurves({userTheta, &isoTheta}, Names(2), {1, 1}, kDrawing);
  const double omegaLimit = labLimit(labOmega);
  // The lower limit lies four decades under the upper one and stays above 0 as long as a drawn
  // curve does.
  AddPane(plot, {500, 1000, 1000, 500}, 1, 1.02 * maxLab, omegaLimit * 0.0001, omegaLimit, "Angle [LAB-deg]",
          "dSigma / dOmega - LAB [mb/sr]", "dSigma/dOmega  <LAB>");
  plot.panes.back().SetDistribution2Curves(pointers(labOmega), Names(labCurves),
                                           std::vector<double>(labCurves, 1.0), kDrawing);
  const double thetaLimit = labLimit(labTheta);
  AddPane(plot, {500, 500, 1000, 0}, 1, 1.02 * maxLab, thetaLimit * 0.0001, thetaLimit, "Angle [LAB-deg]",
          "dSigma / dTheta - LAB [mb/rad]", "dSigma/dTheta  <LAB>");
  plot.panes.back().SetDistribution2Curves(pointers(labTheta), Names(labCurves),
                                           std::vector<double>(labCurves, 1.0), kDrawing);

  const RelativElement& beam = k.GetBeam();
  const double energy = static_cast<double>(beam.GetEnergyPerNucleon());  // [MeV/u]
  plot.SetHeaderText(FormatText("%s (%.1f MeV/u) + ", beam.GetName(0).c_str(), energy) +
                         FormatText("%s --> ", k.GetTarget().GetName(0).c_str()) + fragment.GetName(0) +
                         FormatText("  (+ %s)", k.GetResidue().GetName(0).c_str()),
                     0);
  std::string line = FormatText("User file: \"%s\";", FileTitle(record.GetFileName().value_or(""), true).c_str()) +
                     FormatText("        Integrated Cross Section: %.4g mb;", integral);
  // A beam without charge feels no Coulomb repulsion and so has no grazing angle; its text and
  // marks are left out.
  if (beam.GetZ() >= 1) {
    const ReactionNew reaction(beam, k.GetTarget(), energy, true);
    const double grazing = reaction.grazingAngle;  // [deg] in the centre of mass
    line += FormatText("        Grazing angle in CMS [%s+", beam.GetName(0).c_str()) +
            FormatText("%s]: %.2f deg", k.GetTarget().GetName(0).c_str(), grazing);
    for (int p = 0; p < 2; ++p) plot.panes[p].SetXWindowMarks(0.0001, grazing);
    // The grazing angle is a centre-of-mass angle, so the laboratory panes 2 and 3 need it
    // converted.
    for (int p = 2; p < 4; ++p) plot.panes[p].SetXWindowMarks(0.00001, k.LabAngle(grazing, kFragment));
  }
  plot.SetHeaderText(line, 1);
  plot.SetHeaderText(
      FormatText("Max.Angle in Lab: %.2f deg corresponds to CM Angle %.1f deg;      ", maxLab,
                 k.GetCmAngleAtMaxLab(kFragment)) +
          FormatText("Q reaction : %.2f MeV  (Excitations ", k.GetQValue()) +
          FormatText("%.1f+%.1f=>%.1f+%.1f)", static_cast<double>(beam.GetExcitation()),
                     static_cast<double>(k.GetTarget().GetExcitation()), static_cast<double>(fragment.GetExcitation()),
                     static_cast<double>(k.GetResidue().GetExcitation())),
      2);
  return true;
}
