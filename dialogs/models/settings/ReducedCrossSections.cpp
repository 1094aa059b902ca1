/*
 * Combines the primary cross sections of a secondary-reaction table's nuclei with the table's
 * correction factors, and prepares the results as file text, title lines and a chart.
 * ComputeReducedCrossSections yields one value per table row, and the file text and the chart read
 * that vector by the same row index, so table and values must belong together. Rows without a
 * value carry a negative mark that both consumers skip. The titles take the projectile, the target
 * material and the number of points from global settings at the time of the call.
 */
#include "dialogs/models/settings/ReducedCrossSections.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "models/EPAX.h"
#include "models/ProductionTarget.h"
#include "models/SecondaryReactionTable.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/MechanismNames.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportCrossSections.h"

namespace {

// Smaller values count as no production [mb].
constexpr double kSmallestProduction = 1.0000000000000002e-97;

bool IsAbrasionFission(int mechanism) { return mechanism >= 4 && mechanism <= 6; }

// Text beyond 255 characters is cut off, not overrun, because snprintf gets the buffer size. The
// arguments go through C varargs, so strings must be passed as c_str().
std::string Printf(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

ReducedCrossSectionSources ModelCrossSections() {
  return {[](int Z, int A) { return GlobalEPAX.CrossSection(Z, A, kModelOfSettings); },
          [](const Celement& nucleus) { return SumAbrasionFissionCrossSections(nucleus); }};
}

std::vector<double> ComputeReducedCrossSections(int kind, const Base_SR& table,
                                                const ReducedCrossSectionSources& sources) {
  // Lives to the end of the function, so the switch is off for each call of the sources and comes
  // back on return or on an exception.
  const ScopedValue modelsAnswer(MechanismOptions.crossSectionFromFile, 0);
  const int mechanism = MechanismOptions.reaction;
  // Each row starts with the mark for no value, so a row that is skipped or fails a threshold
  // below needs no further handling.
  std::vector<double> values(static_cast<std::size_t>(table.GetCount()), kNoReducedValue);
  for (int row = 0; row < table.GetCount(); ++row) {
    const Celement* nucleus = table.GetNucleus(row);
    if (!nucleus) continue;
    double sigma = std::max(sources.primary(nucleus->GetZ(), nucleus->GetAInt()), kCrossSectionFloor);
    double& value = values[static_cast<std::size_t>(row)];
    // The factor does not depend on the size of sigma, which serves here just to tell whether the
    // nucleus is produced at all.
    if (kind == kCorrectionFactors) {
      if (sigma >= kSmallestProduction) value = table.CorrectionFactorAt(row);
      continue;
    }
    double total = sigma;
    double extra = 0;
    // With abrasion-fission the correction factor applies to the primary part alone, and the rest
    // of the summed cross section is added uncorrected. With sigma 2, a sum of 5 and a factor of
    // 0.9, extra is 3 and the reduced value is 2 * 0.9 + 3 = 4.8.
    if (IsAbrasionFission(mechanism)) {
      total = sources.abrasionFissionSum(*nucleus);
      extra = total - sigma;
    }
    // A negligible sum also discards the difference, which could otherwise be negative when sigma
    // was raised to the floor.
    if (total < kSmallestProduction) {
      sigma = kCrossSectionFloor;
      extra = 0;
    }
    const double reduced = sigma * table.CorrectionFactorAt(row) + extra;
    if (reduced >= kSmallestProduction) value = reduced;
  }
  return values;
}

namespace {

std::string ReactionText(int materialMode, const std::string& products) {
  const Compound* material = ProductionTargetMaterial();
  return Printf("%s + %s -> ", GlobalProjectile.GetNameWithEnergy(1).c_str(),
                material ? material->GetName(materialMode).c_str() : "") +
         products + Printf("   (NPsec=%d)", DistributionSizes.secondaryReactions);
}

}  // namespace

std::string SecondaryReactionTitleText(int materialMode, int nucleusCode) {
  return ReactionText(materialMode, CurrentNucleus.GetName(nucleusCode));
}

std::string SecondaryTableTitleText(const Base_SR& table) {
  int lowestZ = 0, highestZ = 0;
  for (int row = 0; row < table.GetCount(); ++row) {
    const Celement* nucleus = table.GetNucleus(row);
    if (!nucleus) continue;
    // Zero means that no lowest Z has been found yet; a plain minimum starting from 0 would stay
    // at 0.
    lowestZ = lowestZ == 0 ? nucleus->GetZ() : std::min(lowestZ, nucleus->GetZ());
    highestZ = std::max(highestZ, nucleus->GetZ());
  }
  // Without a nucleus in the table highestZ is still 0 and the text names no Z; a single element
  // gets the short form without a range.
  const std::string products = highestZ == 0         ? "fragments"
                               : lowestZ == highestZ ? Printf("fragments of Z = %d", lowestZ)
                                                     : Printf("fragments of Z = %d to %d", lowestZ, highestZ);
  return ReactionText(kPlotMaterialName, products + ", with secondary reactions");
}

std::string ReducedCrossSectionFileText(const Base_SR& table, const std::vector<double>& values,
                                        const std::string& reactionText, int mechanism) {
  std::string text = "! Reduced cross sections = Calculated CS with SecondaryReactions\n";
  text += "! " + reactionText + "\n";
  text += "! primary reaction \"" + MechanismName(mechanism) + "\"\n";
  text += Printf("! Total number of SR coefficients = %d\n", table.GetCount());
  text += "! Protons(Z) Neutrons(N) CS(mb)\n";
  // Bounded by both lengths, so a vector shorter than the table ends the list early instead of
  // being read past its end.
  for (int row = 0; row < table.GetCount() && row < static_cast<int>(values.size()); ++row) {
    const Celement* nucleus = table.GetNucleus(row);
    const double value = values[static_cast<std::size_t>(row)];
    if (nucleus && value >= 0) text += Printf("%d\t%d\t%.4e\n", nucleus->GetZ(), nucleus->GetN(), value);
  }
  return text;
}

CrossSectionListChart SecondaryCoefficientChart(const Base_SR& table, const std::vector<double>& factors,
                                                const std::string& titleLine) {
  CrossSectionListChart chart;
  chart.title = "Secondary reactions coefficients for transmission calculations";
  const int Zp = GlobalProjectile.GetZ(), Np = GlobalProjectile.GetN();
  // The starting values also serve as the frame when no cell is added: a projectile with Z = 20
  // and N = 28 then gives N from 28.6 to 31.4 and Z from 19.6 to 22.4.
  int smallestZ = Zp + 1, smallestN = Np + 2;
  for (int row = 0; row < table.GetCount() && row < static_cast<int>(factors.size()); ++row) {
    const Celement* nucleus = table.GetNucleus(row);
    const double factor = factors[static_cast<std::size_t>(row)];
    // Written as a negated comparison so that NaN is dropped along with zero and the -777 mark.
    if (!nucleus || !(factor > 0)) continue;
    chart.cells.push_back({static_cast<double>(nucleus->GetN()), static_cast<double>(nucleus->GetZ()), factor});
    smallestZ = std::min(smallestZ, nucleus->GetZ());
    smallestN = std::min(smallestN, nucleus->GetN());
  }
  // The lower edges stop at zero: a smallest N of 1 would give -0.4 and is drawn from 0.
  chart.nMin = std::max(smallestN - 1.4, 0.0);
  chart.nMax = Np + 2 + 1.4;
  chart.zMin = std::max(smallestZ - 1.4, 0.0);
  chart.zMax = Zp + 1 + 1.4;
  chart.valueUnit = " ";
  chart.header[0] = "Coefficients for fragments with NONZERO primary production cross section";
  chart.header[1] = titleLine;
  chart.header[2] = Printf("Total number of SR coefficients = %d;   Number with nonzero primary cross sections = %d",
                           table.GetCount(), static_cast<int>(chart.cells.size()));
  chart.chartMark = std::array<double, 3>{static_cast<double>(Np), static_cast<double>(Zp), 0.25};
  chart.xTitle = "Neutrons(N)";
  chart.yTitle = "Protons(Z)";
  // The factors' cells all alike, beside the dialog that made them.
  chart.sizedCells = false;
  chart.maximised = false;
  return chart;
}
