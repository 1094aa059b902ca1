/*
 * Joins the lists of the sections into one flat table, built at the first request and shared
 * read-only from then on.
 */
#include "documents/options/OptionKeyTable.h"

#include "documents/options/OptionKeySections.h"

namespace {

std::vector<OptionKey> BuildTable() {
  using Section = std::vector<OptionKey> (*)();
  // SchemeWorkKey and SchemeKeys both belong to "Scheme" yet stand apart, so rows of one section
  // need not be neighbours.
  static constexpr Section kReadingOrder[] = {
      DistributionKeys, DisplayKeys, SchemeWorkKey, ResolutionKeys, PlotsKeys,
      EvaporationKeys, EvapAutoKeys, ExcitationKeys,
      MechanismKeys, VelocityKeys, MomentumKeys, FragmentationCrossSectionKeys, FriedmanKeys,
      ConvolutionKeys, InternetKeys, Msp144Keys, SchemeKeys,
      FusionKeys, FissionKeys, CoulombFissionKeys, AbrasionFissionKeys,
      CrossSectionFileKeys, ChargeSuppressionKeys, FissionSuppressionKeys, FissionBarrierKeys,
      SecondaryReactionKeys, DataFitKeys, TargetOptimizationKeys, TwoWedgeKeys,
      GammaDetectorKeys, SecondaryTargetKeys, MonteCarloKeys, PickupKeys,
      RayFileKeys, LevmarKeys, RadiationKeys};
  std::vector<OptionKey> table;
  // The vector from section() lives until the inner loop ends, so its rows can be moved out.
  for (Section section : kReadingOrder)
    for (OptionKey& row : section()) table.push_back(std::move(row));
  return table;
}

}  // namespace

const std::vector<OptionKey>& OptionKeyTable() {
  static const std::vector<OptionKey> table = BuildTable();
  return table;
}
