#pragma once
// A short line for the tests of the block steps: the engine's test line (target, stripper and
// the blocks a test adds) with a fragment ready at the stripper: Gaussian source positions
// and angles at the target, a component set with a Gaussian momentum spectrum around the
// reference momentum of the line, and the stripper's angle and position spectra.

#include <cmath>

#include "physics/Kinematics.h"
#include "separator/LineOptics.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/RunState.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDistributionTools.h"
#include "transport/distrFour.h"

class OpticsStepsLine : public ShortLine {
 protected:
  static constexpr double kSourceSigma = 1.0;     // [mm]
  static constexpr double kAngleSigma = 5.0;      // [mrad]
  static constexpr double kMomentumSpread = 0.01; // relative sigma of the momentum

  void SetUp() override {
    ShortLine::SetUp();
    nucleus_ = Nucleus(6, 6, 10.0);
  }

  // Sections, columns and matrices for the line as built; the fragment at the stripper.
  void Prepare(double momentum = 3000.0) {
    Finish();
    RecomputeLineOptics();
    momentum_ = momentum;
    TransportAlive = true;
    for (int plane = 0; plane < 2; ++plane) {
      TargetSource(plane, kSourcePosition)
          .SetGaussianCentred(-4 * kSourceSigma, 4 * kSourceSigma, 0.0, kSourceSigma);
      TargetSource(plane, kSourceAngle)
          .SetGaussianCentred(-4 * kAngleSigma, 4 * kAngleSigma, 0.0, kAngleSigma);
      BLOCK_Component& c = LineStripper()->GetComponent(plane);
      c.oc_S->SetGaussianCentred(-4 * kSourceSigma, 4 * kSourceSigma, 0.0, kSourceSigma);
      c.o_A->SetGaussianCentred(-4 * kAngleSigma, 4 * kAngleSigma, 0.0, kAngleSigma);
    }
    const double s = kMomentumSpread * momentum;
    LineStripper()->GetExitMomentum()->SetGaussianCentred(momentum - 4 * s, momentum + 4 * s,
                                                          momentum, s);
    distrFour& set = TargetComponentSet(kFirstTargetSet);
    set.SetNuclide(nucleus_);
    set.SelectComponent(kFourMomentum, false);
    const int n = set.GetLastIndex();
    for (int j = 0; j <= n; ++j) {
      const double p = momentum - 4 * s + 8 * s * j / n;
      set.Component(kFourMomentum).SetX(j, p);
      const double u = (p - momentum) / s;
      set.Component(kFourIntensity).SetBinValue(j, std::exp(-0.5 * u * u));
      for (int k = kFourX; k <= kFourAngleY; ++k) {
        set.Component(k).SetBinValue(j, -1e-5 * n / 2 + j * 1e-5);
      }
      for (int k = kFourMomentumLow; k <= kFourYHigh; ++k) set.Component(k).SetBinValue(j, 0.0);
    }
    set.ShareAbscissa();
    set.MomentumToEnergy(false);
    TargetComponentSet(kSecondTargetSet).Assign(set);
  }

  Ccalc nucleus_{6, 6};
  double momentum_ = 0.0;
};
