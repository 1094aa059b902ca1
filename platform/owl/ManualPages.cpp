#include "platform/owl/ManualPages.h"

namespace {

// The keys of the windows' Help buttons (page paths of an earlier documentation) and the
// context numbers of the help file, with the page of this program's manual that answers them.
constexpr ManualPageRow kRows[] = {
    // Reaction models.
    {"models/production_mechanism.html", "models.md#production-mechanism"},
    {"models/projectile_fragmentation.html", "models.md#projectile-fragmentation"},
    {"9_4/94_AA.pdf#page=10", "models.md#projectile-fragmentation"},
    {"models/momentum_distributions.html", "models.md#momentum-distributions"},
    {"models/evaporation_options.html", "models.md#prefragments-and-evaporation"},
    {"models/charge_states.html#all_points", "models.md#charge-states"},
    {"models/charge_states.html#leon", "models.md#charge-states"},
    {"5_15/orso_5_15.pdf", "models.md#fusion-evaporation"},
    {"9_10/9_10_Fusion.pdf", "models.md#fusion-evaporation"},
    {"paper/2006_june_reactions_orso.pdf#page=2", "models.md#fusion-fission"},
    {"6_2/orso++_6_2.pdf#page=22", "models.md#fusion-barrier"},
    {"7_5/orso++_7_5.pdf#page=13", "models.md#fission-barriers"},
    {"7_1/orso++_7_1.pdf", "models.md#coulomb-fission"},
    {"7_5/orso++_7_5.pdf", "models.md#abrasion-fission"},
    {"8_0/secondary_targets.pdf", "models.md#secondary-reactions"},
    {"7_5/orso++_7_5.pdf#page=18", "models.md#secondary-reactions"},
    {"7_5/orso++_7_5.pdf#page=20", "models.md#cross-sections-from-a-file"},
    // Blocks of the line.
    {"9_2/9_2_85/9_2_88_shapes.pdf", "line.md#the-primary-beam"},
    {"6_1/orso++_6.htm#_Toc26162442", "line.md#spectrometer-design"},
    {"9_2/9_2_85/9_2_91_slits.pdf", "blocks.md#acceptances-and-slits"},
    {"9_2/9_2_85/9_2_96_slits_analysis.pdf", "blocks.md#acceptances-and-slits"},
    {"6_1/orso++_6.pdf#page=28", "blocks.md#drift-with-quadrupoles"},
    {"9_8/QuadEffLengths.pdf", "blocks.md#drift-with-quadrupoles"},
    {"6_1/orso++_6.pdf#page=19", "blocks.md#wedge"},
    {"6_5/orso++_6_5.pdf#page=6", "blocks.md#wedge"},
    {"8_5/8_5_028_CustomShapeDegrader.pdf", "blocks.md#wedge"},
    {"19705", "blocks.md#dipole"},
    {"9_8/SE_blocks.pdf", "blocks.md#s-blocks-and-e-blocks"},
    {"3_4/orso34_CompensatingDipole.pdf", "blocks.md#compensating-dipole"},
    {"18851", "blocks.md#wien-filter"},
    {"8_5/8_5_040_Wien.pdf", "blocks.md#wien-filter"},
    {"6_2/orso++_6_2.pdf#page=8", "blocks.md#electrostatic-dipole"},
    {"6_2/orso++_6_2.pdf#page=16", "blocks.md#gas-filled-dipole"},
    {"7_9/orso++_7_6.pdf", "blocks.md#rf-separator"},
    {"9_4/buncher/9_4_87_buncher.pdf", "blocks.md#rf-buncher"},
    {"8_3/SolenoidBlock_v8_3_58.pdf", "blocks.md#solenoid"},
    {"8_3/DelayBlock_v8_3_147.pdf", "blocks.md#delay"},
    {"6_1/orso++_6.pdf#page=13", "blocks.md#rotation-and-shift"},
    {"doc/trans/trans2.pdf#page=15", "blocks.md#optical-matrices"},
    {"9_10/9_10_minimization.pdf#page=6", "blocks.md#fit-constraints"},
    // Calculations, plots and Monte Carlo.
    {"orso++.pdf#nameddest=18018", "calculations.md#target-optimisation-options"},
    {"7_5/orso++_7_5.pdf#page=85", "calculations.md#data-fit"},
    {"9_10/9_10_minimization2.pdf", "calculations.md#optics-fit"},
    {"orso++.pdf#nameddest=12048", "plots.md#plot-windows"},
    {"orso++.pdf#nameddest=18900", "plots.md#plot-options"},
    {"9_2/9_2_85/9_2_97_bounds.pdf", "montecarlo.md#monte-carlo-options"},
    {"9_6/9_6_23.pdf", "montecarlo.md#rays-from-a-file"},
    // Calculators, utilities and databases.
    {"calculators/goodies.html", "calculators.md#goodies"},
    {"calculators/calibration.html", "calculators.md#calibration"},
    {"calculators/physical_calculator.html", "calculators.md#physical-calculator"},
    {"calculators/gamma-detection.html", "calculators.md#gamma-detection"},
    {"6_1/orso++_6.pdf#page=38", "calculators.md#range-optimiser"},
    {"6_4/orso++_6_4.pdf#page=7", "calculators.md#evaporation-calculator"},
    {"9_10/RadiationResidue.pdf", "calculators.md#radiation-residues"},
    {"4_17/orso_4_17.html", "calculators.md#kinematics"},
    {"paper/2006_june_utilities.pdf#page=12", "calculators.md#kinematics"},
    {"9_10/9_10_279_Qoptim.pdf", "calculators.md#kinematics"},
    {"9_6/DifCS/9_6_44_DifCS.pdf", "calculators.md#differential-cross-sections"},
    {"8_5/2009_catcher.pdf", "utilities.md#isol-catcher"},
    {"doc/foil/", "utilities.md#stripper-foil-lifetime"},
    {"paper/foil/", "utilities.md#stripper-foil-lifetime"},
    {"doc/foil/part2_foil_lifetime_v_8_3_13.pdf", "utilities.md#stripper-foil-lifetime"},
    {"18909", "databases.md#nuclide-database"},
    {"8_3/Halflives_v8_3_140.pdf", "databases.md#half-life-calculators"},
    {"9_2/9_2_159.pdf#page=4", "databases.md#isotopes-and-isomers"},
};

}  // namespace

std::string ManualPageOf(const std::string& key) {
  for (const ManualPageRow& row : kRows)
    if (key == row.key) return row.page;
  return key;
}

std::string ManualPageOfContext(unsigned long context) {
  const std::string key = std::to_string(context);
  for (const ManualPageRow& row : kRows)
    if (key == row.key) return row.page;
  return kManualContentsPage;
}

std::span<const ManualPageRow> ManualPageRows() { return kRows; }
