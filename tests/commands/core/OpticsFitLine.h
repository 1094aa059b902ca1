#pragma once
// A small line for the tests of the optics fit: quadrupoles that the fit may vary, drifts and
// fit-constraint blocks, behind a dipole that tunes the line to 2 T m.

#include <gtest/gtest.h>

#include "commands/core/OpticsFit.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "settings/OptimisationSettings.h"
#include "tests/separator/OpticsTestSupport.h"

class OpticsFitTest : public FreshOpticsLine {
 protected:
  void TearDown() override {
    ResetOptimisationSettings();
    FreshOpticsLine::TearDown();
  }
  static BLOCK_Drift* Drift(double metres) {
    auto* d = new BLOCK_Drift(nullptr, nullptr);
    d->SetLength(metres, true);
    return d;
  }
  // A magnetic quadrupole of 0.4 m and 5 cm aperture that the fit may recompute, with its
  // field [kG] varied within +-20 kG.
  static BLOCK_Drift* Quadrupole(const char* name, double kG, bool bounded = true) {
    auto* q = new BLOCK_Drift(name, nullptr);
    q->SetMode(kDriftMagneticMultipole);
    q->SetLength(0.4, true);
    q->SetRadius(5.0);
    q->SetRemotePermission(1);
    q->UpdateEffectiveLength();
    q->SetMagneticField(kG);
    q->BFitting().use = 1;
    q->BFitting().gate = bounded ? 1 : 0;
    q->BFitting().lower = -20;
    q->BFitting().upper = 20;
    return q;
  }
  static BLOCK_Fit* Fit(const char* name, int constraint, double precision = 1e-4) {
    auto* f = new BLOCK_Fit(name, nullptr);
    f->Constraint = constraint;
    f->Value = 0;
    f->Precision = precision;
    return f;
  }
  // A dipole tuned to 2 T m, then drift, Q1, drift, Q2, drift, the fit blocks on (x|x') and
  // (y|y').
  void Doublet() {
    (new BLOCK_D(kBlockDipole, nullptr, nullptr))->SetBrho(2.0);
    Drift(1.0);
    q1_ = Quadrupole("Q1", 4.0);
    Drift(0.5);
    q2_ = Quadrupole("Q2", -4.0);
    Drift(3.0);
    xx_ = Fit("F_xa", 1);
    yy_ = Fit("F_yb", 15);
    RecomputeLineOptics();
  }
  BLOCK_Drift* q1_ = nullptr;
  BLOCK_Drift* q2_ = nullptr;
  BLOCK_Fit* xx_ = nullptr;
  BLOCK_Fit* yy_ = nullptr;
  BEAM beam_{1, 1, 1, 1, 0, 0.1};
};
