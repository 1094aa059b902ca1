/*
 * Computes the two curves of barrier potential against fragment neutron number, with the axis
 * limits, title and shell lines that go with them. The general builder works only from its
 * arguments; the in-force variants first fetch the fissioning nucleus, its stiffness and the
 * stored shell records. Title and plot in force pick the nucleus through the same helper, so they
 * agree as long as the settings do not change between the two calls.
 */
#include "dialogs/models/settings/FissionPotentialPlot.h"

#include <algorithm>
#include <optional>

#include "models/FissileNucleus.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/FusionCompound.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"

namespace {

// A shell term of fragment neutron number n for a shell at Nshell; only its attractive part.
double ShellTerm(const FissionShellRecord& shell, double n, double Nshell) {
  // A parabola with its bottom dU at the shell: with dU -2.5 and C 1.4 it gives -2.5 at the shell,
  // -1.8 one neutron away and 0.3 two away, which is cut to 0.
  const double term = shell.dU + shell.C / 2 * (n - Nshell) * (n - Nshell);
  return term < 0 ? term : 0;
}

// What use gives for the nucleus that fissions in the main mechanism: the fusion compound for
// the two fusion mechanisms, the projectile otherwise.
template <class Use>
auto WithFissioningNucleus(Use use) {
  std::optional<C_fusion_compound> compound;
  const int reaction = MechanismOptions.reaction;
  // Without a target no compound can be formed, so mechanisms 1 and 2 then use the projectile as
  // well.
  if ((reaction == 1 || reaction == 2) && BlockLine.target)
    compound.emplace(GlobalProjectile, BlockLine.target->GetMaterial());
  // The reference may point into the local compound, so use must not keep it or return anything
  // that refers to it.
  const Celement& nucleus = compound ? static_cast<const Celement&>(*compound) : GlobalProjectile;
  return use(nucleus);
}

}  // namespace

std::string FissionPotentialTitle(const std::string& nucleusName) {
  return FormatText("Potential energy at fission barrier for %s", nucleusName.c_str());
}

FissionPotentialPlot BuildFissionPotentialPlot(const std::string& nucleusName, int N, double stiffnessN,
                                               const std::array<FissionShellRecord, 2>& shells,
                                               const std::function<void(int percent)>& progress) {
  FissionPotentialPlot plot;
  const int nMax = N - 2;
  plot.title = FissionPotentialTitle(nucleusName);
  plot.liquidDrop = std::make_unique<distribution>(2, nMax, nMax - 2, "N");
  plot.withShells = std::make_unique<distribution>(2, nMax, nMax - 2, "N");
  double lowest = 1e50, highest = -1e50;
  for (int n = 2; n <= nMax; ++n) {
    // The max keeps the division defined for N = 4, where n = 2 is the single point.
    if (progress) progress((n - 2) * 100 / std::max(nMax - 2, 1));
    const double d = static_cast<int>(n - N / 2.0);  // cut toward zero
    const double vLD = stiffnessN * d * d;
    double shellSum = 0;
    for (const FissionShellRecord& s : shells) shellSum += ShellTerm(s, n, s.N) + ShellTerm(s, n, N - s.N);
    plot.liquidDrop->SetBinValue(n - 2, vLD);
    plot.withShells->SetBinValue(n - 2, vLD + shellSum);
    lowest = std::min({lowest, vLD, vLD + shellSum});
    // Shell terms are zero or negative, so the curve with shells cannot rise above the liquid
    // drop; only lowest has to look at both.
    highest = std::max(highest, vLD);
  }
  plot.xLow = 1.5;
  plot.xHigh = nMax + 0.5;
  plot.yLow = lowest - 1;
  plot.yHigh = highest;
  plot.symmetricN = N / 2.0;
  for (std::size_t k = 0; k < shells.size(); ++k)
    plot.header[k + 1] = FormatText("shell ~%d:    N = %d;      dU = %.2f MeV;       2C = %.2f MeV",
                                    static_cast<int>(k + 1), shells[k].N, shells[k].dU, shells[k].C);
  return plot;
}

FissionPotentialPlot BuildFissionPotentialPlotInForce(const std::function<void(int percent)>& progress) {
  return WithFissioningNucleus([&progress](const Celement& nucleus) {
    const FissileNucleus fissile(&nucleus, 0, 1, false);
    return BuildFissionPotentialPlot(nucleus.GetName(10), nucleus.GetN(), fissile.GetStiffnessN(),
                                     MechanismOptions.fission.shells, progress);
  });
}

std::string FissionPotentialTitleInForce() {
  return WithFissioningNucleus([](const Celement& nucleus) { return FissionPotentialTitle(nucleus.GetName(10)); });
}
