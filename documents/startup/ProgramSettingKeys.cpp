#include "documents/startup/ProgramSettingKeys.h"

#include "settings/CellLabelOptions.h"
#include "settings/DecayColourTables.h"
#include "settings/MechanismOptions.h"
#include "settings/ProgramSettings.h"

namespace {

void AddStyleKeys(std::vector<ValueKey>& keys, const char* section, CellLabelStyle& style,
                  const int (&defaults)[8]) {
  static constexpr const char* kStyleKeys[8] = {"Width", "Height", "Italic", "Bold",
                                                "Under", "Show",   "Color",  "VShift"};
  // Size and shift steps, the three switches, the show and colour modes.
  static constexpr int kLowest[8] = {kLeastLabelStep, kLeastLabelStep, 0, 0, 0, 0, 0, kLeastLabelStep};
  static constexpr int kHighest[8] = {kMostLabelStep, kMostLabelStep, 1, 1, 1, kLastLabelShowMode, kLastLabelColourMode,
                                      kMostLabelStep};
  int* fields[8] = {&style.width,  &style.height,   &style.italic,     &style.bold,
                    &style.underline, &style.showMode, &style.colourMode, &style.verticalShift};
  for (int i = 0; i < 8; ++i)
    keys.push_back({section, kStyleKeys[i], ValueKind::kInteger, fields[i], double(defaults[i]), "%d", kLowest[i],
                    kHighest[i]});
}

}  // namespace

