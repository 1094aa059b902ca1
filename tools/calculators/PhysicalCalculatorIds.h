#pragma once
// Control numbers of the physical calculator's window, shared by the model that produces the
// cell texts and the window that shows them.

// Input modes: the radio button of mode m is kCalculatorModeButton0 + m.
enum CalculatorInputMode {
  kInputEnergy = 0,            // E [MeV/u]
  kInputBrho = 1,              // [T m]
  kInputErho = 2,              // [MJ/C]
  kInputMomentum = 3,          // [MeV/c]
  kInputMomentumPerCharge = 4,  // [GeV/c]
  kInputAfterBlock = 5,        // the reference energy behind a block of the line
  kInputEnergyPerNucleon = 6,  // [AMeV]
  kInputTotalEnergy = 7,       // TKE [MeV]
  kInputVelocity = 8,          // [cm/ns]
  kInputBeta = 9,
  kInputGamma = 10,
  kInputRangeAreal = 11,       // range in the range material's areal unit
  kInputRangeLength = 12,      // range in its length unit
  kInputEnergyBeforeLayer = 13,  // the energy after the layer [MeV/u]; E is the one before it
};
inline constexpr int kCalculatorInputModes = 14;
inline constexpr int kCalculatorModeButton0 = 9709;

// Input cells, by mode (mode 5 is the combo box of blocks).
inline constexpr int kCellEnergy = 4580;
inline constexpr int kCellBrho = 4581;
inline constexpr int kCellErho = 4582;
inline constexpr int kCellMomentum = 4583;
inline constexpr int kCellMomentumPerCharge = 4584;
inline constexpr int kComboAfterBlock = 4585;
inline constexpr int kCellEnergyPerNucleon = 4586;
inline constexpr int kCellTotalEnergy = 4587;
inline constexpr int kCellVelocity = 4588;
inline constexpr int kCellBeta = 4589;
inline constexpr int kCellGamma = 4560;
inline constexpr int kCellRangeAreal = 9701;
inline constexpr int kCellRangeLength = 9702;
inline constexpr int kCellEnergyAfterLayer = 9706;
inline constexpr int kCellResidualEnergy = 9790;
// The cell of an input mode.
int InputCellOfMode(int mode);

// Results.
inline constexpr int kCellEnergyLoss = 9705;
inline constexpr int kCellEnergyStraggling = 9770;
inline constexpr int kCellAngularStraggling = 9772;
inline constexpr int kCellLateralSpread = 9732;
inline constexpr int kCellBrhoFullyStripped = 9778;
inline constexpr int kCellMeanCharge = 9970;
inline constexpr int kCellChargeWidth = 9971;
inline constexpr int kCellEquilibriumThickness = 4869;
inline constexpr int kCellRangeStragglingAreal = 9860;
inline constexpr int kCellRangeStragglingLength = 9861;
inline constexpr int kCellResidualThicknessAreal = 9791;
inline constexpr int kCellResidualThicknessLength = 9792;
inline constexpr int kCellIonMass = 9977;
inline constexpr int kCellMethodEnergyLoss = 9774;
inline constexpr int kCellMethodChargeStates = 9775;
inline constexpr int kCellMethodEnergyStraggling = 9776;
inline constexpr int kCellMethodAngularStraggling = 9777;
inline constexpr int kTextRangeMaterial = 9699;
inline constexpr int kTextLayerMaterial = 9704;
inline constexpr int kGroupEquilibrium = 9974;
// Unit labels of the range cells (areal, length) and of the residual-thickness cells.
inline constexpr int kLabelRangeAreal = 4811;
inline constexpr int kLabelRangeLength = 4812;
inline constexpr int kLabelResidualAreal = 4838;
inline constexpr int kLabelResidualLength = 4839;

// Buttons and the block list.
inline constexpr int kButtonRangeMaterial = 9698;
inline constexpr int kButtonLayerMaterial = 9703;
inline constexpr int kCalculatorBlockList = 9862;
