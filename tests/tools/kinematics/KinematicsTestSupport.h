#pragma once
// The kinematics calculator on the calculators' short line (target 9Be, beam 48Ca at
// 140 MeV/u) with the masses of AME2020 and the calculator's kept values of a program start.

#include <memory>

#include "physics/Globals.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/kinematics/KinematicsCalculator.h"

class KinematicsLine : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    Finish();
    LoadEvaluatedMasses();
    ResetKinematicsCalculatorSettings();
  }
  void TearDown() override {
    calculator.reset();
    ResetKinematicsCalculatorSettings();
    CalculatorLine::TearDown();
  }
  // Opens the calculator for a production mechanism (0 scattering, 3 breakup, 7 two-body).
  KinematicsCalculator& Open(int mechanism) {
    calculator = std::make_unique<KinematicsCalculator>(mechanism);
    view = {};
    calculator->FillInitialView(view);
    calculator->SetReactionKind(KinematicsSettings.reactionKind, view);
    return *calculator;
  }
  // The calculator for B(A,C) with the target material made of B (a thin layer).
  KinematicsCalculator& Reaction(const Celement& A, double energy, int Zb, int Nb,
                                 const Celement& C, int kind) {
    GlobalProjectile.AssignNuclide(A);
    GlobalProjectile.SetEnergy(energy);
    KinematicsCalculator& k = Open(0);
    Compound layer(Zb, 0.1, kMicron);
    layer.SetIngredientWeight(0, Zb + Nb);
    k.SetReactionKind(kind, view);
    k.SetTargetMaterial(layer, view);
    view = {};
    k.SetFragment(C, view);
    return k;
  }
  // Alphas of 20 MeV/u scattered on 197Au at the exit of a gold target of 200 mg/cm2.
  KinematicsCalculator& AlphasAtTheExitOfThickGold() {
    KinematicsSettings.reactionPlace = kPlaceExit;
    KinematicsCalculator& k = Reaction(Celement(2, 2, 2, 0), 20, 79, 118, Celement(2, 2, 2, 0),
                                       kKindScattering);
    Compound gold(79, 200, kMgCm2);
    gold.SetIngredientWeight(0, 197);
    view = {};
    k.SetTargetMaterial(gold, view);
    return k;
  }

  std::unique_ptr<KinematicsCalculator> calculator;
  KinematicsView view;
};