// Every value key, in the order of writing.
std::vector<ValueKey> ValueKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  MechanismOptionsRecord::DecayModelChoices& decay = m.decayModels;
  CellLabelOptions& labels = DefaultCellLabelOptions;
  using K = ValueKind;
  std::vector<ValueKey> keys = {
      {"Display", "3d-animation", K::kInteger, &m.showBalls, 0, "%1d", 0, 1},
      {"Display", "navigation", K::kInteger, &m.showNavigator, 1, "%1d", 0, 1},
      {"Display", "sound", K::kInteger, &m.sound, 0, "%1d", 0, 1},
      {"Display", "ShowFit", K::kInteger, &m.showFitBlocks, 1, "%1d", 0, 1},
      {"MatrixEnvelope", "XY", K::kInteger, &m.envelopeView.plane, 2, "%1d", 0, 2},
      {"MatrixEnvelope", "L", K::kInteger, &m.envelopeView.length, 0, "%1d", 0, 1},
      {"MatrixEnvelope", "Matrix", K::kInteger, &m.envelopeView.matrix, 0, "%1d", 0, 2},
      {"MatrixEnvelope", "Dimension", K::kInteger, &m.envelopeView.dimension, 0, "%1d", 0, 1},
      {"MatrixEnvelope", "Diagonal", K::kInteger, &m.envelopeView.diagonal, 0, "%1d", 0, 2},
      {"Display", "ShowUnbound", K::kInteger, &m.showUnbound, 0, "%1d", 0, 1},
      {"Display", "ShowUnknown", K::kInteger, &m.showUnknown, 1, "%1d", 0, 1},
      {"Display", "DiscoveryHistory", K::kInteger, &m.discoveryHistory, 0, "%1d", 0, 1},
      {"Mechanism", "ionization_energy", K::kInteger, &m.ionizationEnergy, 1, "%d", 0, 1},
      {"Calculation", "Tweak", K::kReal, &ProgramSettings.tweakPercentage, 0.1, "%.3f"},
      {"Plot", "NP_fusion_plot", K::kInteger, &ProgramSettings.fusionPlotPoints, 32, "%d"},
      {"Display", "TOI_background", K::kColour, &ProgramSettings.chartBackground, 15658734, "%u"},
      {"ProtonDecay", "Code", K::kInteger, &decay.protonCode, 1, "%d", 0, 1},
      {"ProtonDecay", "Use", K::kRealInteger, &decay.protonUse, 0, "%d", 0, 2},
      // 0 from the shell model, k > 0 the orbital momentum k - 1.
      {"ProtonDecay", "L_1p", K::kInteger, &decay.protonL1, 0, "%d", 0,
       MechanismOptionsRecord::kLastProtonEmissionChoice},
      {"ProtonDecay", "L_2p", K::kInteger, &decay.protonL2, 1, "%d", 0,
       MechanismOptionsRecord::kLastProtonEmissionChoice},
      {"ProtonDecay", "Radius", K::kReal, &decay.protonRadius, 1.17, "%.3g"},
      {"AlphaDecay", "Model", K::kRealInteger, &decay.alphaModel, 0, "%d", 0,
       MechanismOptionsRecord::kLastAlphaDecayModel},
      {"SpontaneousFission", "Model", K::kRealInteger, &decay.spontaneousFissionModel, 4, "%d", 0,
       MechanismOptionsRecord::kLastFissionHalfLifeModel},
      {"ClusterEmission", "Radius", K::kReal, &decay.clusterRadius, 1.02, "%.3g"},
      {"ClusterEmission", "Code", K::kInteger, &decay.clusterCode, 1, "%d", 0, 1},
      {"ClusterEmission", "Z_cluster", K::kInteger, &decay.clusterZ, 6, "%d"},
      {"ClusterEmission", "A_cluster", K::kRealInteger, &decay.clusterA, 12, "%d"},
      {"Display", "IncludeUnbound", K::kInteger, &m.includeUnbound, 1, "%d", 0, 1},
      {"Display", "HalflifeThresholdUnbound", K::kReal, &m.halfLifeThresholdUnbound, 1e-9, "%.3e"},
      {"Display", "HalflifeThresholdStable", K::kReal, &m.halfLifeThresholdStable, 1e14, "%.3e"},
      {"Display", "DecayBranchRatio", K::kReal, &m.decayBranchRatio, 5, "%.3f"},
  };
  AddStyleKeys(keys, "RDG_Ident", labels.identification, {0, 1, 0, 1, 0, 1, 0, 0});
  AddStyleKeys(keys, "RDG_Value", labels.values, {-2, -2, 1, 0, 0, 1, 0, 0});
  keys.insert(keys.end(), {
      {"RDG_Value", "Dim", K::kInteger, &labels.showDimension, 1, "%d", 0, 1},
      {"RDG_Value", "Sec", K::kInteger, &labels.halfLifeUnits, 1, "%d", 0, 1},
      {"RDG_Value", "SecS", K::kInteger, &labels.secondAsS, 0, "%d", 0, 1},
      {"RDG_Value", "CellBorder", K::kInteger, &labels.drawCellBorders, 0, "%d", 0, 1},
      {"RDG_Value", "Grid", K::kInteger, &labels.drawGrids, 1, "%d", 0, 1},
      {"RDG_Value", "Slits", K::kInteger, &labels.drawProjectileLines, 1, "%d", 0, 2},
      {"RDG_Value", "BorderColor", K::kColour, &labels.borderColour, 8302127, "%ul"},
  });
  // The colours by decay class, each class with its three tables. The defaults are those of
  // a fresh record.
  static const DecayColourTablesRecord kDefaultColours;
  for (int decayClass = 0; decayClass < kDecayClassCount; ++decayClass) {
    const auto i = static_cast<std::size_t>(decayClass);
    const char* key = DecayClassKey(decayClass);
    keys.insert(keys.end(), {
        {"Decay_Font", key, K::kColour, &DecayColourTables.font[i], double(kDefaultColours.font[i]), "%ul"},
        {"Decay_Background", key, K::kColour, &DecayColourTables.background[i],
         double(kDefaultColours.background[i]), "%ul"},
        {"Decay_Label", key, K::kColour, &DecayColourTables.label[i], double(kDefaultColours.label[i]), "%ul"},
    });
  }
  return keys;
}
