#pragma once
// Reduced cross sections: the production cross section of a nucleus in the target with the
// contribution of secondary reactions, that is the primary cross section of the main mechanism
// times the nucleus's correction factor of a secondary-reaction table at the target's
// thickness; and the reduced cross-section file (*.cs2), a user cross-section list with a
// header of five comment lines.

#include <functional>
#include <string>
#include <vector>

#include "physics/Celement.h"

class Base_SR;

// The value of a row without one (no nucleus, or no production).
inline constexpr double kNoReducedValue = -777.0;

enum ReducedValueKind {
  kReducedCrossSections = 0,  // [mb]
  kCorrectionFactors = 1,
};

// The cross sections the calculation starts from [mb].
struct ReducedCrossSectionSources {
  // The primary cross section of the nucleus by the main mechanism with the settings' model.
  std::function<double(int Z, int A)> primary;
  // The cross section summed over the abrasion-fission regions flagged in "HML".
  std::function<double(const Celement& nucleus)> abrasionFissionSum;
};
// The program's models.
ReducedCrossSectionSources ModelCrossSections();

// One value per row of the table, in row order; -777 marks a row without a value. The user
// list's switch ("CrossSection_FitFile") is off meanwhile, so that the models answer, and has
// its old value afterwards.
std::vector<double> ComputeReducedCrossSections(int kind, const Base_SR& table,
                                                const ReducedCrossSectionSources& sources = ModelCrossSections());

// The Compound::GetName mode of the material in plots.
inline constexpr int kPlotMaterialName = 3;
// "<projectile with energy> + <target material> -> <current nucleus>   (NPsec=<points>)";
// materialMode: the Compound::GetName mode of the material (2 in files, 3 in plots);
// nucleusCode: the Celement::GetName code of the current nucleus.
std::string SecondaryReactionTitleText(int materialMode, int nucleusCode);
// The reaction whose products the table holds, for the header of its plots: "<projectile with
// energy> + <target material> -> fragments of Z = <lowest> to <highest>, with secondary
// reactions   (NPsec=<points>)". (The current nucleus is the last one the table was filled for,
// such as 1H after a fill down to Z = 1: it does not name what the plots show.)
std::string SecondaryTableTitleText(const Base_SR& table);

struct CrossSectionListChart;

// The chart of the correction factors (ComputeReducedCrossSections with kCorrectionFactors):
// one cell per row with a factor, at (N, Z), framed from the smallest N and Z met (at most
// Np + 2 and Zp + 1 of the projectile) to Np + 2 and Zp + 1, the projectile marked.
// titleLine: header line 1 (SecondaryTableTitleText).
CrossSectionListChart SecondaryCoefficientChart(const Base_SR& table, const std::vector<double>& factors,
                                                const std::string& titleLine);

// The *.cs2 text: five header lines, then "Z\tN\tvalue" ("%.4e") for every row with a value
// of 0 or more.
std::string ReducedCrossSectionFileText(const Base_SR& table, const std::vector<double>& values,
                                        const std::string& reactionText, int mechanism);
