/*
 * Fills the beam line with blocks whose settings a test can recognise again after the line has
 * been written to a document and read back. A small template creates a block from its type number
 * and returns it as its own class, so that the setters of that class can be called straight away.
 * The order of the calls is the order of the blocks in the line, so moving a call also changes the
 * string of letters that describes it.
 */
#pragma once
// A line with one block of every type behind the stripper, each with values away from its
// defaults, for the tests of what documents hold of each block.

#include "separator/BlockBuncher.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFactory.h"
#include "separator/BlockFit.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/SlitOne.h"

// A block of the type appended to the line.
template <class Block>
Block& AppendBlockOfType(int type) {
  // The cast is to a reference, so a type number that doesn't belong to Block throws std::bad_cast
  // here instead of giving a block of the wrong class to the caller.
  return dynamic_cast<Block&>(*CreateBlock(type, nullptr, nullptr));
}

// One block of every type appended to the line, each with values away from its defaults: the
// blocks after the stripper read "WMADNSOHEGCKBLZF".
inline void MakeLineOfEveryBlockType() {
  auto& wedge = AppendBlockOfType<BLOCK_Wedge>(kBlockWedge);
  wedge.SetThicknessInUnit(1200.0, kMicron);
  wedge.SetShapeKind(kWedgeSlope);
  wedge.SetSlopeAngle(-3.25);
  wedge.SetDirection(1);
  wedge.Coefficients()[2] = 1.5e-3;
  wedge.SetProductionTarget(true);

  // Ingredient 0 gets Z = 6. Ingredient 1 is put in use and gets Z = 1 with two atoms, so the
  // material is CH2.
  auto& material = AppendBlockOfType<BLOCK_M>(kBlockMaterial);
  material.SetIngredientZ(0, 6, true);
  material.SetIngredientUsed(1, true, true);
  material.SetIngredientZ(1, 1, true);
  material.SetIngredientAtoms(1, 2, true);
  // One calibration is given by its direct coefficients and the other by its inverse ones, so both
  // ways of entering a calibration occur in the line.
  material.TimeOfFlightCalibration().SetCoefficients(2.5, 1.0);
  material.TimeOfFlightCalibration().SetUnit("us");
  material.XCalibration().SetInverseCoefficients(0.5, -3.0);
  material.SetTimeResolution(0.25);
  // The value goes to the same index that the mode selects on the next line, so 0.75 is the
  // resolution in force.
  material.SetValueAt(kEnergyResolutionMeV, 0.75);
  material.SetEnergyResolutionMode(kEnergyResolutionMeV);
  material.GetSlits().ySlit->SetInterval(-7.5, 7.5, true, kEdgeKeep);

  AppendBlockOfType<BLOCK_FC>(kBlockFaradayCup).SetUseForChargeStates(0);

  auto& dipole = AppendBlockOfType<BLOCK_D>(kBlockDipole);
  dipole.SetRadius(2.75);
  dipole.SetAngle(-30.0);
  dipole.Entrance().angle = 12.5;
  dipole.SetSecondOrder(true);
  dipole.OwnSecondOrder()[0][1][2] = 0.125;
  dipole.SetHighOrderLines(true);
  // The two entries differ in their index lists, one nonzero index against three, and in the sign
  // of their coefficients.
  dipole.GetHighOrderList() = {{3, 0, 0, {0, 0, 5, 0, 0, 0}, 1.25e-3},
                               {3, 2, 0, {2, 5, 5, 0, 0, 0}, -4.5}};
  dipole.BFitting().use = 1;
  dipole.BFitting().lower = -2.5;
  dipole.SetName("Main bend", true);

  AppendBlockOfType<BLOCK_Wien>(kBlockWien).E_F = 2500.0;

  auto& drift = AppendBlockOfType<BLOCK_Drift>(kBlockDrift);
  drift.SetMode(kDriftBeamLine);
  drift.SetQuadrupolesDrawn(1, 2);
  drift.SetCalibrationFile("quad.cal");

  AppendBlockOfType<BLOCK_Rotate>(kBlockRotate).SetAngle(90.0);
  AppendBlockOfType<BLOCK_Shift>(kBlockShift).Shift()[2][0] = 1.5;

  auto& electric = AppendBlockOfType<BLOCK_ED>(kBlockElecDipole);
  electric.E_F = 1500.0;
  electric.gap = 0.05;

  auto& gas = AppendBlockOfType<BLOCK_GFS>(kBlockGasFilled);
  gas.SetPressure(1.5);
  gas.SetGasMode(0);
  gas.CoefExchange = 0.5;

  auto& compensating = AppendBlockOfType<BLOCK_D6>(kBlockCompDipole);
  compensating.L1 = 0.55;
  // This block refers to the dipole appended above, so the dipole has to be created earlier in the
  // line.
  compensating.SetCalculateForBlock(&dipole);

  auto& kicker = AppendBlockOfType<BLOCK_Kicker>(kBlockRFSeparator);
  kicker.La = 0.25;
  kicker.SetGap(35.0);
  kicker.GetComponentX().angularAcceptanceInUse = true;

  AppendBlockOfType<BLOCK_Buncher>(kBlockBuncher).SetManualTransitTimeFactor(0.8);
  AppendBlockOfType<BLOCK_Sol>(kBlockSolenoid).Model().Current = 75.0;

  auto& delay = AppendBlockOfType<BLOCK_Delay>(kBlockDelay);
  delay.RateSet().Available = 1;
  // The two sets are changed in different regions, 1 and 2, so a value that ends up in the wrong
  // set or region can be told apart.
  delay.RateSet().Region(1).A = 80;
  delay.EfficiencySet().Region(2).v = 45.0;

  auto& fit = AppendBlockOfType<BLOCK_Fit>(kBlockFit);
  fit.Constraint = 12;
  fit.Value = -0.5;
}
