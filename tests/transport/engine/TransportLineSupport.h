#pragma once
// A short separator line for the tests of the transport drivers: target (9Be, 100 mg/cm2),
// stripper (C, 10 mg/cm2), then the blocks a test adds in beam order. The line's sections and
// column map follow each change (Finish).

#include <string>

#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWien.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "tests/transport/engine/FreshTransportState.h"

class ShortLine : public TransportLine {
 protected:
  void SetUp() override {
    TransportLine::SetUp();
    BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2);
    GlobalProjectile.SetIntensity(1.0, kIntensityPnA);
    last_ = LineStripper();
  }

  BLOCK_D* Dipole(double brho = 3.0) {
    auto* d = new BLOCK_D(kBlockDipole, nullptr, last_);
    d->SetBrho(brho);
    return Add(d);
  }
  BLOCK_Drift* Drift() { return Add(new BLOCK_Drift(nullptr, last_)); }
  BLOCK_FC* FaradayCup() { return Add(new BLOCK_FC(nullptr, last_)); }
  BLOCK_GFS* GasFilled(double brho) {
    auto* gfs = new BLOCK_GFS(nullptr, last_);
    gfs->SetBrho(brho);
    return Add(gfs);
  }
  BLOCK_Rotate* Rotation() { return Add(new BLOCK_Rotate(nullptr, last_)); }
  BLOCK_Delay* Delay() { return Add(new BLOCK_Delay(nullptr, last_)); }
  BLOCK_Sol* Solenoid() { return Add(new BLOCK_Sol(nullptr, last_)); }
  BLOCK_Wien* Wien() { return Add(new BLOCK_Wien(nullptr, last_)); }
  // A material layer of carbon (mg/cm2).
  BLOCK_M* Material(double thickness, bool productionTarget = false) {
    auto* m = new BLOCK_M(kBlockMaterial, nullptr, 6, last_);
    m->SetThicknessInUnit(thickness, kMgCm2);
    m->SetProductionTarget(productionTarget);
    return Add(m);
  }

  // Sections numbered (the stripper electrons of each 0) and the column map rebuilt.
  void Finish() {
    NumberSections();
    for (int& e : MechanismOptions.sectionElectrons) e = 0;
    BlockLine.columnMap->Refresh();
  }

  // A record of the nucleus with every column 1, the mechanism of the settings and a target
  // cross section [mb].
  static Ccalc Nucleus(int Z, int N, double sigma) {
    Ccalc record(Z, N);
    record.SetResultsToOne();
    record.SetReactionMechanism(MechanismOptions.reaction);
    record.SetResult(kColumnCrossSectionTarget, sigma);
    record.SetResult(kColumnCrossSectionStripper, 0.0);
    return record;
  }

  static double Column0(const Ccalc& record, const BLOCK* block) {
    return record.GetResult(block->GetFirstColumn());
  }

 private:
  template <class Block>
  Block* Add(Block* block) {
    last_ = block;
    return block;
  }
  BLOCK* last_ = nullptr;
};
